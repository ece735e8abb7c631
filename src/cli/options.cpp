#include "options.h"

#include <getopt.h>

#include <cstring>

namespace cli {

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
    const int argc = at + 1 < arguments.size() ? 3 : 2;
    // argv[argc] is null, as a program's own is: BSD's getopt_long (MinGW's)
    // looks there for a missing option argument.
    char* argv[] = {program.data(), word.data(), argc == 3 ? next.data() : nullptr, nullptr};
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
                    // glibc says ':' only for a missing argument; BSD's
                    // getopt_long also for a value given to an option that
                    // takes none ("--batch=yes"), which glibc calls '?'.
                    if (argument.rfind("--", 0) == 0 && argument.find('=') != std::string::npos) {
                        ended = fail(UnknownOptionError(argument));
                        return false;
                    }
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
    // Refused: what ends a line or a field, what the number grammar reads,
    // and what the answers write besides the separator ("i" ends an
    // imaginary part: with "-s i", "-1i00+2i00i" could be read two ways).
    if (byte <= 0x20 || byte == 0x7F || IsDigit(ch) || ch == 'E' || ch == 'e' || ch == 'i' ||
        ch == '+' || ch == '-') {
        return "separator " + Quoted(text) +
               " would make numbers ambiguous (TAB, LF, CR, space, control characters, digits, "
               "E, e, i, + and - are refused)";
    }
    return {};
}

ParseResult ParseOptions(const std::vector<std::string>& arguments, char regionalSeparator) {
    // The separator decides what a negative coefficient looks like ("-,5"),
    // and it may be given after the coefficient: find it first.
    return Scan(arguments, FindSeparator(arguments).value_or(regionalSeparator));
}

}  // namespace cli
