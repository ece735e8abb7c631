#include "core/detail/direct_roots.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/convert.h"
#include "runtime/extended.h"
#include "runtime/wide_integer.h"

namespace core {
namespace direct {
namespace {

using runtime::Extended;

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
// For value = significand * 2^exponent with the top bit set, the extended
// format's biased exponent field is exponent + kFieldOffset.
constexpr int kFieldOffset = Extended::kExponentBias + 63;

}  // namespace

std::optional<Single> Decompose(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const auto field = static_cast<int>((bits >> 23) & 0xFFU);
    const bool negative = (bits >> 31) != 0;
    if (field == 0xFF) return std::nullopt;
    if (field == 0) {
        if ((bits & 0x7FFFFFU) != 0) return std::nullopt;
        return Single{0, 0, negative};
    }
    return Single{0x800000U | (bits & 0x7FFFFFU), field - 150, negative};
}

namespace {

float SignedZero(bool negative) { return std::bit_cast<float>(negative ? 0x80000000U : 0U); }

// significand + rest / 2^64 rounded to nearest, ties to even; a carry out of
// the top gives the next power of two. Whether to round up is a coin toss,
// so it is added, not branched on.
Value Rounded(std::uint64_t significand, std::uint64_t rest, int exponent, bool negative) {
    const std::uint64_t up = (rest > kTopBit ? 1U : 0U) | (rest == kTopBit ? significand & 1U : 0U);
    significand += up;
    if (significand == 0) {
        significand = kTopBit;
        ++exponent;
    }
    return {significand, exponent, negative};
}

}  // namespace

Extended Packed(const Value& value) {
    const auto field = static_cast<unsigned>(value.exponent + kFieldOffset);
    return Extended::FromBits(static_cast<std::uint16_t>((value.negative ? 0x8000U : 0U) | field),
                              value.significand);
}

namespace {

// Rounded to single as StoreSingle does it, EOverflow included: here for
// normal singles below the largest binade, through the extended type at the
// range's ends.
float Stored(const Value& value) {
    // The single's biased exponent for the value's top bit.
    const int field = value.exponent + 63 + 127;
    if (field < 1 || field > 253) return StoreSingle(Packed(value));
    const auto kept = static_cast<std::uint32_t>(value.significand >> 40);
    const std::uint64_t rest = value.significand << 24;
    const std::uint32_t up = rest > kTopBit || (rest == kTopBit && (kept & 1U) != 0) ? 1U : 0U;
    // The integer bit adds one to the field; a carry out of the 24 bits,
    // one more.
    const std::uint32_t magnitude = (static_cast<std::uint32_t>(field - 1) << 23) + kept + up;
    return std::bit_cast<float>((value.negative ? 0x80000000U : 0U) | magnitude);
}

}  // namespace

// b*b - (4*a)*c, exact: the products of 24-bit significands have at most 48
// bits, so while their exponents lie within 15 places of each other the
// difference is a 64-bit integer, which needs no rounding. Nothing when it
// is not, or is zero.
std::optional<Value> ExactDiscriminant(const Single& a, const Single& b, const Single& c) {
    const std::uint64_t square = b.significand * b.significand;
    const std::uint64_t product = a.significand * c.significand;
    const int squareExponent = 2 * b.exponent;
    const int productExponent = a.exponent + c.exponent + 2;
    std::uint64_t magnitude = 0;
    int exponent = 0;
    bool negative = false;
    if (product == 0) {
        if (square == 0) return std::nullopt;
        magnitude = square;  // b*b - (+-0)
        exponent = squareExponent;
    } else if (square == 0) {
        magnitude = product;  // +0 - 4ac
        exponent = productExponent;
        negative = a.negative == c.negative;
    } else {
        const int distance = squareExponent - productExponent;
        if (distance > 15 || distance < -15) return std::nullopt;
        exponent = distance >= 0 ? productExponent : squareExponent;
        // Both below 2^63, so their sum still fits.
        const std::uint64_t alignedSquare = square << (distance >= 0 ? distance : 0);
        const std::uint64_t alignedProduct = product << (distance >= 0 ? 0 : -distance);
        // Selected, not branched on: the signs are a coin toss.
        const bool sum = a.negative != c.negative;
        negative = !sum && alignedSquare < alignedProduct;
        magnitude = sum        ? alignedSquare + alignedProduct
                    : negative ? alignedProduct - alignedSquare
                               : alignedSquare - alignedProduct;
        if (magnitude == 0) return std::nullopt;
    }
    const int shift = std::countl_zero(magnitude);
    return Value{magnitude << shift, exponent - shift, negative};
}

// The square root of a positive normal single rounded to 64 bits. With the
// single as M * 2^e, M in [2^24, 2^26) and e even, the root's significand is
// floor(sqrt(N)) for N = M * 2^102. A double gives sqrt(M * 2^80) to half a
// unit; the error of that, M * 2^80 - near^2, is below 2^54 and so exact in
// the low 64 bits of the product alone, and one step in doubles takes the
// estimate to within a unit. The exact remainder N - root^2 settles the
// last unit and the rounding; the doubles decide only the speed. Nothing if
// the estimate were further off (it never is; the caller then takes the
// step-by-step path).
std::optional<Value> SquareRoot(std::uint32_t bits) {
    const std::uint64_t significand = 0x800000U | (bits & 0x7FFFFFU);
    const int exponent = static_cast<int>((bits >> 23) & 0xFFU) - 150;
    const bool odd = (exponent & 1) != 0;
    const std::uint64_t scaled = odd ? significand << 1 : significand << 2;
    const int evenExponent = odd ? exponent - 1 : exponent - 2;

    const double estimate = std::sqrt(static_cast<double>(static_cast<std::int64_t>(scaled)));
    const auto near = static_cast<std::uint64_t>(estimate * 0x1p40);
    const auto error = static_cast<std::int64_t>(0 - near * near);
    // (error * 2^11) / (2 * near), in doubles.
    const double correction = static_cast<double>(error) * (0x1p-30 / estimate);
    // Its floor, within one: truncation of a positive number (|correction| < 2^12).
    const auto step = static_cast<std::int64_t>(correction + 0x1p12) - 4096;
    std::uint64_t root = (near << 11) + static_cast<std::uint64_t>(step);
    // The doubles miss the exact correction by less than 2^-40 (three
    // roundings of 2^-53 and the 2^-54 of taking 2 * near for the sum of the
    // roots, in any rounding direction); a fraction further than 2^-20 from
    // 0, 1/2 and 1 settles the root and its rounding without the remainder.
    const double fraction = correction - static_cast<double>(step);
    if (root >= kTopBit && fraction > 0x1p-20 && fraction < 1 - 0x1p-20 &&
        (fraction < 0.5 - 0x1p-20 || fraction > 0.5 + 0x1p-20)) {
        return Rounded(root, fraction > 0.5 ? kTopBit | 1U : 1U, evenExponent / 2 - 51, false);
    }
    // Wrapped past 2^64: the root is just below it.
    if (root < kTopBit) root = ~std::uint64_t{0};

    const std::uint64_t high = scaled << 38;
    const runtime::wide::Product128 square = runtime::wide::Multiply(root, root);
    std::uint64_t remainderLow = 0 - square.low;
    std::uint64_t remainderHigh = high - square.high - (square.low != 0 ? 1U : 0U);
    if (static_cast<std::int64_t>(remainderHigh) < 0) {
        // One too high: the remainder gains 2 * (root - 1) + 1.
        --root;
        const std::uint64_t stepLow = (root << 1) | 1U;
        remainderLow += stepLow;
        remainderHigh += (root >> 63) + (remainderLow < stepLow ? 1U : 0U);
    } else if (remainderHigh > 1 || (remainderHigh == 1 && remainderLow > (root << 1))) {
        // One too low: the remainder loses 2 * root + 1.
        const std::uint64_t stepLow = (root << 1) | 1U;
        remainderHigh -= (root >> 63) + (remainderLow < stepLow ? 1U : 0U);
        remainderLow -= stepLow;
        ++root;
    }
    // root is floor(sqrt(N)) exactly when 0 <= N - root^2 <= 2 * root.
    if (remainderHigh > 1 || (remainderHigh == 1 && remainderLow > (root << 1))) {
        return std::nullopt;
    }
    // Above root, the exact root lies past root + 1/2 (never exactly on it).
    const std::uint64_t rest = remainderHigh != 0 || remainderLow > root ? kTopBit | 1U
                               : remainderLow != 0                       ? 1U
                                                                         : 0U;
    return Rounded(root, rest, evenExponent / 2 - 51, false);
}

// x + y rounded to 64 bits, exact cancellation giving +0. Nothing when the
// exponents are 64 or more apart or the difference cancels into the bits
// below the larger operand.
std::optional<Value> Sum(Value x, Value y) {
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) {
        std::swap(x, y);
    }
    const auto distance = static_cast<unsigned>(x.exponent - y.exponent);
    if (distance >= 64) return std::nullopt;
    const std::uint64_t aligned = y.significand >> distance;
    std::uint64_t rest = distance == 0 ? 0 : y.significand << (64 - distance);
    if (x.negative == y.negative) {
        std::uint64_t sum = x.significand + aligned;
        int exponent = x.exponent;
        if (sum < aligned) {  // carried out: one more bit on top
            rest = (rest >> 1) | (rest & 1U) | (sum << 63);
            sum = (sum >> 1) | kTopBit;
            ++exponent;
        }
        return Rounded(sum, rest, exponent, x.negative);
    }
    // Nothing was shifted out, so the difference is exact before rounding.
    std::uint64_t low = 0 - rest;
    std::uint64_t high = x.significand - aligned - (rest != 0 ? 1U : 0U);
    if (high == 0) {
        if (low == 0) return Value{0, 0, false};
        return std::nullopt;
    }
    const int shift = std::countl_zero(high);
    if (shift > 0) {
        high = (high << shift) | (low >> (64 - shift));
        low <<= shift;
    }
    return Rounded(high, low, x.exponent - shift, x.negative);
}

Divisor DivisorOf(const Single& a) {
    // floor((2^87 - 1) / d) in two 64-bit divisions: (2^55 - 1) * 2^32 + (2^32 - 1).
    const std::uint64_t d = a.significand;
    constexpr std::uint64_t kUpper = (std::uint64_t{1} << 55) - 1;
    const std::uint64_t high = kUpper / d;
    const std::uint64_t low = (((kUpper % d) << 32) | 0xFFFFFFFFU) / d;
    return {d, (high << 32) + low, a.exponent, a.negative};
}

Value Quotient(const Value& x, const Divisor& a) {
    // q = floor(x * 2^shift / d) has 64 bits. With v = floor((2^87 - 1) / d),
    // x * 2^shift * v / 2^87 falls short of x * 2^shift / d by less than 2
    // (x * 2^shift < d * 2^64 < 2^88), so the product's top bits give q, q - 1
    // or q - 2, and the remainder, below 3d, says which.
    const std::uint64_t divisor = a.significand;
    // One place less when x's significand is at least d * 2^40. Like the
    // corrections and the rounding below, a coin toss: computed, not branched on.
    const unsigned narrow = x.significand >= (divisor << 40) ? 1U : 0U;
    const runtime::wide::Product128 product = runtime::wide::Multiply(x.significand, a.reciprocal);
    std::uint64_t quotient = (product.high << (1U - narrow)) | ((product.low >> 63) >> narrow);
    // Below 2^64 by the bound above, so the low 64 bits are the remainder.
    std::uint64_t remainder = (x.significand << (24U - narrow)) - quotient * divisor;
    for (int correction = 0; correction < 2; ++correction) {
        const std::uint64_t over = remainder >= divisor ? 1U : 0U;
        quotient += over;
        remainder -= divisor & (0 - over);
    }
    // Twice the remainder against the divisor: the next bit, and whether
    // anything lies below it.
    const std::uint64_t twice = remainder << 1;
    const std::uint64_t rest = (static_cast<std::uint64_t>(twice >= divisor ? 1U : 0U) << 63) |
                               (twice != divisor && remainder != 0 ? 1U : 0U);
    return Rounded(quotient, rest, x.exponent - a.exponent - 1 - (24 - static_cast<int>(narrow)),
                   x.negative != a.negative);
}

namespace {

// A numerator over 2 * a, stored: an exactly cancelled numerator is +0, and
// +0 over 2 * a is a zero of a's sign.
float StoredQuotient(const Value& numerator, const Divisor& a) {
    if (numerator.significand == 0) return SignedZero(a.negative);
    return Stored(Quotient(numerator, a));
}

}  // namespace
}  // namespace direct

std::optional<RootValues> ComputeRootsDirectly(float a, float b, float c) {
    using namespace direct;
    const std::optional<Single> aParts = Decompose(a);
    const std::optional<Single> bParts = Decompose(b);
    const std::optional<Single> cParts = Decompose(c);
    if (!aParts || !bParts || !cParts || aParts->significand == 0) return std::nullopt;
    const std::optional<Value> exact = ExactDiscriminant(*aParts, *bParts, *cParts);
    if (!exact) return std::nullopt;
    const float discriminant = Stored(*exact);
    const auto discriminantBits = std::bit_cast<std::uint32_t>(discriminant);
    if ((discriminantBits & 0x7F800000U) == 0) return std::nullopt;  // zero or subnormal

    // Ready while the discriminant and its root are worked out.
    const Divisor divisor = DivisorOf(*aParts);
    const bool bIsZero = bParts->significand == 0;
    const Value minusB = [&] {
        Value widened = bParts->Widened();
        widened.negative = !widened.negative;
        return widened;
    }();
    if ((discriminantBits >> 31) == 0) {
        const std::optional<Value> root = SquareRoot(discriminantBits);
        if (!root) return std::nullopt;
        const Value minusRoot{root->significand, root->exponent, true};
        // With b zero, root + (-b) is root and (-b) - root is -root.
        const std::optional<Value> first = bIsZero ? root : Sum(*root, minusB);
        const std::optional<Value> second = bIsZero ? minusRoot : Sum(minusB, minusRoot);
        if (!first || !second) return std::nullopt;
        const float x1 = StoredQuotient(*first, divisor);
        const float x2 = StoredQuotient(*second, divisor);
        return RootValues{RootValues::Kind::Real, x1, x2};
    }
    const std::optional<Value> root = SquareRoot(discriminantBits & 0x7FFFFFFFU);
    if (!root) return std::nullopt;
    // (-b) / (2a): for a zero b, a zero of the sign of -b over a's.
    const float realPart = bIsZero ? SignedZero(!bParts->negative != aParts->negative)
                                   : Stored(Quotient(minusB, divisor));
    const float imaginaryPart = Stored(Quotient(*root, divisor));
    return RootValues{RootValues::Kind::Complex, realPart, imaginaryPart};
}

}  // namespace core
