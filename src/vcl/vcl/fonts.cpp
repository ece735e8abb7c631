/*
 * Converts a font's pixel height to points.
 */
#include "vcl/fonts.h"

namespace vcl {

int TFont::Size() const noexcept {
    const int pixels = Height < 0 ? -Height : Height;
    // Adding 48 rounds to nearest: 11 pixels give 840 / 96 = 8.
    return (pixels * 72 + 48) / 96;
}

}  // namespace vcl
