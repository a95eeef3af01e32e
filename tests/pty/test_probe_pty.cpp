// The terminal backend end to end: the probe program runs in a pseudo-
// terminal and its screen is read through libvterm.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "platform/cp437.h"
#include "tests/pty/pty_harness.h"
#include "tests/support/test_support.h"

namespace quendal::pty {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr auto kWait = 5s;
// Text from row 1 of the probe's glyph page. It is absent from the framed page and the second
// probe, so finding it means the glyph page is on the screen.
constexpr std::string_view kProbeTitle = "QUENDAL PROBE";
constexpr int kAnswerRow = 23;
constexpr int kSampleRow = 12;

// The column where a word starts on a row of the emulated screen.
int columnOf(const PtySession& s, int row, std::string_view word) {
    // Compares cell by cell instead of searching rowText, where a glyph of several bytes would
    // shift the position. A four-letter word on 80 columns is last tried at 77, since 77 + 4 - 1 =
    // 80. The leftmost match wins: "BLUE" finds the sample of that name because it stands before
    // WHITEONBLUE. 0 means not found.
    for (int c = 1; c + static_cast<int>(word.size()) - 1 <= s.cols(); ++c) {
        std::string text;
        for (std::size_t i = 0; i < word.size(); ++i) text += s.cell(row, c + static_cast<int>(i)).text;
        if (text == word) return c;
    }
    return 0;
}

// Where the probe shows code page 437 code b.
CellInfo glyph(const PtySession& s, int b) {
    // Mirrors the layout in showGlyphPage: 0xC9 is 201, so row 3 + 6 = 9 and column 9 + 2 * 9 =
    // 27. It holds only while the grid starts at the screen's top left corner.
    return s.cell(3 + b / 32, 9 + 2 * (b % 32));
}

// GoogleTest builds a new fixture for each test, so each one has its own folder. That folder is
// also the probe's working folder, where tests put files for the probe and read what it prints.
class ProbeTest : public ::testing::Test {
protected:
    // Returns without waiting for output, so a test must wait for the text it needs before it
    // types or looks at cells.
    std::unique_ptr<PtySession> start(std::vector<std::string> env = {}, int cols = 80, int rows = 24) {
        auto s = std::make_unique<PtySession>(QUENDAL_PROBE, folder.path(), cols, rows, std::move(env));
        return s;
    }
    void expectModesRestored(const PtySession& s) {
        EXPECT_TRUE(sameModes(s.modesBefore(), s.modesNow()))
            << "before: " << describeModes(s.modesBefore()) << "\nafter:  " << describeModes(s.modesNow());
    }
    quendal::test_support::TempFolder folder;
};

TEST_F(ProbeTest, GlyphsColoursAndHiddenCursor) {
    auto s = start();
    ASSERT_TRUE(s->waitForText(kProbeTitle, kWait)) << s->screenText();
    // The command field is drawn after the glyphs and the samples, so once it shows, the page is
    // complete.
    ASSERT_TRUE(s->waitForText("Command:", kWait)) << s->screenText();

    const std::pair<int, std::string_view> glyphs[] = {
        {0x01, "☺"}, {0x03, "♥"}, {0x1B, "←"}, {0x7F, "⌂"}, {0x82, "é"}, {0xB3, "│"}, {0xC9, "╔"},
        {0xCD, "═"}, {0xDB, "█"}, {0xDC, "▄"}, {0xDF, "▀"}, {0xE1, "ß"}, {0x41, "A"}, {0xB0, "░"},
    };
    for (const auto& [code, text] : glyphs) EXPECT_EQ(glyph(*s, code).text, text) << "code " << code;

    // The expected numbers are the probe's attribute bytes in xterm's order, where red and blue
    // change places. WHITEONBLUE is 0x1F: foreground 15 stays 15, background 1 becomes 4. BLINK is
    // 0x87: the top bit blinks and the rest is 7 on 0.
    struct Colour {
        std::string_view word;
        int fg, bg;
        bool blink;
    };
    // xterm palette order: 1 red, 4 blue, 7 white; 8-15 bright.
    const Colour colours[] = {
        {"BLUE", 4, 0, false},         {"RED", 1, 0, false},     {"BRIGHTRED", 9, 0, false},
        {"WHITEONBLUE", 15, 4, false}, {"REVERSE", 0, 7, false}, {"BLINK", 7, 0, true},
        {"GREY", 7, 0, false},
    };
    for (const Colour& c : colours) {
        const int column = columnOf(*s, kSampleRow, c.word);
        // Checked before the cell is read, because column 0 lies off the screen and would give a
        // default cell with misleading colours.
        ASSERT_GT(column, 0) << c.word << " in " << s->rowText(kSampleRow);
        const CellInfo cell = s->cell(kSampleRow, column);
        EXPECT_EQ(cell.fg, c.fg) << c.word;
        EXPECT_EQ(cell.bg, c.bg) << c.word;
        EXPECT_EQ(cell.blink, c.blink) << c.word;
    }
    EXPECT_FALSE(s->cursorVisible());
}

TEST_F(ProbeTest, KeysAsATerminalSendsThem) {
    auto s = start();
    ASSERT_TRUE(s->waitForText("Command:", kWait)) << s->screenText();
    // Arrows are sent in both the application form (ESC O A) and the normal form (ESC [ A), and
    // both must give 72. Letters come back in upper case, and both 0x7F and \b rub out one
    // character, so a, b, 0x7F, c gives AC. That literal is split because "\x7fc" would be read as
    // a single hex escape.
    struct Case {
        std::string_view bytes;
        std::string_view answer;
    };
    // Consecutive answers differ, so each wait sees the new one.
    const Case cases[] = {
        {"\x1bOA", "TEXT=[] EXT=72"},
        {"\x1b[B", "TEXT=[] EXT=80"},
        {"\x1bOP", "TEXT=[] EXT=59"},
        {"\x1b[A", "TEXT=[] EXT=72"},
        {"ab\x7f"
         "c\r",
         "TEXT=[AC] EXT=0"},
        {"\x1b[6~", "TEXT=[] EXT=81"},
        {"xy\bz\r", "TEXT=[XZ] EXT=0"},
        {"\x1bOD", "TEXT=[] EXT=75"},
        {"q\n", "TEXT=[Q] EXT=0"},
        {"\x1b[2~", "TEXT=[] EXT=82"},
        {"\x1b[3~", "TEXT=[] EXT=83"},
        {"\x1b[21~", "TEXT=[] EXT=68"},
        {"\xc3\xa9\r", "TEXT=[é] EXT=0"},
        {"\x1bOH", "TEXT=[] EXT=71"},
        {"\x1bOF", "TEXT=[] EXT=79"},
    };
    for (const Case& c : cases) {
        s->send(c.bytes);
        EXPECT_TRUE(s->waitForRow(kAnswerRow, c.answer, kWait))
            << "sent " << ::testing::PrintToString(std::string(c.bytes))
            << ", row 23: " << s->rowText(kAnswerRow);
    }
    // A sequence split by a slow link is still one key.
    s->send("\x1b");
    // The pause makes the probe read the escape byte on its own before the rest arrives. The last
    // answer in the table was 79, so 80 can come only from this key.
    s->pump(100ms);
    s->send("[B");
    EXPECT_TRUE(s->waitForRow(kAnswerRow, "TEXT=[] EXT=80", kWait)) << s->rowText(kAnswerRow);
}

TEST_F(ProbeTest, NoColourGivesTheMonochromeMapping) {
    auto s = start({"NO_COLOR=1"});
    ASSERT_TRUE(s->waitForText("Command:", kWait)) << s->screenText();
    const std::string samples = s->rowText(kSampleRow);
    // BLANK has attribute 0x00, which the monochrome mapping shows as blanks, so the word itself
    // must be missing from the row.
    EXPECT_EQ(samples.find("BLANK"), std::string::npos) << samples;
    const CellInfo blue = s->cell(kSampleRow, columnOf(*s, kSampleRow, "BLUE"));
    EXPECT_TRUE(blue.underline);
    // -1 is the terminal's default colour: the blue is carried by the underline alone.
    EXPECT_EQ(blue.fg, -1);
    EXPECT_TRUE(s->cell(kSampleRow, columnOf(*s, kSampleRow, "REVERSE")).reverse);
    const CellInfo bright = s->cell(kSampleRow, columnOf(*s, kSampleRow, "BRIGHTRED"));
    EXPECT_TRUE(bright.bold);
    EXPECT_EQ(bright.fg, -1);
    EXPECT_TRUE(s->cell(kSampleRow, columnOf(*s, kSampleRow, "BLINK")).blink);

    // An empty NO_COLOR leaves the colours on.
    auto coloured = start({"NO_COLOR="});
    ASSERT_TRUE(coloured->waitForText("Command:", kWait));
    EXPECT_EQ(coloured->cell(kSampleRow, columnOf(*coloured, kSampleRow, "BLUE")).fg, 4);
}

// With TERM=xterm only colours 0 to 7 can be asked for, so a bright one becomes its dark partner
// plus bold: 9 turns into 1 and 15 into 7. RED is checked as not bold to show that the bold comes
// from the brightness.
TEST_F(ProbeTest, EightColourTerminalShowsBrightAsBold) {
    auto s = start({"TERM=xterm"});
    ASSERT_TRUE(s->waitForText("Command:", kWait)) << s->screenText();
    const CellInfo bright = s->cell(kSampleRow, columnOf(*s, kSampleRow, "BRIGHTRED"));
    EXPECT_EQ(bright.fg, 1);
    EXPECT_TRUE(bright.bold);
    const CellInfo onBlue = s->cell(kSampleRow, columnOf(*s, kSampleRow, "WHITEONBLUE"));
    EXPECT_EQ(onBlue.fg, 7);
    EXPECT_EQ(onBlue.bg, 4);
    EXPECT_TRUE(onBlue.bold);
    EXPECT_FALSE(s->cell(kSampleRow, columnOf(*s, kSampleRow, "RED")).bold);
}

TEST_F(ProbeTest, UnknownTerminalIsRefusedWithAMessage) {
    auto s = start({"TERM=no-such-terminal"});
    // Waits for the end instead of for the prompt, which never comes. The emulator keeps its
    // screen after the program has gone, so the message can still be read.
    ASSERT_TRUE(s->waitForExit(kWait));
    EXPECT_TRUE(s->exitedWithCode(1)) << s->exitStatus();
    EXPECT_NE(s->screenText().find("Quendal cannot drive this terminal"), std::string::npos)
        << s->screenText();
    expectModesRestored(*s);
}

TEST_F(ProbeTest, WithoutUtf8EveryGlyphIsItsAsciiStandIn) {
    // childEnvironment drops the inherited LC_ variables, which would override LANG, so this
    // setting really decides the character set.
    auto s = start({"LANG=C"});
    ASSERT_TRUE(s->waitForText("Command:", kWait)) << s->screenText();
    const std::pair<int, std::string_view> glyphs[] = {
        {0xC9, "+"}, {0xCD, "-"}, {0xB3, "|"}, {0xC5, "+"},
        {0x41, "A"}, {0x82, "e"}, {0xDC, "#"}, {0x18, "^"},
    };
    for (const auto& [code, text] : glyphs) EXPECT_EQ(glyph(*s, code).text, text) << "code " << code;
    for (int b = 0; b < 256; ++b) {
        const char expected = cp437ToAscii(static_cast<std::uint8_t>(b));
        const std::string text = glyph(*s, b).text;
        // A cell that was never drawn has empty text and counts as a blank, which is what some
        // codes map to.
        EXPECT_EQ(text.empty() ? std::string(" ") : text, std::string(1, expected)) << "code " << b;
    }
    // No switch to the terminal's line-drawing character set.
    EXPECT_EQ(s->output().find("\x1b(0"), std::string::npos);
}

TEST_F(ProbeTest, NothingIsWrittenWhileTheGridStaysTheSame) {
    auto s = start();
    ASSERT_TRUE(s->waitForText("Command:", kWait));
    s->send("LOOKS\r");  // 2501 polls that change nothing
    // The probe shows this answer before it starts looking at the keyboard, so the wait ends while
    // the looks are still going on.
    ASSERT_TRUE(s->waitForRow(kAnswerRow, "TEXT=[LOOKS]", kWait));
    // Lets the frame with the answer finish before the byte count is taken. The looks must outlast
    // the second that follows, because LOOKS DONE would add bytes at their end.
    s->pump(200ms);
    const std::size_t before = s->bytesReceived();
    s->pump(1s);
    EXPECT_EQ(s->bytesReceived(), before) << ::testing::PrintToString(s->output().substr(before));
}

TEST_F(ProbeTest, BellAndPrinterFile) {
    // Written first, so that the last check shows the printer adding to an existing file instead
    // of replacing it.
    quendal::test_support::writeFile(folder / "PRINTER.TXT", "EARLIER\r\n");
    auto s = start();
    ASSERT_TRUE(s->waitForText("Command:", kWait));
    s->send("BELL\r");
    // The bell leaves no text to wait for, so the emulator's count is watched instead.
    ASSERT_TRUE(s->waitUntil([&] { return s->bells() == 1; }, kWait));
    s->send("PRINT\r");
    ASSERT_TRUE(s->waitForRow(kAnswerRow, "TEXT=[PRINT]", kWait));
    EXPECT_EQ(quendal::test_support::readFile(folder / "PRINTER.TXT"),
              "EARLIER\r\nPROBE LINE 1\r\nPROBE LINE 2\r\n");
}

// The too-small message as the emulated screen shows it, its lines joined.
std::string shownMessage(const PtySession& s) {
    std::string text;
    for (int r = 1; r <= s.rows(); ++r) {
        const std::string line = s.rowText(r);
        // Skipping blank rows makes the result independent of where on the screen the message
        // stands. The other rows are joined by one space, so a word cut in two would show up as a
        // mismatch.
        if (line.empty()) continue;
        text += (text.empty() ? "" : " ") + line;
    }
    return text;
}

TEST_F(ProbeTest, TooSmallTerminalShowsAMessageUntilEnlarged) {
    auto s = start({}, 70, 20);
    const std::string message =
        "Quendal needs a terminal of at least 80 x 24; this one is 70 x 20. Please enlarge it.";
    // At 70 columns the message fills two rows. rowText removes trailing blanks, so one space
    // between them restores the sentence.
    ASSERT_TRUE(s->waitUntil([&] { return s->rowText(1) + " " + s->rowText(2) == message; }, kWait))
        << s->screenText();
    EXPECT_EQ(s->screenText().find(kProbeTitle), std::string::npos);
    s->send("QUIT\r");  // keys are dropped while the grid cannot be seen
    s->pump(200ms);
    // If QUIT had been kept for later, the probe would end as soon as its field opened, and the
    // steps after the enlargement would fail.
    EXPECT_FALSE(s->exited());

    // Read whole at any size down to 20 x 5, a size never broken apart.
    for (const auto& [cols, rows] : {std::pair{60, 20}, std::pair{20, 5}}) {
        // The same session goes through each size, so this also checks that the message is laid
        // out again with the new numbers after a size change.
        s->resize(cols, rows);
        const std::string size = std::to_string(cols) + " x " + std::to_string(rows);
        const std::string expected =
            "Quendal needs a terminal of at least 80 x 24; this one is " + size + ". Please enlarge it.";
        EXPECT_TRUE(s->waitUntil([&] { return shownMessage(*s) == expected; }, kWait)) << s->screenText();
    }

    s->resize(100, 30);  // a larger terminal shows the grid centred: 10 columns and 2 rows in
    ASSERT_TRUE(s->waitForText("Command:", kWait)) << s->screenText();
    EXPECT_EQ(s->rowText(1), "");
    EXPECT_EQ(s->rowText(2), "");
    // The title starts at column 33 of the grid, and 33 + 10 = 43; its row 1 becomes 3. In the
    // next check 0xDB is 219, so row 2 + 3 + 6 = 11 and column 10 + 9 + 54 = 73.
    EXPECT_EQ(columnOf(*s, 3, kProbeTitle), 43);
    EXPECT_EQ(s->cell(2 + 3 + 0xDB / 32, 10 + 9 + 2 * (0xDB % 32)).text, "█");
    EXPECT_EQ(s->screenText().find("Quendal needs"), std::string::npos);
    s->send("quit\r");
    ASSERT_TRUE(s->waitForExit(kWait)) << s->screenText();
}

TEST_F(ProbeTest, AtExactly80By25NothingMoves) {
    auto s = start({}, 80, 25);
    ASSERT_TRUE(s->waitForText("Command:", kWait)) << s->screenText();
    // The title has 13 characters, and (80 - 13) / 2 rounds down to 33, so column 33 means no
    // offset was added.
    EXPECT_EQ(columnOf(*s, 1, kProbeTitle), 33);
    EXPECT_EQ(glyph(*s, 0xDB).text, "█");
}

TEST_F(ProbeTest, TerminalWithoutCursorAddressingIsRefusedLikeAnUnknownOne) {
    // Unlike the unknown name, "dumb" has a terminal description; it only lacks cursor movement.
    // The refusal must therefore come from a check of abilities and not just from a failed lookup.
    auto s = start({"TERM=dumb"});
    ASSERT_TRUE(s->waitForExit(kWait));
    EXPECT_TRUE(s->exitedWithCode(1)) << s->exitStatus();
    EXPECT_NE(s->screenText().find("Quendal cannot drive this terminal"), std::string::npos)
        << s->screenText();
    expectModesRestored(*s);
}

TEST_F(ProbeTest, ModesRestoredAfterANormalEnd) {
    auto s = start();
    ASSERT_TRUE(s->waitForText("Command:", kWait));
    // Lower case works because the field turns letters into capitals before the probe compares
    // them.
    s->send("quit\r");
    ASSERT_TRUE(s->waitForExit(kWait));
    EXPECT_TRUE(s->exitedWithCode(0)) << s->exitStatus();
    expectModesRestored(*s);
    EXPECT_TRUE(s->cursorVisible());
    EXPECT_EQ(s->screenText().find(kProbeTitle), std::string::npos);  // back on the shell's screen
}

TEST_F(ProbeTest, ModesRestoredAfterStopSignals) {
    struct Case {
        int sig;
        std::string_view keys;  // typed at the terminal instead of a kill, when not empty
    };
    // 0x03 and 0x1C are the terminal's usual interrupt and quit characters. Typing them shows that
    // the kernel still turns them into signals while the probe runs, which needs the controlling
    // terminal that start() gives it.
    const Case cases[] = {{SIGTERM, ""}, {SIGHUP, ""}, {SIGINT, "\x03"}, {SIGQUIT, "\x1c"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "signal " << c.sig);
        auto s = start();
        ASSERT_TRUE(s->waitForText("Command:", kWait));
        if (c.keys.empty()) {
            s->signal(c.sig);
        } else {
            s->send(c.keys);
        }
        ASSERT_TRUE(s->waitForExit(kWait));
        // The probe catches the signal and ends by itself, so this is an ordinary exit status: 128
        // + 15 = 143 for SIGTERM. A probe killed outright would fail here.
        EXPECT_TRUE(s->exitedWithCode(128 + c.sig)) << s->exitStatus();
        expectModesRestored(*s);
        EXPECT_TRUE(s->cursorVisible());
    }
}

TEST_F(ProbeTest, AClosedTerminalEndsAProgramThatHasNoControllingTerminal) {
    // No SIGHUP comes: the program sees the hang-up on its input and ends as
    // on one, through the same stop path that restores the terminal after a
    // SIGHUP (ModesRestoredAfterStopSignals). A hung-up terminal answers
    // nothing more, so its modes cannot be read back here.
    PtySession s(QUENDAL_PROBE, folder.path(), 80, 24, {}, false);
    ASSERT_TRUE(s.waitForText("Command:", kWait)) << s.screenText();
    s.closeTerminal();
    // With the near end closed no output can be read, so the wait depends on collecting the
    // process alone.
    ASSERT_TRUE(s.waitForExit(kWait)) << "still running after its terminal closed";
    EXPECT_TRUE(s.exitedWithCode(128 + SIGHUP)) << s.exitStatus();
}

TEST_F(ProbeTest, ASuspensionGivesTheTerminalBackAndTheResumeRepaints) {
    auto s = start();
    ASSERT_TRUE(s->waitForText("Command:", kWait));
    const std::size_t before = s->bytesReceived();
    // The probe's process group has no shell to stop it for: the stop itself
    // is skipped, the hand-back and the taking again are not.
    s->signal(SIGTSTP);
    ASSERT_TRUE(s->waitUntil(
        [&] {
            // Only output after the signal counts, since starting up also enters the alternate
            // screen. The leave sequence must come first and the enter sequence after it; the
            // final screen alone would look as if nothing had happened.
            const std::string out = s->output().substr(before);
            const auto left = out.find("\x1b[?1049l");
            return left != std::string::npos && out.find("\x1b[?1049h", left) != std::string::npos &&
                   s->screenText().find(kProbeTitle) != std::string::npos;
        },
        kWait))
        << ::testing::PrintToString(s->output().substr(before));
    EXPECT_NE(s->screenText().find("Command:"), std::string::npos) << s->screenText();
    s->send("quit\r");
    ASSERT_TRUE(s->waitForExit(kWait));
    EXPECT_TRUE(s->exitedWithCode(0)) << s->exitStatus();
    expectModesRestored(*s);
}

TEST_F(ProbeTest, ModesRestoredAfterACrash) {
    const std::pair<std::string_view, int> crashes[] = {{"CRASH\r", SIGABRT}, {"SEGV\r", SIGSEGV}};
    for (const auto& [command, sig] : crashes) {
        SCOPED_TRACE(command);
        auto s = start();
        ASSERT_TRUE(s->waitForText("Command:", kWait));
        s->send(command);
        ASSERT_TRUE(s->waitForExit(kWait));
        // Here the process must die of the signal itself, unlike after a stop signal, so the
        // terminal has to be put back without hiding the crash from whoever waits for the program.
        EXPECT_TRUE(s->killedBy(sig)) << s->exitStatus();
        expectModesRestored(*s);
        EXPECT_TRUE(s->cursorVisible());
        EXPECT_EQ(s->screenText().find(kProbeTitle), std::string::npos);  // back on the shell's screen
    }
}

TEST_F(ProbeTest, HandOverLeavesTheModesAsFoundAndTheScreenInPlace) {
    // The probe asks for PROBE2, and the program is found in the working folder under that name
    // with .EXE added.
    fs::create_symlink(QUENDAL_PROBE_SECOND, folder / "PROBE2.EXE");
    auto s = start();
    ASSERT_TRUE(s->waitForText("Command:", kWait));
    s->send("HAND\r");
    ASSERT_TRUE(s->waitForText("SECOND PROBE", kWait)) << s->screenText();
    // This is typed to the second program. The session still waits for the process it started, so
    // the exit status covers the whole chain.
    s->send("QUIT\r");
    ASSERT_TRUE(s->waitForExit(kWait));
    EXPECT_TRUE(s->exitedWithCode(0)) << s->exitStatus();
    expectModesRestored(*s);
    // The alternate screen is left once, at the very end: no flash of the shell in between.
    const std::string& out = s->output();
    const auto first = out.find("\x1b[?1049l");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(out.find("\x1b[?1049l", first + 1), std::string::npos);
}

TEST_F(ProbeTest, NoHandOverOnceAStopIsRequested) {
    // The target is present and can be run, so if the second page fails to appear it is because of
    // the stop and not because of a missing program.
    fs::create_symlink(QUENDAL_PROBE_SECOND, folder / "PROBE2.EXE");
    auto s = start();
    ASSERT_TRUE(s->waitForText("Command:", kWait));
    s->send("STOPHAND\r");
    ASSERT_TRUE(s->waitForExit(kWait));
    // The probe raises SIGTERM itself just before it asks for the hand-over, so the request is
    // already pending at that moment. The status is 143, as for a signal from outside.
    EXPECT_TRUE(s->exitedWithCode(128 + SIGTERM)) << s->exitStatus();
    EXPECT_EQ(s->screenText().find("SECOND PROBE"), std::string::npos);
    expectModesRestored(*s);
}

TEST_F(ProbeTest, FailedHandOverKeepsTheProgramRunning) {
    // Two different obstacles: a regular file that may not be executed, and a folder where a
    // program is expected. Both must be noticed while the probe can still go on.
    quendal::test_support::writeFile(folder / "PROBE2.EXE", "not a program");  // no exec permission
    fs::create_directory(folder / "NOSUCH.EXE");                               // not a regular file
    auto s = start();
    ASSERT_TRUE(s->waitForText("Command:", kWait));
    for (std::string_view command : {"HAND\r", "NOSUCH\r"}) {
        s->send(command);
        ASSERT_TRUE(s->waitForRow(kAnswerRow, "HANDOVER FAILED", kWait)) << s->screenText();
        // The answer to this key also replaces HANDOVER FAILED on row 23, so the next round cannot
        // mistake the old message for its own.
        s->send("\x1bOA");  // keys still arrive
        ASSERT_TRUE(s->waitForRow(kAnswerRow, "EXT=72", kWait)) << s->screenText();
    }
    s->send("QUIT\r");
    ASSERT_TRUE(s->waitForExit(kWait));
    EXPECT_TRUE(s->exitedWithCode(0));
    expectModesRestored(*s);
}

}  // namespace
}  // namespace quendal::pty
