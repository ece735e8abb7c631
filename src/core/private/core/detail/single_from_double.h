#pragma once
// A single read off a double approximation, when the approximation provably
// gives the same single as the exact value it approximates.
//
// Rounding to single (nearest, ties to even) changes only at the midpoints
// between neighbouring singles. If the exact value V lies within 2^11.5
// units in the last place of its double approximation y (53 bits, y's own
// binade), and y lies further than 2^12 of those units from every midpoint,
// then no midpoint lies between V and y or on either: both round to the
// same single, and that single is y's nearest, which no tie can blur. The
// midpoints of y's binade sit where y's 29 bits below the single's 24 read
// 2^28; those of the binades around it are 2^27 units away or more.
//
// Used where V is a value of the extended steps (rounded to 64 bits once or a
// few times) and y the same steps in doubles: each double operation is
// within 2^-52 of its exact result in any rounding direction, so y is close
// to V whatever the processor's floating-point settings, and the settings
// decide only how often the steps must be taken.
//   1.5 -> 1.5    1 + 2^-24 (a tie) -> nothing    1 + 2^-24 + 2^-40 -> nothing

#include <bit>
#include <cstdint>
#include <optional>

namespace core {

// Units in the last place of a double, either side of a midpoint, that
// count as too close to it.
inline constexpr std::uint64_t kTieMargin = std::uint64_t{1} << 12;

// The single nearest to y as above; nothing when y is within kTieMargin
// units of a midpoint, or its single would not be normal and at least one
// binade below the largest (zeros, subnormals, overflow: the caller's steps
// decide those).
inline std::optional<float> SingleClearOfTies(double y) noexcept {
    const auto bits = std::bit_cast<std::uint64_t>(y);
    const std::uint64_t magnitude = bits & ~(std::uint64_t{1} << 63);
    // The single's biased exponent is the double's less 1023 - 127 = 896;
    // 1 to 253 keeps it normal even after rounding up into the next binade.
    const std::uint64_t field = magnitude >> 52;
    if (field < 897 || field > 896 + 253) return std::nullopt;
    const std::uint64_t below = magnitude & ((std::uint64_t{1} << 29) - 1);
    constexpr std::uint64_t kMidpoint = std::uint64_t{1} << 28;
    if (below - (kMidpoint - kTieMargin) <= 2 * kTieMargin) return std::nullopt;
    // A carry out of the 23 fraction bits moves into the exponent, as it must.
    const std::uint64_t rounded =
        (magnitude >> 29) - (std::uint64_t{896} << 23) + (below > kMidpoint ? 1U : 0U);
    const auto sign = static_cast<std::uint32_t>(bits >> 32) & 0x80000000U;
    return std::bit_cast<float>(sign | static_cast<std::uint32_t>(rounded));
}

}  // namespace core
