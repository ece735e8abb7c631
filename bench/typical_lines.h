#pragma once
// Typical classroom input, shared by the timed benchmarks and the
// instruction counts so that both measure the same lines.

#include <array>

namespace bench {

inline constexpr std::array<std::array<const char*, 3>, 8> kLines = {{
    {"1", "-3", "2"},
    {"2", "-3", "-1"},
    {"1", "2", "5"},
    {"-1", "3", "-2"},
    {"0.5", "-1.25", "0.75"},
    {"3", "1", "0"},
    {"4", "-1", "1"},
    {"1.5", "2.25", "-7"},
}};

}  // namespace bench
