// Money: amounts read exactly from what the user writes (no binary
// fraction, nothing past the last place, nothing above the largest), money
// and shares as text, sums past the range of one bet kept exact, and a
// ticket at the largest amounts settled without wrapping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ledger/figures.h"
#include "ledger/money.h"
#include "ledger/settlement.h"

namespace quendal::ledger {
namespace {

using Read = std::variant<std::int64_t, AmountFault>;

TEST(Money, AmountsAreReadExactlyInStepsOfTheirRule) {
    const struct {
        const char* text;
        AmountRule rule;
        Read read;
    } cases[] = {
        {"1", kStakeRule, 100},
        {"0.1", kStakeRule, 10},  // not 10.000000000000002
        {"2.50", kStakeRule, 250},
        {"+2", kStakeRule, 200},
        {"1e3", kStakeRule, 100000},
        {"2.5000000000000000000000", kStakeRule, 250},
        {"0.01", kStakeRule, 1},
        {".5", kStakeRule, 50},
        {"10000", kStakeRule, kLargestStake},
        {"0.005", kStakeRule, AmountFault::PastItsPlaces},
        {"0.0100000000000000000001", kStakeRule, AmountFault::PastItsPlaces},
        {"1e-3", kStakeRule, AmountFault::PastItsPlaces},
        {"10000.01", kStakeRule, AmountFault::TooLarge},
        {"1000000000", kStakeRule, AmountFault::TooLarge},
        {"1e400", kStakeRule, AmountFault::TooLarge},
        {"0", kStakeRule, AmountFault::NotAboveZero},
        {"0.000", kStakeRule, AmountFault::NotAboveZero},
        {"-1", kStakeRule, AmountFault::NotAboveZero},
        {"", kStakeRule, AmountFault::NotANumber},
        {"2,5", kStakeRule, AmountFault::NotANumber},
        {"1e", kStakeRule, AmountFault::NotANumber},
        {"nan", kStakeRule, AmountFault::NotANumber},
        {"0x10", kStakeRule, AmountFault::NotANumber},
        // The stake a dividend is quoted for: to the ten-thousandth.
        {"2", kBaseRule, 2 * kDividendScale},
        {"0.0001", kBaseRule, 1},
        {"0.00004", kBaseRule, AmountFault::PastItsPlaces},
        {"1e15", kBaseRule, AmountFault::TooLarge},
        {"10000", kBaseRule, kLargestBase},
    };
    for (const auto& c : cases) EXPECT_EQ(exactAmount(c.text, c.rule), c.read) << c.text;

    // A number already read is taken as the decimal it was written as.
    EXPECT_EQ(exactAmount(0.1, kStakeRule), Read(10));
    EXPECT_EQ(exactAmount(0.29, kStakeRule), Read(29));
    EXPECT_EQ(exactAmount(0.005, kStakeRule), Read(AmountFault::PastItsPlaces));
    EXPECT_EQ(exactAmount(std::numeric_limits<double>::infinity(), kStakeRule), Read(AmountFault::TooLarge));
    EXPECT_EQ(exactAmount(std::nan(""), kStakeRule), Read(AmountFault::NotANumber));
}

TEST(Money, RefusalsGiveTheRangeInPlainNumbers) {
    EXPECT_EQ(amountProblem("0.005", AmountFault::PastItsPlaces, kStakeRule),
              "0.005 is not an amount above 0 in whole cents");
    EXPECT_EQ(amountProblem("0.00004", AmountFault::PastItsPlaces, kBaseRule),
              "0.00004 is not an amount above 0 in whole ten-thousandths");
    EXPECT_EQ(amountProblem("1e9", AmountFault::TooLarge, kStakeRule), "1e9 is outside 0.01 to 10000");
    EXPECT_EQ(amountProblem("1e15", AmountFault::TooLarge, kBaseRule), "1e15 is outside 0.0001 to 10000");
    const auto refused = amountOption("--cap", "0.001", kStakeRule);
    ASSERT_TRUE(std::holds_alternative<Refusal>(refused));
    EXPECT_EQ(describe(std::get<Refusal>(refused)), "--cap: 0.001 is not an amount above 0 in whole cents");
    EXPECT_EQ(plainAmount(25000, kDividendPlaces), "2.5");
    EXPECT_EQ(plainAmount(-340, kCentPlaces), "-3.4");
}

TEST(Money, MoneyAndSharesAsText) {
    const CentSum beyondOneBet = CentSum{std::numeric_limits<Cents>::max()} * 10 + 7;
    const struct {
        CentSum cents;
        const char* text;
    } cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {-340, "-3.40"},
        {123456, "1234.56"},
        {beyondOneBet, "922337203685477580.77"},
        {-beyondOneBet, "-922337203685477580.77"},
    };
    for (const auto& c : cases) EXPECT_EQ(moneyText(c.cents), c.text);
    EXPECT_EQ(percentText(0.1234), "12.3%");
    EXPECT_EQ(percentText(-0.455), "-45.5%");
    EXPECT_EQ(percentText(std::nullopt), "-");
    EXPECT_DOUBLE_EQ(roundedRoi(9.366666), 9.3667);
    EXPECT_DOUBLE_EQ(unitsOf(250), 2.5);
    EXPECT_EQ(dividendOfUnits(unitsOfDividend(56000)), 56000);
}

// Bets whose returns together pass what one Cents holds: the figures add
// them up exactly, with no wrap to a negative total.
TEST(Money, SumsOverASeasonNeverWrap) {
    std::vector<LedgerEntry> entries;
    for (int day = 1; day <= 3; ++day) {
        LedgerEntry entry{
            "2027-01-0" + std::to_string(day), "Ashby", 1, 'A', betting::BetKind::Win, {}, {}, {}, {}};
        entry.tally.tickets = 1;
        entry.tally.staked = kLargestStake;
        entry.tally.returned = std::numeric_limits<Cents>::max() / 2;
        entry.tally.hits = 1;
        entries.push_back(entry);
    }
    const LedgerFigures figures = ledgerFigures(entries, Grouping::Kind);
    const CentSum returned = CentSum{std::numeric_limits<Cents>::max() / 2} * 3;
    EXPECT_EQ(figures.total.returned, returned);
    EXPECT_GT(figures.total.profit(), 0);
    EXPECT_EQ(moneyText(figures.runningProfit.back().profit), moneyText(returned - 3 * kLargestStake));
}

// A ticket at the largest stake and payoff returns its whole amount; a
// stored dividend beyond them (a ledger written before these limits) or a
// stake quoted as none leaves the ticket unsettled, never wrapped.
TEST(Money, TheLargestTicketIsPaidAndOneBeyondIsNeverWrapped) {
    betting::Bet win;
    win.kind = betting::BetKind::Win;
    win.dogs = {1};
    const RecordedBet bet = recordBet(win, 1, 'A', kLargestStake);
    const auto resultsPaying = [](Dividend dividend, Dividend base) {
        MeetingResults results;
        results.races[1].runners = {{1, 1, false, std::nullopt}, {2, 2, false, std::nullopt}};
        results.dividends[{1, Pool::Win}][{1}] = dividend;
        results.base = base;
        return results;
    };
    const Dividend base = 2 * kDividendScale;
    const SettledTicket largest = settleTicket(bet, {1}, resultsPaying(base * kLargestPayoff, base));
    EXPECT_EQ(largest.outcome, Outcome::Won);
    EXPECT_EQ(largest.returned, kLargestReturn);
    for (const auto& [dividend, quotedFor] :
         {std::pair<Dividend, Dividend>{1'000'000'000 * kDividendScale, 1},
          std::pair<Dividend, Dividend>{dividendOfUnits(1e20), base},
          std::pair<Dividend, Dividend>{base, 0}}) {
        const SettledTicket beyond = settleTicket(bet, {1}, resultsPaying(dividend, quotedFor));
        EXPECT_EQ(beyond.outcome, Outcome::Unsettled) << quotedFor;
        EXPECT_EQ(beyond.returned, 0);
    }
}

}  // namespace
}  // namespace quendal::ledger
