#include "core/roots.h"

#include <cstring>

#include "core/convert.h"
#include "core/direct_roots.h"
#include "core/double_roots.h"
#include "core/format.h"
#include "runtime/extended.h"
#include "runtime/faults.h"

namespace core {

RootValues ComputeRoots(float a, float b, float c) {
    if (const std::optional<RootValues> inDoubles = ComputeRootsInDoubles(a, b, c)) {
        return *inDoubles;
    }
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

RootPairEnds WriteRootPair(char* out, const RootValues& roots, char decimalSeparator,
                           char between) noexcept {
    if (roots.kind == RootValues::Kind::Real) {
        char* const x1End = WriteFormatted(out, roots.first, Decimals::Three, decimalSeparator);
        *x1End = between;
        return {x1End, WriteFormatted(x1End + 1, roots.second, Decimals::Three, decimalSeparator)};
    }
    // X1 is re "+" im "i", X2 is re "-" im "i", the signs joined as they
    // stand (a negative imaginary part reads "+-"): each part is formatted
    // once and X1 copied into X2 with its sign changed.
    char* const realEnd = WriteFormatted(out, roots.first, Decimals::Two, decimalSeparator);
    char* const imaginaryEnd =
        WriteFormatted(realEnd + 1, roots.second, Decimals::Two, decimalSeparator);
    *realEnd = '+';
    *imaginaryEnd = 'i';
    char* const x1End = imaginaryEnd + 1;
    const auto x1Length = static_cast<std::size_t>(x1End - out);
    *x1End = between;
    char* const x2 = x1End + 1;
    std::memcpy(x2, out, x1Length);
    x2[realEnd - out] = '-';
    return {x1End, x2 + x1Length};
}

void AppendRootPair(std::string& out, const RootValues& roots, char decimalSeparator,
                    char between) {
    char text[kRootPairCapacity];
    out.append(text, WriteRootPair(text, roots, decimalSeparator, between).x2End);
}

void FormatRoots(const RootValues& roots, char decimalSeparator, RootTexts& out) {
    // Both texts are composed on the stack and copied once; the strings keep
    // their capacity, so a reused RootTexts allocates nothing.
    char text[kRootPairCapacity];
    const RootPairEnds ends = WriteRootPair(text, roots, decimalSeparator, ' ');
    out.x1.assign(text, ends.x1End);
    out.x2.assign(ends.x1End + 1, ends.x2End);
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
