#pragma once
// The two wide integer steps the software extended format is built on: the
// full 128-bit product of two 64-bit numbers, and the 64-bit quotient and
// remainder of a 128-bit number by a 64-bit one.
//
// Each has a portable form, written with 32-bit halves so that it runs on
// 32-bit targets (armhf has no 128-bit integer type), and a fast form where
// the compiler offers `unsigned __int128`. The tests hold the two against
// each other; both give the same bits by construction.

#include <bit>
#include <cstdint>

namespace runtime::wide {

struct Product128 {
    std::uint64_t high;
    std::uint64_t low;
};

struct Quotient64 {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// x * y, from four 32-bit by 32-bit products.
constexpr Product128 MultiplyPortable(std::uint64_t x, std::uint64_t y) noexcept {
    const std::uint64_t xLow = x & 0xFFFFFFFFU;
    const std::uint64_t xHigh = x >> 32;
    const std::uint64_t yLow = y & 0xFFFFFFFFU;
    const std::uint64_t yHigh = y >> 32;
    const std::uint64_t lowLow = xLow * yLow;
    const std::uint64_t lowHigh = xLow * yHigh;
    const std::uint64_t highLow = xHigh * yLow;
    const std::uint64_t highHigh = xHigh * yHigh;
    // The middle column: at most three 32-bit values, so no overflow.
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFFU) + (highLow & 0xFFFFFFFFU);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFFU)};
}

// (high * 2^64 + low) / divisor, for high < divisor (so the quotient fits 64
// bits). Long division in base 2^32 with a normalised divisor: each quotient
// digit is estimated from the top digits and corrected at most twice.
constexpr Quotient64 DividePortable(std::uint64_t high, std::uint64_t low,
                                    std::uint64_t divisor) noexcept {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const int shift = std::countl_zero(divisor);
    divisor <<= shift;
    const std::uint64_t divisorHigh = divisor >> 32;
    const std::uint64_t divisorLow = divisor & 0xFFFFFFFFU;
    // The dividend shifted alike: high part and the two low digits.
    const std::uint64_t top = shift == 0 ? high : (high << shift) | (low >> (64 - shift));
    const std::uint64_t bottom = low << shift;
    const std::uint64_t bottomHigh = bottom >> 32;
    const std::uint64_t bottomLow = bottom & 0xFFFFFFFFU;

    auto digit = [&](std::uint64_t upper, std::uint64_t next) {
        // upper < divisor: the quotient digit of (upper * base + next) / divisor.
        std::uint64_t estimate = upper / divisorHigh;
        std::uint64_t rest = upper - estimate * divisorHigh;
        while (estimate >= kBase || estimate * divisorLow > ((rest << 32) | next)) {
            --estimate;
            rest += divisorHigh;
            if (rest >= kBase) break;
        }
        return estimate;
    };

    const std::uint64_t q1 = digit(top, bottomHigh);
    const std::uint64_t middle = ((top << 32) | bottomHigh) - q1 * divisor;
    const std::uint64_t q0 = digit(middle, bottomLow);
    const std::uint64_t remainder = ((middle << 32) | bottomLow) - q0 * divisor;
    return {(q1 << 32) | q0, remainder >> shift};
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 NativeUint128;

constexpr Product128 Multiply(std::uint64_t x, std::uint64_t y) noexcept {
    const NativeUint128 product = static_cast<NativeUint128>(x) * y;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

constexpr Quotient64 Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) noexcept {
    const NativeUint128 dividend = (static_cast<NativeUint128>(high) << 64) | low;
    return {static_cast<std::uint64_t>(dividend / divisor),
            static_cast<std::uint64_t>(dividend % divisor)};
}
#else
constexpr Product128 Multiply(std::uint64_t x, std::uint64_t y) noexcept {
    return MultiplyPortable(x, y);
}

constexpr Quotient64 Divide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) noexcept {
    return DividePortable(high, low, divisor);
}
#endif

}  // namespace runtime::wide
