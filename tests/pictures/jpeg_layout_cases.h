#pragma once
// The component layouts a JPEG file can carry and the pictures over the
// decode limit, one table for the decoder's test (jpeg_layouts_decoder_test)
// and the JPEG picture's (jpeg_layouts_test).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "test_jpeg_encoder.h"

namespace testing_support {

inline constexpr int kLayoutWidth = 24;
inline constexpr int kLayoutHeight = 16;

// A kLayoutWidth x kLayoutHeight picture of one colour, `sample` per pixel.
std::vector<unsigned char> UniformJpeg(const std::vector<unsigned char>& sample,
                                       JpegOptions options = {});

struct DrawableLayout {
    const char* name;
    std::vector<unsigned char> sample;  // what every pixel stores
    JpegOptions options;
    std::uint32_t rgb;  // the colour the picture shows
    bool grayscale;
    std::vector<unsigned char> Data() const { return UniformJpeg(sample, options); }
};

// The four layouts that can be drawn.
std::vector<DrawableLayout> DrawableLayouts();

struct RefusedPicture {
    const char* name;
    std::vector<unsigned char> data;
    int code;  // libjpeg's message number
};

// Any other layout, and pictures over the limit with the picture's 32-bit
// copy of every pixel.
std::vector<RefusedPicture> RefusedPictures();

// What the JPEG picture keeps per pixel besides the decoded samples.
inline constexpr std::size_t kPictureBytesPerPixel = sizeof(std::uint32_t);

}  // namespace testing_support
