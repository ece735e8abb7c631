#pragma once
// The 80-bit extended format, computed in software so that every CPU gives
// the same bits.
//
// A value is a sign, a 15-bit biased exponent and a 64-bit significand whose
// top bit is the explicit integer bit: finite values are
// significand * 2^(max(exponent, 1) - 16383 - 63), so exponent 0 holds the
// subnormals and zero; exponent 0x7FFF with significand 2^63 is an infinity,
// any other significand there a NaN.
//
// Every operation is correctly rounded to 64 significant bits, to nearest with
// ties to even, with gradual underflow and overflow to infinity: what an x87
// unit gives at 64-bit precision control with every exception masked. The
// operations raise nothing; the solver detects its faults by explicit tests.
//   1 + 2^-64  -> 1 (a tie goes to even)     1 + 3 * 2^-65 -> 1 + 2^-63
//   1 / 0 -> +inf    0 / 0, inf - inf, sqrt(-1) -> the default NaN
//   x - x -> +0      -0 + -0 -> -0            sqrt(-0) -> -0

#include <bit>
#include <compare>
#include <cstdint>

// -ffast-math (and -Ofast) drop signed zeros and infinities where the
// program's own floating-point code meets them; nothing here may be built so.
#if defined(__FAST_MATH__) || defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
#error "Resolvente's arithmetic must not be compiled with -ffast-math, -Ofast or -ffinite-math-only"
#endif

namespace runtime {

class Extended {
  public:
    static constexpr std::uint16_t kExponentBias = 16383;
    static constexpr std::uint16_t kMaxExponent = 0x7FFF;  // infinities and NaNs
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

    // +0.
    constexpr Extended() noexcept = default;

    // The value with these fields: the sign bit and 15-bit biased exponent as
    // the format's upper 16 bits hold them, and the 64-bit significand.
    static constexpr Extended FromBits(std::uint16_t signAndExponent,
                                       std::uint64_t significand) noexcept {
        return Extended(signAndExponent, significand);
    }
    constexpr std::uint16_t SignAndExponent() const noexcept { return signAndExponent_; }
    constexpr std::uint64_t Significand() const noexcept { return significand_; }

    // Exact: every single and every 64-bit integer is an extended value.
    static Extended FromSingle(float value) noexcept;
    static constexpr Extended FromInteger(std::uint64_t value) noexcept {
        if (value == 0) return Extended();
        const int shift = std::countl_zero(value);
        return Extended(static_cast<std::uint16_t>(kExponentBias + 63 - shift), value << shift);
    }

    // significand * 2^exponent, rounded once: exact for normal results,
    // rounded to the subnormal grid below them, infinity beyond the range.
    static Extended FromScaledInteger(std::uint64_t significand, std::int64_t exponent) noexcept;

    // The value rounded to single precision (nearest, ties to even), with
    // subnormal results and +-infinity beyond the largest single; a NaN gives
    // a quiet NaN. No hardware floating point is involved.
    float ToSingle() const noexcept;

    // A finite nonzero value as significand * 2^exponent with the
    // significand's top bit set (subnormals are normalised).
    struct Scaled {
        std::uint64_t significand;
        std::int64_t exponent;
    };
    Scaled ToScaledInteger() const noexcept;

    constexpr bool IsNegative() const noexcept { return (signAndExponent_ & 0x8000U) != 0; }
    constexpr bool IsZero() const noexcept { return Exponent() == 0 && significand_ == 0; }
    constexpr bool IsInfinite() const noexcept {
        return Exponent() == kMaxExponent && significand_ == kIntegerBit;
    }
    constexpr bool IsNaN() const noexcept {
        return Exponent() == kMaxExponent && significand_ != kIntegerBit;
    }

    constexpr Extended operator-() const noexcept {
        return Extended(static_cast<std::uint16_t>(signAndExponent_ ^ 0x8000U), significand_);
    }
    friend Extended operator+(Extended x, Extended y) noexcept;
    friend Extended operator-(Extended x, Extended y) noexcept;
    friend Extended operator*(Extended x, Extended y) noexcept;
    friend Extended operator/(Extended x, Extended y) noexcept;
    friend Extended Sqrt(Extended x) noexcept;

    // IEEE comparison: -0 == +0, and a NaN is unordered with everything.
    friend bool operator==(Extended x, Extended y) noexcept;
    friend std::partial_ordering operator<=>(Extended x, Extended y) noexcept;

  private:
    constexpr Extended(std::uint16_t signAndExponent, std::uint64_t significand) noexcept
        : signAndExponent_(signAndExponent), significand_(significand) {}

    constexpr std::uint16_t Exponent() const noexcept { return signAndExponent_ & kMaxExponent; }

    std::uint16_t signAndExponent_ = 0;
    std::uint64_t significand_ = 0;
};

}  // namespace runtime
