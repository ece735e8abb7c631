// Writes the picture seeds of fuzz/corpus/: small JPEG files of every layout
// and kind of stream, bitmaps and icons, and the program's own pictures at
// their real sizes. Run again after changing it or the pictures:
//   build/fuzz/fuzz/fuzz_make_seeds fuzz/corpus

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "bmp_builder.h"
#include "test_jpeg_encoder.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Missing parent directories are made first, since opening an output stream creates the file but
// not its folders. Opening truncates, so a second run replaces each seed of the same path; binary
// mode keeps the bytes unchanged on every platform.
void Write(const std::filesystem::path& path, std::span<const unsigned char> data) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
}

// The samples are a gradient, row by row with the components of a pixel side by side, so one
// formula serves any component count. The sum is masked to a byte: at x = 15, y = 15, c = 2 it is
// 240 + 75 + 120 = 435, stored as 179.
Bytes Jpeg(int components, testing_support::JpegOptions options = {}) {
    const int width = 16;
    const int height = 16;
    Bytes pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                pixels.push_back(static_cast<unsigned char>((x * 16 + y * 5 + c * 60) & 0xFF));
    return testing_support::EncodeJpeg(width, height, components, pixels, options);
}

// One image: 4 x 4 at `bits` per pixel, its palette (when any) a grey ramp,
// the mask leaving out the top-left pixel.
Bytes Icon(int bits) {
    // Must stay a compile-time constant: the braced byte list of the directory entry below would
    // otherwise be a narrowing conversion.
    const int side = 4;
    Bytes image;
    // Icon fields are little-endian, so the low byte goes first; u32 builds on this by writing its
    // low half first.
    auto u16 = [&](Bytes& out, unsigned v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto u32 = [&](Bytes& out, std::uint32_t v) {
        u16(out, v & 0xFFFF);
        u16(out, v >> 16);
    };
    u32(image, 40);
    u32(image, side);
    // An icon's header counts the colour rows and the mask rows together, so 4 pixels of height
    // are stored as 8.
    u32(image, side * 2);
    u16(image, 1);
    u16(image, static_cast<unsigned>(bits));
    // Six zero fields bring the header to the 40 bytes it declares: 16 written above plus 24 here.
    for (int i = 0; i < 6; ++i) u32(image, 0);
    if (bits <= 8) {
        // At 4 bits the 16 greys step by 17, from 0 to 255; at 8 bits each level equals its index.
        for (int i = 0; i < (1 << bits); ++i) {
            const auto level = static_cast<unsigned char>(i * 255 / ((1 << bits) - 1));
            image.insert(image.end(), {level, level, level, 0});
        }
    }
    // Rows are padded to whole 32-bit words: 4 pixels take 4 bytes at 4 or 8 bits, 12 at 24 and 16
    // at 32.
    const std::size_t colourRow = ((side * static_cast<std::size_t>(bits) + 31) / 32) * 4;
    for (int row = 0; row < side; ++row) {
        Bytes line(colourRow, 0);
        for (std::size_t i = 0; i < line.size(); ++i)
            line[i] = static_cast<unsigned char>(row * 40 + static_cast<int>(i) * 9);
        image.insert(image.end(), line.begin(), line.end());
    }
    // Each mask row holds 4 one-bit pixels, padded to 4 bytes.
    for (int row = 0; row < side; ++row) {
        const unsigned char mask = row == side - 1 ? 0x80 : 0x00;  // rows bottom-up
        image.insert(image.end(), {mask, 0, 0, 0});
    }
    // The directory is written last because its entry needs the finished image's size.
    Bytes file;
    u16(file, 0);
    u16(file, 1);
    u16(file, 1);
    file.insert(file.end(), {side, side, 0, 0});
    u16(file, 1);
    u16(file, static_cast<unsigned>(bits));
    u32(file, static_cast<std::uint32_t>(image.size()));
    // The image starts at byte 22, after the 6-byte directory header and one 16-byte entry.
    u32(file, 6 + 16);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const auto jpeg = root / "jpeg_fuzz";
    Write(jpeg / "emblem.jpg", assets::EmblemJpeg());
    Write(jpeg / "gray.jpg", Jpeg(1));
    Write(jpeg / "rgb.jpg", Jpeg(3));
    Write(jpeg / "cmyk.jpg", Jpeg(4));
    Write(jpeg / "ycck.jpg", Jpeg(4, {.ycck = true}));
    Write(jpeg / "two_components.jpg", Jpeg(2));
    Write(jpeg / "five_components.jpg", Jpeg(5));
    Write(jpeg / "progressive_gray.jpg", Jpeg(1, {.progressive = true}));
    Write(jpeg / "progressive_rgb.jpg", Jpeg(3, {.progressive = true}));
    Write(jpeg / "progressive_cmyk.jpg", Jpeg(4, {.progressive = true}));
    Write(jpeg / "restart_markers.jpg", Jpeg(3, {.restartRows = 1}));
    Bytes truncated = Jpeg(3);
    // Cutting the tail leaves intact headers with the end of the stream gone.
    truncated.resize(truncated.size() * 2 / 3);
    Write(jpeg / "truncated.jpg", truncated);
    Bytes truncatedProgressive = Jpeg(3, {.progressive = true});
    truncatedProgressive.resize(truncatedProgressive.size() / 2);
    Write(jpeg / "truncated_progressive.jpg", truncatedProgressive);

    const auto bitmap = root / "bitmap_fuzz";
    Write(bitmap / "formula.bmp", assets::FormulaBitmap());
    Write(bitmap / "logo.bmp", assets::LogoBitmap());
    Write(bitmap / "parabola.bmp", assets::ParabolaBitmap());
    // For these small sizes no colour channel carries into the next: pixel (4, 2) of the 5 x 3
    // bitmap is 0x5AA6F2.
    const auto colours = [](int x, int y) {
        return static_cast<std::uint32_t>(0x102030 * (x + 1) + 0x050301 * y);
    };
    Write(bitmap / "bottom_up_3x2.bmp", BuildBmp({}, colours));
    Write(bitmap / "top_down_5x3.bmp",
          BuildBmp({.width = 5, .height = 3, .topDown = true}, colours));
    Write(bitmap / "one_pixel.bmp", BuildBmp({.width = 1, .height = 1}, colours));
    Write(bitmap / "eight_bits.bmp", BuildBmp({.bitCount = 8}, colours));

    const auto icon = root / "icon_fuzz";
    Write(icon / "mainicon.ico", assets::MainIcon());
    for (const int bits : {4, 8, 24, 32})
        Write(icon / ("bits" + std::to_string(bits) + ".ico"), Icon(bits));
    return 0;
}
