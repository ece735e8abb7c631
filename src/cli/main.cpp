// resolvente-cli: the solver's arithmetic from the command line.

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "batch_file.h"
#include "core/solve_line.h"
#include "options.h"
#include "output.h"
#include "platform.h"
#include "progress.h"
#include "runtime/regional.h"
#include "usage.h"

namespace {

constexpr int kSolved = 0;
constexpr int kFailure = 1;
constexpr int kUsageError = 2;

// Files at least this large get the progress line by themselves.
constexpr std::uint64_t kAutomaticProgressBytes = std::uint64_t{4} << 20;

// The result of the write is dropped: a complaint that cannot be written changes neither the flow
// nor the exit status.
void Complain(const std::string& message) {
    cli::WriteAll(STDERR_FILENO, "resolvente-cli: " + message + "\n");
}

// A closed pipe ends the program quietly (as SIGPIPE does when it is not
// ignored); every other write error is reported once.
int WriteFailure(int error) {
    if (error != EPIPE) Complain(std::string("write error: ") + std::strerror(error));
    return kFailure;
}

// Writes the whole of `text` to standard output and closes it, so that a
// late error (a full disk on close) is seen too.
int Emit(const std::string& text) {
    if (const int error = cli::WriteAll(STDOUT_FILENO, text); error != 0) {
        return WriteFailure(error);
    }
    // close() can report an error that every write before it missed, so success is decided only
    // here. EINTR and EBADF are let through: neither tells of lost output.
    if (close(STDOUT_FILENO) != 0 && errno != EINTR && errno != EBADF) {
        return WriteFailure(errno);
    }
    return kSolved;
}

// Fills *size before the choice is made, so a caller that forces progress still gets the file's
// size, or 0 for a pipe or a terminal. The size alone cannot tell an empty file from a pipe, which
// is why `regular` is kept apart.
bool WantsProgress(cli::Options::Progress wanted, int fd, std::uint64_t* size) {
    const std::optional<std::uint64_t> fileSize = cli::RegularFileSize(fd);
    const bool regular = fileSize.has_value();
    *size = fileSize.value_or(0);
    switch (wanted) {
        case cli::Options::Progress::Always:
            return true;
        case cli::Options::Progress::Never:
            return false;
        case cli::Options::Progress::Automatic:
            break;
    }
    // A regular file of 4194304 bytes qualifies and one of 4194303 does not. Standard error must
    // be a terminal and standard output must not be one, or the progress line would be mixed with
    // the answers on one screen.
    return regular && *size >= kAutomaticProgressBytes && isatty(STDERR_FILENO) == 1 &&
           isatty(STDOUT_FILENO) == 0;
}

int RunBatch(const cli::Options& options, char separator) {
    // Declared before the solver, which keeps a reference to it. The one Output, solver and buffer
    // serve all the files, so answers run on from file to file and a buffer grown for one file
    // stays grown for the next.
    cli::Output output(STDOUT_FILENO);
    cli::BatchSolver solver(separator, output);
    cli::LineBuffer buffer;
    std::vector<std::string> files = options.operands;
    if (files.empty()) files.emplace_back("-");
    int status = kSolved;
    for (const std::string& file : files) {
        const bool standardInput = file == "-";
        const std::string name = standardInput ? "standard input" : cli::Quoted(file);
        const int fd = standardInput ? STDIN_FILENO : cli::OpenForReading(file);
        if (fd < 0) {
            // Saved first, because the writes in Flush() may set errno anew.
            const int error = errno;
            output.Flush();  // keep the order of answers and complaints on a terminal
            Complain(name + ": " + std::strerror(error));
            status = kFailure;
            continue;
        }
        std::uint64_t size = 0;
        std::optional<cli::ProgressLine> progress;
        if (WantsProgress(options.progress, fd, &size)) {
            progress.emplace(STDERR_FILENO, standardInput ? "standard input" : file, size);
        }
        const int error = cli::AnswerFile(fd, solver, buffer, progress ? &*progress : nullptr);
        // Standard input stays open: once it was closed, the next open() could be given descriptor
        // 0, and a later "-" would read that file instead.
        if (!standardInput) close(fd);
        // Checked before the read error: with nowhere to write, the remaining files are skipped
        // and the write error is reported after the loop.
        if (output.Failed()) break;
        // An error in one file does not stop the batch; the exit status remembers it while the
        // next files are answered.
        if (error != 0) {
            output.Flush();
            Complain(name + ": " + std::strerror(error));
            status = kFailure;
        }
    }
    // Output has no destructor that writes, so the answers still gathered need this last flush
    // before the error check and the close.
    output.Flush();
    if (output.Failed()) return WriteFailure(output.Error());
    if (close(STDOUT_FILENO) != 0 && errno != EINTR && errno != EBADF) {
        return WriteFailure(errno);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    cli::UseBinaryStandardStreams();
    // Has to come before both uses of Regional() below: the parser needs the regional separator to
    // tell "-,5" from an option.
    runtime::ReadRegionalSettings();

    const std::vector<std::string> arguments = cli::ProgramArguments(argc, argv);
    const cli::ParseResult parsed =
        cli::ParseOptions(arguments, runtime::Regional().decimalSeparator);
    if (!parsed.options) {
        Complain(parsed.error + ". Try 'resolvente-cli --help'.");
        return kUsageError;
    }
    const cli::Options& options = *parsed.options;
    const char separator = options.separator.value_or(runtime::Regional().decimalSeparator);

    switch (options.mode) {
        case cli::Options::Mode::Help:
            return Emit(cli::kUsage);
        case cli::Options::Mode::Version:
            return Emit(std::string("resolvente-cli ") + RESOLVENTE_VERSION + "\n");
        case cli::Options::Mode::Batch:
            try {
                return RunBatch(options, separator);
            } catch (const std::bad_alloc&) {
                // Only a memory limit below what one longest line takes.
                Complain("out of memory");
                return kFailure;
            }
        case cli::Options::Mode::Solve:
            break;
    }
    // The three operands are there: outside batch mode, the parser turns any other count into a
    // usage error.
    const core::LineOutcome outcome =
        core::SolveLine(options.operands[0], options.operands[1], options.operands[2], separator);
    if (outcome.kind != core::LineOutcome::Kind::Roots) {
        // Exactly the error report's text: scripts compare it.
        const core::FaultReport report = core::ReportOf(outcome);
        std::string text(report.head);
        text += report.text;
        text += report.tail;
        text += '\n';
        cli::WriteAll(STDERR_FILENO, text);
        return kFailure;
    }
    std::string roots;
    core::AppendRootPair(roots, outcome.roots, separator, '\n');
    roots += '\n';
    return Emit(roots);
}
