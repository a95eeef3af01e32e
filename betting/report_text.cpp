// Texts the wager reports are built from: label lists, sorting, centring.
#include "betting/report_text.h"

#include <algorithm>

#include "common/numeric.h"

namespace quendal::betting {
std::string raceLine(int race) {
    return "Race #" + numberText(race);
}

std::string joinLabels(const std::vector<std::string>& labels, char separator) {
    std::string list;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i > 0) list += separator;
        list += labels[i];
    }
    return list;
}

std::string sortCombination(std::string_view labelList) {
    std::string list(labelList);
    // Labels stand at offsets 0, 3, 6, ...; a pair is compared with the
    // next one only when that one is whole.
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t p = 0; p + 4 < list.size(); p += 3) {
            if (list.compare(p, 2, list, p + 3, 2) > 0) {
                std::swap(list[p], list[p + 3]);
                std::swap(list[p + 1], list[p + 4]);
                exchanged = true;
            }
        }
    }
    return list;
}

std::string centreWithin(std::string_view text, int width) {
    if (width <= 0) return {};
    const auto w = static_cast<std::size_t>(width);
    if (text.size() >= w) return std::string(text.substr(0, w));
    const std::size_t pad = (w - text.size()) / 2;
    std::string result(pad, ' ');
    result += text;
    result.resize(w, ' ');
    return result;
}

}  // namespace quendal::betting
