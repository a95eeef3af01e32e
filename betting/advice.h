// The advice of the betting analyses without the screen, for other tools:
// the same analyses on the same race files, written as the printer lines
// of betting (text), as JSON or as CSV, all in UTF-8.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace quendal::betting {

enum class AdviceFormat { Text, Csv, Json };

struct AdviceRequest {
    std::filesystem::path
        raceFolder;          // the folder holding BET000.DAT .. BET015.DAT (the data drive's folder)
    std::vector<int> races;  // empty: every race on file
    std::string analyses;    // letters A-F; empty: every analysis betting would accept for each race
    AdviceFormat format = AdviceFormat::Text;
    double unit = 1.0;  // stake per ticket
};

// Writes the advice (UTF-8) to out. Returns 0; or 2 after one line on err
// naming the file, line and field (or the choice) that is wrong, with
// nothing written to out.
//
// The races run in race order with the state betting carries from race to
// race. Named races must be on file, and their letters must be ones betting
// accepts for them; with no races named, each race on file runs the letters
// betting accepts for it (a Daily Double or Pic Six only where its following
// races are on file). At most 7 letters, as betting's menu takes.
int writeAdvice(const AdviceRequest& request, std::ostream& out, std::ostream& err);

}  // namespace quendal::betting
