#pragma once
// Work that waits until a window is on the screen and drawn.

#include <functional>

class QWindow;

namespace vcl {

// Calls `then` in the turn after the one in which `window` is first exposed
// (the widgets draw themselves while that exposure is handled).
void AfterFirstExposure(QWindow* window, std::function<void()> then);

}  // namespace vcl
