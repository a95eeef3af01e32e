// Turns the readable sources of a screen image (a text layer of UTF-8
// glyphs and a colour layer with a legend) into the 3840 bytes of a .SCN
// file: rows 1 to 24, 80 cells each, character byte then attribute byte.
// The source format is described in images/README.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quendal::images {

inline constexpr int kImageRows = 24;
inline constexpr int kImageColumns = 80;
inline constexpr std::size_t kImageFileBytes = kImageRows * kImageColumns * 2;

// The code page 437 byte that shows this code point, if any. A blank is 0x20.
std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint);

// The result of one conversion: either the bytes of the image or a message
// naming the source ("text" or "colours") and line of the first fault.
struct ImageBuild {
    std::vector<std::uint8_t> bytes;
    std::string error;
    bool ok() const { return error.empty(); }
};

ImageBuild buildScreenImage(std::string_view textSource, std::string_view colourSource);

}  // namespace quendal::images
