// The back-test as one self-contained page (the ledger's page style): per
// factor file its table and its running profit over the season; the impact
// values as bars; and with tuning the two parts apart.
#pragma once

#include <string>

#include "backtest/backtest_report.h"

namespace quendal::backtest {

std::string htmlReport(const BacktestReport& report);

}  // namespace quendal::backtest
