// Round value ticks and calendar ticks (axis_ticks.h).
#include "report/axis_ticks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "report/svg_text.h"

namespace quendal::report {
namespace {

// Picks axis ticks by trying steps from fine to coarse and taking the first that passes a test.
// For values, spacedTicks lowers the count it asks of roundTicks until the measured texts stand
// far enough apart. For labelled steps, dateTicks walks the calendar periods and lets the caller's
// predicate judge the ticks, or uses plain strides when a label is not a date.
struct Day {
    int year = 0, month = 0, day = 0;
};

// The date a label starts with, "YYYY-MM-DD".
std::optional<Day> dateOf(const std::string& label) {
    constexpr std::size_t kDateLength = 10;
    if (label.size() < kDateLength || label[4] != '-' || label[7] != '-') return std::nullopt;
    int digits[8], n = 0;
    for (std::size_t i = 0; i < kDateLength; ++i) {
        if (i == 4 || i == 7) continue;
        if (label[i] < '0' || label[i] > '9') return std::nullopt;
        digits[n++] = label[i] - '0';
    }
    const Day day{digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3], digits[4] * 10 + digits[5],
                  digits[6] * 10 + digits[7]};
    // Days are held to 1 to 31 whatever the month, which keeps the week number (day - 1) / 7
    // within 0 to 4.
    if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > 31) return std::nullopt;
    return day;
}

// A calendar boundary: which steps begin a new period, and how a tick there is written.
struct Period {
    long (*key)(const Day&);
    std::size_t textLength;  // of "YYYY-MM-DD": 10, 7 or 4
};

// Ordered from finest to coarsest, since dateTicks takes the first entry that fits. Weeks restart
// with the month: 2027-01-07 gives the key 20270100 and 2027-01-08 gives 20270101, so the 8th gets
// a tick.
constexpr std::array<Period, 11> kPeriods{{
    {[](const Day& d) -> long { return d.year * 10000L + d.month * 100L + d.day; }, 10},
    {[](const Day& d) -> long { return d.year * 10000L + d.month * 100L + (d.day - 1) / 7; }, 10},
    {[](const Day& d) -> long { return d.year * 100L + d.month; }, 7},
    {[](const Day& d) -> long { return d.year * 100L + (d.month - 1) / 2; }, 7},
    {[](const Day& d) -> long { return d.year * 100L + (d.month - 1) / 3; }, 7},
    {[](const Day& d) -> long { return d.year * 100L + (d.month - 1) / 6; }, 7},
    {[](const Day& d) -> long { return d.year; }, 4},
    {[](const Day& d) -> long { return d.year / 2; }, 4},
    {[](const Day& d) -> long { return d.year / 5; }, 4},
    {[](const Day& d) -> long { return d.year / 10; }, 4},
    {[](const Day& d) -> long { return d.year / 100; }, 4},
}};

// Keys are compared between neighbours, so labels must be in date order or a period gets several
// ticks. The first step gets a tick even in mid-period.
std::vector<StepTick> periodTicks(const std::vector<std::string>& labels, const std::vector<Day>& days,
                                  const Period& period) {
    std::vector<StepTick> ticks;
    for (std::size_t i = 0; i < days.size(); ++i)
        if (i == 0 || period.key(days[i]) != period.key(days[i - 1]))
            ticks.push_back({i, labels[i].substr(0, period.textLength)});
    return ticks;
}

std::vector<StepTick> strideTicks(const std::vector<std::string>& labels, std::size_t stride) {
    std::vector<StepTick> ticks;
    for (std::size_t i = 0; i < labels.size(); i += stride) ticks.push_back({i, labels[i]});
    return ticks;
}

}  // namespace

ValueTicks roundTicks(double low, double high, std::size_t most, double leastStep) {
    most = std::max<std::size_t>(most, 2);
    if (!std::isfinite(low)) low = 0;
    if (!std::isfinite(high)) high = 0;
    if (!(leastStep > 0) || !std::isfinite(leastStep)) leastStep = 1;
    if (!(high > low)) high = low + leastStep;
    // From the step that would give `most` ticks upwards through 1, 2, 5 times each power of ten.
    const double rough = std::max((high - low) / static_cast<double>(most - 1), leastStep);
    // For 0 to 47 with most 6, rough is 9.4 and power 1; steps 1, 2 and 5 need 48, 25 and 11
    // ticks, then step 10 needs 6 and is taken, giving 0 to 50.
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (;; power *= 10) {
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            const double step = mantissa * power;
            if (step < leastStep * (1 - 1e-9)) continue;
            // The slack absorbs division error: 0.3 / 0.1 comes out just under 3, and a bare floor
            // would start a whole step too low.
            const double first = std::floor(low / step + 1e-9), last = std::ceil(high / step - 1e-9);
            if (!(last - first + 1 <= static_cast<double>(most))) continue;
            // A span tinier than the slack can round to a single tick; two are kept because
            // callers divide by the tick count less one and by the span.
            const auto count = std::max<std::size_t>(static_cast<std::size_t>(last - first) + 1, 2);
            ValueTicks ticks{{}, step};
            for (std::size_t k = 0; k < count; ++k)
                ticks.values.push_back((first + static_cast<double>(k)) * step);
            return ticks;
        }
    }
}

double widestTickText(const ValueTicks& ticks, ValueUnit unit) {
    double widest = 0;
    for (const double tick : ticks.values)
        widest = std::max(widest, textWidth(tickText(tick, ticks.step, unit)));
    return widest;
}

ValueTicks spacedTicks(double low, double high, double width, ValueUnit unit) {
    for (std::size_t most = kMostValueTicks;; --most) {
        ValueTicks ticks = roundTicks(low, high, most, leastTickStep(unit));
        const double apart = width / static_cast<double>(ticks.values.size() - 1);
        // At most == 2 the ticks are returned even if they crowd, which ends the loop.
        if (apart >= widestTickText(ticks, unit) + kTickGap || most == 2) return ticks;
    }
}

std::vector<StepTick> dateTicks(const std::vector<std::string>& labels,
                                const std::function<bool(const std::vector<StepTick>&)>& fits) {
    if (labels.empty()) return {};
    std::vector<Day> days;
    for (const std::string& label : labels) {
        const auto day = dateOf(label);
        if (!day) break;
        days.push_back(*day);
    }
    std::vector<StepTick> ticks;
    if (days.size() == labels.size()) {
        for (const Period& period : kPeriods) {
            ticks = periodTicks(labels, days, period);
            if (fits(ticks)) return ticks;
        }
        return ticks;
    }
    // Strides run 1, 2, 5, 10, 20 and so on; a stride as long as the list leaves one tick, which
    // is accepted whether it fits or not.
    for (std::size_t stride = 1;; stride *= 10)
        for (const std::size_t times : {1, 2, 5}) {
            ticks = strideTicks(labels, stride * times);
            if (fits(ticks) || ticks.size() == 1) return ticks;
        }
}

}  // namespace quendal::report
