#pragma once
// Colour values: the classic 0x00BBGGRR encoding and the system colours.

#include <cstdint>

namespace vcl {

// A non-negative value is 0x00BBGGRR; a negative value names a system colour
// (its low byte is the index into the classic palette).
using TColor = std::int32_t;

inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clInfoBk = clSystemColor | 24;
// "No colour". It is not negative, so painting takes it as an ordinary
// 0x00BBGGRR value: its low 24 bits are all ones.
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;

// The red/green/blue a colour value shows on the screen, as 0xRRGGBB.
std::uint32_t ColorToRgb(TColor color) noexcept;

}  // namespace vcl
