// The conversion of image sources to .SCN bytes, and the shipped pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "images/screen_image_source.h"
#include "tests/support/test_support.h"

namespace quendal::images {
namespace {

// Checks the conversion in memory: a text source and a colour source go into buildScreenImage,
// which gives back either 3840 image bytes or an error with no bytes. The tests compose sources
// from repeated lines, since both need exactly 24 rows, and read single cells of the result
// through charAt and attrAt. The final test converts the picture sources on disk and checks their
// layout instead of exact bytes.
std::string lines(int count, const std::string& line) {
    std::string out;
    for (int i = 0; i < count; ++i) out += line + "\n";
    return out;
}

const std::string kLegend = ". = 07\nb = 1F\nY=4e\n--\n";

// Rows and columns count from 1, as on the screen. A cell is two bytes, glyph then attribute: row
// 24, column 80 is (23 x 80 + 79) x 2 = 3838, its attribute 3839. The index is unchecked, so
// callers first assert that the build succeeded.
std::uint8_t charAt(const std::vector<std::uint8_t>& bytes, int row, int column) {
    return bytes[((row - 1) * 80 + (column - 1)) * 2];
}
std::uint8_t attrAt(const std::vector<std::uint8_t>& bytes, int row, int column) {
    return bytes[((row - 1) * 80 + (column - 1)) * 2 + 1];
}

TEST(ScreenImageSource, GlyphsAndAttributesLandInTheirCells) {
    const std::string text = "╔█▄▀☺é ·\n" + lines(22, "") + "x\n";
    const std::string colours = kLegend + "bY.b\n" + lines(22, "") + "Y\n";
    const ImageBuild build = buildScreenImage(text, colours);
    ASSERT_TRUE(build.ok()) << build.error;
    ASSERT_EQ(build.bytes.size(), 3840u);
    // One byte for each glyph, however many bytes its UTF-8 form takes. The ninth value lies past
    // the end of the eight-glyph row, which is filled with blanks.
    const std::vector<std::uint8_t> expectedChars = {0xC9, 0xDB, 0xDC, 0xDF, 0x01, 0x82, 0x20, 0xFA, 0x20};
    for (std::size_t c = 0; c < expectedChars.size(); ++c) {
        EXPECT_EQ(charAt(build.bytes, 1, static_cast<int>(c) + 1), expectedChars[c]) << c;
    }
    EXPECT_EQ(attrAt(build.bytes, 1, 1), 0x1F);
    EXPECT_EQ(attrAt(build.bytes, 1, 2), 0x4E);  // lower-case hex digits are read too
    EXPECT_EQ(attrAt(build.bytes, 1, 3), 0x07);
    EXPECT_EQ(attrAt(build.bytes, 1, 4), 0x1F);
    EXPECT_EQ(attrAt(build.bytes, 1, 5), 0x07);  // past the end of a short row
    EXPECT_EQ(charAt(build.bytes, 24, 1), 'x');  // row 24 is stored
    EXPECT_EQ(attrAt(build.bytes, 24, 1), 0x4E);
    // An empty text line still fills its row to the last column.
    EXPECT_EQ(charAt(build.bytes, 12, 80), ' ');
}

TEST(ScreenImageSource, CrLfLineEndsAreAccepted) {
    std::string text = lines(24, "ab");
    std::string colours = kLegend + lines(24, "bb");
    for (std::string* s : {&text, &colours}) {
        // The inserted "\r" moves the "\n" to at + 1, so the search resumes at at + 2; from at + 1
        // it would find the same line end forever.
        for (std::size_t at = s->find('\n'); at != std::string::npos; at = s->find('\n', at + 2))
            s->insert(at, "\r");
    }
    const ImageBuild build = buildScreenImage(text, colours);
    ASSERT_TRUE(build.ok()) << build.error;
    EXPECT_EQ(charAt(build.bytes, 24, 2), 'b');
    // A carriage return kept as part of the line would turn up here, in the cell after "ab".
    EXPECT_EQ(charAt(build.bytes, 24, 3), ' ');
}

TEST(ScreenImageSource, FaultySourcesAreRefusedWithTheLineNamed) {
    const std::string goodText = lines(24, "");
    const std::string goodColours = kLegend + lines(24, "");
    struct Case {
        const char* what;
        std::string text;
        std::string colours;
        // Only a part of the error, so the rest of its wording can change freely.
        const char* message;
    } cases[] = {
        {"23 text lines", lines(23, ""), goodColours, "text: 23 lines"},
        {"25 text lines", lines(25, ""), goodColours, "text: 25 lines"},
        {"81 glyphs", std::string(81, 'a') + "\n" + lines(23, ""), goodColours, "text line 1: 81 glyphs"},
        {"lone lead byte", lines(4, "") + "ab\xC3\n" + lines(19, ""), goodColours,
         "text line 5: not valid UTF-8"},
        {"stray byte", "\xFF\n" + lines(23, ""), goodColours, "text line 1: not valid UTF-8"},
        {"overlong slash", "\xC0\xAF\n" + lines(23, ""), goodColours, "text line 1: not valid UTF-8"},
        {"surrogate", "\xED\xA0\x80\n" + lines(23, ""), goodColours, "text line 1: not valid UTF-8"},
        {"no such glyph", "ab€\n" + lines(23, ""), goodColours, "text line 1: column 3 has no code page"},
        {"NUL glyph", std::string("a\0", 2) + "\n" + lines(23, ""), goodColours, "text line 1: column 2"},
        {"no legend end", goodText, ". = 07\n" + lines(24, ""), "no \"--\" line"},
        {"short value", goodText, ". = 7\n--\n" + lines(24, ""), "colours line 1: legend entries"},
        {"bad hex", goodText, ". = 0G\n--\n" + lines(24, ""), "colours line 1: legend entries"},
        {"long key", goodText, "# c\nab = 07\n--\n" + lines(24, ""), "colours line 2: legend entries"},
        {"23 rows", goodText, kLegend + lines(23, ""), "colours: 23 rows"},
        {"unknown key", goodText, kLegend + lines(2, "") + "..q\n" + lines(21, ""),
         "colours line 7: column 3 uses a key missing"},
        {"81 cells", goodText, kLegend + std::string(81, '.') + "\n" + lines(23, ""),
         "colours line 5: 81 cells"},
        {"empty", "", "", "text: 0 lines"},
    };
    for (const Case& c : cases) {
        const ImageBuild build = buildScreenImage(c.text, c.colours);
        EXPECT_FALSE(build.ok()) << c.what;
        // A refused source must not leave a partly filled image behind.
        EXPECT_TRUE(build.bytes.empty()) << c.what;
        EXPECT_NE(build.error.find(c.message), std::string::npos) << c.what << ": " << build.error;
    }
}

// The shipped pictures: a frame round black blank cells wherever the
// programs write their text in light grey on black.
struct ShippedImage {
    const char* name;
    // Screen rows, from 1, where a horizontal rule crosses the frame.
    std::vector<int> separatorRows;
};

TEST(ShippedImages, FrameRoundABlackInteriorWhereTextGoes) {
    for (const ShippedImage& image : {ShippedImage{"s004", {3}}, ShippedImage{"s002", {3, 14}}}) {
        SCOPED_TRACE(image.name);
        const std::string base = std::string(QUENDAL_IMAGE_SOURCES) + "/" + image.name;
        const ImageBuild build = buildScreenImage(quendal::test_support::readFile(base + ".txt"),
                                                  quendal::test_support::readFile(base + ".colours"));
        ASSERT_TRUE(build.ok()) << build.error;
        const auto& bytes = build.bytes;
        EXPECT_EQ(charAt(bytes, 1, 1), 0xC9);    // ╔
        EXPECT_EQ(charAt(bytes, 1, 80), 0xBB);   // ╗
        EXPECT_EQ(charAt(bytes, 23, 1), 0xC8);   // ╚
        EXPECT_EQ(charAt(bytes, 23, 80), 0xBC);  // ╝
        // The frame closes on row 23; row 24 lies below it and is not checked here.
        for (int r = 2; r <= 22; ++r) {
            const bool separator = std::find(image.separatorRows.begin(), image.separatorRows.end(), r) !=
                                   image.separatorRows.end();
            EXPECT_EQ(charAt(bytes, r, 1), separator ? 0xC7 : 0xBA) << r;
            for (int c = 2; c <= 79; ++c) {
                if (separator) {
                    // Only the glyph is fixed on a separator row; its colour is left open.
                    EXPECT_EQ(charAt(bytes, r, c), 0xC4) << r << "," << c;
                } else {
                    EXPECT_EQ(charAt(bytes, r, c), ' ') << r << "," << c;
                    EXPECT_EQ(attrAt(bytes, r, c), 0x07) << r << "," << c;
                }
            }
        }
        // Letters and spaces keep their ASCII values in the image, so the row can be searched as
        // plain text; the spaces around the name must be there too.
        std::string border;
        for (int c = 1; c <= 80; ++c) border += static_cast<char>(charAt(bytes, 23, c));
        EXPECT_NE(border.find(" Quendal "), std::string::npos);
    }
}

}  // namespace
}  // namespace quendal::images
