// Parsing the readable text of TRACK.REC and building TRACK.REC from it.
#include "tracks/readable_tracks.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/shown_text.h"
#include "platform/ascii.h"
#include "tracks/kennel_list.h"
#include "tracks/readable_track_words.h"
#include "tracks/track_values.h"

namespace quendal::tracks {
namespace {

// Turns readable text into tracks, and tracks into the bytes of a TRACK.REC. parseReadableTracks
// feeds numbered lines to one Parser, which splits each into words and hands them to the method
// for its keyword. A track statement appends a track, and the other statements change the last one
// appended, so their order in the text matters. The first fault is kept as the refusal and ends
// the parse. buildTrackFile then works by slot number, not by the order of the tracks, to write
// the header and the blocks.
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
        // A quote opens a quoted word only at the start of a word; further in, it is an ordinary
        // character. An empty pair of quotes gives an empty word, which is how blank initials or
        // codes are written.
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

bool printable(std::string_view text) {
    for (char c : text) {
        if (isControlByte(c)) return false;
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

// A whole number from 1 to highest, digits only.
std::optional<int> wholeNumber(std::string_view word, int highest) {
    // At most three digits reach std::stoi, so it cannot throw. Leading zeros pass, 007 being 7,
    // and 0 fails the lower bound.
    if (word.empty() || word.size() > 3 || !plainNumber(word, "0123456789")) return std::nullopt;
    const int value = std::stoi(std::string(word));
    return value >= 1 && value <= highest ? std::optional<int>(value) : std::nullopt;
}

bool blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

constexpr std::string_view kNotCodePage437 =
    "a text is not UTF-8, or holds a character that code page 437 cannot show";
constexpr std::string_view kTrackForm = "expected: track INITIALS (1 to 4 characters)";

// Holds the tracks read so far and the first fault. Once line has returned false, the caller must
// stop and take the refusal; otherwise the tracks are taken after the last line. Both getters move
// their member out, so each is called on a parser that is finished with.
class Parser {
public:
    // Reads one line; false once a fault is found (the refusal says which).
    bool line(int number, std::string_view text) {
        number_ = number;
        // Cleared for each line, so that a fault found before the keyword is known does not carry
        // the statement of the line before.
        statement_ = {};
        read(text);
        return !refusal_;
    }

    std::vector<ReadableTrack> tracks() && { return std::move(tracks_); }
    std::optional<Refusal> refusal() && { return std::move(refusal_); }

private:
    void read(std::string_view text) {
        // The text is cut at the line feed alone, so a line ending in CR LF still has its carriage
        // return here.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        std::vector<std::string> words;
        if (!splitWords(text, words)) return fault("a double quote is not closed");
        if (words.empty() || words[0].starts_with('#')) return;
        for (const std::string& w : words) {
            if (!printable(w)) return fault("control characters are not allowed");
        }
        const std::string keyword = asciiUpper(words[0]);
        // This check is what lets the other statements use tracks_.back() without testing for an
        // empty list.
        if (tracks_.empty() && keyword != "TRACK")
            return fault("'" + shownText(words[0]) + "' before the first track");
        // A statement's faults name it as their field.
        for (std::string_view known : {"track", "grade", "distance", "kennel", "entry"}) {
            // The view points at a string literal, so it stays valid after the loop and after the
            // line.
            if (keyword == asciiUpper(known)) statement_ = known;
        }
        if (keyword == "TRACK") return track(words);
        if (keyword == "GRADE") return grade(words);
        if (keyword == "DISTANCE") return distance(words);
        if (keyword == "KENNEL") return kennel(words);
        if (keyword == "ENTRY") return entry(words);
        fault("unknown statement '" + shownText(words[0]) + "'");
    }

    void fault(std::string_view what) {
        // Only the first fault is kept. The file name stays empty for the caller to fill in.
        if (!refusal_) refusal_ = Refusal{"", number_, std::string(statement_), std::string(what)};
    }

    // A number as typed (read by `typed`) or stored (=N); a fault when neither.
    template <class Typed>
    std::optional<int> number(std::string_view word, std::string_view allowed, Typed typed,
                              std::string_view rangeFault) {
        // The "=" alone decides the path: a malformed stored number such as =12x is a fault and is
        // not tried as a typed one. A stored number also skips the range of the typed form, so
        // =9999 can stand where a rating is expected.
        if (isStoredNumber(word)) {
            const auto stored = storedNumber(word);
            if (!stored) fault("a stored number (=N) must be a whole number from -32768 to 32767");
            return stored;
        }
        // The character check comes first, so the typed reader sees only the characters allowed
        // for this value.
        const auto value = plainNumber(word, allowed) ? typed(word) : std::nullopt;
        if (!value) fault(rangeFault);
        return value;
    }

    void track(const std::vector<std::string>& words) {
        std::optional<int> slot, signature;
        // The keyword and initials make two words and each option adds two, so an odd count means
        // an option without its value. An option given twice falls through to the last branch and
        // is a fault as well.
        bool placeFault = words.size() < 2 || words.size() % 2 != 0;
        for (std::size_t i = 2; !placeFault && i + 1 < words.size(); i += 2) {
            const std::string word = asciiUpper(words[i]);
            if (word == "SLOT" && !slot) {
                slot = wholeNumber(words[i + 1], kSlots);
                placeFault = !slot;
            } else if (word == "SIGNATURE" && !signature) {
                // 0 is not accepted, because a zero byte in the slot map marks a free slot.
                signature = wholeNumber(words[i + 1], 255);
                placeFault = !signature;
            } else {
                placeFault = true;
            }
        }
        // This must come before the first use of words[1].
        if (words.size() < 2) return fault(kTrackForm);
        if (placeFault)
            return fault(words.size() == 2 ? kTrackForm
                                           : "expected: track INITIALS slot 1-50 signature 1-255");
        const auto initials = storedText(words[1]);
        if (!initials) return fault(kNotCodePage437);
        // Blank initials only come from a damaged file, whose slot the text names.
        if (initials->size() > kInitialsWidth || (initials->empty() && !slot)) return fault(kTrackForm);
        // Without a slot the track follows the last one in the text, not the highest slot: after
        // slot 7 and then slot 3, the next track goes to 4. After slot 50 this gives 51, which is
        // refused.
        const int at = slot ? *slot : (tracks_.empty() ? 1 : tracks_.back().slot + 1);
        if (at > kSlots) return fault("more than 50 tracks");
        const std::string filled = fitText(*initials, kInitialsWidth);
        for (const ReadableTrack& t : tracks_) {
            if (t.slot == at) return fault("slot " + std::to_string(at) + " is given twice");
            // The same initials may appear again only when the later line names its slot. The
            // space-filled form is compared, since that is how the initials are kept.
            if (!slot && t.track.initials == filled)
                return fault("track '" + shownText(words[1]) + "' is given twice");
        }
        ReadableTrack t;
        t.track.initials = filled;
        t.slot = at;
        t.signature = static_cast<std::uint8_t>(signature ? *signature : computeSignature(filled));
        tracks_.push_back(t);
    }

    void grade(const std::vector<std::string>& words) {
        // The code is converted only when the position is good. Once the form check has passed, a
        // missing code can therefore only mean that the conversion failed.
        const auto i = words.size() == 3 ? position(words[1]) : std::nullopt;
        const auto code = i ? storedText(words[2]) : std::nullopt;
        if (!i || (code && code->size() > kGradeWidth))
            return fault("expected: grade 1-9 CODE (up to 2 characters)");
        if (!code) return fault(kNotCodePage437);
        tracks_.back().track.grade[*i] = fitText(*code, kGradeWidth);
    }

    void distance(const std::vector<std::string>& words) {
        const auto i = words.size() == 5 ? position(words[1]) : std::nullopt;
        const auto label = i ? storedText(words[2]) : std::nullopt;
        if (!i || (label && label->size() > kLabelWidth)) {
            return fault("expected: distance 1-9 LABEL (up to 5 characters) RECORD-SECONDS LENGTH");
        }
        if (!label) return fault(kNotCodePage437);
        // Both numbers are read before anything is stored, so a refused line leaves the track's
        // distance as it was.
        const auto record =
            number(words[3], kNumberChars, recordFromText, "the record time must be 0 to 99 seconds");
        if (!record) return;
        const auto length = number(words[4], kNumberChars, lengthFromText, "the length must be 0 to 4500");
        if (!length) return;
        TrackData& t = tracks_.back().track;
        t.distanceText[*i] = fitText(*label, kLabelWidth);
        t.distanceRecord[*i] = static_cast<std::int16_t>(*record);
        t.distanceLength[*i] = static_cast<std::int16_t>(*length);
    }

    std::optional<int> rating(std::string_view word) {
        // The comma is allowed here alone, for the starts and wins form such as 20,5.
        return number(word, "0123456789.,", ratingFromText,
                      "the win rate must be 0 to 100 percent, or starts (not 0),wins");
    }

    void kennel(const std::vector<std::string>& words) {
        const auto initials = words.size() == 3 ? storedText(words[1]) : std::nullopt;
        if (words.size() != 3 ||
            (initials && (initials->empty() || initials->size() > kKennelWidth || blank(*initials)))) {
            return fault("expected: kennel INITIALS (1 to 3 characters) PERCENT or STARTS,WINS");
        }
        if (!initials) return fault(kNotCodePage437);
        const auto value = rating(words[2]);
        if (!value) return;
        TrackData& t = tracks_.back().track;
        const std::string filled = fitText(*initials, kKennelWidth);
        bool listed = false;
        for (int j = 1; j <= kKennels; ++j) listed = listed || t.kennelInitials[j] == filled;
        // placeKennel would push the last entry out of a full list without a word, so a new kennel
        // is refused while entry 50 is taken. A kennel already listed is let through, as it only
        // changes its rating and place.
        if (!listed && t.kennelInitials[kKennels] != std::string(kKennelWidth, ' ')) {
            return fault("more than 50 kennels for this track");
        }
        placeKennel(t, filled, *value);
    }

    void entry(const std::vector<std::string>& words) {
        const auto j = words.size() == 4 ? wholeNumber(words[1], kKennels) : std::nullopt;
        const auto initials = j ? storedText(words[2]) : std::nullopt;
        if (!j || (initials && initials->size() > kKennelWidth)) {
            return fault("expected: entry 1-50 INITIALS (up to 3 characters) PERCENT or STARTS,WINS");
        }
        if (!initials) return fault(kNotCodePage437);
        const auto value = rating(words[3]);
        if (!value) return;
        TrackData& t = tracks_.back().track;
        // Written straight to the numbered entry, without placeKennel, so the order in the text is
        // kept even when it is not the ranked one. Blank initials are accepted here, unlike in a
        // kennel line, and a second line for the same entry replaces the first.
        t.kennelInitials[*j] = fitText(*initials, kKennelWidth);
        t.kennelRating[*j] = static_cast<std::int16_t>(*value);
    }

    std::vector<ReadableTrack> tracks_;
    std::optional<Refusal> refusal_;
    int number_ = 0;
    std::string_view statement_;  // the statement of the line, once known
};

}  // namespace

std::variant<std::vector<ReadableTrack>, Refusal> parseReadableTracks(std::string_view text) {
    Parser parser;
    int number = 0;
    while (!text.empty()) {
        // Without a line feed, end is npos and substr takes the rest as the last line. A line feed
        // at the very end leaves no text and so adds no extra line; an empty text gives no tracks.
        const std::size_t end = text.find('\n');
        if (!parser.line(++number, text.substr(0, end))) return *std::move(parser).refusal();
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return std::move(parser).tracks();
}

std::string buildTrackFile(const std::vector<ReadableTrack>& tracks) {
    // The map counts slots from 0 and inSlot from 1. Slots that no track claims keep a zero byte
    // and a null pointer, which mark them as free below.
    SlotMap map{};
    std::array<const TrackData*, kSlots + 1> inSlot{};
    int last = 0;
    for (const ReadableTrack& t : tracks) {
        // The slots come from the caller, so those outside 1 to 50 are left out before they index
        // either array. If two tracks name one slot, the later one is written.
        if (t.slot < 1 || t.slot > kSlots) continue;
        map[t.slot - 1] = t.signature;
        inSlot[t.slot] = &t.track;
        last = std::max(last, t.slot);
    }
    // Blocks follow the header in slot order without gaps. Tracks in slots 1 and 3 give three
    // blocks, the second filled by missingBytes so that the third starts at its own offset; with
    // no tracks, the header stands alone.
    std::string bytes = encodeHeader(map);
    for (int slot = 1; slot <= last; ++slot)
        bytes +=
            inSlot[slot] ? encodeTrackBlock(*inSlot[slot]) : missingBytes(blockOffset(slot), kBlockBytes);
    return bytes;
}

std::string buildTrackFile(const std::vector<TrackData>& tracks) {
    std::vector<ReadableTrack> placed;
    for (const TrackData& t : tracks) {
        // Tracks after the fiftieth are dropped without a fault, as there is no slot for them.
        if (placed.size() == static_cast<std::size_t>(kSlots)) break;
        placed.push_back({t, static_cast<int>(placed.size()) + 1, computeSignature(t.initials)});
    }
    return buildTrackFile(placed);
}

}  // namespace quendal::tracks
