/*
 * Reads the header fields at their fixed offsets and finds pixels by arithmetic on them. Bmp24
 * keeps only a view of the file, so the bytes must outlive it.
 */
#include "bmp_reader.h"

#include "little_endian.h"

namespace testing_support {

BmpHeader ReadBmpHeader(std::span<const unsigned char> file) {
    return BmpHeader{
        .magic = U16At(file, 0),
        .fileSize = U32At(file, 2),
        .pixelOffset = U32At(file, 10),
        .infoSize = U32At(file, 14),
        .width = I32At(file, 18),
        .height = I32At(file, 22),
        .planes = U16At(file, 26),
        .bitsPerPixel = U16At(file, 28),
        .compression = U32At(file, 30),
        .imageSize = U32At(file, 34),
        .xPixelsPerMetre = I32At(file, 38),
        .yPixelsPerMetre = I32At(file, 42),
        .coloursUsed = U32At(file, 46),
    };
}

// stride_ is computed from header_, so header_ must stay declared before it.
Bmp24::Bmp24(std::span<const unsigned char> file)
    : file_(file),
      header_(ReadBmpHeader(file)),
      stride_((static_cast<std::size_t>(header_.width) * 3 + 3) & ~std::size_t{3}) {}

std::uint32_t Bmp24::Pixel(int x, int y) const {
    // The last stored row is the top one: with height 76, y = 0 is stored row 75.
    const std::size_t row = static_cast<std::size_t>(header_.height - 1 - y);
    const std::size_t at = header_.pixelOffset + row * stride_ + static_cast<std::size_t>(x) * 3;
    return static_cast<std::uint32_t>(file_[at + 2]) << 16 |
           static_cast<std::uint32_t>(file_[at + 1]) << 8 | file_[at];
}

}  // namespace testing_support
