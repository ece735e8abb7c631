#pragma once
// The classic, unthemed look: widget style and system colours.

#include <QPalette>

namespace vcl {

QPalette ClassicPalette();
// Installs the classic style, palette and default font on the application.
void InstallClassicLook();

}  // namespace vcl
