#pragma once
// Where what the desktop reports goes: the window manager's and the user's
// doings to the window stack, a window the user may want while the error
// box is open to the error report.

namespace vcl {

class TWindowStack;
class TErrorReport;

void RouteDesktopReports(TWindowStack& windows, TErrorReport& report);

}  // namespace vcl
