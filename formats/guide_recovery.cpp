// Recovering races' results from the later lines of their runners.
#include "formats/guide_recovery.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "formats/guide_tracks.h"
#include "formats/runner_names.h"
#include "platform/ascii.h"

namespace quendal::formats {
namespace {

// What one later line says of the race it ran in.
struct Claim {
    std::string track;  // upper case
    std::string printedTrack;
    int distance = 0;    // 0: not given
    std::string winner;  // nameKey; empty when the line does not name one
    std::string second;  // nameKey of the second, named where this dog won
    int place = 0;       // 0: not given
    std::optional<double> startingPrice;
    std::string grade;

    // Two copies of one run (the same line in two later guides) say the same.
    bool sameRun(const Claim& other) const {
        return std::tie(track, distance, winner, second, place) ==
               std::tie(other.track, other.distance, other.winner, other.second, other.place);
    }
};

// The same line printed in two later guides, as most copies are.
bool sameCopy(const GuideRun& a, const GuideRun& b) {
    return a.track == b.track && a.distance == b.distance && a.place == b.place &&
           a.winnerOrSecond == b.winnerOrSecond;
}

Claim claimOf(const GuideRun& run, const std::string& dog) {
    Claim claim;
    claim.track = asciiUpper(run.track);
    claim.printedTrack = run.track;
    claim.distance = run.distance.value_or(0);
    claim.place = run.place.value_or(0);
    const std::string named = nameKey(run.winnerOrSecond);
    if (claim.place == 1) {
        claim.winner = dog;
        claim.second = named;
    } else {
        claim.winner = named;
    }
    claim.startingPrice = run.startingPrice;
    claim.grade = run.grade;
    return claim;
}

RaceRecovery unrecovered(Unrecovered why) {
    RaceRecovery recovery;
    recovery.unrecovered = why;
    return recovery;
}

// The race a recovered race was: its day's meeting, track, distance and winner.
using Signature = std::tuple<std::string, std::string, int, std::string>;

int dayNumber(const CalendarDay& day) {
    return (day.year * 100 + day.month) * 100 + day.day;
}

std::string meetingKey(const GuideName& name) {
    return name.track + '\x1f' + isoText(name.day);
}

// What the later lines say of the races of one meeting, claim by claim.
struct MeetingClaims {
    std::map<std::size_t, std::map<std::string, Claim>> byRace;  // by guide, then dog
    std::set<std::size_t> disagreeing;  // races with a runner whose lines of the day disagree
    std::set<std::size_t> ambiguous;    // races that a claim could be, beside another
};

class Recovery {
public:
    explicit Recovery(std::span<const FormGuide> guides) : guides_(guides), runners_(guides.size()) {
        for (std::size_t g = 0; g < guides.size(); ++g) {
            meetings_[meetingKey(guides[g].name)].push_back(g);
            for (const GuideRunner& runner : guides[g].runners) {
                if (runner.vacant) continue;
                runners_[g].push_back(nameKey(runner.name));
                if (runner.runs.empty()) continue;
                auto& lines = linesOf_[runners_[g].back()];
                for (const GuideRun& run : runner.runs)
                    if (run.date) lines.push_back(DatedLine{dayNumber(*run.date), &run});
            }
            std::sort(runners_[g].begin(), runners_[g].end());
        }
    }

    std::vector<RaceRecovery> run() {
        std::vector<RaceRecovery> recoveries(guides_.size());
        std::map<Signature, std::vector<std::size_t>> racesOf;
        for (const auto& [key, races] : meetings_) {
            const MeetingClaims claims = claimsOf(races);
            for (std::size_t g : races) {
                recoveries[g] = decide(g, claims);
                if (!recoveries[g].unrecovered) racesOf[signature_].push_back(g);
            }
        }
        for (const auto& [signature, races] : racesOf) {
            if (races.size() < 2) continue;
            for (std::size_t g : races) recoveries[g] = unrecovered(Unrecovered::TwoRacesPossible);
        }
        return recoveries;
    }

private:
    // The claim of a dog's later lines of the day at the meeting's tracks.
    enum class Lines { None, One, Disagree };
    Lines claimOfDog(const std::string& dog, const CalendarDay& day, const std::vector<std::string>& tracks,
                     Claim& claim) const {
        const auto found = linesOf_.find(dog);
        if (found == linesOf_.end()) return Lines::None;
        const GuideRun* first = nullptr;
        const int wanted = dayNumber(day);
        for (const auto& [lineDay, run] : found->second) {
            const std::string_view runTrack = run->track;
            if (lineDay != wanted ||
                std::none_of(tracks.begin(), tracks.end(), [runTrack](const std::string& track) {
                    return sameIgnoringCase(track, runTrack);
                }))
                continue;
            if (first == nullptr) {
                first = run;
                claim = claimOf(*run, dog);
            } else if (!sameCopy(*run, *first) && !claimOf(*run, dog).sameRun(claim)) {
                return Lines::Disagree;
            }
        }
        return first == nullptr ? Lines::None : Lines::One;
    }

    // Whether the dog is a runner of the guide's race (an unnamed dog is no
    // condition).
    bool runs(std::size_t guide, const std::string& dog) const {
        const std::vector<std::string>& runners = runners_[guide];
        return dog.empty() || std::binary_search(runners.begin(), runners.end(), dog);
    }

    // Each claim goes to the race of the card it can be: the one race of its
    // dog, or of the races its dog is entered in (a reserve is entered in
    // several), the one that also holds the winner and second it names.
    MeetingClaims claimsOf(const std::vector<std::size_t>& races) {
        const GuideName& meeting = guides_[races.front()].name;
        const std::vector<std::string> tracks = runTracksOf(meeting.track);
        std::vector<std::pair<std::string, std::size_t>> entries;  // each runner's key and race
        for (std::size_t g : races)
            for (const std::string& dog : runners_[g]) entries.emplace_back(dog, g);
        std::sort(entries.begin(), entries.end());
        MeetingClaims claims;
        std::vector<std::size_t> entered;
        for (std::size_t at = 0; at < entries.size();) {
            const std::string& dog = entries[at].first;
            entered.clear();
            for (; at < entries.size() && entries[at].first == dog; ++at)
                entered.push_back(entries[at].second);
            Claim claim;
            const Lines lines = claimOfDog(dog, meeting.day, tracks, claim);
            if (lines == Lines::None) continue;
            if (lines == Lines::Disagree) {
                if (entered.size() == 1) claims.disagreeing.insert(entered.front());
                continue;
            }
            std::vector<std::size_t> could;
            for (std::size_t g : entered)
                if (runs(g, claim.winner) && runs(g, claim.second)) could.push_back(g);
            if (could.size() == 1 || (could.empty() && entered.size() == 1))
                claims.byRace[could.empty() ? entered.front() : could.front()].emplace(dog, std::move(claim));
            else
                claims.ambiguous.insert(could.begin(), could.end());
        }
        return claims;
    }

    RaceRecovery decide(std::size_t g, const MeetingClaims& meeting) {
        if (meeting.disagreeing.count(g) > 0) return unrecovered(Unrecovered::LinesDisagree);
        const auto found = meeting.byRace.find(g);
        if (found == meeting.byRace.end())
            return unrecovered(meeting.ambiguous.count(g) > 0 ? Unrecovered::TwoRacesPossible
                                                              : Unrecovered::NoWinnerNamed);
        const std::map<std::string, Claim>& claims = found->second;

        const FormGuide& guide = guides_[g];
        const Claim* named = nullptr;
        for (const auto& [dog, claim] : claims) {
            if (claim.winner.empty()) continue;
            if (named != nullptr && (claim.winner != named->winner || claim.track != named->track ||
                                     claim.distance != named->distance))
                return unrecovered(Unrecovered::LinesDisagree);
            named = &claim;
        }
        if (named == nullptr) return unrecovered(Unrecovered::NoWinnerNamed);
        if (!runs(g, named->winner)) return unrecovered(Unrecovered::WinnerNotRunner);

        std::map<std::string, int> places;
        std::optional<std::string> grade;
        for (const auto& [dog, claim] : claims) {
            if (claim.track != named->track || claim.distance != named->distance)
                return unrecovered(Unrecovered::LinesDisagree);
            if (claim.place > 0) places[dog] = claim.place;
            if (!claim.grade.empty()) grade = grade.value_or(claim.grade) == claim.grade ? claim.grade : "";
        }
        if (!placeKnown(places, named->winner, 1)) return unrecovered(Unrecovered::LinesDisagree);
        for (const auto& [dog, claim] : claims) {
            const std::string& second = claim.second;
            if (claim.place != 1 || second.empty()) continue;
            // A second named only by the winner's line, beside another dog
            // whose own line says it came second, could be a dead heat or a
            // mistake: the lines do not tell, so the race is not guessed.
            const bool ownLine = places.count(second) > 0;
            if (!ownLine && std::any_of(places.begin(), places.end(),
                                        [](const auto& placed) { return placed.second == 2; }))
                return unrecovered(Unrecovered::LinesDisagree);
            if (!runs(g, second) || !placeKnown(places, second, 2))
                return unrecovered(Unrecovered::LinesDisagree);
        }

        RaceRecovery recovered;
        recovered.track = named->printedTrack;
        recovered.distance = named->distance > 0 ? std::optional<int>(named->distance) : std::nullopt;
        recovered.grade = grade.value_or("");
        for (const GuideRunner& runner : guide.runners) {
            if (runner.vacant) continue;
            const std::string dog = nameKey(runner.name);
            RecoveredPlace place{runner.rug, std::nullopt, std::nullopt};
            if (const auto at = places.find(dog); at != places.end()) place.place = at->second;
            if (const auto at = claims.find(dog); at != claims.end())
                place.startingPrice = at->second.startingPrice;
            recovered.places.push_back(place);
        }
        signature_ = Signature{meetingKey(guide.name), named->track, named->distance, named->winner};
        return recovered;
    }

    // The dog's place is `place`, or becomes it when no line gave one.
    static bool placeKnown(std::map<std::string, int>& places, const std::string& dog, int place) {
        const auto [at, added] = places.emplace(dog, place);
        return added || at->second == place;
    }

    std::span<const FormGuide> guides_;
    // Each dog's dated lines, their days beside them so that a search by day
    // need not visit every line.
    struct DatedLine {
        int day;
        const GuideRun* run;
    };
    std::unordered_map<std::string, std::vector<DatedLine>> linesOf_;
    std::map<std::string, std::vector<std::size_t>> meetings_;  // the guides of each meeting
    std::vector<std::vector<std::string>> runners_;             // each guide's runners' keys, in order
    Signature signature_;                                       // of the race decide() last recovered
};

}  // namespace

std::vector<RaceRecovery> recoverResults(std::span<const FormGuide> guides) {
    return Recovery(guides).run();
}

std::string_view unrecoveredText(Unrecovered why) {
    switch (why) {
        case Unrecovered::NoWinnerNamed:
            return "no later form line of its runners names its winner";
        case Unrecovered::LinesDisagree:
            return "the later lines of its runners disagree on its track, distance, winner or places";
        case Unrecovered::TwoRacesPossible:
            return "the race its later lines name could be another race of the card too";
        case Unrecovered::WinnerNotRunner:
            return "the winner its later lines name is not among its runners";
    }
    return {};
}

}  // namespace quendal::formats
