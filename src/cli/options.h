#pragma once
// Command-line options of resolvente-cli.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct Options {
    enum class Mode { Solve, Batch, Help, Version };
    enum class Progress { Automatic, Always, Never };
    Mode mode = Mode::Solve;
    std::optional<char> separator;  // --separator C; else the regional settings'
    Progress progress = Progress::Automatic;
    std::vector<std::string> operands;  // Solve: the three field texts; Batch: the files
};

struct ParseResult {
    std::optional<Options> options;  // empty on a usage error
    std::string error;               // one line, no program name: "unknown option '-x'"
};

// Parses the arguments after the program name (getopt_long spellings:
// "--separator C", "--separator=C", "--sep=C", "-s C", "-sC", "-hV", ...).
// A word starting "-s", "-h" or "-V" is an option; otherwise a leading "-"
// followed by a digit or the decimal separator is an operand,
// not an option ("-3", "-.5", and "-,5" when "," is the separator, given
// anywhere on the line or by the locale); "-" alone is an operand too, and
// "--" ends the options. The first --help or --version decides the mode.
ParseResult ParseOptions(const std::vector<std::string>& arguments, char regionalSeparator);

// Why `text` cannot be the decimal separator, or an empty text when it can.
// Refused, since they would make input or output ambiguous: TAB, LF, CR,
// space and every other control character, the digits, "E", "e", "+", "-".
// Only single ASCII characters are accepted: the core reads and writes one
// byte, so a multi-byte UTF-8 character ("·") is refused too.
std::string SeparatorProblem(std::string_view text);

// `text` in single quotes, with control bytes written as \t, \n, \r or \xNN
// so that a message quoting it stays on one line.
std::string Quoted(std::string_view text);

}  // namespace cli
