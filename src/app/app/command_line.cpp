/*
 * Turns the program's arguments into a CommandLine value and answers the requests that need no
 * window. ParseCommandLine only fills in the value and prints nothing; the caller looks at its
 * request and passes anything but OpenWindows to AnswerRequest, which writes the text to the given
 * stream and returns the exit code. Neither function keeps state between calls.
 */
#include "app/command_line.h"

#include <string_view>

namespace app {

namespace {

// The manual page is made from this text at build time (help2man), so the
// usage is written once; packaging/man/resolvente.h2m adds what only a manual
// has.
constexpr std::string_view kUsage =
    "Usage: resolvente [-iconic | --maximized]\n"
    "  or:  resolvente --help | --version\n"
    "\n"
    "Opens the welcome window of Resolvente, which solves quadratic equations\n"
    "a*x^2 + b*x + c = 0 in single precision; its button opens the solver window.\n"
    "\n"
    "Options:\n"
    "  -iconic        start minimised: only the task-bar entry shows, and\n"
    "                 restoring it shows the welcome window in its normal state\n"
    "  --maximized    start with the welcome window maximised\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Of -iconic and --maximized the last one given wins; other arguments are ignored.\n"
    "\n"
    "Exit status:\n"
    "  0  the welcome window was closed, or --help or --version answered\n"
    "  1  the windows could not be shown or created (one line on standard error)\n"
    "\n"
    "Environment:\n"
    "  LC_ALL, LC_NUMERIC, LANG\n"
    "                 the decimal separator for reading and writing numbers: the\n"
    "                 numeric locale's one character; \".\" when it cannot be read\n"
    "                 or is longer than one byte (under es_AR.UTF-8: 1,5)\n"
    "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG\n"
    "                 the language of the texts that come from Qt itself, such as\n"
    "                 the fields' context menu and the error box's button; the\n"
    "                 program's own texts are always Spanish\n";

// Writes by length, so the text needs no terminating null and a "%" in it has no special meaning.
void Print(std::FILE* out, std::string_view text) { std::fwrite(text.data(), 1, text.size(), out); }

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
    CommandLine line;
    bool requestGiven = false;
    // Starts at 1 to pass over the program's own name; with no further arguments the defaults of
    // CommandLine stand.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        // A string_view must not be built from a null pointer, so a null entry is passed over.
        if (!arguments[i]) continue;
        const std::string_view argument(arguments[i]);
        if (argument == "-iconic") {
            // Each match overwrites the one before: "--maximized -iconic" ends as wsMinimized.
            line.showState = vcl::TWindowState::wsMinimized;
        } else if (argument == "--maximized") {
            line.showState = vcl::TWindowState::wsMaximized;
        } else if (!requestGiven && (argument == "--help" || argument == "-h")) {
            // Once requestGiven is set, neither request branch can match again: "--version --help"
            // stays ShowVersion. The window options are still read after it.
            line.request = CommandLine::Request::ShowHelp;
            requestGiven = true;
        } else if (!requestGiven && (argument == "--version" || argument == "-V")) {
            line.request = CommandLine::Request::ShowVersion;
            requestGiven = true;
        }
    }
    return line;
}

int AnswerRequest(CommandLine::Request request, std::FILE* out) {
    switch (request) {
        case CommandLine::Request::ShowHelp:
            Print(out, kUsage);
            return 0;
        case CommandLine::Request::ShowVersion:
            // Adjacent literals are joined at compile time, so RESOLVENTE_VERSION must expand to a
            // string literal.
            Print(out, "resolvente " RESOLVENTE_VERSION "\n");
            return 0;
        // With no default label, a compiler can warn when a new Request value has no case here.
        case CommandLine::Request::OpenWindows:
            break;
    }
    return 0;
}

}  // namespace app
