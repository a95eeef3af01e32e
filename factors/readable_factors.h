// The readable text of a FACTOR.VAL, as used for the bundled demo disk,
// and the bytes of the FACTOR.VAL it describes.
//
// One factor file per line:   NAME | RACES | V1 V2 V3 V4 V5 V6 V7 V8 V9
//   NAME   1 to 20 characters (blanks around it are dropped), no lower-case
//          letters, not beginning with a non-zero number, each name once;
//          or, in double quotes, the 20 stored bytes exactly as they are
//          (fewer are filled with blanks): code page 437 written as UTF-8,
//          \" for a double quote, \\ for a backslash and \xHH for any byte
//          (byte 0 has no glyph of its own, so it is always \x00). A quoted
//          name may be anything a record holds: lower case, a number, blanks
//          in front, the name of another file;
//   RACES  0 for an ordinary file, 1 to 32767 for an Ultra file (a negative
//          count, which only other programs write, reads as an ordinary file);
//   V1..V9 the nine factor values in points with at most one decimal
//          (100.0, -0.5, 85), from -3276.8 to 3276.7, in the order Kennel,
//          Post, Class, Grade Moves, Early Speed, Late Speed, Pace, Speed, Wild Card.
// Lines that are empty or begin with "#" are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/refusal.h"
#include "factors/factor_record.h"

namespace quendal::factors {

// The factor files of a text, in order, or the refusal of its first
// fault: its line, the field (NAME, RACES, VALUES or the factor whose value
// is wrong) and what is wrong. The refusal's file is the caller's.
std::variant<std::vector<FactorFile>, Refusal> parseReadableFactors(std::string_view text);

// Why a factor file's name is not one a user could type as the factors
// program takes it (empty, longer than 20 characters, a byte outside the
// printable ASCII range, a lower-case letter, beginning with a number);
// empty when it is.
std::string factorNameProblem(std::string_view name);

// The text of these files, in UTF-8, that parseReadableFactors reads back to
// the same files: a name goes in double quotes when it would not read back
// the same bare (its bytes, a rule it breaks, or a name used before).
std::string writeReadableFactors(const std::vector<FactorFile>& files);

// FACTOR.VAL for these files: a count record (zero bytes but the last-record
// number) followed by one record per file in order.
std::vector<std::uint8_t> buildFactorVal(const std::vector<FactorFile>& files);

}  // namespace quendal::factors
