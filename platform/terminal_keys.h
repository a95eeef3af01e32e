// What a terminal key becomes for the programs: one table from curses key
// codes (and the byte sequences terminals send for them) to PC scan codes,
// and the rules for typed characters (Backspace as ^H or ^?, Enter as CR or
// LF, other text back to code page 437).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/machine.h"

namespace quendal {

struct KeyBinding {
    int cursesKey;  // a KEY_* code of curses
    std::uint8_t scan;
    // Byte sequences that also mean this key, whatever the terminal
    // description names (normal and application cursor mode, xterm and
    // VT220 styles), so that a terminal that does not quite match its TERM
    // still gives the right keys. Unused entries are null.
    std::array<const char*, 3> sequences{};
};

// Every curses function key the programs understand, with its PC scan code.
std::span<const KeyBinding> keyBindings();

// Teaches curses the extra byte sequences of the table (those the terminal
// description does not already define).
void defineKeySequences();

// A curses function key (get_wch gave KEY_CODE_YES); none for keys the PC
// keyboard has no equivalent of. Backspace and Enter keys become characters.
Key keyFromCursesKey(int cursesKey);

// A typed character (a Unicode code point in a UTF-8 locale). Plain ASCII
// passes through; text the PC character set can show becomes its code page
// 437 byte; anything else, and NUL, is no key at all.
Key keyFromCharacter(char32_t ch);

// The code page 437 byte of a Unicode character, if there is one (0x80-0xFF).
std::optional<std::uint8_t> cp437FromUnicode(char32_t ch);

// Ctrl-L: asks the terminal backend to paint the whole screen again.
inline constexpr char32_t kRepaintKey = 0x0C;

}  // namespace quendal
