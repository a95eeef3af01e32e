// The ledger's statements for meetings, bets, tickets, results and
// dividends (the tables are in schema.cpp and docs/ledger.md).
#include "ledger/meeting_store.h"

#include <map>

#include "common/name_list.h"
#include "common/shown_text.h"
#include "ledger/pools.h"
#include "ledger/results_csv.h"
#include "ledger/schema.h"
#include "ledger/stored_text.h"
#include "platform/ascii.h"

namespace quendal::ledger {
namespace {

// Result rows stored by one statement, and the columns each binds.
constexpr std::size_t kResultRowsPerInsert = 16;
constexpr std::size_t kResultColumns = 9;

}  // namespace

std::string meetingRowColumns(int version) {
    return std::string("m.id, m.date, m.track, m.meeting_text, m.unit_cents, m.results_at IS NOT NULL, ") +
           (version >= kVersionWithInitials ? "m.initials" : "NULL") + ", m.recorded_at, m.results_at";
}

MeetingRow meetingRowOf(const Statement& row, int first) {
    MeetingRow meeting{row.integer(first),          {row.text(first + 1), row.text(first + 2)},
                       row.text(first + 3),         row.integer(first + 4),
                       row.integer(first + 5) != 0, std::nullopt,
                       row.text(first + 7),         row.text(first + 8)};
    if (!row.isNull(first + 6)) meeting.initials = row.text(first + 6);
    return meeting;
}

Attempt<std::optional<MeetingRow>> findMeeting(Database& db, const MeetingKey& key) {
    const int version = db.schemaVersion();
    if (version < 0) return db.fault(kReading);
    // The recorded text first, then the initials, as ORDER BY puts them.
    Statement find =
        db.prepare("SELECT " + meetingRowColumns(version) + " FROM meeting m WHERE m.date = ?1 AND " +
                   (version >= kVersionWithInitials
                        ? "(m.track = ?2 OR m.initials = ?2) ORDER BY m.track = ?2 DESC, m.track"
                        : "m.track = ?2"));
    const std::string track = trackKey(key.track);
    find.bind(1, key.date).bind(2, track);
    std::vector<MeetingRow> found;
    while (find.step()) found.push_back(meetingRowOf(find));
    if (find.failed()) return statementFault(db, find, kReading);
    if (found.empty()) return std::optional<MeetingRow>();
    if (found.size() == 1 || sameIgnoringCase(found.front().key.track, track))
        return std::optional<MeetingRow>(std::move(found.front()));
    std::vector<std::string> names;
    for (const MeetingRow& row : found) names.push_back(quotedText(row.key.track));
    return Fault{
        Fault::Kind::Refused,
        Refusal{"", 0, "--track",
                quotedText(track) + " is the initials of " + std::to_string(found.size()) + " meetings of " +
                    key.date + ": " + listedNames(names) + "; give the track as recorded"}};
}

std::string meetingName(const MeetingRow& meeting) {
    std::string name = meeting.key.date + " " + quotedText(meeting.key.track);
    if (meeting.initials && !sameIgnoringCase(*meeting.initials, meeting.key.track))
        name += " (" + shownText(*meeting.initials) + ")";
    return name;
}

Attempt<std::optional<Dividend>> dividendBaseAt(Database& db, std::string_view track) {
    Statement find = db.prepare(
        "SELECT m.base FROM meeting m WHERE m.track = ?1 AND m.base IS NOT NULL AND EXISTS (SELECT 1 FROM "
        "dividend d WHERE d.meeting_id = m.id) ORDER BY m.date DESC LIMIT 1");
    find.bind(1, trackKey(track));
    if (!find.step()) {
        if (find.failed()) return statementFault(db, find, kReading);
        return std::optional<Dividend>();
    }
    return std::optional<Dividend>(dividendOfUnits(find.real(0)));
}

Attempt<std::int64_t> storeRecordedMeeting(Database& db, const RecordedMeeting& meeting,
                                           std::optional<std::int64_t> replace) {
    std::int64_t id = 0;
    if (replace) {
        id = *replace;
        Statement update = db.prepare(
            "UPDATE meeting SET meeting_text = ?1, unit_cents = ?2, recorded_at = datetime('now'), "
            "initials = COALESCE(?4, initials) WHERE id = ?3");
        update.bind(1, meeting.meetingText).bind(2, meeting.unit).bind(3, id).bind(4, meeting.initials);
        if (!update.run()) return statementFault(db, update, kWriting);
        // The value bets stay: they are not the advice's (value_bets.h replaces them).
        for (const char* sql : {"DELETE FROM runner WHERE meeting_id = ?1",
                                "DELETE FROM bet WHERE meeting_id = ?1 AND analysis <> 'V'"}) {
            Statement remove = db.prepare(sql);
            remove.bind(1, id);
            if (!remove.run()) return statementFault(db, remove, kWriting);
        }
    } else {
        Statement insert = db.prepare(
            "INSERT INTO meeting (date, track, meeting_text, unit_cents, recorded_at, initials) "
            "VALUES (?1, ?2, ?3, ?4, datetime('now'), ?5)");
        insert.bind(1, meeting.key.date)
            .bind(2, meeting.key.track)
            .bind(3, meeting.meetingText)
            .bind(4, meeting.unit)
            .bind(5, meeting.initials);
        if (!insert.run()) return statementFault(db, insert, kWriting);
        id = db.lastInsertId();
    }

    Statement runner = db.prepare(
        "INSERT INTO runner (meeting_id, race, post, dog, score, scratched, kennel, grade, distance) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    for (const auto& [race, runners] : meeting.card) {
        for (const CardRunner& dog : runners) {
            runner.bind(1, id).bind(2, race).bind(3, dog.post).bind(4, dog.dog).bind(5, dog.score);
            runner.bind(6, dog.scratched ? 1 : 0);
            const auto form = meeting.form.find({race, dog.post});
            const RunnerForm said = form == meeting.form.end() ? RunnerForm{} : form->second;
            runner.bind(7, said.kennel).bind(8, said.grade).bind(9, said.distance);
            if (!runner.run()) return statementFault(db, runner, kWriting);
            runner.reset();
        }
    }
    if (auto fault = storeBets(db, id, meeting.bets)) return *fault;
    return id;
}

std::optional<Fault> storeBets(Database& db, std::int64_t id, const std::vector<AdvisedBet>& bets) {
    // After the meeting's bets already there (the value bets a replaced card keeps).
    Statement last = db.prepare("SELECT coalesce(max(seq), 0) FROM bet WHERE meeting_id = ?1");
    last.bind(1, id);
    if (!last.step()) return statementFault(db, last, kReading);
    std::int64_t seq = last.integer(0);
    Statement bet = db.prepare(
        "INSERT INTO bet (meeting_id, seq, race, analysis, kind, dogs, legs, least_odds, refusal, tickets, "
        "unsettled_tickets, unsettled_cents, odds_taken) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
        "?10, "
        "?11, ?12)");
    Statement ticket =
        db.prepare("INSERT INTO ticket (bet_id, seq, combination, cost_cents) VALUES (?1, ?2, ?3, ?4)");
    for (const AdvisedBet& advised : bets) {
        const RecordedBet& recorded = advised.bet;
        const auto tickets = static_cast<std::int64_t>(recorded.tickets.size());
        bet.bind(1, id).bind(2, ++seq).bind(3, recorded.race).bind(4, std::string(1, recorded.analysis));
        bet.bind(5, betting::betKindName(recorded.kind)).bind(6, advised.dogs).bind(7, advised.legs);
        bet.bind(8, advised.leastOdds).bind(9, advised.refusal).bind(10, tickets);
        bet.bind(11, tickets * recorded.unit).bind(12, advised.oddsTaken);
        if (!bet.run()) return statementFault(db, bet, kWriting);
        bet.reset();
        const std::int64_t betId = db.lastInsertId();
        int ticketSeq = 0;
        for (const auto& posts : recorded.tickets) {
            ticket.bind(1, betId).bind(2, ++ticketSeq).bind(3, combinationText(posts)).bind(4, recorded.unit);
            if (!ticket.run()) return statementFault(db, ticket, kWriting);
            ticket.reset();
        }
    }
    return std::nullopt;
}

std::optional<Fault> removeResultRows(Database& db, std::int64_t meeting) {
    for (const char* sql :
         {"DELETE FROM result WHERE meeting_id = ?1", "DELETE FROM dividend WHERE meeting_id = ?1",
          "DELETE FROM no_dividend WHERE meeting_id = ?1"}) {
        Statement& remove = db.cached(sql);
        remove.bind(1, meeting);
        if (!remove.run()) return statementFault(db, remove, kWriting);
    }
    return std::nullopt;
}

std::optional<Fault> storeResultRows(Database& db, std::int64_t meeting, const ResultRows& rows) {
    if (auto fault = removeResultRows(db, meeting)) return fault;
    // A race's rows in one statement: as fast as a bulk import, for a day of many meetings.
    for (std::size_t from = 0; from < rows.results.size(); from += kResultRowsPerInsert) {
        const std::size_t count = std::min(kResultRowsPerInsert, rows.results.size() - from);
        std::string sql =
            "INSERT INTO result (meeting_id, race, post, finish, scratched, odds, track, distance, unplaced) "
            "VALUES ";
        for (std::size_t i = 0; i < count; ++i)
            sql += i == 0 ? "(?,?,?,?,?,?,?,?,?)" : ",(?,?,?,?,?,?,?,?,?)";
        Statement& result = db.cached(sql);
        for (std::size_t i = 0; i < count; ++i) {
            const ResultRow& row = rows.results[from + i];
            const int at = static_cast<int>(i * kResultColumns);
            result.bind(at + 1, meeting).bind(at + 2, row.race).bind(at + 3, row.post);
            if (row.finish) {
                result.bind(at + 4, *row.finish);
            } else {
                result.bindNull(at + 4);
            }
            result.bind(at + 5, row.scratched ? 1 : 0).bind(at + 6, row.odds).bind(at + 7, row.track);
            if (row.distance) {
                result.bind(at + 8, *row.distance);
            } else {
                result.bindNull(at + 8);
            }
            result.bind(at + 9, row.unplaced);
        }
        if (!result.run()) return statementFault(db, result, kWriting);
    }
    Statement& dividend = db.cached(
        "INSERT INTO dividend (meeting_id, race, pool, combination, dividend) VALUES (?1, ?2, ?3, ?4, ?5)");
    Statement& undeclared =
        db.cached("INSERT INTO no_dividend (meeting_id, race, pool, combination) VALUES (?1, ?2, ?3, ?4)");
    for (const DividendRow& row : rows.dividends) {
        Statement& insert = row.dividend ? dividend : undeclared;
        insert.bind(1, meeting).bind(2, row.race).bind(3, poolName(row.pool));
        insert.bind(4, combinationText(row.combination));
        if (row.dividend) insert.bind(5, unitsOfDividend(*row.dividend));
        if (!insert.run()) return statementFault(db, insert, kWriting);
        insert.reset();
    }
    Statement& stamp = db.cached("UPDATE meeting SET results_at = datetime('now'), base = ?1 WHERE id = ?2");
    if (rows.base) {
        stamp.bind(1, unitsOfDividend(*rows.base));
    } else {
        stamp.bindNull(1);
    }
    stamp.bind(2, meeting);
    if (!stamp.run()) return statementFault(db, stamp, kWriting);
    return std::nullopt;
}

Attempt<MeetingCard> loadCard(Database& db, std::int64_t meeting) {
    Statement& select = db.cached(
        "SELECT race, post, dog, score, scratched FROM runner WHERE meeting_id = ?1 ORDER BY race, post");
    select.bind(1, meeting);
    MeetingCard card;
    while (select.step()) {
        card[static_cast<int>(select.integer(0))].push_back(
            {static_cast<int>(select.integer(1)), select.text(2), static_cast<int>(select.integer(3)),
             select.integer(4) != 0});
    }
    if (select.failed()) return statementFault(db, select, kReading);
    return card;
}

Attempt<MeetingForm> loadMeetingForm(Database& db, std::int64_t meeting) {
    MeetingForm form;
    const int version = db.schemaVersion();
    if (version < 0) return db.fault(kReading);
    if (version < kVersionWithInitials) return form;
    Statement select = db.prepare(
        "SELECT race, post, kennel, grade, distance FROM runner WHERE meeting_id = ?1 AND "
        "(kennel IS NOT NULL OR grade IS NOT NULL OR distance IS NOT NULL)");
    select.bind(1, meeting);
    while (select.step()) {
        RunnerForm said;
        if (!select.isNull(2)) said.kennel = select.text(2);
        if (!select.isNull(3)) said.grade = select.text(3);
        if (!select.isNull(4)) said.distance = select.text(4);
        form[{static_cast<int>(select.integer(0)), static_cast<int>(select.integer(1))}] = std::move(said);
    }
    if (select.failed()) return statementFault(db, select, kReading);
    return form;
}

Attempt<ResultRows> loadResultRows(Database& db, std::int64_t meeting) {
    ResultRows rows;
    Statement base = db.prepare("SELECT base FROM meeting WHERE id = ?1 AND base IS NOT NULL");
    base.bind(1, meeting);
    if (base.step()) rows.base = dividendOfUnits(base.real(0));
    if (base.failed()) return statementFault(db, base, kReading);
    const int version = db.schemaVersion();
    if (version < 0) return db.fault(kReading);
    // A ledger of an older version is read as it is: what it does not keep is not known.
    const std::string placed = version >= kVersionWithRacePlaces ? "track, distance" : "NULL, NULL";
    const std::string unplaced = version >= kVersionWithResultsAsPublished ? "unplaced" : "NULL";
    Statement result = db.prepare("SELECT race, post, finish, scratched, odds, " + placed + ", " + unplaced +
                                  " FROM result WHERE meeting_id = ?1 ORDER BY race, post");
    result.bind(1, meeting);
    while (result.step()) {
        ResultRow row;
        row.race = static_cast<int>(result.integer(0));
        row.post = static_cast<int>(result.integer(1));
        row.scratched = result.integer(3) != 0;
        if (!result.isNull(2)) row.finish = static_cast<int>(result.integer(2));
        if (!result.isNull(4)) row.odds = result.text(4);
        if (!result.isNull(5)) row.track = result.text(5);
        if (!result.isNull(6)) row.distance = static_cast<int>(result.integer(6));
        if (!result.isNull(7)) row.unplaced = result.text(7);
        rows.results.push_back(std::move(row));
    }
    if (result.failed()) return statementFault(db, result, kReading);
    for (const bool declared : {true, false}) {
        if (!declared && version < kVersionWithResultsAsPublished) break;
        Statement dividend = db.prepare(
            declared ? "SELECT race, pool, combination, dividend FROM dividend WHERE meeting_id = ?1"
                     : "SELECT race, pool, combination FROM no_dividend WHERE meeting_id = ?1");
        dividend.bind(1, meeting);
        while (dividend.step()) {
            const auto pool = poolNamed(dividend.text(1));
            if (!pool) continue;
            DividendRow row;
            row.race = static_cast<int>(dividend.integer(0));
            row.pool = *pool;
            row.combination = postsOf(dividend.text(2));
            if (declared) row.dividend = dividendOfUnits(dividend.real(3));
            rows.dividends.push_back(std::move(row));
        }
        if (dividend.failed()) return statementFault(db, dividend, kReading);
    }
    return rows;
}

Attempt<std::vector<StoredBet>> loadBets(Database& db, std::int64_t meeting) {
    std::vector<StoredBet> bets;
    std::map<std::int64_t, std::size_t> indexOf;
    // A ledger of a version before the value bets is read as it is, without them.
    Statement& bet = db.cached(
        std::string("SELECT id, race, analysis, kind, dogs, legs, least_odds, refusal, ") +
        (db.schemaVersion() >= kVersionWithOddsTaken ? "odds_taken" : "NULL") +
        ", settled_tickets, staked_cents, returned_cents, hits, unsettled_tickets, unsettled_cents, passed, "
        "passed_cents FROM bet WHERE meeting_id = ?1 ORDER BY seq");
    bet.bind(1, meeting);
    while (bet.step()) {
        StoredBet stored;
        stored.id = bet.integer(0);
        RecordedBet& recorded = stored.advised.bet;
        recorded.race = static_cast<int>(bet.integer(1));
        const std::string letter = bet.text(2);
        recorded.analysis = letter.empty() ? '?' : letter[0];
        recorded.kind = betKindNamed(bet.text(3));
        stored.advised.dogs = bet.text(4);
        stored.advised.legs = bet.text(5);
        recorded.legRaces = legRacesOf(stored.advised.legs);
        if (!bet.isNull(6)) {
            stored.advised.leastOdds = bet.text(6);
            recorded.leastOdds = readOdds(*stored.advised.leastOdds);
        }
        if (!bet.isNull(7)) stored.advised.refusal = bet.text(7);
        if (!bet.isNull(8)) {
            stored.advised.oddsTaken = bet.text(8);
            recorded.oddsTaken = readOdds(*stored.advised.oddsTaken);
        }
        stored.tally = BetTally{bet.integer(9),  bet.integer(10), bet.integer(11),      bet.integer(12),
                                bet.integer(13), bet.integer(14), bet.integer(15) != 0, bet.integer(16)};
        indexOf[stored.id] = bets.size();
        bets.push_back(std::move(stored));
    }
    if (bet.failed()) return statementFault(db, bet, kReading);
    Statement& ticket = db.cached(
        "SELECT t.bet_id, t.id, t.combination, t.cost_cents, t.outcome, t.returned_cents, t.from_odds "
        "FROM ticket t JOIN bet b ON b.id = t.bet_id WHERE b.meeting_id = ?1 ORDER BY b.seq, t.seq");
    ticket.bind(1, meeting);
    while (ticket.step()) {
        // Read in one transaction, every ticket's bet is there; one that is
        // not (a ledger edited by hand) is left out rather than misplaced.
        const auto of = indexOf.find(ticket.integer(0));
        if (of == indexOf.end()) continue;
        StoredBet& stored = bets[of->second];
        stored.ticketIds.push_back(ticket.integer(1));
        std::vector<int> posts = postsOf(ticket.text(2));
        stored.advised.bet.unit = ticket.integer(3);
        stored.outcomes.push_back(SettledTicket{posts, ticket.integer(3), outcomeNamed(ticket.text(4)),
                                                ticket.integer(5), ticket.integer(6) != 0});
        stored.advised.bet.tickets.push_back(std::move(posts));
    }
    if (ticket.failed()) return statementFault(db, ticket, kReading);
    return bets;
}

std::optional<Fault> settleStoredMeeting(Database& db, std::int64_t meeting) {
    auto card = loadCard(db, meeting);
    if (auto* fault = std::get_if<Fault>(&card)) return *fault;
    auto rows = loadResultRows(db, meeting);
    if (auto* fault = std::get_if<Fault>(&rows)) return *fault;
    auto settled = settleMeetingRows(db, meeting, std::get<MeetingCard>(card), std::get<ResultRows>(rows));
    if (auto* fault = std::get_if<Fault>(&settled)) return *fault;
    return std::nullopt;
}

Attempt<BetTally> settleMeetingRows(Database& db, std::int64_t meeting, const MeetingCard& card,
                                    const ResultRows& rows) {
    auto bets = loadBets(db, meeting);
    if (auto* fault = std::get_if<Fault>(&bets)) return *fault;
    const MeetingResults results = meetingResults(card, rows);

    Statement& ticket =
        db.cached("UPDATE ticket SET outcome = ?1, returned_cents = ?2, from_odds = ?3 WHERE id = ?4");
    Statement& tally = db.cached(
        "UPDATE bet SET settled_tickets = ?1, staked_cents = ?2, returned_cents = ?3, hits = ?4, "
        "unsettled_tickets = ?5, unsettled_cents = ?6, passed = ?7, passed_cents = ?8 WHERE id = ?9");
    BetTally meetingSums;
    for (const StoredBet& stored : std::get<std::vector<StoredBet>>(bets)) {
        const SettledBet settled = settleBet(stored.advised.bet, results);
        for (std::size_t i = 0; i < settled.tickets.size(); ++i) {
            const SettledTicket& outcome = settled.tickets[i];
            const SettledTicket& before = stored.outcomes[i];
            if (outcome.outcome == before.outcome && outcome.returned == before.returned &&
                outcome.fromOdds == before.fromOdds)
                continue;
            ticket.bind(1, outcomeName(outcome.outcome)).bind(2, outcome.returned);
            ticket.bind(3, outcome.fromOdds ? 1 : 0).bind(4, stored.ticketIds[i]);
            if (!ticket.run()) return statementFault(db, ticket, kWriting);
            ticket.reset();
        }
        const BetTally sums = tallyBet(settled);
        meetingSums.tickets += sums.tickets;
        meetingSums.staked += sums.staked;
        meetingSums.returned += sums.returned;
        meetingSums.hits += sums.hits;
        meetingSums.unsettledTickets += sums.unsettledTickets;
        meetingSums.unsettledCost += sums.unsettledCost;
        meetingSums.passed = meetingSums.passed || sums.passed;
        meetingSums.passedCost += sums.passedCost;
        if (sums == stored.tally) continue;
        tally.bind(1, static_cast<std::int64_t>(sums.tickets)).bind(2, sums.staked).bind(3, sums.returned);
        tally.bind(4, static_cast<std::int64_t>(sums.hits))
            .bind(5, static_cast<std::int64_t>(sums.unsettledTickets));
        tally.bind(6, sums.unsettledCost)
            .bind(7, sums.passed ? 1 : 0)
            .bind(8, sums.passedCost)
            .bind(9, stored.id);
        if (!tally.run()) return statementFault(db, tally, kWriting);
        tally.reset();
    }
    return meetingSums;
}

Attempt<BetTally> meetingTally(Database& db, std::int64_t meeting) {
    Statement sums = db.prepare(
        "SELECT total(settled_tickets), total(staked_cents), total(returned_cents), total(hits), "
        "total(unsettled_tickets), total(unsettled_cents), total(passed), total(passed_cents) "
        "FROM bet WHERE meeting_id = ?1");
    sums.bind(1, meeting);
    BetTally tally;
    if (sums.step()) {
        tally = BetTally{sums.integer(0), sums.integer(1), sums.integer(2),      sums.integer(3),
                         sums.integer(4), sums.integer(5), sums.integer(6) != 0, sums.integer(7)};
    }
    if (sums.failed()) return statementFault(db, sums, kReading);
    return tally;
}

}  // namespace quendal::ledger
