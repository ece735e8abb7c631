// The program icon: one 32 x 32 image in the standard 16 colours with a
// transparency mask, in the plain (not PNG) icon format.

#include <gtest/gtest.h>

#include <cstdint>

#include "assets/assets.h"
#include "little_endian.h"

namespace {

using testing_support::I32At;
using testing_support::U16At;
using testing_support::U32At;

constexpr std::size_t kDirectory = 6 + 16;
constexpr std::size_t kColourBytes = 32 * 32 / 2;
constexpr std::size_t kMaskBytes = 32 * 4;

TEST(MainIcon, OneImage32By32At4BitsPerPixelWithAMask) {
    const auto icon = assets::MainIcon();
    ASSERT_EQ(icon.size(), kDirectory + 40 + 16 * 4 + kColourBytes + kMaskBytes);
    EXPECT_EQ(U16At(icon, 0), 0u);  // reserved
    EXPECT_EQ(U16At(icon, 2), 1u);  // icon, not cursor
    EXPECT_EQ(U16At(icon, 4), 1u);  // one image
    EXPECT_EQ(icon[6], 32);
    EXPECT_EQ(icon[7], 32);
    EXPECT_EQ(icon[8], 16);  // colours
    EXPECT_EQ(U16At(icon, 10), 1u);
    EXPECT_EQ(U16At(icon, 12), 4u);
    EXPECT_EQ(U32At(icon, 14), icon.size() - kDirectory);
    EXPECT_EQ(U32At(icon, 18), kDirectory);

    const std::size_t info = kDirectory;
    EXPECT_EQ(U32At(icon, info), 40u);
    EXPECT_EQ(I32At(icon, info + 4), 32);
    EXPECT_EQ(I32At(icon, info + 8), 64);  // colour rows and mask rows
    EXPECT_EQ(U16At(icon, info + 12), 1u);
    EXPECT_EQ(U16At(icon, info + 14), 4u);
    EXPECT_EQ(U32At(icon, info + 16), 0u);  // BI_RGB
}

TEST(MainIcon, PaletteIsTheStandard16Colours) {
    constexpr std::uint32_t kStandard[16] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    const auto icon = assets::MainIcon();
    ASSERT_GE(icon.size(), kDirectory + 40 + 16 * 4);
    for (std::size_t i = 0; i < 16; ++i) {
        const std::size_t at = kDirectory + 40 + i * 4;  // blue, green, red, 0
        const std::uint32_t colour = static_cast<std::uint32_t>(icon[at + 2]) << 16 |
                                     static_cast<std::uint32_t>(icon[at + 1]) << 8 | icon[at];
        EXPECT_EQ(colour, kStandard[i]) << "palette entry " << i;
        EXPECT_EQ(icon[at + 3], 0) << "palette entry " << i;
    }
}

TEST(MainIcon, MaskLeavesTheCornersTransparentAndTheMiddleOpaque) {
    const auto icon = assets::MainIcon();
    ASSERT_EQ(icon.size(), kDirectory + 40 + 16 * 4 + kColourBytes + kMaskBytes);
    const std::size_t mask = kDirectory + 40 + 16 * 4 + kColourBytes;
    // Rows bottom-up, 4 bytes each, most significant bit first.
    auto transparent = [&](int x, int y) {
        const std::size_t at = mask + static_cast<std::size_t>((31 - y) * 4 + x / 8);
        return (icon[at] & (0x80 >> (x % 8))) != 0;
    };
    EXPECT_TRUE(transparent(0, 0));
    EXPECT_TRUE(transparent(31, 31));
    EXPECT_FALSE(transparent(16, 16));
    // A transparent pixel's colour index is 0, so the icon draws cleanly
    // wherever the mask is applied with AND then XOR.
    const std::size_t colours = kDirectory + 40 + 16 * 4;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (!transparent(x, y)) continue;
            const unsigned char both =
                icon[colours + static_cast<std::size_t>((31 - y) * 16 + x / 2)];
            const int index = x % 2 == 0 ? both >> 4 : both & 0x0F;
            EXPECT_EQ(index, 0) << "transparent pixel (" << x << ", " << y << ")";
        }
    }
}

}  // namespace
