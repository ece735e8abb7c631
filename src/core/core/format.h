#pragma once
// Number formatting under the patterns "0.000" and "0.00".
//
// The value's magnitude is taken as 18 significant decimal digits (rounded to
// nearest, ties to even); those are rounded at the n-th decimal by the first
// dropped digit alone (5-9 up, 0-4 down). Zero, or a value that rounds to
// zero, is written without a sign. Magnitudes of 10^18 or more use the
// general form: 15 significant digits, trailing zeros removed, "E" and the
// exponent.
//   0.0625 -> "0.063" (3 decimals)     0.125 -> "0.13" (2 decimals)
//   -0.0004 -> "0.000"                 9.9996 -> "10.000"
//   1E20 -> "1.00000002004088E20"      3.40282347E38 -> "3.40282346638529E38"

#include <cstddef>
#include <string>

namespace core {

enum class Decimals : int { Two = 2, Three = 3 };

// The longest text: "-", 18 integer digits, the separator and 3 decimals.
inline constexpr std::size_t kFormattedCapacity = 23;

// Writes the text of `value` to `out`, which has room for kFormattedCapacity
// characters, with `decimalSeparator` in place of the pattern's point, and
// returns the end of the text (no terminating zero). Exact for every finite
// single; a non-finite value gives an unspecified text.
char* WriteFormatted(char* out, float value, Decimals decimals, char decimalSeparator) noexcept;

// Appends the text of `value` to `out`.
void AppendFormatted(std::string& out, float value, Decimals decimals, char decimalSeparator);

std::string FormatFloat(float value, Decimals decimals, char decimalSeparator);

}  // namespace core
