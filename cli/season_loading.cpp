// Reading a season for a subcommand (season_loading.h).
#include "cli/season_loading.h"

#include "common/counted.h"
#include "common/shown_text.h"
#include "handicap/data_files.h"
#include "ledger/meeting.h"
#include "platform/disks.h"
#include "tracks/track_record.h"

namespace quendal::cli {

namespace fs = std::filesystem;

Checked<ChosenSeason> chooseSeason(const CommandContext& context, const std::string& folder,
                                   const std::string& since, const std::string& until) {
    for (const auto& [option, date] : {std::pair{"--since", &since}, std::pair{"--until", &until}})
        if (!date->empty())
            if (const auto problem = ledger::dateProblem(*date)) return Refusal{"", 0, option, *problem};
    const auto* drive = std::get_if<fs::path>(&context.dataDrive);
    if (drive == nullptr) return std::get<Refusal>(context.dataDrive);
    ChosenSeason chosen;
    chosen.trackRec = Disks(*drive).resolve(tracks::kTrackFileName);
    auto tracks = handicap::readTrackTable(chosen.trackRec);
    if (auto* refusal = std::get_if<Refusal>(&tracks)) return std::move(*refusal);
    chosen.tracks = std::get<handicap::TrackTable>(std::move(tracks));
    auto season = backtest::readSeason(folder);
    if (auto* refusal = std::get_if<Refusal>(&season)) return std::move(*refusal);
    chosen.season = std::get<backtest::Season>(std::move(season));
    chosen.chosen = backtest::meetingsBetween(chosen.season, since, until);
    // A season of bad meetings alone is the preparation's to tell (each left out, or refused with --strict).
    if (chosen.chosen.meetings.empty() && chosen.chosen.leftOut.empty())
        return Refusal{folder, 0, "",
                       since.empty() && until.empty() ? "the season holds no meetings"
                                                      : "no meeting of the season is within the dates asked"};
    return chosen;
}

void keepSeasonFiles(const ChosenSeason& season, std::vector<fs::path>& kept) {
    for (const backtest::SeasonMeeting& meeting : season.season.meetings) {
        kept.insert(kept.end(), {meeting.form, meeting.results, meeting.folder / "meeting.csv"});
        if (meeting.dividends) kept.push_back(*meeting.dividends);
    }
}

void warnOfHandicapping(const std::vector<backtest::PreparedMeeting>& meetings,
                        const CommandContext& context) {
    std::size_t warnings = 0;
    for (const backtest::PreparedMeeting& meeting : meetings) {
        if (warnings == 0 && !meeting.warnings.empty()) context.warn(meeting.warnings.front());
        warnings += meeting.warnings.size();
    }
    if (warnings > 1)
        context.warn(counted(warnings - 1, "more warning", "more warnings") +
                     " of the same kind; quendal handicap shows them");
}

void warnOfLeftOut(const std::vector<backtest::LeftOutMeeting>& leftOut, const CommandContext& context) {
    if (leftOut.empty()) return;
    context.warn("left out " + shownText(leftOut.front().folder.string(), kLongestShownPath) +
                 ", its files refused: " + describe(leftOut.front().refusal));
    if (leftOut.size() > 1)
        context.warn(counted(leftOut.size() - 1, "more meeting", "more meetings") +
                     " left out; quendal backtest --format json lists them");
}

bool progressShown(const CommandContext& context, bool quiet) {
    return !quiet && context.errIsTerminal;
}

}  // namespace quendal::cli
