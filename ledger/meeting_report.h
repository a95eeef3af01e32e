// `ledger --meeting`: each bet of one meeting and each of its tickets with
// its outcome (won, lost, refunded, passed, unsettled) and return, as text,
// CSV or JSON.
#pragma once

#include <string>
#include <vector>

#include "ledger/meeting_store.h"

namespace quendal::ledger {

struct MeetingDetail {
    MeetingRow meeting;
    std::vector<StoredBet> bets;
};

// Refused when the meeting is not recorded.
Stored<MeetingDetail> loadMeetingDetail(Database& db, const MeetingKey& key);

std::string meetingDetailText(const MeetingDetail& detail);
std::string meetingDetailCsv(const MeetingDetail& detail);
std::string meetingDetailJson(const MeetingDetail& detail);

}  // namespace quendal::ledger
