#include "vcl/colors.h"

namespace vcl {

namespace {

// The classic (unthemed) system colours, indexed like the system colour
// table; unlisted entries fall back to the button face.
constexpr std::uint32_t kButtonFace = 0xC0C0C0;

std::uint32_t SystemColorRgb(unsigned index) noexcept {
    switch (index) {
        case 5:  // window background
            return 0xFFFFFF;
        case 8:  // window text
            return 0x000000;
        case 15:  // button face
            return kButtonFace;
        case 24:  // info (tooltip) background
            return 0xFFFFE1;
        default:
            return kButtonFace;
    }
}

}  // namespace

std::uint32_t ColorToRgb(TColor color) noexcept {
    const auto value = static_cast<std::uint32_t>(color);
    if (color < 0) return SystemColorRgb(value & 0xFFu);
    // 0x00BBGGRR -> 0xRRGGBB; the high byte is ignored, as a brush does.
    const std::uint32_t r = value & 0xFFu;
    const std::uint32_t g = (value >> 8) & 0xFFu;
    const std::uint32_t b = (value >> 16) & 0xFFu;
    return (r << 16) | (g << 8) | b;
}

}  // namespace vcl
