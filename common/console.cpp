// Screen images and text placement on screen and printer.
#include <algorithm>
#include <vector>

#include "common/module.h"
#include "common/whole_file.h"

namespace quendal {
namespace {

constexpr std::size_t kShownImageBytes = 3679;  // rows 1-22, and row 23 but its last attribute
constexpr std::size_t kLowerImageStart = 2080;  // row 14, column 1
constexpr std::size_t kLargestImageFile = 1 << 20;

// Breaks a list of items separated by two blanks into lines of at most 78
// characters. A single item too long for a line is cut at 78 characters.
std::vector<std::string> breakLines(std::string_view text) {
    std::vector<std::string> lines;
    const std::size_t length = text.size();
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return lines;
    auto blankAt = [&](std::size_t i) { return i < length && text[i] == ' '; };
    for (;;) {
        if (length < start + 78) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        std::size_t end = start + 77;
        while (end > start && !(blankAt(end) && blankAt(end + 1))) --end;
        if (end == start) {
            lines.emplace_back(text.substr(start, 78));
            start += 78;
            if (start >= length) return lines;
            continue;
        }
        lines.emplace_back(text.substr(start, end - start + 1));
        if (end + 1 >= length) return lines;
        start = end;
    }
}

}  // namespace

int Module::centredColumn(std::size_t length) {
    const long column = (80 - static_cast<long>(length)) / 2;
    return column < 2 ? 2 : static_cast<int>(column);
}

void Module::loadScreenImage(const std::filesystem::path& file) {
    // An image is 3840 bytes; one with more after them (saved from elsewhere)
    // gives its first 3840, but a file beyond 1 MB is no screen image.
    const WholeFile image = readWholeFile(file, kLargestImageFile);
    if (!image.bytes) return;
    const std::size_t used = std::min(image.bytes->size(), kImageBytes);
    for (std::size_t i = 0; i < used; ++i) image_[i] = static_cast<std::uint8_t>((*image.bytes)[i]);
}

void Module::showScreenImage() {
    screen().copyImageBytes(image_, 0, kShownImageBytes);
}

void Module::showLowerScreenImage() {
    screen().copyImageBytes(image_, kLowerImageStart, kShownImageBytes - kLowerImageStart);
}

void Module::centreLine(std::string_view text) {
    column = centredColumn(text.size());
    printAtColumn(text);
}

void Module::printAtColumn(std::string_view text) {
    screen().moveCursor(row, column);
    screen().write(text, kDefaultAttr);
    lastTextLength_ = text.size();
}

void Module::printCentred(std::string_view text) {
    column = centredColumn(text.size());
    std::string line(static_cast<std::size_t>(column - 1), ' ');
    line += text;
    machine_.printLine(line);
}

void Module::showWrapped(std::string_view text) {
    bool first = true;
    for (const std::string& line : breakLines(text)) {
        if (!first) ++row;
        first = false;
        centreLine(line);
    }
}

void Module::printWrapped(std::string_view text) {
    for (const std::string& line : breakLines(text)) printCentred(line);
}

void Module::showTitleScreen() {
    showScreenImage();
    row = 2;
    centreLine(profile_.title);
}

void Module::showMessage(std::string_view text) {
    row = 20;
    centreLine(text);
    pressAnyKey();
}

void Module::pressAnyKey() {
    ask(22, profile_.keyPrompt, 1);
}

}  // namespace quendal
