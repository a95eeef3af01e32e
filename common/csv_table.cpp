// Reading CSV with libcsv, one byte at a time so that each row knows its
// line, and the header and cell rules that every CSV of the suite shares.
#include "common/csv_table.h"

#include <csv.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/name_list.h"
#include "common/shown_text.h"
#include "platform/ascii.h"

namespace quendal {
namespace {

constexpr std::string_view kBadQuoting =
    "a quote is misplaced (a quoted field must start with its quote and end with one)";

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Reading {
    CsvText* text;
    CsvRow row;
    int line = 1;
    bool inRow = false;
};

bool blank(std::string_view field) {
    return std::all_of(field.begin(), field.end(), [](char c) { return c == ' ' || c == '\t'; });
}

void onField(void* data, std::size_t length, void* context) {
    auto& reading = *static_cast<Reading*>(context);
    reading.row.fields.emplace_back(data == nullptr ? ""
                                                    : std::string(static_cast<const char*>(data), length));
}

void onRowEnd(int, void* context) {
    auto& reading = *static_cast<Reading*>(context);
    const auto& fields = reading.row.fields;
    const std::size_t width = fields.size();
    if (!std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return blank(f); })) {
        reading.text->rows.push_back(std::move(reading.row));
    }
    reading.row = CsvRow{};
    // The next row most often has as many fields: room for them at once.
    reading.row.fields.reserve(width);
    reading.inRow = false;
}

// The separator of the first line: of ",", ";" and tab, the one it holds
// most of outside quotes; "," when it holds none.
char detectSeparator(std::string_view bytes) {
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char c : bytes) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') {
            if (commas + semicolons + tabs > 0) break;
            continue;
        }
        commas += c == ',';
        semicolons += c == ';';
        tabs += c == '\t';
    }
    if (tabs > commas && tabs > semicolons) return '\t';
    return semicolons > commas ? ';' : ',';
}

// Every name, joined as messages join them ("a, b and c").
std::string listed(const std::vector<std::string>& names) {
    return listedNames(names, names.size());
}

std::string separatorName(char separator) {
    return separator == '\t' ? "tabs" : separator == ';' ? "\";\"" : "\",\"";
}

}  // namespace

CsvText readCsv(std::string_view bytes) {
    CsvText text;
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    text.separator = detectSeparator(bytes);

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        text.error = "the file is too large to read";
        return text;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(text.separator));
    Reading reading{&text, {}, 1, false};
    // libcsv is fed one physical line at a time (up to and with its CR or
    // LF), so that each row knows the line it starts on without a call per byte.
    char previous = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = at;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        end = std::min(end + 1, bytes.size());
        const std::string_view line = bytes.substr(at, end - at);
        if (!reading.inRow && line.find_first_not_of(" \t\r\n") != std::string_view::npos) {
            reading.inRow = true;
            reading.row.line = reading.line;
        }
        if (csv_parse(&parser, line.data(), line.size(), onField, onRowEnd, &reading) != line.size()) {
            text.error =
                csv_error(&parser) == CSV_EPARSE ? std::string(kBadQuoting) : "the file is too large to read";
            text.errorLine = reading.line;
            break;
        }
        const char last = line.back();
        if (last == '\r' || (last == '\n' && !(line.size() == 1 && previous == '\r'))) ++reading.line;
        previous = last;
        at = end;
    }
    if (text.error.empty() && csv_fini(&parser, onField, onRowEnd, &reading) != 0) {
        text.error = kBadQuoting;
        text.errorLine = reading.row.line;
    }
    csv_free(&parser);
    if (!text.error.empty()) text.rows.clear();
    return text;
}

std::string csvField(std::string_view text) {
    const bool plain = text.find_first_of(",;\"\r\n") == std::string_view::npos &&
                       (text.empty() || (text.front() != ' ' && text.back() != ' '));
    if (plain) return std::string(text);
    std::string quoted(text.size() * 2 + 2, '\0');
    quoted.resize(csv_write(quoted.data(), quoted.size(), text.data(), text.size()));
    return quoted;
}

}  // namespace quendal

namespace quendal {

std::string csvKey(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '\t') continue;
        out += asciiLower(c);
    }
    return out;
}

std::string CsvSheet::cell(const CsvRow& row, std::size_t column) const {
    const int index = index_[column];
    if (index < 0 || static_cast<std::size_t>(index) >= row.fields.size()) return {};
    return std::string(trimmed(row.fields[static_cast<std::size_t>(index)]));
}

std::variant<CsvSheet, Refusal> readCsvSheet(std::string_view bytes, std::string_view file,
                                             std::span<const CsvColumn> columns) {
    const std::string name(file);
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
        return Refusal{name, 0, "", "the file is UTF-16 text: save it as CSV in UTF-8"};
    CsvText text = readCsv(bytes);
    if (!text.error.empty()) return Refusal{name, text.errorLine, "", text.error};

    std::vector<std::string> required, known;
    for (const CsvColumn& column : columns) {
        std::string shown(column.name);
        for (std::size_t i = 0; i < column.otherNames.size(); ++i)
            shown += (i == 0 ? " (or " : " or ") + std::string(column.otherNames[i]) +
                     (i + 1 == column.otherNames.size() ? ")" : "");
        (column.required ? required : known).push_back(shown);
    }
    const std::string expected = "the first line must name the columns " + listed(required) +
                                 (known.empty() ? std::string() : ", and may name " + listed(known));
    if (text.rows.empty()) return Refusal{name, 0, "", "the file is empty: " + expected};

    CsvSheet sheet;
    sheet.separator_ = text.separator;
    sheet.index_.assign(columns.size(), -1);
    const CsvRow& header = text.rows.front();
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string key = csvKey(header.fields[i]);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            bool named = key == columns[c].name;
            for (std::string_view other : columns[c].otherNames) named = named || key == other;
            if (!named) continue;
            if (sheet.index_[c] >= 0) {
                return Refusal{name, header.line, "",
                               "the header row names the " + std::string(columns[c].name) + " column twice"};
            }
            sheet.index_[c] = static_cast<int>(i);
        }
    }
    std::vector<std::string> missing, found;
    bool any = false;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        any = any || sheet.index_[c] >= 0;
        if (columns[c].required && sheet.index_[c] < 0) missing.push_back(std::string(columns[c].name));
    }
    // The first names found, enough to recognise the file by.
    constexpr std::size_t kNamesShown = 12;
    for (const std::string& field : header.fields) {
        if (trimmed(field).empty()) continue;
        if (found.size() == kNamesShown) {
            found.back() = "…";
            break;
        }
        found.push_back(quotedText(trimmed(field)));
    }
    const std::string names = "it names " + (found.empty() ? std::string("nothing") : listed(found)) +
                              " (separated by " + separatorName(text.separator) + ")";
    if (!any) return Refusal{name, header.line, "", "no header row: " + expected + "; " + names};
    if (!missing.empty()) {
        return Refusal{name, header.line, "",
                       "the header row has no " + listed(missing) + " column" +
                           (missing.size() > 1 ? "s" : "") + "; " + names + "; " + expected};
    }

    const std::size_t width = header.fields.size();
    for (std::size_t r = 1; r < text.rows.size(); ++r) {
        CsvRow& row = text.rows[r];
        while (row.fields.size() > width && trimmed(row.fields.back()).empty()) row.fields.pop_back();
        if (row.fields.size() > width) {
            std::string hint = "; quote a value that holds the separator";
            if (text.separator == ',')
                hint =
                    "; a number with a decimal comma (87,5) must be quoted (\"87,5\"), or the file saved "
                    "with \";\" between the fields";
            return Refusal{name, row.line, "",
                           "the row has " + std::to_string(row.fields.size()) +
                               " cells where the header names " + std::to_string(width) + hint};
        }
        sheet.rows_.push_back(std::move(row));
    }
    return sheet;
}

std::optional<long> csvWholeNumber(std::string_view text, long lowest, long highest) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

std::optional<double> csvNumber(std::string_view text, bool decimalComma) {
    std::string copy(text);
    if (decimalComma) std::replace(copy.begin(), copy.end(), ',', '.');
    std::string_view view = copy;
    if (!view.empty() && view.front() == '+') view.remove_prefix(1);
    if (view.empty() ||
        !((view.front() >= '0' && view.front() <= '9') || view.front() == '-' || view.front() == '.'))
        return std::nullopt;
    double value = 0;
    const auto [end, ec] =
        std::from_chars(view.data(), view.data() + view.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != view.data() + view.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace quendal
