#pragma once
// Text-to-number conversion and storing a coefficient to single precision.
//
// Grammar, read left to right: blanks (spaces only), an optional "+" or "-"
// directly followed by digits and/or one decimal separator (at least one of
// the two), an optional exponent ("E"/"e", optional sign, digits read while
// the value so far is below 500), blanks, end of text.
//   "  -2.5 " -> -2.5      ".5" -> 0.5     "," with separator "," -> 0
//   "2E" -> 2              "1E0000005" -> 100000
//   "- 2", "1 E3", "1,000", "\t2", "E3", "1E5000" -> not a number
//
// The value is formed in the 80-bit extended format: the digits are gathered
// one by one (times ten plus the digit, each step rounded to extended), then
// scaled by the power of ten once, correctly rounded to extended, and
// negated for "-". A whole number or scaled value beyond the extended range
// makes the text not a number; a value too small becomes a subnormal or zero.

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/extended.h"

namespace core {

// The extended value of `text`, or nothing when it is not a number.
std::optional<runtime::Extended> ParseExtended(std::string_view text,
                                               char decimalSeparator) noexcept;

// As ParseExtended, but throws EConvertError("'<text>' is not a valid floating
// point value") for a text that is not a number.
runtime::Extended TextToExtended(std::string_view text, char decimalSeparator);

namespace detail {
[[noreturn]] void ThrowStoreOverflow();
}  // namespace detail

// The stored single of `text` (ParseExtended, then StoreSingle, EOverflow
// included), or nothing when it is not a number. Short decimals take a
// shorter road to the same bits (core/single_from_double.h).
std::optional<float> ParseStored(std::string_view text, char decimalSeparator);

// Rounds to the nearest single (ties to even). Magnitudes of 2^128 - 2^103 or
// more throw EOverflow; tiny values become subnormals or zero, sign kept.
inline float StoreSingle(runtime::Extended value) {
    const float single = value.ToSingle();
    if ((std::bit_cast<std::uint32_t>(single) & 0x7FFFFFFFU) == 0x7F800000U) {
        detail::ThrowStoreOverflow();
    }
    return single;
}

}  // namespace core
