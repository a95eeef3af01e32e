// The one whole-file reader: every file the suite reads whole (a card, a
// readable text of TRACK.REC or FACTOR.VAL, a form, results, a screen image
// source) comes in through readWholeFile. It opens without blocking and
// without following the open into a FIFO or device: anything but a regular
// file is refused at once, never waited on; and it reads at most `largest`
// bytes, refusing a longer file, so memory never grows with the input.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace quendal {

enum class WholeFileFault {
    None,
    Missing,     // no such file
    Folder,      // a folder of that name
    NotRegular,  // a FIFO, a device or a socket
    TooLarge,    // longer than the reader's limit
    Unreadable,  // the system would not open or read it (reason in `problem`)
};

struct WholeFile {
    std::optional<std::string> bytes;  // the file, when it was read
    WholeFileFault fault = WholeFileFault::None;
    std::string problem;  // why not, in the user's terms ("no such file", ...)
};

WholeFile readWholeFile(const std::filesystem::path& file, std::size_t largest);

// "1 MB", "64 KB", "300 bytes": a limit as a message states it.
std::string sizeText(std::size_t bytes);

}  // namespace quendal
