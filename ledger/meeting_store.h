// Storing and loading meetings in the ledger: the card and the advice when
// recorded, the result rows when imported, each ticket's outcome when
// settled, and the bets of a stretch of meetings for the figures. The
// caller holds the write transaction; every statement binds its values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ledger/database.h"
#include "ledger/figures.h"
#include "ledger/meeting.h"

namespace quendal::ledger {

template <typename T>
using Stored = std::variant<T, LedgerFault>;

struct MeetingRow {
    std::int64_t id = 0;
    MeetingKey key;  // as recorded
    std::string meetingText;
    Cents unit = 0;
    bool hasResults = false;
};

Stored<std::optional<MeetingRow>> findMeeting(Database& db, const MeetingKey& key);

// A new meeting, or (replace) the card and advice of one already there, its
// results kept. Returns the meeting's id.
Stored<std::int64_t> storeRecordedMeeting(Database& db, const RecordedMeeting& meeting,
                                          std::optional<std::int64_t> replace);

// Replaces the meeting's results and dividends.
std::optional<LedgerFault> storeResultRows(Database& db, std::int64_t meeting, const ResultRows& rows);

Stored<MeetingCard> loadCard(Database& db, std::int64_t meeting);
Stored<ResultRows> loadResultRows(Database& db, std::int64_t meeting);

// A recorded bet with its place in the ledger and what the advice said.
struct StoredBet {
    std::int64_t id = 0;
    AdvisedBet advised;
    std::vector<std::int64_t> ticketIds;  // beside advised.bet.tickets
    std::vector<SettledTicket> outcomes;  // as last settled
};
Stored<std::vector<StoredBet>> loadBets(Database& db, std::int64_t meeting);

// Settles the meeting again from its rows on file and stores every outcome.
std::optional<LedgerFault> settleStoredMeeting(Database& db, std::int64_t meeting);

// The sums over the meeting's bets as last settled.
Stored<BetTally> meetingTally(Database& db, std::int64_t meeting);

// Which bets the figures cover: dates from and to (inclusive), one track.
struct LedgerQuery {
    std::optional<std::string> since;
    std::optional<std::string> until;
    std::optional<std::string> track;
};

// Every bet with tickets, in date, track, race and bet order.
Stored<std::vector<LedgerEntry>> loadLedgerEntries(Database& db, const LedgerQuery& query);

}  // namespace quendal::ledger
