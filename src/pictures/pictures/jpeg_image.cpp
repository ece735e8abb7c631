#include "pictures/jpeg_image.h"

#include <cstddef>

#include "jpeg/jpeg_decoder.h"

namespace vcl {

namespace {

std::uint32_t Rgb(unsigned r, unsigned g, unsigned b) {
    return 0xFF000000u | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

// libjpeg hands four-component pictures over as stored; Adobe's files,
// the common kind, store CMYK inverted.
std::uint32_t FromInvertedCmyk(const unsigned char* p) {
    const unsigned k = p[3];
    return Rgb(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255);
}

}  // namespace

void TJPEGImage::LoadFromMemory(std::span<const unsigned char> data) {
    data_.assign(data.begin(), data.end());
    state_ = State::Pending;
    ClearPixels();
    grayscale_ = false;
}

void TJPEGImage::Decode() {
    if (state_ != State::Pending) return;
    // Marked first: whatever escapes below, this data is not tried again.
    state_ = State::Failed;
    // The decoder refuses, from the header, a picture whose samples and this
    // 32-bit copy of them would not fit its limit together.
    const jpeg::DecodedImage image = jpeg::Decode(data_, sizeof(std::uint32_t));

    const auto count =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    const auto components = static_cast<std::size_t>(image.components);
    // The decoder hands over only these layouts; anything else would be
    // read past the end of its buffer.
    if ((components != 1 && components != 3 && components != 4) ||
        image.pixels.size() != count * components) {
        throw jpeg::EJPEG(jpeg::kUnsupportedLayout);
    }
    std::vector<std::uint32_t> pixels(count);
    const unsigned char* src = image.pixels.data();
    for (std::size_t i = 0; i < count; ++i, src += components) {
        switch (components) {
            case 1:
                pixels[i] = Rgb(src[0], src[0], src[0]);
                break;
            case 3:
                pixels[i] = Rgb(src[0], src[1], src[2]);
                break;
            default:
                pixels[i] = FromInvertedCmyk(src);
                break;
        }
    }
    SetPixels(image.width, image.height, std::move(pixels));
    grayscale_ = image.components == 1;
    state_ = State::Decoded;
}

void TJPEGImage::Draw(QPainter& painter, int x, int y) {
    Decode();
    if (state_ == State::Decoded) DrawPixels(painter, x, y, Pixels());
}

}  // namespace vcl
