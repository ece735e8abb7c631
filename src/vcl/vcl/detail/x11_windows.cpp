#include "vcl/detail/x11_windows.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>

namespace vcl::x11 {

namespace {

TWindowClass& WindowClass() {
    static TWindowClass windowClass;
    return windowClass;
}

xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    static std::map<std::string, xcb_atom_t, std::less<>> known;
    if (const auto found = known.find(name); found != known.end()) return found->second;
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    known.emplace(std::string(name), atom);
    return atom;
}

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
    if (name.isEmpty()) return;
    xcb_change_property(
        connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_KDE_NET_WM_DESKTOP_FILE"),
        Atom(connection, "UTF8_STRING"), 8, static_cast<uint32_t>(name.size()), name.constData());
}

void SetClassProperty(xcb_connection_t* connection, xcb_window_t window) {
    const TWindowClass& windowClass = WindowClass();
    if (windowClass.className.empty()) return;
    // Two strings, each ending in a NUL.
    std::string value = windowClass.instance;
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
    for (int depth = 0; depth < 16; ++depth) {
        if (!QueryTree(connection, window, tree)) return XCB_WINDOW_NONE;
        if (tree.parent == tree.root || tree.parent == XCB_WINDOW_NONE) return window;
        window = tree.parent;
    }
    return XCB_WINDOW_NONE;
}

class TouchFilter : public QAbstractNativeEventFilter {
  public:
    explicit TouchFilter(std::function<void(QWidget*)> touched) : touched_(std::move(touched)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t window = XCB_WINDOW_NONE;
        switch (event->response_type & 0x7F) {
            case XCB_BUTTON_PRESS:
                window = reinterpret_cast<const xcb_button_press_event_t*>(event)->event;
                break;
            case XCB_FOCUS_IN: {
                const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
                // Focus given to the window itself, not passing through it.
                if (focus->mode == XCB_NOTIFY_MODE_NORMAL &&
                    focus->detail != XCB_NOTIFY_DETAIL_POINTER &&
                    focus->detail != XCB_NOTIFY_DETAIL_INFERIOR)
                    window = focus->event;
                break;
            }
            default:
                break;
        }
        if (window == XCB_WINDOW_NONE) return false;
        if (QWidget* widget = QWidget::find(window); widget && widget->isWindow()) touched_(widget);
        return false;
    }

  private:
    std::function<void(QWidget*)> touched_;
};

}  // namespace

void WatchUserTouches(std::function<void(QWidget* window)> touched) {
    if (!Connection()) return;
    // Lives as long as the application; Qt keeps only a pointer.
    static TouchFilter* filter = nullptr;
    if (filter) QCoreApplication::instance()->removeNativeEventFilter(filter);
    delete filter;
    filter = new TouchFilter(std::move(touched));
    QCoreApplication::instance()->installNativeEventFilter(filter);
}

void SetWindowClass(TWindowClass windowClass) { WindowClass() = std::move(windowClass); }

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

std::vector<QWidget*> HighestFirst(const std::vector<QWidget*>& windows) {
    xcb_connection_t* connection = Connection();
    if (!connection || windows.empty()) return {};
    Tree rootTree;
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
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<QWidget*> ordered;
    for (const auto& [index, window] : placed) ordered.push_back(window);
    return ordered;
}

}  // namespace vcl::x11
