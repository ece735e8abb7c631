#include "core/roots.h"

#include <cmath>

#include "core/convert.h"
#include "core/format.h"
#include "runtime/extended.h"
#include "runtime/faults.h"

namespace core {

RootValues ComputeRoots(float a, float b, float c) {
    // The constants are singles, widened exactly.
    constexpr float kFour = 4.0F;
    constexpr float kZero = 0.0F;
    constexpr float kTwo = 2.0F;

    const long double wideA = a;
    const long double wideB = b;
    // Both products are exact in extended (24-bit by 24-bit significands);
    // only their difference is rounded, then rounded again to single.
    const float discriminant = StoreSingle(wideB * wideB - (kFour * wideA) * c);
    const long double minusB = -wideB;
    const long double twiceA = kTwo * wideA;

    if (!(discriminant < kZero)) {
        const long double root = std::sqrt(static_cast<long double>(discriminant));
        const long double numerator = root + minusB;
        if (twiceA == 0.0L) {
            if (numerator == 0.0L) throw runtime::EInvalidOp();
            throw runtime::EZeroDivide();
        }
        const float x1 = StoreSingle(numerator / twiceA);
        const float x2 = StoreSingle((minusB - root) / twiceA);
        return {RootValues::Kind::Real, x1, x2};
    }
    // D < 0 needs 4ac > b^2 >= 0, so a is never zero here.
    const float realPart = StoreSingle(minusB / twiceA);
    const float imaginaryPart =
        StoreSingle(std::sqrt(-static_cast<long double>(discriminant)) / twiceA);
    return {RootValues::Kind::Complex, realPart, imaginaryPart};
}

void FormatRoots(const RootValues& roots, char decimalSeparator, RootTexts& out) {
    out.x1.clear();
    out.x2.clear();
    if (roots.kind == RootValues::Kind::Real) {
        AppendFormatted(out.x1, roots.first, Decimals::Three, decimalSeparator);
        AppendFormatted(out.x2, roots.second, Decimals::Three, decimalSeparator);
        return;
    }
    // The signs are joined as they stand: a negative imaginary part reads "+-".
    for (std::string* text : {&out.x1, &out.x2}) {
        AppendFormatted(*text, roots.first, Decimals::Two, decimalSeparator);
        *text += text == &out.x1 ? '+' : '-';
        AppendFormatted(*text, roots.second, Decimals::Two, decimalSeparator);
        *text += 'i';
    }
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
