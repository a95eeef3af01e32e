// Forgetting a meeting takes all of it and nothing of another; undoing its
// results leaves its card and bets, every ticket unsettled, ready for the
// right file; what is not recorded, has no results, was not the file
// imported, or changed since the question was put, is refused with the
// ledger as it was.
#include <gtest/gtest.h>

#include "ledger/meeting_list.h"
#include "ledger/meeting_removal.h"
#include "tests/ledger/ledger_test_support.h"

namespace quendal::ledger {
namespace {

using cli::test_support::quendal;
using test_support::LedgerFolder;
using test_support::queryLedger;
using test_support::recordSmallCard;

constexpr const char* kResults = "race,post,finish,odds\n1,1,1,3.5\n1,2,2,4\n1,3,3,5\n2,1,1,2\n";
constexpr const char* kDividends =
    "race,pool,combination,dividend\n1,win,1,7.00\n1,place,1,3.00\n1,quinella,,No Dividend\n";

// Rows of every table of the meeting(s) of a date, and tickets settled: what a removal may change.
std::string rowsOf(const LedgerFolder& at, const std::string& date) {
    return queryLedger(
        at.ledger(),
        "SELECT (SELECT count(*) FROM meeting WHERE date = '" + date +
            "') || '/' || (SELECT count(*) FROM runner JOIN meeting m ON m.id = meeting_id WHERE "
            "m.date = '" +
            date +
            "') || '/' || (SELECT count(*) FROM bet JOIN meeting m ON m.id = meeting_id "
            "WHERE m.date = '" +
            date +
            "') || '/' || (SELECT count(*) FROM ticket t JOIN bet b ON b.id = t.bet_id "
            "JOIN meeting m ON m.id = b.meeting_id WHERE m.date = '" +
            date +
            "') || '/' || (SELECT count(*) FROM result JOIN meeting m ON m.id = meeting_id "
            "WHERE m.date = '" +
            date +
            "') || '/' || (SELECT count(*) FROM dividend JOIN meeting m ON m.id = meeting_id "
            "WHERE m.date = '" +
            date +
            "') || '/' || (SELECT count(*) FROM no_dividend JOIN meeting m ON m.id = meeting_id "
            "WHERE m.date = '" +
            date + "') || '/' || (SELECT count(*) FROM ticket WHERE outcome <> 'unsettled')");
}

::testing::AssertionResult imported(const LedgerFolder& at, const std::string& date,
                                    const char* results = kResults, bool force = false) {
    std::vector<std::string> args{"import-results", at.file("results.csv", results),
                                  "--dividends",    at.file("dividends.csv", kDividends),
                                  "--base",         "2",
                                  "--date",         date,
                                  "--track",        "Ashby",
                                  "--ledger",       at.ledger().string()};
    if (force) args.push_back("--force");
    const auto run = quendal(args);
    if (run.status != 0) return ::testing::AssertionFailure() << run.err;
    return ::testing::AssertionSuccess();
}

// The plan of the removal at Ashby on `date`, into `plan`.
::testing::AssertionResult planned(Database& db, const std::string& date, Removal what, RemovalPlan& plan) {
    auto found = planRemoval(db, {date, "ashby"}, what);
    if (auto* fault = std::get_if<Fault>(&found))
        return ::testing::AssertionFailure() << describe(fault->refusal);
    plan = std::get<RemovalPlan>(std::move(found));
    return ::testing::AssertionSuccess();
}

TEST(MeetingRemoval, ForgettingAMeetingTakesAllOfItAndNothingOfAnother) {
    LedgerFolder at;
    ASSERT_TRUE(recordSmallCard(at, "2027-01-08"));
    ASSERT_TRUE(recordSmallCard(at, "2027-01-15"));
    ASSERT_TRUE(imported(at, "2027-01-08"));
    ASSERT_TRUE(imported(at, "2027-01-15"));
    const std::string other = rowsOf(at, "2027-01-15");
    Database db = std::get<Database>(Database::open(at.ledger(), false));
    RemovalPlan plan;
    ASSERT_TRUE(planned(db, "2027-01-08", Removal::Meeting, plan));
    EXPECT_EQ(plan.races, 3);
    EXPECT_EQ(plan.runners, 18);
    EXPECT_EQ(plan.results, 4);
    EXPECT_EQ(plan.dividends, 2);
    EXPECT_GT(plan.settledTickets, 0);
    EXPECT_EQ(removalQuestion(plan).rfind(
                  "forget the meeting 2027-01-08 \"Ashby\": its card of 3 races (18 dogs), ", 0),
              0u)
        << removalQuestion(plan);
    auto done = carryOutRemoval(db, plan);
    ASSERT_TRUE(std::holds_alternative<RemovalPlan>(done)) << describe(std::get<Fault>(done).refusal);
    EXPECT_EQ(removalDone(plan).rfind("forgot the meeting 2027-01-08 \"Ashby\": its card of 3 races, ", 0),
              0u);
    EXPECT_EQ(rowsOf(at, "2027-01-08").substr(0, 14), "0/0/0/0/0/0/0/");
    EXPECT_EQ(rowsOf(at, "2027-01-15").substr(0, 14), other.substr(0, 14));
    // Recorded again, it is a new meeting with nothing of the old one.
    ASSERT_TRUE(recordSmallCard(at, "2027-01-08"));
    EXPECT_EQ(queryLedger(at.ledger(), "SELECT results_at IS NULL FROM meeting WHERE date = '2027-01-08'"),
              "1");
}

TEST(MeetingRemoval, UndoingResultsLeavesTheBetsUnsettledForTheRightFile) {
    LedgerFolder at;
    ASSERT_TRUE(recordSmallCard(at));
    const std::string unsettled = rowsOf(at, "2027-01-08");
    ASSERT_TRUE(imported(at, "2027-01-08", "race,post,finish\n1,1,1\n1,3,2\n1,2,3\n"));  // the wrong file
    Database db = std::get<Database>(Database::open(at.ledger(), false));
    RemovalPlan plan;
    ASSERT_TRUE(planned(db, "2027-01-08", Removal::Results, plan));
    EXPECT_EQ(
        removalQuestion(plan).rfind("remove the results of 2027-01-08 \"Ashby\" (3 results and 2 dividends), "
                                    "which settled ",
                                    0),
        0u)
        << removalQuestion(plan);
    ASSERT_TRUE(std::holds_alternative<RemovalPlan>(carryOutRemoval(db, plan)));
    EXPECT_EQ(removalDone(plan), "removed the results of 2027-01-08 \"Ashby\": 3 results and 2 dividends; " +
                                     std::to_string(plan.settledTickets) +
                                     " settled tickets are unsettled again");
    EXPECT_EQ(rowsOf(at, "2027-01-08"), unsettled);
    EXPECT_EQ(queryLedger(at.ledger(), "SELECT total(staked_cents) + total(hits) FROM bet"), "0.0");
    // The right file goes in without --force.
    ASSERT_TRUE(imported(at, "2027-01-08"));
}

TEST(MeetingRemoval, WhatCannotBeTakenBackIsRefusedAndNothingChanges) {
    LedgerFolder at;
    ASSERT_TRUE(recordSmallCard(at, "2027-01-08"));
    ASSERT_TRUE(recordSmallCard(at, "2027-01-15"));
    ASSERT_TRUE(imported(at, "2027-01-08"));
    const std::string before = rowsOf(at, "2027-01-08") + rowsOf(at, "2027-01-15");
    Database db = std::get<Database>(Database::open(at.ledger(), false));
    const auto file = [&](const char* name, const char* bytes) {
        return std::optional<CsvInput>(CsvInput{bytes, at.file(name, bytes)});
    };
    const struct {
        const char* date;
        Removal what;
        std::optional<CsvInput> results, dividends;
        std::string refusal;
    } cases[] = {
        {"2027-01-09",
         Removal::Meeting,
         {},
         {},
         "no meeting of 2027-01-09 at \"ashby\" is recorded; nothing was changed; the latest recorded: "
         "2027-01-15 "
         "\"Ashby\" and 2027-01-08 \"Ashby\""},
        {"2027-02-30", Removal::Results, {}, {}, "--date: \"2027-02-30\" is not a day of the calendar"},
        {"2027-01-15",
         Removal::Results,
         {},
         {},
         "the meeting 2027-01-15 \"Ashby\" has no results imported; nothing was changed (quendal forget "
         "removes "
         "the meeting)"},
        // The results of another meeting: other finishes, or posts this card has not.
        {"2027-01-08",
         Removal::Results,
         file("other.csv", "race,post,finish,odds\n1,1,2,3.5\n1,2,1,4\n"),
         {},
         at.file("other.csv", "race,post,finish,odds\n1,1,2,3.5\n1,2,1,4\n") +
             " is not what is on file for 2027-01-08 \"Ashby\": it holds the results of another meeting "
             "(quendal "
             "ledger --meeting shows those on file); nothing was changed"},
        {"2027-01-08",
         Removal::Results,
         file("far.csv", "race,post,finish\n9,1,1\n"),
         {},
         at.file("far.csv", "race,post,finish\n9,1,1\n") +
             " is not what is on file for 2027-01-08 \"Ashby\": it holds the results of another meeting "
             "(quendal "
             "ledger --meeting shows those on file); nothing was changed"},
        {"2027-01-08", Removal::Results, file("same.csv", kResults),
         file("divs.csv", "race,pool,combination,dividend\n1,win,1,9.00\n"),
         at.file("divs.csv", "race,pool,combination,dividend\n1,win,1,9.00\n") +
             " is not what is on file for 2027-01-08 \"Ashby\": it holds the results of another meeting "
             "(quendal "
             "ledger --meeting shows those on file); nothing was changed"},
    };
    for (const auto& c : cases) {
        auto plan = planRemoval(db, {c.date, "ashby"}, c.what, c.results, c.dividends);
        ASSERT_TRUE(std::holds_alternative<Fault>(plan)) << c.refusal;
        EXPECT_EQ(std::get<Fault>(plan).kind, Fault::Kind::Refused);
        EXPECT_EQ(describe(std::get<Fault>(plan).refusal), c.refusal);
    }
    EXPECT_EQ(rowsOf(at, "2027-01-08") + rowsOf(at, "2027-01-15"), before);
    // The file that was imported is taken as the one to undo.
    auto plan = planRemoval(db, {"2027-01-08", "Ashby"}, Removal::Results, file("same.csv", kResults),
                            file("dividends.csv", kDividends));
    EXPECT_TRUE(std::holds_alternative<RemovalPlan>(plan)) << describe(std::get<Fault>(plan).refusal);
}

TEST(MeetingRemoval, AMeetingChangedSinceTheQuestionIsLeftAsItIs) {
    LedgerFolder at;
    ASSERT_TRUE(recordSmallCard(at));
    ASSERT_TRUE(imported(at, "2027-01-08"));
    Database db = std::get<Database>(Database::open(at.ledger(), false));
    RemovalPlan forget, undo;
    ASSERT_TRUE(planned(db, "2027-01-08", Removal::Meeting, forget));
    ASSERT_TRUE(planned(db, "2027-01-08", Removal::Results, undo));
    // Other results imported meanwhile, by another program.
    ASSERT_TRUE(imported(at, "2027-01-08", "race,post,finish\n1,1,1\n", true));
    const std::string meanwhile = rowsOf(at, "2027-01-08");
    for (const RemovalPlan& plan : {forget, undo}) {
        auto done = carryOutRemoval(db, plan);
        ASSERT_TRUE(std::holds_alternative<Fault>(done));
        EXPECT_EQ(
            describe(std::get<Fault>(done).refusal),
            "the meeting 2027-01-08 \"Ashby\" changed while you were asked (another program wrote to the "
            "ledger); nothing was changed");
    }
    EXPECT_EQ(rowsOf(at, "2027-01-08"), meanwhile);
}

}  // namespace
}  // namespace quendal::ledger
