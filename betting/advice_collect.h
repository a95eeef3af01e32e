// The advice as values, before it is written in a format: the meeting, the
// printer lines betting gives for the choices, and per race its dogs and the
// decision of each analysis with its own report lines (all UTF-8).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "betting/advice.h"
#include "betting/decision.h"
#include "betting/score_table.h"

namespace quendal::betting {

struct AdviceDog {
    int post = 0;
    std::string name;
    int score = 0;           // as the race file gives it, rounded to a whole number
    int rank = 0;            // 1 = best; 0 for a scratched dog
    bool scratched = false;  // the score is kScratchedScore
};

struct AdviceAnalysis {
    Decision decision;
    std::vector<std::string> lines;  // the analysis's printer lines
    // The dogs each contender list under the report names, by post in rank order.
    std::vector<Leg> contenders;
};

struct AdviceRace {
    int race = 0;
    std::vector<AdviceDog> dogs;  // in post order
    std::vector<AdviceAnalysis> analyses;
};

struct Advice {
    std::string meeting;
    std::vector<std::string> text;  // every printer line of the run
    std::vector<AdviceRace> races;  // the races chosen
    double unit = 1.0;
};

// Reads the card and runs the chosen analyses; nothing after one line on err.
std::optional<Advice> collectAdvice(const AdviceRequest& request, std::ostream& err);

// The dogs of a race in post order, as the race file gives them (`raw`),
// with their rank in `ranked` (a scratched dog has none).
std::vector<AdviceDog> adviceDogs(const ScoreTable& raw, const ScoreTable& ranked, int race);

// The formats.
void writeAdviceJson(const Advice& advice, std::ostream& out);
void writeAdviceCsv(const Advice& advice, std::ostream& out);

}  // namespace quendal::betting
