// Any bytes as FACTOR.VAL, in memory, through the same record code the
// program uses: the count record, the usable last-record number, every file
// record and its display, lookup by name and number, and a deletion. Reads
// and moves must stay within the records the file holds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "factors/factor_file.h"
#include "factors/factor_text.h"

using namespace quendal::factors;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    MemoryRecordStore store(bytes);
    const auto stored = readLastRecord(store);
    if (!stored) return 0;
    int last = usableLastRecord(*stored, store.length());
    if (last > 0 && static_cast<std::uint64_t>(last) * kRecordBytes > size) __builtin_trap();

    std::size_t shown = 0;
    for (int r = kFirstFileRecord; r <= last; ++r) {
        const auto file = readFileRecord(store, r);
        if (!file) __builtin_trap();
        for (const auto value : file->values) shown += valueText(value).size();
    }
    if (last >= kFirstFileRecord) {
        const auto first = readFileRecord(store, kFirstFileRecord);
        const auto found = findFileByName(store, last, first->name);
        if (!found || *found != kFirstFileRecord) __builtin_trap();
        const int record = recordForNumber(last, static_cast<double>(last - 1));
        if (record != last) __builtin_trap();
        const std::size_t before = bytes.size();
        if (!deleteFileRecord(store, last, kFirstFileRecord)) __builtin_trap();
        if (bytes.size() != before) __builtin_trap();  // a deletion never grows the file
    }
    return shown == static_cast<std::size_t>(-1);
}
