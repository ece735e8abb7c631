#pragma once
// The layer's one seam to the desktop's window system: what the layer asks
// of it for the program's top-level windows, and what it reports back. The
// forms, the application object and the error report speak to nothing else
// of the window system. Behind it: X11 (desktop/x11/) and, for Qt's
// offscreen platform and Wayland, a desktop that does nothing
// (desktop/none/).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace vcl::desktop {

// ICCCM's WM_STATE of a top-level window: withdrawn until the window manager
// has taken the window on, and again once it has let go of it.
enum class TWmState { Withdrawn, Normal, Iconic };

enum class TTaskBarEntry { Own, None };

// Why a window of the program is wanted by the user while a modal box may
// be open.
enum class TWanted {
    Pressed,          // a button pressed in it (even one that takes no input)
    Focused,          // the focus given to it
    ChosenInTaskBar,  // a task bar or a pager asked the manager for it
    HandedTheFocus,   // iconic, and the manager asked it to take the focus
    Raised,           // raised to the top by the manager (a click on its frame)
    Activated,        // reported active by the manager
};

// What the window system reports, in the order it reports it.
struct TEventSink {
    // The manager changed the WM_STATE of a top-level window of the program.
    std::function<void(QWidget* window, TWmState state)> stateChanged;
    // The manager reports a top-level window of the program active.
    std::function<void(QWidget* window)> managerActivated;
    // The manager restacked the windows (_NET_CLIENT_LIST_STACKING).
    std::function<void()> stackingChanged;
    // The manager showed another workspace, or reported a window active
    // (any program's, or none).
    std::function<void()> desktopChanged;
    // The user pressed a key or a button in the program, or chose one of its
    // windows in a task bar or a pager.
    std::function<void()> userChose;
    // A top-level window of the program the user may want while a modal box
    // is open (a form, or the box itself).
    std::function<void(QWidget* window, TWanted why)> windowWanted;
};

class TDesktop {
  public:
    virtual ~TDesktop() = default;

    // Where the reports go; set once, by the application object.
    virtual void SetEventSink(TEventSink sink) = 0;

    // The identity every window of the program carries (WM_CLASS).
    virtual void SetWindowClass(std::string instance, std::string className) = 0;
    // Properties a window manager reads when it takes a window on: call it
    // while the window is unmapped, just before it is shown.
    virtual void PrepareToMap(QWidget* window, TTaskBarEntry entry) = 0;
    // Puts the unmapped `window` on the workspace `companion` is on.
    virtual void JoinWorkspaceOf(QWidget* window, const QWidget* companion) = 0;

    // A window manager runs that says so: it sets WM_STATE on every window
    // it takes on.
    virtual bool ManagesWindows() = 0;
    virtual TWmState StateOf(QWidget* window) = 0;
    // The given windows as the window system stacks them, highest first;
    // empty when it cannot say.
    virtual std::vector<QWidget*> HighestFirst(const std::vector<QWidget*>& windows) = 0;
    // The manager keeps `window` on a workspace other than the one shown.
    virtual bool OnAnotherWorkspace(QWidget* window) = 0;
    // Another window of the program on the screen lies on a workspace other
    // than `window`'s.
    virtual bool OthersOnAnotherWorkspace(QWidget* window) = 0;
    // The manager has just made `window` iconic by its own action and the
    // user has chosen nothing since: the activation it then hands on to
    // another window is not the user's.
    virtual bool JustMadeIconicByManager(QWidget* window) = 0;
    // `window` is on the workspace shown while the window it belongs to
    // (its transient parent) is on another: some managers follow a window
    // sent to another workspace when they activate it.
    virtual bool LeftItsOwnerBehind(QWidget* window) = 0;

    // The newest server time the program has read from any event.
    virtual std::uint32_t EventTime() = 0;
    // Asks the manager to activate `window`, with server time `time`. False
    // where no manager takes such requests.
    virtual bool RequestActivation(QWidget* window, std::uint32_t time) = 0;
    // Marks `window` as wanting the user until it is shown again.
    virtual void DemandAttention(QWidget* window) = 0;
    // Onto the current workspace and out of the iconic state.
    virtual void BringToCurrentWorkspace(QWidget* window) = 0;
    // From now on, windows that keep out of the task bar get an entry while
    // they are iconic.
    virtual void KeepIconicWindowsInTaskBar() = 0;

    // The connection to the window system has failed.
    virtual bool ConnectionLost() = 0;
    // What has been asked of the window system goes out now, not when the
    // loop next waits: a map request ahead of long work.
    virtual void SendRequests() = 0;
};

// Before Qt starts, which aborts when its window system does not answer:
// the window system `platform` names (as QT_QPA_PLATFORM does) answers a
// connection of its own. True for platforms it cannot ask.
bool WindowSystemAnswers(std::string_view platform);

// The desktop of this run: X11 where Qt runs on xcb, otherwise one that does
// nothing. Made on first use, once the application object exists.
TDesktop& Desktop();

}  // namespace vcl::desktop
