// Storing and loading meetings in the ledger: the card and the advice when
// recorded, the result rows when imported, each ticket's outcome when
// settled, and the bets of a stretch of meetings for the figures. The
// caller holds the write transaction; every statement binds its values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ledger/database.h"
#include "ledger/figures.h"
#include "ledger/meeting.h"

namespace quendal::ledger {

struct MeetingRow {
    std::int64_t id = 0;
    MeetingKey key;  // as recorded
    std::string meetingText;
    Cents unit = 0;
    bool hasResults = false;
    std::optional<std::string> initials;  // TRACK.REC's, when recorded
    std::string recordedAt;               // when recorded, and when its results came (empty: none)
    std::string resultsAt;
    friend bool operator==(const MeetingRow&, const MeetingRow&) = default;
};

// The columns of a MeetingRow for a SELECT over `meeting m` of a ledger of
// `version` (older ones without initials read as none), and the row read
// from the statement's columns from `first` on.
std::string meetingRowColumns(int version);
MeetingRow meetingRowOf(const Statement& row, int first = 0);

// The meeting of the date whose recorded track is `key.track` (letter case
// and outer blanks aside), else the one whose initials it is; nothing when
// neither. A text that is the initials of more than one meeting of the
// date, none of them recorded under that text, is refused, naming them.
[[nodiscard]] Attempt<std::optional<MeetingRow>> findMeeting(Database& db, const MeetingKey& key);

// How a message names a recorded meeting: `2027-01-08 "Ashby" (AS)`.
std::string meetingName(const MeetingRow& meeting);

// The stake the dividends of the track's latest meeting with dividends on
// file are quoted for; none when no meeting of the track has dividends.
[[nodiscard]] Attempt<std::optional<Dividend>> dividendBaseAt(Database& db, std::string_view track);

// A new meeting, or (replace) the card and advice of one already there, its
// results and value bets kept. Returns the meeting's id.
[[nodiscard]] Attempt<std::int64_t> storeRecordedMeeting(Database& db, const RecordedMeeting& meeting,
                                                         std::optional<std::int64_t> replace);

// Adds the bets, with their tickets, after those the meeting has.
[[nodiscard]] std::optional<Fault> storeBets(Database& db, std::int64_t meeting,
                                             const std::vector<AdvisedBet>& bets);

// Removes the meeting's results and its dividends, declared or not.
[[nodiscard]] std::optional<Fault> removeResultRows(Database& db, std::int64_t meeting);
// Replaces the meeting's results and dividends.
[[nodiscard]] std::optional<Fault> storeResultRows(Database& db, std::int64_t meeting,
                                                   const ResultRows& rows);

[[nodiscard]] Attempt<MeetingCard> loadCard(Database& db, std::int64_t meeting);
// What the form said of the meeting's runners (empty for a ledger older
// than the form's columns, or a meeting recorded without a form).
[[nodiscard]] Attempt<MeetingForm> loadMeetingForm(Database& db, std::int64_t meeting);
[[nodiscard]] Attempt<ResultRows> loadResultRows(Database& db, std::int64_t meeting);

// A recorded bet with its place in the ledger and what the advice said.
struct StoredBet {
    std::int64_t id = 0;
    AdvisedBet advised;
    std::vector<std::int64_t> ticketIds;  // beside advised.bet.tickets
    std::vector<SettledTicket> outcomes;  // as last settled
    BetTally tally;                       // its sums as last stored
};
[[nodiscard]] Attempt<std::vector<StoredBet>> loadBets(Database& db, std::int64_t meeting);

// Settles the meeting again from its rows on file and stores every outcome.
[[nodiscard]] std::optional<Fault> settleStoredMeeting(Database& db, std::int64_t meeting);
// The same from its card and the rows just stored, without reading them
// again; stores only the outcomes and sums that change. The meeting's sums.
[[nodiscard]] Attempt<BetTally> settleMeetingRows(Database& db, std::int64_t meeting, const MeetingCard& card,
                                                  const ResultRows& rows);

// The sums over the meeting's bets as last settled.
[[nodiscard]] Attempt<BetTally> meetingTally(Database& db, std::int64_t meeting);

}  // namespace quendal::ledger
