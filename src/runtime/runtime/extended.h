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
#include <utility>

#include "runtime/wide_integer.h"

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
    static inline Extended FromSingle(float value) noexcept;
    static constexpr Extended FromInteger(std::uint64_t value) noexcept {
        if (value == 0) return Extended();
        const int shift = std::countl_zero(value);
        return Extended(static_cast<std::uint16_t>(kExponentBias + 63 - shift), value << shift);
    }

    // This value times 2^count, as multiplying by that power of two gives it:
    // exact while the result stays normal.
    inline Extended ScaledByPowerOfTwo(int count) const noexcept;

    // significand * 2^exponent, rounded once: exact for normal results,
    // rounded to the subnormal grid below them, infinity beyond the range.
    static Extended FromScaledInteger(std::uint64_t significand, std::int64_t exponent) noexcept;

    // The value rounded to single precision (nearest, ties to even), with
    // subnormal results and +-infinity beyond the largest single; a NaN gives
    // a quiet NaN. No hardware floating point is involved.
    inline float ToSingle() const noexcept;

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
    friend inline Extended operator+(Extended x, Extended y) noexcept;
    friend inline Extended operator-(Extended x, Extended y) noexcept;
    friend inline Extended operator*(Extended x, Extended y) noexcept;
    friend inline Extended operator/(Extended x, Extended y) noexcept;
    friend inline Extended Sqrt(Extended x) noexcept;

    // IEEE comparison: -0 == +0, and a NaN is unordered with everything.
    friend inline bool operator==(Extended x, Extended y) noexcept;
    friend inline std::partial_ordering operator<=>(Extended x, Extended y) noexcept;

  private:
    constexpr Extended(std::uint16_t signAndExponent, std::uint64_t significand) noexcept
        : signAndExponent_(signAndExponent), significand_(significand) {}

    constexpr std::uint16_t Exponent() const noexcept {
        return signAndExponent_ & Extended::kMaxExponent;
    }

    std::uint16_t signAndExponent_ = 0;
    std::uint64_t significand_ = 0;
};

// The operations' common case inline: normal operands whose result is
// normal too, the rest (zeros, subnormals, infinities, NaNs, large
// cancellation, results at the range's ends) out of line.
namespace detail {

Extended FromSingleGeneral(float value) noexcept;
Extended AddGeneral(Extended x, Extended y) noexcept;
Extended MultiplyGeneral(Extended x, Extended y) noexcept;
Extended DivideGeneral(Extended x, Extended y) noexcept;
Extended SqrtGeneral(Extended x) noexcept;
float ToSingleGeneral(Extended x) noexcept;

constexpr std::uint64_t kHalfUnit = std::uint64_t{1} << 63;

// floor(dividend * 2^shift / divisor) for a divisor below 2^32 (the top half
// of a significand whose lower half is zero, as a widened single's is) and a
// quotient below 2^64: two native 64-bit divisions, where the full 128 by 64
// bits would take a library call. The remainder is in the divisor's scale.
constexpr wide::Quotient64 DivideByShort(std::uint64_t dividend, std::uint64_t divisor,
                                         unsigned shift) noexcept {
    const std::uint64_t high = dividend / divisor;
    const std::uint64_t carried = (dividend % divisor) << shift;
    return {(high << shift) + carried / divisor, carried % divisor};
}

constexpr bool IsNormal(std::uint16_t field, std::uint64_t significand) noexcept {
    return field - 1U < Extended::kMaxExponent - 1U && (significand & Extended::kIntegerBit) != 0;
}

// A normalised significand with the bits below it in `rest`, rounded to
// nearest, ties to even; `field` is the biased exponent, at least 1.
constexpr Extended RoundNormal(std::uint16_t sign, std::uint32_t field, std::uint64_t significand,
                               std::uint64_t rest) noexcept {
    if (rest > kHalfUnit || (rest == kHalfUnit && (significand & 1U) != 0)) {
        if (++significand == 0) {
            significand = Extended::kIntegerBit;
            ++field;
        }
    }
    if (field >= Extended::kMaxExponent) {
        return Extended::FromBits(static_cast<std::uint16_t>(sign | Extended::kMaxExponent),
                                  Extended::kIntegerBit);
    }
    return Extended::FromBits(static_cast<std::uint16_t>(sign | field), significand);
}

}  // namespace detail

inline Extended Extended::FromSingle(float value) noexcept {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t field = (bits >> 23) & 0xFFU;
    if (field == 0 || field == 0xFF) return detail::FromSingleGeneral(value);
    const auto sign = static_cast<std::uint16_t>((bits >> 16) & 0x8000U);
    return FromBits(static_cast<std::uint16_t>(sign | (field - 127 + kExponentBias)),
                    (std::uint64_t{0x800000U} | (bits & 0x7FFFFFU)) << 40);
}

inline Extended operator+(Extended x, Extended y) noexcept {
    std::uint16_t xField = x.Exponent();
    std::uint16_t yField = y.Exponent();
    if (!detail::IsNormal(xField, x.significand_) || !detail::IsNormal(yField, y.significand_)) {
        return detail::AddGeneral(x, y);
    }
    if (xField < yField || (xField == yField && x.significand_ < y.significand_)) {
        std::swap(x, y);
        std::swap(xField, yField);
    }
    const unsigned distance = xField - yField;
    if (distance >= 64) return detail::AddGeneral(x, y);
    const std::uint64_t aligned = y.significand_ >> distance;
    std::uint64_t rest = distance == 0 ? 0 : y.significand_ << (64 - distance);
    const auto sign = static_cast<std::uint16_t>(x.signAndExponent_ & 0x8000U);
    if (x.IsNegative() == y.IsNegative()) {
        std::uint64_t sum = x.significand_ + aligned;
        std::uint32_t field = xField;
        if (sum < aligned) {  // carried out: one more bit on top
            rest = (rest >> 1) | (rest & 1U) | (sum << 63);
            sum = (sum >> 1) | Extended::kIntegerBit;
            ++field;
        }
        return detail::RoundNormal(sign, field, sum, rest);
    }
    // Nothing was shifted out (distance < 64), so the difference is exact
    // before rounding and normalising it shifts in true bits only.
    std::uint64_t low = 0 - rest;
    std::uint64_t high = x.significand_ - aligned - (rest != 0 ? 1U : 0U);
    if (high == 0) return detail::AddGeneral(x, y);  // cancelled to a zero or a sliver
    const int shift = std::countl_zero(high);
    if (shift >= xField) return detail::AddGeneral(x, y);  // subnormal result
    if (shift > 0) {
        high = (high << shift) | (low >> (64 - shift));
        low <<= shift;
    }
    return detail::RoundNormal(sign, static_cast<std::uint32_t>(xField - shift), high, low);
}

inline Extended operator-(Extended x, Extended y) noexcept {
    // A NaN keeps its sign through a subtraction.
    return x + (y.IsNaN() ? y : -y);
}

inline Extended operator*(Extended x, Extended y) noexcept {
    const std::uint16_t xField = x.Exponent();
    const std::uint16_t yField = y.Exponent();
    if (!detail::IsNormal(xField, x.significand_) || !detail::IsNormal(yField, y.significand_)) {
        return detail::MultiplyGeneral(x, y);
    }
    const wide::Product128 product = wide::Multiply(x.significand_, y.significand_);
    std::uint64_t high = product.high;
    std::uint64_t low = product.low;
    std::int32_t field = xField + yField - (Extended::kExponentBias - 1);
    if ((high & Extended::kIntegerBit) == 0) {
        high = (high << 1) | (low >> 63);
        low <<= 1;
        --field;
    }
    if (field < 1 || field >= Extended::kMaxExponent) return detail::MultiplyGeneral(x, y);
    const auto sign =
        static_cast<std::uint16_t>((x.signAndExponent_ ^ y.signAndExponent_) & 0x8000U);
    return detail::RoundNormal(sign, static_cast<std::uint32_t>(field), high, low);
}

inline Extended operator/(Extended x, Extended y) noexcept {
    const std::uint16_t xField = x.Exponent();
    const std::uint16_t yField = y.Exponent();
    if (!detail::IsNormal(xField, x.significand_) || !detail::IsNormal(yField, y.significand_)) {
        return detail::DivideGeneral(x, y);
    }
    // The dividend's significand placed so that the quotient has 64 bits.
    const bool placeHigher = x.significand_ < y.significand_;
    const std::int32_t field = xField - yField + Extended::kExponentBias - (placeHigher ? 1 : 0);
    if (field < 1 || field >= Extended::kMaxExponent) return detail::DivideGeneral(x, y);
    const wide::Quotient64 division =
        (y.significand_ & 0xFFFFFFFFU) == 0
            ? detail::DivideByShort(x.significand_, y.significand_ >> 32, placeHigher ? 32 : 31)
        : placeHigher ? wide::Divide(x.significand_, 0, y.significand_)
                      : wide::Divide(x.significand_ >> 1, x.significand_ << 63, y.significand_);
    // The remainder against half the divisor gives the next bit and whether
    // anything lies below it (for a short divisor, both in its own scale).
    const std::uint64_t divisor =
        (y.significand_ & 0xFFFFFFFFU) == 0 ? y.significand_ >> 32 : y.significand_;
    const std::uint64_t toDivisor = divisor - division.remainder;
    std::uint64_t rest = 0;
    if (division.remainder > toDivisor) {
        rest = detail::kHalfUnit | 1U;
    } else if (division.remainder == toDivisor) {
        rest = detail::kHalfUnit;
    } else if (division.remainder != 0) {
        rest = 1U;
    }
    const auto sign =
        static_cast<std::uint16_t>((x.signAndExponent_ ^ y.signAndExponent_) & 0x8000U);
    return detail::RoundNormal(sign, static_cast<std::uint32_t>(field), division.quotient, rest);
}

inline bool operator==(Extended x, Extended y) noexcept {
    if (x.IsNaN() || y.IsNaN()) return false;
    if (x.IsZero() && y.IsZero()) return true;
    return x.SignAndExponent() == y.SignAndExponent() && x.Significand() == y.Significand();
}

inline std::partial_ordering operator<=>(Extended x, Extended y) noexcept {
    if (x.IsNaN() || y.IsNaN()) return std::partial_ordering::unordered;
    if (x.IsZero() && y.IsZero()) return std::partial_ordering::equivalent;
    if (x.IsNegative() != y.IsNegative()) {
        return x.IsNegative() ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    if (x.SignAndExponent() == y.SignAndExponent() && x.Significand() == y.Significand()) {
        return std::partial_ordering::equivalent;
    }
    const std::uint16_t xField = x.Exponent();
    const std::uint16_t yField = y.Exponent();
    const bool xLarger = xField != yField ? xField > yField : x.significand_ >= y.significand_;
    return xLarger != x.IsNegative() ? std::partial_ordering::greater : std::partial_ordering::less;
}

inline Extended Sqrt(Extended x) noexcept { return detail::SqrtGeneral(x); }

inline Extended Extended::ScaledByPowerOfTwo(int count) const noexcept {
    const std::uint16_t field = Exponent();
    const int scaled = field + count;
    if (detail::IsNormal(field, significand_) && scaled >= 1 && scaled < kMaxExponent) {
        return FromBits(static_cast<std::uint16_t>((signAndExponent_ & 0x8000U) |
                                                   static_cast<unsigned>(scaled)),
                        significand_);
    }
    return *this * FromScaledInteger(1, count);
}

inline float Extended::ToSingle() const noexcept {
    const std::uint16_t field = Exponent();
    // The single's biased exponent; normal singles only here.
    const std::int32_t singleField = field - (kExponentBias - 127);
    if (!detail::IsNormal(field, significand_) || singleField < 1 || singleField > 254) {
        return detail::ToSingleGeneral(*this);
    }
    std::uint32_t kept = static_cast<std::uint32_t>(significand_ >> 40);
    const std::uint64_t rest = significand_ << 24;
    auto biased = static_cast<std::uint32_t>(singleField);
    if (rest > detail::kHalfUnit || (rest == detail::kHalfUnit && (kept & 1U) != 0)) {
        if (++kept == (std::uint32_t{1} << 24)) {
            kept >>= 1;
            ++biased;
        }
    }
    const std::uint32_t sign = IsNegative() ? 0x80000000U : 0U;
    if (biased > 254) return std::bit_cast<float>(sign | 0x7F800000U);
    return std::bit_cast<float>(sign | biased << 23 | (kept & 0x7FFFFFU));
}

}  // namespace runtime
