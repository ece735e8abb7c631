#pragma once
// The program's pictures, drawn from scratch. Each function returns the
// finished picture at its final size and in its final colours.

#include <QImage>
#include <string>

namespace generator {

QImage DrawFormula();   // the quadratic formula, black on white
QImage DrawParabola();  // axes in black, parabola in red, on white
QImage DrawLogo();      // two slanted shapes, red and blue, on white
QImage DrawEmblem();    // round emblem, gray levels
QImage DrawIcon();      // 32 x 32, transparent outside the motif

// The icon's design for the desktop's icon theme: smooth, at `size` pixels
// square, and as an SVG document.
QImage DrawThemeIcon(int size);
std::string ThemeIconSvg();

}  // namespace generator
