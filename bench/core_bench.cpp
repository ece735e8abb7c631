// Micro-benchmarks of the numeric core: each stage alone, then a whole line
// (three texts in, two texts out). Every benchmark reports the median (and
// mean, deviation) of ten repetitions; see bench/README.md.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "core/convert.h"
#include "core/format.h"
#include "core/roots.h"
#include "core/solve_line.h"
#include "typical_lines.h"
#if RESOLVENTE_X87_BENCH_REFERENCE
#include "x87_reference/x87_line.h"
#endif

namespace {

using bench::kLines;

// Times one number's path from text through the extended format to a single, using only the middle
// text of each line. The index wraps around, so the iterations cycle through all the sample lines
// instead of repeating one input.
void Convert(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& line = kLines[i++ % kLines.size()];
        // DoNotOptimize makes the result count as used; otherwise the compiler could drop the
        // conversion being timed.
        benchmark::DoNotOptimize(core::StoreSingle(core::TextToExtended(line[1], '.')));
    }
}
BENCHMARK(Convert)->Repetitions(10)->ReportAggregatesOnly(true);

// The three texts of a line, as the solver reads them.
void ConvertLine(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& line = kLines[i++ % kLines.size()];
        benchmark::DoNotOptimize(core::ReadCoefficients(line[0], line[1], line[2], '.'));
    }
}
BENCHMARK(ConvertLine)->Repetitions(10)->ReportAggregatesOnly(true);

// A pasted wall of digits: the cost should grow with the length, no faster.
void ConvertLongText(benchmark::State& state) {
    // The only nonzero digit comes last, after as many zeros as the argument says, so the value is
    // not zero and the text is three characters longer than the argument.
    const std::string text =
        "0." + std::string(static_cast<std::size_t>(state.range(0)), '0') + "1";
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::ParseExtended(text, '.'));
    }
    // Gives the library the length for this run, which Complexity() needs to fit a growth curve
    // over the runs.
    state.SetComplexityN(state.range(0));
}
// The lengths go up by a factor of 8 from 1024 to 4194304, which makes five sizes.
BENCHMARK(ConvertLongText)->RangeMultiplier(8)->Range(1 << 10, 1 << 22)->Complexity();

void Solve(benchmark::State& state) {
    // The texts are converted before the timed loop, so the figure covers ComputeRoots alone.
    std::array<core::Coefficients, kLines.size()> equations{};
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        equations[i] = core::ReadCoefficients(kLines[i][0], kLines[i][1], kLines[i][2], '.');
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& e = equations[i++ % equations.size()];
        benchmark::DoNotOptimize(core::ComputeRoots(e.a, e.b, e.c));
    }
}
BENCHMARK(Solve)->Repetitions(10)->ReportAggregatesOnly(true);

void Format(benchmark::State& state) {
    // The values mix a whole number, a negative one, fractions that need rounding to three
    // decimals and a very large one, so that no single case sets the figure.
    const std::array<float, 6> values = {2.0F, -0.281F, 1.41421354F, 0.0625F, 123.456F, 1E20F};
    std::string text;
    std::size_t i = 0;
    for (auto _ : state) {
        // AppendFormatted adds to the text, so without this it would grow with each iteration.
        // Clearing keeps the buffer in practice, which leaves repeated allocation out of the
        // timing.
        text.clear();
        core::AppendFormatted(text, values[i++ % values.size()], core::Decimals::Three, '.');
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(Format)->Repetitions(10)->ReportAggregatesOnly(true);

// Both result texts of a line from its computed roots (real and complex lines).
void FormatBothRoots(benchmark::State& state) {
    // Reading and solving are done here, ahead of the timed loop, which then measures only the
    // making of the two texts.
    std::array<core::RootValues, kLines.size()> roots{};
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        const auto k = core::ReadCoefficients(kLines[i][0], kLines[i][1], kLines[i][2], '.');
        roots[i] = core::ComputeRoots(k.a, k.b, k.c);
    }
    core::RootTexts texts;
    std::size_t i = 0;
    for (auto _ : state) {
        core::FormatRoots(roots[i++ % roots.size()], '.', texts);
        benchmark::DoNotOptimize(texts.x1.data());
        benchmark::DoNotOptimize(texts.x2.data());
    }
}
BENCHMARK(FormatBothRoots)->Repetitions(10)->ReportAggregatesOnly(true);

// Runs all the stages together on each line. The result texts are declared outside the loop, so
// their storage can be reused from one line to the next.
void WholeLine(benchmark::State& state) {
    core::RootTexts texts;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& line = kLines[i++ % kLines.size()];
        core::SolveTexts(line[0], line[1], line[2], '.', texts);
        benchmark::DoNotOptimize(texts.x1.data());
        benchmark::DoNotOptimize(texts.x2.data());
    }
}
BENCHMARK(WholeLine)->Repetitions(10)->ReportAggregatesOnly(true);

#if RESOLVENTE_X87_BENCH_REFERENCE
// The same stages on the x87 unit in long double, for the side-by-side figures.
void ConvertLineX87(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& line = kLines[i++ % kLines.size()];
        // Each field is converted and kept on its own, where ConvertLine gets all three from one
        // ReadCoefficients call.
        for (int field = 0; field < 3; ++field) {
            benchmark::DoNotOptimize(bench::x87::StoreSingleX87(
                bench::x87::TextToX87(line[static_cast<std::size_t>(field)], '.')));
        }
    }
}
BENCHMARK(ConvertLineX87)->Repetitions(10)->ReportAggregatesOnly(true);

void SolveX87(benchmark::State& state) {
    std::array<core::Coefficients, kLines.size()> equations{};
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        // The coefficients come from the same core reader as in Solve, so both benchmarks solve
        // identical equations and differ only in the root computation.
        equations[i] = core::ReadCoefficients(kLines[i][0], kLines[i][1], kLines[i][2], '.');
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& e = equations[i++ % equations.size()];
        benchmark::DoNotOptimize(bench::x87::ComputeRootsX87(e.a, e.b, e.c));
    }
}
BENCHMARK(SolveX87)->Repetitions(10)->ReportAggregatesOnly(true);

// Mirrors WholeLine with the same lines, separator and reused texts, so the two figures can be
// compared directly.
void WholeLineX87(benchmark::State& state) {
    core::RootTexts texts;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& line = kLines[i++ % kLines.size()];
        bench::x87::SolveTextsX87(line[0], line[1], line[2], '.', texts);
        benchmark::DoNotOptimize(texts.x1.data());
        benchmark::DoNotOptimize(texts.x2.data());
    }
}
BENCHMARK(WholeLineX87)->Repetitions(10)->ReportAggregatesOnly(true);
#endif

}  // namespace

int main(int argc, char** argv) {
    // Must come before the run: it takes the library's own options, such as a benchmark filter,
    // out of the arguments.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
