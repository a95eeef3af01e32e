// The four working choices of the Factor Valuation Menu: new, edit, list and
// delete, and the file selection by name or number that edit and delete share.
#include <algorithm>
#include <string>

#include "common/numeric.h"
#include "factors/factor_editor.h"
#include "factors/factor_file.h"
#include "factors/factor_text.h"
#include "factors/factor_val.h"
#include "factors/factors_program.h"

namespace quendal::factors {
namespace {

constexpr int kHeadingRow = 5;

constexpr int kNewNameRow = 7;
constexpr int kInvalidNameRow = 9;
constexpr int kAlreadyHaveRow = 9;
constexpr int kReplaceRow = 11;

constexpr int kSelectRow = 7;

constexpr int kFirstListRow = 7;
constexpr int kLastListRow = 20;
constexpr char kUltraMark = '*';

constexpr int kGoingToDeleteRow = 9;
constexpr int kDeleteNameRow = 10;
constexpr int kSureRow = 12;
constexpr int kRemovingRow = 14;

constexpr int kNameField = 20;

std::string withField(std::string_view prompt) {
    return std::string(prompt) + std::string(kNameField, ' ');
}

bool isKey(const FieldResult& entry, char letter) {
    return entry.fieldText.size() == 1 && entry.fieldText[0] == letter;
}

// The list line of a file: its number right-aligned, ") ", the Ultra mark
// and the 20 stored bytes of its name. Numbers take two characters as long as
// the list holds at most 99 files; a longer list widens every line's number
// alike, so that all lines keep one column and no number is cut.
std::string listLine(int number, int width, const FactorFile& file) {
    std::string digits = std::to_string(number);
    std::string line(static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))), ' ');
    line += digits + ") ";
    line += file.isUltra() ? kUltraMark : ' ';
    return line + storedName(file.name);
}

}  // namespace

std::optional<int> FactorsProgram::recordForNewName(const std::string& name, bool& backToName) {
    backToName = false;
    auto view = snapshot();
    if (!view) {
        errorLine(kCannotRead);
        return std::nullopt;
    }
    lastRecord_ = view->lastRecord;
    const int found = locateFile(*view, 0, name);
    if (found == 0) {
        if (lastRecord_ >= kMostRecords) {
            errorLine(kFileFull);
            return std::nullopt;
        }
        return 0;
    }
    for (;;) {
        module_.row = kAlreadyHaveRow;
        module_.centreLine("You already have a file by that name, ");
        const FieldResult answer = module_.ask(kReplaceRow, "Do you want to replace it?  ", 1);
        if (answer.extendedKey == scan::kUp) {
            backToName = true;
            return std::nullopt;
        }
        if (isKey(answer, 'N')) {
            abortNotice();
            return std::nullopt;
        }
        if (isKey(answer, 'Y')) return found;
    }
}

void FactorsProgram::newFactorFile() {
    module_.showTitleScreen();
    module_.row = kHeadingRow;
    module_.centreLine("New Factor Values");
    std::string remembered;
    std::optional<int> record;
    while (!record) {
        const FieldResult entry = module_.ask(kNewNameRow, withField("Enter new file name: "), kNameField,
                                              InputClass::Any, remembered);
        const std::string name = entry.fieldText.empty() ? remembered : entry.fieldText;
        if (entry.extendedKey == scan::kUp || name.empty()) {
            abortNotice();
            return;
        }
        if (entry.extendedKey != 0) continue;
        remembered = name;
        if (!nameReadsAsZero(name)) {
            module_.row = kInvalidNameRow;
            module_.centreLine("Invalid File Name -- Please Re-enter");
            module_.machine().bell();
            continue;
        }
        bool backToName = false;
        record = recordForNewName(name, backToName);
        if (!record && !backToName) return;
    }

    current_ = FactorFile{remembered, 0, defaultValues()};
    editFactorValues(module_, current_);
    // A new file gets its record, and the count record its number, when it
    // is saved; a replaced one is found again by its name.
    save(*record, remembered);
}

void FactorsProgram::editFactorFile() {
    module_.showTitleScreen();
    module_.row = kHeadingRow;
    module_.centreLine("Edit Existing File");
    const auto selection = selectFactorFile(kSelectRow);
    if (!selection) return;
    current_ = selection->file;
    if (current_.isUltra()) {
        showFactorValues(module_, current_);
        return;
    }
    editFactorValues(module_, current_);
    save(selection->record, current_.name);
}

void FactorsProgram::save(int record, std::string_view chosenName) {
    const SaveOutcome saved = saveFactorFile(*access_, record, chosenName, current_);
    if (saved.result == ChangeOutcome::Done) {
        lastRecord_ = saved.lastRecord;
        return;
    }
    reportChange(saved.result, kNotSaved, kSavedFileGone);
}

void FactorsProgram::listFactorFiles() {
    // One look at the file for the whole list, across its page pauses.
    auto view = snapshot();
    if (!view) {
        errorLine(kCannotRead);
        return;
    }
    lastRecord_ = view->lastRecord;
    if (lastRecord_ < kFirstFileRecord) {
        errorLine("No files to list!");
        return;
    }
    MemoryRecordStore store(view->bytes);
    module_.showTitleScreen();
    module_.row = kHeadingRow;
    module_.centreLine("Current Factor Files    (* indicates Ultra File)");
    const int files = lastRecord_ - 1;
    const int width = std::max(2, static_cast<int>(std::to_string(files).size()));
    const std::size_t lineLength = listLine(files, width, FactorFile{}).size();
    const int perPage = kLastListRow - kFirstListRow + 1;
    for (int first = 1; first <= files; first += perPage) {
        for (int i = 0; i < perPage; ++i) {
            const int number = first + i;
            module_.row = kFirstListRow + i;
            if (number > files) {
                if (first > 1) module_.centreLine(std::string(lineLength, ' '));
                continue;
            }
            module_.centreLine(listLine(number, width, *readFileRecord(store, number + 1)));
        }
        keyPause(module_);
    }
}

void FactorsProgram::deleteFactorFile() {
    module_.showTitleScreen();
    module_.row = kHeadingRow;
    module_.centreLine("Delete Files");
    for (;;) {
        const auto selection = selectFactorFile(kSelectRow);
        if (!selection) return;
        module_.row = kGoingToDeleteRow;
        module_.centreLine("We are going to delete: ");
        module_.row = kDeleteNameRow;
        module_.centreLine(selection->file.name);
        for (;;) {
            const FieldResult answer = module_.ask(kSureRow, "Are you sure?  ", 1);
            if (answer.extendedKey == scan::kUp) break;
            if (answer.fieldText.empty() || isKey(answer, 'N')) {
                abortNotice();
                return;
            }
            if (isKey(answer, 'Y')) {
                removeFile(*selection);
                return;
            }
        }
    }
}

void FactorsProgram::removeFile(const Selection& file) {
    module_.row = kRemovingRow;
    const std::string line = std::string("Removing ") + file.file.name + "...    ";
    module_.centreLine(line);
    module_.machine().present();  // the line shows while the file is rewritten
    const DeleteOutcome deleted = factors::deleteFactorFile(*access_, file.record, file.file.name);
    if (deleted.result != ChangeOutcome::Done) {
        reportChange(deleted.result, kNotDeleted, kDeletedFileGone);
        return;
    }
    lastRecord_ = deleted.lastRecord;
    module_.screen().moveCursor(module_.row, module_.column + static_cast<int>(line.size() - 4));
    module_.screen().write("DONE!", kDefaultAttr);
    keyPause(module_);
}

std::optional<FactorsProgram::Selection> FactorsProgram::selectFactorFile(int promptRow) {
    if (lastRecord_ < kFirstFileRecord) {
        errorLine("You don't have any files!");
        return std::nullopt;
    }
    for (;;) {
        const FieldResult entry =
            module_.ask(promptRow, withField("Enter File Name or Number: "), kNameField);
        if (entry.extendedKey == scan::kUp) return std::nullopt;
        if (entry.extendedKey != 0) continue;
        if (entry.fieldText.empty()) {
            abortNotice();
            return std::nullopt;
        }
        const Lookup found = lookUp(entry.fieldText);
        if (found.failed) {
            errorLine(kCannotRead);
            return std::nullopt;
        }
        if (found.found.record == 0) {
            errorLine("File not found!");
            return std::nullopt;
        }
        return found.found;
    }
}

// The file an entry names, by file number or else by name, in the file as
// it is now.
FactorsProgram::Lookup FactorsProgram::lookUp(const std::string& entry) {
    auto view = snapshot();
    if (!view) return {true, {}};
    lastRecord_ = view->lastRecord;
    int record = recordForNumber(lastRecord_, readNumber(entry));
    if (record == 0) record = locateFile(*view, 0, entry);
    if (record == 0) return {};
    MemoryRecordStore store(view->bytes);
    FactorFile file = *readFileRecord(store, record);
    file.name = storedName(file.name);
    return {false, {record, std::move(file)}};
}

}  // namespace quendal::factors
