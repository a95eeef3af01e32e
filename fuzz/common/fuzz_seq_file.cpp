// Any bytes as a sequential text file on disk: the file reader gives the
// very fields that the reader of the same bytes in memory gives, and
// reports no failure.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/seq_fields.h"
#include "fuzz/common/fuzz_file_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto file = quendal::fuzzing::scratch().put("BET001.DAT", bytes);
    quendal::SequentialFieldReader fromFile(file);
    quendal::SequentialFieldReader inMemory(bytes);
    for (std::size_t i = 0; i <= size + 1; ++i) {
        const bool end = inMemory.atEnd();
        if (fromFile.atEnd() != end) std::abort();
        if (fromFile.next() != inMemory.next()) std::abort();
        if (end) break;
    }
    if (fromFile.failed()) std::abort();
    return 0;
}
