#include "vcl/window_stack.h"

#include <QWidget>
#include <QWindow>

#include "vcl/desktop/desktop.h"
#include "vcl/form.h"

namespace vcl {

namespace {

// A form is named by its own address: its window may come and go.
TWindowId IdOf(const TForm* form) { return reinterpret_cast<TWindowId>(form); }

TManagedState ManagedStateOf(QWidget* window) {
    switch (desktop::Desktop().StateOf(window)) {
        case desktop::TWmState::Normal:
            return TManagedState::Normal;
        case desktop::TWmState::Iconic:
            return TManagedState::Iconic;
        case desktop::TWmState::Withdrawn:
            break;
    }
    return TManagedState::Withdrawn;
}

// Mapped with a user time of zero, a window is not one the manager hands the
// activation to on its own (EWMH): the program's one request decides, unless
// the user has chosen another window by then. Qt 6.4 passes
// WA_ShowWithoutActivating on to a native window only when it makes it; its
// window property carries it on every map.
void MapWithoutActivation(QWidget* window) {
    // Without the active flag: Qt would ask for the activation itself.
    window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowActive));
    QWindow* native = window->windowHandle();
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (native) native->setProperty("_q_showWithoutActivating", true);
    window->show();
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (native) native->setProperty("_q_showWithoutActivating", false);
}

}  // namespace

TWindowStack::TWindowStack(const TComponent& owner) : owner_(owner) {}

TWindowStack::~TWindowStack() = default;

std::vector<TForm*> TWindowStack::Forms() const {
    std::vector<TForm*> forms;
    for (int i = 0; i < owner_.ComponentCount(); ++i)
        if (auto* form = dynamic_cast<TForm*>(owner_.Components(i))) forms.push_back(form);
    return forms;
}

TForm* TWindowStack::FormWithId(TWindowId id) const {
    for (TForm* form : Forms())
        if (IdOf(form) == id) return form;
    return nullptr;
}

// For the events that may lead to an activation request, which waits on the
// manager only where there is one.
TWindowPolicy& TWindowStack::Policy() {
    policy_.SetManaged(desktop::Desktop().ManagesWindows());
    return policy_;
}

TWindowPolicy::TFacts TWindowStack::Facts() const {
    TWindowPolicy::TFacts facts;
    for (TForm* form : Forms()) {
        QWidget* window = form->Handle();
        if (!window) continue;
        facts.push_back({IdOf(form), !window->isHidden(), window->isEnabled(),
                         (window->windowState() & Qt::WindowMinimized) != 0,
                         ManagedStateOf(window)});
    }
    return facts;
}

// The window system's stacking order of the windows the policy may choose
// among: it cannot tell the order when it cannot place every one of them.
TWindowPolicy::THighestFirst TWindowStack::Stacked(TStackedAmong among, const TForm* but) const {
    std::vector<QWidget*> windows;
    for (TForm* form : Forms()) {
        QWidget* window = form->Handle();
        if (!window || window->isHidden() || form == but) continue;
        if (among == TStackedAmong::CanTakeActivation &&
            (!window->isEnabled() || (window->windowState() & Qt::WindowMinimized)))
            continue;
        windows.push_back(window);
    }
    TWindowPolicy::THighestFirst stacked;
    for (QWidget* window : desktop::Desktop().HighestFirst(windows))
        if (TForm* form = FormOf(window)) stacked.push_back(IdOf(form));
    return stacked;
}

void TWindowStack::CarryOut(const TWindowRequests& requests) {
    auto windowOf = [this](TWindowId id) -> QWidget* {
        TForm* form = FormWithId(id);
        return form ? form->Handle() : nullptr;
    };
    for (TWindowId id : requests.hide)
        if (QWidget* window = windowOf(id)) window->hide();
    for (TWindowId id : requests.mapQuietly)
        if (QWidget* window = windowOf(id); window && window->isHidden())
            MapWithoutActivation(window);
    for (TWindowId id : requests.raise)
        if (QWidget* window = windowOf(id); window && window->isVisible()) window->raise();
    if (requests.activate)
        if (QWidget* window = windowOf(*requests.activate); window && window->isVisible()) {
            window->raise();
            // One request, with the newest server time the program has read
            // (a manager turns down a request older than its own last
            // activation); Qt's own only where no window manager takes such
            // requests.
            desktop::TDesktop& desktop = desktop::Desktop();
            if (!desktop.RequestActivation(window, desktop.EventTime())) window->activateWindow();
        }
    if (requests.attention)
        if (QWidget* window = windowOf(*requests.attention))
            desktop::Desktop().DemandAttention(window);
}

void TWindowStack::Adopt(TForm* form) {
    if (!mainForm_) mainForm_ = form;
    policy_.Adopt(IdOf(form));
}

std::vector<TForm*> TWindowStack::ZOrder() const {
    std::vector<TForm*> visible;
    for (TWindowId id : policy_.RecentFirst())
        if (TForm* form = FormWithId(id); form && form->Visible()) visible.push_back(form);
    return visible;
}

void TWindowStack::FormActivated(TForm* form) { policy_.Activated(IdOf(form)); }

void TWindowStack::FormDestroyed(TForm* form) noexcept {
    policy_.Destroyed(IdOf(form));
    if (mainForm_ == form) mainForm_ = nullptr;
}

void TWindowStack::FormShown(TForm* form) { CarryOut(Policy().Shown(IdOf(form), Facts())); }

void TWindowStack::FormHidden(TForm* form) {
    if (form) CarryOut(policy_.Hidden(IdOf(form)));
}

void TWindowStack::ActivateHighestBut(TForm* form, TLeaving leaving) {
    CarryOut(Policy().Leaving(IdOf(form), leaving, Facts(),
                              Stacked(TStackedAmong::CanTakeActivation, form)));
}

void TWindowStack::ManagerStateChanged(QWidget* window, TManagedState state) {
    if (TForm* form = FormOf(window)) CarryOut(policy_.ManagerStateChanged(IdOf(form), state));
}

void TWindowStack::ManagerActivated(QWidget* window) {
    // Only the program's forms count: the error box is not one, and
    // managers report windows of their own active on the way.
    if (TForm* form = FormOf(window)) CarryOut(policy_.ManagerActivated(IdOf(form)));
}

void TWindowStack::UserChose() noexcept { policy_.UserChose(); }

void TWindowStack::StackingChanged() {
    if (policy_.Restacked().empty()) return;
    std::vector<TWindowId> visible;
    std::vector<QWidget*> windows;
    for (TWindowId id : policy_.Restacked())
        if (TForm* form = FormWithId(id); form && form->Handle() && form->Handle()->isVisible()) {
            visible.push_back(id);
            windows.push_back(form->Handle());
        }
    TWindowPolicy::THighestFirst stacked;
    for (QWidget* window : desktop::Desktop().HighestFirst(windows))
        if (TForm* form = FormOf(window)) stacked.push_back(IdOf(form));
    CarryOut(policy_.StackingChanged(visible, stacked));
}

bool TWindowStack::MainStaysIconicHere() const {
    QWidget* main = mainForm_ ? mainForm_->Handle() : nullptr;
    return main && main->isMinimized() && !desktop::Desktop().OnAnotherWorkspace(main);
}

void TWindowStack::MainWindowIconic() {
    QWidget* main = mainForm_ ? mainForm_->Handle() : nullptr;
    if (!main) return;
    const bool undecided = desktop::Desktop().OthersOnAnotherWorkspace(main);
    CarryOut(Policy().MainWindowIconic(undecided, !undecided && MainStaysIconicHere(), Facts(),
                                       Stacked(TStackedAmong::Shown, mainForm_)));
}

void TWindowStack::DesktopChanged() {
    // Looked at only while a change of the manager's is to decide.
    if (!policy_.IconicUndecided()) return;
    CarryOut(Policy().DesktopChanged(MainStaysIconicHere(), Facts(),
                                     Stacked(TStackedAmong::Shown, mainForm_)));
}

void TWindowStack::ProgramStateChanged(TProgramState state) {
    // The main window's every state change comes here; one that leaves the
    // program as it is asks nothing of the window system.
    if (state == policy_.ProgramState()) {
        CarryOut(policy_.ProgramStateChanged(state, {}, {}));
        return;
    }
    // Only a minimise looks at the stacking order: of what leaves with it.
    const TWindowPolicy::THighestFirst stacked = state == TProgramState::Minimized
                                                     ? Stacked(TStackedAmong::Shown, mainForm_)
                                                     : TWindowPolicy::THighestFirst{};
    CarryOut(Policy().ProgramStateChanged(state, Facts(), stacked));
}

}  // namespace vcl
