// Building a data file (TRACK.REC, FACTOR.VAL) from its readable text: the
// one routine behind import-tracks, import-factors, make-track-rec and
// make-factor-val. It reads the text whole (readWholeFile, within the
// file's limit), has it checked and turned into the file's bytes, locks the
// data file (LockedDataFile), keeps a file that holds something unless
// forced, and replaces it whole. Every message is one line on `err`, paths
// shown through shownText, a refused text through describe().
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "common/refusal.h"

namespace quendal {

// How an import ended; each maps to the command's exit status.
enum class ImportResult {
    Done,
    Refused,  // the text, or a file that holds something without force (status 2)
    Failed,   // a file could not be read or written (status 1)
};

struct ReadableImport {
    // The most the readable text may hold: what the largest data file it
    // can describe takes, with a margin.
    std::size_t largestText = 0;
    // The most of the data file there that its layout can use: only so much
    // of it is read to see whether it holds something.
    std::size_t largestFile = 0;
    // The data file's bytes, or why the text is refused (the refusal's
    // file is filled in here).
    std::function<std::variant<std::string, Refusal>(std::string_view text)> build;
    // Whether the bytes of the file there hold something worth keeping.
    std::function<bool(std::string bytes)> holdsSomething;
    // What is said of such a file without force, after its path and ": ".
    std::string_view keptWithoutForce;
};

ImportResult importReadable(const std::filesystem::path& source, const std::filesystem::path& target,
                            bool force, const ReadableImport& how, std::ostream& err);

}  // namespace quendal
