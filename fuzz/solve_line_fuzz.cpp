// Feeds arbitrary bytes through the whole request: three field texts,
// conversion, storing, roots and formatting. Any outcome but a clean text or
// one of the program's faults is a bug, and so is any difference between the
// solver window's calls (ReadCoefficients, then ComputeRootTexts, faults
// thrown: src/units/Unit2.cpp) and the command line's (SolveLine, faults as
// data, then AppendRootPair: src/cli).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/roots.h"
#include "core/solve_line.h"
#include "runtime/faults.h"
#include "runtime/report.h"

namespace {

void Require(bool promise) {
    if (!promise) std::abort();
}

// What each way shows: "X1 X2", or "error" and the report's text.
std::string WindowWay(std::string_view a, std::string_view b, std::string_view c, char separator) {
    try {
        const core::Coefficients k = core::ReadCoefficients(a, b, c, separator);
        const core::RootTexts texts = core::ComputeRootTexts(k.a, k.b, k.c, separator);
        return texts.x1 + ' ' + texts.x2;
    } catch (const runtime::Exception& fault) {
        return "error " + runtime::ErrorReportText(fault.Message());
    }
}

std::string CommandLineWay(std::string_view a, std::string_view b, std::string_view c,
                           char separator) {
    const core::LineOutcome outcome = core::SolveLine(a, b, c, separator);
    std::string shown;
    if (outcome.kind == core::LineOutcome::Kind::Roots) {
        core::AppendRootPair(shown, outcome.roots, separator, ' ');
        return shown;
    }
    const core::FaultReport report = core::ReportOf(outcome);
    shown = "error ";
    shown += report.head;
    shown += report.text;
    shown += report.tail;
    return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t first = input.find('\t');
    const std::size_t second =
        first == std::string_view::npos ? first : input.find('\t', first + 1);
    if (second == std::string_view::npos) return 0;
    const std::string_view a = input.substr(0, first);
    const std::string_view b = input.substr(first + 1, second - first - 1);
    const std::string_view c = input.substr(second + 1);
    for (const char separator : {'.', ','}) {
        Require(WindowWay(a, b, c, separator) == CommandLineWay(a, b, c, separator));
    }
    return 0;
}
