// The ledger's report page, written with the suite's HTML page writer.
#include "ledger/report_html.h"

#include <cmath>
#include <cstdio>

#include "ledger/report.h"
#include "report/html_page.h"

namespace quendal::ledger {
namespace {}  // namespace

std::string ledgerHtml(const LedgerFigures& figures, Grouping by, const LedgerFigures& byKind,
                       std::string_view scope) {
    report::HtmlPage page("Quendal ledger");
    page.paragraph(scope);
    page.heading("By " + std::string(groupingName(by)));
    report::HtmlTable table;
    table.header = {
        std::string(groupingName(by)), "bets", "tickets", "staked", "returned", "profit", "ROI", "hits"};
    table.numeric = {false, true, true, true, true, true, true, true};
    for (const auto& [key, row] : figures.rows) table.rows.push_back(figureCells(key, row));
    table.footer = figureCells("total", figures.total);
    page.table(table);
    page.paragraph("Unsettled: " + std::to_string(figures.unsettledTickets) + " tickets (" +
                   moneyText(figures.unsettledCost) + "). Passed: " + std::to_string(figures.passedBets) +
                   " bets (" + moneyText(figures.passedCost) +
                   "). Longest losing run: " + std::to_string(figures.longestLosingRun) +
                   " bets. Largest drawdown: " + moneyText(figures.largestDrawdown) + ".");

    page.heading("Running profit");
    std::vector<report::ChartPoint> profit;
    for (const ProfitPoint& p : figures.runningProfit)
        profit.push_back({p.meeting, static_cast<double>(p.profit) / 100.0});
    const auto money = [](double value) {
        return moneyText(static_cast<Cents>(std::llround(value * 100.0)));
    };
    page.figure(report::lineChartSvg("Running profit after each meeting", profit, money),
                "The running profit at the end of each of " + std::to_string(profit.size()) + " meetings.");

    page.heading("ROI by bet kind");
    std::vector<report::ChartPoint> roi;
    for (const auto& [kind, row] : byKind.rows)
        if (row.roi()) roi.push_back({kind, *row.roi() * 100.0});
    const auto percent = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f%%", value);
        return std::string(text);
    };
    page.figure(report::barChartSvg("ROI by bet kind", roi, percent),
                "Profit as a share of the stake, for each kind with settled tickets.");
    return page.bytes();
}

}  // namespace quendal::ledger
