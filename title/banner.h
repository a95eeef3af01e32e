// The title banner: the product name in block letters five rows high, in
// three blocks, with the credit line beneath, as code page 437 lines.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quendal::title {

// The banner table in screen order: 22 lines, then the empty line that ends it.
inline constexpr std::size_t kBannerEntries = 23;
using BannerTable = std::array<std::string, kBannerEntries>;

// The table, built once; lines hold code page 437 bytes (blanks, 219, 220, 223).
const BannerTable& bannerTable();

// The credit line of the banner.
inline constexpr std::string_view kCreditLine =
    "Greyhound betting analysis  -  written by the Quendal project";

}  // namespace quendal::title
