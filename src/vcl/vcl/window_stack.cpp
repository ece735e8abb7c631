#include "vcl/window_stack.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "vcl/detail/form_window.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/detail/x11_windows.h"
#include "vcl/form.h"

namespace vcl {

// What left the screen with the main window, and which window was active.
struct TWindowStack::Hidden {
    std::vector<QPointer<QWidget>> withProgram;
    QPointer<QWidget> activeBeforeMinimize;
};

TWindowStack::TWindowStack(const TComponent& owner)
    : owner_(owner), hidden_(std::make_unique<Hidden>()) {}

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
    next->raise();
    next->activateWindow();
    if (TForm* nextForm = FormOf(next)) FormActivated(nextForm);
}

void TWindowStack::ProgramStateChanged(TProgramState state) {
    if (state == TProgramState::Minimized) {
        // The other windows leave the screen with the main window. They are
        // taken off it rather than minimised: they have no task-bar entry to
        // come back from, and some window managers refuse to minimise such
        // windows at all.
        hidden_->withProgram.clear();
        hidden_->activeBeforeMinimize = zorder_.empty() ? nullptr : zorder_.front()->Handle();
        for (TForm* form : Forms()) {
            QWidget* window = form->Handle();
            if (!window || form == mainForm_ || !window->isVisible()) continue;
            hidden_->withProgram.emplace_back(window);
            window->hide();
        }
        return;
    }
    const auto hidden = std::move(hidden_->withProgram);
    hidden_->withProgram.clear();
    // A window the user had minimised on its own comes back too: with no
    // task-bar entry of its own, this is its way back.
    for (const QPointer<QWidget>& window : hidden)
        if (window && window->isHidden()) {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->show();
        }
    // The window that was active before comes back on top, as it was.
    if (QWidget* active = hidden_->activeBeforeMinimize; active && active->isVisible()) {
        active->raise();
        active->activateWindow();
    }
    hidden_->activeBeforeMinimize = nullptr;
}

}  // namespace vcl
