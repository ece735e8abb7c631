// The arithmetic as it ran on the x87 unit in `long double`, kept only as a
// benchmark reference beside the software extended format: the same steps,
// the same results on x86, timed side by side in core_bench.

#include "x87_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/bigint.h"
#include "core/format.h"
#include "core/uint128.h"
#include "runtime/faults.h"

namespace bench::x87 {
namespace {

using core::Uint128;
using core::detail::BigUnsigned;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Powers of ten held exactly by the 64-bit significand: 10^27 = 2^27 * 5^27
// and 5^27 < 2^64. Products and quotients by them are single, correctly
// rounded x87 operations.
constexpr int kExactPowers = 27;
constexpr auto kPowersOfTen = [] {
    std::array<long double, kExactPowers + 1> powers{};
    long double power = 1.0L;
    for (auto& entry : powers) {
        entry = power;
        power *= 10.0L;
    }
    return powers;
}();

// significand * 2^exponent rounded to 64 bits (nearest, ties to even);
// `stickyBelow` says whether a nonzero remainder lies below the significand.
long double RoundToExtended(const BigUnsigned& significand, long exponent, bool stickyBelow) {
    const int drop = std::max(significand.BitLength() - 64, 0);
    std::uint64_t kept = significand.BitsFrom(drop);
    long scale = exponent + drop;
    if (drop > 0) {
        const bool roundBit = significand.Bit(drop - 1);
        const bool sticky = stickyBelow || significand.AnyBitBelow(drop - 1);
        if (roundBit && (sticky || (kept & 1U) != 0) && ++kept == 0) {
            kept = std::uint64_t{1} << 63;  // carried out of the 64 bits
            ++scale;
        }
    }
    // Clamped so that ldexp saturates to infinity or underflows to zero.
    scale = std::clamp(scale, -40000L, 40000L);
    return std::ldexp(static_cast<long double>(kept), static_cast<int>(scale));
}

// whole * 10^power correctly rounded to extended, for powers beyond the
// exact ones. `whole` is a positive integer.
long double ScaleExactly(long double whole, long power) {
    int binaryExponent = 0;
    const long double fraction = std::frexp(whole, &binaryExponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const long significandExponent = binaryExponent - 64L;

    // Far outside the extended range (log2 10 is about 3.32): no big numbers needed.
    const double log2Value = binaryExponent + static_cast<double>(power) * 3.321928094887362;
    if (log2Value > 16400.0) return std::numeric_limits<long double>::infinity();
    if (log2Value < -16600.0) return 0.0L;

    if (power > 0) {
        BigUnsigned product = BigUnsigned::PowerOfFive(static_cast<unsigned>(power));
        product.MultiplyBy(significand);
        return RoundToExtended(product, significandExponent + power, false);
    }
    // significand * 2^(e - k) / 5^k by binary long division: the shift makes
    // the quotient 66 to 68 bits long; the remainder is the sticky part.
    const auto k = static_cast<unsigned>(-power);
    BigUnsigned divisor = BigUnsigned::PowerOfFive(k);
    const int shift = divisor.BitLength() + 3;
    BigUnsigned remainder(significand);
    remainder.ShiftLeft(static_cast<unsigned>(shift));
    constexpr int kQuotientBits = 68;
    divisor.ShiftLeft(kQuotientBits - 1);
    Uint128 quotient = 0;
    for (int bit = kQuotientBits - 1; bit >= 0; --bit) {
        quotient <<= 1;
        if (Compare(remainder, divisor) >= 0) {
            remainder.Subtract(divisor);
            quotient |= 1;
        }
        divisor.ShiftRightOne();
    }
    return RoundToExtended(BigUnsigned(quotient),
                           significandExponent - static_cast<long>(k) - shift, !remainder.IsZero());
}

}  // namespace

std::optional<long double> ParseX87(std::string_view text, char decimalSeparator) noexcept {
    const std::size_t end = text.size();
    std::size_t at = 0;
    while (at < end && text[at] == ' ') ++at;

    bool negative = false;
    if (at < end && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }

    long double whole = 0.0L;
    bool tookMantissa = false;
    long fractionDigits = 0;
    while (at < end && IsDigit(text[at])) {
        whole = whole * 10.0L + static_cast<long double>(text[at] - '0');
        tookMantissa = true;
        ++at;
    }
    if (at < end && text[at] == decimalSeparator) {
        tookMantissa = true;
        ++at;
        while (at < end && IsDigit(text[at])) {
            whole = whole * 10.0L + static_cast<long double>(text[at] - '0');
            ++fractionDigits;
            ++at;
        }
    }
    if (!tookMantissa) return std::nullopt;

    long exponent = 0;
    if (at < end && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        bool negativeExponent = false;
        if (at < end && (text[at] == '+' || text[at] == '-')) {
            negativeExponent = text[at] == '-';
            ++at;
        }
        // Digits are read only while the exponent is still below 500.
        while (at < end && IsDigit(text[at]) && exponent < 500) {
            exponent = exponent * 10 + (text[at] - '0');
            ++at;
        }
        if (negativeExponent) exponent = -exponent;
    }
    while (at < end && text[at] == ' ') ++at;
    if (at != end) return std::nullopt;

    if (std::isinf(whole)) return std::nullopt;
    long double value = whole;
    if (whole != 0.0L) {
        const long power = exponent - fractionDigits;
        if (power >= 0 && power <= kExactPowers) {
            value = whole * kPowersOfTen[static_cast<std::size_t>(power)];
        } else if (power < 0 && power >= -kExactPowers) {
            value = whole / kPowersOfTen[static_cast<std::size_t>(-power)];
        } else {
            value = ScaleExactly(whole, power);
        }
        if (std::isinf(value)) return std::nullopt;
    }
    return negative ? -value : value;
}

long double TextToX87(std::string_view text, char decimalSeparator) {
    if (const auto value = ParseX87(text, decimalSeparator)) return *value;
    throw runtime::EConvertError(runtime::NotAValidFloatMessage(text));
}

float StoreSingleX87(long double value) {
    const auto single = static_cast<float>(value);
    if (std::isinf(single)) throw runtime::EOverflow();
    return single;
}

core::RootValues ComputeRootsX87(float a, float b, float c) {
    // The constants are singles, widened exactly.
    constexpr float kFour = 4.0F;
    constexpr float kZero = 0.0F;
    constexpr float kTwo = 2.0F;

    const long double wideA = a;
    const long double wideB = b;
    // Both products are exact in extended (24-bit by 24-bit significands);
    // only their difference is rounded, then rounded again to single.
    const float discriminant = StoreSingleX87(wideB * wideB - (kFour * wideA) * c);
    const long double minusB = -wideB;
    const long double twiceA = kTwo * wideA;

    if (!(discriminant < kZero)) {
        const long double root = std::sqrt(static_cast<long double>(discriminant));
        const long double numerator = root + minusB;
        if (twiceA == 0.0L) {
            if (numerator == 0.0L) throw runtime::EInvalidOp();
            throw runtime::EZeroDivide();
        }
        const float x1 = StoreSingleX87(numerator / twiceA);
        const float x2 = StoreSingleX87((minusB - root) / twiceA);
        return {core::RootValues::Kind::Real, x1, x2};
    }
    // D < 0 needs 4ac > b^2 >= 0, so a is never zero here.
    const float realPart = StoreSingleX87(minusB / twiceA);
    const float imaginaryPart =
        StoreSingleX87(std::sqrt(-static_cast<long double>(discriminant)) / twiceA);
    return {core::RootValues::Kind::Complex, realPart, imaginaryPart};
}

void SolveTextsX87(std::string_view a, std::string_view b, std::string_view c, char separator,
                   core::RootTexts& out) {
    const float storedA = StoreSingleX87(TextToX87(a, separator));
    const float storedB = StoreSingleX87(TextToX87(b, separator));
    const float storedC = StoreSingleX87(TextToX87(c, separator));
    core::FormatRoots(ComputeRootsX87(storedA, storedB, storedC), separator, out);
}

}  // namespace bench::x87
