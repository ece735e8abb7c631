// The software extended format against the x87, bit for bit, over a table of
// edge operands (every pair for the binary operations) and a few hundred
// thousand random draws. Only x86 has the reference; elsewhere this file has
// nothing to compare with and defines no test.

#include "extended_differential.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <vector>

#include "extended_operands.h"
#include "x87_arithmetic.h"

#if RESOLVENTE_HAS_X87_REFERENCE
namespace {

using runtime::Extended;
using testing_support::MismatchLog;
using testing_support::Origin;

constexpr Origin kTable{};
// Fixed, so that a failure names a draw that can be replayed.
constexpr std::uint64_t kSeed = 20261215;
constexpr std::uint64_t kDraws = 300000;

class X87Differential : public ::testing::Test {
  protected:
    void SetUp() override {
        // Another precision or rounding would make the reference itself wrong.
        ASSERT_EQ(testing_support::x87::ControlWord(), testing_support::x87::kExpectedControlWord)
            << "the x87 control word is not the default 64-bit, to-nearest, all-masked setting";
    }
    void ExpectAgreement(const MismatchLog& log) { EXPECT_TRUE(log.Empty()) << log.Report(); }
};

// The reference really computes on the x87 at run time: in double, or folded
// by the compiler in another precision, these would come out differently.
TEST_F(X87Differential, ReferenceComputesInExtendedPrecisionAtRunTime) {
    namespace x87 = testing_support::x87;
    const Extended one = Extended::FromBits(0x3FFF, Extended::kIntegerBit);
    const Extended three = Extended::FromBits(0x4000, 0xC000000000000000);
    const Extended third = x87::Divide(one, three);
    EXPECT_EQ(third.SignAndExponent(), 0x3FFD);
    EXPECT_EQ(third.Significand(), 0xAAAAAAAAAAAAAAABU);
    // 1 + 3 * 2^-65 rounds to 1 + 2^-63; 1 + 2^-64 ties to 1.
    const Extended sum = x87::Add(one, Extended::FromBits(0x3FBF, 0xC000000000000000));
    EXPECT_EQ(sum.Significand(), Extended::kIntegerBit | 1U);
    const Extended tie = x87::Add(one, Extended::FromBits(0x3FBF, Extended::kIntegerBit));
    EXPECT_EQ(tie.Significand(), Extended::kIntegerBit);
}

TEST_F(X87Differential, BinaryOperationsAgreeOnEveryPairOfEdgeOperands) {
    const std::vector<Extended> operands = testing_support::EdgeOperands();
    MismatchLog log;
    for (const Extended x : operands) {
        for (const Extended y : operands) {
            for (const auto operation : testing_support::kBinaryOperations) {
                testing_support::CheckBinary(operation, x, y, kTable, log);
            }
            testing_support::CheckComparisons(x, y, kTable, log);
        }
    }
    ExpectAgreement(log);
}

TEST_F(X87Differential, UnaryOperationsAgreeOnEdgeOperands) {
    std::vector<Extended> operands = testing_support::EdgeOperands();
    const std::vector<Extended> singleEdges = testing_support::SingleRoundingEdges();
    operands.insert(operands.end(), singleEdges.begin(), singleEdges.end());
    MismatchLog log;
    for (const Extended x : operands) {
        testing_support::CheckSqrt(x, kTable, log);
        testing_support::CheckNegate(x, kTable, log);
        testing_support::CheckToSingle(x, kTable, log);
    }
    ExpectAgreement(log);
}

// Halfway between the largest single and 2^128 the tie goes up, to infinity;
// one extended ulp below, down to the largest single. The reference decides
// both: this only confirms that the table holds the boundary.
TEST_F(X87Differential, ToSingleOverflowsExactlyFromHalfwayAboveTheLargestSingle) {
    const Extended boundary = Extended::FromBits(0x407E, 0xFFFFFF8000000000);
    const Extended below = Extended::FromBits(0x407E, 0xFFFFFF7FFFFFFFFF);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(boundary.ToSingle()), 0x7F800000U);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(below.ToSingle()), 0x7F7FFFFFU);
    EXPECT_EQ(std::bit_cast<std::uint32_t>((-boundary).ToSingle()), 0xFF800000U);
    const std::vector<Extended> edges = testing_support::SingleRoundingEdges();
    EXPECT_NE(std::find_if(edges.begin(), edges.end(),
                           [&](Extended x) {
                               return x.SignAndExponent() == boundary.SignAndExponent() &&
                                      x.Significand() == boundary.Significand();
                           }),
              edges.end());
}

// Every 4093rd bit pattern over the whole 32-bit range, and the special ones.
TEST_F(X87Differential, FromSingleAgreesOverASampleOfEverySingle) {
    MismatchLog log;
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFU; bits += 4093) {
        testing_support::CheckFromSingle(static_cast<std::uint32_t>(bits), kTable, log);
    }
    for (const std::uint32_t bits :
         {0x00000000U, 0x80000000U, 0x00000001U, 0x807FFFFFU, 0x00800000U, 0x7F7FFFFFU, 0x7F800000U,
          0xFF800000U, 0x7FC00000U, 0xFFC00001U, 0x7F800001U, 0xFFBFFFFFU}) {
        testing_support::CheckFromSingle(bits, kTable, log);
    }
    ExpectAgreement(log);
}

TEST_F(X87Differential, FromIntegerAgreesOnPowersOfTwoAndTheirNeighbours) {
    MismatchLog log;
    testing_support::CheckFromInteger(0, kTable, log);
    for (int place = 0; place < 64; ++place) {
        const std::uint64_t power = std::uint64_t{1} << place;
        for (const std::uint64_t value : {power, power - 1, power + 1, ~power, ~std::uint64_t{0}}) {
            testing_support::CheckFromInteger(value, kTable, log);
        }
    }
    ExpectAgreement(log);
}

// Significands of every width, scaled across the subnormal range, the
// smallest normals and the overflow, and to the ends of the exponent's type.
TEST_F(X87Differential, FromScaledIntegerAgreesFromBelowTheSubnormalsToBeyondTheRange) {
    MismatchLog log;
    for (const std::uint64_t significand :
         {0x0ULL, 0x1ULL, 0x3ULL, 0x5ULL, 0x100000001ULL, 0x8000000000000000ULL,
          0x8000000000000001ULL, 0x8000000000000003ULL, 0xC000000000000000ULL,
          0xFFFFFFFFFFFFFFFFULL, 0x123456789ABCDEF1ULL, 0x0000000100000000ULL}) {
        const int top = significand == 0 ? 0 : 63 - std::countl_zero(significand);
        // The leading bit's power of two: below half the smallest subnormal
        // (2^-16445) to the smallest normals, then about the largest finite.
        for (int leading = -16445 - 67; leading <= -16382 + 2; ++leading) {
            testing_support::CheckFromScaledInteger(significand, leading - top, kTable, log);
        }
        for (int leading = 16383 - 2; leading <= 16384 + 2; ++leading) {
            testing_support::CheckFromScaledInteger(significand, leading - top, kTable, log);
        }
        for (const int exponent : {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX}) {
            testing_support::CheckFromScaledInteger(significand, exponent, kTable, log);
        }
    }
    ExpectAgreement(log);
}

TEST_F(X87Differential, EveryOperationAgreesOnRandomOperands) {
    const MismatchLog log = testing_support::RandomSweep(kSeed, kDraws);
    ExpectAgreement(log);
}

}  // namespace
#endif
