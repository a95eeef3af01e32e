// Drawing a chart of running totals (line_chart.h). Every text is placed
// from its estimated width so that none lands on another: the legend wraps
// its rows, the value ticks are far enough apart for their height, and a
// coarser calendar step is taken until the date ticks stand apart.
#include "report/line_chart.h"

#include <algorithm>
#include <cmath>

#include "report/axis_ticks.h"
#include "report/chart_legend.h"
#include "report/html_page.h"
#include "report/svg_text.h"

namespace quendal::report {
namespace {

constexpr double kPlotHeight = 200;
constexpr std::size_t kMarksPerSeries = 8;

double finite(double value) {
    return std::isfinite(value) ? value : 0;
}

struct Plot {
    double left = 0, right = 0, top = 0, bottom = 0;
    double low = 0, high = 1;  // the value axis, in axis numbers
    std::size_t meetings = 0;
    ValueUnit unit = ValueUnit::Money;

    double x(std::size_t step) const {
        return meetings == 0
                   ? (left + right) / 2
                   : left + (right - left) * static_cast<double>(step) / static_cast<double>(meetings);
    }
    double y(double value) const {
        return bottom - (axisNumber(finite(value), unit) - low) / (high - low) * (bottom - top);
    }
};

// The left edge of each date tick's text: centred on its meeting, kept inside the chart.
std::vector<double> tickLefts(const Plot& plot, const std::vector<StepTick>& ticks) {
    std::vector<double> lefts;
    for (const StepTick& tick : ticks) {
        const double width = textWidth(tick.text);
        const double centre = plot.x(tick.step + 1);
        lefts.push_back(std::clamp(centre - width / 2, kChartMargin, kChartWidth - kChartMargin - width));
    }
    return lefts;
}

bool ticksApart(const Plot& plot, const std::vector<StepTick>& ticks) {
    const std::vector<double> lefts = tickLefts(plot, ticks);
    for (std::size_t i = 1; i < ticks.size(); ++i)
        if (lefts[i] < lefts[i - 1] + textWidth(ticks[i - 1].text) + kTickGap) return false;
    return true;
}

std::string valueGrid(const Plot& plot, const ValueTicks& ticks) {
    std::string svg;
    for (const double tick : ticks.values) {
        const double y = plot.bottom - (tick - plot.low) / (plot.high - plot.low) * (plot.bottom - plot.top);
        svg += "<line x1=\"" + svgNumber(plot.left) + "\" y1=\"" + svgNumber(y) + "\" x2=\"" +
               svgNumber(plot.right) + "\" y2=\"" + svgNumber(y) + "\" stroke=\"" +
               (tick == 0 ? "#666" : "#ddd") + "\"/>";
        svg +=
            svgText(plot.left - kLabelGap, y + kCentring, Anchor::End, tickText(tick, ticks.step, plot.unit));
    }
    return svg;
}

std::string dateAxis(const Plot& plot, const std::vector<ChartPoint>& meetings, std::string_view name) {
    std::vector<std::string> labels;
    for (const ChartPoint& point : meetings) labels.push_back(point.label);
    const std::vector<StepTick> ticks =
        dateTicks(labels, [&](const std::vector<StepTick>& laid) { return ticksApart(plot, laid); });
    const std::vector<double> lefts = tickLefts(plot, ticks);
    const double baseline = plot.bottom + kFontSize * 1.8;
    std::string svg;
    double lastRight = -kTickGap;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // When even the coarsest step crowds, a tick too near the last one is left out.
        if (lefts[i] < lastRight + kTickGap) continue;
        const double x = plot.x(ticks[i].step + 1);
        svg += "<line x1=\"" + svgNumber(x) + "\" y1=\"" + svgNumber(plot.bottom) + "\" x2=\"" +
               svgNumber(x) + "\" y2=\"" + svgNumber(plot.bottom + kTickLength) + "\" stroke=\"#666\"/>";
        svg += svgText(lefts[i], baseline, Anchor::Start, ticks[i].text);
        lastRight = lefts[i] + textWidth(ticks[i].text);
    }
    return svg + svgText((plot.left + plot.right) / 2, baseline + kLineHeight, Anchor::Middle, name);
}

// The area between the series' running peak (from `start` before the first meeting) and the series.
std::string drawdownShade(const Plot& plot, const std::vector<ChartPoint>& points, double start) {
    std::string peakEdge = svgNumber(plot.x(0)) + "," + svgNumber(plot.y(start)), valueEdge;
    double peak = finite(start);
    bool falls = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double value = finite(points[i].value);
        peak = std::max(peak, value);
        falls = falls || value < peak;
        peakEdge += " " + svgNumber(plot.x(i + 1)) + "," + svgNumber(plot.y(peak));
        valueEdge = svgNumber(plot.x(i + 1)) + "," + svgNumber(plot.y(value)) + " " + valueEdge;
    }
    if (!falls) return {};
    return "<polygon points=\"" + peakEdge + " " + valueEdge + "\" fill=\"" + std::string(kDrawdownColour) +
           "\" fill-opacity=\"" + std::string(kDrawdownOpacity) + "\"/>";
}

std::string seriesLine(const Plot& plot, const std::vector<ChartPoint>& points, double start, std::size_t k,
                       std::size_t seriesCount) {
    const SeriesStyle style = seriesStyle(k);
    std::string path = "M" + svgNumber(plot.x(0)) + " " + svgNumber(plot.y(start));
    for (std::size_t i = 0; i < points.size(); ++i)
        path += " L" + svgNumber(plot.x(i + 1)) + " " + svgNumber(plot.y(points[i].value));
    std::string svg = "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + std::string(style.colour) +
                      "\" stroke-width=\"2\" stroke-linejoin=\"round\"";
    if (!style.dashes.empty()) svg += " stroke-dasharray=\"" + std::string(style.dashes) + "\"";
    svg += "/>";
    // A few marks along the line, each series' shifted so that lines lying together show every mark.
    const std::size_t stride = (points.size() + kMarksPerSeries - 1) / kMarksPerSeries;
    const std::size_t offset = stride <= 1 ? 0 : stride * k / seriesCount % stride;
    for (std::size_t i = offset; i < points.size(); i += std::max<std::size_t>(stride, 1))
        svg += markerSvg(style, plot.x(i + 1), plot.y(points[i].value));
    return svg;
}

// One column per meeting that shows every series' value there when the pointer rests on it.
std::string hoverColumns(const Plot& plot, const LineChart& chart, const std::vector<ChartPoint>& meetings) {
    std::string svg;
    const double half =
        (plot.right - plot.left) / static_cast<double>(std::max<std::size_t>(plot.meetings, 1)) / 2;
    for (std::size_t i = 0; i < meetings.size(); ++i) {
        const double from = std::max(plot.left, plot.x(i + 1) - half),
                     to = std::min(plot.right, plot.x(i + 1) + half);
        std::string title = meetings[i].label;
        for (const ChartSeries& series : chart.series)
            if (i < series.points.size())
                title += "\n" + series.name + ": " + valueText(series.points[i].value, chart.unit);
        svg += "<rect class=\"hover\" x=\"" + svgNumber(from) + "\" y=\"" + svgNumber(plot.top) +
               "\" width=\"" + svgNumber(to - from) + "\" height=\"" + svgNumber(plot.bottom - plot.top) +
               "\" fill=\"#000\" fill-opacity=\"0\"><title>" + htmlEscaped(title) + "</title></rect>";
    }
    return svg;
}

}  // namespace

std::string lineChartSvg(const LineChart& chart) {
    const std::vector<ChartPoint>* longest = nullptr;
    double low = axisNumber(finite(chart.start), chart.unit), high = low;
    for (const ChartSeries& series : chart.series) {
        if (longest == nullptr || series.points.size() > longest->size()) longest = &series.points;
        for (const ChartPoint& point : series.points) {
            low = std::min(low, axisNumber(finite(point.value), chart.unit));
            high = std::max(high, axisNumber(finite(point.value), chart.unit));
        }
    }
    const std::vector<ChartPoint> none;
    const std::vector<ChartPoint>& meetings = longest != nullptr ? *longest : none;

    std::vector<LegendEntry> entries;
    for (std::size_t k = 0; k < chart.series.size(); ++k)
        entries.push_back(lineEntry(chart.series[k].name, seriesStyle(k)));
    const bool shaded = chart.drawdownOf && *chart.drawdownOf < chart.series.size();
    if (shaded)
        entries.push_back(swatchEntry(
            chart.series.size() == 1 ? "drawdown" : "drawdown of " + chart.series[*chart.drawdownOf].name,
            kDrawdownColour, kDrawdownOpacity));
    const Legend legend = legendSvg(entries, kChartMargin, kBelowTitle, kChartWidth - 2 * kChartMargin);
    const double unitBaseline = entries.empty() ? kBelowTitle : legend.lastBaseline + kLineHeight;

    const ValueTicks ticks = roundTicks(low, high, kMostValueTicks, leastTickStep(chart.unit));
    const double widest = widestTickText(ticks, chart.unit);
    Plot plot;
    plot.left = kChartMargin + widest + kLabelGap;
    plot.right = kChartWidth - kChartMargin;
    plot.top = unitBaseline + kFontSize * 1.1;
    plot.bottom = plot.top + kPlotHeight;
    plot.low = ticks.values.front();
    plot.high = ticks.values.back();
    plot.meetings = meetings.size();
    plot.unit = chart.unit;

    std::string body = legend.svg + svgText(kChartMargin, unitBaseline, Anchor::Start, chart.valueAxis);
    body += valueGrid(plot, ticks);
    if (shaded) body += drawdownShade(plot, chart.series[*chart.drawdownOf].points, chart.start);
    for (std::size_t k = 0; k < chart.series.size(); ++k)
        body += seriesLine(plot, chart.series[k].points, chart.start, k, chart.series.size());
    if (meetings.empty())
        body += svgText((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2, Anchor::Middle,
                        "no meetings");
    body += dateAxis(plot, meetings, chart.stepAxis);
    body += hoverColumns(plot, chart, meetings);
    const double height = plot.bottom + kFontSize * 1.8 + kLineHeight + kFontSize * 0.6;
    return svgOpen(chart.title, kChartWidth, height) + body + "</svg>";
}

}  // namespace quendal::report
