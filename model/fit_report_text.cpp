// The fit report as an aligned text for reading at the terminal.
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "common/shown_text.h"
#include "model/fit_report.h"
#include "model/number_text.h"

namespace quendal::model {
namespace {

std::string reasonText(LeftOutReason reason) {
    return reason == LeftOutReason::NoVariation ? "never varies within a race"
                                                : "a combination of the features before it";
}

void writeFeatures(const FitReport& report, std::ostream& out) {
    const LogitFit& logit = report.fit.logit;
    out << "Features (" << logit.races << " training races, penalty " << numberText("%g", logit.penalty)
        << ", " << logit.iterations << " iterations)\n";
    char line[160];
    std::snprintf(line, sizeof line, "  %-20s %12s %10s %8s\n", "feature", "coefficient", "se", "z");
    out << line;
    for (const FeatureWeight& weight : report.fit.model.features) {
        const double z = weight.coefficient / weight.standardError;
        std::snprintf(line, sizeof line, "  %-20s %12.4f %10.4f %8s\n", featureName(weight.feature).c_str(),
                      weight.coefficient, weight.standardError,
                      std::isfinite(z) ? numberText("%.2f", z).c_str() : "-");
        out << line;
    }
    for (const LeftOutColumn& left : logit.leftOut)
        out << "Left out: " << featureName(report.offered[static_cast<std::size_t>(left.column)]) << " ("
            << reasonText(left.reason) << ")\n";
    if (logit.separated) {
        out << "Separation: ";
        if (logit.separating.empty())
            out << "the features together decide every race";
        else
            out << "no winner of a race is beaten on ";
        for (std::size_t k = 0; k < logit.separating.size(); ++k)
            out << (k > 0 ? ", " : "")
                << featureName(report.offered[static_cast<std::size_t>(logit.separating[k])]);
        out << "; the penalty of " << numberText("%g", logit.penalty) << " keeps the coefficients finite\n";
    }
}

void writeLikelihoodRow(std::ostream& out, const char* label, const std::string& meetings,
                        const Likelihood& likelihood, const std::string& strike) {
    char line[200];
    std::snprintf(line, sizeof line, "  %-12s %8s %7ld %15.3f %15.3f %10s", label, meetings.c_str(),
                  likelihood.races, likelihood.logLikelihood, likelihood.nullLogLikelihood,
                  numberOrDash(likelihood.pseudoR2(), "%.4f").c_str());
    out << line << (strike.empty() ? "" : "  " + strike) << '\n';
}

void writePart(std::ostream& out, const char* label, const Figures& figures, bool market) {
    writeLikelihoodRow(out, label, std::to_string(figures.meetings), figures.model,
                       "top pick " + strikeText(figures.topPick));
    if (!market) return;
    writeLikelihoodRow(out, "  market", "", figures.market, "favourite " + strikeText(figures.favourite));
    writeLikelihoodRow(out, "  combined", "", figures.combined, "");
}

}  // namespace

std::string strikeText(const Strike& strike) {
    if (strike.races == 0) return "-";
    return std::to_string(strike.wins) + "/" + std::to_string(strike.races) + " " +
           numberText("%.1f%%", 100.0 * static_cast<double>(strike.wins) / static_cast<double>(strike.races));
}

void writeCalibrationText(const Calibration& calibration, std::string_view heading, std::ostream& out) {
    out << heading << '\n';
    char line[120];
    std::snprintf(line, sizeof line, "  %-9s %8s %10s %8s\n", "chance", "runners", "predicted", "won");
    out << line;
    for (int band = 0; band < kCalibrationBands; ++band) {
        const CalibrationBand& b = calibration.bands[static_cast<std::size_t>(band)];
        std::snprintf(line, sizeof line, "  %.1f-%.1f   %8ld %10s %8s\n", b.from(band), b.from(band + 1),
                      b.runners, numberOrDash(b.meanChance(), "%.4f").c_str(),
                      numberOrDash(b.wonShare(), "%.4f").c_str());
        out << line;
    }
}

void writeFitReportText(const FitReport& report, std::ostream& out) {
    writeFeatures(report, out);
    out << '\n';
    char line[200];
    std::snprintf(line, sizeof line, "  %-12s %8s %7s %15s %15s %10s\n", "", "meetings", "races",
                  "log-likelihood", "null", "pseudo-R2");
    out << line;
    writePart(out, "training", report.training, report.market);
    writePart(out, "held out", report.heldOut, report.market);
    if (report.market && report.fit.model.market) {
        const MarketStage& stage = *report.fit.model.market;
        out << "\nMarket stage: model " << numberText("%.4f", stage.model) << " (se "
            << numberText("%.4f", stage.standardErrorModel) << "), market "
            << numberText("%.4f", stage.market) << " (se " << numberText("%.4f", stage.standardErrorMarket)
            << ")\n";
    }
    out << '\n';
    writeCalibrationText(report.heldOut.calibration, "Calibration of the held-out chances", out);
    out << "\nTrained until " << shownText(report.trainUntil) << '\n';
}

}  // namespace quendal::model
