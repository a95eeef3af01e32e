// Adding up a season's figures and marking what they cannot tell.
#include "backtest/season_figures.h"

#include <algorithm>
#include <array>

namespace quendal::backtest {

namespace {

// The advice's kind names in the order its bets come (win first, pic six last).
constexpr std::array<std::string_view, 8> kKindOrder = {"win",    "place",    "show",     "daily-double",
                                                        "exacta", "quinella", "trifecta", "pic-six"};

std::size_t kindRank(std::string_view kind) {
    const auto found = std::find(kKindOrder.begin(), kKindOrder.end(), kind);
    return static_cast<std::size_t>(found - kKindOrder.begin());
}

std::optional<double> ratio(Cents profit, Cents staked) {
    if (staked == 0) return std::nullopt;
    return static_cast<double>(profit) / static_cast<double>(staked);
}

FigureRow rowOf(std::string key, const std::vector<MeetingFigures>& meetings, long minBets,
                bool (*counts)(const std::string&, const std::string&)) {
    FigureRow row;
    row.key = std::move(key);
    std::vector<MeetingMoney> money;
    money.reserve(meetings.size());
    for (const MeetingFigures& meeting : meetings) {
        MeetingMoney m;
        for (const auto& [kind, figures] : meeting) {
            if (!counts(row.key, kind)) continue;
            row.figures += figures;
            m.staked += figures.staked;
            m.returned += figures.returned;
        }
        money.push_back(m);
    }
    row.roiInterval = roiInterval(money);
    row.tooFew = row.figures.bets < minBets;
    return row;
}

}  // namespace

Figures& Figures::operator+=(const Figures& other) {
    bets += other.bets;
    tickets += other.tickets;
    hits += other.hits;
    staked += other.staked;
    returned += other.returned;
    returnedCapped += other.returnedCapped;
    unsettled += other.unsettled;
    passed += other.passed;
    return *this;
}

std::optional<double> Figures::roiCapped() const {
    return ratio(returnedCapped - staked, staked);
}

Cents cappedReturn(Cents returned, std::optional<Cents> cap) {
    return cap ? std::min(returned, *cap) : returned;
}

SeasonRows seasonRows(const std::vector<MeetingFigures>& meetings, long minBets) {
    std::vector<std::string> kinds;
    for (const MeetingFigures& meeting : meetings)
        for (const auto& [kind, figures] : meeting)
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    std::stable_sort(kinds.begin(), kinds.end(), [](const std::string& a, const std::string& b) {
        return std::pair(kindRank(a), a) < std::pair(kindRank(b), b);
    });
    SeasonRows rows;
    for (std::string& kind : kinds)
        rows.rows.push_back(rowOf(std::move(kind), meetings, minBets,
                                  [](const std::string& key, const std::string& k) { return key == k; }));
    rows.total =
        rowOf("total", meetings, minBets, [](const std::string&, const std::string&) { return true; });
    return rows;
}

TopDog& TopDog::operator+=(const TopDog& other) {
    races += other.races;
    wins += other.wins;
    expected += other.expected;
    return *this;
}

std::optional<double> TopDog::rate() const {
    if (races == 0) return std::nullopt;
    return static_cast<double>(wins) / static_cast<double>(races);
}

std::optional<double> TopDog::expectedRate() const {
    if (races == 0) return std::nullopt;
    return expected / static_cast<double>(races);
}

}  // namespace quendal::backtest
