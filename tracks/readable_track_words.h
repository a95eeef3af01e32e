// The words of the readable text of TRACK.REC that stand for stored values: the
// texts (UTF-8 in the text, code page 437 in TRACK.REC) and the numbers
// (as typed in the program, or the stored number itself).
//
// Texts: each code page 437 byte is written as its glyph in UTF-8; the
// bytes that a glyph cannot carry through the text are written as \xHH
// (two hex digits): byte 0 (its glyph is the blank), the lower-case letters
// (the text's letters are read as capitals, as the program stores typed
// text), the double quote and the backslash. A word with blanks, or an
// empty one, stands in double quotes. Trailing blanks are left off: the
// field fills them in again. A backslash that does not start \xHH is an
// ordinary character.
//
// Numbers: "=N" is the stored 16-bit number N itself, for values outside
// the ranges the program writes (=9999, =-1); every other number is read
// as the program reads what is typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quendal::tracks {

// A stored text as a word.
std::string textWord(std::string_view stored);
// A word as stored bytes; nullopt when it is not UTF-8 or holds a
// character that code page 437 has no glyph for.
std::optional<std::string> storedText(std::string_view word);

// The "=N" form: N as a 16-bit number, or nullopt (also for other words).
std::optional<int> storedNumber(std::string_view word);
bool isStoredNumber(std::string_view word);

// Stored numbers as words: "30.45" (seconds), "550", "28.5"
// (percent), or "=N" outside the ranges the program writes.
std::string recordWord(int hundredths);
std::string lengthWord(int length);
std::string ratingWord(int tenths);

}  // namespace quendal::tracks
