#include "options.h"

#include <getopt.h>

#include <cstring>

namespace cli {

const char* const kUsage =
    "Usage: resolvente-cli [-s C] A B C\n"
    "       resolvente-cli [-s C] [--progress] --batch [FILE]...\n"
    "\n"
    "Solves a*x^2 + b*x + c = 0 in single precision and prints X1 and X2, one per\n"
    "line. A, B and C are the coefficient texts exactly as typed into the solver\n"
    "window: blanks (spaces) around a number are allowed, \"E\" starts an exponent.\n"
    "A leading \"-\" followed by a digit or the decimal separator is a coefficient\n"
    "(\"-3\", \"-.5\"), not an option, even when -s comes after it; \"-\" alone is\n"
    "a text too, and \"--\" ends the options. A word starting -s, -h or -V is\n"
    "always that option, whatever the separator (with \"s\" write -0s5, not -s5).\n"
    "\n"
    "Options:\n"
    "  -s, --separator=C  the decimal separator for reading and writing numbers,\n"
    "                     instead of the locale's (LC_NUMERIC). One ASCII character;\n"
    "                     refused as ambiguous: TAB, LF, CR, space and the other\n"
    "                     control characters, digits, E, e, + and - (so \"-s -\"\n"
    "                     is refused). Multi-byte (UTF-8) characters are not\n"
    "                     supported.\n"
    "      --batch        solve the lines of each FILE, or of standard input when\n"
    "                     there is no FILE or the FILE is \"-\"\n"
    "      --progress     draw a progress line on standard error while solving\n"
    "      --no-progress  never draw it\n"
    "  -h, --help         show this text\n"
    "  -V, --version      show the version\n"
    "\n"
    "Batch input and output:\n"
    "  Every input line \"A<TAB>B<TAB>C\" gets one output line \"X1<TAB>X2\" or\n"
    "  \"error<TAB>MESSAGE\", in order: output line N always answers input line N,\n"
    "  and the run goes on after an error line.\n"
    "  - A line ends at LF. A CR just before the LF (files saved on Windows), or at\n"
    "    the very end of a FILE, belongs to the line ending; other CRs are text.\n"
    "  - The last line of a FILE needs no LF. FILEs are read one after another;\n"
    "    each one ends its own last line. A UTF-8 byte order mark at the start of\n"
    "    a FILE is skipped.\n"
    "  - A blank line gets \"error<TAB>blank line: expected 3 TAB-separated fields\";\n"
    "    other than three fields gets \"error<TAB>expected 3 TAB-separated fields,\n"
    "    found N\". A text that is no number, or a floating-point fault, gets the\n"
    "    error report's text: \"error<TAB>Floating point division by zero.\"\n"
    "  - The progress line (file, percentage, lines, lines per second) is drawn with\n"
    "    --progress, or by itself when standard error is a terminal, standard output\n"
    "    is not, and the input is a file of 4 MiB or more.\n"
    "\n"
    "Exit status:\n"
    "  0  solved; in batch mode: every input read and every answer written (error\n"
    "     lines are answers)\n"
    "  1  a fault in one-shot mode (the error report's text alone on standard error,\n"
    "     e.g. \"Floating point division by zero.\"), a FILE that cannot be read (the\n"
    "     other FILEs are still solved), or a write error on standard output\n"
    "     (reported once; a closed pipe, as in \"| head -1\", ends quietly)\n"
    "  2  usage error (one line on standard error)\n"
    "\n"
    "Examples:\n"
    "  resolvente-cli 1 -3 2                      prints 2.000 and 1.000\n"
    "  resolvente-cli --separator=, 1 -3,5 0      prints 3,500 and 0,000\n"
    "  printf '1\\t-3\\t2\\r\\n' | resolvente-cli --batch    prints 2.000<TAB>1.000\n"
    "  resolvente-cli --batch --progress big.tsv > roots.tsv\n";

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool IsAsciiLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// While looking for the separator itself, only arguments that can be options
// at all ("-" and a letter, or "--") are read as options.
bool CanBeOption(const std::string& argument) {
    return argument.size() >= 2 && argument[0] == '-' &&
           (argument[1] == '-' || IsAsciiLetter(argument[1]));
}

// The length of the UTF-8 character that `text` starts with and holds
// exactly, or 0 when it is not exactly one well-formed multi-byte character.
std::size_t SingleUtf8CharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    if (length == 0 || text.size() != length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

enum LongOnly : int { kBatch = 256, kProgress, kNoProgress };

// ':' first: a missing argument is reported as ':' rather than '?'.
constexpr std::string_view kShortOptions = "+:s:hV";

// "-s", "-h", "-V" and clusters starting with them are always options: with
// "s" as the separator, "-s" is the option, never the number -0.
bool IsShortOptionLetter(char ch) {
    return IsAsciiLetter(ch) && kShortOptions.find(ch) != std::string_view::npos;
}

// An argument that getopt_long is to read. Negative coefficients and "-"
// alone are operands whatever getopt would make of them.
bool IsOption(const std::string& argument, char separator) {
    if (argument.size() < 2 || argument[0] != '-') return false;
    return IsShortOptionLetter(argument[1]) || (!IsDigit(argument[1]) && argument[1] != separator);
}

const option kLongOptions[] = {
    {"batch", no_argument, nullptr, kBatch},
    {"help", no_argument, nullptr, 'h'},
    {"no-progress", no_argument, nullptr, kNoProgress},
    {"progress", no_argument, nullptr, kProgress},
    {"separator", required_argument, nullptr, 's'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The usage error for getopt's '?' on `argument` (the word it was reading).
std::string UnknownOptionError(const std::string& argument) {
    if (argument.rfind("--", 0) != 0) return "unknown option " + Quoted(argument);
    const std::string name = argument.substr(0, argument.find('='));
    if (name.size() < argument.size()) {
        for (const option* known = kLongOptions; known->name != nullptr; ++known) {
            if (std::string_view(known->name).rfind(name.substr(2), 0) == 0) {
                return "option '--" + std::string(known->name) + "' takes no value";
            }
        }
    }
    return "unknown option " + Quoted(name);
}

// getopt_long reads the option word arguments[at] on its own (and the next
// word when it is an option's argument): "prog", the word, the next word.
// `each` gets every option's code and argument (nullptr when it has none)
// until it returns false. Returns how many words were read.
template <typename Each>
std::size_t ReadOptionWord(const std::vector<std::string>& arguments, std::size_t at, Each each) {
    std::string program = "resolvente-cli";
    std::string word = arguments[at];
    std::string next = at + 1 < arguments.size() ? arguments[at + 1] : std::string();
    char* argv[] = {program.data(), word.data(), next.data(), nullptr};
    const int argc = at + 1 < arguments.size() ? 3 : 2;
    optind = 0;  // start afresh (glibc): no state from an earlier word
    opterr = 0;
    while (optind < 2) {
        const int code = getopt_long(argc, argv, kShortOptions.data(), kLongOptions, nullptr);
        if (code == -1 || !each(code, static_cast<const char*>(optarg))) break;
    }
    return optind > 2 ? 2 : 1;
}

// The last acceptable separator given, or nothing. Only words that can be
// options at all are read as options here, and nothing is reported: the
// separator is needed before the words can be told apart.
std::optional<char> FindSeparator(const std::vector<std::string>& arguments) {
    std::optional<char> separator;
    for (std::size_t i = 0; i < arguments.size();) {
        const std::string& argument = arguments[i];
        if (argument == "--") break;
        if (!CanBeOption(argument)) {
            ++i;
            continue;
        }
        i += ReadOptionWord(arguments, i, [&separator](int code, const char* value) {
            if (code == 's' && SeparatorProblem(value).empty()) separator = value[0];
            return true;
        });
    }
    return separator;
}

// One run over the arguments; `separator` tells negative coefficients from
// options.
ParseResult Scan(const std::vector<std::string>& arguments, char separator) {
    Options options;
    bool batch = false;
    bool optionsEnded = false;
    const auto fail = [](std::string message) {
        return ParseResult{std::nullopt, std::move(message)};
    };
    std::optional<ParseResult> ended;  // by --help, --version or a usage error
    for (std::size_t i = 0; i < arguments.size();) {
        const std::string& argument = arguments[i];
        if (optionsEnded || !IsOption(argument, separator)) {
            options.operands.push_back(argument);
            ++i;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            ++i;
            continue;
        }
        i += ReadOptionWord(arguments, i, [&](int code, const char* value) {
            switch (code) {
                case 'h':
                    options.mode = Options::Mode::Help;
                    ended = ParseResult{options, {}};
                    return false;
                case 'V':
                    options.mode = Options::Mode::Version;
                    ended = ParseResult{options, {}};
                    return false;
                case kBatch:
                    batch = true;
                    return true;
                case kProgress:
                    options.progress = Options::Progress::Always;
                    return true;
                case kNoProgress:
                    options.progress = Options::Progress::Never;
                    return true;
                case 's': {
                    const std::string problem = SeparatorProblem(value);
                    if (!problem.empty()) {
                        ended = fail(problem);
                        return false;
                    }
                    options.separator = value[0];
                    return true;
                }
                case ':':
                    ended =
                        fail(argument.rfind("--", 0) == 0 ? "option '--separator' needs a character"
                                                          : "option '-s' needs a character");
                    return false;
                default:
                    ended = fail(UnknownOptionError(argument));
                    return false;
            }
        });
        if (ended) return *ended;
    }
    if (batch) {
        options.mode = Options::Mode::Batch;
    } else if (options.progress != Options::Progress::Automatic) {
        return fail("--progress and --no-progress only apply to --batch");
    } else if (options.operands.size() != 3) {
        return fail("expected three coefficients A B C, got " +
                    std::to_string(options.operands.size()));
    }
    return ParseResult{options, {}};
}

}  // namespace

std::string Quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "'";
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\t') {
            quoted += "\\t";
        } else if (ch == '\n') {
            quoted += "\\n";
        } else if (ch == '\r') {
            quoted += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        } else {
            quoted += ch;
        }
    }
    quoted += '\'';
    return quoted;
}

std::string SeparatorProblem(std::string_view text) {
    if (text.empty()) return "separator '' must be one character";
    if (text.size() > 1) {
        if (SingleUtf8CharacterLength(text) != 0) {
            return "separator " + Quoted(text) +
                   " is not supported: the separator must be one ASCII character";
        }
        return "separator " + Quoted(text) + " must be one character";
    }
    const char ch = text[0];
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x80) {
        return "separator " + Quoted(text) + " is not supported: the separator must be one " +
               "ASCII character";
    }
    if (byte <= 0x20 || byte == 0x7F || IsDigit(ch) || ch == 'E' || ch == 'e' || ch == '+' ||
        ch == '-') {
        return "separator " + Quoted(text) +
               " would make numbers ambiguous (TAB, LF, CR, space, control characters, digits, "
               "E, e, + and - are refused)";
    }
    return {};
}

ParseResult ParseOptions(const std::vector<std::string>& arguments, char regionalSeparator) {
    // The separator decides what a negative coefficient looks like ("-,5"),
    // and it may be given after the coefficient: find it first.
    return Scan(arguments, FindSeparator(arguments).value_or(regionalSeparator));
}

}  // namespace cli
