// The pseudo-terminal harness starts a program without arguments: a script
// in the test's folder runs the built quendal with the arguments given.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/test_support.h"

namespace quendal::cli::test_support {

// A script in `folder` that runs `quendal ARGUMENTS` (the arguments as the
// shell reads them); its path.
inline std::filesystem::path quendalScript(const quendal::test_support::TempFolder& folder,
                                           const std::string& arguments) {
    const std::filesystem::path script = folder / "run-quendal";
    quendal::test_support::writeFile(
        script, "#!/bin/sh\nexec '" + std::string(QUENDAL_COMMAND) + "' " + arguments + "\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

}  // namespace quendal::cli::test_support
