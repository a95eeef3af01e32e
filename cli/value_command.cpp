// value: its options, the form rated and priced by the model, the report,
// and the value bets recorded on request.
#include "cli/value_command.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <sstream>

#include "backtest/preparation.h"
#include "cli/common_options.h"
#include "cli/ledger_to_write.h"
#include "cli/number_options.h"
#include "cli/post_history_reading.h"
#include "cli/stake_options.h"
#include "common/counted.h"
#include "common/shown_text.h"
#include "common/whole_file.h"
#include "handicap/data_files.h"
#include "ledger/database.h"
#include "ledger/money.h"
#include "ledger/record.h"
#include "ledger/value_bets.h"
#include "model/card_chances.h"
#include "model/model_file.h"
#include "model/value_card.h"
#include "model/walk_forward.h"
#include "platform/cp437.h"
#include "platform/disks.h"
#include "tracks/track_record.h"

namespace quendal::cli {
namespace {

namespace fs = std::filesystem;

model::ValueFormat formatOf(const std::string& name) {
    if (name == "json") return model::ValueFormat::Json;
    if (name == "csv") return model::ValueFormat::Csv;
    return model::ValueFormat::Text;
}

// The value card's bets as the ledger records them.
std::vector<ledger::ValueBet> valueBets(const model::ValueCard& card, const model::TonightPrices& prices) {
    std::vector<ledger::ValueBet> bets;
    for (const model::ValueRace& race : card.races)
        for (const model::ValueRunner& runner : race.runners) {
            if (runner.stake <= 0) continue;
            const model::OfferedPrice& price = prices.at({race.race, runner.post});
            bets.push_back({race.race, runner.post, runner.stake, price.odds, price.written});
        }
    return bets;
}

// The value bets recorded, and the line that says so.
Attempt<std::string> recordedLine(const CommandContext& context, const ledger::ValueRecordRequest& request) {
    auto db = openLedgerToWrite(context);
    if (auto* fault = std::get_if<Fault>(&db)) return *fault;
    auto stored = ledger::recordValueBets(std::get<ledger::Database>(db), request);
    if (auto* fault = std::get_if<Fault>(&stored)) return *fault;
    const auto& outcome = std::get<ledger::ValueRecordOutcome>(stored);
    return std::string(outcome.replaced ? "replaced the value bets of " : "recorded ") + outcome.key.date +
           " " + shownText(outcome.key.track) + ": " + counted(outcome.bets, "value bet", "value bets") +
           ", staked " + ledger::moneyText(outcome.staked) +
           (outcome.settled ? "; settled from the results on file" : "") + "\n";
}

}  // namespace

SubcommandLine ValueCommand::line() const {
    return {
        .name = "value",
        .help = "Price tonight's dogs by a model: chance, fair odds, the odds on offer, the edge and a stake",
        .ledgerHelp =
            "The ledger that --record writes and whose results teach the Post factor (default: "
            "$QUENDAL_LEDGER, else LEDGER.DB in the data folder)"};
}

void ValueCommand::addOptions(CLI::App& command) {
    command.add_option("FORM.CSV", form_, "The form (its odds column gives tonight's prices)")->required();
    command.add_option("--model", model_, "The model file (quendal fit --save)")
        ->type_name("FILE")
        ->required();
    command
        .add_option("--odds", odds_,
                    "Tonight's prices from this file of race,post,odds (in place of the form's)")
        ->type_name("FILE");
    addStakeOptions(command, stakes_, "The bank the stakes are a share of (default 1000)");
    command.add_option("--format", format_, "text, csv or json")
        ->check(CLI::IsMember({"text", "csv", "json"}));
    command
        .add_option("--initials", initials_, "Tonight's track (TRACK.REC initials) where the form gives none")
        ->type_name("XX");
    command
        .add_option("--distance", distance_, "Tonight's distance (label or length) where the form gives none")
        ->type_name("D");
    command.add_option("--meeting", meeting_, "The meeting's text (default: the form's file name)")
        ->type_name("TEXT");
    command.add_flag("--record", record_, "Record the value bets in the ledger at the odds on offer");
    command.add_option("--date", date_, std::string(kMeetingDateHelp) + " (with --record)")
        ->type_name("YYYY-MM-DD");
    command.add_option("--track", track_, std::string(kMeetingTrackHelp) + " (with --record)")
        ->type_name("TRACK");
    command.add_flag("--force", force_, "Let --record replace the meeting's value bets");
}

std::optional<Refusal> ValueCommand::optionRefusal() const {
    if (!record_ && (date_ || track_ || force_))
        return Refusal{"", 0, date_ ? "--date" : track_ ? "--track" : "--force", "only with --record"};
    if (!record_) return std::nullopt;
    if (!date_) return Refusal{"", 0, "--record", "needs --date, the meeting's date"};
    if (!track_) return Refusal{"", 0, "--record", "needs --track, the meeting's track"};
    if (!stakes_.bank) return Refusal{"", 0, "--record", "needs --bank, the bank the stakes are a share of"};
    if (auto refusal = ledger::dateRefusal(*date_)) return refusal;
    return ledger::trackRefusal(ledger::trackKey(*track_));
}

int ValueCommand::run(const CommandContext& context) const {
    if (const auto refusal = optionRefusal()) return context.refuse(*refusal);
    const auto stakes = valueStakes(stakes_, model::kDefaultBank);
    if (const auto* refusal = std::get_if<Refusal>(&stakes)) return context.refuse(*refusal);
    const auto& [bank, sizing] = std::get<ValueStakes>(stakes);
    const auto* drive = std::get_if<fs::path>(&context.dataDrive);
    if (drive == nullptr) return context.refuse(std::get<Refusal>(context.dataDrive));

    const WholeFile formFile = readWholeFile(form_, handicap::kLargestFormFile);
    if (!formFile.bytes) return context.refuse(Refusal{form_, 0, "", formFile.problem});
    auto formRead = handicap::readForm(*formFile.bytes, form_);
    if (auto* refusal = std::get_if<Refusal>(&formRead)) return context.refuse(*refusal);
    const handicap::Form& form = std::get<handicap::Form>(formRead);
    auto prices = model::formPrices(form);
    if (!odds_.empty()) {
        const WholeFile oddsFile = readWholeFile(odds_, model::kLargestPricesFile);
        if (!oddsFile.bytes) return context.refuse(Refusal{odds_, 0, "", oddsFile.problem});
        prices = model::readPricesFile(*oddsFile.bytes, odds_, form);
    }
    if (auto* refusal = std::get_if<Refusal>(&prices)) return context.refuse(*refusal);
    auto modelRead = model::readModelFile(model_);
    if (auto* refusal = std::get_if<Refusal>(&modelRead)) return context.refuse(*refusal);
    const model::Model& model = std::get<model::Model>(modelRead);
    auto trackTable = handicap::readTrackTable(Disks(*drive).resolve(tracks::kTrackFileName));
    if (auto* refusal = std::get_if<Refusal>(&trackTable)) return context.refuse(*refusal);

    const handicap::HandicapSettings settings{initials_, distance_, meeting_};
    auto handicapped =
        model::handicapByModel(form, std::get<handicap::TrackTable>(trackTable),
                               postHistoryOf(context, form, settings), settings, model, model_);
    if (auto* refusal = std::get_if<Refusal>(&handicapped)) return context.refuse(*refusal);
    const handicap::HandicapResult& result = std::get<handicap::HandicapResult>(handicapped);
    for (const std::string& warning : result.warnings) context.warn(warning);
    const auto& offered = std::get<model::TonightPrices>(prices);
    auto valued = model::valueCard(result.explanation, offered, model, model_, bank, sizing);
    if (auto* refusal = std::get_if<Refusal>(&valued)) return context.refuse(*refusal);
    const model::ValueCard& card = std::get<model::ValueCard>(valued);

    std::string recorded;
    if (record_) {
        const ledger::ValueRecordRequest request{{*date_, *track_},
                                                 cp437TextToUtf8(result.card.meeting),
                                                 backtest::meetingCardOf(result.card),
                                                 valueBets(card, offered),
                                                 force_};
        auto stored = recordedLine(context, request);
        if (auto* fault = std::get_if<Fault>(&stored)) return context.stop(*fault);
        recorded = std::get<std::string>(std::move(stored));
    }
    std::ostringstream text;
    model::writeValue(card, formatOf(format_), text);
    context.out << text.str();
    if (!recorded.empty()) {
        if (format_ == "text")
            context.out << '\n' << recorded;
        else
            context.tell(recorded);
    }
    return context.endOutput();
}

}  // namespace quendal::cli
