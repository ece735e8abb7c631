#pragma once
// Texts of the application frame that do not need a window system.

#include <string>
#include <string_view>

namespace core {

// The error report's text: the fault's message, with "." appended when the
// message is not empty and its last byte is above "." (code 46).
//   "Floating point overflow" -> "Floating point overflow."
//   "Why?" -> "Why?."     "Done." -> "Done."     "(x)" -> "(x)"     "" -> ""
std::string ErrorReportText(std::string_view message);

// The application title from the executable's path: what follows the last
// "/", cut at its first ".", with every character after the first lower-cased.
//   "/usr/bin/SOLVER.EXE" -> "Solver"   "solver.new.exe" -> "solver"
//   "/opt/Quad Solver.exe" -> "Quad solver"
std::string ApplicationTitle(std::string_view executablePath);

}  // namespace core
