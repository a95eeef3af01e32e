// convert betfair: the price files read, each meeting of the season they
// cover merged with its races, every results.csv checked before any is written.
#include "cli/convert_betfair_command.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "backtest/season.h"
#include "common/counted.h"
#include "common/file_writing.h"
#include "common/shown_text.h"
#include "common/whole_file.h"
#include "formats/exchange_meetings.h"
#include "formats/exchange_results.h"
#include "handicap/form.h"

namespace quendal::cli {

namespace fs = std::filesystem;

namespace {

struct MergedResults {
    fs::path file;
    std::string bytes;
    std::size_t races = 0;
};

// The meeting's results.csv with the exchange's races of its track and day; none when the files have none.
Checked<std::optional<MergedResults>> mergedResults(const backtest::SeasonMeeting& meeting,
                                                    const std::vector<formats::ExchangeFile>& files) {
    const auto day = formats::isoDay(meeting.date);
    if (!day) return std::optional<MergedResults>();  // a day beyond the exchange's calendar
    const formats::ExchangeFile* source = nullptr;
    std::vector<const formats::ExchangeRace*> races;
    for (const formats::ExchangeFile& file : files) {
        auto found = formats::exchangeRacesAt(file.races, meeting.track, *day);
        if (found.empty()) continue;
        if (source != nullptr)
            return Refusal{file.label, found.front()->line, "menu_hint",
                           "gives races of " + meeting.date + " at " + quotedText(meeting.track) + ", as " +
                               shownText(source->label, kLongestShownPath) + " does"};
        source = &file;
        races = std::move(found);
    }
    if (source == nullptr) return std::optional<MergedResults>();
    WholeFile formBytes = readWholeFile(meeting.form, backtest::kLargestMeetingFile);
    if (!formBytes.bytes) return Refusal{meeting.form.string(), 0, "", formBytes.problem};
    auto form = handicap::readForm(*formBytes.bytes, meeting.form.string());
    if (auto* refusal = std::get_if<Refusal>(&form)) return std::move(*refusal);
    std::optional<std::string> results;
    if (meeting.hasResults) {
        WholeFile resultBytes = readWholeFile(meeting.results, backtest::kLargestMeetingFile);
        if (!resultBytes.bytes) return Refusal{meeting.results.string(), 0, "", resultBytes.problem};
        results = std::move(*resultBytes.bytes);
    }
    auto merged = formats::resultsWithExchange(std::get<handicap::Form>(form), results,
                                               meeting.results.string(), races, source->label);
    if (auto* refusal = std::get_if<Refusal>(&merged)) return std::move(*refusal);
    return std::optional<MergedResults>(
        MergedResults{meeting.results, std::get<std::string>(std::move(merged)), races.size()});
}

}  // namespace

SubcommandLine ConvertBetfairCommand::line() const {
    return {.name = "betfair",
            .help =
                "Add the winners and odds of the exchange's daily price files to a season's meetings of the "
                "same track and day"};
}

void ConvertBetfairCommand::addOptions(CLI::App& command) {
    command.add_option("FILE", files_, "The exchange's price files (dwbfgreyhoundwinDDMMYYYY.csv)")
        ->required();
    command.add_option("--into", into_, "The season's folder")->type_name("SEASON")->required();
}

int ConvertBetfairCommand::run(const CommandContext& context) const {
    auto read = formats::readExchangeFiles(files_);
    if (auto* refusal = std::get_if<Refusal>(&read)) return context.refuse(*refusal);
    const auto& files = std::get<std::vector<formats::ExchangeFile>>(read);
    auto season = backtest::readSeason(into_);
    if (auto* refusal = std::get_if<Refusal>(&season)) return context.refuse(*refusal);

    // Every meeting's results checked before any is written.
    std::vector<MergedResults> merged;
    std::size_t races = 0;
    for (const backtest::SeasonMeeting& meeting : std::get<backtest::Season>(season).meetings) {
        auto one = mergedResults(meeting, files);
        if (auto* refusal = std::get_if<Refusal>(&one)) return context.refuse(*refusal);
        if (auto& results = std::get<std::optional<MergedResults>>(one)) {
            races += results->races;
            merged.push_back(std::move(*results));
        }
    }
    if (merged.empty())
        return context.refuse(Refusal{
            into_, 0, "", "no meeting of the season is of a track and day the exchange's files give"});
    for (const MergedResults& results : merged)
        if (std::string problem; !replaceFile(results.file, results.bytes, problem))
            return context.fail(problem);
    context.out << "added the exchange's winners and odds of " << counted(races, "race", "races") << " to "
                << counted(merged.size(), "meeting", "meetings") << " of "
                << shownText(into_, kLongestShownPath) << "\n";
    return context.endOutput();
}

}  // namespace quendal::cli
