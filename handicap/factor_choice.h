// The factor file a handicap uses: chosen in a FACTOR.VAL image by its name
// or its list number, read through the factors program's record readers.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "common/refusal.h"
#include "factors/factor_record.h"

namespace quendal::handicap {

// `choice` is a list number when it reads as one (a factor file's name never
// begins with a number other than 0, so a name never does), else a name,
// matched as the factors program matches names (letters in upper case, the
// stored name's padding aside). An Ultra file is chosen as any other. The
// refusal names `label` and the --factors option.
std::variant<factors::FactorFile, Refusal> chooseFactorFile(std::string bytes, std::string_view choice,
                                                            std::string_view label);

// The name of a factor file without its padding, in UTF-8.
std::string factorFileName(const factors::FactorFile& file);

}  // namespace quendal::handicap
