// Code page 437 to Unicode, all 256 codes including the control range, so
// that no byte from a data file ever reaches a terminal as a control code.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace quendal
