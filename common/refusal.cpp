// Printing a refusal in the suite's one style.
#include "common/refusal.h"

#include "common/shown_text.h"

namespace quendal {

std::string describe(const Refusal& refusal) {
    std::string text = shownText(refusal.file, kLongestShownPath);
    if (refusal.line > 0) text += (text.empty() ? "line " : ", line ") + std::to_string(refusal.line);
    if (!refusal.field.empty()) text += (text.empty() ? "" : ", ") + shownText(refusal.field);
    if (!text.empty()) text += ": ";
    return text + refusal.message;
}

}  // namespace quendal
