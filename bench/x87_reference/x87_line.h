#pragma once
// The line's arithmetic in x87 `long double` (x86 only): a benchmark
// reference for the software extended format, never part of the program.

#include <optional>
#include <string_view>

#include "core/roots.h"

namespace bench::x87 {

std::optional<long double> ParseX87(std::string_view text, char decimalSeparator) noexcept;
long double TextToX87(std::string_view text, char decimalSeparator);
float StoreSingleX87(long double value);
core::RootValues ComputeRootsX87(float a, float b, float c);
void SolveTextsX87(std::string_view a, std::string_view b, std::string_view c, char separator,
                   core::RootTexts& out);

}  // namespace bench::x87
