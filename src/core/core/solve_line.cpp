#include "core/solve_line.h"

#include "core/convert.h"

namespace core {

Coefficients ReadCoefficients(std::string_view a, std::string_view b, std::string_view c,
                              char decimalSeparator) {
    Coefficients k{};
    k.a = StoreSingle(TextToExtended(a, decimalSeparator));
    k.b = StoreSingle(TextToExtended(b, decimalSeparator));
    k.c = StoreSingle(TextToExtended(c, decimalSeparator));
    return k;
}

void SolveTexts(std::string_view a, std::string_view b, std::string_view c, char decimalSeparator,
                RootTexts& out) {
    const Coefficients k = ReadCoefficients(a, b, c, decimalSeparator);
    ComputeRootTexts(k.a, k.b, k.c, decimalSeparator, out);
}

}  // namespace core
