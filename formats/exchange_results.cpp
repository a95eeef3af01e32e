// Merging the exchange's races into a meeting's results.
#include "formats/exchange_results.h"

#include <array>
#include <map>
#include <set>

#include "betting/race_card.h"
#include "common/counted.h"
#include "common/csv_table.h"
#include "common/shown_text.h"
#include "formats/runner_names.h"

namespace quendal::formats {
namespace {

enum Column : std::size_t { kRace, kPost, kFinish, kDog, kOdds, kTrack, kDistance, kColumns };
const std::array<CsvColumn, kColumns> kResultColumns{{
    {"race", {}, true},
    {"post", {"trap", "box"}, true},
    {"finish", {"place", "position"}},
    {"dog", {"name"}},
    {"odds", {"sp"}},
    {"track"},
    {"distance", {"dist"}},
}};

struct ResultLine {
    int line = 0;  // 0: a row the merge adds
    std::array<std::string, kColumns> cells;
};

using RaceAndPost = std::pair<int, int>;

std::string raceText(int race) {
    return "race " + std::to_string(race);
}

class Merge {
public:
    Merge(const handicap::Form& form, std::string_view resultsFile, std::string_view pricesFile)
        : form_(form), resultsFile_(resultsFile), pricesFile_(pricesFile) {}

    std::optional<Refusal> readResults(std::string_view bytes) {
        auto sheet = readCsvSheet(bytes, resultsFile_, kResultColumns);
        if (auto* refusal = std::get_if<Refusal>(&sheet)) return std::move(*refusal);
        const CsvSheet& read = std::get<CsvSheet>(sheet);
        withPlace_ = read.has(kTrack) || read.has(kDistance);
        for (const CsvRow& row : read.rows()) {
            ResultLine line{row.line, {}};
            for (std::size_t c = 0; c < kColumns; ++c) line.cells[c] = read.cell(row, static_cast<Column>(c));
            const auto race = csvWholeNumber(line.cells[kRace], 1, betting::kLastRace);
            const auto post = csvWholeNumber(line.cells[kPost], 1, betting::kMostPosts);
            if (!race)
                return refusedResult(row.line, kRace,
                                     quotedText(line.cells[kRace]) + " is not a race from 1 to 15");
            if (!post)
                return refusedResult(row.line, kPost,
                                     quotedText(line.cells[kPost]) + " is not a post from 1 to 16");
            const RaceAndPost key{static_cast<int>(*race), static_cast<int>(*post)};
            const auto [at, added] = rows_.emplace(key, line);
            if (!added)
                return refusedResult(row.line, kPost,
                                     raceText(key.first) + " has post " + std::to_string(key.second) +
                                         " twice (also on line " + std::to_string(at->second.line) + ")");
        }
        return std::nullopt;
    }

    std::optional<Refusal> add(std::span<const ExchangeRace* const> races) {
        std::vector<int> formRaces;
        for (const handicap::FormRunner& runner : form_.runners)
            if (formRaces.empty() || formRaces.back() != runner.race) formRaces.push_back(runner.race);
        if (races.empty() || races.size() != formRaces.size()) {
            const std::string where =
                races.empty() ? std::string("the meeting")
                              : isoText(races.front()->day) + " at " + quotedText(races.front()->track);
            return Refusal{
                std::string(pricesFile_), 0, "",
                counted(races.size(), "race", "races") + " of " + where + " where the form has " +
                    std::to_string(formRaces.size()) +
                    ": the races are matched by their off times in order, so every race must be there"};
        }
        for (std::size_t r = 0; r < races.size(); ++r)
            if (auto refusal = addRace(formRaces[r], *races[r])) return refusal;
        return std::nullopt;
    }

    std::string bytes() const {
        std::string out =
            withPlace_ ? "race,post,finish,dog,odds,track,distance\n" : "race,post,finish,dog,odds\n";
        for (const auto& [key, line] : rows_) {
            const std::size_t last = withPlace_ ? kDistance : kOdds;
            for (std::size_t c = 0; c <= last; ++c) out += (c == 0 ? "" : ",") + csvField(line.cells[c]);
            out += '\n';
        }
        return out;
    }

private:
    Refusal refusedResult(int line, Column column, std::string message) const {
        return Refusal{std::string(resultsFile_), line, std::string(kResultColumns[column].name),
                       std::move(message)};
    }
    Refusal refusedRunner(const ExchangeRunner& runner, std::string message) const {
        return Refusal{std::string(pricesFile_), runner.line, "selection_name", std::move(message)};
    }

    const handicap::FormRunner* formRunner(int race, int post) const {
        for (const handicap::FormRunner& runner : form_.runners)
            if (runner.race == race && runner.post == post) return &runner;
        return nullptr;
    }

    std::optional<Refusal> addRace(int race, const ExchangeRace& exchange) {
        std::set<int> given;
        const ExchangeRunner* winner = nullptr;  // the first the exchange names
        for (const ExchangeRunner& runner : exchange.runners) {
            const handicap::FormRunner* dog = formRunner(race, runner.trap);
            const std::string where = "post " + std::to_string(runner.trap) + " of " + raceText(race);
            if (dog == nullptr)
                return refusedRunner(runner, quotedText(runner.name) + ": the form has no " + where);
            if (nameKey(dog->name) != nameKey(runner.name))
                return refusedRunner(runner, quotedText(runner.name) + " is not the form's dog at " + where +
                                                 " (" + quotedText(dog->name) + ")");
            if (dog->scratched)
                return refusedRunner(runner,
                                     quotedText(runner.name) + " is scratched at " + where + " in the form");
            ResultLine& line = rows_[{race, runner.trap}];
            line.cells[kRace] = std::to_string(race);
            line.cells[kPost] = std::to_string(runner.trap);
            line.cells[kDog] = dog->name;
            if (runner.startingPrice) line.cells[kOdds] = runner.startingPriceText;
            const std::string& finish = line.cells[kFinish];
            const bool placedFirst = csvWholeNumber(finish, 1, 1).has_value();
            if (runner.won && !finish.empty() && !placedFirst)
                return refusedResult(line.line, kFinish,
                                     quotedText(finish) + " for " + quotedText(dog->name) + ", whom " +
                                         shownText(pricesFile_, kLongestShownPath) + " names the winner of " +
                                         raceText(race) + " (line " + std::to_string(runner.line) + ")");
            if (!runner.won && placedFirst)
                return refusedResult(line.line, kFinish,
                                     quotedText(dog->name) + " won " + raceText(race) +
                                         " here, and lost in " + shownText(pricesFile_, kLongestShownPath) +
                                         " (line " + std::to_string(runner.line) + ")");
            if (runner.won) {
                line.cells[kFinish] = "1";
                if (winner == nullptr) winner = &runner;
            }
            given.insert(runner.trap);
        }
        // The form's other runners: their places are not known, and none of
        // them won where the exchange names the winner.
        for (const handicap::FormRunner& dog : form_.runners) {
            if (dog.race != race || dog.scratched || given.count(dog.post) > 0) continue;
            ResultLine& line = rows_[{race, dog.post}];
            if (winner != nullptr && csvWholeNumber(line.cells[kFinish], 1, 1))
                return refusedResult(line.line, kFinish,
                                     quotedText(dog.name) + " won " + raceText(race) +
                                         " here, and is not among its runners in " +
                                         shownText(pricesFile_, kLongestShownPath) + ", whose winner is " +
                                         quotedText(winner->name) + " (line " + std::to_string(winner->line) +
                                         ")");
            line.cells[kRace] = std::to_string(race);
            line.cells[kPost] = std::to_string(dog.post);
            if (line.cells[kDog].empty()) line.cells[kDog] = dog.name;
        }
        return std::nullopt;
    }

    const handicap::Form& form_;
    std::string_view resultsFile_, pricesFile_;
    std::map<RaceAndPost, ResultLine> rows_;
    bool withPlace_ = false;
};

}  // namespace

Checked<std::string> resultsWithExchange(const handicap::Form& form, std::optional<std::string_view> results,
                                         std::string_view resultsFile,
                                         std::span<const ExchangeRace* const> races,
                                         std::string_view pricesFile) {
    Merge merge(form, resultsFile, pricesFile);
    if (results)
        if (auto refusal = merge.readResults(*results)) return std::move(*refusal);
    if (auto refusal = merge.add(races)) return std::move(*refusal);
    return merge.bytes();
}

}  // namespace quendal::formats
