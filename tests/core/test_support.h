#pragma once
// Helpers that make failures readable: floating-point values with their bits.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "runtime/extended.h"

namespace testing_support {

inline std::string Describe(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g [0x%08x]", static_cast<double>(value),
                  std::bit_cast<std::uint32_t>(value));
    return text;
}

// An extended value by its fields, with an approximate decimal for finite ones.
inline std::string Describe(runtime::Extended value) {
    char text[96];
    const auto scaled = value.IsZero() || value.IsInfinite() || value.IsNaN()
                            ? runtime::Extended::Scaled{0, 0}
                            : value.ToScaledInteger();
    std::snprintf(text, sizeof text, "[0x%04x:%016llx] ~%.17g * 2^%lld",
                  static_cast<unsigned>(value.SignAndExponent()),
                  static_cast<unsigned long long>(value.Significand()),
                  (value.IsNegative() ? -1.0 : 1.0) * static_cast<double>(scaled.significand),
                  static_cast<long long>(scaled.exponent));
    return text;
}

// The extended value of a double: exact, from its bits.
inline runtime::Extended Widened(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto field = static_cast<std::int64_t>((bits >> 52) & 0x7FFU);
    std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFULL;
    if (field != 0) fraction |= std::uint64_t{1} << 52;
    const runtime::Extended magnitude =
        runtime::Extended::FromScaledInteger(fraction, (field != 0 ? field : 1) - 1075);
    return negative ? -magnitude : magnitude;
}

// The same text with every "." turned into `separator`.
inline std::string WithSeparator(std::string text, char separator) {
    for (char& ch : text) {
        if (ch == '.') ch = separator;
    }
    return text;
}

}  // namespace testing_support

namespace runtime {
// How GoogleTest prints an extended value in a failed comparison.
inline void PrintTo(Extended value, std::ostream* out) { *out << testing_support::Describe(value); }
}  // namespace runtime
