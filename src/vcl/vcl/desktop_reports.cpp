/*
 * Connects the desktop's event sink to the window stack and the error report. One call installs
 * the handlers; after that, events flow from the desktop through the lambdas to the two objects,
 * and a change of managed state goes to both, the stack first.
 */
#include "vcl/desktop_reports.h"

#include "vcl/desktop/desktop.h"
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
    // Reached for a value outside the enumerators, which then counts as Withdrawn.
    return TManagedState::Withdrawn;
}

}  // namespace

void RouteDesktopReports(TWindowStack& windows, TErrorReport& report) {
    // The handlers hold both objects by reference, so these must live as long as the sink can be
    // called.
    desktop::Desktop().SetEventSink({
        .stateChanged =
            [&windows, &report](QWidget* window, desktop::TWmState state) {
                windows.ManagerStateChanged(window, ManagedState(state));
                report.ManagerStateChanged(window, state);
            },
        .managerActivated = [&windows](QWidget* window) { windows.ManagerActivated(window); },
        .stackingChanged = [&windows] { windows.StackingChanged(); },
        .desktopChanged = [&windows] { windows.DesktopChanged(); },
        .userChose = [&windows] { windows.UserChose(); },
        .windowWanted = [&report](QWidget* window,
                                  desktop::TWanted why) { report.WindowWanted(window, why); },
    });
}

}  // namespace vcl
