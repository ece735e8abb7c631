/*
 * Scales whole numbers by a ratio in 64-bit steps, adding half the divisor to the magnitude and
 * restoring the sign last.
 */
#include "vcl/scaling.h"

#include <cstdint>

namespace vcl {

int MulDiv(int a, int b, int c) noexcept {
    if (c == 0) return -1;
    const std::int64_t product = std::int64_t{a} * b;
    const std::int64_t half = (c < 0 ? -std::int64_t{c} : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    // For -11 * 120 / 96: 1320 + 48 = 1368, divided by 96 is 14, so -14.
    const std::int64_t magnitude = (product < 0 ? -product : product) + half;
    const std::int64_t quotient = magnitude / (c < 0 ? -std::int64_t{c} : c);
    return static_cast<int>(negative ? -quotient : quotient);
}

int ScaleFontHeight(int height, int screenPpi, int storedPpi) noexcept {
    if (screenPpi == storedPpi || storedPpi <= 0) return height;
    return MulDiv(height, screenPpi, storedPpi);
}

}  // namespace vcl
