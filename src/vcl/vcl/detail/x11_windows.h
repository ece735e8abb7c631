#pragma once
// What the layer tells the X11 window system about its top-level windows,
// and what it reads back. Every call does nothing (or finds nothing) on
// another window system, such as the offscreen one of the tests.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace vcl::x11 {

// The identity every window of the program carries (WM_CLASS), so that a
// task bar groups them under one entry and finds the desktop entry.
struct TWindowClass {
    std::string instance;
    std::string className;
};
void SetWindowClass(TWindowClass windowClass);

enum class TTaskBarEntry { Own, None };

// Sets the window's class and, for a window with no entry of its own, asks
// task bars and pagers to leave it out. Call it while the window is
// unmapped, just before it is shown: window managers read these properties
// when they take the window on, and drop them when it is withdrawn.
void PrepareToMap(QWidget* window, TTaskBarEntry entry);

// Puts the unmapped `window` on the workspace `companion` is on, where the
// window manager says which that is: mapped again, a window comes back on
// the program's workspace rather than wherever the user is.
void JoinDesktopOf(QWidget* window, const QWidget* companion);

// The given top-level windows as the X server stacks them, highest first;
// empty when the window system cannot say.
std::vector<QWidget*> HighestFirst(const std::vector<QWidget*>& windows);

// Calls `touched` with the top-level window a user clicks into or the
// window manager gives the focus to, even a window that takes no input
// while a modal box is open.
void WatchUserTouches(std::function<void(QWidget* window)> touched);

// Starts following the X events Qt receives: the time of the latest one is
// the timestamp of the layer's own requests, and key and button
// presses are counted.
void WatchEvents();

// A server time read from an event before Qt's other filters see it.
void NoteServerTime(std::uint32_t time);

// Key and button presses the program has received so far.
unsigned long UserInputCount();

// Asks the window manager to activate the window (a _NET_ACTIVE_WINDOW
// message from an application, with the latest event time as the user's
// time). False where no window manager takes such requests.
bool RequestActivation(QWidget* window);

// The window the window manager reports active: one of the program's
// top-level windows, none (nullptr) when another or no window is, nothing
// when it does not say.
std::optional<QWidget*> ManagerActiveWindow();

}  // namespace vcl::x11
