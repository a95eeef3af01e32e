// Helpers for the betting dialogue tests: race files on a temporary disk
// and the screen rows that centred texts give.
#pragma once

#include <string>
#include <string_view>

#include "betting/race_files.h"
#include "common/module.h"
#include "tests/support/test_support.h"

namespace quendal::betting::test_support {

// A centred text as its screen row reads (trailing blanks removed).
inline std::string centred(std::string_view text) {
    std::string line(static_cast<std::size_t>(Module::centredColumn(text.size()) - 1), ' ');
    line += text;
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// A race file of `dogs` dogs "Dog 1".. with scores 10, 20, ... in file order.
inline std::string raceOf(int dogs) {
    std::string bytes = std::to_string(dogs) + "\r\n";
    for (int i = 1; i <= dogs; ++i)
        bytes += "\"Dog " + std::to_string(i) + "\"," + std::to_string(10 * i) + "\r\n";
    return bytes;
}

// Puts the race index and a race of `dogs` dogs in every listed slot.
inline void fileRaces(const std::filesystem::path& folder, std::initializer_list<int> slots, int dogs = 6) {
    quendal::test_support::writeFile(folder / std::string(kRaceIndexName), "Wentworth Park 12 June,more\r\n");
    for (int s : slots) quendal::test_support::writeFile(folder / raceFileName(s), raceOf(dogs));
}

}  // namespace quendal::betting::test_support
