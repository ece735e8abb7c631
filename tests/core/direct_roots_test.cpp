// The direct root path against the same steps taken one runtime::Extended
// operation at a time (whose operations the x87 differential tests hold to
// the hardware): same kind, same bits, same fault, over a table of edge
// coefficients and random lines of every kind. Portable: runs on every CPU.

#include "core/detail/direct_roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/detail/roots_step_by_step.h"
#include "core/roots.h"
#include "mismatch_log.h"
#include "runtime/faults.h"
#include "runtime/wide_integer.h"
#include "test_support.h"

namespace {

using core::RootValues;
using testing_support::MismatchLog;

// The kind leads the text, so two results with the same pair of numbers but a different kind still
// compare as different.
std::string Describe(const RootValues& roots) {
    return std::string(roots.kind == RootValues::Kind::Real ? "real " : "complex ") +
           testing_support::Describe(roots.first) + " " + testing_support::Describe(roots.second);
}

struct Comparison {
    bool tookDirectPath = false;
    std::string mismatch;  // empty when both agree
};

// Runs both paths on one line and reduces each outcome to text: a description of the roots, or the
// class name of the fault thrown. Only runtime::Exception is caught, so an exception of another
// type leaves this function and fails the calling test.
Comparison Compare(float a, float b, float c) {
    std::string direct;
    Comparison result;
    try {
        const std::optional<RootValues> roots = core::ComputeRootsDirectly(a, b, c);
        // No answer from the direct path is not a disagreement. The result goes back with
        // tookDirectPath false and an empty mismatch, and the steps are not run.
        if (!roots) return result;
        direct = Describe(*roots);
    } catch (const runtime::Exception& fault) {
        direct = std::string(fault.ClassName());
    }
    // Reached after roots and after a fault alike, so a fault raised by the direct path counts as
    // an answer and must be matched by the same fault from the steps.
    result.tookDirectPath = true;
    std::string stepByStep;
    try {
        stepByStep = Describe(core::ComputeRootsStepByStep(a, b, c));
    } catch (const runtime::Exception& fault) {
        stepByStep = std::string(fault.ClassName());
    }
    // One comparison covers kind, both roots and fault. If one side throws and the other returns
    // roots, the texts differ as well, because a description of roots starts with "real " or
    // "complex ".
    if (direct != stepByStep) {
        result.mismatch = "a=" + testing_support::Describe(a) +
                          " b=" + testing_support::Describe(b) +
                          " c=" + testing_support::Describe(c) + ": direct " + direct +
                          ", step by step " + stepByStep;
    }
    return result;
}

// Gathers the comparisons of one test. The count of direct answers is kept beside the log because
// an empty log alone would also result if the direct path had declined every line.
class Mismatches {
  public:
    void Record(const Comparison& comparison) {
        // Counted before the early return, so lines that agree are included in the total.
        directLines_ += comparison.tookDirectPath ? 1 : 0;
        if (comparison.mismatch.empty()) return;
        log_.Record("roots", [&] { return comparison.mismatch; });
    }
    int DirectLines() const { return directLines_; }
    void ExpectNone() const { EXPECT_TRUE(log_.Empty()) << log_.Report(); }

  private:
    int directLines_ = 0;
    testing_support::MismatchLog log_;
};

float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// Coefficients where the steps turn: zeros, subnormals, the normal range's
// ends, exact squares, ties of the discriminant's rounding to single
// (4097^2 = 2^24 + 8193 has 25 bits and ends in 1), numerators that cancel.
std::vector<float> EdgeCoefficients() {
    // The bit patterns at the end are, in order, the smallest and largest subnormal, the smallest
    // normal and largest finite single, the neighbour just above 1, the neighbour just below 2,
    // 2^-64 and 2^64.
    std::vector<float> values = {0.0F,
                                 1.0F,
                                 2.0F,
                                 3.0F,
                                 0.5F,
                                 0.75F,
                                 1.25F,
                                 7.0F,
                                 4096.0F,
                                 4097.0F,
                                 8193.0F,
                                 0.1F,
                                 1.0e-20F,
                                 3.0e19F,
                                 1.0e30F,
                                 1.0e-30F,
                                 6.5e18F,
                                 1.8446744e19F,
                                 FromBits(0x00000001),
                                 FromBits(0x007FFFFF),
                                 FromBits(0x00800000),
                                 FromBits(0x7F7FFFFF),
                                 FromBits(0x3F800001),
                                 FromBits(0x3FFFFFFF),
                                 FromBits(0x1F800000),
                                 FromBits(0x5F800000)};
    // The size is fixed before the loop because push_back makes the vector grow. The 26 values
    // become 52, and negating 0.0 adds a negative zero.
    const std::size_t positives = values.size();
    for (std::size_t i = 0; i < positives; ++i) values.push_back(-values[i]);
    return values;
}

// Takes every ordered triple, repeats included: 52 values give 52^3 = 140608 lines.
TEST(DirectRoots, AgreeWithTheStepsOnEveryTripleOfEdgeCoefficients) {
    const std::vector<float> values = EdgeCoefficients();
    Mismatches mismatches;
    for (const float a : values) {
        for (const float b : values) {
            for (const float c : values) mismatches.Record(Compare(a, b, c));
        }
    }
    mismatches.ExpectNone();
    // The comparison means something only where the direct path answers.
    EXPECT_GT(mismatches.DirectLines(), 10000);
}

// Lines of three kinds: small integers times a power of two (exact squares,
// discriminant ties, cancelling numerators), any normal singles with nearby
// exponents (the classroom's magnitudes), and any bits at all.
class LineSource {
  public:
    explicit LineSource(std::uint64_t seed) : random_(seed) {}

    // Draws one coefficient of the given kind. baseExponent is a biased exponent field and matters
    // only to kind 1.
    float Coefficient(int kind, int baseExponent) {
        switch (kind) {
            case 0: {
                // The inner draw picks a width of 1 to 14 bits, so small integers come up far more
                // often than a flat draw below 2^14 would give. The largest is 16383, which a
                // single holds exactly, and scaling by 2^-4 to 2^4 keeps it exact. A whole of 0
                // can become a negative zero.
                const auto whole = static_cast<float>(Below(1U << (1 + Below(14))));
                const float scaled = std::ldexp(whole, static_cast<int>(Below(9)) - 4);
                return Below(2) == 0 ? scaled : -scaled;
            }
            case 1: {
                // The field strays at most 10 from the base. The clamp to 1..254 keeps out field
                // 0, which means zero or a subnormal, and field 255, which means infinity or NaN.
                const auto exponent = static_cast<std::uint32_t>(
                    std::clamp<int>(baseExponent + static_cast<int>(Below(21)) - 10, 1, 254));
                const auto bits = static_cast<std::uint32_t>(Below(2) << 31) | (exponent << 23) |
                                  static_cast<std::uint32_t>(Below(1U << 23));
                return FromBits(bits);
            }
            default:
                // The low 32 bits of the draw are taken as they are, so infinities, NaNs and
                // subnormals turn up here.
                return FromBits(static_cast<std::uint32_t>(random_()));
        }
    }

    void Line(float& a, float& b, float& c) {
        // Below(5) gives 0 to 4, which the remainder maps to 0, 1, 2, 0, 1: kinds 0 and 1 get two
        // fifths of the lines each, and kind 2 one fifth. Kind and base are drawn once per line,
        // so the three coefficients share them.
        const int kind = static_cast<int>(Below(5)) % 3;
        // Fields 64 to 191 stand for 2^-63 to 2^64, so with the stray of 10 in Coefficient the
        // fields run from 54 to 201.
        const int base = 64 + static_cast<int>(Below(128));
        a = Coefficient(kind, base);
        b = Coefficient(kind, base);
        c = Coefficient(kind, base);
    }

  private:
    // Gives 0 to bound - 1. The bound must not be zero.
    std::uint64_t Below(std::uint64_t bound) { return random_() % bound; }
    std::mt19937_64 random_;
};

// Each step against its extended operation, all 80 bits.
class StepSource {
  public:
    explicit StepSource(std::uint64_t seed) : random_(seed) {}

    // A 64-bit significand: random, or ending in an exact half at a random
    // place (ties when it is shifted out), or in zeros and a last 1 (a
    // sticky bit far below a tie), or a widened single's.
    core::direct::Value Value(int exponent) {
        // Bit 63 is set here and survives every case below, so the significand is always
        // normalized.
        std::uint64_t significand = random_() | (std::uint64_t{1} << 63);
        switch (Below(4)) {
            case 3:
                // With a draw of 40, bits 40 to 63 stay random, bits 1 to 39 become zero and bit 0
                // becomes 1.
                significand = (significand & (~std::uint64_t{0} << Below(64))) | 1U;
                break;
            case 0: {
                // With place 10, bits 0 to 10 are cleared and bit 10 is set again, so shifting out
                // 11 bits drops exactly one half. The place stops at 62, which leaves bit 63 above
                // the cleared part.
                const auto place = static_cast<unsigned>(Below(63));
                significand = (significand & ~((std::uint64_t{2} << place) - 1)) |
                              (std::uint64_t{1} << place);
                break;
            }
            case 1:
                // Clearing the low 40 bits leaves 24, the width of a single's significand.
                significand &= ~std::uint64_t{0} << 40;
                break;
            default:
                break;
        }
        return {significand, exponent, Below(2) == 0};
    }
    // Takes a biased exponent field and clamps it to 1..254, so callers may pass a field slightly
    // out of range and still get a normal single. The sign is random.
    float NormalSingle(int field) {
        const auto bits = static_cast<std::uint32_t>(Below(2) << 31) |
                          static_cast<std::uint32_t>(std::clamp(field, 1, 254)) << 23 |
                          static_cast<std::uint32_t>(Below(1U << 23));
        return std::bit_cast<float>(bits);
    }
    // Both ends are included. low must not exceed high: at high = low - 1 the bound would be zero.
    int Between(int low, int high) {
        return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low + 1)));
    }

  private:
    std::uint64_t Below(std::uint64_t bound) { return random_() % bound; }
    std::mt19937_64 random_;
};

std::string Bits(runtime::Extended value) { return testing_support::Describe(value); }

constexpr int kStepDraws = 100000;

TEST(DirectRootSteps, SquareRootOfASingleIsTheExtendedSquareRoot) {
    StepSource source(1);
    // After the two ends of the normal range come 1, 4 and 9 with exact roots, then 2, the single
    // just below 1, and 2^24 + 2.
    std::vector<std::uint32_t> singles = {0x00800000U, 0x7F7FFFFFU, 0x3F800000U, 0x40800000U,
                                          0x41100000U, 0x40000000U, 0x3F7FFFFFU, 0x4B800001U};
    for (int draw = 0; draw < kStepDraws; ++draw) {
        // NormalSingle draws a random sign, so the mask clears it and only positive singles are
        // tried.
        singles.push_back(
            std::bit_cast<std::uint32_t>(source.NormalSingle(source.Between(1, 254))) &
            0x7FFFFFFFU);
    }
    MismatchLog log;
    for (const std::uint32_t bits : singles) {
        const std::optional<core::direct::Value> root = core::direct::SquareRoot(bits);
        // SquareRoot has to answer for every positive normal single here. An empty result stops
        // the test before it is dereferenced.
        ASSERT_TRUE(root.has_value()) << std::hex << bits;
        const float single = std::bit_cast<float>(bits);
        log.Compare("sqrt", Bits(core::direct::Packed(*root)),
                    Bits(Sqrt(runtime::Extended::FromSingle(single))),
                    [&] { return "sqrt of " + testing_support::Describe(single); });
    }
    EXPECT_TRUE(log.Empty()) << log.Report();
}

TEST(DirectRootSteps, SumIsTheExtendedSum) {
    StepSource source(2);
    MismatchLog log;
    int answered = 0;
    for (int draw = 0; draw < kStepDraws; ++draw) {
        const core::direct::Value x = source.Value(source.Between(-200, 200));
        // A widened single, or another 64-bit value, within reach of x.
        const core::direct::Value y =
            source.Between(0, 1) == 0
                ? core::direct::Value{x.significand ^ (x.significand >> source.Between(1, 63)),
                                      x.exponent, !x.negative}
                : source.Value(x.exponent + source.Between(-66, 66));
        const std::optional<core::direct::Value> sum = core::direct::Sum(x, y);
        if (!sum) continue;
        ++answered;
        // A sum with a zero significand does not go through Packed. A default Extended stands in
        // for it and must match the bits of the extended sum.
        const runtime::Extended actual =
            sum->significand == 0 ? runtime::Extended() : core::direct::Packed(*sum);
        log.Compare(
            "sum", Bits(actual), Bits(core::direct::Packed(x) + core::direct::Packed(y)),
            [&] { return Bits(core::direct::Packed(x)) + " + " + Bits(core::direct::Packed(y)); });
    }
    EXPECT_TRUE(log.Empty()) << log.Report();
    EXPECT_GT(answered, kStepDraws / 2);
}

TEST(DirectRootSteps, QuotientIsTheExtendedQuotientByTwiceTheSingle) {
    StepSource source(3);
    MismatchLog log;
    // The divisor's ends: 1 (a power of two) and the largest significand.
    const std::vector<float> edges = {1.0F, -1.0F, std::bit_cast<float>(0x3FFFFFFFU), 0.75F};
    for (int draw = 0; draw < kStepDraws; ++draw) {
        const core::direct::Value x = source.Value(source.Between(-300, 300));
        // Every fourth draw uses an edge divisor. Dividing by 4 first makes the index advance by
        // one each time: draws 0, 4, 8, 12 pick edges 0, 1, 2, 3. Taking draw itself modulo the
        // four edges would pick the first one every time.
        const float a = draw % 4 == 0 ? edges[static_cast<std::size_t>(draw / 4) % edges.size()]
                                      : source.NormalSingle(source.Between(1, 254));
        const core::direct::Value quotient =
            core::direct::Quotient(x, core::direct::DivisorOf(*core::direct::Decompose(a)));
        // Doubling the divisor only changes its exponent, so the division is the one operation
        // that can round in the expected value.
        log.Compare(
            "quotient", Bits(core::direct::Packed(quotient)),
            Bits(core::direct::Packed(x) / runtime::Extended::FromSingle(a).ScaledByPowerOfTwo(1)),
            [&] { return Bits(core::direct::Packed(x)) + " / 2*" + testing_support::Describe(a); });
    }
    EXPECT_TRUE(log.Empty()) << log.Report();
}

// Dividends built so that the remainder is chosen: exactly half an odd
// divisor's width off the middle ((d + 1) / 2, (d - 1) / 2), none, one, d - 1.
// Random dividends almost never land there.
TEST(DirectRootSteps, QuotientRoundsRightWhereTheRemainderIsAtTheMiddle) {
    std::mt19937_64 random(5);
    MismatchLog log;
    for (int draw = 0; draw < 20000; ++draw) {
        // Setting bit 23 fixes the width at 24 bits. Setting bit 0 makes d odd, without which it
        // has no inverse modulo 2^64.
        const std::uint64_t d = (random() & 0x7FFFFFU) | 0x800001U;  // odd, 24 bits
        std::uint64_t inverse = d;  // d^-1 modulo 2^64, by Newton's steps
        // An odd d is its own inverse modulo 8, so the start has 3 correct bits. Each step doubles
        // them: 6, 12, 24, 48, 96, and five steps pass the 64 needed. Unsigned wraparound does the
        // reduction.
        for (int step = 0; step < 5; ++step) inverse *= 2 - d * inverse;
        for (const std::uint64_t r :
             {(d + 1) / 2, (d - 1) / 2, std::uint64_t{0}, std::uint64_t{1}, d - 1}) {
            // q * d + r divisible by 2^24, so that x = (q * d + r) / 2^24.
            std::uint64_t q = random() | (std::uint64_t{1} << 63);
            // The low 24 bits of q become -r / d modulo 2^24, which makes q * d + r a multiple of
            // 2^24. Bit 63 of q is left set.
            q = (q & ~std::uint64_t{0xFFFFFF}) | ((0 - r * inverse) & 0xFFFFFFU);
            const runtime::wide::Product128 product = runtime::wide::Multiply(q, d);
            const std::uint64_t low = product.low + r;
            // The addition wrapped exactly when the new low word is smaller than r, and the carry
            // then goes into the high word.
            const std::uint64_t high = product.high + (low < r ? 1U : 0U);
            // Shifts the 128-bit sum right by 24. As r < d, the sum is below 2^88, so x fits in 64
            // bits and the shift of high loses nothing.
            const std::uint64_t x = (high << 40) | (low >> 24);
            // A small q and d can leave x below 2^63. That is not a normalized significand, so the
            // case is skipped.
            if ((x >> 63) == 0) continue;
            const core::direct::Value dividend{x, -63, (draw & 1) != 0};
            // The low 23 bits of d under the exponent field of 1 give a = d / 2^23, so a's
            // significand with its leading 1 is d itself.
            const float a =
                std::bit_cast<float>(0x3F800000U | static_cast<std::uint32_t>(d & 0x7FFFFFU));
            const core::direct::Value quotient = core::direct::Quotient(
                dividend, core::direct::DivisorOf(*core::direct::Decompose(a)));
            log.Compare("quotient", Bits(core::direct::Packed(quotient)),
                        Bits(core::direct::Packed(dividend) /
                             runtime::Extended::FromSingle(a).ScaledByPowerOfTwo(1)),
                        [&] {
                            return Bits(core::direct::Packed(dividend)) + " / 2*" +
                                   testing_support::Describe(a);
                        });
        }
    }
    EXPECT_TRUE(log.Empty()) << log.Report();
}

TEST(DirectRootSteps, ExactDiscriminantIsTheExtendedDifferenceOfTheProducts) {
    StepSource source(4);
    MismatchLog log;
    int answered = 0;
    for (int draw = 0; draw < kStepDraws; ++draw) {
        // The three fields lie within 8 of a common one, which keeps many of the products b*b and
        // 4ac close enough in size to interact in the subtraction. NormalSingle clamps fields that
        // run past either end.
        const int field = source.Between(1, 254);
        const float a = source.NormalSingle(field + source.Between(-8, 8));
        const float b = source.NormalSingle(field + source.Between(-8, 8));
        const float c = source.NormalSingle(field + source.Between(-8, 8));
        const std::optional<core::direct::Value> exact = core::direct::ExactDiscriminant(
            *core::direct::Decompose(a), *core::direct::Decompose(b), *core::direct::Decompose(c));
        if (!exact) continue;
        ++answered;
        using runtime::Extended;
        const Extended wideB = Extended::FromSingle(b);
        // A product of two 24-bit significands has at most 48 bits and fits the 64-bit significand
        // exactly, and the factor 4 only moves the exponent. The expected value is therefore
        // rounded once, in the subtraction.
        log.Compare("discriminant", Bits(core::direct::Packed(*exact)),
                    Bits(wideB * wideB -
                         Extended::FromSingle(a).ScaledByPowerOfTwo(2) * Extended::FromSingle(c)),
                    [&] {
                        return testing_support::Describe(a) + " " + testing_support::Describe(b) +
                               " " + testing_support::Describe(c);
                    });
    }
    EXPECT_TRUE(log.Empty()) << log.Report();
    EXPECT_GT(answered, kStepDraws / 2);
}

TEST(DirectRoots, AgreeWithTheStepsOnRandomLines) {
    LineSource source(20261216);
    Mismatches mismatches;
    constexpr int kLines = 200000;
    for (int line = 0; line < kLines; ++line) {
        float a = 0;
        float b = 0;
        float c = 0;
        source.Line(a, b, c);
        mismatches.Record(Compare(a, b, c));
    }
    mismatches.ExpectNone();
    // More than half of the random lines must get a direct answer, so a path that began to decline
    // most of them would fail here even without a mismatch.
    EXPECT_GT(mismatches.DirectLines(), kLines / 2);
}

}  // namespace
