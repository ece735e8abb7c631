// Instruction counts of the numeric core's stages, a figure that does not
// depend on how busy the machine is. Each stage runs the same classroom lines
// as core_bench in a function of its own; run under callgrind and divide a
// function's inclusive count by the number of operations:
//
//   valgrind --tool=callgrind --callgrind-out-file=counts.out build/release/bench/core_counts
//   callgrind_annotate --inclusive=yes counts.out | grep Count
//
// (valgrind computes long double at double precision, so only the counts,
// never the results, are meaningful under it.)

#include <array>
#include <cstdio>

#include "core/convert.h"
#include "core/roots.h"
#include "core/solve_line.h"
#include "typical_lines.h"
#if RESOLVENTE_X87_BENCH_REFERENCE
#include "x87_reference/x87_line.h"
#endif

namespace {

constexpr int kOperations = 100000;

using bench::kLines;

// Keeps results alive without a benchmark library.
volatile float sink;

[[gnu::noinline]] void CountConvertLine() {
    for (int i = 0; i < kOperations; ++i) {
        const auto& line = kLines[static_cast<std::size_t>(i) % kLines.size()];
        sink = core::ReadCoefficients(line[0], line[1], line[2], '.').c;
    }
}

[[gnu::noinline]] void CountSolve(const std::array<core::Coefficients, kLines.size()>& equations) {
    for (int i = 0; i < kOperations; ++i) {
        const auto& e = equations[static_cast<std::size_t>(i) % equations.size()];
        sink = core::ComputeRoots(e.a, e.b, e.c).second;
    }
}

[[gnu::noinline]] void CountFormatBothRoots(
    const std::array<core::RootValues, kLines.size()>& roots) {
    core::RootTexts texts;
    for (int i = 0; i < kOperations; ++i) {
        core::FormatRoots(roots[static_cast<std::size_t>(i) % roots.size()], '.', texts);
        sink = static_cast<float>(texts.x2.size());
    }
}

[[gnu::noinline]] void CountWholeLine() {
    core::RootTexts texts;
    for (int i = 0; i < kOperations; ++i) {
        const auto& line = kLines[static_cast<std::size_t>(i) % kLines.size()];
        core::SolveTexts(line[0], line[1], line[2], '.', texts);
        sink = static_cast<float>(texts.x2.size());
    }
}

#if RESOLVENTE_X87_BENCH_REFERENCE
// The same stages on the x87 unit: the reference the software format is
// counted against.
[[gnu::noinline]] void CountSolveX87(
    const std::array<core::Coefficients, kLines.size()>& equations) {
    for (int i = 0; i < kOperations; ++i) {
        const auto& e = equations[static_cast<std::size_t>(i) % equations.size()];
        sink = bench::x87::ComputeRootsX87(e.a, e.b, e.c).second;
    }
}

[[gnu::noinline]] void CountWholeLineX87() {
    core::RootTexts texts;
    for (int i = 0; i < kOperations; ++i) {
        const auto& line = kLines[static_cast<std::size_t>(i) % kLines.size()];
        bench::x87::SolveTextsX87(line[0], line[1], line[2], '.', texts);
        sink = static_cast<float>(texts.x2.size());
    }
}
#endif

}  // namespace

int main() {
    std::array<core::Coefficients, kLines.size()> equations{};
    std::array<core::RootValues, kLines.size()> roots{};
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        equations[i] = core::ReadCoefficients(kLines[i][0], kLines[i][1], kLines[i][2], '.');
        roots[i] = core::ComputeRoots(equations[i].a, equations[i].b, equations[i].c);
    }
    CountConvertLine();
    CountSolve(equations);
    CountFormatBothRoots(roots);
    CountWholeLine();
#if RESOLVENTE_X87_BENCH_REFERENCE
    CountSolveX87(equations);
    CountWholeLineX87();
#endif
    std::printf("%d operations per stage\n", kOperations);
    return 0;
}
