// The scaling by a power of ten must be one correctly rounded operation.
// glibc's strtold rounds decimal texts correctly to the extended format, so
// for whole numbers that fit 64 bits exactly (at most 19 digits) it is an
// independent oracle where `long double` is that format (x86) and the C
// library is glibc (MinGW's strtold is not held to that).

#include <gtest/gtest.h>
#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "core/convert.h"
#include "test_support.h"
#include "x87_reference.h"

namespace {

#if RESOLVENTE_HAS_X87_REFERENCE && defined(__GLIBC__)
long double Oracle(const std::string& text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtold_l(text.c_str(), nullptr, cLocale);
}

TEST(ConversionOracle, ScalingIsCorrectlyRoundedOverTheWholeExponentRange) {
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> digitCount(1, 19);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-4960, 4940);
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        const int digits = digitCount(random);
        text += static_cast<char>('1' + digit(random) % 9);
        for (int d = 1; d < digits; ++d) text += static_cast<char>('0' + digit(random));
        text += 'E' + std::to_string(exponent(random));
        const long double expected = Oracle(text);
        const auto actual = core::ParseExtended(text, '.');
        if (std::isinf(expected)) {
            EXPECT_FALSE(actual) << text;
        } else if (expected >= 0x1p-16382L) {  // subnormal results only feed singles as zero
            ASSERT_TRUE(actual) << text;
            EXPECT_EQ(*actual, testing_support::FromLongDouble(expected)) << text;
        }
    }
}
#endif

TEST(ConversionOracle, HalfwayCasesBetweenSinglesRoundToEven) {
    // Texts exactly halfway between two neighbouring singles, and a hair off.
    const struct {
        const char* text;
        float expected;
    } cases[] = {
        {"16777217", 16777216.0F},  // 2^24 + 1: tie, down to even
        {"16777219", 16777220.0F},  // 2^24 + 3: tie, up to even
        {"16777217.000000001", 16777218.0F},
        {"3.4028235677973366E38", 3.40282347E38F},  // just below the overflow threshold
    };
    for (const auto& row : cases) {
        const auto value = core::ParseExtended(row.text, '.');
        ASSERT_TRUE(value) << row.text;
        EXPECT_EQ(core::StoreSingle(*value), row.expected)
            << row.text << ": got " << testing_support::Describe(core::StoreSingle(*value));
    }
}

}  // namespace
