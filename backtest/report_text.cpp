// The back-test as an aligned table per factor file (and per part of a
// tuning), the impact values, and as CSV rows.
#include <cmath>
#include <cstdio>
#include <ostream>

#include "backtest/backtest_report.h"
#include "common/csv_table.h"
#include "common/shown_text.h"

namespace quendal::backtest {

namespace {

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string percent(const std::optional<double>& value) {
    return value ? fixed(*value * 100, 1) + "%" : "-";
}

std::string padded(std::string text, std::size_t width, bool left = false) {
    if (text.size() >= width) return text;
    const std::string fill(width - text.size(), ' ');
    return left ? text + fill : fill + text;
}

std::string intervalText(const std::optional<Interval>& interval) {
    if (!interval) return "-";
    return percent(interval->low) + " to " + percent(interval->high);
}

void writeRow(std::ostream& out, const FigureRow& row, const std::optional<Cents>& cap) {
    const Figures& f = row.figures;
    out << "  " << padded(row.key, 13, true) << padded(std::to_string(f.bets), 7)
        << padded(std::to_string(f.tickets), 8) << padded(moneyText(f.staked), 11)
        << padded(moneyText(f.returned), 11) << padded(moneyText(f.profit()), 11)
        << padded(percent(f.roi()), 9) << "  " << padded(intervalText(row.roiInterval), 19, true)
        << padded(std::to_string(f.hits), 6) << padded(std::to_string(f.unsettled), 10)
        << padded(std::to_string(f.passed), 7);
    if (cap) out << padded(moneyText(f.returnedCapped), 11) << padded(percent(f.roiCapped()), 9);
    if (row.tooFew) out << "  too few to judge";
    out << '\n';
}

void writeFiles(std::ostream& out, const std::vector<FactorFileSeason>& files,
                const std::optional<Cents>& cap) {
    for (const FactorFileSeason& file : files) {
        out << shownText(file.name) << ": " << file.meetings
            << (file.meetings == 1 ? " meeting, " : " meetings, ") << file.races
            << (file.races == 1 ? " race" : " races") << '\n';
        out << "  " << padded("kind", 13, true) << padded("bets", 7) << padded("tickets", 8)
            << padded("staked", 11) << padded("returned", 11) << padded("profit", 11) << padded("ROI", 9)
            << "  " << padded("ROI 95% interval", 19, true) << padded("hits", 6) << padded("unsettled", 10)
            << padded("passed", 7);
        if (cap) out << padded("capped", 11) << padded("ROI cap", 9);
        out << '\n';
        for (const FigureRow& row : file.rows.rows) writeRow(out, row, cap);
        writeRow(out, file.rows.total, cap);
        const TopDog& top = file.topDog;
        out << "  top-scored dog: " << top.wins << " wins in " << top.races << " races ("
            << percent(top.rate()) << "); the field sizes expect " << fixed(top.expected, 2) << " ("
            << percent(top.expectedRate()) << ")\n";
    }
}

}  // namespace

std::string moneyText(Cents cents) {
    const bool negative = cents < 0;
    const Cents whole = negative ? -cents : cents;
    char text[40];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", negative ? "-" : "", whole / 100, whole % 100);
    return text;
}

void writeReportText(const BacktestReport& report, std::ostream& out) {
    out << report.meetings << (report.meetings == 1 ? " meeting" : " meetings");
    if (report.cap) out << "; returns capped at " << moneyText(*report.cap) << " a ticket";
    out << "; rows of fewer than " << report.minBets << " bets are too few to judge\n\n";
    writeFiles(out, report.factorFiles, report.cap);
    if (report.impact) {
        out << "\nimpact of each factor's top-rated dog (share of winners / share of starters)\n";
        out << "  " << padded("factor", 13, true) << padded("top 1", 8) << padded("wins/runs", 12)
            << padded("top 2", 8) << padded("wins/runs", 12) << "   win rate by rating 0-20 .. 80-100\n";
        for (const FactorImpact& factor : *report.impact) {
            auto value = [](const ImpactGroup& g) { return g.value ? fixed(*g.value, 2) : std::string("-"); };
            out << "  " << padded(std::string(factor.factor), 13, true) << padded(value(factor.top1), 8)
                << padded(std::to_string(factor.top1.winners) + "/" + std::to_string(factor.top1.starters),
                          12)
                << padded(value(factor.top2), 8)
                << padded(std::to_string(factor.top2.winners) + "/" + std::to_string(factor.top2.starters),
                          12)
                << "  ";
            for (const RatingBand& band : factor.bands) out << padded(percent(band.rate()), 7);
            out << '\n';
        }
    }
    if (report.tuning) {
        const TuneReport& t = *report.tuning;
        out << "\ntuned " << quotedText(t.tunedName) << " by " << objectiveName(t.objective) << " from "
            << quotedText(t.start) << " on the meetings to " << t.trainUntil << ":";
        for (std::size_t f = 0; f < kFactorKeys.size(); ++f)
            out << ' ' << kFactorKeys[f] << ' ' << fixed(t.weights[f] / 10.0, 1);
        out << "\n\ntraining: " << t.trainingMeetings << " meetings (the search saw these)\n";
        writeFiles(out, t.training, report.cap);
        out << "\nheld out: " << t.heldOutMeetings << " meetings after " << t.trainUntil
            << " (the search never saw these)\n";
        writeFiles(out, t.heldOut, report.cap);
    }
}

void writeReportCsv(const BacktestReport& report, std::ostream& out) {
    out << "part,factor_file,key,bets,tickets,staked,returned,profit,roi,roi_low,roi_high,too_few,hits,"
           "unsettled,passed";
    if (report.cap) out << ",returned_capped,roi_capped";
    out << '\n';
    auto number = [](const std::optional<double>& v) { return v ? fixed(*v, 6) : std::string(); };
    auto rows = [&](std::string_view part, const std::vector<FactorFileSeason>& files) {
        for (const FactorFileSeason& file : files) {
            std::vector<const FigureRow*> all;
            for (const FigureRow& row : file.rows.rows) all.push_back(&row);
            all.push_back(&file.rows.total);
            for (const FigureRow* row : all) {
                const Figures& f = row->figures;
                out << part << ',' << csvField(file.name) << ',' << row->key << ',' << f.bets << ','
                    << f.tickets << ',' << moneyText(f.staked) << ',' << moneyText(f.returned) << ','
                    << moneyText(f.profit()) << ',' << number(f.roi()) << ','
                    << number(row->roiInterval ? std::optional(row->roiInterval->low) : std::nullopt) << ','
                    << number(row->roiInterval ? std::optional(row->roiInterval->high) : std::nullopt) << ','
                    << (row->tooFew ? "yes" : "no") << ',' << f.hits << ',' << f.unsettled << ',' << f.passed;
                if (report.cap) out << ',' << moneyText(f.returnedCapped) << ',' << number(f.roiCapped());
                out << '\n';
            }
        }
    };
    rows("season", report.factorFiles);
    if (report.tuning) {
        rows("training", report.tuning->training);
        rows("held_out", report.tuning->heldOut);
    }
}

}  // namespace quendal::backtest
