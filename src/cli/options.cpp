#include "options.h"

namespace cli {

const char* const kUsage =
    "Usage: resolvente-cli [--separator C] A B C\n"
    "       resolvente-cli [--separator C] --batch\n"
    "\n"
    "Solves a*x^2 + b*x + c = 0 in single precision and prints X1 and X2.\n"
    "A, B and C are the coefficient texts exactly as typed into the solver window.\n"
    "\n"
    "  --batch         read lines of three TAB-separated texts from standard input and\n"
    "                  write one line each: X1<TAB>X2, or error<TAB>message\n"
    "  --separator C   use the character C as decimal separator instead of the locale's\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "Exit status: 0 solved (or batch done), 1 fault (message on standard error), 2 usage error.\n";

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool LooksLikeNegativeNumber(const std::string& argument, char separator) {
    return argument.size() >= 2 && argument[0] == '-' &&
           (IsDigit(argument[1]) || argument[1] == separator);
}

ParseResult Failure(std::string message) { return ParseResult{std::nullopt, std::move(message)}; }

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& arguments, char regionalSeparator) {
    Options options;
    bool batch = false;
    bool optionsEnded = false;
    // The separator decides what a negative coefficient looks like, so find it first.
    char separator = regionalSeparator;
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--") break;
        if (arguments[i] == "--separator" && arguments[i + 1].size() == 1) {
            separator = arguments[i + 1][0];
        }
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-' &&
                              !LooksLikeNegativeNumber(argument, separator);
        if (!isOption) {
            options.coefficients.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            options.mode = Options::Mode::Help;
            return ParseResult{options, {}};
        } else if (argument == "--version") {
            options.mode = Options::Mode::Version;
            return ParseResult{options, {}};
        } else if (argument == "--batch") {
            batch = true;
        } else if (argument == "--separator") {
            if (i + 1 >= arguments.size()) return Failure("--separator needs a character");
            const std::string& value = arguments[++i];
            if (value.size() != 1) {
                return Failure("--separator takes exactly one single-byte character, not '" +
                               value + "'");
            }
            options.separator = value[0];
        } else {
            return Failure("unknown option '" + argument + "'");
        }
    }
    if (batch) {
        if (!options.coefficients.empty()) return Failure("--batch takes no coefficients");
        options.mode = Options::Mode::Batch;
    } else if (options.coefficients.size() != 3) {
        return Failure("expected three coefficients A B C, got " +
                       std::to_string(options.coefficients.size()));
    }
    return ParseResult{options, {}};
}

}  // namespace cli
