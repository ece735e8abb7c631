#include "vcl/window_system.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace vcl {

namespace {

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

TWindowSystemChoice ChooseWindowSystem(std::string_view chosenPlatform,
                                       std::string_view waylandDisplay, std::string_view display) {
    if (!chosenPlatform.empty()) {
        // The user's choice stands; only an X11 one without an X server
        // cannot work at all.
        if (chosenPlatform.starts_with("xcb") && display.empty())
            return {{},
                    "no X display to show the windows on (QT_QPA_PLATFORM is xcb and DISPLAY is "
                    "not set)"};
        return {};
    }
    if (!display.empty()) return {"xcb", {}};
    if (!waylandDisplay.empty()) return {};
    return {{}, "no display to show the windows on (neither DISPLAY nor WAYLAND_DISPLAY is set)"};
}

std::string PrepareWindowSystem() {
    const TWindowSystemChoice choice = ChooseWindowSystem(
        Environment("QT_QPA_PLATFORM"), Environment("WAYLAND_DISPLAY"), Environment("DISPLAY"));
    if (!choice.problem.empty()) return choice.problem;
    if (!choice.platform.empty()) setenv("QT_QPA_PLATFORM", choice.platform.c_str(), 1);
    if (!Environment("QT_QPA_PLATFORM").starts_with("xcb")) return {};
    // Qt aborts when the X server does not answer; ask it first.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (answered) return {};
    return "cannot open the X display \"" + std::string(Environment("DISPLAY")) + '"';
}

}  // namespace vcl
