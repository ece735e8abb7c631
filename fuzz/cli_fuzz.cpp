// resolvente-cli's own parsing: the input is split at NUL bytes into
// command-line arguments for the option parser, and the same bytes are read
// as a batch input file. Besides crashes and sanitizer reports, a broken
// promise is a finding: a usage error on more than one line, a refused
// separator accepted, a solve without three texts, or a batch output whose
// line N does not answer input line N.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "batch_file.h"
#include "core/solve_line.h"
#include "options.h"
#include "output.h"

namespace {

void Require(bool promise) {
    if (!promise) std::abort();
}

char CheckOptions(const std::vector<std::string>& arguments, char regionalSeparator) {
    const cli::ParseResult parsed = cli::ParseOptions(arguments, regionalSeparator);
    if (!parsed.options) {
        Require(!parsed.error.empty());
        for (const char ch : parsed.error) Require(ch != '\n' && ch != '\r');
        return regionalSeparator;
    }
    const cli::Options& options = *parsed.options;
    if (options.separator)
        Require(cli::SeparatorProblem(std::string(1, *options.separator)).empty());
    const char separator = options.separator.value_or(regionalSeparator);
    if (options.mode == cli::Options::Mode::Solve) {
        Require(options.operands.size() == 3);
        core::SolveLine(options.operands[0], options.operands[1], options.operands[2], separator);
    }
    return separator;
}

void CheckBatch(std::string_view input, char separator) {
    // One file and one read buffer for the whole run, as the program keeps
    // one buffer for all its files.
    static const int fd = memfd_create("cli_fuzz", MFD_CLOEXEC);
    static cli::LineBuffer buffer;
    Require(fd >= 0 && ftruncate(fd, 0) == 0 && lseek(fd, 0, SEEK_SET) == 0);
    Require(write(fd, input.data(), input.size()) == static_cast<ssize_t>(input.size()));
    Require(lseek(fd, 0, SEEK_SET) == 0);
    // Nothing is ever flushed: the whole answer stays in the buffer.
    cli::Output output(-1, std::numeric_limits<std::size_t>::max());
    cli::BatchSolver solver(separator, output);
    Require(cli::AnswerFile(fd, solver, buffer, nullptr) == 0);

    // A byte-order mark opening the file is skipped: a file of nothing else
    // holds no line.
    std::string_view lines = input;
    if (lines.starts_with("\xEF\xBB\xBF")) lines.remove_prefix(3);
    std::size_t inputLines = 0;
    for (const char ch : lines) inputLines += ch == '\n' ? 1 : 0;
    if (!lines.empty() && lines.back() != '\n') ++inputLines;
    const std::string& answers = output.Buffer();
    std::size_t answerLines = 0;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (answers[i] != '\n') continue;
        const std::string_view line(answers.data() + lineStart, i - lineStart);
        // "X1<TAB>X2" (one TAB) or "error<TAB>...".
        Require(line.rfind("error\t", 0) == 0 ||
                (line.find('\t') != std::string_view::npos && line.find('\t') == line.rfind('\t')));
        ++answerLines;
        lineStart = i + 1;
    }
    Require(lineStart == answers.size());
    Require(answerLines == inputLines);
    Require(solver.LinesAnswered() == inputLines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> arguments;
    std::size_t start = 0;
    for (std::size_t nul; (nul = input.find('\0', start)) != std::string_view::npos;
         start = nul + 1) {
        arguments.emplace_back(input.substr(start, nul - start));
    }
    arguments.emplace_back(input.substr(start));
    CheckOptions(arguments, ',');
    CheckBatch(input, CheckOptions(arguments, '.'));
    return 0;
}
