/*
 * Resets the x87 unit, loads kX87ControlWord into it, and reads the current control word back.
 */
#include "runtime/extended.h"

namespace runtime {

void InitialiseFpu() noexcept {
    const unsigned short word = kX87ControlWord;
    asm volatile("fninit\n\tfldcw %0" : : "m"(word));
}

unsigned short CurrentFpuControlWord() noexcept {
    unsigned short word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

}  // namespace runtime
