#pragma once
// Operands for holding the software extended format against a reference: a
// table of edge values and a random source biased toward the places where
// rounding, alignment and the range limits are hard. Every value is in the
// format's canonical encodings (the integer bit set exactly when the exponent
// field is nonzero), the only ones the software type is defined for.

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "runtime/extended.h"

namespace testing_support {

// Zeros, subnormals, the normal range's ends, 1 and its neighbours, halfway
// and carry cases, the single format's limits widened, infinities and NaNs,
// with both signs.
std::vector<runtime::Extended> EdgeOperands();

// Extended values around the single format's rounding edges: the midpoints
// between neighbouring singles (subnormal, normal, at the top of the range,
// the one at 2^128 - 2^103 that overflows) and one extended ulp either side.
std::vector<runtime::Extended> SingleRoundingEdges();

class OperandSource {
  public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    // Any value, special ones included.
    runtime::Extended Value();
    // A pair for a binary operation: independent, close in exponent (sums
    // that cancel, alignments that shift bits out), or placed so that the
    // product or quotient lands near the subnormal boundary or the overflow.
    std::pair<runtime::Extended, runtime::Extended> Pair();
    // A finite value near the single range's edges and rounding boundaries.
    runtime::Extended NearSingleRange();
    // Bits of a single, special patterns included.
    std::uint32_t SingleBits();
    // An integer with runs of ones and zeros.
    std::uint64_t Integer();
    // A significand and exponent whose value is near the format's limits.
    std::pair<std::uint64_t, int> ScaledInteger();

  private:
    std::uint64_t Random() { return random_(); }
    std::uint64_t Below(std::uint64_t bound) { return random_() % bound; }
    std::int64_t Between(std::int64_t low, std::int64_t high);
    std::uint64_t Pattern();
    std::int64_t ExponentField();
    runtime::Extended Finite(std::int64_t field);

    std::mt19937_64 random_;
};

}  // namespace testing_support
