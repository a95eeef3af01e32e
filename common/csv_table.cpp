// Reading CSV with libcsv, one byte at a time so that each row knows its line.
#include "cli/card_csv.h"

#include <csv.h>

#include <algorithm>

namespace quendal::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBadQuoting =
    "a quote is misplaced (a quoted field must start with its quote and end with one)";
constexpr std::string_view kOutOfMemory = "the file is too large to read";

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
    if (!std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return blank(f); })) {
        reading.text->rows.push_back(std::move(reading.row));
    }
    reading.row = CsvRow{};
    reading.inRow = false;
}

// The separator of the first line: ";" when it holds more of them than
// commas outside quotes, else ",".
char detectSeparator(std::string_view bytes) {
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (char c : bytes) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') {
            if (commas + semicolons > 0) break;
            continue;
        }
        commas += c == ',';
        semicolons += c == ';';
    }
    return semicolons > commas ? ';' : ',';
}

}  // namespace

CsvText readCsv(std::string_view bytes) {
    CsvText text;
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    text.separator = detectSeparator(bytes);

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        text.error = kOutOfMemory;
        return text;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(text.separator));
    Reading reading{&text, {}, 1, false};
    char previous = 0;
    for (char c : bytes) {
        if (!reading.inRow && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            reading.inRow = true;
            reading.row.line = reading.line;
        }
        if (csv_parse(&parser, &c, 1, onField, onRowEnd, &reading) != 1) {
            text.error = csv_error(&parser) == CSV_EPARSE ? kBadQuoting : kOutOfMemory;
            text.errorLine = reading.line;
            break;
        }
        if (c == '\r' || (c == '\n' && previous != '\r')) ++reading.line;
        previous = c;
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

}  // namespace quendal::cli
