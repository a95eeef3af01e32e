// A headless factors run in a temporary folder: CONFIG.FIL naming the fixed
// disk (no swap prompts), MENU.EXE, and FACTOR.VAL made from given files.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "factors/factors_program.h"
#include "factors/readable_factors.h"
#include "tests/support/test_support.h"

namespace quendal::factors::test {

// A row as centreLine leaves a text of the given length (default: the
// text's own), trailing blanks removed as rowText does.
inline std::string centred(std::string_view text, std::size_t length = 0) {
    std::string line(static_cast<std::size_t>(Module::centredColumn(length ? length : text.size()) - 1), ' ');
    line += text;
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

// A row of the factor table: name in 15 columns, six blanks, the value's six characters.
inline std::string tableLine(std::string name, std::string_view shown) {
    name.resize(15, ' ');
    return name + std::string(6, ' ') + std::string(shown);
}

inline bool startsWith(const std::string& row, const std::string& start) {
    return row.rfind(start, 0) == 0;
}

inline FactorFile file(std::string_view name, std::int16_t raceCount = 0,
                       std::int16_t first = kDefaultValue) {
    FactorFile f{std::string(name), raceCount, defaultValues()};
    f.values[0] = first;
    return f;
}

inline std::vector<FactorFile> numberedFiles(int count) {
    std::vector<FactorFile> files;
    for (int i = 1; i <= count; ++i) files.push_back(file("F" + std::to_string(i)));
    return files;
}

struct FactorsRun {
    quendal::test_support::TempFolder folder;
    std::unique_ptr<HeadlessMachine> machine;
    int status = 0;

    FactorsRun() {
        quendal::test_support::putMenuExe(folder.path());
        quendal::test_support::writeFile(folder / "CONFIG.FIL", "C\r\nC\r\nC\r\n");
    }
    std::filesystem::path factorVal() const { return folder / "FACTOR.VAL"; }
    void setFiles(const std::vector<FactorFile>& files) {
        const auto bytes = buildFactorVal(files);
        setBytes(std::string(bytes.begin(), bytes.end()));
    }
    void setBytes(std::string_view bytes) { quendal::test_support::writeFile(factorVal(), bytes); }
    std::string bytes() const { return quendal::test_support::readFile(factorVal()); }

    // Runs the program until the script is used up or it hands over.
    HeadlessMachine& run(std::string_view script) {
        machine = std::make_unique<HeadlessMachine>(folder.path(), script);
        status = quendal::test_support::runHeadless(*machine, &factorsMain).status;
        return *machine;
    }
    std::string row(int r) const { return machine->screen().rowText(r); }
    // CONFIG.FIL names drive C for the programs, so MENU is started as "C:MENU".
    bool handedOver() const { return machine->handedOverTo() == "C:MENU"; }
};

// FACTOR.VAL in memory, for runs that make it fail: a replace succeeds
// replacesLeft more times (-1: always), a read fails when not readable, and
// the lock is refused as held by another program when inUse.
struct MemoryDisk {
    std::string bytes;
    int replacesLeft = -1;
    bool readable = true;
    bool inUse = false;
};

class MemoryFactorVal : public FactorValAccess {
public:
    explicit MemoryFactorVal(MemoryDisk& disk) : disk_(disk) {}
    std::optional<std::string> snapshot() override {
        if (!disk_.readable) return std::nullopt;
        return disk_.bytes;
    }
    std::unique_ptr<FactorValLock> lock(DataFileFault& fault) override {
        if (disk_.inUse) {
            fault = DataFileFault::InUse;
            return nullptr;
        }
        return std::make_unique<Lock>(disk_);
    }

private:
    struct Lock : FactorValLock {
        explicit Lock(MemoryDisk& d) : disk(d) {}
        std::optional<std::string> read() override {
            if (!disk.readable) return std::nullopt;
            return disk.bytes;
        }
        bool replace(std::string_view bytes) override {
            if (disk.replacesLeft == 0) return false;
            if (disk.replacesLeft > 0) --disk.replacesLeft;
            disk.bytes = std::string(bytes);
            return true;
        }
        MemoryDisk& disk;
    };
    MemoryDisk& disk_;
};

// Record r (from 1) of a file's bytes; empty when the file is shorter.
inline std::string recordOf(const std::string& bytes, int r) {
    const std::size_t at = static_cast<std::size_t>(r - 1) * kRecordBytes;
    return at + kRecordBytes <= bytes.size() ? bytes.substr(at, kRecordBytes) : std::string();
}

inline std::string recordBytesOf(const FactorFile& f) {
    const RecordBytes r = encodeFileRecord(f);
    return std::string(r.begin(), r.end());
}

}  // namespace quendal::factors::test
