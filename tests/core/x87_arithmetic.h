#pragma once
// Each operation of the software extended format done by the x87 unit, the
// reference it is held against. Operands pass through volatile storage, so
// the compiler cannot fold an operation at build time in another precision:
// every result comes from an x87 instruction at run time.

#include "x87_reference.h"

#if RESOLVENTE_HAS_X87_REFERENCE
#include <bit>
#include <cmath>
#include <cstdint>

#include "runtime/extended.h"

namespace testing_support::x87 {

// Precision 64 bits, round to nearest, every exception masked: the only
// setting under which the unit computes what the software type promises.
inline constexpr std::uint16_t kExpectedControlWord = 0x037F;

inline std::uint16_t ControlWord() {
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline long double Held(runtime::Extended value) {
    volatile long double held = ToLongDouble(value);
    return held;
}

inline runtime::Extended Add(runtime::Extended x, runtime::Extended y) {
    return FromLongDouble(Held(x) + Held(y));
}
inline runtime::Extended Subtract(runtime::Extended x, runtime::Extended y) {
    return FromLongDouble(Held(x) - Held(y));
}
inline runtime::Extended Multiply(runtime::Extended x, runtime::Extended y) {
    return FromLongDouble(Held(x) * Held(y));
}
inline runtime::Extended Divide(runtime::Extended x, runtime::Extended y) {
    return FromLongDouble(Held(x) / Held(y));
}
inline runtime::Extended Negate(runtime::Extended x) { return FromLongDouble(-Held(x)); }

// The instruction itself: sqrtl may take a library path for some operands.
inline runtime::Extended Sqrt(runtime::Extended x) {
    long double value = Held(x);
    asm("fsqrt" : "+t"(value));
    return FromLongDouble(value);
}

// The six IEEE predicates, one bit each, in the order of ComparisonBits.
inline unsigned Compare(runtime::Extended x, runtime::Extended y) {
    const long double a = Held(x);
    const long double b = Held(y);
    return (a == b ? 1U : 0U) | (a < b ? 2U : 0U) | (a <= b ? 4U : 0U) | (a > b ? 8U : 0U) |
           (a >= b ? 16U : 0U) | (std::isunordered(a, b) ? 32U : 0U);
}

inline runtime::Extended FromSingle(float value) {
    volatile float held = value;
    return FromLongDouble(static_cast<long double>(held));
}

inline float ToSingle(runtime::Extended x) { return static_cast<float>(Held(x)); }

inline runtime::Extended FromInteger(std::uint64_t value) {
    volatile std::uint64_t held = value;
    return FromLongDouble(static_cast<long double>(held));
}

inline runtime::Extended FromScaledInteger(std::uint64_t significand, int exponent) {
    volatile std::uint64_t heldSignificand = significand;
    volatile int heldExponent = exponent;
    // The C library's ldexpl (libstdc++ 12 has no std::ldexpl); it scales
    // with fscale, one rounding to the subnormal grid.
    return FromLongDouble(::ldexpl(static_cast<long double>(heldSignificand), heldExponent));
}

}  // namespace testing_support::x87
#endif
