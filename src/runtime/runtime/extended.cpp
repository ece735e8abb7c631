#include "runtime/extended.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "runtime/wide_integer.h"

namespace runtime {
namespace {

// value = significand * 2^(exponent) for a finite value; the biased
// exponent field E gives exponent = max(E, 1) - kScaleOffset.
constexpr std::int64_t kScaleOffset = Extended::kExponentBias + 63;
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

struct Unpacked {
    bool negative;
    std::int64_t exponent;
    std::uint64_t significand;
};

Unpacked Unpack(Extended x) {
    const std::int64_t field = x.SignAndExponent() & Extended::kMaxExponent;
    return {x.IsNegative(), std::max<std::int64_t>(field, 1) - kScaleOffset, x.Significand()};
}

// The top bit of the significand set, the exponent lowered alike.
Unpacked Normalised(Unpacked value) {
    const int shift = std::countl_zero(value.significand);
    value.significand <<= shift;
    value.exponent -= shift;
    return value;
}

std::uint16_t SignBit(bool negative) { return negative ? std::uint16_t{0x8000} : std::uint16_t{0}; }

Extended Zero(bool negative) { return Extended::FromBits(SignBit(negative), 0); }

Extended Infinity(bool negative) {
    return Extended::FromBits(SignBit(negative) | Extended::kMaxExponent, Extended::kIntegerBit);
}

// The x87's "real indefinite": what an invalid operation gives.
Extended DefaultNaN() {
    return Extended::FromBits(0x8000 | Extended::kMaxExponent, Extended::kIntegerBit | kQuietBit);
}

Extended Quieted(Extended nan) {
    return Extended::FromBits(nan.SignAndExponent(), nan.Significand() | kQuietBit);
}

// Of two operands at least one of which is a NaN: a quiet NaN wins over a
// signalling one, then the larger significand; the result is quiet.
Extended PropagateNaN(Extended x, Extended y) {
    if (!y.IsNaN()) return Quieted(x);
    if (!x.IsNaN()) return Quieted(y);
    const bool xQuiet = (x.Significand() & kQuietBit) != 0;
    const bool yQuiet = (y.Significand() & kQuietBit) != 0;
    if (xQuiet != yQuiet) return xQuiet ? x : y;
    const std::uint64_t xBits = x.Significand() | kQuietBit;
    const std::uint64_t yBits = y.Significand() | kQuietBit;
    if (xBits != yBits) return Quieted(xBits > yBits ? x : y);
    return Quieted(x.IsNegative() ? y : x);
}

// significand:rest shifted right by `count`, the bits shifted out of the
// pair folded into the lowest bit of rest ("sticky"), so that rounding still
// sees that something nonzero lay below.
void ShiftRightSticky(std::uint64_t& significand, std::uint64_t& rest, std::int64_t count) {
    if (count <= 0) return;
    if (count < 64) {
        const bool lost = (rest << (64 - count)) != 0;
        rest = (significand << (64 - count)) | (rest >> count) | (lost ? 1U : 0U);
        significand >>= count;
    } else if (count == 64) {
        rest = significand | (rest != 0 ? 1U : 0U);
        significand = 0;
    } else if (count < 128) {
        const bool lost = rest != 0 || (significand << (128 - count)) != 0;
        rest = (significand >> (count - 64)) | (lost ? 1U : 0U);
        significand = 0;
    } else {
        rest = (significand | rest) != 0 ? 1U : 0U;
        significand = 0;
    }
}

// (significand + rest / 2^64) * 2^exponent rounded to the format: nearest,
// ties to even, subnormal below the normal range, infinity above it.
Extended RoundAndPack(bool negative, std::int64_t exponent, std::uint64_t significand,
                      std::uint64_t rest) {
    if (significand == 0) {
        if (rest == 0) return Zero(negative);
        significand = rest;
        rest = 0;
        exponent -= 64;
    }
    const int shift = std::countl_zero(significand);
    if (shift > 0) {
        significand = (significand << shift) | (rest >> (64 - shift));
        rest <<= shift;
        exponent -= shift;
    }
    std::int64_t field = exponent + kScaleOffset;
    if (field <= 0) {
        ShiftRightSticky(significand, rest, 1 - field);
        field = 0;
    }
    if (rest > kHalf || (rest == kHalf && (significand & 1U) != 0)) {
        if (++significand == 0) {
            significand = Extended::kIntegerBit;
            ++field;
        }
    }
    // A subnormal that rounded up into the integer bit is the smallest normal.
    if (field == 0 && (significand & Extended::kIntegerBit) != 0) field = 1;
    if (field >= Extended::kMaxExponent) return Infinity(negative);
    return Extended::FromBits(static_cast<std::uint16_t>(SignBit(negative) | field), significand);
}

// |x| >= |y| for finite values, compared through their fields.
bool MagnitudeAtLeast(Extended x, Extended y) {
    const auto xField = x.SignAndExponent() & Extended::kMaxExponent;
    const auto yField = y.SignAndExponent() & Extended::kMaxExponent;
    if (xField != yField) return xField > yField;
    return x.Significand() >= y.Significand();
}

Extended AddFinite(Extended x, Extended y) {
    if (!MagnitudeAtLeast(x, y)) std::swap(x, y);
    const Unpacked large = Unpack(x);
    const Unpacked small = Unpack(y);
    std::uint64_t aligned = small.significand;
    std::uint64_t rest = 0;
    ShiftRightSticky(aligned, rest, large.exponent - small.exponent);

    if (large.negative == small.negative) {
        std::uint64_t sum = large.significand + aligned;
        std::int64_t exponent = large.exponent;
        if (sum < aligned) {  // carried out: one more bit on top
            rest = (rest >> 1) | (rest & 1U) | (sum << 63);
            sum = (sum >> 1) | Extended::kIntegerBit;
            ++exponent;
        }
        return RoundAndPack(large.negative, exponent, sum, rest);
    }
    const std::uint64_t low = 0 - rest;
    const std::uint64_t high = large.significand - aligned - (rest != 0 ? 1U : 0U);
    if (high == 0 && low == 0) return Zero(false);  // exact cancellation is +0
    return RoundAndPack(large.negative, large.exponent, high, low);
}

}  // namespace

Extended detail::FromSingleGeneral(float value) noexcept {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const bool negative = (bits >> 31) != 0;
    const auto field = static_cast<int>((bits >> 23) & 0xFFU);
    const std::uint64_t fraction = bits & 0x7FFFFFU;
    if (field == 0xFF) {
        if (fraction == 0) return Infinity(negative);
        return Extended::FromBits(SignBit(negative) | Extended::kMaxExponent,
                                  Extended::kIntegerBit | kQuietBit | (fraction << 40));
    }
    if (field == 0) {
        if (fraction == 0) return Zero(negative);
        // A subnormal single is a normal extended value.
        const int shift = std::countl_zero(fraction);
        const auto exponent =
            static_cast<std::uint16_t>(Extended::kExponentBias - 126 - (shift - 40));
        return Extended::FromBits(SignBit(negative) | exponent, fraction << shift);
    }
    const auto exponent = static_cast<std::uint16_t>(field - 127 + Extended::kExponentBias);
    return Extended::FromBits(SignBit(negative) | exponent, (Extended::kIntegerBit >> 40 | fraction)
                                                                << 40);
}

Extended Extended::FromScaledInteger(std::uint64_t significand, std::int64_t exponent) noexcept {
    return RoundAndPack(false, exponent, significand, 0);
}

float detail::ToSingleGeneral(Extended x) noexcept {
    const std::uint32_t sign = x.IsNegative() ? 0x80000000U : 0U;
    if (x.IsNaN()) {
        return std::bit_cast<float>(
            sign | 0x7FC00000U | static_cast<std::uint32_t>((x.Significand() >> 40) & 0x7FFFFFU));
    }
    if (x.IsInfinite()) return std::bit_cast<float>(sign | 0x7F800000U);
    if (x.IsZero()) return std::bit_cast<float>(sign);

    const Unpacked value = Normalised(Unpack(x));
    // The single's biased exponent for a significand of 24 bits on top.
    std::int64_t field = value.exponent + 63 + 127;
    std::uint64_t kept = value.significand;
    std::uint64_t rest = 0;
    ShiftRightSticky(kept, rest, 40 + (field <= 0 ? 1 - field : 0));
    if (field <= 0) field = 0;
    if (rest > kHalf || (rest == kHalf && (kept & 1U) != 0)) ++kept;
    if (kept == (std::uint64_t{1} << 24)) {  // rounded up to the next power of two
        kept >>= 1;
        ++field;
    }
    if (field == 0) return std::bit_cast<float>(sign | static_cast<std::uint32_t>(kept));
    if (field >= 0xFF) return std::bit_cast<float>(sign | 0x7F800000U);
    return std::bit_cast<float>(sign | static_cast<std::uint32_t>(field) << 23 |
                                static_cast<std::uint32_t>(kept & 0x7FFFFFU));
}

Extended::Scaled Extended::ToScaledInteger() const noexcept {
    const Unpacked value = Normalised(Unpack(*this));
    return {value.significand, value.exponent};
}

Extended detail::AddGeneral(Extended x, Extended y) noexcept {
    if (x.IsNaN() || y.IsNaN()) return PropagateNaN(x, y);
    if (x.IsInfinite()) {
        if (y.IsInfinite() && x.IsNegative() != y.IsNegative()) return DefaultNaN();
        return x;
    }
    if (y.IsInfinite()) return y;
    if (x.IsZero() && y.IsZero()) return Zero(x.IsNegative() && y.IsNegative());
    if (x.IsZero()) return y;
    if (y.IsZero()) return x;
    return AddFinite(x, y);
}

Extended detail::MultiplyGeneral(Extended x, Extended y) noexcept {
    if (x.IsNaN() || y.IsNaN()) return PropagateNaN(x, y);
    const bool negative = x.IsNegative() != y.IsNegative();
    if (x.IsInfinite() || y.IsInfinite()) {
        if (x.IsZero() || y.IsZero()) return DefaultNaN();
        return Infinity(negative);
    }
    if (x.IsZero() || y.IsZero()) return Zero(negative);
    const Unpacked a = Unpack(x);
    const Unpacked b = Unpack(y);
    const wide::Product128 product = wide::Multiply(a.significand, b.significand);
    return RoundAndPack(negative, a.exponent + b.exponent + 64, product.high, product.low);
}

Extended detail::DivideGeneral(Extended x, Extended y) noexcept {
    if (x.IsNaN() || y.IsNaN()) return PropagateNaN(x, y);
    const bool negative = x.IsNegative() != y.IsNegative();
    if (x.IsInfinite()) return y.IsInfinite() ? DefaultNaN() : Infinity(negative);
    if (y.IsInfinite()) return Zero(negative);
    if (y.IsZero()) return x.IsZero() ? DefaultNaN() : Infinity(negative);
    if (x.IsZero()) return Zero(negative);

    const Unpacked a = Normalised(Unpack(x));
    const Unpacked b = Normalised(Unpack(y));
    // The dividend's significand placed so that the quotient has 64 bits.
    const bool placeHigher = a.significand < b.significand;
    const wide::Quotient64 division =
        placeHigher ? wide::Divide(a.significand, 0, b.significand)
                    : wide::Divide(a.significand >> 1, a.significand << 63, b.significand);
    const std::int64_t exponent = a.exponent - b.exponent - (placeHigher ? 64 : 63);
    // The remainder against half the divisor gives the next bit and whether
    // anything lies below it.
    const std::uint64_t remainder = division.remainder;
    const std::uint64_t toDivisor = b.significand - remainder;
    std::uint64_t rest = 0;
    if (remainder > toDivisor) {
        rest = kHalf | 1U;
    } else if (remainder == toDivisor) {
        rest = kHalf;
    } else if (remainder != 0) {
        rest = 1U;
    }
    return RoundAndPack(negative, exponent, division.quotient, rest);
}

Extended detail::SqrtGeneral(Extended x) noexcept {
    if (x.IsNaN()) return Quieted(x);
    if (x.IsZero()) return x;
    if (x.IsNegative()) return DefaultNaN();
    if (x.IsInfinite()) return x;

    const Unpacked value = Normalised(Unpack(x));
    // N = significand * 2^64 or * 2^63, whichever leaves an even exponent:
    // 2^126 <= N < 2^128, so its integer square root has exactly 64 bits.
    const bool oddExponent = (value.exponent & 1) != 0;
    const std::uint64_t high = oddExponent ? value.significand >> 1 : value.significand;
    const std::uint64_t low = oddExponent ? value.significand << 63 : 0;
    const std::int64_t exponent = (value.exponent - (oddExponent ? 63 : 64)) / 2;

    // A first guess good to about 2^12 from a double of the top word, then
    // one correction (N - root^2) / (2 * root) in doubles, good to a unit;
    // exact integer steps settle the last unit. The doubles decide only how
    // fast, never the result. Every conversion is of a signed value below
    // 2^63, the quick kind on every CPU.
    const double estimate = std::sqrt(static_cast<double>(static_cast<std::int64_t>(high >> 1))) *
                            (0x1p32 * 1.4142135623730951);
    const double halfInverse = 0.5 / estimate;  // ready while the integers work
    std::uint64_t root =
        estimate >= 0x1p64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(estimate * 0.5) * 2;
    root = std::max(root, Extended::kIntegerBit);
    {
        const wide::Product128 square = wide::Multiply(root, root);
        const auto differenceHigh =
            static_cast<std::int64_t>(high - square.high - (low < square.low ? 1U : 0U));
        const auto differenceLow = static_cast<std::int64_t>((low - square.low) >> 11);
        const double step = (static_cast<double>(differenceHigh) * 0x1p64 +
                             static_cast<double>(differenceLow) * 0x1p11) *
                            halfInverse;
        // Without branches on the step's sign: they would be a coin toss.
        const std::uint64_t corrected =
            root + static_cast<std::uint64_t>(static_cast<std::int64_t>(step));
        const bool inRange = step < 0x1p62 && step > -0x1p62 &&
                             corrected >= Extended::kIntegerBit && (step < 0 || corrected >= root);
        root = inRange ? corrected : root;
    }
    // Now within one unit of the root. N - root^2 says which way: below 0,
    // one too high; above 2 * root, one too low. Each step moves the
    // remainder by 2 * root + 1 instead of squaring again.
    wide::Product128 square = wide::Multiply(root, root);
    std::uint64_t remainderLow = low - square.low;
    std::uint64_t remainderHigh = high - square.high - (low < square.low ? 1U : 0U);
    const bool tooHigh = static_cast<std::int64_t>(remainderHigh) < 0;
    const bool tooLow =
        !tooHigh && (remainderHigh > 1 || (remainderHigh == 1 && remainderLow > (root << 1)));
    {
        // tooHigh: root - 1, remainder + 2 * (root - 1) + 1; tooLow: root + 1,
        // remainder - (2 * root + 1). Selected, not branched on.
        const std::uint64_t base = tooHigh ? root - 1 : root;
        const std::uint64_t stepLow = (base << 1) | 1U;
        const std::uint64_t stepHigh = base >> 63;
        const std::uint64_t addedLow = remainderLow + stepLow;
        const std::uint64_t addedHigh = remainderHigh + stepHigh + (addedLow < stepLow ? 1U : 0U);
        const std::uint64_t takenLow = remainderLow - stepLow;
        const std::uint64_t takenHigh =
            remainderHigh - stepHigh - (remainderLow < stepLow ? 1U : 0U);
        remainderLow = tooHigh ? addedLow : (tooLow ? takenLow : remainderLow);
        remainderHigh = tooHigh ? addedHigh : (tooLow ? takenHigh : remainderHigh);
        root = tooHigh ? root - 1 : (tooLow ? root + 1 : root);
    }
    // N - root^2 lies in [0, 2 * root] exactly when root is the integer
    // root. The estimates are never this far off; were they, the loops
    // would settle it.
    if (remainderHigh != 0 && (remainderHigh != 1 || remainderLow > (root << 1))) {
        auto squareExceeds = [&](std::uint64_t candidate) {
            const wide::Product128 candidateSquare = wide::Multiply(candidate, candidate);
            return candidateSquare.high > high ||
                   (candidateSquare.high == high && candidateSquare.low > low);
        };
        while (squareExceeds(root)) --root;
        while (root != ~std::uint64_t{0} && !squareExceeds(root + 1)) ++root;
        square = wide::Multiply(root, root);
        remainderLow = low - square.low;
        remainderHigh = high - square.high - (low < square.low ? 1U : 0U);
    }

    // The remainder against root: above it, the exact root lies past
    // root + 1/2 (it is never exactly halfway).
    std::uint64_t rest = 0;
    if (remainderHigh != 0 || remainderLow > root) {
        rest = kHalf | 1U;
    } else if (remainderLow != 0) {
        rest = 1U;
    }
    // The root of any positive finite value is a normal value.
    return RoundNormal(0, static_cast<std::uint32_t>(exponent + kScaleOffset), root, rest);
}

}  // namespace runtime
