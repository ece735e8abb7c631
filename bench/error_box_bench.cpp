// How long the error report's box takes to be made and sized for texts of
// growing length, up to a pasted 10 MB entry: the box must appear at once
// whatever the length (it lays out at most a few thousand characters).
// Runs on Qt's offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRect>
#include <string>

#include "vcl/detail/error_box.h"

namespace {

void ErrorBoxForEntry(benchmark::State& state) {
    const std::string text = "'" + std::string(static_cast<size_t>(state.range(0)), '7') +
                             "' is not a valid floating point value.";
    for (auto _ : state) {
        vcl::ErrorBox box(QStringLiteral("Resolvente"), QString::fromStdString(text),
                          vcl::TMessageBoxIcon::Error);
        box.FitInto(QRect(0, 0, 1280, 1024));
        benchmark::DoNotOptimize(box.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(ErrorBoxForEntry)
    ->Arg(400)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
