// The ledger's report page (`ledger --html FILE`): the table of the chosen
// grouping with its total, the counts apart, the running profit over the
// meetings and ROI by bet kind as charts, in one self-contained page.
#pragma once

#include <string>
#include <string_view>

#include "ledger/figures.h"

namespace quendal::ledger {

// `figures` grouped by `by`; `byKind` the same bets by kind; `scope` a line
// saying which meetings the page covers.
std::string ledgerHtml(const LedgerFigures& figures, Grouping by, const LedgerFigures& byKind,
                       std::string_view scope);

}  // namespace quendal::ledger
