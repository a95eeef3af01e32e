// Reading the readable factor file source and building FACTOR.VAL from it.
#include "factors/factor_source.h"

#include <optional>
#include <set>

#include "factors/factor_text.h"

namespace quendal::factors {
namespace {

// Turns readable text into factor files and those into the bytes of a FACTOR.VAL.
// parseFactorSource takes the text line by line, cuts each entry at its bars, checks name, race
// count and values in that order, and stops at the first problem with an error and no files. The
// helpers hand out views into the caller's text, so it must outlive them; names are copied into
// the FactorFile. buildFactorVal puts a count record in front of the encoded files and does no
// checking of its own.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Empty parts are kept: "A||B" gives three parts and a closing bar adds an empty fourth to a full
// line, so the caller's test for three parts catches missing and surplus bars.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(trim(text.substr(0, at)));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) found.push_back(text.substr(start, i - start));
    }
    return found;
}

// A whole number or one with a single decimal, as tenths, within 16 bits.
std::optional<long> tenthsOf(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    // The sign is kept apart from the digits because the whole part of "-0.5" is 0, which cannot
    // carry it.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long whole = 0;
    std::size_t digits = 0;
    // The limit of six digits keeps whole from overflowing; a seventh digit stays unread and fails
    // the end-of-text test below.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 6) {
        whole = whole * 10 + (text[i++] - '0');
        ++digits;
    }
    long tenth = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            tenth = text[i++] - '0';
            ++digits;
        }
    }
    if (digits == 0 || i != text.size()) return std::nullopt;
    const long value = (negative ? -1 : 1) * (whole * 10 + tenth);
    if (value < -32768 || value > 32767) return std::nullopt;
    return value;
}

std::optional<long> wholeOf(std::string_view text) {
    long value = 0;
    // Five digits reach 99999 at most, so the sum fits and the caller can test the range
    // afterwards.
    if (text.empty() || text.size() > 5) return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string nameProblem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.size() > kNameBytes) return "the name is longer than 20 characters";
    for (const char c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code > 126) return "the name holds a character that cannot be typed";
        if (c >= 'a' && c <= 'z') return "the name holds lower-case letters, which cannot be typed";
    }
    if (!nameReadsAsZero(name)) return "the name begins with a number";
    return {};
}

}  // namespace

FactorSource parseFactorSource(std::string_view text) {
    FactorSource source;
    std::set<std::string> names;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank and comment lines are skipped, so an error names the line as an
        // editor shows it.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        auto fail = [&](const std::string& why) {
            source.error = "line " + std::to_string(lineNumber) + ": " + why;
            // Files already read are dropped, so a caller gets either the whole text or none of
            // it.
            source.files.clear();
            return source;
        };
        const auto parts = split(line, '|');
        if (parts.size() != 3) return fail("expected NAME | RACES | nine values");
        FactorFile file;
        if (const std::string problem = nameProblem(parts[0]); !problem.empty()) return fail(problem);
        file.name = std::string(parts[0]);
        // Names are compared in their stored form, the one by which files are looked up in
        // FACTOR.VAL.
        if (!names.insert(storedName(file.name)).second)
            return fail("the name " + file.name + " is used twice");
        const auto races = wholeOf(parts[1]);
        if (!races || *races > kMostRecords)
            return fail("the race count must be a whole number from 0 to 32767");
        file.raceCount = static_cast<std::int16_t>(*races);
        const auto values = words(parts[2]);
        if (values.size() != kFactorCount) return fail("expected nine values");
        for (std::size_t k = 0; k < kFactorCount; ++k) {
            const auto tenths = tenthsOf(values[k]);
            if (!tenths)
                return fail("value " + std::string(values[k]) +
                            " is not a number from -3276.8 to 3276.7 with at most one decimal");
            file.values[k] = static_cast<std::int16_t>(*tenths);
        }
        // The count record takes record 1, so the file added here would land in record size + 2,
        // which must not pass kMostRecords.
        if (source.files.size() + 1 >= static_cast<std::size_t>(kMostRecords)) return fail("too many files");
        source.files.push_back(std::move(file));
    }
    return source;
}

std::vector<std::uint8_t> buildFactorVal(const std::vector<FactorFile>& files) {
    RecordBytes count{};
    // The number is that of the last record, not the number of files: three files give 4, no files
    // give 0.
    putLastRecord(count, static_cast<std::int16_t>(files.empty() ? 0 : files.size() + 1));
    std::vector<std::uint8_t> bytes(count.begin(), count.end());
    for (const FactorFile& file : files) {
        const RecordBytes record = encodeFileRecord(file);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

}  // namespace quendal::factors
