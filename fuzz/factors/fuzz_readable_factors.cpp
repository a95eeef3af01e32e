// Any bytes as the readable text of FACTOR.VAL: the reader never fails
// other than by saying which line is wrong, and whatever it reads, writing it
// out again as text and reading that back gives the same FACTOR.VAL bytes.
// The written text holds no control byte but the line ends.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "factors/readable_factors.h"

using namespace quendal::factors;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto source = parseReadableFactors(std::string_view(reinterpret_cast<const char*>(data), size));
    if (const auto* refusal = std::get_if<quendal::Refusal>(&source)) {
        if (refusal->line < 1 || refusal->field.empty()) __builtin_trap();
        return 0;
    }
    const auto& files = std::get<std::vector<FactorFile>>(source);
    const std::string text = writeReadableFactors(files);
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n') __builtin_trap();
    }
    const auto back = parseReadableFactors(text);
    const auto* backFiles = std::get_if<std::vector<FactorFile>>(&back);
    if (backFiles == nullptr) __builtin_trap();
    if (buildFactorVal(*backFiles) != buildFactorVal(files)) __builtin_trap();
    return 0;
}
