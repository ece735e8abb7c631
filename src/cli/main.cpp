// resolvente-cli: the solver's arithmetic from the command line.

#include <cstdio>
#include <string>
#include <vector>

#include "batch.h"
#include "core/solve_line.h"
#include "options.h"
#include "runtime/extended.h"
#include "runtime/faults.h"
#include "runtime/regional.h"
#include "runtime/report.h"

namespace {

constexpr int kSolved = 0;
constexpr int kFault = 1;
constexpr int kUsageError = 2;

void Print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

int main(int argc, char** argv) {
    runtime::InitialiseFpu();
    runtime::ReadRegionalSettings();

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const cli::ParseResult parsed =
        cli::ParseOptions(arguments, runtime::Regional().decimalSeparator);
    if (!parsed.options) {
        Print(stderr, "resolvente-cli: " + parsed.error + "\n\n" + cli::kUsage);
        return kUsageError;
    }
    const cli::Options& options = *parsed.options;
    const char separator = options.separator.value_or(runtime::Regional().decimalSeparator);

    switch (options.mode) {
        case cli::Options::Mode::Help:
            Print(stdout, cli::kUsage);
            return kSolved;
        case cli::Options::Mode::Version:
            Print(stdout, std::string("resolvente-cli ") + RESOLVENTE_VERSION + "\n");
            return kSolved;
        case cli::Options::Mode::Batch:
            if (!cli::RunBatch(stdin, stdout, separator)) {
                std::perror("resolvente-cli");
                return kFault;
            }
            return kSolved;
        case cli::Options::Mode::Solve:
            break;
    }
    try {
        core::RootTexts texts;
        core::SolveTexts(options.coefficients[0], options.coefficients[1], options.coefficients[2],
                         separator, texts);
        Print(stdout, texts.x1 + "\n" + texts.x2 + "\n");
        return kSolved;
    } catch (const runtime::Exception& fault) {
        Print(stderr, runtime::ErrorReportText(fault.Message()) + "\n");
        return kFault;
    }
}
