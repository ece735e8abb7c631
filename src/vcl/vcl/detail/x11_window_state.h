#pragma once
// A top-level window's state as the X11 window manager keeps it (iconic or
// not, on which workspace), and the requests that bring a window back to
// the user from wherever a manager, a pager or a tool has put it. Every
// call does nothing (or finds nothing) on another window system.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>

class QWidget;

namespace vcl::x11 {

// The workspace `window` has to be moved to so that it shows on the
// `current` one; none when it is there already, is on every workspace
// (0xFFFFFFFF), or either is unknown.
std::optional<std::uint32_t> WorkspaceToMoveTo(std::optional<std::uint32_t> window,
                                               std::optional<std::uint32_t> current);

// ICCCM's WM_STATE of a client window.
enum class TWmState { Withdrawn, Normal, Iconic };
enum class TSkipsTaskBar { Yes, No };
enum class TTaskBarChange { None, DropSkip, RestoreSkip };

// A window that keeps out of the task bar has no way back from the iconic
// state but the task bar: while it is iconic the skip-taskbar state is
// dropped, and when it is shown again it is restored. Remembers which
// windows it dropped the state of.
class TTaskBarWhileIconic {
  public:
    TTaskBarChange StateChanged(std::uint32_t window, TWmState state, TSkipsTaskBar skips);

  private:
    std::set<std::uint32_t> dropped_;
};

// The window manager keeps `window` iconic (WM_STATE), whatever Qt knows.
bool IsIconic(QWidget* window);
// The window manager keeps `window` on a workspace other than the one
// shown (some keep such windows iconic, though nobody minimised them).
bool OnAnotherWorkspace(QWidget* window);
// Another window of the program that is on the screen lies on a workspace
// other than `window`'s (a pager or the user sent it there).
bool OthersOnAnotherWorkspace(QWidget* window);
// Brings `window` to the user: onto the current workspace and out of the
// iconic state (the window manager may still be busy with it on return).
void BringToCurrentWorkspace(QWidget* window);
// The window manager has just made `window` iconic by its own action (a
// minimise button, a pager) and the user has pressed nothing nor chosen a
// window in a task bar since: the activation it then hands to another
// window is not the user's.
bool JustMadeIconicByManager(QWidget* window);
// Raises and activates `window` through the window manager, as the user's
// last click or key press asked for it.
void ActivateForUser(QWidget* window);
// Marks `window` as wanting the user (the task bar shows where it is) until
// it is shown again.
void DemandAttention(QWidget* window);

// Calls `wanted` with a top-level window of the program that the user
// clicks into, even one that takes no input (Qt reads the mouse through the
// X input extension), and with an iconic one that the window manager asks
// to take the focus (a click into a window that hands its focus on to it,
// a task bar activating it), and with one the manager activates on the
// workspace shown while the window it belongs to lies on another.
void WatchWindowsWanted(std::function<void(QWidget* window)> wanted);

// The window manager's WM_STATE of `window` on the server: withdrawn until
// the manager has taken the window on.
TWmState ManagedState(QWidget* window);
// A window manager that says so (EWMH's supporting-WM check) runs: it sets
// WM_STATE on every window it takes on.
bool ManagerRunning();
// Calls `changed` whenever the manager changes the WM_STATE of a top-level
// window of the program.
void WatchManagedStates(std::function<void(QWidget* window, TWmState state)> changed);
// Calls `activated` whenever the manager reports a window active: one of
// the program's, or null for another program's.
void WatchManagerActivations(std::function<void(QWidget* window)> activated);
// Calls `chose` at every key or button the user presses in the program and
// at every window of the program a task bar or a pager activates.
void WatchUserChoices(std::function<void()> chose);

// From now on, windows of the program that keep out of the task bar get an
// entry while they are iconic (see TTaskBarWhileIconic).
void KeepIconicWindowsInTaskBar();

}  // namespace vcl::x11
