// The pieces every chart of a page is drawn with: coordinates written as
// the SVG writes them, text with its width estimated before any browser
// measures it (so a chart can lay its texts out apart from one another),
// and the chart's frame, drawn to the width of the page.
#pragma once

#include <string>
#include <string_view>

namespace quendal::report {

// A chart's width and the room at its sides, in the units of its viewBox:
// drawn at a phone's width (about 370 pixels) its text is still 11 pixels high.
inline constexpr double kChartWidth = 440;
inline constexpr double kChartMargin = 6;
// A chart's text and its title.
inline constexpr double kFontSize = 13;
inline constexpr double kTitleSize = 15;
// From a line's baseline to the next one's.
inline constexpr double kLineHeight = kFontSize * 1.5;
// A text's baseline this far below a point centres the text on it.
inline constexpr double kCentring = kFontSize * 0.35;
// Between a value tick's text and the plot.
inline constexpr double kLabelGap = 6;

// One decimal, without a "-0.0".
std::string svgNumber(double value);

// The width of `text` at `size`, on the wide side: a wide sans-serif's
// advance widths (DejaVu Sans, the one a Linux desktop gives) with a margin
// for narrower faces, and any character beyond ASCII as a whole em.
double textWidth(std::string_view text, double size = kFontSize);

// The text cut, with "…" at its end, to fit `width` at kFontSize.
std::string fittedText(std::string_view text, double width);

enum class Anchor { Start, Middle, End };
enum class TextStyle { Plain, Title };  // kFontSize; kTitleSize in bold

// A <text> with its baseline's start, middle or end at (x, y), the content escaped.
std::string svgText(double x, double y, Anchor anchor, std::string_view content,
                    TextStyle style = TextStyle::Plain);

// The opening of a chart `width` by `height` drawn at the page's width
// (its height follows), with `title` as the chart's accessible name and as
// a line across its top; close it with "</svg>".
std::string svgOpen(std::string_view title, double width, double height);

// The baseline of a chart's first line below its title.
inline constexpr double kBelowTitle = kTitleSize * 1.4 + kLineHeight;

}  // namespace quendal::report
