// Texts the wager reports are built from: post-label lists, their sorting,
// centring a text within a width, and the race line that heads a report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quendal::betting {

// "Race #" and the race number as a message writes it: race 3 gives "Race # 3".
std::string raceLine(int race);

// The labels joined by one separator character: {" 3", "12"} and '-' give " 3-12".
std::string joinLabels(const std::vector<std::string>& labels, char separator);

// The same label list with its two-character labels in ascending order; the
// separators stay where they are. A list of one label comes back unchanged.
std::string sortCombination(std::string_view labelList);

// The text padded with blanks to exactly `width` characters, standing in the
// middle; an odd blank goes behind. A text longer than the width is cut to its
// first `width` characters, and a width of any size is filled completely.
std::string centreWithin(std::string_view text, int width);

}  // namespace quendal::betting
