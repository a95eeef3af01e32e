// The exchange's winners and starting prices added to a season's meeting:
// the meeting's results.csv as it is to be written. The meeting's races
// (the form's, in race order) are matched one for one with the exchange's
// races of its track and day in off-time order, so both must hold the same
// number of races; each exchange runner must be the form's dog at the
// post of its trap (names compared without regard to letter case and
// blanks). Each runner of a matched race gets a row: the exchange's
// winner finish 1, every runner its bsp as odds; every other place is
// kept from the results already there, or left unknown (empty). Rows of
// races the exchange does not give are kept as they are.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/refusal.h"
#include "formats/exchange_prices.h"
#include "handicap/form.h"

namespace quendal::formats {

// Refused, naming the line and column: a count of races that differs from
// the form's, a runner that is not the form's dog at its trap's post (or
// is scratched there), a results row that the exchange contradicts (a
// winner placed otherwise, a loser placed 1, a dog absent from the
// exchange's race placed 1 where it names a winner), and a results file that
// cannot be read (its race and post columns are read as the ledger reads
// them; the other cells are kept as written).
Checked<std::string> resultsWithExchange(const handicap::Form& form, std::optional<std::string_view> results,
                                         std::string_view resultsFile,
                                         std::span<const ExchangeRace* const> races,
                                         std::string_view pricesFile);

}  // namespace quendal::formats
