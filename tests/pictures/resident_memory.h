#pragma once
// The process's resident memory and its peak, from /proc/self (Linux), for
// tests that bound what one call claims.

#include <cstddef>

namespace testing_support {

// Sets the peak back to what is resident now, and returns that. Fails the
// calling test when the kernel does not allow it.
std::size_t ResetPeakResident();

// The highest resident size since the last reset.
std::size_t PeakResident();

}  // namespace testing_support
