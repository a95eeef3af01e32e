// Any folder contents and any drive-prefixed name: the case-blind lookup
// never leaves the drive's folder, and it finds a file of the folder only
// when its name matches ignoring case.
//
// Input: the first line is the name to resolve; each further line names a
// file to create in the drive's folder (cut to a valid file name).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/common/fuzz_file_support.h"
#include "platform/disks.h"

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// A name the folder can hold: no '/', no NUL, not "." or "..", at most 64 bytes.
std::string fileNameFrom(std::string_view line) {
    std::string name;
    for (const char c : line.substr(0, 64)) {
        if (c != '/' && c != '\0') name += c;
    }
    if (name.empty() || name == "." || name == "..") return {};
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto& scratch = quendal::fuzzing::scratch();
    std::error_code ec;
    std::filesystem::remove_all(scratch.path() / "work", ec);
    const std::filesystem::path working = scratch.path() / "work";
    std::filesystem::create_directories(working / "B");

    const std::size_t firstEnd = bytes.find('\n');
    const std::string_view wanted = bytes.substr(0, firstEnd);
    const bool onB = wanted.size() >= 2 && wanted[1] == ':' && (wanted[0] == 'B' || wanted[0] == 'b');
    const std::filesystem::path drive = onB ? working / "B" : working;
    if (firstEnd != std::string_view::npos) {
        std::string_view rest = bytes.substr(firstEnd + 1);
        for (int count = 0; !rest.empty() && count < 16; ++count) {
            const std::size_t end = rest.find('\n');
            const std::string name = fileNameFrom(rest.substr(0, end));
            if (!name.empty()) {
                std::ofstream(drive / name).put('x');
            }
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        }
    }

    const quendal::Disks disks(working);
    const std::filesystem::path found = disks.resolve(wanted);
    // Always a plain name inside the drive's folder.
    if (found.parent_path() != disks.folderOf(wanted.substr(0, 2))) std::abort();
    const std::string leaf = found.filename().string();
    if (leaf.empty() || leaf == "." || leaf == ".." || leaf.find('/') != std::string::npos) std::abort();
    // A file that exists there matches the name's last part ignoring case.
    if (std::filesystem::exists(found, ec)) {
        std::string_view last = wanted.size() >= 2 && wanted[1] == ':' ? wanted.substr(2) : wanted;
        const std::size_t cut = last.find_last_of("/\\");
        if (cut != std::string_view::npos) last = last.substr(cut + 1);
        if (last.empty() || last == "." || last == "..") last = "_";  // the stand-in for no name
        if (!sameIgnoringCase(leaf, last)) std::abort();
    }
    return 0;
}
