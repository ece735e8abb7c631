#include <gtest/gtest.h>

#include <cmath>

#include "core/roots.h"
#include "runtime/extended.h"

namespace {

TEST(Fpu, RunsMaskedAtExtendedPrecisionRoundingToNearest) {
    runtime::InitialiseFpu();
    EXPECT_EQ(runtime::CurrentFpuControlWord(), runtime::kX87ControlWord);
    // 64-bit precision control: 1 + 2^-63 survives, 1 + 2^-64 rounds to even.
    volatile long double one = 1.0L;
    EXPECT_NE(one + 0x1p-63L, 1.0L);
    EXPECT_EQ(one + 0x1p-64L, 1.0L);
}

TEST(Fpu, FaultsLeaveTheUnitClean) {
    runtime::InitialiseFpu();
    EXPECT_THROW(core::ComputeRootTexts(0.0F, 0.0F, 1.0F, '.'), std::exception);
    EXPECT_EQ(runtime::CurrentFpuControlWord(), runtime::kX87ControlWord);
    EXPECT_EQ(core::ComputeRootTexts(1.0F, -3.0F, 2.0F, '.').x1, "2.000");
}

}  // namespace
