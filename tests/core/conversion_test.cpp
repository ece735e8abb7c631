/*
 * Checks how text typed with a given decimal separator becomes an extended value and then a
 * single. A table of texts runs once per separator through ReadField, which turns the conversion's
 * faults into outcomes that can be compared. The remaining tests call the reader directly, for
 * what the table can't show: the separator itself, the fault's message, the precision of the
 * gathered digits, the limits of the extended range, and very long texts.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/convert.h"
#include "runtime/faults.h"
#include "test_support.h"

namespace {

using testing_support::Describe;
using testing_support::Widened;
using testing_support::WithSeparator;

// Two limits separate the failures. A text that can't be read, or whose number exceeds the
// extended range, is NotANumber (1.2E4932); one that fits there but is too large for a single is
// Overflow (1E39).
enum class Outcome { Value, NotANumber, Overflow };

struct ConversionCase {
    const char* text;  // written with "." as separator
    Outcome outcome;
    float stored;  // the single stored, for Outcome::Value
};

// Reads and stores one field as the solver window does.
Outcome ReadField(const std::string& text, char separator, float& stored) {
    // On a fault `stored` keeps what the caller put in it, so it means something only with
    // Outcome::Value. A fault of another type isn't caught and fails the test.
    try {
        stored = core::StoreSingle(core::TextToExtended(text, separator));
        return Outcome::Value;
    } catch (const runtime::EConvertError& fault) {
        // The message must quote the text as handed in, blanks and separator included. An EXPECT
        // is needed here: gtest's ASSERT macros return without a value, which this function can't
        // do.
        EXPECT_EQ(fault.Message(), "'" + text + "' is not a valid floating point value");
        return Outcome::NotANumber;
    } catch (const runtime::EOverflow& fault) {
        EXPECT_EQ(fault.Message(), "Floating point overflow");
        return Outcome::Overflow;
    }
}

// Neighbouring rows mark the limits: a written exponent of -4999 gives zero while -5000 is
// refused. The row 2^128 - 2^103 lies halfway between the largest single, 2^128 - 2^104, and
// 2^128; the tie goes to even, upwards, and so overflows.
const ConversionCase kCases[] = {
    {"2.5", Outcome::Value, 2.5F},
    {"  -2.5 ", Outcome::Value, -2.5F},
    {"+3", Outcome::Value, 3.0F},
    {".5", Outcome::Value, 0.5F},
    {"5.", Outcome::Value, 5.0F},
    {".", Outcome::Value, 0.0F},
    {"-0", Outcome::Value, -0.0F},
    {"1e3", Outcome::Value, 1000.0F},
    {"1E3", Outcome::Value, 1000.0F},
    {"1E+3", Outcome::Value, 1000.0F},
    {"1e-3", Outcome::Value, 0.001F},
    {"2E", Outcome::Value, 2.0F},
    {"2e+", Outcome::Value, 2.0F},
    {"1E0000005", Outcome::Value, 100000.0F},
    {"3.4E38", Outcome::Value, 3.4E38F},
    {"1E-40", Outcome::Value, 1E-40F},
    {"1E-50", Outcome::Value, 0.0F},
    {"-1E-50", Outcome::Value, -0.0F},
    {"1E-4999", Outcome::Value, 0.0F},
    {"0E999", Outcome::Value, 0.0F},
    {"00000000000000000000000000000000001", Outcome::Value, 1.0F},
    {"", Outcome::NotANumber, 0},
    {"   ", Outcome::NotANumber, 0},
    {"E3", Outcome::NotANumber, 0},
    {"- 2", Outcome::NotANumber, 0},
    {"--2", Outcome::NotANumber, 0},
    {"+-2", Outcome::NotANumber, 0},
    {"1 E3", Outcome::NotANumber, 0},
    {"1E 3", Outcome::NotANumber, 0},
    {"\t2", Outcome::NotANumber, 0},
    {"0x10", Outcome::NotANumber, 0},
    {"$10", Outcome::NotANumber, 0},
    {"INF", Outcome::NotANumber, 0},
    {"NAN", Outcome::NotANumber, 0},
    {"1/2", Outcome::NotANumber, 0},
    {"1..2", Outcome::NotANumber, 0},
    {"1E5000", Outcome::NotANumber, 0},
    {"1E-5000", Outcome::NotANumber, 0},
    {"1.2E4932", Outcome::NotANumber, 0},
    {"1E39", Outcome::Overflow, 0},
    {"-1E39", Outcome::Overflow, 0},
    {"1E499", Outcome::Overflow, 0},
    {"1E500", Outcome::Overflow, 0},
    {"1E4932", Outcome::Overflow, 0},
    {"340282356779733661637539395458142568448", Outcome::Overflow, 0},  // 2^128 - 2^103
    {"3.4028235677973366E38", Outcome::Value, 3.40282347E38F},
};

class ConversionTable : public ::testing::TestWithParam<char> {};

TEST_P(ConversionTable, GivesTheDescribedValueOrFault) {
    const char separator = GetParam();
    for (const auto& row : kCases) {
        const std::string text = WithSeparator(row.text, separator);
        float stored = 0;
        const Outcome outcome = ReadField(text, separator, stored);
        EXPECT_EQ(outcome, row.outcome) << "text '" << text << "'";
        // Compared as bits, because == holds -0.0 and 0.0 equal and the rows "-0" and "-1E-50"
        // must keep their sign. When the outcomes differ there is no value worth comparing, and
        // that failure is reported already.
        if (outcome == Outcome::Value && row.outcome == Outcome::Value) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(stored),
                      std::bit_cast<std::uint32_t>(row.stored))
                << "text '" << text << "': got " << Describe(stored) << ", want "
                << Describe(row.stored);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, ConversionTable, ::testing::Values('.', ','));

TEST(Conversion, OnlyTheRegionalSeparatorIsAccepted) {
    EXPECT_FALSE(core::ParseExtended("1,5", '.'));
    EXPECT_EQ(core::ParseExtended("1,5", ','), Widened(1.5));
    EXPECT_FALSE(core::ParseExtended("1.5", ','));
    // Digit grouping is refused too, even where the other mark is the right decimal separator.
    EXPECT_FALSE(core::ParseExtended("1,000", '.'));
    EXPECT_FALSE(core::ParseExtended("1.000,5", ','));
}

TEST(Conversion, ErrorMessageCarriesTheWholeTextVerbatim) {
    // Blanks, quotes and printf directives in the text are reported as typed.
    for (const std::string text : {"", "  ", " 1 2 ", "%s%n%d", "'x'", "\xC3\xB1"}) {
        // Reaching the line after the call means that no fault came. ADD_FAILURE doesn't end the
        // test, so the other texts are still tried.
        try {
            core::TextToExtended(text, '.');
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const runtime::EConvertError& fault) {
            EXPECT_EQ(fault.Message(), "'" + text + "' is not a valid floating point value");
        }
    }
}

// An extended significand has 64 bits and 2^64 + 1 needs 65. In the expected 0.1, the exponent
// 0x3FFB is 16379, less the bias 16383 gives 2^-4, and the significand is about 1.6: 1.6 / 16 =
// 0.1.
TEST(Conversion, DigitsAreGatheredInExtendedPrecision) {
    // 2^64 + 1 is not an extended value: the whole number rounds to 2^64 while
    // it is gathered, before any scaling.
    EXPECT_EQ(core::ParseExtended("18446744073709551617", '.'), Widened(18446744073709551616.0));
    // The power of ten is applied once: 0.1 is the extended value nearest 1/10.
    EXPECT_EQ(core::ParseExtended("0.1", '.'),
              runtime::Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCDULL));
}

TEST(Conversion, ScaledValuesBeyondTheExtendedRangeAreNotNumbers) {
    // The largest extended value is about 1.18973149535723176502E4932. Both 20-digit numbers are
    // below 2^64, so they are gathered exactly, and it is the scaling that takes the second one
    // out of range.
    EXPECT_TRUE(core::ParseExtended("1.1897314953572317650E4932", '.'));
    EXPECT_FALSE(core::ParseExtended("1.1897314953572317651E4932", '.'));
    // A whole number of more than 4932 digits no longer fits the format.
    EXPECT_FALSE(core::ParseExtended(std::string(4934, '9'), '.'));
    // ... but scaled back down it would: still not a number.
    EXPECT_FALSE(core::ParseExtended(std::string(4934, '9') + "E-4934", '.'));
    // The boundary: 4932 nines still fit, 4933 twos do not, whatever follows,
    // digits after the separator included.
    EXPECT_TRUE(core::ParseExtended(std::string(4932, '9'), '.'));
    EXPECT_TRUE(core::ParseExtended(std::string(4932, '9') + "E-4932", '.'));
    // 4933 twos are about 2.2E4932, above the largest value of about 1.19E4932, whereas 4932 nines
    // stay just below 1E4932.
    for (const std::string_view tail : {"", ".5", "0000E-9999", "E-4933", "  "})
        EXPECT_FALSE(core::ParseExtended(std::string(4933, '2').append(tail), '.')) << tail;
    // The value is only about 0.22, but the digits are gathered as one whole number before the
    // separator's place is counted.
    EXPECT_FALSE(core::ParseExtended("0." + std::string(4933, '2'), '.'));
}

TEST(Conversion, VeryLongTextsAreReadWhole) {
    // A pasted wall of digits or blanks is read to its last character: what
    // lies at its far end still decides the value or the fault.
    const std::string zeros(100000, '0');
    const std::string blanks(100000, ' ');
    // The limit on a written exponent doesn't apply to places counted from digits: 1E-5000 is
    // refused in the table, yet this far smaller number reads as zero.
    EXPECT_EQ(core::ParseExtended("0." + zeros + "1", '.'), Widened(0.0));  // 1E-100001
    EXPECT_EQ(core::ParseExtended(zeros + "1", '.'), Widened(1.0));
    EXPECT_EQ(core::ParseExtended(zeros + "1.5E1", '.'), Widened(15.0));
    EXPECT_EQ(core::ParseExtended(blanks + "-2" + blanks, '.'), Widened(-2.0));
    // The digits alone make 1E4000, still within the extended range, and the exponent brings that
    // back to 1.
    EXPECT_EQ(core::StoreSingle(*core::ParseExtended("1" + std::string(4000, '0') + "E-4000", '.')),
              1.0F);
    // What bars each text stands at its very end: a letter, a second number after blanks, or the
    // other separator.
    for (const std::string& text : {std::string(200000, '1') + "x", blanks + "2" + blanks + "2",
                                    zeros + "1" + zeros + ",5"}) {
        try {
            core::TextToExtended(text, '.');
            ADD_FAILURE() << "accepted a text of " << text.size() << " characters";
        } catch (const runtime::EConvertError& fault) {
            // Compared whole, but not printed whole.
            EXPECT_TRUE(fault.Message() == "'" + text + "' is not a valid floating point value")
                << "message of " << fault.Message().size() << " characters for a text of "
                << text.size();
        }
    }
}

}  // namespace
