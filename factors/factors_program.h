// The factors program: start-up, the Factor Valuation Menu and its five
// choices, the file selection by name or number, the notices, and leaving
// through MENU. One object per run holds the program's state: its module
// services, the last-record number as last seen, the current factor file
// and how FACTOR.VAL is reached.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/module.h"
#include "factors/factor_record.h"
#include "factors/factor_val.h"

namespace quendal::factors {

inline constexpr std::string_view kFactorFileName = "FACTOR.VAL";

// Read and write failures of FACTOR.VAL, shown on the error row. Nothing is
// passed off as saved: the running choice then ends with the abort notice.
inline constexpr std::string_view kCannotRead = "FACTOR.VAL could not be read!";
inline constexpr std::string_view kNotSaved = "FACTOR.VAL could not be written: the file is not saved!";
inline constexpr std::string_view kNotDeleted =
    "FACTOR.VAL could not be written: the deletion is not complete!";
inline constexpr std::string_view kUnsynced = "FACTOR.VAL is changed, but a power cut now could undo it!";
inline constexpr std::string_view kFileFull = "FACTOR.VAL holds as many files as it can!";
// Another copy of the program (or another program) holds or has changed the file.
inline constexpr std::string_view kInUse = "FACTOR.VAL is in use by another program; try again.";
inline constexpr std::string_view kSavedFileGone = "Another program has deleted this file: it is not saved!";
inline constexpr std::string_view kDeletedFileGone = "Another program has already deleted this file!";
inline constexpr std::string_view kNameTaken =
    "Another program has made a file of that name: it is not saved!";
inline constexpr int kErrorRow = 18;

class FactorsProgram {
public:
    // The pages a test can start at (after the start-up steps).
    enum class Page { Menu, NewFile, EditFile, ListFiles, DeleteFile };

    // FACTOR.VAL is the file on the data drive unless access says otherwise
    // (tests put a store there that fails).
    explicit FactorsProgram(Machine& machine, std::unique_ptr<FactorValAccess> access = nullptr);

    // Start-up, the menu loop and leaving; ends by throwing ProgramEnded
    // (or whatever stopped the run).
    void run();
    // Runs the start-up steps once, then the page: the menu runs until the
    // user leaves; a choice runs once, as from the menu.
    void enter(Page page);

    int lastRecord() const { return lastRecord_; }
    const FactorFile& current() const { return current_; }
    const Module& module() const { return module_; }

private:
    struct Selection {
        int record = 0;
        FactorFile file;  // the file as read, its name the 20 stored bytes
    };

    void startUp();
    bool refresh();
    void menuLoop();
    void showMenuPage();
    void runChoice(Page page);
    void leave();

    void newFactorFile();
    void editFactorFile();
    void listFactorFiles();
    void deleteFactorFile();
    std::optional<Selection> selectFactorFile(int promptRow);
    struct Lookup {
        bool failed = false;  // FACTOR.VAL could not be read
        Selection found;      // record 0: no such file
    };
    Lookup lookUp(const std::string& entry);
    void save(int record, std::string_view chosenName);
    void removeFile(const Selection& file);

    // The record a new file of this name goes into (0: a new record, after
    // the replace question when the name is taken); nullopt when the choice
    // ended or, with backToName set, when the user went back to the name prompt.
    std::optional<int> recordForNewName(const std::string& name, bool& backToName);

    std::optional<FactorValView> snapshot();
    void abortNotice();
    void errorLine(std::string_view message);
    void reportChange(ChangeOutcome result, std::string_view failed, std::string_view gone);

    Module module_;
    std::unique_ptr<FactorValAccess> access_;
    bool started_ = false;
    int lastRecord_ = 0;  // the usable last-record number, as last read
    FactorFile current_;
};

// The program's main function, for runProgram.
void factorsMain(Machine& machine);

}  // namespace quendal::factors
