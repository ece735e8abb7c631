/*
 * Turns a single into decimal text with integer arithmetic alone, so no floating-point rounding
 * enters the result. AppendFormatted splits the bits into significand and exponent, and
 * EighteenDigits turns those into 18 decimal digits and a power of ten. From there a magnitude of
 * 10^18 or more goes to AppendGeneral for an exponent form, while a smaller one is rounded to the
 * fixed number of places. The text goes onto the end of the caller's string.
 */
#include "core/format.h"

#include <array>
#include <bit>
#include <cstdint>

#include "core/uint128.h"

namespace core {
namespace {

using u128 = Uint128;

constexpr std::uint64_t kTenTo17 = 100000000000000000ULL;
constexpr std::uint64_t kTenTo18 = 1000000000000000000ULL;

constexpr auto kPowersOfTen = [] {
    std::array<u128, 39> powers{};
    u128 power = 1;
    for (auto& entry : powers) {
        entry = power;
        power *= 10;
    }
    // The last multiplication, to 10^39, wraps in 128 bits, but no entry holds its result.
    return powers;
}();

constexpr int kLowestExactExponent = -44;  // 5^44 * 2^24 < 2^128

constexpr auto kPowersOfFive = [] {
    std::array<u128, -kLowestExactExponent + 1> powers{};
    u128 power = 1;
    for (auto& entry : powers) {
        entry = power;
        power *= 5;
    }
    return powers;
}();

// Zero counts as one digit. The bound of 39 keeps the index inside the table and is also the
// length of the largest 128-bit value.
int DecimalLength(u128 value) {
    int length = 1;
    while (length < 39 && value >= kPowersOfTen[static_cast<std::size_t>(length)]) ++length;
    return length;
}

// The magnitude as 0.d1...d18 x 10^exponent, the 18 digits rounded to
// nearest with ties to even. Singles are m * 2^e with m < 2^24; for e >= -44
// the exact value is an integer, or an integer times 10^e, that fits in
// 128 bits. Smaller magnitudes (below 2^-21) never reach the callers.
struct SignificantDigits {
    std::uint64_t digits;  // 10^17 <= digits < 10^18
    int exponent;
};

SignificantDigits EighteenDigits(std::uint32_t significand, int binaryExponent) {
    u128 exact = significand;
    int decimalShift = 0;  // exact value = `exact` * 10^decimalShift
    if (binaryExponent >= 0) {
        exact <<= binaryExponent;
    } else {
        // m * 2^-k equals m * 5^k / 10^k. For 1.5, 12582912 * 2^-23, `exact` is 15 and 22 zeros,
        // 24 digits, so the exponent is 24 - 23 = 1: 0.15 x 10^1.
        exact *= kPowersOfFive[static_cast<std::size_t>(-binaryExponent)];
        decimalShift = binaryExponent;
    }
    const int length = DecimalLength(exact);
    SignificantDigits result{0, length + decimalShift};
    if (length <= 18) {
        result.digits =
            static_cast<std::uint64_t>(exact * kPowersOfTen[static_cast<std::size_t>(18 - length)]);
        return result;
    }
    const u128 divisor = kPowersOfTen[static_cast<std::size_t>(length - 18)];
    auto digits = static_cast<std::uint64_t>(exact / divisor);
    const u128 remainder = exact % divisor;
    const u128 twice = remainder * 2;  // remainder < 10^20, no overflow
    if (twice > divisor || (twice == divisor && (digits & 1U) != 0)) ++digits;
    if (digits == kTenTo18) {
        // Eighteen nines rounded up have become a 19-digit number; this restores the digit range
        // without changing the value.
        digits = kTenTo17;
        ++result.exponent;
    }
    result.digits = digits;
    return result;
}

// Digits are produced lowest first, so padding zeros added at the buffer's end come out in front:
// 63 with a minimum of 3 gives "063".
void AppendDigits(std::string& out, u128 value, int minimumLength) {
    char buffer[40];
    int length = 0;
    do {
        buffer[length++] = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    while (length < minimumLength) buffer[length++] = '0';
    while (length > 0) out += buffer[--length];
}

void AppendZero(std::string& out, int decimals, char separator) {
    out += '0';
    out += separator;
    out.append(static_cast<std::size_t>(decimals), '0');
}

// Magnitudes of 10^18 and more: 15 significant digits, trailing zeros
// dropped, then "E" and the exponent.
void AppendGeneral(std::string& out, bool negative, SignificantDigits value, char separator) {
    std::uint64_t digits = value.digits / 1000;
    // The 16th digit alone rounds the first 15: 2^60 has the digits 115292150460684698, whose 16th
    // is 6, so the text is "1.15292150460685E18".
    if ((value.digits / 100) % 10 >= 5 && ++digits == 1000000000000000ULL) {
        digits = 100000000000000ULL;
        ++value.exponent;
    }
    while (digits % 10 == 0) digits /= 10;
    if (negative) out += '-';
    const auto start = out.size();
    AppendDigits(out, digits, 1);
    if (out.size() - start > 1) out.insert(start + 1, 1, separator);
    out += 'E';
    // One less, because the point moves from before the first digit to after it.
    AppendDigits(out, static_cast<u128>(value.exponent - 1), 1);
}

}  // namespace

void AppendFormatted(std::string& out, float value, Decimals decimals, char decimalSeparator) {
    const int places = static_cast<int>(decimals);
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const bool negative = (bits >> 31) != 0;
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    std::uint32_t significand = bits & 0x7FFFFF;
    int binaryExponent = -149;
    // Normal singles have an implicit top bit; subnormals lack it and keep the fixed exponent
    // -149.
    if (biased != 0) {
        significand |= 0x800000;
        binaryExponent = biased - 150;
    }
    // Zero, and everything below 2^-21, is written as zero.
    if (significand == 0 || binaryExponent < kLowestExactExponent) {
        AppendZero(out, places, decimalSeparator);
        return;
    }
    const SignificantDigits exact = EighteenDigits(significand, binaryExponent);
    if (exact.exponent > 18) {
        AppendGeneral(out, negative, exact, decimalSeparator);
        return;
    }

    // Keep the first `kept` digits; the first dropped digit alone rounds.
    const int kept = exact.exponent + places;
    u128 scaled = 0;  // the magnitude times 10^places, rounded
    if (kept >= 18) {
        scaled =
            static_cast<u128>(exact.digits) * kPowersOfTen[static_cast<std::size_t>(kept - 18)];
    } else if (kept >= 0) {
        const auto divisor =
            static_cast<std::uint64_t>(kPowersOfTen[static_cast<std::size_t>(18 - kept)]);
        scaled = exact.digits / divisor;
        // A 5 rounds away from zero: 0.0625 to three places keeps 62, drops a 5 and becomes 63,
        // written "0.063".
        if ((exact.digits / (divisor / 10)) % 10 >= 5) ++scaled;
    }
    // Tested before the sign is written, so a negative value that rounds to nothing shows no
    // minus.
    if (scaled == 0) {
        AppendZero(out, places, decimalSeparator);
        return;
    }
    const u128 unit = kPowersOfTen[static_cast<std::size_t>(places)];
    if (negative) out += '-';
    AppendDigits(out, scaled / unit, 1);
    out += decimalSeparator;
    AppendDigits(out, scaled % unit, places);
}

std::string FormatFloat(float value, Decimals decimals, char decimalSeparator) {
    std::string text;
    AppendFormatted(text, value, decimals, decimalSeparator);
    return text;
}

}  // namespace core
