// Any bytes as the readable source of FACTOR.VAL: the reader never fails
// other than by saying which line is wrong, and whatever it reads, writing it
// out again as text and reading that back gives the same FACTOR.VAL bytes.
// The written text holds no control byte but the line ends.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "factors/factor_source.h"

using namespace quendal::factors;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FactorSource source =
        parseFactorSource(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!source.error.empty()) {
        if (!source.files.empty() || source.errorLine < 1 || source.errorField.empty()) __builtin_trap();
        return 0;
    }
    const std::string text = writeFactorSource(source.files);
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n') __builtin_trap();
    }
    const FactorSource back = parseFactorSource(text);
    if (!back.error.empty()) __builtin_trap();
    if (buildFactorVal(back.files) != buildFactorVal(source.files)) __builtin_trap();
    return 0;
}
