// Reading a race card from CSV and checking all of it before anything is
// written: header, race numbers, posts, names, scores and scratches.
#include "betting/card_csv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "betting/score_table.h"
#include "common/csv_table.h"
#include "common/numeric.h"
#include "common/seq_fields.h"
#include "common/shown_text.h"
#include "platform/cp437.h"

namespace quendal::betting {
namespace {

enum Column : std::size_t { kRace, kPost, kDog, kScore, kScratched, kColumns };
constexpr std::array<std::string_view, kColumns> kColumnNames{"race", "post", "dog", "score", "scratched"};
const std::array<CsvColumn, kColumns> kCardColumns{{
    {"race", {}, true},
    {"post", {}, true},
    {"dog", {"name"}, true},
    {"score", {}, true},
    {"scratched", {"scr"}, false},
}};

struct Entry {
    int post = 0;
    int line = 0;
    CardDog dog;
};

class CardReader {
public:
    CardReader(std::string_view label, double scale)
        : label_(label), shownLabel_(shownText(label, kLongestShownPath)), scale_(scale) {}

    CardReading read(std::string_view bytes, const std::optional<std::string>& meeting) {
        auto sheet = readCsvSheet(bytes, label_, kCardColumns);
        if (const auto* refusal = std::get_if<Refusal>(&sheet)) {
            Refusal shown = *refusal;
            if (shown.message.starts_with("the file is UTF-16"))
                shown.message = "the file is UTF-16 text: save the card as CSV in UTF-8";
            return refuse(std::move(shown));
        }
        sheet_ = std::get<CsvSheet>(std::move(sheet));
        if (sheet_.rows().empty())
            return refuse({std::string(label_), 0, "", "the card has a header row but no dogs"});
        for (const CsvRow& row : sheet_.rows())
            if (!readRow(row)) return result_;
        Card card;
        for (int race = 1; race <= kLastRace; ++race)
            if (!checkRace(race, card)) return result_;
        if (!readMeeting(meeting, card)) return result_;
        result_.card = std::move(card);
        return result_;
    }

private:
    CardReading& refuse(Refusal refusal) {
        result_.refusal = std::move(refusal);
        return result_;
    }
    bool fail(Refusal refusal) {
        refuse(std::move(refusal));
        return false;
    }
    bool fail(int line, Column column, std::string message) {
        return fail({std::string(label_), line, std::string(kColumnNames[column]), std::move(message)});
    }
    std::string cell(const CsvRow& row, Column column) const { return sheet_.cell(row, column); }

    bool readRow(const CsvRow& row) {
        const std::string raceText = cell(row, kRace), postText = cell(row, kPost);
        const auto race = csvWholeNumber(raceText, 1, kLastRace);
        if (!race) return fail(row.line, kRace, quotedText(raceText) + " is not a race number from 1 to 15");
        const auto post = csvWholeNumber(postText, 1, kMostPosts);
        if (!post) return fail(row.line, kPost, quotedText(postText) + " is not a post from 1 to 16");
        for (const Entry& other : entries_[*race]) {
            if (other.post != *post) continue;
            return fail(row.line, kPost,
                        "race " + std::to_string(*race) + " has post " + std::to_string(*post) +
                            " twice (also on line " + std::to_string(other.line) + ")");
        }
        Entry entry{static_cast<int>(*post), row.line, {}};
        const std::string scratchText = cell(row, kScratched);
        const auto scratched = betting::scratchMark(scratchText);
        if (!scratched)
            return fail(row.line, kScratched,
                        quotedText(scratchText) + std::string(betting::kNotAScratchMark));
        entry.dog.scratched = *scratched;
        std::string why;
        const auto name = betting::raceFileField(cell(row, kDog), "card", why);
        if (!name) return fail(row.line, kDog, why);
        entry.dog.name = *name;
        if (entry.dog.scratched) {
            entry.dog.score = kScratchedScore;
        } else if (!readScore(row, entry.dog)) {
            return false;
        }
        entries_[*race].push_back(std::move(entry));
        return true;
    }

    bool readScore(const CsvRow& row, CardDog& dog) {
        const std::string text = cell(row, kScore);
        if (text.empty()) return fail(row.line, kScore, "missing: every running dog needs a score");
        const auto value = csvNumber(text, sheet_.decimalComma());
        if (!value) return fail(row.line, kScore, quotedText(text) + " is not a number");
        const double scaled = *value * scale_;
        const long whole = roundToLong(scaled);
        if (!std::isfinite(scaled) || whole < lowestRunnerScore() || whole > kHighestRunnerScore) {
            return fail(row.line, kScore,
                        quotedText(text) + (scale_ == 1.0 ? "" : " scaled") + " gives " +
                            std::to_string(whole) + ", outside the running dogs' scores from " +
                            std::to_string(lowestRunnerScore()) + " to " +
                            std::to_string(kHighestRunnerScore) +
                            "; use --scale to bring the card's scores into that range");
        }
        dog.score = static_cast<int>(whole);
        return true;
    }

    bool checkRace(int race, Card& card) {
        auto& entries = entries_[race];
        if (entries.empty()) return true;
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.post < b.post; });
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int expected = static_cast<int>(i) + 1;
            if (entries[i].post == expected) continue;
            return fail(entries[i].line, kPost,
                        "race " + std::to_string(race) + " has no post " + std::to_string(expected) +
                            " (posts run from 1 without gaps)");
        }
        int runners = 0, lastScratchLine = 0;
        for (const Entry& e : entries) {
            if (e.dog.scratched) {
                lastScratchLine = std::max(lastScratchLine, e.line);
            } else {
                ++runners;
            }
        }
        if (lastScratchLine > 0 && runners < kFewestRunnersWithScratch) {
            return fail(lastScratchLine, kScratched,
                        "race " + std::to_string(race) + " keeps " + std::to_string(runners) +
                            " running dogs; a race with a scratched dog needs at least " +
                            std::to_string(kFewestRunnersWithScratch));
        }
        warnOnEqualScores(race, entries);
        for (Entry& e : entries) card.races[race].push_back(std::move(e.dog));
        return true;
    }

    void warnOnEqualScores(int race, const std::vector<Entry>& entries) {
        std::vector<int> scores;
        for (const Entry& e : entries)
            if (!e.dog.scratched) scores.push_back(e.dog.score);
        if (scores.size() < 2 ||
            std::adjacent_find(scores.begin(), scores.end(), std::not_equal_to<>()) != scores.end())
            return;
        result_.warnings.push_back(
            shownLabel_ + ", race " + std::to_string(race) + ": every running dog gets the score " +
            std::to_string(scores.front()) +
            ", so betting cannot tell them apart; spread them with --scale (for example "
            "--scale 100)");
    }

    bool readMeeting(const std::optional<std::string>& meeting, Card& card) {
        auto text = betting::raceIndexText(meeting, label_, "card");
        if (auto* refusal = std::get_if<Refusal>(&text)) return fail(*refusal);
        card.meeting = std::get<std::string>(std::move(text));
        return true;
    }

    std::string_view label_;
    std::string shownLabel_;  // as messages show it
    double scale_;
    CsvSheet sheet_;
    std::array<std::vector<Entry>, kLastRace + 1> entries_;
    CardReading result_;
};

}  // namespace

CardReading readRaceCard(std::string_view bytes, std::string_view label, double scale,
                         const std::optional<std::string>& meeting) {
    return CardReader(label, scale).read(bytes, meeting);
}

}  // namespace quendal::betting
