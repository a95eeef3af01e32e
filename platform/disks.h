// Drive prefixes to folders.
//
// The working folder is the default drive (the empty prefix) and also the
// fixed disk "C:". The drives "A:", "B:", "D:", "E:" and "F:" are the
// sub-folders A, B, D, E and F of the working folder. A bundled set-up with
// CONFIG.FIL naming "C" for both disks therefore keeps programs, images and
// data side by side in the working folder, with no disk-swap prompts, and a
// missing CONFIG.FIL (default drive for both) finds the very same files.
//
// File names are looked up exactly first; when no such file exists, a file
// of the same name in another letter case is used, so "bet001.dat" written
// by another program is found as "BET001.DAT".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quendal {

class Disks {
public:
    explicit Disks(std::filesystem::path workingFolder);

    const std::filesystem::path& workingFolder() const { return working_; }

    // Folder of a drive prefix: "" or "C:" -> working folder; "A:" -> working/A, ...
    std::filesystem::path folderOf(std::string_view prefix) const;

    // Path of a drive-prefixed plain file name ("B:BET001.DAT", "S004.SCN").
    // Any directory part in the name is dropped, so a name can never reach
    // outside its drive's folder.
    std::filesystem::path resolve(std::string_view prefixedName) const;

private:
    std::filesystem::path working_;
};

}  // namespace quendal
