#pragma once
// The program's pictures and icon, as stored in their files.

#include <span>

namespace assets {
std::span<const unsigned char> FormulaBitmap();   // Image3
std::span<const unsigned char> ParabolaBitmap();  // Image4
std::span<const unsigned char> LogoBitmap();      // Image2
std::span<const unsigned char> EmblemJpeg();      // Image1
std::span<const unsigned char> MainIcon();        // program icon (.ico)

// The desktop theme's PNG drawings of the program icon at the sizes the .ico
// lacks, 16 to 256 pixels (assets/icons/hicolor), smallest first.
std::span<const std::span<const unsigned char>> ThemeIcons();
std::span<const unsigned char> ThemeIcon16();
std::span<const unsigned char> ThemeIcon24();
std::span<const unsigned char> ThemeIcon48();
std::span<const unsigned char> ThemeIcon64();
std::span<const unsigned char> ThemeIcon128();
std::span<const unsigned char> ThemeIcon256();
}  // namespace assets
