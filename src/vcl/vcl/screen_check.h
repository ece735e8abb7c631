#pragma once
// Whether Qt can paint the windows on the screen they would open on.

#include <string>

namespace vcl {

// Why the windows cannot be drawn on the screen they would open on, or an
// empty text. On X11, Qt's raster back end paints only into true-colour
// visuals of 15, 16, 24 and 30 bits; on any other screen (8 bits, say) it
// paints nothing and Qt 6.4 then crashes inside a line edit. Asks Qt itself,
// with a window that is never shown. Must run after the application object
// is made and before any window is shown.
std::string ScreenProblem();

}  // namespace vcl
