/*
 * Checks a bitmap file in full on loading, copies its padded rows, and turns them into 32-bit
 * pixels only when the base class first asks through MakePixels. The size, stride_, bottomUp_ and
 * rows_ must describe the same picture, so they change only after the last check has passed. Draw
 * paints either the pixels or a copy with the key colour cleared.
 */
#include "pictures/bitmap.h"

#include <cstddef>
#include <cstdint>

#include "pictures/detail/little_endian.h"

namespace vcl {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderMinSize = 40;
constexpr std::uint32_t kUncompressed = 0;  // BI_RGB

[[noreturn]] void Invalid() { throw EInvalidGraphic("Bitmap image is not valid"); }

}  // namespace

void TBitmap::LoadFromMemory(std::span<const unsigned char> data) {
    if (data.size() < kFileHeaderSize + kInfoHeaderMinSize || data[0] != 'B' || data[1] != 'M')
        Invalid();
    const std::uint32_t pixelOffset = ReadU32(data, 10);
    const std::uint32_t infoSize = ReadU32(data, kFileHeaderSize);
    if (infoSize < kInfoHeaderMinSize || kFileHeaderSize + infoSize > data.size()) Invalid();
    const auto width = static_cast<std::int32_t>(ReadU32(data, kFileHeaderSize + 4));
    const auto rawHeight = static_cast<std::int32_t>(ReadU32(data, kFileHeaderSize + 8));
    const std::uint16_t planes = ReadU16(data, kFileHeaderSize + 12);
    const std::uint16_t bitCount = ReadU16(data, kFileHeaderSize + 14);
    const std::uint32_t compression = ReadU32(data, kFileHeaderSize + 16);
    if (planes != 1 || bitCount != 24 || compression != kUncompressed) Invalid();
    // A negative height marks rows stored top-down.
    const bool bottomUp = rawHeight > 0;
    // Widened before the sign is turned: -2147483648 has no positive 32-bit counterpart. As 64
    // bits it becomes 2147483648, which the limit below refuses.
    const std::int64_t height = bottomUp ? rawHeight : -std::int64_t{rawHeight};
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768) Invalid();

    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives
    // 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    const std::size_t rows = static_cast<std::size_t>(height);
    if (pixelOffset < kFileHeaderSize + infoSize || pixelOffset > data.size() ||
        (data.size() - pixelOffset) / stride < rows)
        Invalid();

    const auto* first = data.data() + pixelOffset;
    rows_.assign(first, first + stride * rows);
    stride_ = stride;
    bottomUp_ = bottomUp;
    // Draw rebuilds this copy only when it is empty, so one left from an earlier picture would be
    // drawn again.
    masked_.clear();
    SetPixelsToMake(width, static_cast<int>(height));
}

std::vector<std::uint32_t> TBitmap::MakePixels() const {
    const auto width = static_cast<std::size_t>(Width());
    const auto rows = static_cast<std::size_t>(Height());
    std::vector<std::uint32_t> pixels(width * rows);
    for (std::size_t row = 0; row < rows; ++row) {
        // With 3 rows stored bottom-up, row 0 of the result comes from stored row 2.
        const std::size_t stored = bottomUp_ ? rows - 1 - row : row;
        const unsigned char* src = rows_.data() + stored * stride_;
        std::uint32_t* dst = pixels.data() + row * width;
        for (std::size_t x = 0; x < width; ++x, src += 3)
            dst[x] =
                0xFF000000u | std::uint32_t{src[2]} << 16 | std::uint32_t{src[1]} << 8 | src[0];
    }
    // The pixels are made once per load: the rows are not needed again.
    std::vector<unsigned char>().swap(rows_);
    return pixels;
}

std::uint32_t TBitmap::TransparentColor() const { return Pixel(0, Height() - 1); }

void TBitmap::Draw(QPainter& painter, int x, int y) {
    if (!Transparent) {
        DrawPixels(painter, x, y, Pixels());
        return;
    }
    if (masked_.empty()) {
        masked_ = Pixels();
        // Taken by value: the loop also clears the key pixel itself, and a reference to it would
        // read 0 for the rest of the bottom row.
        const std::uint32_t key =
            masked_[(static_cast<std::size_t>(Height()) - 1) * static_cast<std::size_t>(Width())];
        for (auto& p : masked_)
            if (p == key) p = 0;
    }
    DrawPixels(painter, x, y, masked_);
}

}  // namespace vcl
