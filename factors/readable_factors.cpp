// Reading the readable text of FACTOR.VAL and building FACTOR.VAL from it.
#include "factors/readable_factors.h"

#include <algorithm>
#include <optional>
#include <set>

#include "common/shown_text.h"
#include "factors/factor_text.h"
#include "platform/cp437.h"

namespace quendal::factors {
namespace {

// Converts between the readable text, factor files and the bytes of FACTOR.VAL.
// parseReadableFactors reads bare or quoted names and returns either all the files or a Refusal
// with the line and field of the first problem. writeReadableFactors goes the other way and picks
// for each name the form that the parser will take back, so the naming rules of both must change
// together. buildFactorVal encodes the files behind a count record. The parsing helpers return
// views into the caller's text, which must stay alive while they are used.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A text without a separator gives one part, and empty parts are kept, so the caller can tell a
// missing field from an empty one by the number of parts.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(trim(text.substr(0, at)));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// Unlike split, runs of blanks count as one gap and give no empty words, so values may be lined up
// in columns.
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
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long whole = 0;
    std::size_t digits = 0;
    // Stopping after six digits keeps whole small enough for the multiplication below; digits left
    // over make the text fail as a whole.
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
    // Needs at least one digit and nothing left unread: ".5" gives 5 tenths, while "." and "1.25"
    // are refused.
    if (digits == 0 || i != text.size()) return std::nullopt;
    // The sign is applied to the sum, so "-0.5" gives -5 although its whole part is 0.
    const long value = (negative ? -1 : 1) * (whole * 10 + tenth);
    if (value < -32768 || value > 32767) return std::nullopt;
    return value;
}

// A whole number, optionally negative, within 16 bits.
std::optional<long> raceCountOf(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    // Taken off before the length test, so that "-32768" still has its five digits; a lone "-"
    // becomes empty and is refused.
    if (negative) text.remove_prefix(1);
    long value = 0;
    if (text.empty() || text.size() > 5) return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    value = negative ? -value : value;
    // Five digits can reach 99999, so the 16-bit range needs its own test before the caller
    // narrows the value.
    if (value < -32768 || value > 32767) return std::nullopt;
    return value;
}

// The -1 for other characters lets quotedName test both digits of an escape before it uses them.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A name in double quotes from the start of text: its bytes, and where the
// text goes on after the closing quote. The problem, or empty.
std::string quotedName(std::string_view text, std::string& bytes, std::size_t& end) {
    constexpr std::string_view kNoGlyph = "the name holds a character that code page 437 cannot show";
    std::string run;  // UTF-8 up to the next escape or the closing quote
    // Text is collected and converted in runs because a UTF-8 character may take several bytes,
    // which cannot be converted one at a time. It returns false when the run has no code page 437
    // form.
    auto flush = [&] {
        const auto converted = utf8ToCp437(run);
        run.clear();
        if (!converted) return false;
        bytes += *converted;
        return true;
    };
    // Starts behind the opening quote, which the caller has already seen at position 0.
    for (std::size_t i = 1; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            if (!flush()) return std::string(kNoGlyph);
            // Set on success alone; after a problem, end and bytes must not be used.
            end = i + 1;
            return {};
        }
        if (c != '\\') {
            run += c;
            ++i;
            continue;
        }
        // The run so far is converted before the escape is handled, so the bytes keep their order
        // and the escaped byte itself bypasses the conversion.
        if (!flush()) return std::string(kNoGlyph);
        if (i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            bytes += text[i + 1];
            i += 2;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 &&
                   hexDigit(text[i + 3]) >= 0) {
            // The two digits give the stored byte directly: \x41 is 4 * 16 + 1 = 65, the letter A.
            bytes += static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
            i += 4;
        } else {
            // A backslash at the very end of the line also comes here, as the length tests above
            // fail for it.
            return "the name holds an escape other than \\\", \\\\ and \\xHH";
        }
    }
    return "the name has no closing double quote";
}

}  // namespace

// The rule for names without quotes. The parser applies it to bare names and nameField uses it to
// decide whether a name can stay bare; quoted names bypass it, so they can hold lower-case letters
// or begin with a number.
std::string factorNameProblem(std::string_view name) {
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

std::variant<std::vector<FactorFile>, Refusal> parseReadableFactors(std::string_view text) {
    std::vector<FactorFile> files;
    std::set<std::string> names;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        // The line number has already been raised, so skipped lines count in a Refusal too.
        if (line.empty() || line.front() == '#') continue;
        auto fail = [&](std::string_view field, std::string why) {
            return Refusal{"", lineNumber, std::string(field), std::move(why)};
        };
        constexpr std::string_view kFields = "expected NAME | RACES | nine values";
        FactorFile file;
        std::vector<std::string_view> parts;
        if (line.front() == '"') {
            std::size_t after = 0;
            if (const std::string problem = quotedName(line, file.name, after); !problem.empty())
                return fail("NAME", problem);
            // The limit is on the decoded bytes, not the text: an escape of four characters counts
            // as one.
            if (file.name.size() > kNameBytes) return fail("NAME", "the name is longer than 20 characters");
            const std::string_view rest = trim(line.substr(after));
            if (rest.empty() || rest.front() != '|') return fail("NAME", std::string(kFields));
            // Just the part behind the quoted name is split, so a bar inside the quotes belongs to
            // the name. With the first bar removed, two parts are left.
            parts = split(rest.substr(1), '|');
            if (parts.size() != 2) return fail("NAME", std::string(kFields));
        } else {
            parts = split(line, '|');
            if (parts.size() != 3) return fail("NAME", std::string(kFields));
            if (const std::string problem = factorNameProblem(parts[0]); !problem.empty())
                return fail("NAME", problem);
            file.name = std::string(parts[0]);
            // A repeated name is refused only in bare form. Quoted, it is accepted, so a
            // FACTOR.VAL that holds the same name twice can be written out and read back.
            if (names.count(storedName(file.name)) != 0)
                return fail("NAME", "the name " + file.name + " is used twice");
            // Leaves races and values as parts 0 and 1, as in the quoted case, for the shared code
            // below.
            parts.erase(parts.begin());
        }
        // Quoted names are remembered too, so a later bare line with the same stored name is
        // refused.
        names.insert(storedName(file.name));
        const auto races = raceCountOf(parts[0]);
        if (!races) return fail("RACES", "the race count must be a whole number from -32768 to 32767");
        file.raceCount = static_cast<std::int16_t>(*races);
        const auto values = words(parts[1]);
        if (values.size() != kFactorCount) return fail("VALUES", "expected nine values");
        for (std::size_t k = 0; k < kFactorCount; ++k) {
            const auto tenths = tenthsOf(values[k]);
            if (!tenths)
                return fail(kFactorNames[k],
                            "value " + shownText(values[k]) +
                                " is not a number from -3276.8 to 3276.7 with at most one decimal");
            file.values[k] = static_cast<std::int16_t>(*tenths);
        }
        // Record 1 is the count record, so a file added to n others goes into record n + 2; the
        // test keeps that number within kMostRecords.
        if (files.size() + 1 >= static_cast<std::size_t>(kMostRecords)) return fail("NAME", "too many files");
        files.push_back(std::move(file));
    }
    return files;
}

namespace {

constexpr std::size_t kValueColumn = 7;  // "-3276.8" and one blank

// The name as it is written: bare when it reads back the same that way,
// else in double quotes.
std::string nameField(const std::string& stored, const std::set<std::string>& before) {
    // For a name of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, which
    // leaves bare empty.
    const std::string bare = stored.substr(0, stored.find_last_not_of(' ') + 1);
    // The name rule is tested first because it refuses an empty name, on which front() must not be
    // called. A leading # would make the line a comment, a leading blank would be trimmed, and a
    // bar would split the name. A name already written needs quotes, since the parser refuses a
    // bare repeat.
    const bool readsBack = factorNameProblem(bare).empty() && bare.front() != '#' && bare.front() != '"' &&
                           bare.front() != ' ' && bare.find('|') == std::string::npos &&
                           before.count(stored) == 0;
    if (readsBack) return bare;
    std::string field = "\"";
    for (const char c : bare) {
        const auto byte = static_cast<std::uint8_t>(c);
        // The zero byte is written as an escape instead of going through cp437ToUtf8.
        if (byte == 0) {
            field += "\\x00";
        } else if (c == '"' || c == '\\') {
            field += '\\';
            field += c;
        } else {
            field += cp437ToUtf8(byte);
        }
    }
    return field + "\"";
}

std::string valueField(std::int16_t tenths) {
    // Widened to int so that -32768 can be negated; it comes out as "-3276.8".
    const int v = tenths;
    const int magnitude = v < 0 ? -v : v;
    // The sign is written separately because -5 / 10 is 0 and would lose it: -5 becomes "-0.5".
    return (v < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
}

// Characters a UTF-8 text shows as (the lead bytes).
std::size_t shownLength(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte
    // letter counts as one column.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string writeReadableFactors(const std::vector<FactorFile>& files) {
    std::vector<std::string> names;
    std::set<std::string> before;
    std::size_t nameWidth = kNameBytes;
    std::size_t raceWidth = 1;
    for (const FactorFile& file : files) {
        const std::string stored = storedName(file.name);
        names.push_back(nameField(stored, before));
        // Added after nameField has looked, or every name would find itself in the set and be
        // quoted.
        before.insert(stored);
        nameWidth = std::max(nameWidth, shownLength(names.back()));
        raceWidth = std::max(raceWidth, std::to_string(file.raceCount).size());
    }
    // These lines begin with #, so parseReadableFactors skips them when the text is read back.
    std::string text(
        "# Factor files, one a line:\n"
        "#   NAME | RACES | Kennel Post Class Grade-Moves Early-Speed Late-Speed Pace Speed Wild-Card\n"
        "# A name in double quotes stands for its stored bytes: code page 437 as UTF-8,\n"
        "# \\\" a double quote, \\\\ a backslash, \\xHH the byte HH.\n");
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Padded by shown characters, not bytes, to keep the bars in line. The first loop made
        // nameWidth at least as large as each name, so the subtraction cannot wrap.
        std::string line = names[i] + std::string(nameWidth - shownLength(names[i]), ' ') + " | ";
        const std::string races = std::to_string(files[i].raceCount);
        line += races + std::string(raceWidth - races.size(), ' ') + " |";
        for (const std::int16_t value : files[i].values) {
            const std::string shown = valueField(value);
            // Each value takes a blank and at least six characters: "-0.5" gets two blanks behind
            // it. "-3276.8" has seven, and min keeps the unsigned subtraction at 0 instead of
            // wrapping.
            line +=
                ' ' + shown + std::string(kValueColumn - 1 - std::min(kValueColumn - 1, shown.size()), ' ');
        }
        text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
    return text;
}

std::vector<std::uint8_t> buildFactorVal(const std::vector<FactorFile>& files) {
    RecordBytes count{};
    // Holds the number of the last record, counting the count record itself: two files give 3. The
    // parser's limit on files keeps it within 16 bits.
    putLastRecord(count, static_cast<std::int16_t>(files.empty() ? 0 : files.size() + 1));
    std::vector<std::uint8_t> bytes(count.begin(), count.end());
    for (const FactorFile& file : files) {
        const RecordBytes record = encodeFileRecord(file);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

}  // namespace quendal::factors
