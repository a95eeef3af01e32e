/*
 * Checks how a key script passed to HeadlessMachine comes back out, one key per pollKey call. The
 * polls run in script order, so an expectation holds only if each earlier poll took exactly one
 * step. A script that has run out and a signal word both come out of pollKey as exceptions, which
 * ends a program waiting for keys.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "platform/headless_machine.h"
#include "tests/support/test_support.h"

namespace quendal {
namespace {

TEST(HeadlessMachine, KeyScriptTokens) {
    test_support::TempFolder folder;
    HeadlessMachine machine(folder.path(), "a{ENTER}{UP}{F1}{F10}{{{IDLE 2}{BOGUS}");
    // Of the three braces in a row, the first two give one '{' and the third opens {IDLE 2}, which
    // answers two polls with no key. An unknown word such as {BOGUS} is typed as it stands, brace
    // by brace.
    const Key expected[] = {Key::character('a'), Key::character(13), Key::extended(72),
                            Key::extended(59),   Key::extended(68),  Key::character('{'),
                            Key::none(),         Key::none(),        Key::character('{')};
    for (const Key& key : expected) EXPECT_EQ(machine.pollKey(), key);
    for (char c : std::string("BOGUS}"))
        EXPECT_EQ(machine.pollKey(), Key::character(static_cast<std::uint8_t>(c)));
    EXPECT_THROW(machine.pollKey(), ScriptEnded);
}

TEST(HeadlessMachine, DiscardDropsKeysUpToThePauseAndSignalsStopTheRun) {
    test_support::TempFolder folder;
    HeadlessMachine machine(folder.path(), "xy{IDLE}z{SIGTERM}{SIGQUIT}{SIGHUP}{SIGINT}");
    machine.discardTypedKeys();
    EXPECT_TRUE(machine.pollKey().isNone());
    EXPECT_EQ(machine.pollKey(), Key::character('z'));
    for (int sig : {SIGTERM, SIGQUIT, SIGHUP, SIGINT}) {
        try {
            machine.pollKey();
            ADD_FAILURE() << "no stop for signal " << sig;
        } catch (const StopRequested& stop) {
            EXPECT_EQ(stop.signal, sig);
        }
    }
}

}  // namespace
}  // namespace quendal
