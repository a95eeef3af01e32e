// Reading a form guide: its file name, its columns, its runners' rows and
// the cells of each past run.
#include "formats/form_guide.h"

#include <algorithm>
#include <array>

#include "betting/race_card.h"
#include "common/csv_table.h"
#include "common/shown_text.h"
#include "common/text_encoding.h"
#include "formats/runner_names.h"
#include "platform/ascii.h"

namespace quendal::formats {
namespace {

constexpr int kLastGuideRace = 99;
constexpr std::size_t kLongestTrackCode = 12;
constexpr int kLongestDistance = 9999;                         // metres
constexpr int kLargestPlace = 30;                              // the form's largest field
constexpr double kShortestTime = 0.01, kLongestTime = 327.67;  // as TRACK.REC and the form hold a time
constexpr std::string_view kTimeShape = "a time in seconds from 0.01 to 327.67";
constexpr std::string_view kGuideNameShape = "Race N - TRACK - DD Month YYYY.csv";

enum Column : std::size_t {
    kDogName,
    kPlace,
    kBox,
    kDistance,
    kDate,
    kTrack,
    kGrade,
    kTime,
    kSplit,
    kMargin,
    kWinnerOrSecond,
    kPositions,
    kStartingPrice,
    kRunColumns,  // the columns of a past run end here
    kSex = kRunColumns,
    kWeight,
    kWinTime,
    kBestTime,
    kColumns
};
const std::array<CsvColumn, kColumns> kGuideColumns{{
    {"dogname", {}, true},
    {"plc", {}, true},
    {"box", {}, true},
    {"dist", {}, true},
    {"date", {}, true},
    {"track", {}, true},
    {"g"},
    {"time"},
    {"1sec"},
    {"mgn"},
    {"w/2g"},
    {"pir"},
    {"sp"},
    {"sex"},
    {"wgt"},
    {"win"},
    {"bon"},
}};
// The columns as the guide's header prints them, for messages.
constexpr std::array<std::string_view, kColumns> kShownColumns{
    "Dog Name", "PLC",  "BOX", "DIST", "DATE", "TRACK", "G",   "TIME", "1 SEC",
    "MGN",      "W/2G", "PIR", "SP",   "Sex",  "WGT",   "WIN", "BON"};

std::string_view lastPart(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool isTrackCode(std::string_view code) {
    if (code.empty() || code.size() > kLongestTrackCode || code.front() == ' ' || code.back() == ' ')
        return false;
    for (char c : code) {
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '_' && c != ' ') return false;
    }
    return true;
}

bool isVacantBox(std::string_view name) {
    return sameIgnoringCase(name, kVacantBoxName);
}

class GuideReader {
public:
    explicit GuideReader(std::string_view file) : file_(file) {}

    Checked<FormGuide> read(std::string_view bytes) {
        auto name = readGuideName(file_);
        if (auto* refusal = std::get_if<Refusal>(&name)) return std::move(*refusal);
        if (auto refusal = refusalOfNonUtf8(bytes, file_)) return std::move(*refusal);
        auto sheet = readCsvSheet(bytes, file_, kGuideColumns);
        if (auto* refusal = std::get_if<Refusal>(&sheet)) return std::move(*refusal);
        sheet_ = std::get<CsvSheet>(std::move(sheet));
        guide_.file = std::string(file_);
        guide_.name = std::get<GuideName>(std::move(name));
        if (sheet_.rows().empty())
            return Refusal{std::string(file_), 0, "", "the guide has a header row but no dogs"};
        for (const CsvRow& row : sheet_.rows())
            if (auto refusal = readRow(row)) return std::move(*refusal);
        std::sort(guide_.runners.begin(), guide_.runners.end(),
                  [](const GuideRunner& a, const GuideRunner& b) { return a.rug < b.rug; });
        return std::move(guide_);
    }

private:
    Refusal refused(int line, Column column, std::string message) const {
        return Refusal{std::string(file_), line, std::string(kShownColumns[column]), std::move(message)};
    }
    void emptied(const CsvRow& row, Column column, const std::string& text, std::string_view what) {
        guide_.emptied.push_back(
            refused(row.line, column, quotedText(text) + " is not " + std::string(what)));
    }

    std::optional<Refusal> readRow(const CsvRow& row) {
        const std::string cell = sheet_.cell(row, kDogName);
        if (cell.empty()) {
            if (guide_.runners.empty())
                return refused(row.line, kDogName, "a past run before the first dog (\"N. Name\")");
            if (underVacantBox_ || guide_.runners.back().vacant)
                return refused(row.line, kDogName, "a past run under a vacant box");
            readRun(row, guide_.runners.back());
            return std::nullopt;
        }
        const auto parts = numberedName(cell);
        if (!parts) {
            // A vacant box without its number: the gap in the rug numbers says as much.
            underVacantBox_ = isVacantBox(cell);
            if (underVacantBox_) return std::nullopt;
            return refused(row.line, kDogName,
                           quotedText(cell) + " is not a rug number and a dog's name (\"1. Dog Name\")");
        }
        if (parts->number < 1 || parts->number > betting::kMostPosts)
            return refused(
                row.line, kDogName,
                quotedText(cell) + ": a rug number is 1 to " + std::to_string(betting::kMostPosts));
        underVacantBox_ = false;
        GuideRunner runner;
        runner.line = row.line;
        runner.rug = static_cast<int>(parts->number);
        runner.vacant = isVacantBox(parts->name);
        runner.name = runner.vacant ? std::string(kVacantBoxName) : parts->name;
        std::string why;
        if (!runner.vacant && !betting::raceFileField(runner.name, "form guide", why))
            return refused(row.line, kDogName, why);
        const std::string key = runner.vacant ? std::string() : nameKey(runner.name);
        for (std::size_t i = 0; i < guide_.runners.size(); ++i) {
            const GuideRunner& other = guide_.runners[i];
            if (other.rug == runner.rug)
                return refused(row.line, kDogName,
                               "rug " + std::to_string(runner.rug) + " twice (also on line " +
                                   std::to_string(other.line) + ")");
            if (!key.empty() && keys_[i] == key)
                return refused(row.line, kDogName,
                               quotedText(runner.name) + " runs twice in the race (also on line " +
                                   std::to_string(other.line) + ")");
        }
        keys_.push_back(key);
        guide_.runners.push_back(std::move(runner));
        if (!guide_.runners.back().vacant) readRun(row, guide_.runners.back());
        return std::nullopt;
    }

    std::optional<int> wholeNumber(const CsvRow& row, Column column, long lowest, long highest,
                                   std::string_view what) {
        const std::string& text = cells_[column];
        if (text.empty()) return std::nullopt;
        const auto value = csvWholeNumber(text, lowest, highest);
        if (!value) emptied(row, column, text, what);
        return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
    }
    // A number that `accepts` takes; else empty, and named.
    template <typename Accepts>
    std::optional<double> number(const CsvRow& row, Column column, std::string_view what, Accepts accepts) {
        const std::string& text = cells_[column];
        if (text.empty()) return std::nullopt;
        std::string_view digits = text;
        if (column == kStartingPrice && digits.front() == '$') digits.remove_prefix(1);
        const auto value = csvNumber(digits, sheet_.decimalComma());
        if (!value || !accepts(*value)) {
            emptied(row, column, text, what);
            return std::nullopt;
        }
        return value;
    }

    void readRun(const CsvRow& row, GuideRunner& runner) {
        bool any = false;
        for (std::size_t c = kPlace; c < kRunColumns; ++c) {
            cells_[c] = sheet_.cell(row, static_cast<Column>(c));
            any = any || !cells_[c].empty();
        }
        if (!any) return;  // a first starter: no past run
        GuideRun run;
        run.line = row.line;
        const std::string& date = cells_[kDate];
        if (!date.empty()) {
            run.date = isoDay(date);
            if (!run.date) emptied(row, kDate, date, "a date YYYY-MM-DD");
        }
        run.track = std::move(cells_[kTrack]);
        if (holdsControlOrNonUtf8(run.track)) {
            emptied(row, kTrack, run.track, "a track's code");
            run.track.clear();
        }
        run.grade = std::move(cells_[kGrade]);
        if (holdsControlOrNonUtf8(run.grade)) {
            emptied(row, kGrade, run.grade, "a grade");
            run.grade.clear();
        }
        run.distance = wholeNumber(row, kDistance, 1, kLongestDistance, "a distance in metres");
        run.box = wholeNumber(row, kBox, 1, betting::kMostPosts, "a box from 1 to 16");
        run.place = wholeNumber(row, kPlace, 1, kLargestPlace, "a finishing place (1 for the winner)");
        const auto isTime = [](double seconds) {
            return seconds >= kShortestTime && seconds <= kLongestTime;
        };
        run.time = number(row, kTime, kTimeShape, isTime);
        run.split = number(row, kSplit, kTimeShape, isTime);
        run.margin = number(row, kMargin, "a margin in lengths (0 or more)",
                            [](double lengths) { return lengths >= 0; });
        run.startingPrice = number(row, kStartingPrice, "a starting price (decimal odds above 1)",
                                   [](double odds) { return odds > 1; });
        const std::string& positions = cells_[kPositions];
        if (!positions.empty()) {
            if (positions[0] >= '1' && positions[0] <= '9')
                run.firstCall = positions[0] - '0';
            else
                emptied(row, kPositions, positions, "a run's positions with the first call first (1 to 9)");
        }
        run.winnerOrSecond = std::move(cells_[kWinnerOrSecond]);
        runner.runs.push_back(std::move(run));
    }

    std::string_view file_;
    CsvSheet sheet_;
    FormGuide guide_;
    std::vector<std::string> keys_;               // the runners' names as nameKey gives them
    std::array<std::string, kRunColumns> cells_;  // the run cells of the row being read
    bool underVacantBox_ = false;                 // the last dog's row was a vacant box without its number
};

}  // namespace

Checked<GuideName> readGuideName(std::string_view file) {
    const std::string_view name = lastPart(file);
    const auto refusal = [&] {
        return Refusal{std::string(file), 0, "",
                       "the name is not a form guide's: " + std::string(kGuideNameShape)};
    };
    constexpr std::string_view kExtension = ".csv", kRace = "Race ", kSeparator = " - ";
    if (name.size() <= kExtension.size() ||
        !sameIgnoringCase(name.substr(name.size() - kExtension.size()), kExtension))
        return refusal();
    const std::string_view stem = name.substr(0, name.size() - kExtension.size());
    const auto race = stem.rfind(kRace);
    if (race == std::string_view::npos) return refusal();
    const std::string_view rest = stem.substr(race + kRace.size());
    const auto first = rest.find(kSeparator);
    const auto second = first == std::string_view::npos ? first : rest.find(kSeparator, first + 1);
    if (second == std::string_view::npos) return refusal();
    GuideName guide;
    const auto number = csvWholeNumber(rest.substr(0, first), 1, kLastGuideRace);
    const std::string_view track = rest.substr(first + kSeparator.size(), second - first - kSeparator.size());
    const std::string_view dayText = rest.substr(second + kSeparator.size());
    auto day = namedMonthDay(dayText);
    if (!day) day = isoDay(dayText);
    if (!number || rest[0] == '+' || !isTrackCode(track) || !day) return refusal();
    return GuideName{static_cast<int>(*number), asciiUpper(track), *day};
}

Checked<FormGuide> readFormGuide(std::string_view bytes, std::string_view file) {
    return GuideReader(file).read(bytes);
}

}  // namespace quendal::formats
