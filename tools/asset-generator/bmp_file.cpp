/*
 * Turns an image into a complete bitmap file in memory: both headers first, then the pixel rows
 * from the last to the first, all through one ByteWriter. The sizes in the headers are computed
 * beforehand and must match what the row loop writes.
 */
#include "bmp_file.h"

#include "byte_writer.h"

namespace generator {

std::vector<unsigned char> EncodeBmp24(const QImage& image) {
    constexpr std::uint32_t kHeadersSize = 14 + 40;
    constexpr std::int32_t kPixelsPerMetre = 3780;
    const int width = image.width();
    const int height = image.height();
    // Rounds the row up to a multiple of four: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives 16,
    // so one zero byte follows them.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(height);

    ByteWriter out;
    // BITMAPFILEHEADER
    out.U8('B');
    out.U8('M');
    out.U32(kHeadersSize + pixelBytes);
    out.U16(0);
    out.U16(0);
    out.U32(kHeadersSize);
    // BITMAPINFOHEADER
    out.U32(40);
    out.I32(width);
    out.I32(height);  // positive: bottom-up
    out.U16(1);       // planes
    out.U16(24);      // bits per pixel
    out.U32(0);       // BI_RGB
    out.U32(pixelBytes);
    out.I32(kPixelsPerMetre);
    out.I32(kPixelsPerMetre);
    out.U32(0);  // colours used
    out.U32(0);  // important colours

    for (int y = height - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            out.U8(static_cast<unsigned char>(qBlue(pixel)));
            out.U8(static_cast<unsigned char>(qGreen(pixel)));
            out.U8(static_cast<unsigned char>(qRed(pixel)));
            written += 3;
        }
        for (; written < stride; ++written) out.U8(0);
    }
    return out.Take();
}

}  // namespace generator
