// The objective over the training meetings (each candidate scored from the
// ratings, which do not depend on the weights) and the reports on both parts.
#include "backtest/tuning.h"

#include <cmath>
#include <limits>

#include "backtest/thread_pool.h"

namespace quendal::backtest {

std::string_view objectiveName(TuneObjective objective) {
    return objective == TuneObjective::Roi ? "roi" : "top-dog";
}

std::variant<TuneReport, Refusal> tuneSeason(const std::vector<PreparedMeeting>& meetings,
                                             const handicap::TrackTable& tracks,
                                             const std::vector<NamedFactorFile>& starts,
                                             TuneObjective objective, std::string_view trainUntil,
                                             std::string tunedName, const ReplayOptions& options) {
    // splitSeason needs only the plain meetings, so they are copied out of the prepared ones to
    // settle the date and the refusals.
    Season season;
    for (const PreparedMeeting& m : meetings) season.meetings.push_back(m.meeting);
    auto split = splitSeason(season, trainUntil);
    if (auto* why = std::get_if<std::string>(&split)) return Refusal{"", 0, "--train-until", *why};
    TuneReport report;
    report.objective = objective;
    report.trainUntil = std::get<SeasonSplit>(split).trainUntil;
    report.tunedName = std::move(tunedName);

    std::vector<PreparedMeeting> training, heldOut;
    // The prepared meetings are divided by the same comparison as in splitSeason. The two must
    // stay alike, since its check that neither part is empty stands for these lists as well.
    for (const PreparedMeeting& m : meetings)
        (m.meeting.date <= report.trainUntil ? training : heldOut).push_back(m);
    report.trainingMeetings = static_cast<long>(training.size());
    report.heldOutMeetings = static_cast<long>(heldOut.size());

    // Called for each new weight set the search tries. It captures by reference and reads only the
    // training list, so the held-out meetings cannot sway the search.
    const Objective judge = [&](const Weights& weights) {
        if (objective == TuneObjective::TopDogRate) {
            // The cards are scored in parallel but summed afterwards in index order, so the
            // floating-point sums do not depend on the number of threads.
            const auto tops = mapIndices<TopDog>(training.size(), options.threads, [&](std::size_t i) {
                return topDogOfCard(training[i], rescoredCard(training[i], weights));
            });
            TopDog sum;
            for (const TopDog& t : tops) sum += t;
            // No race to judge gives NaN, which tuneWeights ranks below any real value.
            return sum.rate().value_or(std::nan(""));
        }
        // Each candidate's bets are settled anew, since new scores can change what is bet. This
        // makes the ROI objective do more per candidate than the top-dog one.
        const auto runs = mapIndices<MeetingRun>(training.size(), options.threads, [&](std::size_t i) {
            return settleCard(training[i], rescoredCard(training[i], weights), options);
        });
        Figures sum;
        for (const MeetingRun& run : runs)
            for (const auto& [kind, figures] : run.figures) sum += figures;
        // The ROI here is the uncapped one over all kinds together, so a single large return
        // counts in full.
        return sum.roi().value_or(std::nan(""));
    };
    // Kept in the order of starts, because result.start is used below as an index into starts. At
    // least one start is needed for that lookup.
    std::vector<TuneStart> tuneStarts;
    for (const NamedFactorFile& file : starts) tuneStarts.push_back({file.name, file.file.values});
    const TuneResult result = tuneWeights(tuneStarts, judge);
    report.weights = result.weights;
    report.trainingObjective = result.objective;
    report.start = starts[result.start].name;
    report.evaluations = result.evaluations;

    // The tuned set goes last, after copies of the starting files, and the report's readers rely
    // on that place.
    std::vector<NamedFactorFile> files = starts;
    NamedFactorFile tuned;
    tuned.name = report.tunedName;
    tuned.file.name = report.tunedName;
    tuned.file.values = report.weights;
    files.push_back(tuned);
    // Each pair ties a list of meetings to the report field its replay fills. A refusal from
    // either replay is returned in place of the whole report.
    for (auto [part, out] : {std::pair{&training, &report.training}, std::pair{&heldOut, &report.heldOut}}) {
        auto replayed = replaySeason(*part, tracks, files, options);
        if (auto* refusal = std::get_if<Refusal>(&replayed)) return *refusal;
        *out = std::move(std::get<std::vector<FactorFileSeason>>(replayed));
    }
    return report;
}

}  // namespace quendal::backtest
