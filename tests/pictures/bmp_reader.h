#pragma once
// A strict reader for the stored 24-bit bitmaps: it checks nothing itself,
// it only exposes the header fields and the pixels, top row first.

#include <cstdint>
#include <span>

namespace testing_support {

struct BmpHeader {
    std::uint32_t magic;  // 'B' | 'M' << 8
    std::uint32_t fileSize;
    std::uint32_t pixelOffset;
    std::uint32_t infoSize;
    std::int32_t width;
    std::int32_t height;  // positive: rows stored bottom-up
    std::uint32_t planes;
    std::uint32_t bitsPerPixel;
    std::uint32_t compression;
    std::uint32_t imageSize;
    std::int32_t xPixelsPerMetre;
    std::int32_t yPixelsPerMetre;
    std::uint32_t coloursUsed;
};

BmpHeader ReadBmpHeader(std::span<const unsigned char> file);

class Bmp24 {
  public:
    explicit Bmp24(std::span<const unsigned char> file);
    int Width() const { return header_.width; }
    int Height() const { return header_.height; }
    // 0xRRGGBB of the pixel in column x of row y, rows counted from the top.
    std::uint32_t Pixel(int x, int y) const;

  private:
    std::span<const unsigned char> file_;
    BmpHeader header_;
    std::size_t stride_;
};

}  // namespace testing_support
