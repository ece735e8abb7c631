/*
 * Talks to the X11 server about the program's top-level windows, covering the properties a window
 * manager reads, activation requests, stacking order and the events that show what the user did.
 * Two pieces of state outlive a call: the window class set by SetWindowClass, which PrepareToMap
 * later writes to each window, and the EventWatch singleton, which sees native events before Qt
 * handles them. EventWatch supplies the timestamp that RequestActivation sends, so it has to be
 * running before the user's input arrives; WatchEvents starts it early. Property reads are round
 * trips that wait for the server, while writes sit in the connection's buffer until the public
 * functions flush it.
 */
#include "vcl/detail/x11_windows.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "vcl/detail/x11_connection.h"

namespace vcl::x11 {

namespace {

// One value for the whole program. PrepareToMap copies it into a window's property, so a window
// prepared before SetWindowClass keeps what it was given then.
TWindowClass& WindowClass() {
    static TWindowClass windowClass;
    return windowClass;
}

// Merges `names` into the window's list rather than overwriting it, because the write below
// replaces the whole property and would otherwise lose states already set. A property that is
// missing or of another type counts as an empty list. With A set and A, B asked for, the result is
// A, B.
void AddNetWmStates(xcb_connection_t* connection, xcb_window_t window,
                    std::initializer_list<std::string_view> names) {
    const xcb_atom_t property = Atom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states;
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024),
            nullptr),
        &std::free);
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        // The length is in bytes and an atom takes four, so 12 bytes are three atoms. The values
        // lie inside the reply and are copied before it is freed.
        states.assign(values, values + xcb_get_property_value_length(reply.get()) / 4);
    }
    for (const std::string_view name : names) {
        const xcb_atom_t state = Atom(connection, name);
        if (std::find(states.begin(), states.end(), state) == states.end()) states.push_back(state);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
}

// The desktop entry's name for task managers that look it up by it; Qt
// 6.4 does not say it on X11.
void SetDesktopFileProperty(xcb_connection_t* connection, xcb_window_t window) {
    const QByteArray name = QGuiApplication::desktopFileName().toUtf8();
    // Without a name the property is left as it is, not set to an empty string.
    if (name.isEmpty()) return;
    xcb_change_property(
        connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_KDE_NET_WM_DESKTOP_FILE"),
        Atom(connection, "UTF8_STRING"), 8, static_cast<uint32_t>(name.size()), name.constData());
}

// Writes instance and class as one block, in the order WM_CLASS demands. An empty class name means
// that none was set, and the property is then left alone.
void SetClassProperty(xcb_connection_t* connection, xcb_window_t window) {
    const TWindowClass& windowClass = WindowClass();
    if (windowClass.className.empty()) return;
    // Two strings, each ending in a NUL.
    std::string value = windowClass.instance;
    // Appended as a char on purpose: the string literal "\0" would count as empty and add nothing.
    // Instance "app" with class "App" gives 8 bytes, both NULs included, and size() below counts
    // them.
    value += '\0';
    value += windowClass.className;
    value += '\0';
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, static_cast<uint32_t>(value.size()), value.data());
}

struct Tree {
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_window_t parent = XCB_WINDOW_NONE;
    std::vector<xcb_window_t> children;  // lowest first
};

// Fills `tree` from a single reply, copying the children out before the reply is freed. On failure
// it returns false and leaves `tree` untouched. The result is a snapshot: windows may be restacked
// or destroyed right after.
bool QueryTree(xcb_connection_t* connection, xcb_window_t window, Tree& tree) {
    const Reply<xcb_query_tree_reply_t> reply(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    if (!reply) return false;
    tree.root = reply->root;
    tree.parent = reply->parent;
    const xcb_window_t* children = xcb_query_tree_children(reply.get());
    tree.children.assign(children, children + xcb_query_tree_children_length(reply.get()));
    return true;
}

// The child of the root window that holds `window`: the window manager's
// frame around it, or the window itself where nothing reparents it.
xcb_window_t TopAncestor(xcb_connection_t* connection, xcb_window_t window) {
    Tree tree;
    // Climbs one parent per round trip. With client 30 in frame 20 under root 1, the first step
    // moves to 20, the second finds the root as its parent and returns 20. The limit of 16 levels
    // bounds the loop; beyond it, or when a window vanishes on the way, the answer is
    // XCB_WINDOW_NONE.
    for (int depth = 0; depth < 16; ++depth) {
        if (!QueryTree(connection, window, tree)) return XCB_WINDOW_NONE;
        if (tree.parent == tree.root || tree.parent == XCB_WINDOW_NONE) return window;
        window = tree.parent;
    }
    return XCB_WINDOW_NONE;
}

// The X events the layer reads as Qt receives them: the time of the latest
// one (a timestamp the window manager takes as current for requests the
// program makes), how many keys and buttons the user has pressed (the
// release of the one that closed a window is no new choice), and the
// windows the user touches.
class EventWatch : public QAbstractNativeEventFilter {
  public:
    // The first call creates the watch and installs the filter, so the QCoreApplication must exist
    // by then. Input that arrived earlier is neither timed nor counted.
    static EventWatch& Instance() {
        // Lives as long as the application; Qt keeps only a pointer.
        static EventWatch* watch = [] {
            auto* made = new EventWatch;
            QCoreApplication::instance()->installNativeEventFilter(made);
            return made;
        }();
        return *watch;
    }

    // Holds a single callback; a later call replaces the earlier one.
    void SetTouched(std::function<void(QWidget*)> touched) { touched_ = std::move(touched); }
    xcb_timestamp_t LastTime() const noexcept { return lastTime_; }
    unsigned long UserInputs() const noexcept { return userInputs_; }

    // Qt reads the mouse and keys through the X input extension (XI2): its
    // presses come as generic events, the time at the same place in each.
    void InputExtensionPress(const xcb_generic_event_t* event) {
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        if (generic->extension != InputExtensionOpcode()) return;
        constexpr std::uint16_t kKeyPress = 2, kButtonPress = 4;
        constexpr std::size_t kTimeAt = 12;
        if (generic->event_type != kKeyPress && generic->event_type != kButtonPress) return;
        std::uint32_t time = 0;
        std::memcpy(&time, reinterpret_cast<const char*>(event) + kTimeAt, sizeof time);
        NoteTime(time);
        ++userInputs_;
    }

    static std::uint8_t InputExtensionOpcode() {
        static const std::uint8_t opcode = [] {
            xcb_connection_t* connection = Connection();
            if (!connection) return std::uint8_t{0};
            constexpr std::string_view name = "XInputExtension";
            xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
                connection,
                xcb_query_extension(connection, static_cast<uint16_t>(name.size()), name.data()),
                nullptr);
            const std::uint8_t found = reply && reply->present ? reply->major_opcode : 0;
            std::free(reply);
            return found;
        }();
        return opcode;
    }

    // Observes only: it returns false on every path so that Qt goes on to handle the event. The
    // callback therefore runs before Qt has processed the event that triggered it.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t touchedWindow = XCB_WINDOW_NONE;
        if (const std::optional<TUserInput> input = UserInput(event)) {
            NoteTime(input->time);
            if (input->kind == TUserInput::TKind::Press) {
                ++userInputs_;
                // A key press counts as input but touches no window; a button press does both.
                if (input->button) touchedWindow = input->window;
            }
        }
        // The top bit marks events sent by another client, as the manager's messages are, and has
        // to be masked off. A sent client message arrives as 0xA1 and becomes 0x21,
        // XCB_CLIENT_MESSAGE.
        switch (event->response_type & 0x7F) {
            case XCB_MOTION_NOTIFY:
                NoteTime(reinterpret_cast<const xcb_motion_notify_event_t*>(event)->time);
                break;
            case XCB_ENTER_NOTIFY:
            case XCB_LEAVE_NOTIFY:
                NoteTime(reinterpret_cast<const xcb_enter_notify_event_t*>(event)->time);
                break;
            case XCB_PROPERTY_NOTIFY:
                NoteTime(reinterpret_cast<const xcb_property_notify_event_t*>(event)->time);
                break;
            case XCB_CLIENT_MESSAGE: {
                // WM_DELETE_WINDOW and WM_TAKE_FOCUS carry the time of the
                // user's action in the manager's frame.
                const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (client->format == 32 && client->type == protocolsAtom_)
                    NoteTime(client->data.data32[1]);
                break;
            }
            case XCB_FOCUS_IN: {
                const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
                // Focus given to the window itself, not passing through it.
                if (focus->mode == XCB_NOTIFY_MODE_NORMAL &&
                    focus->detail != XCB_NOTIFY_DETAIL_POINTER &&
                    focus->detail != XCB_NOTIFY_DETAIL_INFERIOR)
                    touchedWindow = focus->event;
                break;
            }
            default:
                break;
        }
        if (touchedWindow == XCB_WINDOW_NONE || !touched_) return false;
        // The id may belong to no widget, or to a child widget with a native window of its own;
        // neither is reported.
        if (QWidget* widget = QWidget::find(touchedWindow); widget && widget->isWindow())
            touched_(widget);
        return false;
    }

    // Server time wraps after 49 days; a later time is one less than half
    // the range ahead.
    void NoteTime(xcb_timestamp_t time) {
        // XCB_CURRENT_TIME is 0 and stands for "no time", so it must not replace a real timestamp.
        if (time == XCB_CURRENT_TIME) return;
        // The unsigned difference read as signed survives the wrap. From 0xFFFFFFF0 to 0x10 it is
        // 32, so the new time is taken; the other way round it is -32 and the stale time is
        // ignored.
        if (lastTime_ == XCB_CURRENT_TIME || static_cast<int32_t>(time - lastTime_) > 0)
            lastTime_ = time;
    }

  private:
    EventWatch() {
        if (xcb_connection_t* connection = Connection())
            protocolsAtom_ = Atom(connection, "WM_PROTOCOLS");
    }

    std::function<void(QWidget*)> touched_;
    xcb_atom_t protocolsAtom_ = XCB_ATOM_NONE;
    xcb_timestamp_t lastTime_ = XCB_CURRENT_TIME;
    unsigned long userInputs_ = 0;
};

// The root of the first screen in the connection's setup, or XCB_WINDOW_NONE when it lists no
// screen.
xcb_window_t RootOf(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Looks `hint` up in the list the manager publishes on the root window. A missing or malformed
// list counts as no support. The read covers up to 4096 atoms.
bool ManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t hint) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM,
                             0, 4096),
            nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) return false;
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const auto* end = values + xcb_get_property_value_length(reply.get()) / 4;
    return std::find(values, end, hint) != end;
}

// Reads one window id from the root. An empty optional means the property could not be read as
// such; XCB_WINDOW_NONE inside the optional is a valid answer, and callers tell the two apart.
std::optional<xcb_window_t> RootWindowProperty(xcb_connection_t* connection, xcb_window_t root,
                                               std::string_view name) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, root, Atom(connection, name), XCB_ATOM_WINDOW, 0, 1),
            nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

}  // namespace

void WatchUserTouches(std::function<void(QWidget* window)> touched) {
    if (!Connection()) return;
    EventWatch::Instance().SetTouched(std::move(touched));
}

// Starts the filter without a callback, so that times and input counts build up before anything
// asks for them.
void WatchEvents() {
    if (Connection()) EventWatch::Instance();
}

// Takes in a time learned outside the filter. It goes through the same comparison, so an older one
// changes nothing.
void NoteServerTime(std::uint32_t time) {
    if (Connection()) EventWatch::Instance().NoteTime(time);
}

// Meant for comparing two readings: a changed number means that the user pressed something in
// between. The first call may itself start the watch and then returns 0.
unsigned long UserInputCount() { return Connection() ? EventWatch::Instance().UserInputs() : 0; }

// Asks the manager to activate the window instead of taking the focus directly. True means that
// the request was sent, not that it was granted; false means that there is no native window or the
// manager does not list the hint.
bool RequestActivation(QWidget* window) {
    xcb_connection_t* connection = Connection();
    if (!connection || !window || !window->windowHandle()) return false;
    const xcb_window_t root = RootOf(connection);
    const xcb_atom_t activeAtom = Atom(connection, "_NET_ACTIVE_WINDOW");
    if (root == XCB_WINDOW_NONE || !ManagerSupports(connection, root, activeAtom)) return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = activeAtom;
    message.data.data32[0] = 1;  // from an application
    // Managers weigh this time against the user's latest activity to decide whether to grant the
    // focus. It is still 0 if the watch has noted no event.
    message.data.data32[1] = EventWatch::Instance().LastTime();
    message.data.data32[2] =
        RootWindowProperty(connection, root, "_NET_ACTIVE_WINDOW").value_or(XCB_WINDOW_NONE);
    // EWMH requests go to the root window with these two masks, since the manager is the client
    // that selects them there.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}

// Three answers: an empty optional when the manager's property cannot be read, null when no window
// or none of the program's top-level windows is active, and otherwise the widget.
std::optional<QWidget*> ManagerActiveWindow() {
    xcb_connection_t* connection = Connection();
    if (!connection) return std::nullopt;
    const std::optional<xcb_window_t> active =
        RootWindowProperty(connection, RootOf(connection), "_NET_ACTIVE_WINDOW");
    if (!active) return std::nullopt;
    QWidget* widget = *active == XCB_WINDOW_NONE ? nullptr : QWidget::find(*active);
    return widget && widget->isWindow() ? widget : nullptr;
}

void SetWindowClass(TWindowClass windowClass) { WindowClass() = std::move(windowClass); }

// Has to run before the window is mapped: the manager reads these properties when it takes the
// window on, and afterwards state changes have to be requested by message. winId() creates the
// native window if there is none yet.
void PrepareToMap(QWidget* window, TTaskBarEntry entry) {
    xcb_connection_t* connection = Connection();
    if (!connection || !window) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    SetClassProperty(connection, id);
    SetDesktopFileProperty(connection, id);
    if (entry == TTaskBarEntry::None)
        AddNetWmStates(connection, id, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    xcb_flush(connection);
}

// Copies the companion's workspace number as it stands, including 0xFFFFFFFF for every workspace.
// Writing the property directly sets the wish for a window not yet mapped. If the companion has no
// number, `window` is left unchanged.
void JoinDesktopOf(QWidget* window, const QWidget* companion) {
    xcb_connection_t* connection = Connection();
    if (!connection || !window || !companion || !companion->windowHandle()) return;
    const xcb_atom_t property = Atom(connection, "_NET_WM_DESKTOP");
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, static_cast<xcb_window_t>(companion->winId()), property,
                             XCB_ATOM_CARDINAL, 0, 1),
            nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4)
        return;
    const uint32_t desktop = *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), property, XCB_ATOM_CARDINAL, 32,
                        1, &desktop);
    xcb_flush(connection);
}

// Orders the windows by where their outermost ancestors stand among the root's children, since a
// managed window is itself a child of its frame. The result is either complete or empty: one
// window that cannot be placed makes the whole answer empty. The pointers must not be null.
std::vector<QWidget*> HighestFirst(const std::vector<QWidget*>& windows) {
    xcb_connection_t* connection = Connection();
    if (!connection || windows.empty()) return {};
    Tree rootTree;
    // The first query serves just to learn the root; the second overwrites the tree with the
    // root's own children. The root id is passed by value, so refilling the same tree is harmless.
    if (!QueryTree(connection, static_cast<xcb_window_t>(windows.front()->winId()), rootTree) ||
        !QueryTree(connection, rootTree.root, rootTree))
        return {};
    std::vector<std::pair<std::ptrdiff_t, QWidget*>> placed;
    for (QWidget* window : windows) {
        const xcb_window_t top =
            TopAncestor(connection, static_cast<xcb_window_t>(window->winId()));
        const auto at = std::find(rootTree.children.begin(), rootTree.children.end(), top);
        if (at == rootTree.children.end()) return {};
        placed.emplace_back(at - rootTree.children.begin(), window);
    }
    // Children are listed lowest first, so a greater index is higher up. With children 5, 9, 7 and
    // windows framed by 5 and 7, the indexes are 0 and 2, and the window in 7 comes first.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<QWidget*> ordered;
    for (const auto& [index, window] : placed) ordered.push_back(window);
    return ordered;
}

}  // namespace vcl::x11
