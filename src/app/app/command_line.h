#pragma once
// The program's command line, read once at start-up: the questions the
// program answers without opening a window, and how the main window first
// appears.

#include <cstdio>
#include <span>

#include "vcl/types.h"

namespace app {

struct CommandLine {
    enum class Request { OpenWindows, ShowHelp, ShowVersion };
    // "--help" (or "-h") asks for the usage, "--version" (or "-V") for the
    // program's name and version; the first of them on the command line
    // decides. Either means no window opens.
    Request request = Request::OpenWindows;
    // After the X Toolkit convention: "-iconic" starts minimised,
    // "--maximized" maximised, anything else normal; the last of the two
    // that appears wins.
    vcl::TWindowState showState = vcl::TWindowState::wsNormal;
};

// Every other argument is ignored. The first argument is the program itself.
CommandLine ParseCommandLine(std::span<const char* const> arguments);

// Prints what a ShowHelp or ShowVersion request asks for on `out`; returns
// the exit code. Needs no display.
int AnswerRequest(CommandLine::Request request, std::FILE* out);

}  // namespace app
