#pragma once
// The font description every control carries: a plain value. The faces
// that stand in for the ones this system lacks are the Qt side's
// (vcl/detail/font_substitutes.h).

#include <string>

#include "vcl/colors.h"

namespace vcl {

enum TFontStyle : unsigned { fsBold = 1u, fsItalic = 2u, fsUnderline = 4u, fsStrikeOut = 8u };
using TFontStyles = unsigned;

// Font by pixel height: a negative Height is the character height without
// internal leading, a positive one the whole character cell.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;
    TFontStyles Style = 0;
    TColor Color = clWindowText;

    // Size in points at 96 pixels per inch, to the nearest whole point.
    int Size() const noexcept;
    bool operator==(const TFont&) const = default;
};

}  // namespace vcl
