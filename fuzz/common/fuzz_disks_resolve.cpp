// Any folder contents and any drive-prefixed name: the case-blind lookup
// never leaves the drive's folder, finds the name as written when a file of
// that name is there, and otherwise a file whose name matches ignoring
// case, and one whenever the folder holds such a file.
//
// The oracle is built apart from platform/disks.cpp, so that it does not
// check the code against itself: letters are folded through a table made
// from the two alphabets, and the folder is listed with readdir.
//
// Input: the first line is the name to resolve; each further line names a
// file to create in the drive's folder (cut to a valid file name).
#include <dirent.h>

#include <array>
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

// Every byte as itself, but the 26 capital letters as their small ones.
std::array<char, 256> foldTable() {
    constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr std::string_view kSmall = "abcdefghijklmnopqrstuvwxyz";
    std::array<char, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) table[byte] = static_cast<char>(byte);
    for (std::size_t i = 0; i < kCapitals.size(); ++i)
        table[static_cast<unsigned char>(kCapitals[i])] = kSmall[i];
    return table;
}

std::string folded(std::string_view name) {
    static const std::array<char, 256> table = foldTable();
    std::string out;
    for (const char c : name) out += table[static_cast<unsigned char>(c)];
    return out;
}

// The names in a folder, listed with readdir.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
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
    // The name that is looked up: the last part, or the stand-in for no name.
    std::string_view last = wanted.size() >= 2 && wanted[1] == ':' ? wanted.substr(2) : wanted;
    const std::size_t cut = last.find_last_of("/\\");
    if (cut != std::string_view::npos) last = last.substr(cut + 1);
    if (last.empty() || last == "." || last == "..") last = "_";
    bool exact = false, matching = false;
    for (const std::string& name : namesIn(found.parent_path())) {
        exact = exact || name == last;
        matching = matching || folded(name) == folded(last);
    }
    if (exact && leaf != last) std::abort();
    if (std::filesystem::exists(found, ec) ? folded(leaf) != folded(last) : matching) std::abort();
    return 0;
}
