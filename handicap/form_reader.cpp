// Reading the form from CSV: the columns, the cells of each row, the rows of
// one dog gathered, and the posts of each race checked.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "betting/race_card.h"
#include "common/csv_table.h"
#include "common/shown_text.h"
#include "handicap/form.h"

namespace quendal::handicap {
namespace {

using betting::kFewestRunnersWithScratch;
using betting::kLastRace;
using betting::kMostPosts;

enum Column : std::size_t {
    kRace,
    kPost,
    kDog,
    kTrack,
    kDistance,
    kGrade,
    kKennel,
    kWildCard,
    kScratched,
    kOdds,
    kRunDate,
    kRunTrack,
    kRunDistance,
    kRunGrade,
    kRunPost,
    kRunFinish,
    kRunField,
    kRunTime,
    kRunSplit,
    kRunFirstCall,
    kRunMargin,
    kColumns
};
const std::array<CsvColumn, kColumns> kFormColumns{{
    {"race", {}, true},
    {"post", {}, true},
    {"dog", {"name"}, true},
    {"track"},
    {"distance"},
    {"grade"},
    {"kennel"},
    {"wildcard", {"wild_card"}},
    {"scratched", {"scr"}},
    {"odds"},
    {"run_date"},
    {"run_track"},
    {"run_distance"},
    {"run_grade"},
    {"run_post"},
    {"run_finish"},
    {"run_field"},
    {"run_time"},
    {"run_split"},
    {"run_first_call"},
    {"run_margin"},
}};
// The runner's columns, which every row of one dog repeats.
constexpr std::array kRunnerColumns{kDog, kTrack, kDistance, kGrade, kKennel, kWildCard, kScratched, kOdds};
// The columns that one race shares: it is run at one track, distance and grade.
constexpr std::array kRaceColumns{kTrack, kDistance, kGrade};

// YYYY-MM-DD as YYYYMMDD, for a real calendar day.
std::optional<int> dateOf(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = csvWholeNumber(text.substr(0, 4), 1900, 2999);
    const auto month = csvWholeNumber(text.substr(5, 2), 1, 12);
    const auto day = csvWholeNumber(text.substr(8, 2), 1, 31);
    if (!year || !month || !day || text[5] == '+' || text[8] == '+') return std::nullopt;
    constexpr std::array<int, 13> kDays{0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    if (*day > kDays[static_cast<std::size_t>(*month)] || (*month == 2 && *day == 29 && !leap))
        return std::nullopt;
    return static_cast<int>(*year * 10000 + *month * 100 + *day);
}

class FormReader {
public:
    explicit FormReader(std::string_view label) : label_(label) {}

    std::variant<Form, Refusal> read(std::string_view bytes) {
        auto sheet = readCsvSheet(bytes, label_, kFormColumns);
        if (auto* refusal = std::get_if<Refusal>(&sheet)) return std::move(*refusal);
        sheet_ = std::get<CsvSheet>(std::move(sheet));
        if (sheet_.rows().empty())
            return Refusal{std::string(label_), 0, "", "the form has a header row but no dogs"};
        for (const CsvRow& row : sheet_.rows())
            if (!readRow(row)) return std::move(refusal_);
        Form form;
        form.label = std::string(label_);
        for (int race = 1; race <= kLastRace; ++race)
            if (!checkRace(race, form)) return std::move(refusal_);
        return form;
    }

private:
    struct Entry {
        FormRunner runner;
        const CsvRow* first = nullptr;  // the row that gave the runner's columns
    };

    bool fail(int line, Column column, std::string message) {
        refusal_ =
            Refusal{std::string(label_), line, std::string(kFormColumns[column].name), std::move(message)};
        return false;
    }
    std::string cell(const CsvRow& row, Column column) const { return sheet_.cell(row, column); }

    bool wholeNumber(const CsvRow& row, Column column, long lowest, long highest, std::string_view what,
                     std::optional<int>& value) {
        const std::string text = cell(row, column);
        if (text.empty()) return true;
        const auto number = csvWholeNumber(text, lowest, highest);
        if (!number) return fail(row.line, column, quotedText(text) + " is not " + std::string(what));
        value = static_cast<int>(*number);
        return true;
    }
    bool positiveNumber(const CsvRow& row, Column column, std::optional<double>& value) {
        const std::string text = cell(row, column);
        if (text.empty()) return true;
        const auto number = csvNumber(text, sheet_.decimalComma());
        if (!number || !(*number > 0))
            return fail(row.line, column, quotedText(text) + " is not a positive number of seconds");
        // A time the track database could hold (hundredths of a second, 16 bits), so that a
        // time as a fraction of a record stays a finite number.
        if (*number < 0.01 || *number > 327.67)
            return fail(row.line, column, quotedText(text) + " is not a time in seconds from 0.01 to 327.67");
        value = *number;
        return true;
    }

    bool readRow(const CsvRow& row) {
        std::optional<int> race, post;
        if (!wholeNumber(row, kRace, 1, kLastRace, "a race number from 1 to 15", race)) return false;
        if (!race) return fail(row.line, kRace, "missing: every row names its race");
        if (!wholeNumber(row, kPost, 1, kMostPosts, "a post from 1 to 16", post)) return false;
        if (!post) return fail(row.line, kPost, "missing: every row names its post");
        Entry*& slot = at_[static_cast<std::size_t>(*race)][static_cast<std::size_t>(*post)];
        if (slot == nullptr) {
            entries_.push_back(std::make_unique<Entry>());
            slot = entries_.back().get();
            if (!readRunner(row, *race, *post, *slot)) return false;
        } else if (!sameRunner(row, *slot)) {
            return false;
        }
        return readRun(row, slot->runner);
    }

    bool readRunner(const CsvRow& row, int race, int post, Entry& entry) {
        FormRunner& runner = entry.runner;
        entry.first = &row;
        runner.line = row.line;
        runner.race = race;
        runner.post = post;
        runner.name = cell(row, kDog);
        std::string why;
        const auto name = betting::raceFileField(runner.name, "form", why);
        if (!name) return fail(row.line, kDog, why);
        runner.cardName = *name;
        runner.track = cell(row, kTrack);
        runner.distance = cell(row, kDistance);
        runner.grade = cell(row, kGrade);
        runner.kennel = cell(row, kKennel);
        const std::string wild = cell(row, kWildCard);
        if (!wild.empty()) {
            const auto value = csvNumber(wild, sheet_.decimalComma());
            if (!value || *value < 0 || *value > 100)
                return fail(row.line, kWildCard, quotedText(wild) + " is not a rating from 0 to 100");
            runner.wildCard = *value;
        }
        const std::string scratch = cell(row, kScratched);
        const auto scratched = betting::scratchMark(scratch);
        if (!scratched)
            return fail(row.line, kScratched, quotedText(scratch) + std::string(betting::kNotAScratchMark));
        runner.scratched = *scratched;
        // Odds with a decimal comma, as a spreadsheet of such a locale writes them, read as with a point.
        runner.odds = cell(row, kOdds);
        if (sheet_.decimalComma()) std::replace(runner.odds.begin(), runner.odds.end(), ',', '.');
        return true;
    }

    // A later row of a dog already met: its runner's columns must say what
    // the first row said.
    bool sameRunner(const CsvRow& row, const Entry& entry) {
        for (const Column column : kRunnerColumns) {
            const std::string here = cell(row, column), there = cell(*entry.first, column);
            if (here == there) continue;
            const std::string where =
                "race " + std::to_string(entry.runner.race) + ", post " + std::to_string(entry.runner.post);
            if (column == kDog)
                return fail(row.line, kPost,
                            where + " twice: " + quotedText(here) + " here, " + quotedText(there) +
                                " on line " + std::to_string(entry.first->line));
            return fail(row.line, column,
                        quotedText(here) + " differs from " + quotedText(there) + " on line " +
                            std::to_string(entry.first->line) + ", for the same dog (" + where +
                            "); every row of a dog repeats its columns");
        }
        return true;
    }

    bool readRun(const CsvRow& row, FormRunner& runner) {
        FormRun run;
        run.line = row.line;
        bool any = false;
        for (std::size_t c = kRunDate; c < kColumns; ++c)
            any = any || !cell(row, static_cast<Column>(c)).empty();
        if (!any) return true;  // a dog without runs, or a row of its runner's columns alone
        const std::string date = cell(row, kRunDate);
        if (!date.empty()) {
            const auto value = dateOf(date);
            if (!value) return fail(row.line, kRunDate, quotedText(date) + " is not a date YYYY-MM-DD");
            run.date = *value;
        }
        run.track = cell(row, kRunTrack);
        run.distance = cell(row, kRunDistance);
        run.grade = cell(row, kRunGrade);
        if (!wholeNumber(row, kRunPost, 1, kMostPosts, "a post from 1 to 16", run.post) ||
            !wholeNumber(row, kRunField, 1, kLargestField,
                         "a number of runners from 1 to " + std::to_string(kLargestField), run.field) ||
            !wholeNumber(row, kRunFinish, 1, kLargestField, "a finishing position (1 for the winner)",
                         run.finish) ||
            !wholeNumber(row, kRunFirstCall, 1, kLargestField,
                         "a position at the first call (1 for the leader)", run.firstCall) ||
            !positiveNumber(row, kRunTime, run.time) || !positiveNumber(row, kRunSplit, run.split))
            return false;
        if (run.field) {
            if (run.finish && *run.finish > *run.field)
                return fail(row.line, kRunFinish,
                            "finished " + std::to_string(*run.finish) + " in a field of " +
                                std::to_string(*run.field));
            if (run.firstCall && *run.firstCall > *run.field)
                return fail(row.line, kRunFirstCall,
                            "position " + std::to_string(*run.firstCall) +
                                " at the first call in a field of " + std::to_string(*run.field));
        }
        const std::string margin = cell(row, kRunMargin);
        if (!margin.empty()) {
            const auto value = csvNumber(margin, sheet_.decimalComma());
            if (!value || *value < 0)
                return fail(row.line, kRunMargin,
                            quotedText(margin) + " is not a margin in lengths behind the winner (0 or more)");
            run.margin = *value;
        }
        runner.runs.push_back(std::move(run));
        return true;
    }

    bool checkRace(int race, Form& form) {
        auto& posts = at_[static_cast<std::size_t>(race)];
        int count = 0;
        while (count < kMostPosts && posts[static_cast<std::size_t>(count + 1)] != nullptr) ++count;
        for (int post = count + 1; post <= kMostPosts; ++post) {
            const Entry* entry = posts[static_cast<std::size_t>(post)];
            if (entry == nullptr) continue;
            return fail(entry->runner.line, kPost,
                        "race " + std::to_string(race) + " has no post " + std::to_string(count + 1) +
                            " (posts run from 1 without gaps; a vacant post is a scratched dog)");
        }
        if (count == 0) return true;
        const Entry& first = *posts[1];
        int runners = 0, lastScratch = 0;
        for (int post = 1; post <= count; ++post) {
            const Entry& entry = *posts[static_cast<std::size_t>(post)];
            for (const Column column : kRaceColumns) {
                const std::string here = cell(*entry.first, column), there = cell(*first.first, column);
                if (here == there) continue;
                return fail(entry.runner.line, column,
                            "race " + std::to_string(race) + " is run at one " +
                                std::string(kFormColumns[column].name) + ": " + quotedText(here) + " here, " +
                                quotedText(there) + " on line " + std::to_string(first.runner.line));
            }
            for (int other = 1; other < post; ++other) {
                const Entry& earlier = *posts[static_cast<std::size_t>(other)];
                if (earlier.runner.name != entry.runner.name) continue;
                return fail(entry.runner.line, kDog,
                            quotedText(entry.runner.name) + " runs twice in race " + std::to_string(race) +
                                " (posts " + std::to_string(other) + " and " + std::to_string(post) + ")");
            }
            if (entry.runner.scratched)
                lastScratch = std::max(lastScratch, entry.runner.line);
            else
                ++runners;
        }
        if (lastScratch > 0 && runners < kFewestRunnersWithScratch)
            return fail(lastScratch, kScratched,
                        "race " + std::to_string(race) + " keeps " + std::to_string(runners) +
                            " running dogs; a race with a scratched dog needs at least " +
                            std::to_string(kFewestRunnersWithScratch));
        for (int post = 1; post <= count; ++post) {
            FormRunner runner = std::move(posts[static_cast<std::size_t>(post)]->runner);
            // Newest first: dated runs by date, undated runs after them in the form's order.
            std::stable_sort(runner.runs.begin(), runner.runs.end(), [](const FormRun& a, const FormRun& b) {
                return (a.date == 0 ? 0 : 1) > (b.date == 0 ? 0 : 1) ||
                       (a.date != 0 && b.date != 0 && a.date > b.date);
            });
            form.runners.push_back(std::move(runner));
        }
        return true;
    }

    std::string_view label_;
    CsvSheet sheet_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::array<std::array<Entry*, kMostPosts + 1>, kLastRace + 1> at_{};
    Refusal refusal_;
};

}  // namespace

std::variant<Form, Refusal> readForm(std::string_view bytes, std::string_view label) {
    return FormReader(label).read(bytes);
}

}  // namespace quendal::handicap
