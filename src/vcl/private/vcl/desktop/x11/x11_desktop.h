#pragma once
// The desktop over the X connection Qt opened. Two halves: x11_events.cpp
// alone reads what the X server sends (one native event filter, one notion
// of the user's last input and of the server's time, core and XI2 events
// alike), x11_requests.cpp alone asks and tells the server and the window
// manager (every property read and every client message through one
// helper each).

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <QAbstractNativeEventFilter>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/desktop/desktop.h"
#include "vcl/desktop/x11/window_rules.h"

namespace vcl::desktop::x11 {

// A reply of the X server, freed as xcb asks.
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

class TX11Desktop final : public TDesktop, public QAbstractNativeEventFilter {
  public:
    // On Qt's own connection; the filter is installed by Desktop().
    explicit TX11Desktop(xcb_connection_t* connection);

    // TDesktop (x11_requests.cpp, but for the sink).
    void SetEventSink(TEventSink sink) override { sink_ = std::move(sink); }
    void SetWindowClass(std::string instance, std::string className) override;
    void PrepareToMap(QWidget* window, TTaskBarEntry entry) override;
    void JoinWorkspaceOf(QWidget* window, const QWidget* companion) override;
    bool ManagesWindows() override;
    TWmState StateOf(QWidget* window) override;
    std::vector<QWidget*> HighestFirst(const std::vector<QWidget*>& windows) override;
    bool OnAnotherWorkspace(QWidget* window) override;
    bool OthersOnAnotherWorkspace(QWidget* window) override;
    bool JustMadeIconicByManager(QWidget* window) override;
    bool LeftItsOwnerBehind(QWidget* window) override;
    std::uint32_t EventTime() override { return lastTime_; }
    bool RequestActivation(QWidget* window, std::uint32_t time) override;
    void DemandAttention(QWidget* window) override;
    void BringToCurrentWorkspace(QWidget* window) override;
    void KeepIconicWindowsInTaskBar() override { taskBarWhileIconic_ = true; }
    bool ConnectionLost() override;
    void SendRequests() override { xcb_flush(connection_); }

    // QAbstractNativeEventFilter (x11_events.cpp).
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;

  private:
    // --- x11_requests.cpp: the one helper for each kind of request.
    // Learns the atoms the desktop work uses, all in one round trip.
    void InternAtoms();
    xcb_atom_t Atom(std::string_view name);
    xcb_window_t Root() const noexcept { return root_; }
    // The 32-bit values of a property; empty when missing or of another type.
    std::vector<std::uint32_t> Words(xcb_window_t window, std::string_view property,
                                     xcb_atom_t type);
    std::optional<std::uint32_t> Cardinal(xcb_window_t window, std::string_view property);
    void SetProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
                     std::uint32_t length, const void* data);
    // A request about `window` to the window manager, as EWMH has them sent.
    void SendToManager(xcb_window_t window, std::string_view type,
                       std::array<std::uint32_t, 5> data);
    TWmState WmStateOf(xcb_window_t window);
    bool HasNetWmState(xcb_window_t window, std::string_view state);
    void ChangeNetWmState(xcb_window_t window, bool add, std::string_view state);
    void SetUrgency(xcb_window_t window, bool urgent);
    bool WorkspaceHidden(xcb_window_t window);
    std::uint8_t InputExtensionOpcode();
    void ListenForRequestsToTheManager();
    void ListenForPresses();
    // Requests that follow a window's WM_STATE change: attention ends, the
    // task-bar entry of an iconic window comes and goes.
    void FollowWmState(xcb_window_t window, TWmState state);

    // --- x11_events.cpp.
    struct TUserInput {
        bool press;
        bool button;
        xcb_timestamp_t time;
        xcb_window_t window;
    };
    std::optional<TUserInput> UserInput(const xcb_generic_event_t* event);
    // A press anywhere on the display, reported by the input extension.
    bool RawPress(const xcb_generic_event_t* event);
    void NoteTime(xcb_timestamp_t time);
    void UserInputSeen(const TUserInput& input);
    void ClientMessage(const xcb_client_message_event_t* event);
    void PropertyChanged(const xcb_property_notify_event_t* event);
    void FocusIn(const xcb_focus_in_event_t* event);
    void StackingChanged();
    void ActiveChanged();
    bool IsRequestToTheManager(xcb_atom_t type);
    void Wanted(xcb_window_t window, TWanted why);
    void UserChose();

    xcb_connection_t* connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    std::map<std::string, xcb_atom_t, std::less<>> atoms_;
    std::optional<std::uint8_t> inputExtension_;
    std::string windowClass_;  // instance NUL class NUL
    TEventSink sink_;
    bool taskBarWhileIconic_ = false;
    TTaskBarWhileIconic taskBar_;
    std::set<xcb_window_t> attention_;
    // Whether raw presses are the layer's alone to read (Qt asked for none).
    bool rawPressesOwn_ = false;

    // The newest server time read from any event: the time of the layer's
    // own requests.
    xcb_timestamp_t lastTime_ = XCB_CURRENT_TIME;
    // The user's choices so far: presses, and windows chosen in a task bar
    // or a pager, handed the focus while iconic, or handed it with the time
    // of an action after the program's windows went iconic.
    unsigned long choices_ = 0;
    // When a window of the program last became iconic (server time), and
    // how many choices the user had made by then.
    struct Iconic {
        xcb_timestamp_t time = XCB_CURRENT_TIME;
        unsigned long choices = 0;
    };
    std::map<xcb_window_t, Iconic> iconic_;
};

}  // namespace vcl::desktop::x11
