#pragma once
// The strip under a window's title bar that shows its main menu.

class QMenuBar;

namespace vcl {

// A menu bar as tall as its font needs: the classic 19 pixels for the
// 8-point font at 96 pixels per inch, growing with the font when the layout
// is scaled, so that its titles always stay in the bar. The lists it opens
// take the bar's font.
QMenuBar* NewMenuBar();

}  // namespace vcl
