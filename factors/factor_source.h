// The readable source of a FACTOR.VAL, as used for the bundled demo disk,
// and the bytes of the FACTOR.VAL it describes.
//
// One factor file per line:   NAME | RACES | V1 V2 V3 V4 V5 V6 V7 V8 V9
//   NAME   1 to 20 characters (blanks around it are dropped), no lower-case
//          letters, not beginning with a non-zero number, each name once;
//   RACES  0 for an ordinary file, 1 to 32767 for an Ultra file;
//   V1..V9 the nine factor values in points with at most one decimal
//          (100.0, -0.5, 85), from -3276.8 to 3276.7, in the order Kennel,
//          Post, Class, Grade Moves, Early Speed, Late Speed, Pace, Speed, Wild Card.
// Lines that are empty or begin with "#" are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "factors/factor_record.h"

namespace quendal::factors {

struct FactorSource {
    std::vector<FactorFile> files;
    std::string error;  // empty when the whole text was read; else "line N: ..."
};

FactorSource parseFactorSource(std::string_view text);

// FACTOR.VAL for these files: a count record (zero bytes but the last-record
// number) followed by one record per file in order.
std::vector<std::uint8_t> buildFactorVal(const std::vector<FactorFile>& files);

}  // namespace quendal::factors
