// The nine handicapping factors as pure functions on values. Each factor
// first gives every runner a measure (larger is better) from the runner's
// facts, or none when the runner lacks the data; the measures of a race are
// then scaled to ratings from 0 to 100 within the race (ratingsInRace). The
// facts are the form's values with every look-up in the track database
// already made (handicapper.cpp), so these rules see numbers only.
// docs/handicapping.md states each rule and constant.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "handicap/post_history.h"

namespace quendal::handicap {

// The factors in the order of a factor file's values.
enum class Factor { Kennel, Post, Class, GradeMoves, EarlySpeed, LateSpeed, Pace, Speed, WildCard };
inline constexpr std::size_t kFactors = 9;
// The keys of the factors in the explanation (CSV and JSON), in factor order.
inline constexpr std::array<std::string_view, kFactors> kFactorKeys = {
    "kennel", "post", "class", "grade_moves", "early_speed", "late_speed", "pace", "speed", "wild_card"};

template <class T>
using PerFactor = std::array<T, kFactors>;

// How many of a dog's runs, newest first, the run-based factors look at.
inline constexpr int kRecentRuns = 5;
// The rating of a runner without the data a factor needs, and of every
// runner when the whole field measures the same.
inline constexpr double kMissingRating = 50;
// A run placed when it finished in the first this many.
inline constexpr int kPlacedFinish = 3;
// A placed run counts this many grade levels above the grade it was run in.
inline constexpr double kPlacedClassBonus = 1;
// The number of grade levels of a grade listing: position 1 is level 9.
inline constexpr int kGradeLevels = 9;
// A margin counts at most this many lengths, so one run well beaten does
// not outweigh the others.
inline constexpr double kLongestMargin = 15;
// The field of a past run that the form does not give (a usual greyhound field).
inline constexpr int kAssumedField = 8;
// The Post factor's pull toward the field average: a post's record counts
// as if it had this many more starts at the field's average win rate.
inline constexpr double kPostPriorStarts = 20;

// A past run as the factors see it, every look-up made.
struct RunFacts {
    // The record time of the run's track and distance over the run's time
    // (1 is a record run); none without a time or a known record.
    std::optional<double> recordFraction;
    // The first split, when the run was at tonight's track and distance.
    std::optional<double> matchingSplit;
    std::optional<int> firstCall, finish;
    std::optional<int> field;          // as the form gives it
    std::optional<double> margin;      // lengths behind the winner; 0 for a winner
    std::optional<int> gradePosition;  // 1 (highest) to 9 in the listing of its track
};

// A runner of tonight's race as the factors see it.
struct RunnerFacts {
    std::optional<double> kennelRating;  // tenths of a percent, from tonight's track's kennel list
    std::optional<int> gradePosition;    // tonight's grade in tonight's track's listing
    std::optional<double> wildCard;      // the bettor's own rating
    PostRecord post;                     // the post's record at tonight's track and distance
    PostRecord field;                    // every post's together there
    std::vector<RunFacts> runs;          // newest first; only the first kRecentRuns count
};

// The measures, larger better; none where the runner lacks the data.
std::optional<double> kennelMeasure(const RunnerFacts& runner);
// The post's win rate drawn toward the field's: (wins + k p) / (starts + k),
// k = kPostPriorStarts, p = field wins / field starts; none without field starts.
std::optional<double> postMeasure(const RunnerFacts& runner);
// The mean over recent runs with a known grade of its level (10 - position),
// plus kPlacedClassBonus for a placed run.
std::optional<double> classMeasure(const RunnerFacts& runner);
// Tonight's grade position less that of the newest recent run with a known
// grade: a drop in grade is positive.
std::optional<double> gradeMovesMeasure(const RunnerFacts& runner);
// Early Speed has two measures: the best (lowest) split of the recent runs at
// tonight's track and distance, negated; and the mean of (field - call) /
// (field - 1) at the first call, 1 for the leader and 0 for the last.
std::optional<double> earlySplitMeasure(const RunnerFacts& runner);
std::optional<double> earlyCallMeasure(const RunnerFacts& runner);
// The mean of places gained from the first call to the finish.
std::optional<double> lateSpeedMeasure(const RunnerFacts& runner);
// The mean margin behind the winner, each at most kLongestMargin, negated.
std::optional<double> paceMeasure(const RunnerFacts& runner);
// The best record fraction of the recent runs.
std::optional<double> speedMeasure(const RunnerFacts& runner);
std::optional<double> wildCardMeasure(const RunnerFacts& runner);

// The field of a run as the first-call share counts it: the form's, else
// kAssumedField, never fewer than the positions the run names.
int fieldOf(const RunFacts& run);

// Measures of one race's runners scaled to ratings: the best 100, the worst
// 0, the rest in proportion between; every measured runner 50 when all
// measure the same; none for a runner without a measure.
std::vector<std::optional<double>> ratingsInRace(std::span<const std::optional<double>> measures);

// A rating and whether it is kMissingRating for want of data.
struct Rating {
    double value = kMissingRating;
    bool missing = true;
};

// The nine ratings of every runner of a race. Early Speed rates a runner
// from splits (scaled among the runners with one) when it has a split at
// tonight's track and distance, else from first calls (scaled among all
// the runners with first calls).
std::vector<PerFactor<Rating>> rateRace(std::span<const RunnerFacts> runners);

}  // namespace quendal::handicap
