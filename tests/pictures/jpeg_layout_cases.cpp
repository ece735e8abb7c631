#include "jpeg_layout_cases.h"

#include <cstddef>
#include <cstdio>
#include <stdexcept>
// jerror.h needs size_t and FILE declared first.
#include <jerror.h>

#include "assets/assets.h"

namespace testing_support {

namespace {

// The stored emblem (baseline gray) claiming another size.
std::vector<unsigned char> EmblemSized(unsigned width, unsigned height) {
    const auto stored = assets::EmblemJpeg();
    std::vector<unsigned char> data(stored.begin(), stored.end());
    for (std::size_t i = 0; i + 8 < data.size(); ++i) {
        if (data[i] == 0xFF && data[i + 1] == 0xC0) {
            data[i + 5] = static_cast<unsigned char>(height >> 8);
            data[i + 6] = static_cast<unsigned char>(height & 0xFF);
            data[i + 7] = static_cast<unsigned char>(width >> 8);
            data[i + 8] = static_cast<unsigned char>(width & 0xFF);
            return data;
        }
    }
    throw std::logic_error("the emblem has no baseline frame header");
}

}  // namespace

std::vector<unsigned char> UniformJpeg(const std::vector<unsigned char>& sample,
                                       JpegOptions options) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < kLayoutWidth * kLayoutHeight; ++i)
        pixels.insert(pixels.end(), sample.begin(), sample.end());
    return EncodeJpeg(kLayoutWidth, kLayoutHeight, static_cast<int>(sample.size()), pixels,
                      options);
}

std::vector<DrawableLayout> DrawableLayouts() {
    return {
        {"gray", {90}, {}, 0x5A5A5Au, true},
        {"RGB", {200, 40, 100}, {}, 0xC82864u, false},
        {"RGB, progressive", {200, 40, 100}, {.progressive = true}, 0xC82864u, false},
        {"RGB, restart markers", {200, 40, 100}, {.restartRows = 1}, 0xC82864u, false},
        // Four components are stored inverted, as Adobe's files do: the
        // samples are (255 - C, 255 - M, 255 - Y, 255 - K).
        {"CMYK", {255, 0, 255, 255}, {}, 0xFF00FFu, false},
        {"YCCK", {255, 0, 255, 255}, {.ycck = true}, 0xFF00FFu, false},
        {"CMYK, half black", {255, 255, 255, 128}, {}, 0x808080u, false},
    };
}

std::vector<RefusedPicture> RefusedPictures() {
    return {
        {"two components", UniformJpeg({10, 200}), JERR_CONVERSION_NOTIMPL},
        {"five components", UniformJpeg({10, 200, 30, 40, 50}), JERR_CONVERSION_NOTIMPL},
        {"two components, progressive", UniformJpeg({10, 200}, {.progressive = true}),
         JERR_CONVERSION_NOTIMPL},
        // A gigabyte once decoded into 32-bit pixels: refused from the header.
        {"16384 x 16383 gray", EmblemSized(16384, 16383), JERR_IMAGE_TOO_BIG},
        // Its samples alone fit the limit, not with the 32-bit copy.
        {"8192 x 6600 gray", EmblemSized(8192, 6600), JERR_IMAGE_TOO_BIG},
    };
}

}  // namespace testing_support
