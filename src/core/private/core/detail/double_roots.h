#pragma once
// The roots of a*x^2 + b*x + c by the same steps in doubles, kept only where
// they provably give the bits the extended steps give (core/roots.h).
//
// The extended steps round the discriminant's difference, the square root,
// the numerators and the quotients to 64 bits, and the discriminant and the
// results to single. The same steps in doubles (the products b*b and 4*a*c
// exact, every other operation within 2^-52 of its exact result) end within
// 2^11.5 units of a double's last place of the extended value at every
// stored quantity, as long as a numerator does not cancel by more than
// 2^10 against the root; core/single_from_double.h then reads the single off
// wherever no rounding tie lies that close. Nothing for the rest (a zero a,
// infinities and NaNs, a zero b with a zero discriminant, cancellation, a
// quantity near a tie or outside the normal singles below the largest
// binade): the caller takes the exact path.

#include <optional>

#include "core/roots.h"

namespace core {

std::optional<RootValues> ComputeRootsInDoubles(float a, float b, float c) noexcept;

}  // namespace core
