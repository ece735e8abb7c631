#pragma once
// The command-line questions the program answers without opening a window.

#include <cstdio>
#include <optional>
#include <span>

namespace app {

// "--help" (or "-h") prints the usage, "--version" (or "-V") the program's
// name and version, both on `out`; the first of them on the command line
// decides. Returns the exit code when one was answered, nothing otherwise
// (the start-up options "-iconic" and "--maximized" and every other argument
// are left to the windows). Needs no display.
std::optional<int> AnswerCommandLine(std::span<const char* const> arguments, std::FILE* out);

}  // namespace app
