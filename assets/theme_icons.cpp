/*
 * Collects the six theme icons, smallest first, in a static array that outlives the returned span.
 */
#include <array>

#include "assets/assets.h"

namespace assets {

std::span<const std::span<const unsigned char>> ThemeIcons() {
    static const std::array<std::span<const unsigned char>, 6> files{
        ThemeIcon16(), ThemeIcon24(), ThemeIcon48(), ThemeIcon64(), ThemeIcon128(), ThemeIcon256()};
    return files;
}

}  // namespace assets
