// Terminal keys to PC keys.
#include "platform/terminal_keys.h"

#include <curses.h>

#include <array>

#include "platform/cp437.h"

namespace quendal {
namespace {

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kEnter = 13;

const std::array<KeyBinding, 20> kBindings = {{
    {KEY_UP, scan::kUp},     {KEY_DOWN, scan::kDown}, {KEY_LEFT, scan::kLeft},  {KEY_RIGHT, scan::kRight},
    {KEY_HOME, scan::kHome}, {KEY_END, scan::kEnd},   {KEY_PPAGE, scan::kPgUp}, {KEY_NPAGE, scan::kPgDn},
    {KEY_IC, scan::kIns},    {KEY_DC, scan::kDel},    {KEY_F(1), scan::kF1},    {KEY_F(2), 60},
    {KEY_F(3), 61},          {KEY_F(4), 62},          {KEY_F(5), 63},           {KEY_F(6), 64},
    {KEY_F(7), 65},          {KEY_F(8), 66},          {KEY_F(9), 67},           {KEY_F(10), scan::kF10},
}};

}  // namespace

std::span<const KeyBinding> keyBindings() {
    return kBindings;
}

Key keyFromCursesKey(int cursesKey) {
    if (cursesKey == KEY_BACKSPACE) return Key::character(kBackspace);
    if (cursesKey == KEY_ENTER) return Key::character(kEnter);
    for (const KeyBinding& binding : kBindings) {
        if (binding.cursesKey == cursesKey) return Key::extended(binding.scan);
    }
    // Keypad keys that terminals send in application mode.
    switch (cursesKey) {
        case KEY_A1:
            return Key::extended(scan::kHome);
        case KEY_A3:
            return Key::extended(scan::kPgUp);
        case KEY_C1:
            return Key::extended(scan::kEnd);
        case KEY_C3:
            return Key::extended(scan::kPgDn);
        default:
            return Key::none();
    }
}

std::optional<std::uint8_t> cp437FromUnicode(char32_t ch) {
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (cp437ToUnicode(static_cast<std::uint8_t>(byte)) == ch) return static_cast<std::uint8_t>(byte);
    }
    return std::nullopt;
}

Key keyFromCharacter(char32_t ch) {
    if (ch == 0) return Key::none();
    if (ch == 0x08 || ch == 0x7F) return Key::character(kBackspace);
    if (ch == '\r' || ch == '\n') return Key::character(kEnter);
    if (ch < 0x80) return Key::character(static_cast<std::uint8_t>(ch));
    if (auto byte = cp437FromUnicode(ch)) return Key::character(*byte);
    return Key::none();
}

}  // namespace quendal
