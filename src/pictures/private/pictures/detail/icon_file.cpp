/*
 * Turns the first directory entry of an icon file into a 32-bit image, and answers a failed check
 * with a null image. The checks build on each other: directory, place of the image in the file,
 * header, then palette, colour rows and mask rows. Once they have passed, the pixel loop reads
 * rows without further size tests.
 */
#include "pictures/detail/icon_file.h"

#include <cstddef>
#include <cstdint>

#include "pictures/detail/little_endian.h"

namespace vcl {
namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kLargestSide = 256;

std::size_t RowBytes(int width, int bits) {
    // Rounds a row up to whole 32-bit words: 17 pixels of 4 bits are 68 bits, (68 + 31) / 32 gives
    // 3 words, so 12 bytes.
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
}

}  // namespace

QImage ReadIconFile(std::span<const unsigned char> data) {
    if (data.size() < kDirectorySize + kEntrySize || ReadU16(data, 0) != 0 ||
        ReadU16(data, 2) != 1 || ReadU16(data, 4) == 0)
        return {};
    const std::uint32_t imageSize = ReadU32(data, kDirectorySize + 8);
    const std::uint32_t imageOffset = ReadU32(data, kDirectorySize + 12);
    // The size is compared with what remains after the offset, because a 32-bit sum could wrap:
    // offset 100 and size 0xFFFFFFF0 would add up to 84.
    if (imageOffset > data.size() || imageSize > data.size() - imageOffset ||
        imageSize < kInfoHeaderSize)
        return {};
    const auto image = data.subspan(imageOffset, imageSize);

    const std::uint32_t headerSize = ReadU32(image, 0);
    const auto width = static_cast<std::int32_t>(ReadU32(image, 4));
    // The stored height counts both parts, so an icon 32 pixels high says 64.
    const auto height = static_cast<std::int32_t>(ReadU32(image, 8)) / 2;  // colour + mask
    const int bits = ReadU16(image, 14);
    const std::uint32_t compression = ReadU32(image, 16);
    if (headerSize < kInfoHeaderSize || headerSize > image.size() || width <= 0 || height <= 0 ||
        width > kLargestSide || height > kLargestSide || compression != 0 ||
        (bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return {};

    // A palette may count fewer colours than the bits can index (biClrUsed);
    // 0 means all of them. More than that is no icon.
    std::size_t colours = 0;
    if (bits <= 8) {
        const std::uint32_t counted = ReadU32(image, 32);
        colours = counted == 0 ? std::size_t{1} << bits : counted;
        if (colours > std::size_t{1} << bits) return {};
    }
    const std::size_t colourRow = RowBytes(width, bits);
    const std::size_t maskRow = RowBytes(width, 1);
    // Palette entries take 4 bytes each. For 32 x 32 pixels at 4 bits with a 40-byte header and 16
    // colours, the colour rows start at 104, the mask at 616, and the image needs 744 bytes.
    const std::size_t colourStart = headerSize + colours * 4;
    const std::size_t maskStart = colourStart + colourRow * static_cast<std::size_t>(height);
    if (maskStart + maskRow * static_cast<std::size_t>(height) > image.size()) return {};

    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        const std::size_t stored = static_cast<std::size_t>(height - 1 - y);
        const auto colour = image.subspan(colourStart + stored * colourRow, colourRow);
        const auto mask = image.subspan(maskStart + stored * maskRow, maskRow);
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const auto column = static_cast<std::size_t>(x);
            std::size_t entry = 0;
            unsigned char blue = 0, green = 0, red = 0, alpha = 255;
            if (bits <= 8) {
                // At 4 bits the left pixel of a pair sits in the high half: byte 0x2F gives 2 for
                // column 0 and 15 for column 1.
                entry = bits == 8 ? colour[column]
                                  : static_cast<std::size_t>(
                                        (colour[column / 2] >> ((column % 2 == 0) ? 4 : 0)) & 0x0F);
                // An index past a short palette draws black.
                if (entry < colours) {
                    const std::size_t at = headerSize + entry * 4;
                    blue = image[at], green = image[at + 1], red = image[at + 2];
                }
            } else {
                const std::size_t at = column * static_cast<std::size_t>(bits / 8);
                blue = colour[at], green = colour[at + 1], red = colour[at + 2];
                if (bits == 32) alpha = colour[at + 3];
            }
            // The leftmost pixel is the top bit: column 10 is bit 5 of byte 1. A set bit clears
            // the pixel whatever its alpha.
            const bool transparent = ((mask[column / 8] >> (7 - column % 8)) & 1) != 0;
            line[x] = transparent ? qRgba(0, 0, 0, 0) : qRgba(red, green, blue, alpha);
        }
    }
    return picture;
}

}  // namespace vcl
