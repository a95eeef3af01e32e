// A season's fit as the fit command reports it: the model fitted on the
// training meetings (each coefficient with its standard error and z, the
// features left out, the separation guard), and the figures of the
// training and the held-out meetings under it, the market and the two
// stages together, with the held-out calibration. Written as JSON (the
// field names below are the report's) or as an aligned text.
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "common/refusal.h"
#include "model/evaluation.h"
#include "model/model_fit.h"
#include "model/races.h"

namespace quendal::model {

struct FitReport {
    ModelFit fit;
    std::vector<std::size_t> offered;  // the features offered, one per column of the fit's table
    Figures training, heldOut;
    bool market = false;
    std::string trainUntil;  // the last date of the training meetings, as the split names it
};

// Fits on the training meetings and judges on both. Refused as fitModel
// refuses; the caller names the season in the refusal's file.
[[nodiscard]] Checked<FitReport> fitReport(const std::vector<Meeting>& training,
                                           const std::vector<Meeting>& heldOut, const FitOptions& options,
                                           const std::string& trainUntil);

// The report as JSON:
//   features[]     {name, coefficient, se, z}
//   left_out[]     names
//   penalty        the penalty the fit was made with
//   separation     null, or {features[]: the names on which no winner is beaten}
//   training, held_out   {meetings, races, log_likelihood, null_log_likelihood,
//                  pseudo_r2, top_pick {wins, races}; with the market also
//                  market and combined {races, log_likelihood,
//                  null_log_likelihood, pseudo_r2} and favourite {wins, races}}
//   calibration[]  the held-out runners: {from, to, runners, predicted, won}
//   market_stage   with the market: {model, market, se_model, se_market}
//   train_until
nlohmann::ordered_json fitReportJson(const FitReport& report);
void writeFitReportJson(const FitReport& report, std::ostream& out);

void writeFitReportText(const FitReport& report, std::ostream& out);

// Pieces of the report that the walk-forward's JSON shares.
nlohmann::ordered_json likelihoodJson(const Likelihood& likelihood);
nlohmann::ordered_json strikeJson(const Strike& strike);
nlohmann::ordered_json calibrationJson(const Calibration& calibration);
// "412/1500 27.5%", "-" for no races.
std::string strikeText(const Strike& strike);
// The ten bands under `heading`: chance, runners, predicted, won.
void writeCalibrationText(const Calibration& calibration, std::string_view heading, std::ostream& out);

}  // namespace quendal::model
