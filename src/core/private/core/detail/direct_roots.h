#pragma once
// The roots of a*x^2 + b*x + c computed straight from the singles' bits: the
// same steps and roundings as ComputeRootsStepByStep takes through
// runtime::Extended (core/roots_step_by_step.h), without packing and checking
// every intermediate value.
//
// Singles bound every intermediate value far inside the extended range, so
// only the roundings remain: the products b*b and a*c are exact, the
// discriminant is rounded once to single, the square root, the numerators
// and the quotients once each to 64 bits, the roots once more to single.
// Lines whose steps leave that common ground (a zero a, subnormal
// coefficients, a zero or subnormal discriminant, products too far apart for
// a 64-bit difference, a cancellation below the rounding place) give
// nothing, and the caller takes the step-by-step path.

#include <cstdint>
#include <optional>

#include "core/roots.h"
#include "runtime/extended.h"

namespace core {

// The steps, each checked against its runtime::Extended operation.
namespace direct {

// A finite value: significand * 2^exponent, the significand's top bit set;
// a significand of 0 stands for the +0 of an exactly cancelled sum.
struct Value {
    std::uint64_t significand;
    int exponent;
    bool negative;
};

// A normal single or a zero: significand * 2^exponent, the significand in
// [2^23, 2^24), or 0 for a zero.
struct Single {
    std::uint64_t significand;
    int exponent;
    bool negative;

    Value Widened() const { return {significand << 40, exponent - 40, negative}; }
};

// Nothing for subnormals, infinities and NaNs.
std::optional<Single> Decompose(float value);

// The extended value (within the format's normal range).
runtime::Extended Packed(const Value& value);

// b*b - (4*a)*c, exact; nothing when that takes more than 64 bits or is zero.
std::optional<Value> ExactDiscriminant(const Single& a, const Single& b, const Single& c);

// The square root of a positive normal single (by its bits), rounded to 64
// bits; nothing only if the estimate were off by more than a unit.
std::optional<Value> SquareRoot(std::uint32_t bits);

// x + y rounded to 64 bits, for nonzero x and y; nothing when their
// exponents are 64 or more apart or the difference cancels below the larger.
std::optional<Value> Sum(Value x, Value y);

// A nonzero normal single as a divisor: with its reciprocal, so that a
// quotient takes a multiplication instead of two dependent divisions.
struct Divisor {
    std::uint64_t significand;  // d, in [2^23, 2^24)
    std::uint64_t reciprocal;   // floor((2^87 - 1) / d)
    int exponent;
    bool negative;
};
Divisor DivisorOf(const Single& a);

// x / (2 * a) rounded to 64 bits, for a nonzero x.
Value Quotient(const Value& x, const Divisor& a);

}  // namespace direct

// The roots as ComputeRoots gives them, or nothing for the lines above.
// Throws EOverflow as ComputeRoots does, at the same step.
std::optional<RootValues> ComputeRootsDirectly(float a, float b, float c);

}  // namespace core
