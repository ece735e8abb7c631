#include "core/convert.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/bigint.h"
#include "core/detail/short_decimal.h"
#include "core/detail/single_from_double.h"
#include "runtime/extended.h"
#include "runtime/faults.h"

namespace core {
namespace {

using detail::BigUnsigned;
using runtime::Extended;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Powers of ten held exactly by the 64-bit significand: 10^27 = 2^27 * 5^27
// and 5^27 < 2^64. Products and quotients by them are single, correctly
// rounded operations of the extended format.
constexpr int kExactPowers = 27;
const auto kPowersOfTen = [] {
    std::array<Extended, kExactPowers + 1> powers{};
    std::uint64_t powerOfFive = 1;
    for (std::size_t k = 0; k < powers.size(); ++k) {
        powers[k] = Extended::FromScaledInteger(powerOfFive, static_cast<std::int64_t>(k));
        powerOfFive *= 5;
    }
    return powers;
}();

// Below this every whole number of the digits, times ten plus a digit, is
// still an exact 64-bit integer, as the extended format would hold it.
constexpr std::uint64_t kExactAccumulation = (~std::uint64_t{0} - 9) / 10;

// whole * 10 + digit, each step rounded to extended: exact while it fits 64
// bits, then in the format itself.
struct DigitAccumulator {
    std::uint64_t exact = 0;
    bool inExtended = false;
    Extended value;

    void Add(char digit) {
        const auto digitValue = static_cast<std::uint64_t>(digit - '0');
        if (!inExtended) {
            if (exact <= kExactAccumulation) {
                exact = exact * 10 + digitValue;
                return;
            }
            value = Extended::FromInteger(exact);
            inExtended = true;
        }
        value = value * kPowersOfTen[1] + Extended::FromInteger(digitValue);
    }
    Extended Value() const { return inExtended ? value : Extended::FromInteger(exact); }
    // Infinite stays infinite, whatever digits follow, and an infinite
    // whole number reads as no number.
    bool Overflowed() const { return inExtended && value.IsInfinite(); }
};

// significand * 2^exponent rounded to 64 bits (nearest, ties to even);
// `stickyBelow` says whether a nonzero remainder lies below the significand.
Extended RoundToExtended(const BigUnsigned& significand, long exponent, bool stickyBelow) {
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
    // Scaling rounds a second time only where the result is subnormal.
    scale = std::clamp(scale, -40000L, 40000L);
    return Extended::FromScaledInteger(kept, scale);
}

// whole * 10^power correctly rounded to extended, for powers beyond the
// exact ones. `whole` is a positive integer.
Extended ScaleExactly(Extended whole, long power) {
    const Extended::Scaled scaled = whole.ToScaledInteger();
    const std::uint64_t significand = scaled.significand;
    const long significandExponent = static_cast<long>(scaled.exponent);

    // Far outside the extended range (log2 10 is about 3.3219): no big numbers
    // needed. The estimate is off by less than one for every power read.
    const std::int64_t log2Value =
        significandExponent + 64 + static_cast<std::int64_t>(power) * 33219 / 10000;
    if (log2Value > 16400) return Extended::FromBits(Extended::kMaxExponent, Extended::kIntegerBit);
    if (log2Value < -16600) return Extended();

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
            quotient |= 1U;
        }
        divisor.ShiftRightOne();
    }
    return RoundToExtended(BigUnsigned(quotient),
                           significandExponent - static_cast<long>(k) - shift, !remainder.IsZero());
}

}  // namespace

std::optional<Extended> ParseExtended(std::string_view text, char decimalSeparator) noexcept {
    const std::size_t end = text.size();
    std::size_t at = 0;
    while (at < end && text[at] == ' ') ++at;

    bool negative = false;
    if (at < end && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }

    DigitAccumulator digits;
    bool tookMantissa = false;
    long fractionDigits = 0;
    while (at < end && IsDigit(text[at])) {
        digits.Add(text[at]);
        if (digits.Overflowed()) return std::nullopt;
        tookMantissa = true;
        ++at;
    }
    if (at < end && text[at] == decimalSeparator) {
        tookMantissa = true;
        ++at;
        while (at < end && IsDigit(text[at])) {
            digits.Add(text[at]);
            if (digits.Overflowed()) return std::nullopt;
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

    const Extended whole = digits.Value();
    if (whole.IsInfinite()) return std::nullopt;
    Extended value = whole;
    if (!whole.IsZero()) {
        const long power = exponent - fractionDigits;
        if (power == 0) {
            // Times 10^0: the whole number as it stands.
        } else if (power > 0 && power <= kExactPowers) {
            value = whole * kPowersOfTen[static_cast<std::size_t>(power)];
        } else if (power < 0 && power >= -kExactPowers) {
            value = whole / kPowersOfTen[static_cast<std::size_t>(-power)];
        } else {
            value = ScaleExactly(whole, power);
        }
        if (value.IsInfinite()) return std::nullopt;
    }
    return negative ? -value : value;
}

namespace {

// Powers of ten that doubles hold exactly (5^22 < 2^53).
constexpr int kExactDoublePowers = 22;
constexpr auto kDoublePowersOfTen = [] {
    std::array<double, kExactDoublePowers + 1> powers{};
    double power = 1;
    for (double& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

}  // namespace

// The stored single of a short decimal ("-2.5", "0.75", "12"), read in one
// pass; nothing for any other text, number or not.
//
// Such a text is digits forming a whole number W below 2^53 and k <= 22 digits
// after the separator, no exponent. ParseExtended gathers W exactly (it is
// below 2^64), rounds W / 10^k once to 64 bits (10^k is exact) and
// StoreSingle rounds that to single. The double quotient W / 10^k is one
// operation on exact operands, within 2^-52 of the exact value, so within
// 2^11.5 units of its last place of the 64-bit one: SingleClearOfTies gives
// the same single or nothing (core/single_from_double.h).
std::optional<float> StoredShortDecimal(std::string_view text, char decimalSeparator) noexcept {
    // W * 10 + 9 stays below 2^53 while W is at most this.
    constexpr std::uint64_t kLargestBeforeDigit = ((std::uint64_t{1} << 53) - 10) / 10;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end && *at == ' ') ++at;
    bool negative = false;
    if (at != end && (*at == '+' || *at == '-')) {
        negative = *at == '-';
        ++at;
    }
    const char* const digitsStart = at;
    std::uint64_t whole = 0;
    while (at != end && IsDigit(*at)) {
        if (whole > kLargestBeforeDigit) return std::nullopt;
        whole = whole * 10 + static_cast<std::uint64_t>(*at - '0');
        ++at;
    }
    bool tookMantissa = at != digitsStart;
    std::ptrdiff_t fractionDigits = 0;
    if (at != end && *at == decimalSeparator) {
        tookMantissa = true;
        const char* const fractionStart = ++at;
        while (at != end && IsDigit(*at)) {
            if (whole > kLargestBeforeDigit) return std::nullopt;
            whole = whole * 10 + static_cast<std::uint64_t>(*at - '0');
            ++at;
        }
        fractionDigits = at - fractionStart;
    }
    while (at != end && *at == ' ') ++at;
    if (at != end || !tookMantissa || fractionDigits > kExactDoublePowers) return std::nullopt;
    // A zero whole number is +0 whatever the power, negated for "-".
    if (whole == 0) return negative ? -0.0F : 0.0F;
    // A whole number of at most 24 bits is a single as it stands.
    if (fractionDigits == 0 && whole < (std::uint64_t{1} << 24)) {
        const auto single = static_cast<float>(whole);
        return negative ? -single : single;
    }
    const double quotient =
        static_cast<double>(whole) / kDoublePowersOfTen[static_cast<std::size_t>(fractionDigits)];
    return SingleClearOfTies(negative ? -quotient : quotient);
}

namespace {

// Out of line, so that the short decimals' road needs no stack frame.
[[gnu::noinline]] std::optional<float> ParseAndStore(std::string_view text, char decimalSeparator) {
    const std::optional<Extended> value = ParseExtended(text, decimalSeparator);
    if (!value) return std::nullopt;
    return StoreSingle(*value);
}

}  // namespace

std::optional<float> ParseStored(std::string_view text, char decimalSeparator) {
    if (const std::optional<float> single = StoredShortDecimal(text, decimalSeparator)) {
        return single;
    }
    return ParseAndStore(text, decimalSeparator);
}

Extended TextToExtended(std::string_view text, char decimalSeparator) {
    if (const auto value = ParseExtended(text, decimalSeparator)) return *value;
    throw runtime::EConvertError(runtime::NotAValidFloatMessage(text));
}

void detail::ThrowStoreOverflow() { throw runtime::EOverflow(); }

}  // namespace core
