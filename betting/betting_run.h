// The state of one run of the betting program, shared by the driver, the
// report frame and the analyses.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "betting/score_table.h"
#include "common/module.h"

namespace quendal::betting {

struct BettingRun {
    explicit BettingRun(Module& m) : module(m) {}

    Module& module;
    ScoreTable table;

    std::array<std::string, kRaceSlots + 1> selection{};  // analysis letters per slot 1..15
    int currentRace = 1;
    std::int16_t dogBound = 0;
    bool printerOn = false;
    bool screenOn = false;

    // Report state kept across analyses and races.
    int contenderCount = 0;
    std::array<std::string, kMaxDogs + 1> postLabels{};  // by rank 1..16
    std::array<std::string, 4> reportLines{};            // win, place, show, extra show
};

// Runs the analysis of one letter "A".."F" for run.currentRace (the driver's dispatch).
void runAnalysis(BettingRun& run, char letter);

// The line that opens each race on the printer.
void printRaceSeparator(BettingRun& run);

// The program's main line (start-up to the return to MENU).
void bettingMain(Machine& machine);

}  // namespace quendal::betting
