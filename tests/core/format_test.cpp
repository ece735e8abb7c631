#include "core/format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "test_support.h"

namespace {

using core::Decimals;
using testing_support::Describe;
using testing_support::WithSeparator;

struct FormatCase {
    float value;
    const char* threeDecimals;
    const char* twoDecimals;
};

const FormatCase kCases[] = {
    {0.0F, "0.000", "0.00"},
    {-0.0F, "0.000", "0.00"},
    {1.41421354F, "1.414", "1.41"},
    {0.0625F, "0.063", "0.06"},
    {-0.0625F, "-0.063", "-0.06"},
    {0.125F, "0.125", "0.13"},
    {-0.125F, "-0.125", "-0.13"},
    {0.005F, "0.005", "0.00"},
    {0.025F, "0.025", "0.03"},
    {-0.0004F, "0.000", "0.00"},
    {-0.0005F, "-0.001", "0.00"},
    {0.9995F, "0.999", "1.00"},
    {9.9996F, "10.000", "10.00"},
    {123.456F, "123.456", "123.46"},
    {1234567.0F, "1234567.000", "1234567.00"},
    {999999984306749440.0F, "999999984306749440.000", "999999984306749440.00"},
    {1000000053026226176.0F, "1.00000005302623E18", "1.00000005302623E18"},
    {1E20F, "1.00000002004088E20", "1.00000002004088E20"},
    {-3.4E38F, "-3.39999995214436E38", "-3.39999995214436E38"},
    {3.40282347E38F, "3.40282346638529E38", "3.40282346638529E38"},
    {1E-45F, "0.000", "0.00"},  // smallest subnormal
    {-1E-38F, "0.000", "0.00"},
    {1E19F, "9.99999998050645E18", "9.99999998050645E18"},
    {16.0F, "16.000", "16.00"},
    {1E18F, "999999984306749440.000", "999999984306749440.00"},
};

class FormatTable : public ::testing::TestWithParam<char> {};

TEST_P(FormatTable, GivesTheDescribedTexts) {
    const char separator = GetParam();
    for (const auto& row : kCases) {
        EXPECT_EQ(core::FormatFloat(row.value, Decimals::Three, separator),
                  WithSeparator(row.threeDecimals, separator))
            << Describe(row.value);
        EXPECT_EQ(core::FormatFloat(row.value, Decimals::Two, separator),
                  WithSeparator(row.twoDecimals, separator))
            << Describe(row.value);
    }
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, FormatTable, ::testing::Values('.', ','));

// An independent model of the formatting: glibc's printf gives the 18
// significant digits rounded ties-to-even from the exact binary value; the
// rest is done on the digit string.
std::string Model(float value, int places) {
    if (value == 0.0F) return "0." + std::string(static_cast<std::size_t>(places), '0');
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", static_cast<long double>(value));
    const std::string text = buffer;
    const bool negative = text[0] == '-';
    const std::size_t at = negative ? 1 : 0;
    std::string digits = text.substr(at, 1) + text.substr(at + 2, 17);
    int exponent = std::stoi(text.substr(text.find('e') + 1)) + 1;

    const auto roundDigits = [](std::string kept, char firstDropped, int& exp) {
        if (firstDropped >= '5') {
            int i = static_cast<int>(kept.size()) - 1;
            while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
                kept[static_cast<std::size_t>(i--)] = '0';
            if (i < 0) {
                kept = "1" + kept;
                ++exp;
            } else {
                ++kept[static_cast<std::size_t>(i)];
            }
        }
        return kept;
    };
    if (exponent > 18) {
        int e = exponent;
        std::string kept = roundDigits(digits.substr(0, 15), digits[15], e);
        kept = kept.substr(0, 15);
        while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
        std::string out = negative ? "-" : "";
        out += kept.substr(0, 1);
        if (kept.size() > 1) out += "." + kept.substr(1);
        return out + "E" + std::to_string(e - 1);
    }
    const int k = exponent + places;
    if (k < 0) return "0." + std::string(static_cast<std::size_t>(places), '0');
    std::string kept;
    int e = exponent;
    if (k >= 18) {
        kept = digits + std::string(static_cast<std::size_t>(k - 18), '0');
    } else {
        kept = roundDigits(digits.substr(0, static_cast<std::size_t>(k)),
                           digits[static_cast<std::size_t>(k)], e);
    }
    // `kept` now holds the magnitude times 10^places, without leading zeros.
    while (kept.size() < static_cast<std::size_t>(places) + 1) kept = "0" + kept;
    const std::string integer = kept.substr(0, kept.size() - static_cast<std::size_t>(places));
    const std::string fraction = kept.substr(kept.size() - static_cast<std::size_t>(places));
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    return (negative && !zero ? "-" : "") + integer + "." + fraction;
}

TEST(FormatModel, AgreesOnRandomSinglesOverTheWholeRange) {
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(value)) continue;
        for (const int places : {2, 3}) {
            ASSERT_EQ(core::FormatFloat(value, static_cast<Decimals>(places), '.'),
                      Model(value, places))
                << Describe(value) << " with " << places << " decimals";
        }
    }
}

TEST(FormatModel, AgreesNearRoundingBoundaries) {
    // Singles next to k.kkk5 and to powers of ten, where the first dropped
    // digit and the carries decide.
    for (const double base : {0.0005, 0.0015, 0.0625, 0.125, 0.9995, 9.9995, 99.995, 1e17, 1e18}) {
        float value = static_cast<float>(base);
        for (int step = 0; step < 40; ++step) value = std::nextafter(value, 0.0F);
        for (int step = 0; step < 80; ++step, value = std::nextafter(value, 1e30F)) {
            for (const float signedValue : {value, -value}) {
                for (const int places : {2, 3}) {
                    ASSERT_EQ(core::FormatFloat(signedValue, static_cast<Decimals>(places), '.'),
                              Model(signedValue, places))
                        << Describe(signedValue) << " with " << places << " decimals";
                }
            }
        }
    }
}

#if RESOLVENTE_EXHAUSTIVE
TEST(FormatModel, AgreesOnEveryPositiveSingle) {
    for (std::uint32_t bits = 0; bits < 0x7F800000U; bits += 1) {
        const auto value = std::bit_cast<float>(bits);
        ASSERT_EQ(core::FormatFloat(value, Decimals::Three, '.'), Model(value, 3))
            << Describe(value);
    }
}
#endif

}  // namespace
