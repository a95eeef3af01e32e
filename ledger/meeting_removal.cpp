// Forgetting a meeting and undoing its results (meeting_removal.h).
#include "ledger/meeting_removal.h"

#include <algorithm>
#include <tuple>

#include "common/counted.h"
#include "common/shown_text.h"
#include "ledger/dividends_csv.h"
#include "ledger/meeting_list.h"
#include "ledger/results_csv.h"

namespace quendal::ledger {
namespace {

Fault refused(std::string message) {
    return Fault{Fault::Kind::Refused, Refusal{"", 0, "", std::move(message)}};
}

// One count of the meeting's rows; -1 after a fault.
Attempt<std::vector<std::int64_t>> countsOf(Database& db, std::string_view sql, std::int64_t meeting,
                                            int columns) {
    Statement count = db.prepare(sql);
    count.bind(1, meeting);
    std::vector<std::int64_t> values(static_cast<std::size_t>(columns), 0);
    if (count.step())
        for (int c = 0; c < columns; ++c) values[static_cast<std::size_t>(c)] = count.integer(c);
    if (count.failed()) return statementFault(db, count, kReading);
    return values;
}

// The plan of a meeting as it stands in the ledger now.
Attempt<RemovalPlan> planOf(Database& db, const MeetingRow& meeting, Removal what) {
    RemovalPlan plan;
    plan.what = what;
    plan.meeting = meeting;
    const struct {
        std::string_view sql;
        std::vector<long*> into;
    } counts[] = {
        {"SELECT count(DISTINCT race), count(*) FROM runner WHERE meeting_id = ?1",
         {&plan.races, &plan.runners}},
        {"SELECT count(*), total(tickets) FROM bet WHERE meeting_id = ?1 AND tickets > 0",
         {&plan.bets, &plan.tickets}},
        {"SELECT count(*) FROM ticket t JOIN bet b ON b.id = t.bet_id WHERE b.meeting_id = ?1 AND "
         "t.outcome IN ('won', 'lost', 'refunded')",
         {&plan.settledTickets}},
        {"SELECT count(*) FROM result WHERE meeting_id = ?1", {&plan.results}},
        {"SELECT count(*) FROM dividend WHERE meeting_id = ?1", {&plan.dividends}},
    };
    for (const auto& count : counts) {
        auto values = countsOf(db, count.sql, meeting.id, static_cast<int>(count.into.size()));
        if (auto* fault = std::get_if<Fault>(&values)) return *fault;
        for (std::size_t i = 0; i < count.into.size(); ++i)
            *count.into[i] = static_cast<long>(std::get<std::vector<std::int64_t>>(values)[i]);
    }
    return plan;
}

bool sameResults(std::vector<ResultRow> given, const std::vector<ResultRow>& stored) {
    const auto key = [](const ResultRow& r) {
        return std::tie(r.race, r.post, r.finish, r.scratched, r.odds, r.track, r.distance, r.unplaced);
    };
    std::sort(given.begin(), given.end(),
              [&](const ResultRow& a, const ResultRow& b) { return key(a) < key(b); });
    std::vector<ResultRow> kept = stored;
    std::sort(kept.begin(), kept.end(),
              [&](const ResultRow& a, const ResultRow& b) { return key(a) < key(b); });
    return std::equal(given.begin(), given.end(), kept.begin(), kept.end(),
                      [&](const ResultRow& a, const ResultRow& b) { return key(a) == key(b); });
}

bool sameDividends(std::vector<DividendRow> given, std::vector<DividendRow> stored) {
    const auto key = [](const DividendRow& d) { return std::tie(d.race, d.pool, d.combination, d.dividend); };
    const auto before = [&](const DividendRow& a, const DividendRow& b) { return key(a) < key(b); };
    std::sort(given.begin(), given.end(), before);
    std::sort(stored.begin(), stored.end(), before);
    return std::equal(given.begin(), given.end(), stored.begin(), stored.end(),
                      [&](const DividendRow& a, const DividendRow& b) { return key(a) == key(b); });
}

// Whether the files given are those on file for the meeting: read against
// its card as the import read them, they must give the same rows.
std::optional<Fault> checkGivenResults(Database& db, const MeetingRow& meeting,
                                       const std::optional<CsvInput>& results,
                                       const std::optional<CsvInput>& dividends) {
    if (!results && !dividends) return std::nullopt;
    auto card = loadCard(db, meeting.id);
    if (auto* fault = std::get_if<Fault>(&card)) return *fault;
    auto stored = loadResultRows(db, meeting.id);
    if (auto* fault = std::get_if<Fault>(&stored)) return *fault;
    const ResultRows& onFile = std::get<ResultRows>(stored);
    const auto notThese = [&](const CsvInput& file) {
        return refused(shownText(file.label, kLongestShownPath) + " is not what is on file for " +
                       meetingName(meeting) +
                       ": it holds the results of another meeting (quendal ledger --meeting shows those "
                       "on file); nothing was changed");
    };
    if (results) {
        auto read = readResultsCsv(results->bytes, results->label, std::get<MeetingCard>(card));
        if (std::holds_alternative<Refusal>(read) ||
            !sameResults(std::get<std::vector<ResultRow>>(std::move(read)), onFile.results))
            return notThese(*results);
    }
    if (dividends) {
        // Without dividends on file there is no stake they were read for: no file is theirs.
        if (!onFile.base) return notThese(*dividends);
        auto read =
            readDividendsCsv(dividends->bytes, dividends->label, std::get<MeetingCard>(card), *onFile.base);
        if (std::holds_alternative<Refusal>(read) ||
            !sameDividends(std::get<std::vector<DividendRow>>(std::move(read)), onFile.dividends))
            return notThese(*dividends);
    }
    return std::nullopt;
}

}  // namespace

Attempt<RemovalPlan> planRemoval(Database& db, const MeetingKey& key, Removal what,
                                 const std::optional<CsvInput>& results,
                                 const std::optional<CsvInput>& dividends) {
    if (auto problem = dateProblem(key.date))
        return Fault{Fault::Kind::Refused, Refusal{"", 0, "--date", *problem}};
    auto reading = ReadTransaction::begin(db);
    if (auto* fault = std::get_if<Fault>(&reading)) return *fault;
    auto found = findMeeting(db, key);
    if (auto* fault = std::get_if<Fault>(&found)) return *fault;
    const auto& meeting = std::get<std::optional<MeetingRow>>(found);
    if (!meeting) return unknownMeetingFault(db, key, "; nothing was changed");
    if (what == Removal::Results && !meeting->hasResults)
        return refused("the meeting " + meetingName(*meeting) +
                       " has no results imported; nothing was changed (quendal forget removes the meeting)");
    if (what == Removal::Results)
        if (auto fault = checkGivenResults(db, *meeting, results, dividends)) return *fault;
    return planOf(db, *meeting, what);
}

Attempt<RemovalPlan> carryOutRemoval(Database& db, const RemovalPlan& plan,
                                     const std::function<void()>& beforeCommit) {
    auto transaction = WriteTransaction::begin(db);
    if (auto* fault = std::get_if<Fault>(&transaction)) return *fault;
    // Read again inside the lock: another program may have changed the meeting since the plan.
    auto found = findMeeting(db, plan.meeting.key);
    if (auto* fault = std::get_if<Fault>(&found)) return *fault;
    const auto& meeting = std::get<std::optional<MeetingRow>>(found);
    if (meeting) {
        auto now = planOf(db, *meeting, plan.what);
        if (auto* fault = std::get_if<Fault>(&now)) return *fault;
        if (std::get<RemovalPlan>(now) != plan) found = std::optional<MeetingRow>();
    }
    if (!std::get<std::optional<MeetingRow>>(found))
        return refused(
            "the meeting " + meetingName(plan.meeting) +
            " changed while you were asked (another program wrote to the ledger); nothing was changed");
    const std::int64_t id = plan.meeting.id;
    if (plan.what == Removal::Meeting) {
        // Its runners, bets (and their tickets), results and dividends go with it.
        Statement remove = db.prepare("DELETE FROM meeting WHERE id = ?1");
        remove.bind(1, id);
        if (!remove.run()) return statementFault(db, remove, kWriting);
    } else {
        if (auto fault = removeResultRows(db, id)) return *fault;
        Statement unstamp = db.prepare("UPDATE meeting SET results_at = NULL, base = NULL WHERE id = ?1");
        unstamp.bind(1, id);
        if (!unstamp.run()) return statementFault(db, unstamp, kWriting);
        if (auto fault = settleStoredMeeting(db, id)) return *fault;
    }
    if (beforeCommit) beforeCommit();
    if (auto fault = std::get<WriteTransaction>(transaction).commit()) return *fault;
    return plan;
}

std::string removalQuestion(const RemovalPlan& plan) {
    const std::string results = counted(plan.results, "result", "results") + " and " +
                                counted(plan.dividends, "dividend", "dividends");
    if (plan.what == Removal::Results)
        return "remove the results of " + meetingName(plan.meeting) + " (" + results + "), which settled " +
               std::to_string(plan.settledTickets) + " of its " + counted(plan.tickets, "ticket", "tickets") +
               "?";
    return "forget the meeting " + meetingName(plan.meeting) + ": its card of " +
           counted(plan.races, "race", "races") + " (" + counted(plan.runners, "dog", "dogs") + "), " +
           counted(plan.bets, "bet", "bets") + " of " + counted(plan.tickets, "ticket", "tickets") + " (" +
           std::to_string(plan.settledTickets) + " settled), " + results + "?";
}

std::string removalDone(const RemovalPlan& plan) {
    const std::string results = counted(plan.results, "result", "results") + " and " +
                                counted(plan.dividends, "dividend", "dividends");
    if (plan.what == Removal::Results)
        return "removed the results of " + meetingName(plan.meeting) + ": " + results + "; " +
               counted(plan.settledTickets, "settled ticket is", "settled tickets are") + " unsettled again";
    return "forgot the meeting " + meetingName(plan.meeting) + ": its card of " +
           counted(plan.races, "race", "races") + ", " + counted(plan.bets, "bet", "bets") + " of " +
           counted(plan.tickets, "ticket", "tickets") + ", " + results;
}

}  // namespace quendal::ledger
