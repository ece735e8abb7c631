#pragma once
// Extended precision: all arithmetic of the solver runs in the x87 80-bit
// format (64-bit significand), so `long double` must be exactly that.

#include <limits>

// -ffast-math (and -Ofast) let the compiler reassociate, contract and drop
// infinities and signed zeros: the exact rounding and every fault the solver
// promises would silently change. Every file that computes includes this one.
#if defined(__FAST_MATH__) || defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
#error "Resolvente's arithmetic must not be compiled with -ffast-math, -Ofast or -ffinite-math-only"
#endif

namespace runtime {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended format");
static_assert(std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the x87 80-bit extended format");
static_assert(std::numeric_limits<float>::is_iec559, "float must be IEEE-754 single precision");

// The control word the program runs with: every exception masked (faults
// are detected by explicit tests, never by traps), 64-bit precision control,
// round to nearest.
inline constexpr unsigned short kX87ControlWord = 0x037F;

// Loads kX87ControlWord into the x87 unit after re-initialising it.
void InitialiseFpu() noexcept;

// The current x87 control word (for tests and diagnostics).
unsigned short CurrentFpuControlWord() noexcept;

}  // namespace runtime
