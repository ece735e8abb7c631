#pragma once
// The root computation of a·x² + b·x + c = 0 in single precision.
//
// Arithmetic is done in extended precision; five quantities are rounded to
// single as soon as they are computed: the discriminant D, and either the two
// real roots or the real and imaginary parts of the complex pair.
//   D = b·b − (4·a)·c                 (single)
//   D >= 0: x1 = (√D + (−b)) / (2·a),  x2 = ((−b) − √D) / (2·a)   "0.000"
//   D <  0: re = (−b) / (2·a),  im = √(−D) / (2·a)                 "0.00"
//           X1 = re "+" im "i",  X2 = re "-" im "i"  (signs joined as they stand)
// Faults, in step order: EOverflow when D, a root or a part rounds beyond the
// single range; with a zero a, EInvalidOp when √D − b is exactly zero,
// otherwise EZeroDivide. A fault leaves before any text is produced.
//   (1, -3, 2) -> "2.000", "1.000"      (-1, 2, -5) -> "1.00+-2.00i", "1.00--2.00i"

#include <string>

namespace core {

// The stored singles: two real roots, or the real and imaginary parts.
struct RootValues {
    enum class Kind { Real, Complex };
    Kind kind;
    float first;   // x1, or the real part
    float second;  // x2, or the imaginary part
};

// The numeric steps alone; throws EOverflow, EInvalidOp or EZeroDivide.
// Most lines take the steps in doubles, most others a direct path on the
// singles' bits, the rest the steps one extended operation at a time; all
// give the same bits (the core's own parts, in src/core/private).
RootValues ComputeRoots(float a, float b, float c);

struct RootTexts {
    std::string x1;
    std::string x2;
};

// Computes both texts; throws EOverflow, EInvalidOp or EZeroDivide.
RootTexts ComputeRootTexts(float a, float b, float c, char decimalSeparator);

// The two texts of computed roots: "0.000" for real roots, "0.00" parts
// joined as re "+" im "i" and re "-" im "i" for complex ones. Into existing
// strings, so that reused ones allocate nothing.
void FormatRoots(const RootValues& roots, char decimalSeparator, RootTexts& out);

// Appends the texts FormatRoots gives, X1, `between` and X2, to `out`.
void AppendRootPair(std::string& out, const RootValues& roots, char decimalSeparator, char between);

}  // namespace core
