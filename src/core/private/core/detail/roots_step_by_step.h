#pragma once
// The roots by the steps core/roots.h lists, every step an operation of
// runtime::Extended: the road for the lines the shorter ones leave, and the
// reference the tests hold those to (core/double_roots.h,
// core/direct_roots.h).

#include "core/roots.h"

namespace core {

// Throws EOverflow, EInvalidOp or EZeroDivide at the step that meets it.
RootValues ComputeRootsStepByStep(float a, float b, float c);

}  // namespace core
