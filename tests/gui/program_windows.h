#pragma once
// The start of the window tests that work the program's own windows.

#include <string>
#include <vector>

namespace gui_fixture {

// Makes the three windows as the program does at start-up, records every
// error report into `reports` instead of showing a box, and shows the
// welcome window. False when the welcome window did not become active.
bool OpenProgramWindows(std::vector<std::string>& reports);

}  // namespace gui_fixture
