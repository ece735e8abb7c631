// Formatting a single under "0.000" and "0.00" with integers only.
//
// A finite single is v = m * 2^e with m < 2^24. Below 10^18 the described two
// roundings (18 significant digits, ties to even, then the first dropped digit
// at the n-th decimal) give the same result as one rounding of the exact value
// to n decimals with halfway cases away from zero:
//  - They can only disagree when v lies within half a unit of its 18th digit of
//    a halfway point h = (j + 1/2) * 10^-n without being on it.
//  - For e = -f < 0, v - h is a multiple of 2^-f * 5^-n (or of 10^-n / 2 when
//    f <= n), so a nonzero distance is at least that. Half a unit of the 18th
//    digit of v < 2^(24-f) is below 2^(23-f) * 10^-17, about 10^-8 of it.
//  - For e >= 0, v is an integer of at most 18 digits: nothing is rounded.
// So the text comes from N = |v| * 10^n rounded half up, computed exactly:
//   e >= 0:  the integer part is m << e (< 10^18), the decimals are zeros;
//   e < 0:   N = (m * 10^n + 2^(f-1)) >> f, and m * 10^n < 2^34 fits in 64
//            bits; for f > 34, |v| * 10^n < 1/2 and N is zero.
// From 10^18 up (the general form) v = m << e is an integer below 2^128: one
// 128-bit division gives its 18 leading digits, rounded ties to even, and
// those are cut to 15 by the 16th digit, as described. Digits are written
// two at a time from a table; nothing is allocated.

#include "core/format.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/uint128.h"

namespace core {
namespace {

using u128 = Uint128;

constexpr auto kPowersOfTen = [] {
    std::array<u128, 39> powers{};  // 10^0 ... 10^38
    u128 power = 1;
    for (auto& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

constexpr u128 PowerOfTen(int exponent) { return kPowersOfTen[static_cast<std::size_t>(exponent)]; }

// "00", "01", ... "99".
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The bits of 1000000053026226176, the smallest single of 10^18 or more; the
// largest single below it has 18 digits, so no smaller one rounds up to 10^18.
constexpr auto kFirstGeneralBits = std::bit_cast<std::uint32_t>(1000000053026226176.0F);
constexpr std::uint32_t kInfinityBits = 0x7F800000U;
static_assert(kFirstGeneralBits - 1 == std::bit_cast<std::uint32_t>(999999984306749440.0F));

char* WritePair(char* out, std::uint64_t pair) {
    std::memcpy(out, &kDigitPairs[static_cast<std::size_t>(2 * pair)], 2);
    return out + 2;
}

int DecimalLength(std::uint64_t value) {
    int length = 1;
    while (length < 20 && value >= PowerOfTen(length)) ++length;
    return length;
}

int DecimalLength(u128 value) {
    // floor(bits * log10(2)) is the length or one more than it.
    const auto high = static_cast<std::uint64_t>(value >> 64);
    const int bits = high != 0 ? 128 - std::countl_zero(high)
                               : 64 - std::countl_zero(static_cast<std::uint64_t>(value));
    const int estimate = (bits * 1233) >> 12;
    return estimate + (value >= PowerOfTen(estimate) ? 1 : 0);
}

char* WriteUnsigned(char* out, std::uint64_t value) {
    char* const end = out + DecimalLength(value);
    char* at = end;
    while (value >= 100) {
        at -= 2;
        WritePair(at, value % 100);
        value /= 100;
    }
    if (value >= 10) {
        WritePair(at - 2, value);
    } else {
        at[-1] = static_cast<char>('0' + value);
    }
    return end;
}

char* WriteZero(char* out, int places, char separator) {
    *out++ = '0';
    *out++ = separator;
    std::memset(out, '0', static_cast<std::size_t>(places));
    return out + places;
}

// Magnitudes of 10^18 and more: 15 significant digits, trailing zeros
// dropped, then "E" and the exponent.
char* WriteGeneral(char* out, bool negative, std::uint32_t magnitudeBits, char separator) {
    const std::uint32_t significand = (magnitudeBits & 0x7FFFFFU) | 0x800000U;
    const int binaryExponent = static_cast<int>(magnitudeBits >> 23) - 150;  // 36 ... 104
    const u128 exact = static_cast<u128>(significand) << binaryExponent;

    // 18 significant digits, ties to even.
    int exponent = DecimalLength(exact);  // 19 ... 39
    const u128 divisor = PowerOfTen(exponent - 18);
    auto digits = static_cast<std::uint64_t>(exact / divisor);
    const u128 twiceRemainder = (exact - digits * divisor) * 2;  // < 2 * 10^21
    if (twiceRemainder > divisor || (twiceRemainder == divisor && (digits & 1U) != 0)) ++digits;
    if (digits == 1000000000000000000ULL) {
        digits = 100000000000000000ULL;
        ++exponent;
    }
    // Cut to 15 by the first dropped digit.
    std::uint64_t kept = digits / 1000;
    if ((digits / 100) % 10 >= 5 && ++kept == 1000000000000000ULL) {
        kept = 100000000000000ULL;
        ++exponent;
    }
    while (kept % 10 == 0) kept /= 10;

    if (negative) *out++ = '-';
    // The digits go one place to the right; the first moves in front of the separator.
    char* end = WriteUnsigned(out + 1, kept);
    out[0] = out[1];
    if (end - out > 2) {
        out[1] = separator;
    } else {
        end = out + 1;
    }
    *end++ = 'E';
    return WriteUnsigned(end, static_cast<std::uint64_t>(exponent - 1));
}

template <int Places>
char* WriteFixed(char* out, float value, char separator) {
    constexpr std::uint64_t kUnit = Places == 3 ? 1000 : 100;
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const bool negative = (bits >> 31) != 0;
    const std::uint32_t magnitudeBits = bits & 0x7FFFFFFFU;
    if (magnitudeBits >= kFirstGeneralBits) {
        if (magnitudeBits >= kInfinityBits) return WriteZero(out, Places, separator);
        return WriteGeneral(out, negative, magnitudeBits, separator);
    }
    const int biased = static_cast<int>(magnitudeBits >> 23);
    std::uint64_t significand = magnitudeBits & 0x7FFFFFU;
    int binaryExponent = -149;
    if (biased != 0) {
        significand |= 0x800000U;
        binaryExponent = biased - 150;
    }

    std::uint64_t integer = 0;
    std::uint64_t fraction = 0;
    if (binaryExponent >= 0) {
        integer = significand << binaryExponent;
    } else if (binaryExponent >= -34) {
        const int shift = -binaryExponent;
        const std::uint64_t scaled =
            (significand * kUnit + (std::uint64_t{1} << (shift - 1))) >> shift;
        integer = scaled / kUnit;
        fraction = scaled % kUnit;
    }
    if (integer == 0 && fraction == 0) return WriteZero(out, Places, separator);

    if (negative) *out++ = '-';
    out = WriteUnsigned(out, integer);
    *out++ = separator;
    if constexpr (Places == 3) {
        *out++ = static_cast<char>('0' + fraction / 100);
        fraction %= 100;
    }
    return WritePair(out, fraction);
}

}  // namespace

char* WriteFormatted(char* out, float value, Decimals decimals, char decimalSeparator) noexcept {
    return decimals == Decimals::Three ? WriteFixed<3>(out, value, decimalSeparator)
                                       : WriteFixed<2>(out, value, decimalSeparator);
}

void AppendFormatted(std::string& out, float value, Decimals decimals, char decimalSeparator) {
    char text[kFormattedCapacity];
    out.append(text, WriteFormatted(text, value, decimals, decimalSeparator));
}

std::string FormatFloat(float value, Decimals decimals, char decimalSeparator) {
    char text[kFormattedCapacity];
    return std::string(text, WriteFormatted(text, value, decimals, decimalSeparator));
}

}  // namespace core
