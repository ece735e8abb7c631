// What the layer asks of the X server and tells the window manager: the one
// place it makes X requests. Every property is read through Words and
// written through SetProperty, every request to the manager goes through
// SendToManager.

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstring>

#include "vcl/desktop/x11/x11_desktop.h"
#include "vcl/desktop/x11/x11_factory.h"

namespace vcl::desktop::x11 {

namespace {

// _NET_WM_STATE's actions and the source indication of a normal program.
constexpr std::uint32_t kRemove = 0;
constexpr std::uint32_t kAdd = 1;
constexpr std::uint32_t kFromProgram = 1;
// WM_HINTS: the flags word comes first; the urgency flag is bit 8.
constexpr std::uint32_t kUrgencyHint = 1U << 8;
constexpr std::uint32_t kWmHintsWords = 9;

xcb_window_t IdOf(const QWidget* window) {
    return window ? static_cast<xcb_window_t>(window->winId()) : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace

std::unique_ptr<TDesktop> MakeDesktop() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return nullptr;
    auto desktop = std::make_unique<TX11Desktop>(connection);
    // Qt keeps only a pointer; the desktop lives as long as the run.
    QCoreApplication::instance()->installNativeEventFilter(desktop.get());
    return desktop;
}

bool DisplayAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answered;
}

TX11Desktop::TX11Desktop(xcb_connection_t* connection) : connection_(connection) {
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    if (screens.rem > 0) root_ = screens.data->root;
    InternAtoms();
    ListenForRequestsToTheManager();
    ListenForPresses();
}

void TX11Desktop::InternAtoms() {
    // Every name the desktop work uses, asked for at once: one round trip
    // to the X server in place of one each, while the program starts.
    static constexpr std::array<std::string_view, 26> kNames{
        "UTF8_STRING",
        "WM_CHANGE_STATE",
        "WM_PROTOCOLS",
        "WM_STATE",
        "WM_TAKE_FOCUS",
        "_KDE_NET_WM_DESKTOP_FILE",
        "_KDE_WM_CHANGE_STATE",
        "_NET_ACTIVE_WINDOW",
        "_NET_CLIENT_LIST_STACKING",
        "_NET_CLOSE_WINDOW",
        "_NET_CURRENT_DESKTOP",
        "_NET_DESKTOP_VIEWPORT",
        "_NET_MOVERESIZE_WINDOW",
        "_NET_NUMBER_OF_DESKTOPS",
        "_NET_REQUEST_FRAME_EXTENTS",
        "_NET_RESTACK_WINDOW",
        "_NET_SHOWING_DESKTOP",
        "_NET_SUPPORTED",
        "_NET_SUPPORTING_WM_CHECK",
        "_NET_WM_DESKTOP",
        "_NET_WM_FULLSCREEN_MONITORS",
        "_NET_WM_MOVERESIZE",
        "_NET_WM_STATE",
        "_NET_WM_STATE_DEMANDS_ATTENTION",
        "_NET_WM_STATE_SKIP_PAGER",
        "_NET_WM_STATE_SKIP_TASKBAR",
    };
    std::array<xcb_intern_atom_cookie_t, kNames.size()> cookies{};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        cookies[i] = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(kNames[i].size()),
                                     kNames[i].data());
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_, cookies[i], nullptr), &std::free);
        if (reply) atoms_.emplace(std::string(kNames[i]), reply->atom);
    }
}

xcb_atom_t TX11Desktop::Atom(std::string_view name) {
    if (const auto found = atoms_.find(name); found != atoms_.end()) return found->second;
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    atoms_.emplace(std::string(name), atom);
    return atom;
}

std::vector<std::uint32_t> TX11Desktop::Words(xcb_window_t window, std::string_view property,
                                              xcb_atom_t type) {
    if (window == XCB_WINDOW_NONE) return {};
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, Atom(property), type, 0, 4096),
            nullptr),
        &std::free);
    if (!reply || reply->type != type || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::optional<std::uint32_t> TX11Desktop::Cardinal(xcb_window_t window, std::string_view property) {
    const auto words = Words(window, property, XCB_ATOM_CARDINAL);
    if (words.empty()) return std::nullopt;
    return words.front();
}

void TX11Desktop::SetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                              std::uint8_t format, std::uint32_t length, const void* data) {
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, type, format, length,
                        data);
}

void TX11Desktop::SendToManager(xcb_window_t window, std::string_view type,
                                std::array<std::uint32_t, 5> data) {
    if (Root() == XCB_WINDOW_NONE) return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(type);
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(connection_, 0, Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

std::uint8_t TX11Desktop::InputExtensionOpcode() {
    if (!inputExtension_) {
        constexpr std::string_view name = "XInputExtension";
        const Reply<xcb_query_extension_reply_t> reply(
            xcb_query_extension_reply(
                connection_,
                xcb_query_extension(connection_, static_cast<std::uint16_t>(name.size()),
                                    name.data()),
                nullptr),
            &std::free);
        inputExtension_ = reply && reply->present ? reply->major_opcode : std::uint8_t{0};
    }
    return *inputExtension_;
}

// A task bar or a pager asks the manager to activate a window by a message
// to the root window, which reaches every client that selects substructure
// changes there: the program sees the user's choice as the manager does.
void TX11Desktop::ListenForRequestsToTheManager() {
    if (Root() == XCB_WINDOW_NONE) return;
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, Root()),
                                        nullptr),
        &std::free);
    if (!attributes) return;
    const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, Root(), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
}

// A click on a manager's frame (a title bar) reaches the manager alone. The
// server reports every button press on the display, without its place, to
// a client that asks for raw presses at the root window: the program learns
// that the user acted, not where.
void TX11Desktop::ListenForPresses() {
    if (Root() == XCB_WINDOW_NONE || InputExtensionOpcode() == 0) return;
    // Qt selects events of the extension at the root window too: its mask
    // for the master devices is kept, with raw presses added.
    std::vector<std::uint32_t> mask;
    const Reply<xcb_input_xi_get_selected_events_reply_t> selected(
        xcb_input_xi_get_selected_events_reply(
            connection_, xcb_input_xi_get_selected_events(connection_, Root()), nullptr),
        &std::free);
    if (selected)
        for (auto masks = xcb_input_xi_get_selected_events_masks_iterator(selected.get());
             masks.rem > 0; xcb_input_event_mask_next(&masks))
            if (masks.data->deviceid == XCB_INPUT_DEVICE_ALL_MASTER) {
                const std::uint32_t* words = xcb_input_event_mask_mask(masks.data);
                mask.assign(words, words + masks.data->mask_len);
            }
    if (mask.empty()) mask.push_back(0);
    rawPressesOwn_ = (mask.front() & XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS) == 0;
    mask.front() |= XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;
    // The request's one mask: its header, then its words.
    std::vector<std::uint32_t> request(1 + mask.size());
    const xcb_input_event_mask_t header{XCB_INPUT_DEVICE_ALL_MASTER,
                                        static_cast<std::uint16_t>(mask.size())};
    std::memcpy(request.data(), &header, sizeof header);
    std::copy(mask.begin(), mask.end(), request.begin() + 1);
    xcb_input_xi_select_events(connection_, Root(), 1,
                               reinterpret_cast<const xcb_input_event_mask_t*>(request.data()));
    xcb_flush(connection_);
}

TWmState TX11Desktop::WmStateOf(xcb_window_t window) {
    const auto words = Words(window, "WM_STATE", Atom("WM_STATE"));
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

bool TX11Desktop::HasNetWmState(xcb_window_t window, std::string_view state) {
    const auto states = Words(window, "_NET_WM_STATE", XCB_ATOM_ATOM);
    return std::find(states.begin(), states.end(), Atom(state)) != states.end();
}

void TX11Desktop::ChangeNetWmState(xcb_window_t window, bool add, std::string_view state) {
    SendToManager(window, "_NET_WM_STATE", {add ? kAdd : kRemove, Atom(state), 0, kFromProgram, 0});
}

void TX11Desktop::SetUrgency(xcb_window_t window, bool urgent) {
    auto hints = Words(window, "WM_HINTS", XCB_ATOM_WM_HINTS);
    hints.resize(std::max<std::size_t>(hints.size(), kWmHintsWords), 0);
    const std::uint32_t flags = urgent ? hints[0] | kUrgencyHint : hints[0] & ~kUrgencyHint;
    if (flags == hints[0]) return;
    hints[0] = flags;
    SetProperty(window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                static_cast<std::uint32_t>(hints.size()), hints.data());
}

bool TX11Desktop::WorkspaceHidden(xcb_window_t window) {
    return WorkspaceToMoveTo(Cardinal(window, "_NET_WM_DESKTOP"),
                             Cardinal(Root(), "_NET_CURRENT_DESKTOP"))
        .has_value();
}

void TX11Desktop::FollowWmState(xcb_window_t window, TWmState state) {
    if (state != TWmState::Iconic && attention_.erase(window) > 0) {
        SetUrgency(window, false);
        if (state == TWmState::Normal)
            ChangeNetWmState(window, false, "_NET_WM_STATE_DEMANDS_ATTENTION");
    }
    if (taskBarWhileIconic_) {
        const TSkipsTaskBar skips = HasNetWmState(window, "_NET_WM_STATE_SKIP_TASKBAR")
                                        ? TSkipsTaskBar::Yes
                                        : TSkipsTaskBar::No;
        switch (taskBar_.StateChanged(window, state, skips)) {
            case TTaskBarChange::DropSkip:
                ChangeNetWmState(window, false, "_NET_WM_STATE_SKIP_TASKBAR");
                break;
            case TTaskBarChange::RestoreSkip:
                ChangeNetWmState(window, true, "_NET_WM_STATE_SKIP_TASKBAR");
                break;
            case TTaskBarChange::None:
                break;
        }
    }
    xcb_flush(connection_);
}

void TX11Desktop::SetWindowClass(std::string instance, std::string className) {
    // Two strings, each ending in a NUL.
    windowClass_ = std::move(instance);
    windowClass_ += '\0';
    windowClass_ += className;
    windowClass_ += '\0';
    if (className.empty()) windowClass_.clear();
}

void TX11Desktop::PrepareToMap(QWidget* window, TTaskBarEntry entry) {
    const xcb_window_t id = IdOf(window);
    if (id == XCB_WINDOW_NONE) return;
    if (!windowClass_.empty())
        SetProperty(id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                    static_cast<std::uint32_t>(windowClass_.size()), windowClass_.data());
    // The desktop entry's name for task managers that look it up by it; Qt
    // 6.4 does not say it on X11.
    if (const QByteArray name = QGuiApplication::desktopFileName().toUtf8(); !name.isEmpty())
        SetProperty(id, Atom("_KDE_NET_WM_DESKTOP_FILE"), Atom("UTF8_STRING"), 8,
                    static_cast<std::uint32_t>(name.size()), name.constData());
    if (entry == TTaskBarEntry::None) {
        // Set on the unmapped window, which the manager reads when it takes
        // the window on; a request would go to a window it does not manage.
        std::vector<std::uint32_t> states = Words(id, "_NET_WM_STATE", XCB_ATOM_ATOM);
        for (const std::string_view name :
             {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
            if (std::find(states.begin(), states.end(), Atom(name)) == states.end())
                states.push_back(Atom(name));
        SetProperty(id, Atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                    static_cast<std::uint32_t>(states.size()), states.data());
    }
    xcb_flush(connection_);
}

void TX11Desktop::JoinWorkspaceOf(QWidget* window, const QWidget* companion) {
    if (!window || !companion || !companion->windowHandle()) return;
    const std::optional<std::uint32_t> workspace = Cardinal(IdOf(companion), "_NET_WM_DESKTOP");
    if (!workspace) return;
    SetProperty(IdOf(window), Atom("_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1, &*workspace);
    xcb_flush(connection_);
}

bool TX11Desktop::ManagesWindows() {
    const auto check = Words(Root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    return !check.empty() && check.front() != XCB_WINDOW_NONE;
}

TWmState TX11Desktop::StateOf(QWidget* window) {
    const xcb_window_t id = IdOf(window);
    return id == XCB_WINDOW_NONE ? TWmState::Withdrawn : WmStateOf(id);
}

std::vector<QWidget*> TX11Desktop::HighestFirst(const std::vector<QWidget*>& windows) {
    if (windows.empty() || Root() == XCB_WINDOW_NONE) return {};
    // The children of a window, lowest first, and its parent.
    struct Tree {
        xcb_window_t parent = XCB_WINDOW_NONE;
        std::vector<xcb_window_t> children;
    };
    const auto query = [this](xcb_window_t window) -> std::optional<Tree> {
        const Reply<xcb_query_tree_reply_t> reply(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr),
            &std::free);
        if (!reply) return std::nullopt;
        const xcb_window_t* children = xcb_query_tree_children(reply.get());
        return Tree{reply->parent,
                    {children, children + xcb_query_tree_children_length(reply.get())}};
    };
    const std::optional<Tree> rootTree = query(Root());
    if (!rootTree) return {};
    std::vector<std::pair<std::ptrdiff_t, QWidget*>> placed;
    for (QWidget* window : windows) {
        // The child of the root window that holds it: the manager's frame,
        // or the window itself where nothing reparents it.
        xcb_window_t top = IdOf(window);
        for (int depth = 0; depth < 16; ++depth) {
            const std::optional<Tree> tree = query(top);
            if (!tree) return {};
            if (tree->parent == Root() || tree->parent == XCB_WINDOW_NONE) break;
            top = tree->parent;
        }
        const auto at = std::find(rootTree->children.begin(), rootTree->children.end(), top);
        if (at == rootTree->children.end()) return {};
        placed.emplace_back(at - rootTree->children.begin(), window);
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<QWidget*> ordered;
    for (const auto& [index, window] : placed) ordered.push_back(window);
    return ordered;
}

bool TX11Desktop::OnAnotherWorkspace(QWidget* window) {
    const xcb_window_t id = IdOf(window);
    return id != XCB_WINDOW_NONE && WorkspaceHidden(id);
}

bool TX11Desktop::OthersOnAnotherWorkspace(QWidget* window) {
    const xcb_window_t id = IdOf(window);
    if (id == XCB_WINDOW_NONE) return false;
    const auto own = Cardinal(id, "_NET_WM_DESKTOP");
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !other->testAttribute(Qt::WA_WState_Created))
            continue;
        if (WorkspaceToMoveTo(Cardinal(IdOf(other), "_NET_WM_DESKTOP"), own)) return true;
    }
    return false;
}

bool TX11Desktop::JustMadeIconicByManager(QWidget* window) {
    const xcb_window_t id = IdOf(window);
    if (id == XCB_WINDOW_NONE || WmStateOf(id) != TWmState::Iconic) return false;
    // With no record of it, the change has not reached the program yet, so
    // it is newer still. Once the user has made a choice since, it is the
    // user coming back.
    if (const auto found = iconic_.find(id);
        found != iconic_.end() && found->second.choices != choices_)
        return false;
    // Some managers keep windows on other workspaces iconic: a window sent
    // there is not minimised.
    return !WorkspaceHidden(id);
}

bool TX11Desktop::LeftItsOwnerBehind(QWidget* window) {
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    const QWindow* owner = handle ? handle->transientParent() : nullptr;
    if (!owner) return false;
    return !WorkspaceHidden(IdOf(window)) &&
           WorkspaceHidden(static_cast<xcb_window_t>(owner->winId()));
}

bool TX11Desktop::RequestActivation(QWidget* window, std::uint32_t time) {
    if (!window || !window->windowHandle()) return false;
    const auto supported = Words(Root(), "_NET_SUPPORTED", XCB_ATOM_ATOM);
    if (std::find(supported.begin(), supported.end(), Atom("_NET_ACTIVE_WINDOW")) ==
        supported.end())
        return false;
    const auto active = Words(Root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    SendToManager(IdOf(window), "_NET_ACTIVE_WINDOW",
                  {kFromProgram, time,
                   active.empty() ? std::uint32_t{XCB_WINDOW_NONE} : active.front(), 0, 0});
    xcb_flush(connection_);
    return true;
}

void TX11Desktop::DemandAttention(QWidget* window) {
    const xcb_window_t id = IdOf(window);
    if (id == XCB_WINDOW_NONE) return;
    attention_.insert(id);
    ChangeNetWmState(id, true, "_NET_WM_STATE_DEMANDS_ATTENTION");
    SetUrgency(id, true);
    xcb_flush(connection_);
}

void TX11Desktop::BringToCurrentWorkspace(QWidget* window) {
    const xcb_window_t id = IdOf(window);
    if (id == XCB_WINDOW_NONE) return;
    if (const auto target = WorkspaceToMoveTo(Cardinal(id, "_NET_WM_DESKTOP"),
                                              Cardinal(Root(), "_NET_CURRENT_DESKTOP")))
        SendToManager(id, "_NET_WM_DESKTOP", {*target, kFromProgram, 0, 0, 0});
    if (WmStateOf(id) == TWmState::Iconic) {
        // Mapping an iconic window asks for its normal state (ICCCM); Qt may
        // not know it is iconic when a pager or a tool made it so.
        xcb_map_window(connection_, id);
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    xcb_flush(connection_);
}

bool TX11Desktop::ConnectionLost() { return xcb_connection_has_error(connection_) != 0; }

}  // namespace vcl::desktop::x11
