#pragma once
// ParseStored's shorter road (core/convert.h): the stored single of a short
// decimal (digits below 2^53 as a whole number, at most 22 after the
// separator, no exponent) where the doubles prove it
// (core/single_from_double.h); nothing for every other text.

#include <optional>
#include <string_view>

namespace core {

std::optional<float> StoredShortDecimal(std::string_view text, char decimalSeparator) noexcept;

}  // namespace core
