#pragma once
// The program's start-up sequence and its window set.

#include <functional>

#include "vcl/types.h"

namespace app {

// Creates the three windows, hidden, in the order Form1, Form2, Form3.
void CreateWindows();

// The whole run; returns the process exit code: 0 after a normal end, 1 when
// there is no display to show the windows on or the screen is one they cannot
// be drawn on (either said in one line on standard error), or creating the
// windows failed. The main window first appears in `showState`.
int RunProgram(int argc, char** argv, vcl::TWindowState showState,
               const std::function<void()>& createWindows = CreateWindows);

}  // namespace app
