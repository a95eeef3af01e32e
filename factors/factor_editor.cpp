// The factor value editor and the Ultra file display.
#include "factors/factor_editor.h"

#include <string>

#include "factors/factor_text.h"

namespace quendal::factors {
namespace {

// Draws the factor table and lets the user change its values in place. Both screens share
// showTable, which centres each line, while the editor puts its input field at a computed column,
// so line width and valueColumn must agree. Factors are numbered from 1 and their array entries
// from 0, hence the k - 1 in the indexes. Edits go straight into the caller's FactorFile; nothing
// here writes to disk.
constexpr std::string_view kTableHeading = "    FACTOR           VALUE ";
constexpr std::size_t kDoneHintClear = 11;

constexpr int kKeyPauseRow = 22;
constexpr int kEditHeadingRow = 6;
// One row above the edit heading, since the race count line takes row 6.
constexpr int kDisplayHeadingRow = 5;
constexpr int kUltraRow = 6;
constexpr int kTableHeadingRow = 8;
constexpr int kFirstFactorRow = 10;  // factor k on row 9 + k
constexpr int kHintRow = 24;
constexpr std::size_t kNameWidth = 15;
constexpr std::size_t kGap = 6;

int factorRow(int k) {
    return kFirstFactorRow - 1 + k;
}

// The value column: the last six columns of the centred 27-column table.
int valueColumn() {
    return Module::centredColumn(kTableHeading.size()) + static_cast<int>(kNameWidth + kGap);
}

std::string factorLine(int k, std::int16_t value) {
    std::string line(kFactorNames[static_cast<std::size_t>(k - 1)]);
    // The longest names have 11 characters, so padding to 15 cuts none. With the gap of 6 the
    // value starts 21 columns after the line's start, the same offset valueColumn adds.
    line.resize(kNameWidth, ' ');
    line += std::string(kGap, ' ');
    return line + valueText(value);
}

void showTable(Module& module, const FactorFile& file) {
    module.row = kTableHeadingRow;
    module.centreLine(kTableHeading);
    ++module.row;
    module.centreLine("---------------     -------");
    for (int k = 1; k <= kFactorCount; ++k) {
        module.row = factorRow(k);
        module.centreLine(factorLine(k, file.values[static_cast<std::size_t>(k - 1)]));
    }
}

int next(int k) {
    return k == kFactorCount ? 1 : k + 1;
}
int previous(int k) {
    return k == 1 ? kFactorCount : k - 1;
}

}  // namespace

void keyPause(Module& module) {
    module.ask(kKeyPauseRow, "Press any key to continue... ", 1);
}

void editFactorValues(Module& module, FactorFile& file) {
    module.showTitleScreen();
    module.row = kEditHeadingRow;
    module.centreLine(std::string("File Edit: ") + file.name);
    showTable(module, file);
    module.screen().writeAt(kHintRow, 1, " F1-Done ");

    int k = 1;
    for (;;) {
        std::int16_t& value = file.values[static_cast<std::size_t>(k - 1)];
        const FieldResult entry =
            module.readField(factorRow(k), valueColumn(), 0, static_cast<int>(kValueWidth),
                             InputClass::Numeric, valueText(value));
        // F1 and the cursor keys are handled before the entry is parsed, so text typed in the
        // field before them is not stored.
        if (entry.extendedKey == scan::kF1) break;
        if (entry.extendedKey == scan::kUp) {
            k = previous(k);
            continue;
        }
        if (entry.extendedKey == scan::kDown) {
            k = next(k);
            continue;
        }
        if (entry.extendedKey != 0) continue;
        // An entry that entryTenths turns down leaves the old value, which is then redrawn over
        // the typed text; the cursor moves on either way.
        if (const auto tenths = entryTenths(entry.fieldText)) value = *tenths;
        module.screen().writeAt(factorRow(k), valueColumn(), valueText(value));
        k = next(k);
    }
    // Eleven blanks cover the nine characters of the hint.
    module.screen().writeAt(kHintRow, 1, std::string(kDoneHintClear, ' '));
}

void showFactorValues(Module& module, const FactorFile& file) {
    module.showTitleScreen();
    module.row = kDisplayHeadingRow;
    module.centreLine(std::string("File Display: ") + file.name);
    module.row = kUltraRow;
    module.centreLine(std::string("This is an ULTRA file with ") + std::to_string(file.raceCount) +
                      " races.");
    showTable(module, file);
    keyPause(module);
}

}  // namespace quendal::factors
