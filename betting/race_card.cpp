// Writing a card as race files, in place of the card on file, whole: new
// files under temporary names, a journal of the moves, then the moves
// (card_lock.h).
#include "betting/race_card.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "betting/race_files.h"
#include "betting/score_table.h"
#include "common/csv_table.h"
#include "common/file_writing.h"
#include "common/seq_fields.h"
#include "common/shown_text.h"
#include "platform/cp437.h"

namespace quendal::betting {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLineEnd = "\r\n";

std::function<bool(CardStep)>& stepHook() {
    static std::function<bool(CardStep)> hook;
    return hook;
}

// False when a test makes this step fail.
bool reached(CardStep step) {
    return !stepHook() || stepHook()(step);
}

std::string shownPath(const fs::path& path) {
    return shownText(path.string(), kLongestShownPath);
}

// The moves that put the card in place of the one in the folder: the old
// race index (in any letter case) removed first, so that a program that
// reads without the lock sees no card rather than a mixture; then each
// race file not on the card (and the other-case twins of those that are);
// then each new race file moved in; the new race index last.
std::optional<std::vector<CardMove>> movesFor(const Card& card, const fs::path& folder,
                                              std::string& problem) {
    std::vector<std::string> oldIndex;
    std::vector<std::string> oldRaces;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const int slot = cardSlotOf(name);
        if (slot < 0) continue;
        if (slot == 0) {
            oldIndex.push_back(name);
        } else if (card.races[static_cast<std::size_t>(slot)].empty() || name != raceFileName(slot)) {
            oldRaces.push_back(name);
        }
    }
    if (ec) {
        problem = shownPath(folder) + ": " + ec.message();
        return std::nullopt;
    }
    std::ranges::sort(oldIndex);
    std::ranges::sort(oldRaces);
    std::vector<CardMove> moves;
    for (const auto& name : oldIndex) moves.push_back({name, ""});
    for (const auto& name : oldRaces) moves.push_back({name, ""});
    for (int slot = 1; slot <= kLastRace; ++slot) {
        if (card.races[static_cast<std::size_t>(slot)].empty()) continue;
        moves.push_back({temporaryCardName(raceFileName(slot)), raceFileName(slot)});
    }
    moves.push_back({temporaryCardName(kRaceIndexName), std::string(kRaceIndexName)});
    return moves;
}

}  // namespace

std::optional<std::string> raceFileField(std::string_view utf8, std::string_view source, std::string& why) {
    if (utf8.empty()) {
        why = "the name is empty";
        return std::nullopt;
    }
    if (utf8.find('"') != std::string_view::npos) {
        why = quotedText(utf8) + " holds a double quote, which a race file cannot hold";
        return std::nullopt;
    }
    if (!isWellFormedUtf8(utf8)) {
        why = quotedText(utf8) + " is not UTF-8 text: save the " + std::string(source) + " as CSV in UTF-8";
        return std::nullopt;
    }
    auto text = utf8ToCp437(utf8);
    if (!text) {
        why = quotedText(utf8) +
              " holds a character that a race file cannot hold (it has no code page 437 form)";
        return std::nullopt;
    }
    // The glyphs of the control range (→ is byte 26, ♪ byte 13) would end
    // the field, the line or the whole file for the race file reader.
    if (std::any_of(text->begin(), text->end(), [](char c) { return static_cast<unsigned char>(c) < 32; })) {
        why = quotedText(utf8) +
              " holds a character whose code page 437 byte a race file would read as a control code";
        return std::nullopt;
    }
    if (text->size() > kMaxFieldLength) {
        why = quotedText(utf8) + " is longer than " + std::to_string(kMaxFieldLength) + " characters";
        return std::nullopt;
    }
    return text;
}

std::optional<bool> scratchMark(std::string_view text) {
    const std::string mark = csvKey(text);
    for (std::string_view yes : {"y", "yes", "true", "1", "s"})
        if (mark == yes) return true;
    for (std::string_view no : {"", "n", "no", "false", "0"})
        if (mark == no) return false;
    return std::nullopt;
}

std::variant<std::string, Refusal> raceIndexText(const std::optional<std::string>& meeting,
                                                 std::string_view label, std::string_view source) {
    if (meeting && meeting->empty())
        return Refusal{"", 0, "--meeting", "the meeting's text is empty (betting would show no races)"};
    const std::string text =
        meeting ? *meeting : std::filesystem::path(std::string(label)).filename().string();
    std::string why;
    if (auto cp437 = raceFileField(text, source, why)) return std::move(*cp437);
    if (meeting) return Refusal{"", 0, "--meeting", why};
    return Refusal{std::string(label), 0, "",
                   "the file's name " + why + "; give the meeting's text with --meeting"};
}

int lowestRunnerScore() {
    int widest = 0;
    for (int step = 1; step <= 6; ++step) widest = std::max<int>(widest, closenessLimit(step));
    return kScratchedScore + widest;
}

std::string raceFileBytes(const std::vector<CardDog>& dogs) {
    std::string bytes = std::to_string(dogs.size()) + std::string(kLineEnd);
    for (const CardDog& dog : dogs) {
        bytes += "\"" + dog.name + "\"," + std::to_string(dog.score) + std::string(kLineEnd);
    }
    return bytes;
}

std::string raceIndexBytes(const std::string& meeting) {
    return "\"" + meeting + "\"" + std::string(kLineEnd);
}

bool writeRaceCard(const Card& card, const fs::path& folder, std::string& problem) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        problem = shownPath(folder) + ": " + ec.message();
        return false;
    }
    CardLockFault fault = CardLockFault::None;
    const std::optional<CardLock> lock = CardLock::take(folder, true, fault, problem);
    if (!lock) return false;
    return writeRaceCard(card, *lock, problem);
}

bool writeRaceCard(const Card& card, const CardLock& lock, std::string& problem) {
    const fs::path& folder = lock.folder();
    const std::optional<std::vector<CardMove>> moves = movesFor(card, folder, problem);
    if (!moves) return false;
    constexpr std::string_view kAsItWas = "; the card on file is as it was";

    // The new files under their temporary names. Until the journal is in
    // place a failure removes them, which leaves the old card.
    std::vector<fs::path> written;
    auto undo = [&] {
        for (const fs::path& file : written) ::unlink(file.c_str());
        problem += kAsItWas;
        return false;
    };
    for (const CardMove& move : *moves) {
        if (move.to.empty()) continue;
        const int slot = cardSlotOf(move.to);
        const std::string bytes = slot == 0 ? raceIndexBytes(card.meeting)
                                            : raceFileBytes(card.races[static_cast<std::size_t>(slot)]);
        const fs::path temporary = folder / move.from;
        if (!writeSyncedFile(temporary, bytes, problem)) return undo();
        written.push_back(temporary);
        if (!reached(CardStep::TemporaryWritten)) {
            problem = shownPath(temporary) + ": " + std::strerror(EIO);
            return undo();
        }
    }
    const fs::path journal = folder / std::string(kCardJournalName);
    const fs::path journalTemporary = folder / temporaryCardName(kCardJournalName);
    if (!writeSyncedFile(journalTemporary, cardJournalText(*moves), problem)) return undo();
    written.push_back(journalTemporary);
    if (!reached(CardStep::JournalWritten)) {
        problem = shownPath(journal) + ": " + std::strerror(EIO);
        return undo();
    }
    // The new files' names reach the disk before a journal that names them can.
    if (!syncFolder(folder, problem)) return undo();
    if (::rename(journalTemporary.c_str(), journal.c_str()) != 0) {
        problem = shownPath(journal) + ": " + std::strerror(errno);
        return undo();
    }
    // The new card is decided: from here a stop leaves it to the next
    // program that reads the card to complete. The journal itself must be on
    // the disk before the first move: a move it does not survive would leave
    // a mixture that nothing names. A later failed sync is told at the end,
    // as what it is.
    const std::string decided = "; the new card is put in place by the next program that reads the card";
    {
        std::string why;
        if (!syncFolder(folder, why) || !reached(CardStep::JournalComplete)) {
            problem = (why.empty() ? shownPath(folder) + ": " + std::strerror(EIO) : why) + decided;
            return false;
        }
    }
    std::string unsynced;
    auto sync = [&](CardStep step) {
        std::string why;
        const bool ok = syncFolder(folder, why) && reached(step);
        if (!ok && unsynced.empty())
            unsynced = why.empty() ? shownPath(folder) + ": " + std::strerror(EIO) : why;
    };
    if (!makeCardMoves(
            folder, *moves, [] { return reached(CardStep::Moved); }, problem)) {
        problem += decided;
        return false;
    }
    sync(CardStep::MovesSynced);
    // A journal that stays is harmless: completing it again changes nothing.
    ::unlink(journal.c_str());
    sync(CardStep::JournalRemoved);
    if (!unsynced.empty()) {
        problem = unsynced + "; the new card is in place, but it may not survive a power cut";
        return false;
    }
    return true;
}

void setCardStepHook(std::function<bool(CardStep)> hook) {
    stepHook() = std::move(hook);
}

}  // namespace quendal::betting
