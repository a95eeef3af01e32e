// The real title program in a pseudo-terminal: the banner's glyphs, then
// MENU after a key.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/pty/pty_harness.h"
#include "tests/support/test_support.h"

namespace quendal::pty {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Runs the built title program in a pseudo-terminal, with the menu program linked as MENU.EXE in
// its temporary folder. The test waits for the banner, checks its glyphs row by row, sends a space
// and waits for the banner to go. It is skipped when either program is missing. The folder is
// declared before the session, so it outlives it.
TEST(TitlePty, BannerThenMenuAfterAKey) {
#if defined(QUENDAL_TITLE) && defined(QUENDAL_MENU)
    if (!fs::exists(QUENDAL_TITLE) || !fs::exists(QUENDAL_MENU)) GTEST_SKIP() << "title or menu not built";
    quendal::test_support::TempFolder folder;
    fs::create_symlink(QUENDAL_MENU, folder / "MENU.EXE");
    PtySession s(QUENDAL_TITLE, folder.path());
    ASSERT_TRUE(s.waitForText("█", 5s)) << s.screenText();
    // One visible glyph does not mean the whole banner has arrived, so the rest gets a little more
    // time.
    s.pump(100ms);
    const std::string banner = s.screenText();
    for (std::string_view block : {"█", "▄", "▀"}) EXPECT_NE(banner.find(block), std::string::npos) << block;
    // Banner rows hold nothing but blanks and the three block glyphs.
    for (int r = 2; r <= 6; ++r) {
        std::string rest = s.rowText(r);
        for (std::string_view block : {"█", "▄", "▀", " "}) {
            for (auto at = rest.find(block); at != std::string::npos; at = rest.find(block))
                rest.erase(at, block.size());
        }
        EXPECT_EQ(rest, "") << "row " << r << ": " << s.rowText(r);
    }
    EXPECT_FALSE(s.cursorVisible());
    s.send(" ");
    ASSERT_TRUE(s.waitUntil([&] { return s.screenText().find("▀") == std::string::npos; }, 5s))
        << s.screenText();
    EXPECT_FALSE(s.exited());
#else
    GTEST_SKIP() << "title or menu not part of this build";
#endif
}

}  // namespace
}  // namespace quendal::pty
