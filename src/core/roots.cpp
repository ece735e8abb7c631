#include "core/roots.h"

#include <cmath>

#include "core/extended.h"
#include "core/faults.h"
#include "core/format.h"

namespace core {
namespace {

// Rounds a quantity to single where it is stored; beyond the single range
// that is the overflow fault.
float Store(long double quantity) {
    const auto single = static_cast<float>(quantity);
    if (std::isinf(single)) throw EOverflow();
    return single;
}

}  // namespace

void ComputeRootTexts(float a, float b, float c, char decimalSeparator, RootTexts& out) {
    // The constants are singles, widened exactly.
    constexpr float kFour = 4.0F;
    constexpr float kZero = 0.0F;
    constexpr float kTwo = 2.0F;

    const long double wideA = a;
    const long double wideB = b;
    // Both products are exact in extended (24-bit by 24-bit significands);
    // only their difference is rounded, then rounded again to single.
    const float discriminant = Store(wideB * wideB - (kFour * wideA) * c);
    const long double minusB = -wideB;
    const long double twiceA = kTwo * wideA;

    if (!(discriminant < kZero)) {
        const long double root = std::sqrt(static_cast<long double>(discriminant));
        const long double numerator = root + minusB;
        if (twiceA == 0.0L) {
            if (numerator == 0.0L) throw EInvalidOp();
            throw EZeroDivide();
        }
        const float x1 = Store(numerator / twiceA);
        const float x2 = Store((minusB - root) / twiceA);
        out.x1.clear();
        AppendFormatted(out.x1, x1, Decimals::Three, decimalSeparator);
        out.x2.clear();
        AppendFormatted(out.x2, x2, Decimals::Three, decimalSeparator);
        return;
    }

    // D < 0 needs 4ac > b^2 >= 0, so a is never zero here.
    const float realPart = Store(minusB / twiceA);
    const float imaginaryPart = Store(std::sqrt(-static_cast<long double>(discriminant)) / twiceA);
    for (std::string* text : {&out.x1, &out.x2}) {
        text->clear();
        AppendFormatted(*text, realPart, Decimals::Two, decimalSeparator);
        *text += text == &out.x1 ? '+' : '-';
        AppendFormatted(*text, imaginaryPart, Decimals::Two, decimalSeparator);
        *text += 'i';
    }
}

RootTexts ComputeRootTexts(float a, float b, float c, char decimalSeparator) {
    RootTexts texts;
    ComputeRootTexts(a, b, c, decimalSeparator, texts);
    return texts;
}

}  // namespace core
