// Parsing the readable track source and building TRACK.REC from it.
#include "tracks/readable_tracks.h"

#include <optional>

#include "tracks/kennel_list.h"
#include "tracks/track_values.h"

namespace quendal::tracks {
namespace {

constexpr std::string_view kNumberChars = "0123456789.";

// Splits a line into words; a double-quoted word may hold blanks.
bool splitWords(std::string_view line, std::vector<std::string>& words) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

bool printable(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
    }
    return true;
}

bool plainNumber(std::string_view word, std::string_view allowed) {
    return !word.empty() && word.find_first_not_of(allowed) == std::string_view::npos;
}

std::optional<int> position(std::string_view word) {
    if (word.size() == 1 && word[0] >= '1' && word[0] <= '9') return word[0] - '0';
    return std::nullopt;
}

class Parser {
public:
    explicit Parser(std::vector<std::string>& errors) : errors_(errors) {}

    void line(int number, std::string_view text) {
        number_ = number;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        std::vector<std::string> words;
        if (!splitWords(text, words)) return fault("a double quote is not closed");
        if (words.empty() || words[0].starts_with('#')) return;
        for (const std::string& w : words) {
            if (!printable(w)) return fault("control characters are not allowed");
        }
        const std::string keyword = upper(words[0]);
        if (keyword == "TRACK") return track(words);
        if (tracks_.empty()) return fault("'" + words[0] + "' before the first track");
        if (keyword == "GRADE") return grade(words);
        if (keyword == "DISTANCE") return distance(words);
        if (keyword == "KENNEL") return kennel(words);
        fault("unknown statement '" + words[0] + "'");
    }

    std::vector<TrackData> tracks() && { return std::move(tracks_); }

private:
    void fault(const std::string& what) {
        errors_.push_back("line " + std::to_string(number_) + ": " + what);
    }

    void track(const std::vector<std::string>& words) {
        if (words.size() != 2 || words[1].empty() || words[1].size() > kInitialsWidth) {
            return fault("expected: track INITIALS (1 to 4 characters)");
        }
        if (tracks_.size() == static_cast<std::size_t>(kSlots)) return fault("more than 50 tracks");
        const std::string initials = fitText(upper(words[1]), kInitialsWidth);
        for (const TrackData& t : tracks_) {
            if (t.initials == initials) return fault("track '" + words[1] + "' is given twice");
        }
        TrackData t;
        t.initials = initials;
        tracks_.push_back(t);
    }

    void grade(const std::vector<std::string>& words) {
        const auto i = words.size() == 3 ? position(words[1]) : std::nullopt;
        if (!i || words[2].size() > kGradeWidth)
            return fault("expected: grade 1-9 CODE (up to 2 characters)");
        tracks_.back().grade[*i] = fitText(upper(words[2]), kGradeWidth);
    }

    void distance(const std::vector<std::string>& words) {
        const auto i = words.size() == 5 ? position(words[1]) : std::nullopt;
        if (!i || words[2].size() > kLabelWidth) {
            return fault("expected: distance 1-9 LABEL (up to 5 characters) RECORD-SECONDS LENGTH");
        }
        const auto record = plainNumber(words[3], kNumberChars) ? recordFromText(words[3]) : std::nullopt;
        if (!record) return fault("the record time must be 0 to 99 seconds");
        const auto length = plainNumber(words[4], kNumberChars) ? lengthFromText(words[4]) : std::nullopt;
        if (!length) return fault("the length must be 0 to 4500");
        TrackData& t = tracks_.back();
        t.distanceText[*i] = fitText(upper(words[2]), kLabelWidth);
        t.distanceRecord[*i] = static_cast<std::int16_t>(*record);
        t.distanceLength[*i] = static_cast<std::int16_t>(*length);
    }

    void kennel(const std::vector<std::string>& words) {
        if (words.size() != 3 || words[1].empty() || words[1].size() > kKennelWidth ||
            words[1].find_first_not_of(' ') == std::string::npos) {
            return fault("expected: kennel INITIALS (1 to 3 characters) PERCENT or STARTS,WINS");
        }
        const auto rating = plainNumber(words[2], "0123456789.,") ? ratingFromText(words[2]) : std::nullopt;
        if (!rating) return fault("the win rate must be 0 to 100 percent, or starts (not 0),wins");
        TrackData& t = tracks_.back();
        const std::string initials = fitText(upper(words[1]), kKennelWidth);
        bool listed = false;
        for (int j = 1; j <= kKennels; ++j) listed = listed || t.kennelInitials[j] == initials;
        if (!listed && t.kennelInitials[kKennels] != std::string(kKennelWidth, ' ')) {
            return fault("more than 50 kennels for this track");
        }
        placeKennel(t, initials, *rating);
    }

    std::vector<std::string>& errors_;
    std::vector<TrackData> tracks_;
    int number_ = 0;
};

}  // namespace

std::vector<TrackData> parseReadableTracks(std::string_view text, std::vector<std::string>& errors) {
    Parser parser(errors);
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        parser.line(++number, text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return std::move(parser).tracks();
}

std::string buildTrackFile(const std::vector<TrackData>& tracks) {
    SlotMap map{};
    std::string blocks;
    int slot = 0;
    for (const TrackData& t : tracks) {
        if (++slot > kSlots) break;
        map[slot - 1] = computeSignature(t.initials);
        blocks += encodeTrackBlock(t);
    }
    return encodeHeader(map) + blocks;
}

}  // namespace quendal::tracks
