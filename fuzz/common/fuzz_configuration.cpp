// Any bytes as CONFIG.FIL: each prefix is empty or a drive "A:" to "F:".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/module.h"

namespace {

bool validPrefix(const std::string& prefix) {
    return prefix.empty() || (prefix.size() == 2 && prefix[0] >= 'A' && prefix[0] <= 'F' && prefix[1] == ':');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (bool third : {false, true}) {
        const quendal::DrivePrefixes prefixes = quendal::parseConfiguration(bytes, third);
        if (!validPrefix(prefixes.programDrive) || !validPrefix(prefixes.dataDrive)) std::abort();
    }
    return 0;
}
