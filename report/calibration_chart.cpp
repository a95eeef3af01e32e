// Drawing a calibration chart (calibration_chart.h). Both axes run from 0
// to the round tick above the largest chance or share shown (so a season
// whose chances stay below one half does not crowd into a corner), and
// the texts are placed from their estimated widths, apart from each other.
#include "report/calibration_chart.h"

#include <algorithm>
#include <cmath>

#include "report/axis_ticks.h"
#include "report/chart_legend.h"
#include "report/chart_units.h"
#include "report/html_page.h"
#include "report/svg_text.h"

namespace quendal::report {
namespace {

constexpr double kPlotHeight = 260;
// How far around a point's mark its hover reaches.
constexpr double kHoverRadius = 9;

bool shown(const CalibrationPoint& point) {
    return point.runners > 0 && point.predicted && point.won && std::isfinite(*point.predicted) &&
           std::isfinite(*point.won);
}

struct Plot {
    double left = 0, right = 0, top = 0, bottom = 0, high = 1;
    double x(double share) const { return left + std::clamp(share, 0.0, high) / high * (right - left); }
    double y(double share) const { return bottom - std::clamp(share, 0.0, high) / high * (bottom - top); }
};

// The diagonal's legend sample: a dashed line rising across the sample's box.
LegendEntry diagonalEntry() {
    return {"won as predicted",
            "<line x1=\"2\" y1=\"7\" x2=\"" + svgNumber(kSampleWidth - 2) +
                "\" y2=\"-7\" stroke=\"#333\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"/>"};
}

std::string pointTitle(const std::string& series, const CalibrationPoint& point) {
    return series + ", chance " + point.band + ": " + std::to_string(point.runners) +
           (point.runners == 1 ? " runner" : " runners") + ", predicted " +
           valueText(*point.predicted, ValueUnit::Percent) + ", won " +
           valueText(*point.won, ValueUnit::Percent);
}

}  // namespace

std::string calibrationChartSvg(const CalibrationChart& chart) {
    double high = 0;
    bool any = false;
    for (const CalibrationSeries& series : chart.series)
        for (const CalibrationPoint& point : series.points)
            if (shown(point)) {
                high = std::max({high, *point.predicted, *point.won});
                any = true;
            }
    std::vector<LegendEntry> entries;
    for (std::size_t k = 0; k < chart.series.size(); ++k)
        entries.push_back(lineEntry(chart.series[k].name, seriesStyle(k)));
    entries.push_back(diagonalEntry());
    const Legend legend = legendSvg(entries, kChartMargin, kBelowTitle, kChartWidth - 2 * kChartMargin);
    const double unitBaseline = legend.lastBaseline + kLineHeight;

    // The ticks spaced on the width left of the widest a tick's text can be, then the plot laid out.
    const ValueTicks ticks =
        spacedTicks(0, axisNumber(std::max(high, 0.1), ValueUnit::Percent),
                    kChartWidth - 2 * kChartMargin - kLabelGap - 1.5 * textWidth("100%"), ValueUnit::Percent);
    const double widest = widestTickText(ticks, ValueUnit::Percent);
    Plot plot;
    plot.left = kChartMargin + widest + kLabelGap;
    plot.right = kChartWidth - kChartMargin - widest / 2;
    plot.top = unitBaseline + kFontSize * 1.1;
    plot.bottom = plot.top + kPlotHeight;
    plot.high = ticks.values.back() / 100.0;

    std::string body = legend.svg + svgText(kChartMargin, unitBaseline, Anchor::Start, "share that won");
    const double tickBaseline = plot.bottom + kFontSize * 1.6;
    for (const double tick : ticks.values) {
        const double share = tick / 100.0;
        const std::string text = tickText(tick, ticks.step, ValueUnit::Percent);
        body += "<line x1=\"" + svgNumber(plot.left) + "\" y1=\"" + svgNumber(plot.y(share)) + "\" x2=\"" +
                svgNumber(plot.right) + "\" y2=\"" + svgNumber(plot.y(share)) + "\" stroke=\"" +
                (tick == 0 ? "#666" : "#ddd") + "\"/>";
        body += svgText(plot.left - kLabelGap, plot.y(share) + kCentring, Anchor::End, text);
        body += "<line x1=\"" + svgNumber(plot.x(share)) + "\" y1=\"" + svgNumber(plot.bottom) + "\" x2=\"" +
                svgNumber(plot.x(share)) + "\" y2=\"" + svgNumber(plot.bottom + kTickLength) +
                "\" stroke=\"#666\"/>";
        const double width = textWidth(text);
        body +=
            svgText(std::clamp(plot.x(share) - width / 2, kChartMargin, kChartWidth - kChartMargin - width),
                    tickBaseline, Anchor::Start, text);
    }
    body += "<line x1=\"" + svgNumber(plot.x(0)) + "\" y1=\"" + svgNumber(plot.y(0)) + "\" x2=\"" +
            svgNumber(plot.x(plot.high)) + "\" y2=\"" + svgNumber(plot.y(plot.high)) +
            "\" stroke=\"#333\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"/>";
    std::string hovers;
    for (std::size_t k = 0; k < chart.series.size(); ++k) {
        const SeriesStyle style = seriesStyle(k);
        std::string path;
        for (const CalibrationPoint& point : chart.series[k].points) {
            if (!shown(point)) continue;
            path += (path.empty() ? "M" : " L") + svgNumber(plot.x(*point.predicted)) + " " +
                    svgNumber(plot.y(*point.won));
        }
        if (!path.empty()) {
            body += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + std::string(style.colour) +
                    "\" stroke-width=\"2\" stroke-linejoin=\"round\"";
            if (!style.dashes.empty()) body += " stroke-dasharray=\"" + std::string(style.dashes) + "\"";
            body += "/>";
        }
        for (const CalibrationPoint& point : chart.series[k].points) {
            if (!shown(point)) continue;
            const double x = plot.x(*point.predicted), y = plot.y(*point.won);
            body += markerSvg(style, x, y);
            hovers += "<circle class=\"hover\" cx=\"" + svgNumber(x) + "\" cy=\"" + svgNumber(y) + "\" r=\"" +
                      svgNumber(kHoverRadius) + "\" fill=\"#000\" fill-opacity=\"0\"><title>" +
                      htmlEscaped(pointTitle(chart.series[k].name, point)) + "</title></circle>";
        }
    }
    if (!any)
        body +=
            svgText((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2, Anchor::Middle, "no runners");
    body += svgText((plot.left + plot.right) / 2, tickBaseline + kLineHeight, Anchor::Middle,
                    "chance predicted (the band's mean)");
    body += hovers;
    const double height = tickBaseline + kLineHeight + kFontSize * 0.6;
    return svgOpen(chart.title, kChartWidth, height) + body + "</svg>";
}

}  // namespace quendal::report
