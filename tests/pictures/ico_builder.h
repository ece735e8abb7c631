#pragma once
// Builds one-image icon files with a palette in memory for the icon reader's
// tests.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct PaletteIconOptions {
    int side = 4;
    std::uint16_t bitCount = 8;             // 4 or 8
    std::uint32_t coloursUsed = 0;          // the header's count; 0 means 2^bitCount
    std::size_t paletteEntriesWritten = 0;  // 0xRRGGBB entries stored
};

// index(x, y) gives the palette index of a pixel, y counted from the top;
// palette(i) gives entry i as 0xRRGGBB. The mask leaves out the top-left pixel.
inline std::vector<unsigned char> BuildPaletteIcon(
    const PaletteIconOptions& o, const std::function<unsigned(int, int)>& index,
    const std::function<std::uint32_t(std::size_t)>& palette) {
    std::vector<unsigned char> image;
    auto u16 = [](std::vector<unsigned char>& out, std::uint32_t v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto u32 = [&](std::vector<unsigned char>& out, std::uint32_t v) {
        u16(out, v & 0xFFFF);
        u16(out, v >> 16);
    };
    const auto side = static_cast<std::uint32_t>(o.side);
    u32(image, 40);
    u32(image, side);
    u32(image, side * 2);  // colour and mask
    u16(image, 1);
    u16(image, o.bitCount);
    u32(image, 0);  // no compression
    u32(image, 0);
    u32(image, 0);
    u32(image, 0);
    u32(image, o.coloursUsed);
    u32(image, 0);
    for (std::size_t i = 0; i < o.paletteEntriesWritten; ++i) {
        const std::uint32_t rgb = palette(i);
        image.insert(image.end(),
                     {static_cast<unsigned char>(rgb), static_cast<unsigned char>(rgb >> 8),
                      static_cast<unsigned char>(rgb >> 16), 0});
    }
    const std::size_t colourRow = ((side * o.bitCount + 31) / 32) * 4;
    const std::size_t maskRow = ((side + 31) / 32) * 4;
    for (int stored = 0; stored < o.side; ++stored) {
        const int y = o.side - 1 - stored;  // rows bottom-up
        std::vector<unsigned char> line(colourRow, 0);
        for (int x = 0; x < o.side; ++x) {
            const unsigned entry = index(x, y);
            const auto column = static_cast<std::size_t>(x);
            if (o.bitCount == 8) {
                line[column] = static_cast<unsigned char>(entry);
            } else {
                line[column / 2] |=
                    static_cast<unsigned char>((entry & 0x0F) << (column % 2 == 0 ? 4 : 0));
            }
        }
        image.insert(image.end(), line.begin(), line.end());
    }
    for (int stored = 0; stored < o.side; ++stored) {
        std::vector<unsigned char> line(maskRow, 0);
        if (stored == o.side - 1) line[0] = 0x80;
        image.insert(image.end(), line.begin(), line.end());
    }
    std::vector<unsigned char> file;
    u16(file, 0);
    u16(file, 1);  // an icon
    u16(file, 1);  // one image
    file.insert(file.end(),
                {static_cast<unsigned char>(o.side), static_cast<unsigned char>(o.side), 0, 0});
    u16(file, 1);
    u16(file, o.bitCount);
    u32(file, static_cast<std::uint32_t>(image.size()));
    u32(file, 6 + 16);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}
