#include <gtest/gtest.h>

#include <limits>

#include "runtime/extended.h"

namespace {

// "memory": the volatile results below are computed under the word in force.
void LoadControlWord(unsigned short word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

// A control word unlike the program's in every field that matters: 53-bit
// precision, rounding toward zero, division by zero and overflow unmasked.
constexpr unsigned short kForeignControlWord = 0x0E73;

TEST(Fpu, InitialisingSetsMaskedExtendedPrecisionRoundingToNearest) {
    // The process starts with the program's word already in place on Linux,
    // so start from another one: only InitialiseFpu can bring it back.
    LoadControlWord(kForeignControlWord);
    const unsigned short before = runtime::CurrentFpuControlWord();
    runtime::InitialiseFpu();
    const unsigned short after = runtime::CurrentFpuControlWord();
    LoadControlWord(runtime::kX87ControlWord);  // the rest of the run, whatever happened
    ASSERT_EQ(before, kForeignControlWord);
    ASSERT_EQ(after, runtime::kX87ControlWord) << std::hex << "control word 0x" << after;

    LoadControlWord(kForeignControlWord);
    runtime::InitialiseFpu();
    volatile long double one = 1.0L;
    // 64-bit precision: 1 + 2^-63 survives; round to nearest: 1 + 2^-64 is a
    // tie and goes to even, 1 + 3·2^-65 rounds up.
    volatile long double last = one + 0x1p-63L;
    volatile long double tie = one + 0x1p-64L;
    volatile long double aboveTie = one + 0x3p-65L;
    // Masked: a division by zero gives infinity instead of a trap.
    volatile long double zero = 0.0L;
    volatile long double quotient = one / zero;
    LoadControlWord(runtime::kX87ControlWord);
    EXPECT_NE(last, 1.0L);
    EXPECT_EQ(tie, 1.0L);
    EXPECT_EQ(aboveTie, 1.0L + 0x1p-63L);
    EXPECT_EQ(quotient, std::numeric_limits<long double>::infinity());
}

}  // namespace
