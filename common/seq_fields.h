// Sequential text files read field by field (race files, the race index,
// CONFIG.FIL).
//
// Fields are separated by a comma or a line end (CR, LF, or CR LF taken as
// one). Blanks (spaces and tabs) before a field are skipped, and so are
// trailing blanks of an unquoted field. A field that begins with a double
// quote runs to the closing quote and may hold commas and line ends; what
// follows the closing quote up to the next separator is dropped. An
// unterminated quote runs to the end of the file. After the end of the file
// every field reads as empty. A field keeps at most kMaxFieldLength bytes;
// the rest of a longer one is skipped.
//
// A file is read whole first, through readWholeFile: without blocking (a
// FIFO or device is refused at once) and at most kLargestSequentialFile
// bytes (a race file of this suite is under 5 KB, CONFIG.FIL under 1 KB).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace quendal {

inline constexpr std::size_t kMaxFieldLength = 255;
inline constexpr std::size_t kLargestSequentialFile = 1 << 20;

class SequentialFieldReader {
public:
    // Reads from bytes in memory (kept by reference: they must outlive the reader).
    explicit SequentialFieldReader(std::string_view bytes);
    // Reads from a file; a file that cannot be read (missing, not a regular
    // file, too large, unreadable) reads as empty, and failed() then says so.
    explicit SequentialFieldReader(const std::filesystem::path& file);
    SequentialFieldReader(const SequentialFieldReader&) = delete;
    SequentialFieldReader& operator=(const SequentialFieldReader&) = delete;

    // The next field, empty at the end of the file.
    std::string next();
    bool atEnd();

    // The line (from 1) on which the field last returned by next() began:
    // a line ends at LF, or at a CR that no LF follows. After the end of the
    // bytes, the line of the last field there was.
    int fieldLine() const { return fieldLine_; }

    // True when the file could not be read whole: it then reads as empty,
    // and problem() says why ("no such file", "is larger than 1 MB, ...").
    bool failed() const { return !problem_.empty(); }
    const std::string& problem() const { return problem_; }

private:
    int peek();
    int get();

    std::string_view memory_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int fieldLine_ = 1;
    std::string owned_;  // the file's bytes, when read from a file
    std::string problem_;
};

}  // namespace quendal
