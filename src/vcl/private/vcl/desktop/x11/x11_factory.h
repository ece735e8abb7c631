#pragma once
// The X11 desktop, where Qt runs on xcb: made over Qt's own connection, its
// event filter installed. Null on any other platform.

#include <memory>

#include "vcl/desktop/desktop.h"

namespace vcl::desktop::x11 {

std::unique_ptr<TDesktop> MakeDesktop();

// The X server of DISPLAY answers a connection of its own (asked before Qt
// starts, since Qt aborts when it does not).
bool DisplayAnswers();

}  // namespace vcl::desktop::x11
