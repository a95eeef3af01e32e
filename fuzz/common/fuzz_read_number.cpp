// Any text read as a number: the result is finite, and a 16-bit field gets
// a value in range whatever the text held.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/numeric.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = quendal::readNumber(text);
    if (!std::isfinite(value)) std::abort();
    (void)quendal::roundToInt16(value);
    const long whole = quendal::roundToLong(value);
    if (quendal::numberText(whole).empty() || quendal::postLabel(whole).size() != 2) std::abort();
    return 0;
}
