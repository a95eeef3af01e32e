// readField: a fixed-width answer field with a blinking block cursor.
#include <string>

#include "common/module.h"
#include "platform/ascii.h"

namespace quendal {
namespace {

// Edits one answer on the screen key by key. readField draws the default or underscores, takes
// keys from waitForKey and builds fieldText, whose size also places the cursor. ask and
// readFieldAfterPrompt only work out where the field lies, then call readField. An accepted
// default is shown but not returned: fieldText stays empty.
constexpr std::uint8_t kCursorBlock = 219;
constexpr char kEmptyPosition = '_';
constexpr int kPollsWithBlock = 50;
constexpr int kPollsWithCharacter = 60;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kEnter = 13;

// Blinks the block at the cursor position until a key arrives; the display
// character is back in place when the key is returned. Each half of the
// blink is one wait of its count of polls.
Key waitForKey(Machine& machine, int row, int column, char displayed) {
    CellScreen& screen = machine.screen();
    const std::string block(1, static_cast<char>(kCursorBlock));
    const std::string shown(1, displayed);
    for (;;) {
        screen.writeAt(row, column, block);
        Key key = machine.waitForKey(kPollsWithBlock);
        screen.writeAt(row, column, shown);
        if (!key.isNone()) return key;
        key = machine.waitForKey(kPollsWithCharacter);
        if (!key.isNone()) return key;
    }
}

}  // namespace

FieldResult Module::readField(int fieldRow, int promptColumn, int fieldOffset, int fieldLength,
                              InputClass inputClass, std::string_view defaultText) {
    FieldResult result;
    // A negative length would become a huge size_t below, so the field has at least one position.
    if (fieldLength < 1) fieldLength = 1;
    const auto length = static_cast<std::size_t>(fieldLength);
    const int firstColumn = promptColumn + fieldOffset;
    CellScreen& screen = machine_.screen();

    // The added space puts one blank after a short default: "AB" in a field of 5 draws "AB ",
    // while in a field of 2 it is cut back to "AB".
    std::string display = defaultText.empty() ? std::string(length, kEmptyPosition)
                                              : (std::string(defaultText) + " ").substr(0, length);
    screen.writeAt(fieldRow, firstColumn, display);

    // Left empty, this means that no character filter applies.
    std::string_view accepted;
    if (inputClass == InputClass::Numeric) accepted = profile_.numericChars;
    if (inputClass == InputClass::Date) accepted = kDateChars;

    for (;;) {
        const std::size_t count = result.fieldText.size();
        const int cursor = firstColumn + static_cast<int>(count);
        const char displayed = count < display.size() ? display[count] : ' ';
        const Key key = waitForKey(machine_, fieldRow, cursor, displayed);

        if (key.kind == Key::Kind::Extended) {
            result.extendedKey = key.code;
            // An extended key ends input only while nothing is typed; later its code is kept or
            // cleared by the profile and editing goes on.
            if (count == 0) break;
            if (!profile_.keepExtendedAfterTyping) result.extendedKey = 0;
            continue;
        }
        std::uint8_t c = key.code;
        if (c == kBackspace) {
            // The screen needs no write here: the next waitForKey puts the underscore from display
            // over the removed character.
            if (count > 0) result.fieldText.pop_back();
            continue;
        }
        if (c == kEnter) break;
        c = static_cast<std::uint8_t>(asciiUpper(static_cast<char>(c)));
        if (c < 32) continue;
        if (!accepted.empty() && accepted.find(static_cast<char>(c)) == std::string_view::npos) continue;
        // The first accepted character wipes the default, so typing replaces it rather than
        // editing it.
        if (count == 0) {
            display.assign(length, kEmptyPosition);
            screen.writeAt(fieldRow, firstColumn, display);
        }
        result.fieldText += static_cast<char>(c);
        screen.writeAt(fieldRow, cursor, std::string(1, static_cast<char>(c)));
        // A full field ends without Enter, so a field of length 1 returns on its first accepted
        // key.
        if (result.fieldText.size() >= length) break;
    }

    const std::size_t count = result.fieldText.size();
    if (count > 0) {
        // Blanks the unused underscores: 2 characters typed in a field of 5 leave 3 to clear.
        screen.writeAt(fieldRow, firstColumn + static_cast<int>(count), std::string(length - count, ' '));
    } else {
        std::string shown(defaultText.substr(0, length));
        shown.resize(length, ' ');
        screen.writeAt(fieldRow, firstColumn, shown);
    }
    return result;
}

FieldResult Module::readFieldAfterPrompt(int fieldLength, InputClass inputClass,
                                         std::string_view defaultText) {
    // A last text of 20 characters and a field of 3 give offset 17, the text's final three
    // columns.
    return readField(row, column, static_cast<int>(lastTextLength_) - fieldLength, fieldLength, inputClass,
                     defaultText);
}

FieldResult Module::ask(int promptRow, std::string_view prompt, int fieldLength, InputClass inputClass,
                        std::string_view defaultText) {
    row = promptRow;
    centreLine(prompt);
    return readField(row, column, static_cast<int>(prompt.size()) - fieldLength, fieldLength, inputClass,
                     defaultText);
}

}  // namespace quendal
