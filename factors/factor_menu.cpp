// The factors program's start-up, menu loop, notices and leaving.
#include <string>

#include "common/numeric.h"
#include "factors/factor_editor.h"
#include "factors/factor_file.h"
#include "factors/factor_program.h"
#include "factors/factors_profile.h"

namespace quendal::factors {
namespace {

constexpr std::string_view kMenuTitle = "Factor Valuation Menu";
constexpr std::string_view kMenuItems[] = {
    "1) ... Enter New Factor Values    ", "2) ... Edit Existing Factor Values",
    "3) ... List Current Factor Files  ", "4) ... Delete an Existing File    ",
    "5) ... Return to Menu             "};
constexpr int kMenuItemRows[] = {7, 8, 9, 10, 12};
constexpr std::string_view kSelectionPrompt = "Enter your selection:  ";
constexpr int kMenuTitleRow = 5;
constexpr int kSelectionRow = 14;

constexpr std::string_view kAborted = "Function Aborted...";
constexpr int kAbortRow = 20;

}  // namespace

FactorsProgram::FactorsProgram(Module& module, StoreOpener opener)
    : module_(module), opener_(std::move(opener)) {
    if (!opener_) {
        opener_ = [this]() -> std::unique_ptr<RecordStore> {
            return FileRecordStore::open(module_.dataFile(kFactorFileName));
        };
    }
}

std::unique_ptr<RecordStore> FactorsProgram::openStore() {
    return opener_();
}

void FactorsProgram::run() {
    startUp();
    try {
        menuLoop();
    } catch (const StopRequested&) {
        saveCountOnStop();
        throw;
    }
    leave();
}

void FactorsProgram::startUp() {
    module_.readConfiguration();
    module_.askProgramDisk();
    module_.loadScreenImage(module_.programFile(module_.profile().imageName));
    module_.askDataDisk();
    current_ = FactorFile{};
    // A failure here is reported when a choice first needs the files.
    countKnown();
}

bool FactorsProgram::countKnown() {
    if (countRead_) return true;
    const auto store = openStore();
    if (!store) return false;
    const auto stored = readLastRecord(*store);
    if (!stored) return false;
    storedCount_ = *stored;
    lastRecord_ = usableLastRecord(*stored, store->length());
    countRead_ = true;
    return true;
}

void FactorsProgram::showMenuPage() {
    module_.showTitleScreen();
    module_.row = kMenuTitleRow;
    module_.centreLine(kMenuTitle);
    for (std::size_t i = 0; i < std::size(kMenuItems); ++i) {
        module_.row = kMenuItemRows[i];
        if (i == 0) {
            module_.centreLine(kMenuItems[i]);
        } else {
            module_.printAtColumn(kMenuItems[i]);
        }
    }
}

void FactorsProgram::menuLoop() {
    for (;;) {
        showMenuPage();
        for (;;) {
            const FieldResult entry = module_.ask(kSelectionRow, kSelectionPrompt, 1, InputClass::Numeric);
            if (entry.extendedKey != 0 || entry.fieldText.empty()) continue;
            const double choice = readNumber(entry.fieldText);
            if (choice == 5) return;
            if (choice < 1 || choice > 4) {
                module_.machine().bell();
                continue;
            }
            if (!countKnown()) {
                errorLine(kCannotRead);
            } else if (choice == 1) {
                newFactorFile();
            } else if (choice == 2) {
                editFactorFile();
            } else if (choice == 3) {
                listFactorFiles();
            } else {
                deleteFactorFile();
            }
            break;
        }
    }
}

void FactorsProgram::leave() {
    // When the count could never be read nothing is known about the file, so
    // nothing is written. Otherwise the count record is written as on every
    // leave: the new number when files were added, else what it already held.
    // A failure is reported only when the count on disk falls short of the
    // files made: rewriting an unchanged count loses nothing when it fails.
    if (countRead_) {
        const auto store = openStore();
        const std::int16_t count = countChanged_ ? static_cast<std::int16_t>(lastRecord_) : storedCount_;
        const bool written = store && writeLastRecord(*store, count);
        if (!written && countChanged_) {
            module_.row = kErrorRow;
            module_.centreLine(kCountNotSaved);
            keyPause(module_);
        }
    }
    module_.returnToMenu();
}

// The run is ending on a signal: files added since the count was last
// written reach the count record now, so none is lost.
void FactorsProgram::saveCountOnStop() {
    if (!countRead_ || !countChanged_) return;
    if (const auto store = openStore()) {
        if (writeLastRecord(*store, static_cast<std::int16_t>(lastRecord_))) countChanged_ = false;
    }
}

void FactorsProgram::abortNotice() {
    module_.row = kAbortRow;
    module_.centreLine(kAborted);
    keyPause(module_);
}

void FactorsProgram::errorLine(std::string_view message) {
    module_.row = kErrorRow;
    module_.centreLine(message);
    abortNotice();
}

void factorsMain(Machine& machine) {
    Module module(machine, kFactorsProfile);
    FactorsProgram program(module);
    program.run();
}

}  // namespace quendal::factors
