// Building the back-test's page from the report through the shared page writer.
#include "backtest/html_report.h"

#include <cstdio>

#include "report/html_page.h"

namespace quendal::backtest {

namespace {

std::string percent(const std::optional<double>& value) {
    if (!value) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", *value * 100);
    return text;
}

std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::vector<std::string> cells(const FigureRow& row, bool capped) {
    const Figures& f = row.figures;
    std::vector<std::string> out = {
        row.key,
        std::to_string(f.bets),
        std::to_string(f.tickets),
        moneyText(f.staked),
        moneyText(f.returned),
        moneyText(f.profit()),
        percent(f.roi()),
        row.roiInterval ? percent(row.roiInterval->low) + " to " + percent(row.roiInterval->high) : "-",
        std::to_string(f.hits)};
    if (capped) {
        out.push_back(moneyText(f.returnedCapped));
        out.push_back(percent(f.roiCapped()));
    }
    out.push_back(row.tooFew ? "too few to judge" : "");
    return out;
}

void addFiles(report::HtmlPage& page, const std::vector<FactorFileSeason>& files, bool capped, bool charts) {
    for (const FactorFileSeason& file : files) {
        page.heading(file.name);
        page.paragraph(std::to_string(file.meetings) + " meetings, " + std::to_string(file.races) +
                       " races; top-scored dog won " + std::to_string(file.topDog.wins) + " of " +
                       std::to_string(file.topDog.races) + " (" + percent(file.topDog.rate()) +
                       "), the field sizes expect " + twoDecimals(file.topDog.expected) + " (" +
                       percent(file.topDog.expectedRate()) + ")");
        report::HtmlTable table;
        table.header = {"kind",   "bets", "tickets",          "staked", "returned",
                        "profit", "ROI",  "ROI 95% interval", "hits"};
        if (capped) {
            table.header.push_back("returned, capped");
            table.header.push_back("ROI, capped");
        }
        table.header.push_back("");
        table.numeric.assign(table.header.size(), true);
        table.numeric.front() = false;
        table.numeric.back() = false;
        for (const FigureRow& row : file.rows.rows) table.rows.push_back(cells(row, capped));
        table.footer = cells(file.rows.total, capped);
        page.table(table);
    }
    if (!charts) return;
    std::vector<report::ChartSeries> series;
    std::string key;
    for (const FactorFileSeason& file : files) {
        if (file.runningProfit.empty()) continue;
        report::ChartSeries one{file.name, {}};
        for (const auto& [meeting, profit] : file.runningProfit)
            one.points.push_back({meeting, static_cast<double>(profit) / 100.0});
        key += std::string(key.empty() ? "" : ", ") + std::string(report::chartColourName(series.size())) +
               ": " + file.name;
        series.push_back(std::move(one));
    }
    if (series.empty()) return;
    page.figure(report::linesChartSvg("Running profit of each factor file", series, twoDecimals),
                "The running profit of each factor file after each meeting (" + key + ")");
}

}  // namespace

std::string htmlReport(const BacktestReport& report) {
    report::HtmlPage page("Quendal back-test: " + report.season);
    page.paragraph(std::to_string(report.meetings) + " meetings of " + report.season +
                   "; rows of fewer than " + std::to_string(report.minBets) + " bets are too few to judge" +
                   (report.cap ? "; returns capped at " + moneyText(*report.cap) + " a ticket" : ""));
    addFiles(page, report.factorFiles, report.cap.has_value(), true);
    if (report.impact) {
        page.heading("Impact values");
        std::vector<report::ChartPoint> top1, top2;
        for (const FactorImpact& factor : *report.impact) {
            top1.push_back({std::string(factor.factor), factor.top1.value.value_or(0)});
            top2.push_back({std::string(factor.factor), factor.top2.value.value_or(0)});
        }
        page.figure(report::barChartSvg("Impact value of the top-rated dog", top1, twoDecimals),
                    "Share of winners / share of starters of each factor's top-rated dog (1: chance)");
        page.figure(report::barChartSvg("Impact value of the top two", top2, twoDecimals),
                    "The same for each factor's top two");
    }
    if (report.tuning) {
        const TuneReport& t = *report.tuning;
        page.heading("Tuning: training, the meetings to " + t.trainUntil + " (" +
                     std::to_string(t.trainingMeetings) + ")");
        addFiles(page, t.training, report.cap.has_value(), false);
        page.heading("Tuning: held out, the meetings after " + t.trainUntil + " (" +
                     std::to_string(t.heldOutMeetings) + "), never seen by the search");
        addFiles(page, t.heldOut, report.cap.has_value(), false);
    }
    return page.bytes();
}

}  // namespace quendal::backtest
