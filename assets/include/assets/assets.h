#pragma once
// The program's pictures and icon, as stored in their files.

#include <span>

namespace assets {
std::span<const unsigned char> FormulaBitmap();   // Image3
std::span<const unsigned char> ParabolaBitmap();  // Image4
std::span<const unsigned char> LogoBitmap();      // Image2
std::span<const unsigned char> EmblemJpeg();      // Image1
std::span<const unsigned char> MainIcon();        // program icon (.ico)
}  // namespace assets
