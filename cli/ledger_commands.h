// The ledger's subcommands: record, import-results and ledger. Each reads
// its options and calls the ledger library; this file and its .cpp are the
// only wiring, so the main command file adds them with one registration and
// one dispatch line.
//
// The ledger file: --ledger FILE (before or after the subcommand), else
// $QUENDAL_LEDGER, else LEDGER.DB in the data folder.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "cli/data_folder.h"

namespace CLI {
class App;
}

namespace quendal::cli {

// The ledger file's name in the data folder.
inline constexpr std::string_view kLedgerFileName = "LEDGER.DB";

class LedgerCommands {
public:
    // Adds the subcommands (and --ledger on the main command) to `app`;
    // `data` is the --data value the other subcommands share.
    LedgerCommands(CLI::App& app, std::string& data);
    ~LedgerCommands();
    LedgerCommands(const LedgerCommands&) = delete;
    LedgerCommands& operator=(const LedgerCommands&) = delete;

    // Whether one of them was given.
    bool parsed() const;
    // Runs the one given: 0; 2 after one line on err for refused input; 1
    // when the ledger or a file could not be read or written (or is busy).
    int run(const EnvironmentLookup& environment, std::ostream& out, std::ostream& err) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace quendal::cli
