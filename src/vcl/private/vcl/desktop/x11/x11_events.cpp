// What the X server sends, as Qt receives it: the one place the layer reads
// X events. Every event passes on to Qt, except those that reach the
// program only because it listens at the root window.

#include <QWidget>
#include <cstring>

#include "vcl/desktop/x11/x11_desktop.h"

namespace vcl::desktop::x11 {

namespace {

// _NET_ACTIVE_WINDOW's source indications: none (older pagers), a task bar
// or a pager.
constexpr std::uint32_t kNoSource = 0;
constexpr std::uint32_t kFromPager = 2;

QWidget* TopLevel(xcb_window_t window) {
    QWidget* widget = window == XCB_WINDOW_NONE ? nullptr : QWidget::find(window);
    return widget && widget->isWindow() ? widget : nullptr;
}

// The structure events all carry the window they were reported to right
// after the type, the detail and the sequence number, and the window they
// are about next.
xcb_window_t WindowAt(const xcb_generic_event_t* event, std::size_t offset) {
    xcb_window_t window = XCB_WINDOW_NONE;
    std::memcpy(&window, reinterpret_cast<const char*>(event) + offset, sizeof window);
    return window;
}
constexpr std::size_t kReportedToAt = 4, kAboutAt = 8;

}  // namespace

bool TX11Desktop::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (RawPress(event)) {
        // The user acted, perhaps in a manager's frame the program never
        // sees: a choice, though of no window the program knows.
        UserChose();
        return rawPressesOwn_;
    }
    if (const std::optional<TUserInput> input = UserInput(event)) {
        UserInputSeen(*input);
        return false;
    }
    switch (event->response_type & 0x7F) {
        case XCB_MOTION_NOTIFY:
            NoteTime(reinterpret_cast<const xcb_motion_notify_event_t*>(event)->time);
            return false;
        case XCB_ENTER_NOTIFY:
        case XCB_LEAVE_NOTIFY:
            NoteTime(reinterpret_cast<const xcb_enter_notify_event_t*>(event)->time);
            return false;
        case XCB_PROPERTY_NOTIFY:
            PropertyChanged(reinterpret_cast<const xcb_property_notify_event_t*>(event));
            return false;
        case XCB_FOCUS_IN:
            FocusIn(reinterpret_cast<const xcb_focus_in_event_t*>(event));
            return false;
        case XCB_CLIENT_MESSAGE: {
            const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
            ClientMessage(client);
            // Requests to the manager reach the program only as one that
            // listens at the root window: Qt has nothing to do with them.
            return IsRequestToTheManager(client->type);
        }
        // Changes among the root window's children reach the program only
        // because it listens there for requests to the manager; Qt has its
        // own reports of its windows.
        case XCB_CREATE_NOTIFY:
        case XCB_DESTROY_NOTIFY:
        case XCB_UNMAP_NOTIFY:
        case XCB_MAP_NOTIFY:
        case XCB_REPARENT_NOTIFY:
        case XCB_CONFIGURE_NOTIFY:
        case XCB_GRAVITY_NOTIFY:
        case XCB_CIRCULATE_NOTIFY:
            // A change of the root window itself is Qt's as before.
            return WindowAt(event, kReportedToAt) == Root() && WindowAt(event, kAboutAt) != Root();
        default:
            return false;
    }
}

bool TX11Desktop::RawPress(const xcb_generic_event_t* event) {
    if ((event->response_type & 0x7F) != XCB_GE_GENERIC) return false;
    const auto* raw = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event);
    if (raw->extension == 0 || raw->extension != InputExtensionOpcode() ||
        raw->event_type != XCB_INPUT_RAW_BUTTON_PRESS)
        return false;
    NoteTime(raw->time);
    return true;
}

std::optional<TX11Desktop::TUserInput> TX11Desktop::UserInput(const xcb_generic_event_t* event) {
    // Core key and button events share their layout up to the windows.
    const auto* core = reinterpret_cast<const xcb_button_press_event_t*>(event);
    switch (event->response_type & 0x7F) {
        case XCB_KEY_PRESS:
            return TUserInput{true, false, core->time, core->event};
        case XCB_KEY_RELEASE:
            return TUserInput{false, false, core->time, core->event};
        case XCB_BUTTON_PRESS:
            return TUserInput{true, true, core->time, core->event};
        case XCB_BUTTON_RELEASE:
            return TUserInput{false, true, core->time, core->event};
        case XCB_GE_GENERIC:
            break;
        default:
            return std::nullopt;
    }
    // Qt reads the mouse through the X input extension (XI2): its device
    // events carry the time and the event window at the same places in each.
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    if (generic->extension == 0 || generic->extension != InputExtensionOpcode())
        return std::nullopt;
    constexpr std::uint16_t kKeyPress = 2, kButtonPress = 4, kButtonRelease = 5;
    constexpr std::size_t kTimeAt = 12, kEventWindowAt = 24;
    const std::uint16_t type = generic->event_type;
    if (type < kKeyPress || type > kButtonRelease) return std::nullopt;
    TUserInput input{};
    input.press = type == kKeyPress || type == kButtonPress;
    input.button = type == kButtonPress || type == kButtonRelease;
    const auto* bytes = reinterpret_cast<const char*>(event);
    std::memcpy(&input.time, bytes + kTimeAt, sizeof input.time);
    std::memcpy(&input.window, bytes + kEventWindowAt, sizeof input.window);
    return input;
}

void TX11Desktop::NoteTime(xcb_timestamp_t time) {
    // Server time wraps after 49 days; a later time is one less than half
    // the range ahead.
    if (time == XCB_CURRENT_TIME) return;
    if (lastTime_ == XCB_CURRENT_TIME || static_cast<std::int32_t>(time - lastTime_) > 0)
        lastTime_ = time;
}

void TX11Desktop::UserChose() {
    ++choices_;
    if (sink_.userChose) sink_.userChose();
}

void TX11Desktop::Wanted(xcb_window_t window, TWanted why) {
    if (QWidget* widget = TopLevel(window); widget && sink_.windowWanted)
        sink_.windowWanted(widget, why);
}

void TX11Desktop::UserInputSeen(const TUserInput& input) {
    NoteTime(input.time);
    // The release of the key or button that closed a window is no new choice.
    if (!input.press) return;
    UserChose();
    // A click into a window that takes no input still arrives here.
    if (input.button) Wanted(input.window, TWanted::Pressed);
}

void TX11Desktop::FocusIn(const xcb_focus_in_event_t* event) {
    // Focus given to the window itself, not passing through it.
    if (event->mode == XCB_NOTIFY_MODE_NORMAL && event->detail != XCB_NOTIFY_DETAIL_POINTER &&
        event->detail != XCB_NOTIFY_DETAIL_INFERIOR)
        Wanted(event->event, TWanted::Focused);
}

void TX11Desktop::ClientMessage(const xcb_client_message_event_t* event) {
    if (event->format != 32) return;
    if (event->type == Atom("_NET_ACTIVE_WINDOW")) {
        // A task bar or a pager asks the manager to activate a window of the
        // program: the user's choice, as with a click. The manager may do
        // nothing visible, as when that window is active already.
        // Old pagers say no source at all.
        const std::uint32_t source = event->data.data32[0];
        if (!TopLevel(event->window) || (source != kFromPager && source != kNoSource)) return;
        if (source == kFromPager) UserChose();
        // The manager reports the window active once it has done as asked;
        // the program then hears of it (ActiveChanged). Where the window is
        // active already nothing follows, and the request itself tells.
        const auto active = Words(Root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
        if (!active.empty() && active.front() == event->window)
            Wanted(event->window, TWanted::ChosenInTaskBar);
        return;
    }
    if (event->type != Atom("WM_PROTOCOLS")) return;
    // WM_DELETE_WINDOW and WM_TAKE_FOCUS carry the time of the user's action
    // in the manager's frame.
    NoteTime(event->data.data32[1]);
    // The manager asks an iconic window of the program to take the focus: a
    // click went to a window that hands its focus to it, or the manager
    // activated it. It cannot take it there.
    if (event->data.data32[0] != Atom("WM_TAKE_FOCUS") || !TopLevel(event->window) ||
        WmStateOf(event->window) != TWmState::Iconic)
        return;
    UserChose();
    Wanted(event->window, TWanted::HandedTheFocus);
}

void TX11Desktop::PropertyChanged(const xcb_property_notify_event_t* event) {
    NoteTime(event->time);
    if (event->window == Root()) {
        if (event->atom == Atom("_NET_CLIENT_LIST_STACKING")) {
            StackingChanged();
        } else if (event->atom == Atom("_NET_ACTIVE_WINDOW")) {
            ActiveChanged();
            if (sink_.desktopChanged) sink_.desktopChanged();
        } else if (event->atom == Atom("_NET_CURRENT_DESKTOP")) {
            if (sink_.desktopChanged) sink_.desktopChanged();
        }
        return;
    }
    if (event->atom != Atom("WM_STATE")) return;
    QWidget* widget = TopLevel(event->window);
    if (!widget) return;
    const TWmState state = WmStateOf(event->window);
    if (state == TWmState::Iconic)
        iconic_.insert_or_assign(event->window, Iconic{event->time, choices_});
    else
        iconic_.erase(event->window);
    FollowWmState(event->window, state);
    if (sink_.stateChanged) sink_.stateChanged(widget, state);
}

void TX11Desktop::StackingChanged() {
    // A click on a window's frame reaches the window manager only; what the
    // program sees of it is the stacking written again. The window at the
    // top is wanted.
    const auto stacking = Words(Root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    if (!stacking.empty()) Wanted(stacking.back(), TWanted::Raised);
    if (sink_.stackingChanged) sink_.stackingChanged();
}

void TX11Desktop::ActiveChanged() {
    const auto active = Words(Root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    if (active.empty()) return;
    QWidget* window = TopLevel(active.front());
    if (!window) return;
    if (sink_.managerActivated) sink_.managerActivated(window);
    Wanted(active.front(), TWanted::Activated);
}

bool TX11Desktop::IsRequestToTheManager(xcb_atom_t type) {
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
    for (const std::string_view name : kRequests)
        if (Atom(name) == type) return true;
    return false;
}

}  // namespace vcl::desktop::x11
