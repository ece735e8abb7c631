#pragma once
// The program's start-up sequence and its window set.

namespace app {

// Creates the three windows, hidden, in the order Form1, Form2, Form3.
void CreateWindows();

// The whole run; returns the process exit code.
int RunProgram(int argc, char** argv);

}  // namespace app
