#pragma once
// Start-up inputs that the desktop hands to a new process.

#include <span>
#include <string>
#include <string_view>

#include "vcl/types.h"

namespace vcl {

// The start-up show state from the command line, after the X Toolkit
// convention: "-iconic" starts minimised, "--maximized" maximised, anything
// else normal. The last of the two that appears wins.
TWindowState StartupShowState(std::span<const char* const> arguments);

// The fatal start-up box's text: the fault's class, the executable's file
// name and the fault's message.
std::string FatalErrorText(std::string_view className, std::string_view module,
                           std::string_view message);

}  // namespace vcl
