// `quendal handicap FORM.CSV --factors NAME|NUMBER`: the form read, the
// track database and the factor file read from the data drive, the card
// handicapped (handicap/) and written as tonight's race files, and the
// explanation on standard output when asked for. The subcommand keeps its
// own options; commands.cpp only registers it and runs it when parsed.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "cli/data_folder.h"

namespace CLI {
class App;
}

namespace quendal::cli {

class HandicapCommand {
public:
    // Adds the subcommand and its options to the command line.
    explicit HandicapCommand(CLI::App& app);
    HandicapCommand(const HandicapCommand&) = delete;
    HandicapCommand& operator=(const HandicapCommand&) = delete;

    bool parsed() const;
    // Runs it: 0 when the card is written, 2 after one line on err when
    // something is refused (nothing is then written), 1 when the race files
    // could not be written.
    int run(const EnvironmentLookup& environment, std::ostream& out, std::ostream& err) const;

private:
    CLI::App* command_ = nullptr;
    std::string form_;
    std::string factors_;
    std::optional<std::string> track_, distance_, meeting_;
    std::string into_;
    std::string data_;
    std::optional<std::string> explain_;
};

}  // namespace quendal::cli
