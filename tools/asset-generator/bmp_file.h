#pragma once
// Uncompressed 24-bit Windows bitmap files, written field by field.

#include <QImage>
#include <vector>

namespace generator {

// BITMAPFILEHEADER + BITMAPINFOHEADER, BI_RGB, no palette, rows bottom-up and
// padded to four bytes, 3780 pixels per metre (96 dots per inch) both ways.
std::vector<unsigned char> EncodeBmp24(const QImage& image);

}  // namespace generator
