#include "core/detail/roots_step_by_step.h"

#include "core/convert.h"
#include "runtime/extended.h"
#include "runtime/faults.h"

namespace core {

RootValues ComputeRootsStepByStep(float a, float b, float c) {
    using runtime::Extended;
    // The constants 4 and 2 are powers of two: multiplying by them is an
    // exact scaling of the exponent. The constant 0 is a single, widened.
    const Extended zero = Extended::FromSingle(0.0F);

    const Extended wideA = Extended::FromSingle(a);
    const Extended wideB = Extended::FromSingle(b);
    // Both products are exact in extended (24-bit by 24-bit significands);
    // only their difference is rounded, then rounded again to single.
    const float discriminant =
        StoreSingle(wideB * wideB - wideA.ScaledByPowerOfTwo(2) * Extended::FromSingle(c));
    const Extended wideDiscriminant = Extended::FromSingle(discriminant);
    const Extended minusB = -wideB;
    const Extended twiceA = wideA.ScaledByPowerOfTwo(1);

    if (!(wideDiscriminant < zero)) {
        const Extended root = Sqrt(wideDiscriminant);
        const Extended numerator = root + minusB;
        if (twiceA.IsZero()) {
            if (numerator.IsZero()) throw runtime::EInvalidOp();
            throw runtime::EZeroDivide();
        }
        const float x1 = StoreSingle(numerator / twiceA);
        const float x2 = StoreSingle((minusB - root) / twiceA);
        return {RootValues::Kind::Real, x1, x2};
    }
    // D < 0 needs 4ac > b^2 >= 0, so a is never zero here.
    const float realPart = StoreSingle(minusB / twiceA);
    const float imaginaryPart = StoreSingle(Sqrt(-wideDiscriminant) / twiceA);
    return {RootValues::Kind::Complex, realPart, imaginaryPart};
}

}  // namespace core
