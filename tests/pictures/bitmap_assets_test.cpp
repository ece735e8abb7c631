// The stored bitmaps: exact file layout, exact palette, and the strokes the
// windows rely on (transparent white ground, axis and bar positions).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "bmp_reader.h"

namespace {

using testing_support::Bmp24;
using testing_support::ReadBmpHeader;

// Colours are 0xRRGGBB, the form Bmp24::Pixel returns, although the file stores blue first.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

// What one stored bitmap must look like. colours is both the allowed and the required set: no
// other colour may occur and none of these may be missing.
struct BitmapCase {
    std::string name;
    std::span<const unsigned char> (*bytes)();
    int width;
    int height;
    std::set<std::uint32_t> colours;
};

std::vector<BitmapCase> Bitmaps() {
    return {
        {"formula", assets::FormulaBitmap, 210, 76, {kBlack, kWhite}},
        {"parabola", assets::ParabolaBitmap, 153, 147, {kBlack, kRed, kWhite}},
        {"logo", assets::LogoBitmap, 283, 76, {kRed, kBlue, kWhite}},
    };
}

std::string Hex(std::uint32_t colour) {
    // Six digits and the terminator fit, as Pixel never gives more than 24 bits. Blue comes out as
    // 0000FF, with its leading zeros.
    char text[8];
    std::snprintf(text, sizeof text, "%06X", colour);
    return text;
}

TEST(BitmapAssets, HeadersAreUncompressed24BitBottomUpAt3780PixelsPerMetre) {
    for (const BitmapCase& c : Bitmaps()) {
        SCOPED_TRACE(c.name);
        const auto file = c.bytes();
        // 14 bytes of file header and 40 of info header. Checked first, since ReadBmpHeader reads
        // fields as far as byte 49.
        ASSERT_GE(file.size(), 54u);
        const auto header = ReadBmpHeader(file);
        // Rows are padded to a multiple of four bytes: 210 pixels take 630 bytes and are stored as
        // 632, while 283 take 849 and become 852.
        const std::uint32_t stride = (static_cast<std::uint32_t>(c.width) * 3 + 3) & ~3u;
        EXPECT_EQ(header.magic, 0x4D42u);
        EXPECT_EQ(header.fileSize, file.size());
        EXPECT_EQ(header.pixelOffset, 54u);  // no palette
        EXPECT_EQ(header.infoSize, 40u);
        EXPECT_EQ(header.width, c.width);
        // The sign counts too: a top-down file would carry a negative height and fail here.
        EXPECT_EQ(header.height, c.height);
        EXPECT_EQ(header.planes, 1u);
        EXPECT_EQ(header.bitsPerPixel, 24u);
        EXPECT_EQ(header.compression, 0u);
        EXPECT_EQ(header.imageSize, stride * static_cast<std::uint32_t>(c.height));
        // Nothing may follow the pixels. For the formula that is 54 + 632 * 76 = 48086 bytes.
        EXPECT_EQ(header.fileSize, 54u + stride * static_cast<std::uint32_t>(c.height));
        EXPECT_EQ(header.xPixelsPerMetre, 3780);
        EXPECT_EQ(header.yPixelsPerMetre, 3780);
        EXPECT_EQ(header.coloursUsed, 0u);
    }
}

TEST(BitmapAssets, OnlyTheAllowedColoursAndAWhiteBottomLeftPixel) {
    for (const BitmapCase& c : Bitmaps()) {
        SCOPED_TRACE(c.name);
        // Pixel does no range checks of its own, so a file shorter than its header claims must
        // stop the test before the loops read it.
        ASSERT_EQ(ReadBmpHeader(c.bytes()).fileSize, c.bytes().size());
        const Bmp24 bmp(c.bytes());
        std::set<std::uint32_t> seen;
        for (int y = 0; y < bmp.Height(); ++y) {
            for (int x = 0; x < bmp.Width(); ++x) {
                const std::uint32_t pixel = bmp.Pixel(x, y);
                // An assertion that ends the test, so a wrong ground colour gives one message and
                // not one for each pixel.
                ASSERT_TRUE(c.colours.contains(pixel))
                    << "pixel (" << x << ", " << y << ") is " << Hex(pixel);
                seen.insert(pixel);
            }
        }
        // The loop has shown that seen holds nothing but allowed colours; equality adds that none
        // of them is missing.
        EXPECT_EQ(seen, c.colours) << "every allowed colour is used";
        EXPECT_EQ(bmp.Pixel(0, bmp.Height() - 1), kWhite);
    }
}

struct InclusiveBox {
    int left, top, right, bottom;  // inclusive
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Black pixels on one row from column first to last, white just outside.
void ExpectHorizontalStroke(const Bmp24& bmp, int row, int first, int last) {
    // Both ends are included. Only the black run is checked here; where a stroke must stop, the
    // caller tests the next pixel itself.
    for (int x = first; x <= last; ++x) {
        EXPECT_EQ(bmp.Pixel(x, row), kBlack) << "row " << row << " column " << x;
    }
}

TEST(FormulaBitmap, FractionBarIsOnePixelThickOnRow37) {
    const Bmp24 bmp(assets::FormulaBitmap());
    ExpectHorizontalStroke(bmp, 37, 76, 205);
    EXPECT_EQ(bmp.Pixel(75, 37), kWhite);
    EXPECT_EQ(bmp.Pixel(206, 37), kWhite);
    // White rows above and below along the whole length are what make the bar one pixel thick.
    for (int x = 76; x <= 205; ++x) {
        EXPECT_EQ(bmp.Pixel(x, 36), kWhite) << "row 36 column " << x;
        EXPECT_EQ(bmp.Pixel(x, 38), kWhite) << "row 38 column " << x;
    }
}

TEST(FormulaBitmap, RadicalBarOnRow4AndAllInkInsideTheFormulaBox) {
    const Bmp24 bmp(assets::FormulaBitmap());
    ExpectHorizontalStroke(bmp, 4, 132, 203);
    EXPECT_EQ(bmp.Pixel(204, 4), kWhite);
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            // The limits are tight on two sides: the radical bar lies on row 4 and the fraction
            // bar ends in column 205.
            const bool inside = x >= 3 && x <= 205 && y >= 4 && y <= 58;
            if (!inside) {
                ASSERT_EQ(bmp.Pixel(x, y), kWhite) << "ink outside at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(ParabolaBitmap, AxesAreThreePixelsThickWithArrowheads) {
    const Bmp24 bmp(assets::ParabolaBitmap());
    for (int row = 95; row <= 97; ++row) {
        // The shaft is checked up to column 138, just before the arrowhead's base in column 139.
        ExpectHorizontalStroke(bmp, row, 2, 152 - 14);
        EXPECT_EQ(bmp.Pixel(1, row), kWhite) << "row " << row;
    }
    // Thickness is sampled at a single column, because the arrowhead makes the ink taller further
    // right.
    EXPECT_EQ(bmp.Pixel(100, 94), kWhite);
    EXPECT_EQ(bmp.Pixel(100, 98), kWhite);
    // Runs to the bottom edge, past the curve's vertex near row 134, so the axis has to lie on top
    // of the curve there.
    for (int y = 16; y < bmp.Height(); ++y) {
        for (int column = 69; column <= 71; ++column) {
            EXPECT_EQ(bmp.Pixel(column, y), kBlack) << "row " << y << " column " << column;
        }
    }
    EXPECT_EQ(bmp.Pixel(68, 120), kWhite);
    EXPECT_EQ(bmp.Pixel(72, 120), kWhite);

    // Right arrowhead: tip in the last column, base 13 pixels high in column 139.
    EXPECT_EQ(bmp.Pixel(152, 96), kBlack);
    int baseHeight = 0;
    // Each comparison adds 0 or 1. A head centred on the tip's row 96 covers rows 90 to 102, and
    // any other black in this column would upset the count.
    for (int y = 0; y < bmp.Height(); ++y) baseHeight += bmp.Pixel(139, y) == kBlack;
    EXPECT_EQ(baseHeight, 13);
    // Top arrowhead: tip on row 3, base 14 pixels wide on row 15, nothing above.
    EXPECT_EQ(bmp.Pixel(70, 3), kBlack);
    int baseWidth = 0;
    for (int x = 0; x < bmp.Width(); ++x) baseWidth += bmp.Pixel(x, 15) == kBlack;
    EXPECT_EQ(baseWidth, 14);
    // Tested as "not black" and not as white, so the red curve may reach this row.
    for (int x = 0; x < bmp.Width(); ++x) EXPECT_NE(bmp.Pixel(x, 2), kBlack) << "column " << x;
}

TEST(ParabolaBitmap, CurveIsSymmetricAboutTheYAxisWithItsVertexNearRow134) {
    const Bmp24 bmp(assets::ParabolaBitmap());
    // Stays -1 if no red is found, which makes the final check fail instead of passing on an empty
    // picture.
    int lowest = -1;
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            if (bmp.Pixel(x, y) != kRed) continue;
            lowest = std::max(lowest, y);
            // Reflects about column 70, the middle of the y axis: column 60 must match column 80.
            // Both halves are visited, so a pixel missing on either side is noticed.
            EXPECT_EQ(bmp.Pixel(140 - x, y), kRed) << "mirror of (" << x << ", " << y << ")";
        }
    }
    EXPECT_NEAR(lowest, 134, 1);
}

TEST(ParabolaBitmap, BlackBelowTheXAxisIsOnlyTheYAxisAndTheTwoLabels) {
    const Bmp24 bmp(assets::ParabolaBitmap());
    const InclusiveBox labels[] = {{23, 113, 37, 121}, {95, 113, 109, 121}};
    int labelInk[2] = {0, 0};
    // Row 98 is the first one below the x axis, which fills rows 95 to 97.
    for (int y = 98; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            const bool axis = (x >= 69 && x <= 71) || (x >= 139 && y <= 102);  // y axis, arrowhead
            // Red pixels are skipped as well, so the curve may pass through this area freely.
            if (bmp.Pixel(x, y) != kBlack || axis) continue;
            bool inLabel = false;
            for (int i = 0; i < 2; ++i) {
                if (labels[i].Contains(x, y)) {
                    ++labelInk[i];
                    inLabel = true;
                }
            }
            EXPECT_TRUE(inLabel) << "stray black at (" << x << ", " << y << ")";
        }
    }
    // Each box holds 15 * 9 = 135 pixels. The low limit catches a missing label without fixing the
    // shape of its letters.
    EXPECT_GT(labelInk[0], 20) << "X1 drawn";
    EXPECT_GT(labelInk[1], 20) << "X2 drawn";
}

TEST(LogoBitmap, RedShapeStandsLeftOfTheBlueShape) {
    const Bmp24 bmp(assets::LogoBitmap());
    // Both extremes start outside the picture, so the first pixel of each colour replaces them.
    // That both colours occur at all is checked by the palette test above.
    int redRight = -1;
    int blueLeft = bmp.Width();
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            if (bmp.Pixel(x, y) == kRed) redRight = std::max(redRight, x);
            if (bmp.Pixel(x, y) == kBlue) blueLeft = std::min(blueLeft, x);
        }
    }
    EXPECT_LT(redRight, blueLeft);
}

}  // namespace
