#include <cstdio>
#include <span>

#include "app/command_line.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    // Answered before anything touches the window system.
    if (const auto exitCode = app::AnswerCommandLine(
            std::span<const char* const>(argv, static_cast<std::size_t>(argc)), stdout))
        return *exitCode;
    return app::RunProgram(argc, argv);
}
