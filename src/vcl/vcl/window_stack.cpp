#include "vcl/window_stack.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "vcl/desktop/desktop.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/form.h"

namespace vcl {

namespace {

TWindowId IdOf(const QWidget* window) { return reinterpret_cast<TWindowId>(window); }

}  // namespace

// What left the screen with the main window (lowest first), which window
// was active, and the order they are given when they come back.
struct TWindowStack::Hidden {
    std::vector<QPointer<QWidget>> withProgram;
    QPointer<QWidget> activeBeforeMinimize;
    // Raised, lowest first, just before the window a request waits for.
    std::vector<QPointer<QWidget>> raiseFirst;
    // The order the program's windows were given on a restore, lowest
    // first, while the manager may still restack them of its own accord,
    // and how often it was given again.
    std::vector<QPointer<QWidget>> restacked;
    int restackAnswers = 0;
};

namespace {

// A manager that stacks a window it takes on below the active one (metacity
// does so with a window mapped without the activation) may do it after the
// program has raised it: the order is given again, at most this often.
constexpr int kRestackAnswers = 2;

// Lowest first. The lowest is left where the manager put it (the main
// window the manager has just restored); the others go above it.
void RaiseInOrder(const std::vector<QPointer<QWidget>>& lowestFirst) {
    for (std::size_t i = 1; i < lowestFirst.size(); ++i)
        if (QWidget* window = lowestFirst[i]; window && window->isVisible()) window->raise();
}

}  // namespace

TWindowStack::TWindowStack(const TComponent& owner)
    : owner_(owner), hidden_(std::make_unique<Hidden>()) {}

void TWindowStack::ManagerStateChanged(QWidget* window, TManagedState state) {
    RequestNow(activation_.StateChanged(IdOf(window), state));
}

void TWindowStack::ManagerActivated(QWidget* window) {
    // Only the program's forms count: the error box is not one, and
    // managers report windows of their own active on the way.
    if (FormOf(window)) RequestNow(activation_.ManagerActivated(IdOf(window)));
}

void TWindowStack::UserChose() noexcept {
    activation_.UserChose();
    hidden_->restacked.clear();
}

void TWindowStack::StackingChanged() {
    std::vector<QPointer<QWidget>>& order = hidden_->restacked;
    if (order.empty()) return;
    std::vector<QWidget*> windows;
    for (const QPointer<QWidget>& window : order)
        if (window && window->isVisible()) windows.push_back(window);
    const std::vector<QWidget*> stacked = desktop::Desktop().HighestFirst(windows);
    if (stacked.empty() || std::equal(stacked.begin(), stacked.end(), windows.rbegin())) {
        // Where the program put them: a later change is someone's choice.
        if (!stacked.empty()) order.clear();
        return;
    }
    if (hidden_->restackAnswers++ >= kRestackAnswers) {
        order.clear();
        return;
    }
    RaiseInOrder(order);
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
    if (form->Handle()) activation_.Gone(IdOf(form->Handle()));
    if (mainForm_ == form) mainForm_ = nullptr;
}

void TWindowStack::ActivateHighestBut(TForm* form, TLeaving leaving) {
    // The highest of the remaining windows that can take the activation, as
    // the window system stacks them; where it cannot tell, the most
    // recently active one.
    std::vector<QWidget*> candidates;
    for (TForm* other : zorder_)
        if (other != form && other->Visible() && other->Enabled() &&
            other->WindowState() != TWindowState::wsMinimized)
            candidates.push_back(other->Handle());
    if (candidates.empty()) return;
    const std::vector<QWidget*> stacked = desktop::Desktop().HighestFirst(candidates);
    QWidget* next = stacked.empty() ? candidates.front() : stacked.front();
    // Once the manager has let go of the window that is closing: it may
    // hand the activation to a window of its choice then.
    std::vector<TWindowId> withdrawn;
    if (leaving == TLeaving::BeingWithdrawn && form->Handle() &&
        desktop::Desktop().ManagesWindows())
        withdrawn.push_back(IdOf(form->Handle()));
    Activate(next, {}, std::move(withdrawn));
    if (TForm* nextForm = FormOf(next)) FormActivated(nextForm);
}

void TWindowStack::Activate(QWidget* window, const std::vector<QWidget*>& mappedWith,
                            std::vector<TWindowId> withdrawn) {
    if (!window) return;
    // A window the program has just mapped is not yet the manager's: a
    // request for it would be lost, and the manager may hand the activation
    // to it once it takes it on. The request waits for that, once.
    // A window mapped from the iconic state may still read iconic.
    std::vector<TWindowId> awaited;
    if (desktop::Desktop().ManagesWindows()) {
        std::vector<QWidget*> mapped = mappedWith;
        mapped.push_back(window);
        for (QWidget* shown : mapped)
            if (shown && desktop::Desktop().StateOf(shown) != desktop::TWmState::Normal)
                awaited.push_back(IdOf(shown));
    }
    std::vector<TWindowId> mappedIds;
    for (QWidget* shown : mappedWith) mappedIds.push_back(IdOf(shown));
    hidden_->raiseFirst.assign(mappedWith.begin(), mappedWith.end());
    RequestNow(activation_.Request(IdOf(window), std::move(mappedIds), std::move(awaited),
                                   std::move(withdrawn)));
}

void TWindowStack::MapWithoutActivation(QWidget* window) {
    // Mapped with a user time of zero, a window is not one the manager
    // hands the activation to on its own (EWMH): the program's one request
    // decides, unless the user has chosen another window by then. Qt 6.4
    // passes WA_ShowWithoutActivating on to a native window only when it
    // makes it; its window property carries it on every map.
    QWindow* native = window->windowHandle();
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (native) native->setProperty("_q_showWithoutActivating", true);
    window->show();
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (native) native->setProperty("_q_showWithoutActivating", false);
}

void TWindowStack::RequestNow(std::optional<TWindowId> target) {
    if (!target) return;
    QWidget* window = nullptr;
    for (TForm* form : Forms())
        if (IdOf(form->Handle()) == *target) window = form->Handle();
    // Managers that place a window mapped without the activation below the
    // active one are given the order again, lowest first.
    if (!hidden_->raiseFirst.empty()) {
        hidden_->restacked = std::exchange(hidden_->raiseFirst, {});
        if (window) {
            std::erase(hidden_->restacked, window);
            hidden_->restacked.emplace_back(window);
        }
        if (mainForm_ && mainForm_->Handle() != window)
            hidden_->restacked.insert(hidden_->restacked.begin(), mainForm_->Handle());
        hidden_->restackAnswers = 0;
        RaiseInOrder(hidden_->restacked);
    }
    if (!window || !window->isVisible()) return;
    window->raise();
    // One request, with the newest server time the program has read (a
    // manager turns down a request older than its own last activation);
    // Qt's own only where no window manager takes such requests.
    desktop::TDesktop& desktop = desktop::Desktop();
    if (!desktop.RequestActivation(window, desktop.EventTime())) window->activateWindow();
}

void TWindowStack::FormHidden(TForm* form) {
    if (form && form->Handle()) RequestNow(activation_.Gone(IdOf(form->Handle())));
}

void TWindowStack::MainWindowIconic() {
    QWidget* main = mainForm_ ? mainForm_->Handle() : nullptr;
    if (!main) return;
    iconicUndecided_ = desktop::Desktop().OthersOnAnotherWorkspace(main);
    if (!iconicUndecided_) DecideMainWindowIconic();
}

void TWindowStack::DesktopChanged() {
    if (std::exchange(iconicUndecided_, false)) DecideMainWindowIconic();
}

void TWindowStack::DecideMainWindowIconic() {
    QWidget* main = mainForm_ ? mainForm_->Handle() : nullptr;
    if (main && main->isMinimized() && !desktop::Desktop().OnAnotherWorkspace(main))
        ProgramStateChanged(TProgramState::Minimized);
}

void TWindowStack::ProgramStateChanged(TProgramState state) {
    if (state == TProgramState::Restored) iconicUndecided_ = false;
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
        std::vector<QWidget*> stacked = desktop::Desktop().HighestFirst(leaving);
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
            // Without the active flag: Qt would ask for the activation itself.
            window->setWindowState(window->windowState() &
                                   ~(Qt::WindowMinimized | Qt::WindowActive));
            MapWithoutActivation(window);
        }
    // The window that was active before comes back on top, as it was, once
    // the manager has taken on the windows mapped again.
    std::vector<QWidget*> mapped;
    for (const QPointer<QWidget>& window : hidden)
        if (window) mapped.push_back(window);
    if (QWidget* active = hidden_->activeBeforeMinimize; active && active->isVisible())
        Activate(active, mapped);
    hidden_->activeBeforeMinimize = nullptr;
}

}  // namespace vcl
