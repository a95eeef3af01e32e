// Code page 437 to Unicode, all 256 codes including the control range, so
// that no byte from a data file ever reaches a terminal as a control code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendal {

// Unicode code point of the glyph that a PC shows for the byte.
char32_t cp437ToUnicode(std::uint8_t byte);
// The glyph as UTF-8.
std::string cp437ToUtf8(std::uint8_t byte);
// A printable ASCII stand-in for terminals without UTF-8 (box drawing
// becomes + - |, blocks become #, and so on). Always a code 32..126.
char cp437ToAscii(std::uint8_t byte);
// Appends UTF-8 for a code point.
void appendUtf8(std::string& out, char32_t cp);

// A whole code page 437 text as UTF-8, byte by byte through cp437ToUtf8
// (byte 0 and the blank both read as U+0020).
std::string cp437TextToUtf8(std::string_view bytes);

// The code page 437 byte whose glyph is the code point (U+0020 gives the
// blank 0x20); nullopt when code page 437 has no such glyph.
std::optional<std::uint8_t> unicodeToCp437(char32_t cp);

// UTF-8 text as code page 437; nullopt when the text is not valid UTF-8 or
// holds a character that code page 437 cannot show. Control characters
// (U+0000 to U+001F, U+007F) have no glyph of their own and are refused.
std::optional<std::string> utf8ToCp437(std::string_view utf8);

}  // namespace quendal
