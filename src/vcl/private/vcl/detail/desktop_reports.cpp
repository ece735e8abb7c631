#include "vcl/detail/desktop_reports.h"

#include <QWidget>

#include "vcl/desktop/desktop.h"
#include "vcl/detail/form_window.h"
#include "vcl/error_report.h"
#include "vcl/window_stack.h"

namespace vcl {

namespace {

TManagedState ManagedState(desktop::TWmState state) {
    switch (state) {
        case desktop::TWmState::Normal:
            return TManagedState::Normal;
        case desktop::TWmState::Iconic:
            return TManagedState::Iconic;
        case desktop::TWmState::Withdrawn:
            return TManagedState::Withdrawn;
    }
    return TManagedState::Withdrawn;
}

// While the box is open every form takes no input: the user touching one,
// or the manager handing one the focus, means the box is wanted. The box
// itself is wanted back when it was clicked into or handed the focus while
// iconic, topped while iconic, or activated where its window has been left
// on another workspace.
bool BoxWanted(QWidget* box, QWidget* window, desktop::TWanted why) {
    using enum desktop::TWanted;
    if (FormOf(window)) return true;
    if (window != box) return false;
    switch (why) {
        case Pressed:
        case HandedTheFocus:
            return true;
        case Raised:
            return desktop::Desktop().StateOf(box) == desktop::TWmState::Iconic;
        case Activated:
            return desktop::Desktop().LeftItsOwnerBehind(box);
        case Focused:
        case ChosenInTaskBar:
            return false;
    }
    return false;
}

}  // namespace

void RouteDesktopReports(TWindowStack& windows, TErrorReport& report) {
    desktop::Desktop().SetEventSink({
        .stateChanged =
            [&windows](QWidget* window, desktop::TWmState state) {
                windows.ManagerStateChanged(window, ManagedState(state));
            },
        .managerActivated = [&windows](QWidget* window) { windows.ManagerActivated(window); },
        .stackingChanged = [&windows] { windows.StackingChanged(); },
        .desktopChanged = [&windows] { windows.DesktopChanged(); },
        .userChose = [&windows] { windows.UserChose(); },
        .windowWanted =
            [&report](QWidget* window, desktop::TWanted why) {
                if (QWidget* box = report.ModalBox(); box && BoxWanted(box, window, why))
                    report.ReturnToModalBox();
            },
    });
}

}  // namespace vcl
