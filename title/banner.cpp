// The banner drawing. The letters are drawn below in ASCII so that they can
// be read and edited: '#' is the full block (219), '_' the lower half block
// (220) and '^' the upper half block (223). The three blocks read "QU", "EN"
// and "DAL"; every row of a block has the same length, so centring each row
// on its own keeps the letters of the block aligned.
#include "title/banner.h"

#include <cstdint>

namespace quendal::title {
namespace {

constexpr std::size_t kBlockRows = 5;
using Block = std::array<std::string_view, kBlockRows>;

constexpr Block kBlockQu = {
    "  __########__       ####        ####", "####        ####     ####        ####",
    "####        ####     ####        ####", "####    ^^__####     ####        ####",
    "  ^^########^^##__     ^^########^^  ",
};

constexpr Block kBlockEn = {
    "################   ######__    ####", "####               ####^^##__  ####",
    "############       ####  ^^##__####", "####               ####    ^^######",
    "################   ####        ####",
};

constexpr Block kBlockDal = {
    "############__       __########__     ####            ",
    "####      ^^####   ####^^    ^^####   ####            ",
    "####        ####   ################   ####            ",
    "####      __####   ####        ####   ####            ",
    "############^^     ####        ####   ################",
};

constexpr std::uint8_t kFullBlock = 219;
constexpr std::uint8_t kLowerHalf = 220;
constexpr std::uint8_t kUpperHalf = 223;

std::string toCodePage(std::string_view drawing) {
    std::string line;
    for (char c : drawing) {
        switch (c) {
            case '#':
                line += static_cast<char>(kFullBlock);
                break;
            case '_':
                line += static_cast<char>(kLowerHalf);
                break;
            case '^':
                line += static_cast<char>(kUpperHalf);
                break;
            default:
                line += ' ';
                break;
        }
    }
    return line;
}

BannerTable buildTable() {
    BannerTable table;
    std::size_t n = 0;
    const auto blank = [&] { table[n++] = " "; };
    const auto block = [&](const Block& rows) {
        for (std::string_view row : rows) table[n++] = toCodePage(row);
    };
    blank();
    block(kBlockQu);
    blank(), blank();
    block(kBlockEn);
    blank(), blank();
    block(kBlockDal);
    blank();
    table[n++] = std::string(kCreditLine);
    table[n++] = "";  // ends the table
    return table;
}

}  // namespace

const BannerTable& bannerTable() {
    static const BannerTable table = buildTable();
    return table;
}

}  // namespace quendal::title
