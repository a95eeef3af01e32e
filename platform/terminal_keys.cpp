// Terminal keys to PC keys: the one key table.
#include "platform/terminal_keys.h"

#include <curses.h>

#include "platform/cp437.h"

namespace quendal {
namespace {

// Turns what curses reads into the PC keys the programs know, by two routes. Function key codes
// are looked up in one table, which also supplies the byte sequences taught to curses, so both
// uses stay in step. Typed characters pass the ASCII rules first, then a reverse search of code
// page 437. Either route gives Key::none() for input with no PC equivalent.
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kEnter = 13;

const KeyBinding kBindings[] = {
    {KEY_UP, scan::kUp, {"\x1b[A", "\x1bOA"}},
    {KEY_DOWN, scan::kDown, {"\x1b[B", "\x1bOB"}},
    {KEY_LEFT, scan::kLeft, {"\x1b[D", "\x1bOD"}},
    {KEY_RIGHT, scan::kRight, {"\x1b[C", "\x1bOC"}},
    {KEY_HOME, scan::kHome, {"\x1b[H", "\x1bOH", "\x1b[1~"}},
    {KEY_END, scan::kEnd, {"\x1b[F", "\x1bOF", "\x1b[4~"}},
    {KEY_PPAGE, scan::kPgUp, {}},
    {KEY_NPAGE, scan::kPgDn, {}},
    {KEY_IC, scan::kIns, {}},
    {KEY_DC, scan::kDel, {}},
    {KEY_F(1), scan::kF1, {"\x1bOP", "\x1b[11~"}},
    {KEY_F(2), scan::kF2, {"\x1bOQ", "\x1b[12~"}},
    {KEY_F(3), scan::kF3, {"\x1bOR", "\x1b[13~"}},
    {KEY_F(4), scan::kF4, {"\x1bOS", "\x1b[14~"}},
    {KEY_F(5), scan::kF5, {}},
    {KEY_F(6), scan::kF6, {}},
    {KEY_F(7), scan::kF7, {}},
    {KEY_F(8), scan::kF8, {}},
    {KEY_F(9), scan::kF9, {}},
    {KEY_F(10), scan::kF10, {}},
    // The keypad's corner keys, as terminals send them in application mode.
    {KEY_A1, scan::kHome, {}},
    {KEY_A3, scan::kPgUp, {}},
    {KEY_C1, scan::kEnd, {}},
    {KEY_C3, scan::kPgDn, {}},
};

}  // namespace

std::span<const KeyBinding> keyBindings() {
    return kBindings;
}

void defineKeySequences() {
    for (const KeyBinding& binding : kBindings) {
        for (const char* bytes : binding.sequences) {
            // key_defined gives 0 only for bytes that clash with nothing; a sequence already
            // bound, or one that begins a longer one (-1), is left alone.
            if (bytes != nullptr && key_defined(bytes) == 0) define_key(bytes, binding.cursesKey);
        }
    }
}

Key keyFromCursesKey(int cursesKey) {
    // These two are handled ahead of the table because its entries can only yield extended keys.
    if (cursesKey == KEY_BACKSPACE) return Key::character(kBackspace);
    if (cursesKey == KEY_ENTER) return Key::character(kEnter);
    for (const KeyBinding& binding : kBindings) {
        if (binding.cursesKey == cursesKey) return Key::extended(binding.scan);
    }
    return Key::none();
}

std::optional<std::uint8_t> cp437FromUnicode(char32_t ch) {
    // Starts at 0x80, so ASCII is left to the caller: U+00E9 gives 0x82.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (cp437ToUnicode(static_cast<std::uint8_t>(byte)) == ch) return static_cast<std::uint8_t>(byte);
    }
    return std::nullopt;
}

Key keyFromCharacter(char32_t ch) {
    if (ch == 0) return Key::none();
    // Must precede the ASCII pass-through, which would let 0x7F and line feed (10) through
    // unchanged.
    if (ch == 0x08 || ch == 0x7F) return Key::character(kBackspace);
    if (ch == '\r' || ch == '\n') return Key::character(kEnter);
    if (ch < 0x80) return Key::character(static_cast<std::uint8_t>(ch));
    if (auto byte = cp437FromUnicode(ch)) return Key::character(*byte);
    return Key::none();
}

}  // namespace quendal
