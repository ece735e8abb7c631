#include "core/roots.h"

#include "core/convert.h"
#include "core/direct_roots.h"
#include "core/format.h"
#include "runtime/extended.h"
#include "runtime/faults.h"

namespace core {

RootValues ComputeRoots(float a, float b, float c) {
    if (const std::optional<RootValues> direct = ComputeRootsDirectly(a, b, c)) return *direct;
    return ComputeRootsStepByStep(a, b, c);
}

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

void FormatRoots(const RootValues& roots, char decimalSeparator, RootTexts& out) {
    // Each text is composed on the stack and copied once; the strings keep
    // their capacity, so a reused RootTexts allocates nothing.
    char text[2 * kFormattedCapacity + 2];
    if (roots.kind == RootValues::Kind::Real) {
        out.x1.assign(text, WriteFormatted(text, roots.first, Decimals::Three, decimalSeparator));
        out.x2.assign(text, WriteFormatted(text, roots.second, Decimals::Three, decimalSeparator));
        return;
    }
    // The signs are joined as they stand: a negative imaginary part reads "+-".
    char* const realEnd = WriteFormatted(text, roots.first, Decimals::Two, decimalSeparator);
    char* const end = WriteFormatted(realEnd + 1, roots.second, Decimals::Two, decimalSeparator);
    *end = 'i';
    *realEnd = '+';
    out.x1.assign(text, end + 1);
    *realEnd = '-';
    out.x2.assign(text, end + 1);
}

void ComputeRootTexts(float a, float b, float c, char decimalSeparator, RootTexts& out) {
    const RootValues roots = ComputeRoots(a, b, c);
    FormatRoots(roots, decimalSeparator, out);
}

RootTexts ComputeRootTexts(float a, float b, float c, char decimalSeparator) {
    RootTexts texts;
    ComputeRootTexts(a, b, c, decimalSeparator, texts);
    return texts;
}

}  // namespace core
