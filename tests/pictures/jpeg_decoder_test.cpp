// Decoding good pictures: the stored emblem and pictures made on the spot,
// checked for size, components and row order.

#include "jpeg/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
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

// Gradients under a fixed noise, every channel its own: the inverse DCT,
// the upsampling and the colour conversion all have work to do.
std::vector<unsigned char> Texture(int width, int height, int components) {
    std::vector<unsigned char> pixels;
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int k = 0; k < components; ++k) {
                state = state * 1664525u + 1013904223u;
                const int value =
                    (x * (3 + k) + y * (5 - k) + 40 * k) % 224 + static_cast<int>(state >> 27);
                pixels.push_back(static_cast<unsigned char>(value));
            }
        }
    }
    return pixels;
}

// FNV-1a, 64 bits.
std::uint64_t Digest(std::span<const unsigned char> bytes) {
    std::uint64_t hash = 14695981039346656037u;
    for (const unsigned char b : bytes) hash = (hash ^ b) * 1099511628211u;
    return hash;
}

// The files these pictures make and the samples decoded from them, as
// Debian 12's libjpeg62-turbo (2.1.5) makes and decodes them on amd64. A
// Windows tree's libjpeg, built from the same sources with its SIMD parts,
// must give them bit for bit: its pictures are the Linux program's.
TEST(JpegDecoder, EncodesAndDecodesBitForBitAsDebiansLibjpeg) {
    // Odd sizes: part blocks at the right and at the bottom.
    constexpr int width = 61;
    constexpr int height = 47;
    struct Case {
        const char* name;
        int components;
        testing_support::JpegOptions options;
        std::uint64_t file;
        std::uint64_t samples;
    };
    const Case cases[] = {
        {"gray", 1, {}, 0xf374b9c7f73fb3c7, 0x8be8f11cc5a33224},
        {"colour", 3, {}, 0xd7e1fb4e0891c85d, 0x37929f8ff1cb5c37},
        {"progressive colour", 3, {.progressive = true}, 0x25e168ca86d0819d, 0x37929f8ff1cb5c37},
        {"colour, restart markers", 3, {.restartRows = 1}, 0x5c40b02beb4cf40f, 0x37929f8ff1cb5c37},
        {"CMYK", 4, {}, 0x63d9de987b495a11, 0xd867b003619a0a63},
        {"YCCK", 4, {.ycck = true}, 0x787633c79e5a4e0f, 0xf7c496903c358e68},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = EncodeJpeg(width, height, c.components,
                                     Texture(width, height, c.components), c.options);
        const auto image = Decode(file);
        EXPECT_EQ(Digest(file), c.file) << std::hex << "file 0x" << Digest(file);
        EXPECT_EQ(Digest(image.pixels), c.samples)
            << std::hex << "samples 0x" << Digest(image.pixels);
    }
    // The stored emblem alone: the decoder's side without the encoder's.
    const auto emblem = Decode(assets::EmblemJpeg());
    EXPECT_EQ(Digest(emblem.pixels), 0x193b0ef3bac17fefu)
        << std::hex << "emblem 0x" << Digest(emblem.pixels);
}

}  // namespace
