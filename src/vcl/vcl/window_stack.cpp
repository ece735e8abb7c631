#include "vcl/window_stack.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "vcl/desktop/desktop.h"
#include "vcl/detail/form_window.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/form.h"

namespace vcl {

namespace {

TWindowId IdOf(const QWidget* window) { return reinterpret_cast<TWindowId>(window); }

}  // namespace

// What left the screen with the main window (lowest first), and which
// window was active.
struct TWindowStack::Hidden {
    std::vector<QPointer<QWidget>> withProgram;
    QPointer<QWidget> activeBeforeMinimize;
    // Raised, lowest first, just before the window a request waits for.
    std::vector<QPointer<QWidget>> raiseFirst;
};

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

void TWindowStack::UserChose() noexcept { activation_.UserChose(); }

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
    for (const QPointer<QWidget>& below : std::exchange(hidden_->raiseFirst, {}))
        if (below && below->isVisible()) below->raise();
    if (!window || !window->isVisible()) return;
    window->raise();
    // One request, with the time of the user's latest action; Qt's own
    // only where no window manager takes such requests.
    if (!desktop::Desktop().RequestActivation(window)) window->activateWindow();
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
