#pragma once
// The process's resident memory and its peak, from /proc/self (Linux), for
// tests that bound what one call claims. Under Wine too: a Windows program
// there is a Linux process, and "/proc" on the drive the tests run from (Z:,
// Wine's view of the whole file system) is Linux's; Windows has no way to
// set a peak back.

#include <cstddef>

namespace testing_support {

// Sets the peak back to what is resident now, and returns that. Fails the
// calling test when the kernel does not allow it.
std::size_t ResetPeakResident();

// The highest resident size since the last reset.
std::size_t PeakResident();

}  // namespace testing_support
