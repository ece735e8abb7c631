/*
 * Checks core::FormatFloat and core::AppendFormatted against a table of written-out texts and
 * against the digit-string model. The table pins chosen values under both separators. The model
 * tests then cover an even stride over the bit patterns, a seeded random sample and the neighbours
 * of rounding boundaries. Expected texts are written with a point, which WithSeparator replaces
 * where another separator is under test.
 */
#include "core/format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "format_model.h"
#include "test_support.h"

namespace {

using core::Decimals;
using testing_support::Describe;
using testing_support::Digits;
using testing_support::Model;
using testing_support::ModelDigits;
using testing_support::ModelText;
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

// Checks one value under both patterns and both separators against the
// model; returns an empty string or a description of the first mismatch.
std::string CheckAgainstModel(float value) {
    const ModelDigits digits = Digits(value);
    std::string text;
    for (const int places : {2, 3}) {
        const std::string expected = ModelText(digits, places);
        for (const char separator : {'.', ','}) {
            // AppendFormatted adds to what the string holds, so the previous round's text has to
            // go first.
            text.clear();
            core::AppendFormatted(text, value, static_cast<Decimals>(places), separator);
            if (text != WithSeparator(expected, separator)) {
                return Describe(value) + " with " + std::to_string(places) + " decimals and '" +
                       separator + "': got \"" + text + "\", model \"" +
                       WithSeparator(expected, separator) + "\"";
            }
        }
    }
    return {};
}

// Every finite single whose bit pattern is a multiple of the stride, both
// signs: about a million values spread evenly over every exponent.
TEST(FormatModel, AgreesOnAStridedSampleOfAllSingles) {
    constexpr std::uint64_t kStride = 4093;  // prime: every residue of the low bits is visited
    std::uint64_t checked = 0;
    // The counter is wider than the patterns it holds: a 32-bit one could never exceed the bound
    // and would wrap round without ending the loop.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFULL; bits += kStride) {
        const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (!std::isfinite(value)) continue;
        const std::string mismatch = CheckAgainstModel(value);
        ASSERT_TRUE(mismatch.empty()) << mismatch;
        ++checked;
    }
    // The stride visits about 1,049,000 patterns, and roughly one in 256 is an infinity or NaN, so
    // some 1,045,000 values should remain. A loop that skipped too much would fail here.
    EXPECT_GT(checked, 1000000U);
}

TEST(FormatModel, AgreesOnRandomSinglesOverTheWholeRange) {
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        // The generator's result type may be wider than 32 bits, while bit_cast needs both sizes
        // equal.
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
        // Stepping back 40 singles and then visiting 80 upwards covers the 40 below the starting
        // single, that single itself and the 39 above it.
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

}  // namespace
