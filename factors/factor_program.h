// The factors program: start-up, the Factor Valuation Menu and its five
// choices, the file selection by name or number, the notices, and leaving
// through MENU. One object per run holds the program's state: the
// last-record number, the current factor file and how FACTOR.VAL is opened.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/module.h"
#include "factors/factor_record.h"
#include "factors/record_store.h"

namespace quendal::factors {

inline constexpr std::string_view kFactorFileName = "FACTOR.VAL";

// Read and write failures of FACTOR.VAL, shown on the error row. Nothing is
// passed off as saved: the running choice then ends with the abort notice.
inline constexpr std::string_view kCannotRead = "FACTOR.VAL could not be read!";
inline constexpr std::string_view kNotSaved = "FACTOR.VAL could not be written: the file is not saved!";
inline constexpr std::string_view kNotDeleted =
    "FACTOR.VAL could not be written: the deletion is not complete!";
inline constexpr std::string_view kCountNotSaved =
    "FACTOR.VAL could not be written: new files are not saved!";
inline constexpr std::string_view kFileFull = "FACTOR.VAL holds as many files as it can!";
inline constexpr int kErrorRow = 18;

// Opens FACTOR.VAL for one operation; null when it cannot be opened.
using StoreOpener = std::function<std::unique_ptr<RecordStore>()>;

class FactorsProgram {
public:
    // The default opener uses FACTOR.VAL on the module's data drive.
    explicit FactorsProgram(Module& module, StoreOpener opener = {});

    // Start-up, the menu loop and leaving; ends by throwing ProgramEnded
    // (or whatever stopped the run).
    void run();

    int lastRecord() const { return lastRecord_; }

private:
    struct Selection {
        int record = 0;
        std::string name;  // the 20 stored bytes
    };

    void startUp();
    void menuLoop();
    void showMenuPage();
    void leave();
    void saveCountOnStop();

    void newFactorFile();
    void editFactorFile();
    void listFactorFiles();
    void deleteFactorFile();
    std::optional<Selection> selectFactorFile(int promptRow);
    struct Lookup {
        bool failed = false;  // FACTOR.VAL could not be read
        int record = 0;       // 0: no such file
        std::string name;
    };
    Lookup lookUp(const std::string& entry);
    bool saveCurrent(int record);
    void removeFile(const Selection& file);

    // The record a new file of this name goes into (after the replace
    // question when the name is taken); nullopt when the choice ended or, with
    // backToName set, when the user went back to the name prompt.
    std::optional<int> recordForNewName(const std::string& name, bool& backToName);

    bool countKnown();  // reads the count record again after a failed read
    std::unique_ptr<RecordStore> openStore();
    void abortNotice();
    void errorLine(std::string_view message);

    Module& module_;
    StoreOpener opener_;
    bool countRead_ = false;
    int lastRecord_ = 0;            // the usable last-record number
    std::int16_t storedCount_ = 0;  // what the count record holds, as last read or written
    bool countChanged_ = false;     // a new file lies behind the stored count
    FactorFile current_;
};

// The program's main function, for runProgram.
void factorsMain(Machine& machine);

}  // namespace quendal::factors
