// The factors program's start-up, menu loop, notices and leaving.
#include <string>

#include "common/numeric.h"
#include "factors/factor_editor.h"
#include "factors/factor_file.h"
#include "factors/factors_profile.h"
#include "factors/factors_program.h"

namespace quendal::factors {
namespace {

constexpr std::string_view kMenuItems[] = {
    "1) ... Enter New Factor Values    ", "2) ... Edit Existing Factor Values",
    "3) ... List Current Factor Files  ", "4) ... Delete an Existing File    ",
    "5) ... Return to Menu             "};
constexpr int kMenuItemRows[] = {7, 8, 9, 10, 12};
constexpr int kMenuTitleRow = 5;
constexpr int kSelectionRow = 14;

constexpr int kAbortRow = 20;

}  // namespace

FactorsProgram::FactorsProgram(Machine& machine, std::unique_ptr<FactorValAccess> access)
    : module_(machine, kFactorsProfile), access_(std::move(access)) {}

void FactorsProgram::run() {
    enter(Page::Menu);
}

void FactorsProgram::enter(Page page) {
    if (!started_) startUp();
    if (page == Page::Menu) {
        menuLoop();
        leave();
    } else {
        runChoice(page);
    }
}

void FactorsProgram::startUp() {
    module_.readConfiguration();
    module_.askProgramDisk();
    module_.loadScreenImage(module_.programFile(module_.profile().imageName));
    module_.askDataDisk();
    if (!access_) access_ = factorValOnDisk(module_.dataFile(kFactorFileName));
    current_ = FactorFile{};
    started_ = true;
    // The first look creates a missing file; a failure is reported when a
    // choice first needs the files.
    refresh();
}

std::optional<FactorValView> FactorsProgram::snapshot() {
    const auto bytes = access_->snapshot();
    if (!bytes) return std::nullopt;
    return viewOf(std::move(*bytes));
}

// Every choice starts from the file as it is now: another copy of the
// program may have added or deleted files meanwhile.
bool FactorsProgram::refresh() {
    const auto view = snapshot();
    if (!view) return false;
    lastRecord_ = view->lastRecord;
    return true;
}

void FactorsProgram::showMenuPage() {
    module_.showTitleScreen();
    module_.row = kMenuTitleRow;
    module_.centreLine("Factor Valuation Menu");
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
    constexpr Page kChoices[] = {Page::NewFile, Page::EditFile, Page::ListFiles, Page::DeleteFile};
    for (;;) {
        showMenuPage();
        for (;;) {
            const FieldResult entry =
                module_.ask(kSelectionRow, "Enter your selection:  ", 1, InputClass::Numeric);
            if (entry.extendedKey != 0 || entry.fieldText.empty()) continue;
            const double choice = readNumber(entry.fieldText);
            if (choice == 5) return;
            if (choice < 1 || choice > 4) {
                module_.machine().bell();
                continue;
            }
            runChoice(kChoices[static_cast<int>(choice) - 1]);
            break;
        }
    }
}

void FactorsProgram::runChoice(Page page) {
    if (!refresh()) {
        errorLine(kCannotRead);
        return;
    }
    switch (page) {
        case Page::NewFile:
            newFactorFile();
            break;
        case Page::EditFile:
            editFactorFile();
            break;
        case Page::ListFiles:
            listFactorFiles();
            break;
        case Page::DeleteFile:
            deleteFactorFile();
            break;
        case Page::Menu:
            break;
    }
}

void FactorsProgram::leave() {
    // Every change has written the count record already; leaving writes it
    // only where the file has no whole count record yet (an empty file gets
    // one of 0), with the number read again inside the lock, never one kept
    // in memory. Its failure loses nothing, so it goes unreported.
    writeCountOnLeaving(*access_);
    module_.returnToMenu();
}

void FactorsProgram::abortNotice() {
    module_.row = kAbortRow;
    module_.centreLine("Function Aborted...");
    keyPause(module_);
}

void FactorsProgram::errorLine(std::string_view message) {
    module_.row = kErrorRow;
    module_.centreLine(message);
    abortNotice();
}

void FactorsProgram::reportChange(ChangeOutcome result, std::string_view failed, std::string_view gone) {
    switch (result) {
        case ChangeOutcome::Done:
            return;
        case ChangeOutcome::InUse:
            errorLine(kInUse);
            return;
        case ChangeOutcome::Gone:
            errorLine(gone);
            return;
        case ChangeOutcome::NameTaken:
            errorLine(kNameTaken);
            return;
        case ChangeOutcome::Full:
            errorLine(kFileFull);
            return;
        case ChangeOutcome::ReadFailed:
        case ChangeOutcome::WriteFailed:
            errorLine(failed);
            return;
        case ChangeOutcome::Unsynced:
            errorLine(kUnsynced);
            return;
    }
}

void factorsMain(Machine& machine) {
    FactorsProgram program(machine);
    program.run();
}

}  // namespace quendal::factors
