#include "vcl/window_stack.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "vcl/detail/form_window.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/detail/x11_window_state.h"
#include "vcl/detail/x11_windows.h"
#include "vcl/form.h"

namespace vcl {

namespace {

// How the activation is watched: a check every interval, done once the
// window has been active and highest for `kSteadyChecks` checks in a row,
// given up after `kMaxChecks`; a failed check asks the manager again every
// `kRetryEvery` checks. Once it has held for `kReachedChecks`, another
// window taking over counts as the user's choice.
constexpr int kCheckIntervalMs = 50;
constexpr int kSteadyChecks = 6;
constexpr int kReachedChecks = 3;
constexpr int kMaxChecks = 40;
constexpr int kRetryEvery = 3;

bool CanTakeActivation(const QWidget* window) {
    return window && window->isVisible() && window->isEnabled() && !window->isMinimized();
}

}  // namespace

// What left the screen with the main window (lowest first), and which
// window was active.
struct TWindowStack::Hidden {
    std::vector<QPointer<QWidget>> withProgram;
    QPointer<QWidget> activeBeforeMinimize;
};

// The window being made active, while the window manager settles.
struct TWindowStack::Settling {
    QTimer timer;
    QPointer<QWidget> target;
    unsigned long userInputs = 0;
    int checks = 0;
    int steady = 0;
    bool reached = false;
};

TWindowStack::TWindowStack(const TComponent& owner)
    : owner_(owner), hidden_(std::make_unique<Hidden>()), settling_(std::make_unique<Settling>()) {
    settling_->timer.setInterval(kCheckIntervalMs);
    QObject::connect(&settling_->timer, &QTimer::timeout, [this] { CheckActivation(); });
}

TWindowStack::~TWindowStack() = default;

std::vector<TForm*> TWindowStack::Forms() const {
    std::vector<TForm*> forms;
    for (int i = 0; i < owner_.ComponentCount(); ++i)
        if (auto* form = dynamic_cast<TForm*>(owner_.Components(i))) forms.push_back(form);
    return forms;
}

void TWindowStack::Adopt(TForm* form) {
    if (!mainForm_) mainForm_ = form;
}

std::vector<TForm*> TWindowStack::ZOrder() const {
    std::vector<TForm*> visible;
    for (TForm* form : zorder_)
        if (form->Visible()) visible.push_back(form);
    return visible;
}

void TWindowStack::FormActivated(TForm* form) {
    std::erase(zorder_, form);
    zorder_.insert(zorder_.begin(), form);
}

void TWindowStack::FormDestroyed(TForm* form) noexcept {
    std::erase(zorder_, form);
    if (mainForm_ == form) mainForm_ = nullptr;
}

void TWindowStack::ActivateHighestBut(TForm* form) {
    // The highest of the remaining windows that can take the activation, as
    // the window system stacks them; where it cannot tell, the most
    // recently active one.
    std::vector<QWidget*> candidates;
    for (TForm* other : zorder_)
        if (other != form && other->Visible() && other->Enabled() &&
            other->WindowState() != TWindowState::wsMinimized)
            candidates.push_back(other->Handle());
    if (candidates.empty()) return;
    const std::vector<QWidget*> stacked = x11::HighestFirst(candidates);
    QWidget* next = stacked.empty() ? candidates.front() : stacked.front();
    Activate(next);
    if (TForm* nextForm = FormOf(next)) FormActivated(nextForm);
}

void TWindowStack::Activate(QWidget* window) {
    if (!window) return;
    window->raise();
    window->activateWindow();
    // Qt asks too, but with the time of the last event of any kind, which
    // some managers take for stale; this request carries the latest one.
    x11::RequestActivation(window);
    Settling& settling = *settling_;
    settling.target = window;
    settling.userInputs = x11::UserInputCount();
    settling.checks = 0;
    settling.steady = 0;
    settling.reached = false;
    settling.timer.start();
}

void TWindowStack::CheckActivation() {
    Settling& settling = *settling_;
    QWidget* target = settling.target;
    // The user has moved on, or the window can no longer be active.
    if (!CanTakeActivation(target) || x11::UserInputCount() != settling.userInputs ||
        ++settling.checks > kMaxChecks) {
        settling.timer.stop();
        settling.target = nullptr;
        return;
    }
    const std::optional<QWidget*> managerActive = x11::ManagerActiveWindow();
    const bool active =
        QApplication::activeWindow() == target && (!managerActive || *managerActive == target);
    std::vector<QWidget*> shown;
    for (TForm* form : Forms())
        if (form->Handle() && CanTakeActivation(form->Handle())) shown.push_back(form->Handle());
    const std::vector<QWidget*> stacked = x11::HighestFirst(shown);
    const bool highest = stacked.empty() || stacked.front() == target;
    if (active && highest) {
        // Held for a moment: a manager that activates a window it has just
        // mapped does so sooner.
        if (++settling.steady >= kReachedChecks) settling.reached = true;
        if (settling.steady >= kSteadyChecks) {
            settling.timer.stop();
            settling.target = nullptr;
        }
        return;
    }
    settling.steady = 0;
    // Once it was active, a window the manager activates since (another
    // window of the program, or of another program) was chosen on purpose:
    // the user clicked it, or used the manager's window list or a pager.
    // Minimised, the window stays so.
    if ((settling.reached && managerActive && *managerActive != target) || x11::IsIconic(target)) {
        settling.timer.stop();
        settling.target = nullptr;
        return;
    }
    if (settling.checks % kRetryEvery != 0) return;
    target->raise();
    if (!x11::RequestActivation(target)) target->activateWindow();
}

void TWindowStack::ProgramStateChanged(TProgramState state) {
    if (std::exchange(programState_, state) == state) return;
    if (state == TProgramState::Minimized) {
        // The other windows leave the screen with the main window. They are
        // taken off it rather than minimised: they have no task-bar entry to
        // come back from, and some window managers refuse to minimise such
        // windows at all. Their stacking order is kept, lowest first.
        hidden_->withProgram.clear();
        // The most recently active window still on the screen: one the user
        // minimised on its own was not active when the program went.
        hidden_->activeBeforeMinimize = nullptr;
        for (TForm* form : zorder_)
            if (form->Visible() &&
                (form == mainForm_ || form->WindowState() != TWindowState::wsMinimized)) {
                hidden_->activeBeforeMinimize = form->Handle();
                break;
            }
        std::vector<QWidget*> leaving;
        for (TForm* form : Forms()) {
            QWidget* window = form->Handle();
            if (window && form != mainForm_ && window->isVisible()) leaving.push_back(window);
        }
        std::vector<QWidget*> stacked = x11::HighestFirst(leaving);
        if (stacked.empty()) {
            // Most recently active highest.
            for (TForm* form : zorder_)
                if (std::find(leaving.begin(), leaving.end(), form->Handle()) != leaving.end())
                    stacked.push_back(form->Handle());
        }
        for (auto window = stacked.rbegin(); window != stacked.rend(); ++window) {
            hidden_->withProgram.emplace_back(*window);
            (*window)->hide();
        }
        return;
    }
    const auto hidden = std::move(hidden_->withProgram);
    hidden_->withProgram.clear();
    // Lowest first, each mapped above the one before, none taking the
    // activation on its way. A window the user had minimised on its own
    // comes back too: with no task-bar entry of its own, this is its way
    // back.
    for (const QPointer<QWidget>& window : hidden)
        if (window && window->isHidden()) {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->setAttribute(Qt::WA_ShowWithoutActivating, true);
            window->show();
            window->setAttribute(Qt::WA_ShowWithoutActivating, false);
        }
    // Managers that place a window mapped without the activation below the
    // active one are asked for the order again.
    for (const QPointer<QWidget>& window : hidden)
        if (window && window->isVisible()) window->raise();
    // The window that was active before comes back on top, as it was.
    if (QWidget* active = hidden_->activeBeforeMinimize; active && active->isVisible())
        Activate(active);
    hidden_->activeBeforeMinimize = nullptr;
}

}  // namespace vcl
