#pragma once
// One whole request: three field texts in, two result texts out, with the
// faults in the order the solver window meets them (a, b, c, then the roots).

#include <string_view>

#include "roots.h"

namespace core {

struct Coefficients {
    float a;
    float b;
    float c;
};

// Converts and stores the three texts in order a, b, c; the first fault
// (EConvertError for the failing text, or EOverflow) stops the reading.
Coefficients ReadCoefficients(std::string_view a, std::string_view b, std::string_view c,
                              char decimalSeparator);

void SolveTexts(std::string_view a, std::string_view b, std::string_view c, char decimalSeparator,
                RootTexts& out);

}  // namespace core
