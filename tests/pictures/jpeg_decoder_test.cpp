// Decoding good pictures: the stored emblem and pictures made on the spot,
// checked for size, components and row order.

#include "jpeg/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "assets/assets.h"
#include "test_jpeg_encoder.h"

namespace {

using testing_support::EncodeJpeg;
using vcl::jpeg::Decode;

// Offset of the first marker FF <code>, or npos.
std::size_t FindMarker(std::span<const unsigned char> data, unsigned char code) {
    for (std::size_t i = 0; i + 1 < data.size(); ++i) {
        if (data[i] == 0xFF && data[i + 1] == code) return i;
    }
    return std::string::npos;
}

TEST(JpegDecoder, StoredEmblemIsBaselineGrayJfif153By153) {
    const auto emblem = assets::EmblemJpeg();
    ASSERT_GT(emblem.size(), 20u);
    EXPECT_EQ(emblem[0], 0xFF);
    EXPECT_EQ(emblem[1], 0xD8);
    EXPECT_EQ(std::string(emblem.begin() + 6, emblem.begin() + 11), std::string("JFIF\0", 5));
    const std::size_t sof = FindMarker(emblem, 0xC0);  // baseline frame
    ASSERT_NE(sof, std::string::npos);
    EXPECT_EQ(FindMarker(emblem, 0xC2), std::string::npos) << "not progressive";
    EXPECT_EQ(emblem[sof + 4], 8) << "sample precision";
    EXPECT_EQ(emblem[sof + 9], 1) << "components";

    const auto image = Decode(emblem);
    EXPECT_EQ(image.width, 153);
    EXPECT_EQ(image.height, 153);
    EXPECT_EQ(image.components, 1);
    ASSERT_EQ(image.pixels.size(), 153u * 153u);
    // A black and white drawing: both ends of the gray scale occur.
    const auto [darkest, lightest] = std::minmax_element(image.pixels.begin(), image.pixels.end());
    EXPECT_LT(*darkest, 40);
    EXPECT_GT(*lightest, 215);
}

struct RoundTripCase {
    const char* name;
    int width;
    int height;
    int components;
    testing_support::JpegOptions options;
};

// Top half dark, bottom half light, a light band at the left: row order and
// column order both show.
std::vector<unsigned char> TestPattern(const RoundTripCase& c) {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const unsigned char value = (y < c.height / 2 && x >= 8) ? 30 : 220;
            for (int k = 0; k < c.components; ++k) {
                // In colour, the red channel is the bright one everywhere
                // except the dark area, so channel order shows too.
                pixels.push_back(c.components == 3 && k == 0 && value == 30 ? 200
                                 : c.components == 3 && k == 0              ? 220
                                                                            : value);
            }
        }
    }
    return pixels;
}

TEST(JpegDecoder, RoundTripKeepsSizeComponentsAndPixelOrder) {
    const RoundTripCase cases[] = {
        {"gray", 40, 24, 1, {}},
        {"colour", 33, 17, 3, {}},
        {"progressive colour", 48, 32, 3, {.progressive = true}},
        {"one pixel", 1, 1, 1, {}},
        {"CMYK", 24, 20, 4, {}},
        {"YCCK", 24, 20, 4, {.ycck = true}},
        {"progressive CMYK", 24, 20, 4, {.progressive = true}},
        {"restart markers", 40, 40, 3, {.restartRows = 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pattern = TestPattern(c);
        const auto image = Decode(EncodeJpeg(c.width, c.height, c.components, pattern, c.options));
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        ASSERT_EQ(image.components, c.components);
        ASSERT_EQ(image.pixels.size(), pattern.size());
        // Away from the edges (where JPEG blurs), every sample is close.
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const bool nearEdge = std::abs(y - c.height / 2) < 3 || std::abs(x - 8) < 3;
                if (nearEdge && c.width > 1) continue;
                for (int k = 0; k < c.components; ++k) {
                    const auto at = static_cast<std::size_t>((y * c.width + x) * c.components + k);
                    EXPECT_NEAR(image.pixels[at], pattern[at], 12)
                        << "x " << x << " y " << y << " channel " << k;
                }
            }
        }
    }
}

}  // namespace
