#pragma once
// The Scaled rule for layouts stored at one resolution and shown at another.

namespace vcl {

// a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c) noexcept;

// The font height for a screen of `screenPpi` when the layout stored
// `storedPpi` (unchanged when they agree).
int ScaleFontHeight(int height, int screenPpi, int storedPpi) noexcept;

}  // namespace vcl
