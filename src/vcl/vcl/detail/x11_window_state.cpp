#include "vcl/detail/x11_window_state.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/detail/x11_connection.h"
#include "vcl/detail/x11_windows.h"

namespace vcl::x11 {

namespace {

constexpr std::uint32_t kAllWorkspaces = 0xFFFFFFFF;
// _NET_WM_STATE's actions and the source indication of a normal program.
constexpr std::uint32_t kRemove = 0;
constexpr std::uint32_t kAdd = 1;
constexpr std::uint32_t kFromProgram = 1;
constexpr std::uint32_t kFromPager = 2;
// WM_HINTS: the flags word comes first; the urgency flag is bit 8.
constexpr std::uint32_t kUrgencyHint = 1U << 8;
constexpr std::uint32_t kWmHintsWords = 9;
// How soon after a window became iconic a window manager hands the focus
// to another window of its own choice, in the server's time (in
// milliseconds: the program being slow to read it does not count); a
// person takes longer.
constexpr std::int32_t kManagersHandOverMs = 250;

// The 32-bit values of a property; empty when it is missing or of another
// type.
std::vector<std::uint32_t> Words(xcb_connection_t* connection, xcb_window_t window,
                                 xcb_atom_t property, xcb_atom_t type) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->type != type || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::optional<std::uint32_t> Cardinal(xcb_connection_t* connection, xcb_window_t window,
                                      std::string_view property) {
    const auto words = Words(connection, window, Atom(connection, property), XCB_ATOM_CARDINAL);
    if (words.empty()) return std::nullopt;
    return words.front();
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
    const Reply<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
        &std::free);
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

TWmState WmStateOf(xcb_connection_t* connection, xcb_window_t window) {
    const xcb_atom_t wmState = Atom(connection, "WM_STATE");
    const auto words = Words(connection, window, wmState, wmState);
    if (words.empty()) return TWmState::Withdrawn;
    switch (words.front()) {
        case 1:
            return TWmState::Normal;
        case 3:
            return TWmState::Iconic;
        default:
            return TWmState::Withdrawn;
    }
}

bool HasNetWmState(xcb_connection_t* connection, xcb_window_t window, std::string_view state) {
    const auto states = Words(connection, window, Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM);
    return std::find(states.begin(), states.end(), Atom(connection, state)) != states.end();
}

// A request to the window manager about `window`, as EWMH has them sent.
void SendToRoot(xcb_connection_t* connection, xcb_window_t window, std::string_view type,
                std::array<std::uint32_t, 5> data) {
    const xcb_window_t root = RootOf(connection, window);
    if (root == XCB_WINDOW_NONE) return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(connection, type);
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

void ChangeNetWmState(xcb_connection_t* connection, xcb_window_t window, std::uint32_t action,
                      std::string_view state) {
    SendToRoot(connection, window, "_NET_WM_STATE",
               {action, Atom(connection, state), 0, kFromProgram, 0});
}

void SetUrgency(xcb_connection_t* connection, xcb_window_t window, bool urgent) {
    auto hints = Words(connection, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
    hints.resize(std::max<std::size_t>(hints.size(), kWmHintsWords), 0);
    const std::uint32_t flags = urgent ? hints[0] | kUrgencyHint : hints[0] & ~kUrgencyHint;
    if (flags == hints[0]) return;
    hints[0] = flags;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS,
                        XCB_ATOM_WM_HINTS, 32, static_cast<uint32_t>(hints.size()), hints.data());
}

xcb_window_t IdOf(QWidget* window) {
    return window ? static_cast<xcb_window_t>(window->winId()) : xcb_window_t{XCB_WINDOW_NONE};
}

// Watches the program's own top-level windows: the time of the user's last
// press or release, and their WM_STATE.
class StateFilter : public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (const std::optional<TUserInput> input = UserInput(event)) UserInputSeen(*input);
        switch (event->response_type & 0x7F) {
            // Changes among the root window's children reach the program only
            // because it listens there for requests to the manager; Qt has
            // its own reports of its windows.
            case XCB_CREATE_NOTIFY:
            case XCB_DESTROY_NOTIFY:
            case XCB_UNMAP_NOTIFY:
            case XCB_MAP_NOTIFY:
            case XCB_REPARENT_NOTIFY:
            case XCB_CONFIGURE_NOTIFY:
            case XCB_GRAVITY_NOTIFY:
            case XCB_CIRCULATE_NOTIFY:
                return AtTheRoot(event);
            case XCB_PROPERTY_NOTIFY:
                PropertyChanged(reinterpret_cast<const xcb_property_notify_event_t*>(event));
                break;
            case XCB_CLIENT_MESSAGE: {
                const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
                ClientMessage(client);
                // Requests to the manager reach the program only as one that
                // listens at the root window: Qt has nothing to do with them.
                return IsRequestToTheManager(client->type);
            }
            default:
                break;
        }
        return false;
    }

    void AttentionAsked(xcb_window_t window) { attention_.insert(window); }

    // The structure events all carry the window they were reported to
    // right after the type, sequence and detail.
    static bool AtTheRoot(const xcb_generic_event_t* event) {
        xcb_connection_t* connection = Connection();
        if (!connection) return false;
        const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        if (screens.rem <= 0) return false;
        xcb_window_t reportedTo = XCB_WINDOW_NONE;
        std::memcpy(&reportedTo, reinterpret_cast<const char*>(event) + 4, sizeof reportedTo);
        return reportedTo == screens.data->root;
    }

    static bool IsRequestToTheManager(xcb_atom_t type) {
        xcb_connection_t* connection = Connection();
        if (!connection) return false;
        static constexpr std::array<std::string_view, 15> kRequests{"_NET_ACTIVE_WINDOW",
                                                                    "_NET_WM_STATE",
                                                                    "_NET_WM_DESKTOP",
                                                                    "_NET_CLOSE_WINDOW",
                                                                    "_NET_MOVERESIZE_WINDOW",
                                                                    "_NET_WM_MOVERESIZE",
                                                                    "_NET_RESTACK_WINDOW",
                                                                    "_NET_REQUEST_FRAME_EXTENTS",
                                                                    "_NET_CURRENT_DESKTOP",
                                                                    "_NET_NUMBER_OF_DESKTOPS",
                                                                    "_NET_DESKTOP_VIEWPORT",
                                                                    "_NET_SHOWING_DESKTOP",
                                                                    "_NET_WM_FULLSCREEN_MONITORS",
                                                                    "WM_CHANGE_STATE",
                                                                    "_KDE_WM_CHANGE_STATE"};
        return std::any_of(kRequests.begin(), kRequests.end(),
                           [&](std::string_view name) { return Atom(connection, name) == type; });
    }

    // Called for a window the server keeps iconic: with no record of it,
    // the change has not reached the program yet, so it is newer still.
    bool JustMadeIconic(xcb_window_t window) const {
        const auto found = iconic_.find(window);
        if (found == iconic_.end()) return true;
        // A change seen before the window went iconic is older still.
        return found->second.presses == presses_ &&
               static_cast<std::int32_t>(changeTime_ - found->second.time) < kManagersHandOverMs;
    }

    xcb_timestamp_t userTime = XCB_CURRENT_TIME;
    bool taskBarWhileIconic = false;

    std::function<void(QWidget*)> wanted;
    std::function<void(QWidget*, TWmState)> stateChanged;
    std::function<void()> userChose;
    std::function<void(QWidget*)> activeChanged;

  private:
    void UserChoseWindow() {
        if (userChose) userChose();
    }

    // A press or release, the user's latest time. Qt reads the mouse
    // through the X input extension (XI2), so a click into a window that
    // takes no input still arrives here.
    void UserInputSeen(const TUserInput& input) {
        userTime = input.time;
        changeTime_ = input.time;
        if (input.kind != TUserInput::TKind::Press) return;
        ++presses_;
        UserChoseWindow();
        if (!input.button || !wanted) return;
        if (QWidget* widget = QWidget::find(input.window); widget && widget->isWindow())
            wanted(widget);
    }

    // A window manager asked an iconic window of the program to take the
    // focus (ICCCM's WM_TAKE_FOCUS): a click went to a window that hands its
    // focus to it, or the manager activated it. It cannot take it there.
    void ClientMessage(const xcb_client_message_event_t* event) {
        xcb_connection_t* connection = Connection();
        if (!connection || event->format != 32) return;
        // A task bar or a pager asks the window manager to activate a window
        // of the program that takes no input; the manager may do nothing
        // visible, as when that window is active already.
        if (event->type == Atom(connection, "_NET_ACTIVE_WINDOW")) {
            QWidget* widget = QWidget::find(event->window);
            if (!widget || !widget->isWindow()) return;
            // The user chose it in a task bar or a pager, as with a click.
            if (event->data.data32[0] == kFromPager) {
                ++presses_;
                UserChoseWindow();
            }
            if (wanted && !widget->isEnabled()) wanted(widget);
            return;
        }
        if (!wanted) return;
        if (event->type != Atom(connection, "WM_PROTOCOLS") ||
            event->data.data32[0] != Atom(connection, "WM_TAKE_FOCUS"))
            return;
        QWidget* widget = QWidget::find(event->window);
        if (!widget || !widget->isWindow() ||
            WmStateOf(connection, event->window) != TWmState::Iconic)
            return;
        ++presses_;
        wanted(widget);
    }

    // A click on a window's frame reaches the window manager only; what the
    // program sees of it is the window raised, or the stacking written
    // again. A window of the program that takes no input (a modal box is
    // open), or an iconic one, at the top is wanted.
    void StackingChanged(xcb_connection_t* connection, xcb_window_t root) {
        if (!wanted) return;
        const auto stacking =
            Words(connection, root, Atom(connection, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
        if (stacking.empty()) return;
        QWidget* top = QWidget::find(stacking.back());
        if (top && top->isWindow() &&
            (!top->isEnabled() || WmStateOf(connection, stacking.back()) == TWmState::Iconic))
            wanted(top);
    }

    // The window manager activating a window of the program that takes no
    // input (a modal box is open), even the one already active.
    void ActiveChanged(xcb_connection_t* connection, xcb_window_t root) {
        const auto active =
            Words(connection, root, Atom(connection, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
        if (active.empty()) return;
        QWidget* window = QWidget::find(active.front());
        if (window && !window->isWindow()) window = nullptr;
        if (activeChanged && active.front() != XCB_WINDOW_NONE) activeChanged(window);
        if (!window || !wanted) return;
        if (!window->isEnabled() || OwnerLeftBehind(connection, root, window)) wanted(window);
    }

    // Some managers follow a window sent to another workspace when they
    // activate it (fluxbox, by its owner handing the focus on to it): the
    // window it belongs to is left on the workspace the user came from.
    static bool OwnerLeftBehind(xcb_connection_t* connection, xcb_window_t root, QWidget* window) {
        const QWindow* handle = window->windowHandle();
        const QWindow* owner = handle ? handle->transientParent() : nullptr;
        if (!owner) return false;
        const auto current = Cardinal(connection, root, "_NET_CURRENT_DESKTOP");
        return !WorkspaceToMoveTo(Cardinal(connection, IdOf(window), "_NET_WM_DESKTOP"), current) &&
               WorkspaceToMoveTo(Cardinal(connection, static_cast<xcb_window_t>(owner->winId()),
                                          "_NET_WM_DESKTOP"),
                                 current);
    }

    void PropertyChanged(const xcb_property_notify_event_t* event) {
        xcb_connection_t* connection = Connection();
        if (!connection) return;
        changeTime_ = event->time;
        NoteServerTime(event->time);
        if (event->atom == Atom(connection, "_NET_CLIENT_LIST_STACKING")) {
            StackingChanged(connection, event->window);
            return;
        }
        if (event->atom == Atom(connection, "_NET_ACTIVE_WINDOW")) {
            ActiveChanged(connection, event->window);
            return;
        }
        if (event->atom != Atom(connection, "WM_STATE")) return;
        QWidget* widget = QWidget::find(event->window);
        if (!widget || !widget->isWindow()) return;
        const TWmState state = WmStateOf(connection, event->window);
        if (stateChanged) stateChanged(widget, state);
        if (state == TWmState::Iconic)
            iconic_.insert_or_assign(event->window, Iconic{event->time, presses_});
        else
            iconic_.erase(event->window);
        if (state != TWmState::Iconic && attention_.erase(event->window) > 0) {
            SetUrgency(connection, event->window, false);
            if (state == TWmState::Normal)
                ChangeNetWmState(connection, event->window, kRemove,
                                 "_NET_WM_STATE_DEMANDS_ATTENTION");
        }
        if (taskBarWhileIconic) {
            const TSkipsTaskBar skips =
                HasNetWmState(connection, event->window, "_NET_WM_STATE_SKIP_TASKBAR")
                    ? TSkipsTaskBar::Yes
                    : TSkipsTaskBar::No;
            switch (taskBar_.StateChanged(event->window, state, skips)) {
                case TTaskBarChange::DropSkip:
                    ChangeNetWmState(connection, event->window, kRemove,
                                     "_NET_WM_STATE_SKIP_TASKBAR");
                    break;
                case TTaskBarChange::RestoreSkip:
                    ChangeNetWmState(connection, event->window, kAdd, "_NET_WM_STATE_SKIP_TASKBAR");
                    break;
                case TTaskBarChange::None:
                    break;
            }
        }
        xcb_flush(connection);
    }

    // When a window last became iconic, and how many presses the user had
    // made by then.
    struct Iconic {
        xcb_timestamp_t time = XCB_CURRENT_TIME;
        unsigned long presses = 0;
    };
    std::map<xcb_window_t, Iconic> iconic_;
    // The server time of the latest change the program saw that can make a
    // window of it wanted.
    xcb_timestamp_t changeTime_ = XCB_CURRENT_TIME;
    unsigned long presses_ = 0;
    TTaskBarWhileIconic taskBar_;
    std::set<xcb_window_t> attention_;
};

// A task bar or a pager asks the manager to activate a window by a message
// to the root window, which reaches every client that selects substructure
// changes there: the program sees the user's choice as the manager does.
void SeeRequestsToTheManager(xcb_connection_t* connection) {
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (screens.rem <= 0) return;
    const xcb_window_t root = screens.data->root;
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root),
                                        nullptr),
        &std::free);
    if (!attributes) return;
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
}

// Lives as long as the application; Qt keeps only a pointer.
StateFilter* Filter() {
    static StateFilter* filter = nullptr;
    if (!filter && Connection()) {
        filter = new StateFilter;
        QCoreApplication::instance()->installNativeEventFilter(filter);
        SeeRequestsToTheManager(Connection());
    }
    return filter;
}

}  // namespace

std::optional<std::uint32_t> WorkspaceToMoveTo(std::optional<std::uint32_t> window,
                                               std::optional<std::uint32_t> current) {
    if (!window || !current || *window == kAllWorkspaces || *current == kAllWorkspaces ||
        *window == *current)
        return std::nullopt;
    return current;
}

TTaskBarChange TTaskBarWhileIconic::StateChanged(std::uint32_t window, TWmState state,
                                                 TSkipsTaskBar skips) {
    const bool dropped = dropped_.contains(window);
    switch (state) {
        case TWmState::Iconic:
            if (dropped || skips == TSkipsTaskBar::No) return TTaskBarChange::None;
            dropped_.insert(window);
            return TTaskBarChange::DropSkip;
        case TWmState::Normal:
            if (!dropped) return TTaskBarChange::None;
            dropped_.erase(window);
            return TTaskBarChange::RestoreSkip;
        case TWmState::Withdrawn:
            // The window manager forgets the state of a withdrawn window;
            // it is set again before the window is next mapped.
            dropped_.erase(window);
            return TTaskBarChange::None;
    }
    return TTaskBarChange::None;
}

bool IsIconic(QWidget* window) {
    xcb_connection_t* connection = Connection();
    if (!connection || !window || !window->isVisible()) return false;
    return WmStateOf(connection, IdOf(window)) == TWmState::Iconic;
}

bool OnAnotherWorkspace(QWidget* window) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t id = IdOf(window);
    if (!connection || id == XCB_WINDOW_NONE) return false;
    return WorkspaceToMoveTo(Cardinal(connection, id, "_NET_WM_DESKTOP"),
                             Cardinal(connection, RootOf(connection, id), "_NET_CURRENT_DESKTOP"))
        .has_value();
}

bool OthersOnAnotherWorkspace(QWidget* window) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t id = IdOf(window);
    if (!connection || id == XCB_WINDOW_NONE) return false;
    const auto own = Cardinal(connection, id, "_NET_WM_DESKTOP");
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !other->testAttribute(Qt::WA_WState_Created))
            continue;
        if (WorkspaceToMoveTo(Cardinal(connection, IdOf(other), "_NET_WM_DESKTOP"), own))
            return true;
    }
    return false;
}

void BringToCurrentWorkspace(QWidget* window) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t id = IdOf(window);
    if (!connection || id == XCB_WINDOW_NONE) return;
    Filter();
    const xcb_window_t root = RootOf(connection, id);
    if (const auto target = WorkspaceToMoveTo(Cardinal(connection, id, "_NET_WM_DESKTOP"),
                                              Cardinal(connection, root, "_NET_CURRENT_DESKTOP")))
        SendToRoot(connection, id, "_NET_WM_DESKTOP", {*target, kFromProgram, 0, 0, 0});
    if (WmStateOf(connection, id) == TWmState::Iconic) {
        // Mapping an iconic window asks for its normal state (ICCCM); Qt may
        // not know it is iconic when a pager or a tool made it so.
        xcb_map_window(connection, id);
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    xcb_flush(connection);
}

bool JustMadeIconicByManager(QWidget* window) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t id = IdOf(window);
    if (!connection || id == XCB_WINDOW_NONE) return false;
    const StateFilter* filter = Filter();
    if (!filter || WmStateOf(connection, id) != TWmState::Iconic || !filter->JustMadeIconic(id))
        return false;
    // Some managers keep windows on other workspaces iconic: a window sent
    // there is not minimised.
    return !WorkspaceToMoveTo(Cardinal(connection, id, "_NET_WM_DESKTOP"),
                              Cardinal(connection, RootOf(connection, id), "_NET_CURRENT_DESKTOP"));
}

void ActivateForUser(QWidget* window) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t id = IdOf(window);
    if (!connection || id == XCB_WINDOW_NONE) return;
    StateFilter* filter = Filter();
    QWidget* active = QApplication::activeWindow();
    const xcb_window_t requestor = active && active != window ? IdOf(active) : xcb_window_t{0};
    SendToRoot(connection, id, "_NET_ACTIVE_WINDOW",
               {kFromProgram, filter ? filter->userTime : xcb_timestamp_t{XCB_CURRENT_TIME},
                requestor, 0, 0});
    xcb_flush(connection);
}

void DemandAttention(QWidget* window) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t id = IdOf(window);
    if (!connection || id == XCB_WINDOW_NONE) return;
    if (StateFilter* filter = Filter()) filter->AttentionAsked(id);
    ChangeNetWmState(connection, id, kAdd, "_NET_WM_STATE_DEMANDS_ATTENTION");
    SetUrgency(connection, id, true);
    xcb_flush(connection);
}

void WatchWindowsWanted(std::function<void(QWidget* window)> wanted) {
    if (StateFilter* filter = Filter()) filter->wanted = std::move(wanted);
}

TWmState ManagedState(QWidget* window) {
    xcb_connection_t* connection = Connection();
    const xcb_window_t id = IdOf(window);
    if (!connection || id == XCB_WINDOW_NONE) return TWmState::Withdrawn;
    return WmStateOf(connection, id);
}

bool ManagerRunning() {
    xcb_connection_t* connection = Connection();
    if (!connection) return false;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (screens.rem <= 0) return false;
    const auto check = Words(connection, screens.data->root,
                             Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    return !check.empty() && check.front() != XCB_WINDOW_NONE;
}

void WatchManagedStates(std::function<void(QWidget* window, TWmState state)> changed) {
    if (StateFilter* filter = Filter()) filter->stateChanged = std::move(changed);
}

void WatchManagerActivations(std::function<void(QWidget* window)> activated) {
    if (StateFilter* filter = Filter()) filter->activeChanged = std::move(activated);
}

void WatchUserChoices(std::function<void()> chose) {
    if (StateFilter* filter = Filter()) filter->userChose = std::move(chose);
}

void KeepIconicWindowsInTaskBar() {
    if (StateFilter* filter = Filter()) filter->taskBarWhileIconic = true;
}

}  // namespace vcl::x11
