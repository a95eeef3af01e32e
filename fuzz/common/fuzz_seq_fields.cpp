// Any bytes read as sequential text fields: every field is bounded and the
// reader reaches the end of the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/seq_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    quendal::SequentialFieldReader reader(bytes);
    // Each field takes at least one byte of input, so size + 1 reads reach the end.
    for (std::size_t i = 0; i <= size + 1 && !reader.atEnd(); ++i) {
        if (reader.next().size() > quendal::kMaxFieldLength) std::abort();
    }
    if (!reader.atEnd() || !reader.next().empty()) std::abort();
    return 0;
}
