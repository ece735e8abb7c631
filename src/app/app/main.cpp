/*
 * Parses the arguments, then either answers a help or version request on standard output or starts
 * the window run, whose result becomes the exit code.
 */
#include <cstdio>
#include <span>

#include "app/command_line.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    // Answered before anything touches the window system.
    const app::CommandLine commandLine =
        app::ParseCommandLine(std::span<const char* const>(argv, static_cast<std::size_t>(argc)));
    if (commandLine.request != app::CommandLine::Request::OpenWindows)
        return app::AnswerRequest(commandLine.request, stdout);
    return app::RunProgram(argc, argv, commandLine.showState);
}
