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
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace quendal {

inline constexpr std::size_t kMaxFieldLength = 255;

class SequentialFieldReader {
public:
    // Reads from bytes in memory (kept by reference: they must outlive the reader).
    explicit SequentialFieldReader(std::string_view bytes);
    // Reads from a file; a file that cannot be opened reads as empty, and
    // failed() then says so.
    explicit SequentialFieldReader(const std::filesystem::path& file);

    // The next field, empty at the end of the file.
    std::string next();
    bool atEnd();

    // The line (from 1) on which the field last returned by next() began:
    // a line ends at LF, or at a CR that no LF follows. After the end of the
    // bytes, the line of the last field there was.
    int fieldLine() const { return fieldLine_; }

    // True when the file could not be opened, or a read of it failed (as
    // opposed to its end being reached): what was read is then incomplete.
    bool failed() const;

private:
    int peek();
    int get();

    std::string_view memory_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int fieldLine_ = 1;
    std::ifstream file_;
    bool fromFile_ = false;
};

}  // namespace quendal
