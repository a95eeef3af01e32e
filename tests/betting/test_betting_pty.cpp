// The real betting program on the demo disk in a pseudo-terminal: a whole
// session through every analysis, keys as a terminal sends them, screens as
// a terminal emulator shows them, and the printer file read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "betting/analysis.h"
#include "betting/betting_profile.h"
#include "betting/race_files.h"
#include "betting/report.h"
#include "tests/pty/pty_harness.h"
#include "tests/support/test_support.h"

namespace quendal::betting {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

using pty::keys::kUp;
constexpr auto kWait = 5s;
constexpr std::string_view kPagingPrompt = "[P]RINT, [C]ONTINUE:";

// The demo disk laid out in a fresh working folder.
struct DemoDisk {
    quendal::test_support::TempFolder folder;
    DemoDisk() {
        for (const auto& entry : fs::directory_iterator(fs::path(QUENDAL_DEMO_DIR) / "betting")) {
            fs::copy_file(entry.path(), folder / entry.path().filename().string());
        }
        fs::copy_file(fs::path(QUENDAL_DEMO_DIR) / "CONFIG.FIL", folder / "CONFIG.FIL");
        fs::copy_file(fs::path(QUENDAL_IMAGE_DIR) / "S004.SCN", folder / "S004.SCN");
        fs::create_symlink(QUENDAL_MENU, folder / "MENU.EXE");
    }
};

::testing::AssertionResult expect(pty::PtySession& s, std::string_view text) {
    if (s.waitForText(text, kWait)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waiting for " << text << "\n" << s.screenText();
}

// The row shows the text, not followed by a digit ("Race # 1" is not "Race # 10").
bool rowShows(pty::PtySession& s, int row, std::string_view text) {
    const std::string line = s.rowText(row);
    const auto at = line.find(text);
    return at != std::string::npos && (at + text.size() == line.size() ||
                                       !std::isdigit(static_cast<unsigned char>(line[at + text.size()])));
}

// Waits for a report page: its race line on row 5, its title on row 7, its
// body (when given) and the paging prompt on row 22. The prompt alone says
// nothing: the page before showed the same prompt, and a new page reaches
// the terminal top down, so it stands there while the rows above are still
// those of the old page or half drawn.
::testing::AssertionResult expectPage(pty::PtySession& s, int race, std::string_view title,
                                      std::string_view body) {
    const std::string raceLine = "Race # " + std::to_string(race);
    const bool shown = s.waitUntil(
        [&] {
            return rowShows(s, 5, raceLine) && s.rowText(7).find(title) != std::string::npos &&
                   (body.empty() || s.screenText().find(body) != std::string::npos) &&
                   s.rowText(22).find(kPagingPrompt) != std::string::npos;
        },
        kWait);
    if (shown) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waiting for " << raceLine << ", " << title << "\n"
                                         << s.screenText();
}

// Where a text stands in what the program wrote to the terminal, from `from`.
std::size_t writtenAt(pty::PtySession& s, std::string_view text, std::size_t from = 0) {
    return s.output().find(text, from);
}

// The printer lines of one analysis of a demo race, as the report frame
// prints them (CR LF ended), from a headless reading of the same disk.
std::string printedFrame(const fs::path& folder, int race, char letter) {
    HeadlessMachine machine(folder);
    Module module(machine, kBettingProfile);
    ScoreTable table;
    loadRaceFiles(module, table);
    rankScores(table);
    CarriedState carried;
    ReportWriter writer(module, table);
    for (const Decision& d : decideRace(table, race, std::string(1, letter), carried)) writer.print(d);
    std::string bytes;
    for (const std::string& line : machine.printed()) bytes += line + "\r\n";
    return bytes;
}

int occurrences(const std::string& text, const std::string& part) {
    int found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

TEST(BettingPty, AWholeSessionOnTheDemoDisk) {
    DemoDisk disk;
    pty::PtySession s(QUENDAL_BETTING, disk.folder.path());
    ASSERT_TRUE(expect(s, "Continue?"));
    EXPECT_TRUE(s.waitForRow(5, "Races on file from Riverside Park, Saturday 13 June", kWait))
        << s.screenText();
    EXPECT_TRUE(s.waitForRow(2, "Quendal -- Betting Analysis", kWait)) << s.screenText();

    s.send("y");
    ASSERT_TRUE(expect(s, "The following races were found."));
    // The loading lines reached the terminal, in order, before the races-found page.
    const std::size_t reading = writtenAt(s, "wait...Reading");
    ASSERT_NE(reading, std::string::npos) << s.output();
    const std::size_t sorting = writtenAt(s, "scores...", reading);
    ASSERT_NE(sorting, std::string::npos) << s.output();
    EXPECT_NE(writtenAt(s, "following", sorting), std::string::npos) << s.output();
    // The list stands below the heading: wait for it rather than read it at once.
    EXPECT_TRUE(s.waitForRow(7, " 1  2  3  4  5  6  7  8  9  10 ", kWait)) << s.screenText();
    ASSERT_TRUE(expect(s, "Do you wish to continue?"));
    s.send("Y");

    // Race 1: every analysis; race 2 then Up back to race 1, which is answered again.
    ASSERT_TRUE(expect(s, "analysis for race # 1"));
    s.send("ABCDEF\r");
    ASSERT_TRUE(expect(s, "analysis for race # 2"));
    s.send(kUp);
    ASSERT_TRUE(expect(s, "analysis for race # 1"));
    s.send("abcdef\r");
    ASSERT_TRUE(expect(s, "analysis for race # 2"));
    s.send("\r");
    for (int race = 3; race <= 6; ++race) {
        ASSERT_TRUE(expect(s, "analysis for race # " + std::to_string(race)));
        s.send("\r");
    }
    // Race 7: the Daily Double is refused, the Quinella too close to call.
    ASSERT_TRUE(expect(s, "analysis for race # 7"));
    s.send("BD\r");
    for (int race = 8; race <= 9; ++race) {
        ASSERT_TRUE(expect(s, "analysis for race # " + std::to_string(race)));
        s.send("\r");
    }
    // Race 10 is the last: no Daily Double from it.
    ASSERT_TRUE(expect(s, "analysis for race # 10"));
    s.send("b\r");
    ASSERT_TRUE(expect(s, "Insufficient races for Daily Double."));
    s.send("x");
    ASSERT_TRUE(s.waitUntil([&] { return s.screenText().find("Insufficient") == std::string::npos; }, kWait));
    s.send("e\r");

    ASSERT_TRUE(expect(s, "Results options"));
    s.send("3\r");  // both screen and printer

    struct Page {
        int race;
        std::string title, body;
    } pages[] = {
        {1, "WIN, PLACE, SHOW", "Bet dog  7 at odds 1-2 or better"},
        {1, "DAILY DOUBLE", ""},
        {1, "EXACTA", ""},
        {1, "QUINELLA", ""},
        {1, "TRIFECTA", ""},
        {1, "PIC SIX", ""},
        {7, "DAILY DOUBLE", "Do NOT bet -- too close to call."},
        {7, "QUINELLA", "Too close to call"},
        {10, "TRIFECTA", ""},
    };
    // No two pages in a row share race and title, so each wait below can only
    // be met by the page it names.
    for (const Page& page : pages) {
        ASSERT_TRUE(expectPage(s, page.race, page.title, page.body));
        // P is refused (the printer has the page already: the counts below
        // show nothing printed twice); C shows the next page.
        s.send("pc");
    }
    ASSERT_TRUE(expect(s, "Run results again?"));
    const std::string printed = quendal::test_support::readFile(disk.folder / "PRINTER.TXT");

    // Screen only: P on a page prints exactly that page and shows it again,
    // C then shows the next page.
    s.send("y");
    ASSERT_TRUE(expect(s, "Results options"));
    s.send("1\r");
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        ASSERT_TRUE(expectPage(s, pages[i].race, pages[i].title, pages[i].body));
        s.send(i == 0 || i + 1 == std::size(pages) ? "pc" : "c");
    }
    ASSERT_TRUE(expect(s, "Run results again?"));
    EXPECT_EQ(quendal::test_support::readFile(disk.folder / "PRINTER.TXT"),
              printed + printedFrame(disk.folder.path(), 1, 'A') + printedFrame(disk.folder.path(), 10, 'E'));

    s.send("n");
    ASSERT_TRUE(expect(s, "Leave Quendal"));  // MENU has started in its place
    s.send("4");
    EXPECT_TRUE(s.waitForExit(kWait));
    EXPECT_TRUE(pty::sameModes(s.modesBefore(), s.modesNow())) << pty::describeModes(s.modesNow());

    EXPECT_EQ(occurrences(printed, " " + std::string(78, '=') + "\r\n"),
              10);  // every race, also those without analyses
    // Each result printed once: P at a page was refused while the printer was on.
    const std::pair<std::string, int> titles[] = {{"WIN, PLACE, SHOW", 1}, {"DAILY DOUBLE", 2},
                                                  {"EXACTA", 1},           {"QUINELLA", 2},
                                                  {"TRIFECTA", 2},         {"PIC SIX", 1}};
    for (const auto& [title, times] : titles) EXPECT_EQ(occurrences(printed, title + "\r\n"), times) << title;
    EXPECT_NE(printed.find("Bet dog  7 at odds 1-2 or better\r\n"), std::string::npos);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'),
              std::count(printed.begin(), printed.end(), '\r'));
    EXPECT_EQ(printed.find('\f'), std::string::npos);
}

}  // namespace
}  // namespace quendal::betting
