#pragma once
// Helpers that make failures readable: floating-point values with their bits.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace testing_support {

inline std::string Describe(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g [0x%08x]", static_cast<double>(value),
                  std::bit_cast<std::uint32_t>(value));
    return text;
}

inline std::string Describe(long double value) {
    char text[80];
    std::snprintf(text, sizeof text, "%.21Lg [%La]", value, value);
    return text;
}

// The same text with every "." turned into `separator`.
inline std::string WithSeparator(std::string text, char separator) {
    for (char& ch : text) {
        if (ch == '.') ch = separator;
    }
    return text;
}

}  // namespace testing_support
