#pragma once
// Fonts: the font description every control carries, and the faces the
// windows ask for that this system lacks, drawn by installed faces at the
// same pixel heights.

#include <string>
#include <string_view>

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

// The installed face used for `face`; `face` itself when it needs none.
std::string SubstituteFace(std::string_view face);

// Registers every substitution with the window system.
void RegisterFontSubstitutes();

}  // namespace vcl
