// The shorter roads in doubles against the extended steps they stand for:
// a single read off a double only clear of rounding ties, short decimals
// stored straight from their digits, and the roots in doubles. Each must
// give the same bits as the steps or nothing. Portable: runs on every CPU.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/detail/double_roots.h"
#include "core/detail/roots_step_by_step.h"
#include "core/detail/short_decimal.h"
#include "core/detail/single_from_double.h"
#include "core/roots.h"
#include "mismatch_log.h"
#include "runtime/faults.h"
#include "test_support.h"

namespace {

using core::RootValues;
using testing_support::Describe;
using testing_support::MismatchLog;

double DoubleOf(std::uint64_t bits) { return std::bit_cast<double>(bits); }

// A double whose 29 bits below the single's 24 are `below`, over 1.5.
double WithBitsBelowTheSingle(std::uint64_t below) {
    return DoubleOf((std::bit_cast<std::uint64_t>(1.5) & ~((std::uint64_t{1} << 29) - 1)) | below);
}

struct ClearOfTiesCase {
    double value;
    std::optional<std::uint32_t> single;  // bits, or nothing
};

TEST(SingleClearOfTies, ReadsTheNearestSingleOnlyAwayFromMidpointsAndTheRangeEnds) {
    constexpr std::uint64_t kMid = std::uint64_t{1} << 28;
    // 2^12 units of a double's last place: the roots' error bound is 2^11.5.
    constexpr std::uint64_t kMargin = 4096;
    const ClearOfTiesCase cases[] = {
        {1.5, 0x3FC00000U},
        {-2.0, 0xC0000000U},
        // The margin either side of the midpoint, and just beyond it.
        {WithBitsBelowTheSingle(kMid), std::nullopt},
        {WithBitsBelowTheSingle(kMid - kMargin), std::nullopt},
        {WithBitsBelowTheSingle(kMid + kMargin), std::nullopt},
        {WithBitsBelowTheSingle(kMid - kMargin - 1), 0x3FC00000U},
        {WithBitsBelowTheSingle(kMid + kMargin + 1), 0x3FC00001U},
        // Rounding up carries into the exponent.
        {DoubleOf(0x3FFFFFFFF8000000ULL), 0x40000000U},
        {-DoubleOf(0x3FFFFFFFF8000000ULL), 0xC0000000U},
        // The smallest normal single's binade, and below it.
        {0x1p-126, 0x00800000U},
        {0x1p-127, std::nullopt},
        // One binade below the largest, and the largest.
        {0x1.fffffcp126, 0x7EFFFFFEU},
        {0x1p127, std::nullopt},
        {0.0, std::nullopt},
        {-0.0, std::nullopt},
        {INFINITY, std::nullopt},
        {NAN, std::nullopt},
    };
    for (const ClearOfTiesCase& test : cases) {
        const std::optional<float> single = core::SingleClearOfTies(test.value);
        SCOPED_TRACE(testing::Message() << std::hexfloat << test.value);
        ASSERT_EQ(single.has_value(), test.single.has_value());
        if (single) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(*single), *test.single);
        }
    }
}

// Stored by the steps: ParseExtended, then StoreSingle.
std::string StoredBySteps(const std::string& text, char separator) {
    try {
        const std::optional<runtime::Extended> value = core::ParseExtended(text, separator);
        if (!value) return "not a number";
        return Describe(core::StoreSingle(*value));
    } catch (const runtime::EOverflow&) {
        return "overflow";
    }
}

std::string StoredByParseStored(const std::string& text, char separator) {
    try {
        const std::optional<float> value = core::ParseStored(text, separator);
        return value ? Describe(*value) : "not a number";
    } catch (const runtime::EOverflow&) {
        return "overflow";
    }
}

// Short decimals of every length and place of the separator, and decimals
// written near the midpoints between singles (the doubles' hard cases).
std::vector<std::string> ShortDecimals(std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    std::vector<std::string> texts = {"1",
                                      "-3",
                                      "2",
                                      "0.5",
                                      "-1.25",
                                      "0.75",
                                      "1.5",
                                      "2.25",
                                      "16777217",
                                      "16777216.5",
                                      "0.1",
                                      "-0.0",
                                      "0",
                                      ".",
                                      "9007199254740991",
                                      "9007199254740992",
                                      "0.00000000000000000000001",
                                      "  +7.25  ",
                                      "123456789012345.6"};
    char text[64];
    for (int i = 0; i < count; ++i) {
        switch (random() % 3) {
            case 0: {  // random digits, a random separator place
                const auto digits = static_cast<int>(1 + random() % 18);
                std::string value;
                for (int d = 0; d < digits; ++d) value += static_cast<char>('0' + random() % 10);
                value.insert(static_cast<std::size_t>(random() % (value.size() + 1)), 1, '.');
                texts.push_back((random() % 2 == 0 ? "-" : "") + value);
                break;
            }
            case 1: {  // near a midpoint: a 25-bit odd significand, printed short
                const double midpoint =
                    std::ldexp(static_cast<double>((random() % (1U << 24)) | (1U << 24) | 1U),
                               static_cast<int>(random() % 80) - 60);
                const int decimals = static_cast<int>(random() % 23);
                std::snprintf(text, sizeof text, "%.*f", decimals, midpoint);
                texts.emplace_back(text);
                break;
            }
            default: {  // a classroom number: up to four decimals
                std::snprintf(text, sizeof text, "%.*f", static_cast<int>(random() % 5),
                              static_cast<double>(random() % 2000000) / 1000.0 - 1000.0);
                texts.emplace_back(text);
                break;
            }
        }
    }
    return texts;
}

TEST(ShortDecimals, StoreTheSingleTheStepsStore) {
    int answered = 0;
    MismatchLog log;
    for (const char separator : {'.', ','}) {
        for (std::string text : ShortDecimals(7, 200000)) {
            text = testing_support::WithSeparator(text, separator);
            const std::string expected = StoredBySteps(text, separator);
            const auto quoted = [&] { return '"' + text + '"'; };
            if (const std::optional<float> shortcut = core::StoredShortDecimal(text, separator)) {
                ++answered;
                log.Compare("StoredShortDecimal", Describe(*shortcut), expected, quoted);
            }
            log.Compare("ParseStored", StoredByParseStored(text, separator), expected, quoted);
        }
    }
    EXPECT_TRUE(log.Empty()) << log.Report();
    // The comparison means something only where the shorter road answers.
    EXPECT_GT(answered, 200000);
}

TEST(ShortDecimals, LeaveEveryOtherTextToTheSteps) {
    for (const char* text : {"1e3", "2E", "abc", "", " ", "-", "1.2.3", "1,5", "- 2",
                             "12345678901234567", "0.00000000000000000000000001", "1 2"}) {
        EXPECT_FALSE(core::StoredShortDecimal(text, '.').has_value()) << text;
    }
}

std::string Describe(const RootValues& roots) {
    return std::string(roots.kind == RootValues::Kind::Real ? "real " : "complex ") +
           Describe(roots.first) + " " + Describe(roots.second);
}

std::string RootsBySteps(float a, float b, float c) {
    try {
        return Describe(core::ComputeRootsStepByStep(a, b, c));
    } catch (const runtime::Exception& fault) {
        return std::string(fault.ClassName());
    }
}

float SingleOfBits(std::uint64_t bits) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
}

// Lines of four kinds: classroom decimals, small integers times a power of
// two (exact roots, cancelling numerators, zero discriminants), normal
// singles of nearby magnitudes, and any bits at all.
void RandomLine(std::mt19937_64& random, float& a, float& b, float& c) {
    const auto kind = random() % 4;
    const int base = 64 + static_cast<int>(random() % 128);
    float* const coefficients[] = {&a, &b, &c};
    for (float* coefficient : coefficients) {
        switch (kind) {
            case 0:
                *coefficient =
                    static_cast<float>(static_cast<double>(random() % 20001) / 100.0 - 100.0);
                break;
            case 1:
                *coefficient =
                    std::ldexp(static_cast<float>(static_cast<int>(random() % 8193) - 4096),
                               static_cast<int>(random() % 9) - 4);
                break;
            case 2: {
                const auto field =
                    static_cast<std::uint64_t>(base + static_cast<int>(random() % 21) - 10);
                *coefficient =
                    SingleOfBits(((random() & 1U) << 31) | (field << 23) | (random() & 0x7FFFFFU));
                break;
            }
            default:
                *coefficient = SingleOfBits(random());
                break;
        }
    }
}

TEST(RootsInDoubles, AgreeWithTheStepsOrGiveNothing) {
    std::mt19937_64 random(20261216);
    int answered = 0;
    MismatchLog log;
    constexpr int kLines = 400000;
    for (int line = 0; line < kLines; ++line) {
        float a = 0;
        float b = 0;
        float c = 0;
        RandomLine(random, a, b, c);
        const std::optional<RootValues> roots = core::ComputeRootsInDoubles(a, b, c);
        if (!roots) continue;
        ++answered;
        log.Compare("roots", Describe(*roots), RootsBySteps(a, b, c),
                    [&] { return "a=" + Describe(a) + " b=" + Describe(b) + " c=" + Describe(c); });
    }
    EXPECT_TRUE(log.Empty()) << log.Report();
    EXPECT_GT(answered, kLines / 2);
}

// Lines whose numerators cancel: b close to the root of the discriminant,
// so that b*b dwarfs 4ac by many orders.
TEST(RootsInDoubles, AgreeWithTheStepsWhereANumeratorCancels) {
    std::mt19937_64 random(3);
    int answered = 0;
    MismatchLog log;
    for (int line = 0; line < 200000; ++line) {
        const float a = SingleOfBits(0x3F800000U | (random() & 0x7FFFFFU));
        const float b = SingleOfBits(0x3F800000U | (random() & 0x7FFFFFU));
        const float c = std::ldexp(SingleOfBits(0x3F800000U | (random() & 0x7FFFFFU)),
                                   -static_cast<int>(random() % 40)) *
                        (random() % 2 == 0 ? 1.0F : -1.0F);
        const std::optional<RootValues> roots = core::ComputeRootsInDoubles(a, b, c);
        if (!roots) continue;
        ++answered;
        log.Compare("roots", Describe(*roots), RootsBySteps(a, b, c),
                    [&] { return "a=" + Describe(a) + " b=" + Describe(b) + " c=" + Describe(c); });
    }
    EXPECT_TRUE(log.Empty()) << log.Report();
    EXPECT_GT(answered, 1000);
}

TEST(RootsInDoubles, AnswerTheClassroomLines) {
    // (a, b, c): exact roots, a double root, complex pairs, a zero b, a zero root.
    const float lines[][3] = {{1, -3, 2}, {1, 2, 1},  {1, 2, 5},  {1, 0, 1}, {0.5F, -1.25F, 0.75F},
                              {3, 1, 0},  {1, 0, -2}, {2, -3, -1}};
    for (const auto& line : lines) {
        const std::optional<RootValues> roots =
            core::ComputeRootsInDoubles(line[0], line[1], line[2]);
        ASSERT_TRUE(roots.has_value()) << line[0] << " " << line[1] << " " << line[2];
        EXPECT_EQ(Describe(*roots), RootsBySteps(line[0], line[1], line[2]));
    }
}

}  // namespace
