// Drawing a chart of bars from a reference value (bar_chart.h). The rows'
// labels take the width of the longest; the values' room is kept at both
// ends of the scale, so a value written beside its bar stays in the plot.
#include "report/bar_chart.h"

#include <algorithm>
#include <cmath>

#include "report/axis_ticks.h"
#include "report/chart_legend.h"
#include "report/html_page.h"
#include "report/svg_text.h"

namespace quendal::report {
namespace {

// Builds the chart as one SVG string, from measurements to drawing. A first pass over the bars
// collects fitted labels, value texts, their widths and the range of finite values; these fix the
// scale, and the legend's last baseline fixes where the rows start. The body is then appended in
// painting order, later parts lying over earlier ones, and the opening tag is made last because it
// needs the final height.
constexpr double kRowHeight = 24, kBarThickness = 14;
constexpr double kGap = 6;              // between a bar's end and its value, a label and the plot
constexpr double kLongestLabel = 0.35;  // of the chart's width

}  // namespace

std::string barChartSvg(const BarChart& chart) {
    const double reference = axisNumber(chart.reference, chart.unit);
    // The range starts at the reference, so the reference takes part in choosing the scale even
    // when the values all lie to one side of it. The width of "-" is the least room kept for
    // values.
    double low = reference, high = reference, widestLabel = 0, widestValue = textWidth("-");
    std::vector<std::string> labels, values;
    for (const Bar& bar : chart.bars) {
        labels.push_back(fittedText(bar.label, kChartWidth * kLongestLabel));
        widestLabel = std::max(widestLabel, textWidth(labels.back()));
        // A missing or non-finite value keeps its row and reads "-", but must not reach the range
        // below.
        const bool shown = bar.value && std::isfinite(*bar.value);
        values.push_back(shown ? valueText(*bar.value, chart.unit) : "-");
        widestValue = std::max(widestValue, textWidth(values.back()));
        if (!shown) continue;
        low = std::min(low, axisNumber(*bar.value, chart.unit));
        high = std::max(high, axisNumber(*bar.value, chart.unit));
    }

    const Legend legend =
        legendSvg({swatchEntry(chart.aboveName, kAboveColour), swatchEntry(chart.belowName, kBelowColour),
                   referenceEntry(chart.referenceName)},
                  kChartMargin, kBelowTitle, kChartWidth - 2 * kChartMargin);
    const double plotLeft = kChartMargin + widestLabel + kGap, plotRight = kChartWidth - kChartMargin;
    const double scaleLeft = plotLeft + widestValue + kGap, scaleRight = plotRight - widestValue - kGap;
    const ValueTicks ticks = spacedTicks(low, high, scaleRight - scaleLeft, chart.unit);
    const double from = ticks.values.front(), to = ticks.values.back();
    // Maps an axis number linearly onto the scale: with ticks from 0 to 50, 20 lands 0.4 of the
    // way across. Even without values the ticks differ, since roundTicks widens an empty span, so
    // the division holds.
    const auto x = [&](double number) {
        return scaleLeft + (number - from) / (to - from) * (scaleRight - scaleLeft);
    };

    const double rowsTop = legend.lastBaseline + kFontSize * 0.8;
    // An empty chart keeps the height of one row for its "nothing to show" text.
    const double rowsBottom =
        rowsTop + kRowHeight * static_cast<double>(std::max<std::size_t>(chart.bars.size(), 1));
    std::string body = legend.svg;
    for (const double tick : ticks.values)
        body += "<line x1=\"" + svgNumber(x(tick)) + "\" y1=\"" + svgNumber(rowsTop) + "\" x2=\"" +
                svgNumber(x(tick)) + "\" y2=\"" + svgNumber(rowsBottom + 4) + "\" stroke=\"#ddd\"/>";
    for (std::size_t i = 0; i < chart.bars.size(); ++i) {
        const Bar& bar = chart.bars[i];
        const double middle = rowsTop + kRowHeight * (static_cast<double>(i) + 0.5);
        body += svgText(plotLeft - kGap, middle + kCentring, Anchor::End, labels[i]);
        std::string title = bar.label + ": " + values[i];
        if (!bar.detail.empty()) title += " (" + bar.detail + ")";
        const bool shown = bar.value && std::isfinite(*bar.value);
        // A row without a value stands at the reference, so its "-" is written just right of that
        // line and no bar is drawn.
        const double number = shown ? axisNumber(*bar.value, chart.unit) : reference;
        const bool below = number < reference;
        const double left = std::min(x(number), x(reference)), right = std::max(x(number), x(reference));
        if (shown)
            body += "<rect x=\"" + svgNumber(left) + "\" y=\"" + svgNumber(middle - kBarThickness / 2) +
                    "\" width=\"" + svgNumber(std::max(right - left, 1.0)) + "\" height=\"" +
                    svgNumber(kBarThickness) + "\" fill=\"" +
                    std::string(below ? kBelowColour : kAboveColour) + "\"/>";
        body += below ? svgText(left - kGap, middle + kCentring, Anchor::End, values[i])
                      : svgText(right + kGap, middle + kCentring, Anchor::Start, values[i]);
        // An invisible rectangle over the whole row carries the tooltip, with the unshortened
        // label. Opacity 0 still catches the pointer, which a fill of none would not.
        body += "<rect class=\"hover\" x=\"" + svgNumber(kChartMargin) + "\" y=\"" +
                svgNumber(middle - kRowHeight / 2) + "\" width=\"" + svgNumber(plotRight - kChartMargin) +
                "\" height=\"" + svgNumber(kRowHeight) + "\" fill=\"#000\" fill-opacity=\"0\"><title>" +
                htmlEscaped(title) + "</title></rect>";
    }
    if (chart.bars.empty())
        body += svgText((scaleLeft + scaleRight) / 2, rowsTop + kRowHeight / 2 + kCentring, Anchor::Middle,
                        "nothing to show");
    body += referenceLineSvg(x(reference), rowsTop, rowsBottom);

    const double tickBaseline = rowsBottom + kFontSize * 1.6;
    for (const double tick : ticks.values) {
        const std::string text = tickText(tick, ticks.step, chart.unit);
        const double width = textWidth(text);
        // Centres the text under its tick but holds it within the margins. std::clamp needs its
        // lower bound not above the upper, so a text must be no wider than the chart between its
        // margins.
        const double left = std::clamp(x(tick) - width / 2, kChartMargin, kChartWidth - kChartMargin - width);
        body += svgText(left, tickBaseline, Anchor::Start, text);
    }
    body +=
        svgText((scaleLeft + scaleRight) / 2, tickBaseline + kLineHeight, Anchor::Middle, chart.valueAxis);
    const double height = tickBaseline + kLineHeight + kFontSize * 0.6;
    return svgOpen(chart.title, kChartWidth, height) + body + "</svg>";
}

}  // namespace quendal::report
