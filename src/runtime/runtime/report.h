#pragma once
// Texts of the application frame that do not need a window system.

#include <string>
#include <string_view>

namespace runtime {

// The error report's text: the fault's message, with "." appended when the
// message is not empty and its last byte is above "." (code 46).
//   "Floating point overflow" -> "Floating point overflow."
//   "Why?" -> "Why?."     "Done." -> "Done."     "(x)" -> "(x)"     "" -> ""
std::string ErrorReportText(std::string_view message);

// The fatal start-up box's text: the fault's class, the executable's file
// name and the fault's message.
//   ("EZeroDivide", "Resolvente", "Floating point division by zero")
//     -> "Exception EZeroDivide in module Resolvente.\nFloating point division by zero"
std::string FatalErrorText(std::string_view className, std::string_view module,
                           std::string_view message);

// The application title from the executable's path: what follows the last
// "/", cut at its first ".", with every character after the first lower-cased.
//   "/usr/bin/SOLVER.EXE" -> "Solver"   "solver.new.exe" -> "solver"
//   "/opt/Quad Solver.exe" -> "Quad solver"
std::string ApplicationTitle(std::string_view executablePath);

}  // namespace runtime
