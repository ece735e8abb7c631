// resolvente-cli: the solver's arithmetic from the command line.

#include <cstdio>
#include <string>
#include <vector>

#include "batch.h"
#include "core/extended.h"
#include "core/faults.h"
#include "core/regional.h"
#include "core/report.h"
#include "core/solve_line.h"
#include "options.h"

namespace {

constexpr int kSolved = 0;
constexpr int kFault = 1;
constexpr int kUsageError = 2;

void Print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

int main(int argc, char** argv) {
    core::InitialiseFpu();
    core::ReadRegionalSettings();

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const cli::ParseResult parsed = cli::ParseOptions(arguments, core::Regional().decimalSeparator);
    if (!parsed.options) {
        Print(stderr, "resolvente-cli: " + parsed.error + "\n\n" + cli::kUsage);
        return kUsageError;
    }
    const cli::Options& options = *parsed.options;
    const char separator = options.separator.value_or(core::Regional().decimalSeparator);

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
    } catch (const core::Exception& fault) {
        Print(stderr, core::ErrorReportText(fault.Message()) + "\n");
        return kFault;
    }
}
