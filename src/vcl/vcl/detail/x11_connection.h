#pragma once
// Qt's own X connection and the small helpers every X11 detail file needs
// around it. Nothing here on another window system: Connection() is null.

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

namespace vcl::x11 {

// The connection Qt opened, or null when Qt runs on another platform.
xcb_connection_t* Connection();

// A reply of the X server, freed as xcb asks.
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The atom of `name`, asked of the server once per run.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name);

// A key or mouse button pressed or released, whether it came as a core
// event or, as Qt asks for them, through the X input extension (XI2).
struct TUserInput {
    enum class TKind { Press, Release };
    TKind kind;
    bool button;
    xcb_timestamp_t time;
    xcb_window_t window;
};
std::optional<TUserInput> UserInput(const xcb_generic_event_t* event);

}  // namespace vcl::x11
