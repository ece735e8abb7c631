#pragma once
// Windows icon files with one 32 x 32 image in the standard 16 colours.

#include <QImage>
#include <vector>

namespace generator {

// The 16-colour palette every Windows display knows, in index order.
inline constexpr QRgb kStandard16[16] = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// The image must be 32 x 32 ARGB. A pixel with alpha below 128 becomes
// transparent (mask bit set, colour index 0); every other pixel takes the
// nearest palette colour. 4 bits per pixel plus the 1-bit AND mask.
std::vector<unsigned char> EncodeIcon16(const QImage& image);

}  // namespace generator
