// `quendal backtest`: its options on the command line, and the run that
// reads the season, TRACK.REC and FACTOR.VAL and prints the report. The work
// is the backtest library's; this only reads options and wires it.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "cli/data_folder.h"

namespace CLI {
class App;
}

namespace quendal::cli {

struct BacktestOptions;

class BacktestCommand {
public:
    // Adds the subcommand to the command line.
    explicit BacktestCommand(CLI::App& app);
    bool parsed() const;
    // `data` is the data folder given before the subcommand (empty: none).
    int run(const std::string& data, const EnvironmentLookup& environment, std::ostream& out,
            std::ostream& err) const;

private:
    std::shared_ptr<BacktestOptions> options_;
    CLI::App* command_ = nullptr;
};

}  // namespace quendal::cli
