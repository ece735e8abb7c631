#pragma once
// The choice of the window system at start-up, before Qt is asked to open
// a display.

#include <string>
#include <string_view>

namespace vcl {

// Which window system to run on, decided from the environment before the
// application object is made. Wayland lets no program place its windows,
// and these windows open where their layouts put them, so an X server, when
// there is one (DISPLAY, Xwayland under a Wayland session), is preferred
// unless the user chose a platform (QT_QPA_PLATFORM).
struct TWindowSystemChoice {
    std::string platform;  // what QT_QPA_PLATFORM is to be; empty: leave it
    std::string problem;   // why no window can be shown; empty when one can
};
TWindowSystemChoice ChooseWindowSystem(std::string_view chosenPlatform,
                                       std::string_view waylandDisplay, std::string_view display);

// Applies ChooseWindowSystem to this process's environment and, for X11,
// checks that the X server answers. Returns the problem that stops the
// program from showing any window (a missing or unreachable display), or
// an empty text. Must run before the application object is made: Qt ends
// the process when it finds no display.
std::string PrepareWindowSystem();

// Whether a Wayland compositor listens at the socket `waylandDisplay` names
// (a name under `runtimeDir`, or an absolute path) and answers within a few
// seconds.
bool WaylandCompositorAnswers(std::string_view waylandDisplay, std::string_view runtimeDir);

// Qt ends the process with an abort when its platform cannot start (a
// platform plugin missing or failing). From this call until
// WindowSystemStarted, such an end is one line "programName: ..." on
// standard error and exit code 1 instead; Qt's other messages meanwhile are
// held back, and passed on once the start has succeeded. For the rest of the
// run, the X connection breaking ends the process the same way, with one
// line and no more.
void GuardWindowSystemStart(std::string programName);
void WindowSystemStarted();

}  // namespace vcl
