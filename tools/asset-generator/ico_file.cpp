/*
 * Packs one 32 x 32 picture into the bytes of a Windows icon. EncodeIcon16 works out the block
 * sizes at compile time, then appends headers, palette, colour rows and mask rows to one
 * ByteWriter; the order of the calls is the file layout. Colour and mask passes share one alpha
 * test, so they agree on which pixels show, and NearestIndex supplies the palette index for those
 * that do.
 */
#include "ico_file.h"

#include <limits>

#include "byte_writer.h"
#include "canvas.h"

namespace generator {
namespace {

// Compares squared RGB distances and ignores alpha. The strict comparison keeps the lower index on
// a tie: (64, 0, 0) is 4096 away from both entry 0 and entry 1, and gets 0.
int NearestIndex(QRgb pixel) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < 16; ++i) {
        const int dr = qRed(pixel) - qRed(kStandard16[i]);
        const int dg = qGreen(pixel) - qGreen(kStandard16[i]);
        const int db = qBlue(pixel) - qBlue(kStandard16[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

}  // namespace

std::vector<unsigned char> EncodeIcon16(const QImage& source) {
    constexpr int kSize = 32;
    Require(source.width() == kSize && source.height() == kSize, "icon is 32 x 32");
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);

    constexpr std::uint32_t kColourStride = kSize / 2;  // 16 bytes, already 4-aligned
    constexpr std::uint32_t kMaskStride = kSize / 8;    // 4 bytes
    // Header 40, palette 64, colour rows 512 and mask rows 128 make 744 bytes; the image starts at
    // offset 22.
    constexpr std::uint32_t kImageBytes = 40 + 16 * 4 + kColourStride * kSize + kMaskStride * kSize;
    constexpr std::uint32_t kDirectoryBytes = 6 + 16;

    ByteWriter out;
    // ICONDIR
    out.U16(0);
    out.U16(1);  // icon
    out.U16(1);  // one image
    // ICONDIRENTRY
    out.U8(kSize);
    out.U8(kSize);
    out.U8(16);  // colours
    out.U8(0);
    out.U16(1);  // planes
    out.U16(4);  // bits per pixel
    out.U32(kImageBytes);
    out.U32(kDirectoryBytes);
    // BITMAPINFOHEADER; the height counts the colour rows and the mask rows.
    out.U32(40);
    out.I32(kSize);
    out.I32(kSize * 2);
    out.U16(1);
    out.U16(4);
    out.U32(0);  // BI_RGB
    out.U32(kColourStride * kSize + kMaskStride * kSize);
    out.I32(0);
    out.I32(0);
    out.U32(16);
    out.U32(0);
    // Palette entries are stored blue, green, red, zero, in the order that NearestIndex numbers
    // them.
    for (QRgb colour : kStandard16) {
        out.U8(static_cast<unsigned char>(qBlue(colour)));
        out.U8(static_cast<unsigned char>(qGreen(colour)));
        out.U8(static_cast<unsigned char>(qRed(colour)));
        out.U8(0);
    }
    auto transparent = [&](int x, int y) { return qAlpha(image.pixel(x, y)) < 128; };
    // A positive height means the bottom row comes first. The left pixel takes the high nibble, so
    // indices 9 and 15 give 0x9F.
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; x += 2) {
            // Index 0 is black, which leaves the background unchanged where the mask bit is set.
            const int left = transparent(x, y) ? 0 : NearestIndex(image.pixel(x, y));
            const int right = transparent(x + 1, y) ? 0 : NearestIndex(image.pixel(x + 1, y));
            out.U8(static_cast<unsigned char>(left << 4 | right));
        }
    }
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; x += 8) {
            unsigned char bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                // The leftmost pixel is the top bit: column 10 sets 0x20 in the row's second byte.
                if (transparent(x + bit, y)) bits |= static_cast<unsigned char>(0x80 >> bit);
            }
            out.U8(bits);
        }
    }
    return out.Take();
}

}  // namespace generator
