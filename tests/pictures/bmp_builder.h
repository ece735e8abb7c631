/*
 * Writes the file header, the info header and then the rows into one byte vector, low byte first
 * whatever the host's byte order. Pixels are always stored as 24-bit; bitCount and compression
 * change only the header, so a test can declare a format the data does not have.
 */
#pragma once
// Builds small BMP files in memory for the parser tests.

#include <cstdint>
#include <functional>
#include <vector>

struct BmpOptions {
    int width = 3;
    int height = 2;
    bool topDown = false;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
};

// pixel(x, y) gives 0xRRGGBB with y counted from the top.
inline std::vector<unsigned char> BuildBmp(const BmpOptions& o,
                                           const std::function<std::uint32_t(int, int)>& pixel) {
    // The default width of 3 needs 9 bytes and is padded to 12.
    const int stride = (o.width * 3 + 3) & ~3;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(stride * o.height);
    std::vector<unsigned char> out;
    auto u16 = [&](std::uint32_t v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    out.push_back('B');
    out.push_back('M');
    u32(54 + dataSize);
    u32(0);
    u32(54);
    u32(40);
    u32(static_cast<std::uint32_t>(o.width));
    // A negative height is how the format marks rows stored top first.
    u32(static_cast<std::uint32_t>(o.topDown ? -o.height : o.height));
    u16(1);
    u16(o.bitCount);
    u32(o.compression);
    u32(dataSize);
    u32(3780);
    u32(3780);
    u32(0);
    u32(0);
    for (int stored = 0; stored < o.height; ++stored) {
        const int y = o.topDown ? stored : o.height - 1 - stored;
        int written = 0;
        for (int x = 0; x < o.width; ++x, written += 3) {
            const std::uint32_t rgb = pixel(x, y);
            out.push_back(static_cast<unsigned char>(rgb));
            out.push_back(static_cast<unsigned char>(rgb >> 8));
            out.push_back(static_cast<unsigned char>(rgb >> 16));
        }
        // The padding is not zero, so a parser that takes it for pixels yields visibly wrong
        // colours.
        for (; written < stride; ++written) out.push_back(0xEE);
    }
    return out;
}
