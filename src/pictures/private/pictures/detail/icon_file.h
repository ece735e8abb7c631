#pragma once
// Reads the program icon from an .ico file in memory: the first image, in 4
// or 8 bits per pixel with a palette of the colours it counts, or 24 or 32
// bits, with its 1-bit transparency mask. Decoded here rather than through Qt's image plug-ins,
// which would be loaded at start-up for this one picture.

#include <QImage>
#include <span>

namespace vcl {

// A null image when the data is not such an icon.
QImage ReadIconFile(std::span<const unsigned char> data);

}  // namespace vcl
