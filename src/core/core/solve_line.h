#pragma once
// One whole request: three field texts in, two result texts out, with the
// faults in the order the solver window meets them (a, b, c, then the roots).
// The solver window (src/units/Unit2.cpp) reads with ReadCoefficients and
// then takes ComputeRootTexts (core/roots.h), its faults thrown; the command
// line takes SolveLine, its faults as a LineOutcome, and AppendRootPair. Both
// read the texts by the same steps, compute through ComputeRoots and write
// through the same formatting, so they show the same texts and faults.

#include <string_view>

#include "core/roots.h"

namespace core {

struct Coefficients {
    float a;
    float b;
    float c;
};

enum class Field { A, B, C };

// Converts and stores the three texts in order a, b, c. The first text that
// is no number throws EConvertError for it; a value beyond the single range
// throws EOverflow when it is stored, before the next text is looked at.
Coefficients ReadCoefficients(std::string_view a, std::string_view b, std::string_view c,
                              char decimalSeparator);

// The window's two steps in one call, the texts written into `out`'s strings:
// the whole line the benchmarks measure and the examples' test checks (the
// window itself calls ReadCoefficients and ComputeRootTexts). Throws as
// ReadCoefficients and ComputeRoots do; `out` is left as it was.
void SolveTexts(std::string_view a, std::string_view b, std::string_view c, char decimalSeparator,
                RootTexts& out);

// How one request ended: its roots, or its first fault as data.
struct LineOutcome {
    enum class Kind { Roots, NotANumber, InvalidOp, ZeroDivide, Overflow };
    Kind kind = Kind::Roots;
    RootValues roots{};           // Kind::Roots
    Field field = Field::A;       // Kind::NotANumber: the text that is none,
    std::string_view notANumber;  // and that text, a view of the caller's
};

// The whole request without throwing for its faults.
LineOutcome SolveLine(std::string_view a, std::string_view b, std::string_view c,
                      char decimalSeparator);

// The error report's text of a fault (a LineOutcome of any kind but Roots):
// head + text + tail. For a text that is no number, `text` is that text where
// it lies, so that a very long one need not be copied; otherwise it is empty.
//   "abc"    -> "'", "abc", "' is not a valid floating point value."
//   overflow -> "Floating point overflow.", "", ""
struct FaultReport {
    std::string_view head;
    std::string_view text;
    std::string_view tail;
};
FaultReport ReportOf(const LineOutcome& fault);

}  // namespace core
