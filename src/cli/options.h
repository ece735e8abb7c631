#pragma once
// Command-line options of resolvente-cli.

#include <optional>
#include <string>
#include <vector>

namespace cli {

struct Options {
    enum class Mode { Solve, Batch, Help, Version };
    Mode mode = Mode::Solve;
    std::optional<char> separator;          // --separator C; else the regional settings'
    std::vector<std::string> coefficients;  // the three field texts, as typed
};

struct ParseResult {
    std::optional<Options> options;  // empty on a usage error
    std::string error;
};

// A leading "-" followed by a digit or the decimal separator is a coefficient,
// not an option ("-3", "-.5", "-,5" with ","); "--" ends the options.
ParseResult ParseOptions(const std::vector<std::string>& arguments, char regionalSeparator);

extern const char* const kUsage;

}  // namespace cli
