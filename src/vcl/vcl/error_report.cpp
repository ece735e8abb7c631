#include "vcl/error_report.h"

#include <QApplication>
#include <QFileInfo>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/faults.h"
#include "runtime/report.h"
#include "vcl/desktop/desktop.h"
#include "vcl/detail/error_box.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/form.h"
#include "vcl/window_stack.h"

namespace vcl {

namespace {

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

// The box while it is open, and the window it belongs to.
struct TErrorReport::Open {
    QPointer<QWidget> box;
    QPointer<QWidget> owner;
    bool returnQueued = false;
    // Brought back from iconic: asked for once the manager maps it again.
    bool activateWhenShown = false;
    // Enables the windows the box disabled and activates the window that was
    // active; runs as the box is being dismissed.
    std::function<void()> restoreAfterBox;
};

TErrorReport::TErrorReport(const TWindowStack& windows)
    : windows_(windows), open_(std::make_unique<Open>()) {}

TErrorReport::~TErrorReport() = default;

QWidget* TErrorReport::ModalBox() const noexcept { return open_->box; }

void TErrorReport::WindowWanted(QWidget* window, desktop::TWanted why) {
    if (QWidget* box = open_->box; box && BoxWanted(box, window, why)) ReturnToModalBox();
}

void TErrorReport::ReturnToModalBox() {
    if (!open_->box || open_->returnQueued) return;
    // After the activation that asked for it has been handled.
    open_->returnQueued = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this] {
            open_->returnQueued = false;
            QWidget* box = open_->box;
            // The window manager hands the focus on when the box is
            // minimised with its window: the user's minimise holds until
            // the user's next press or task bar's request. Some managers
            // hand it on before they have made the box iconic too.
            desktop::TDesktop& desktop = desktop::Desktop();
            if (!box || desktop.JustMadeIconicByManager(box) ||
                (open_->owner && desktop.JustMadeIconicByManager(open_->owner)))
                return;
            // Wherever a window manager, a pager or a tool has put them.
            for (QWidget* window : {static_cast<QWidget*>(open_->owner), box}) {
                if (!window) continue;
                if (window->isMinimized())
                    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                desktop.BringToCurrentWorkspace(window);
            }
            box->raise();
            // A manager may not activate a window it has yet to map again.
            if (desktop.StateOf(box) == desktop::TWmState::Iconic) {
                open_->activateWhenShown = true;
                return;
            }
            ActivateModalBox();
        },
        Qt::QueuedConnection);
}

void TErrorReport::ManagerStateChanged(QWidget* window, desktop::TWmState state) {
    if (window == open_->box && state == desktop::TWmState::Normal &&
        std::exchange(open_->activateWhenShown, false))
        ActivateModalBox();
}

void TErrorReport::ActivateModalBox() {
    QWidget* box = open_->box;
    if (!box) return;
    open_->activateWhenShown = false;
    desktop::TDesktop& desktop = desktop::Desktop();
    if (!desktop.RequestActivation(box, desktop.EventTime())) box->activateWindow();
}

void TErrorReport::Show(std::string_view text, std::string_view caption) {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    const TMessageBoxRequest request{std::string(text), std::string(caption),
                                     TMessageBoxIcon::Error};

    // Modal for the whole program: exactly the windows disabled here are
    // enabled again afterwards.
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focus = active ? active->focusWidget() : nullptr;
    std::vector<QPointer<QWidget>> disabled;
    for (TForm* form : windows_.Forms()) {
        QWidget* window = form->Handle();
        if (window && window->isVisible() && window->isEnabled()) disabled.emplace_back(window);
    }
    for (auto& window : disabled) window->setEnabled(false);

    bool restored = false;
    open_->restoreAfterBox = [&] {
        if (!std::exchange(restored, true))
            for (auto& window : disabled)
                if (window) window->setEnabled(true);
        if (active) {
            active->activateWindow();
            if (focus && focus->window() == active) focus->setFocus(Qt::ActiveWindowFocusReason);
        }
    };
    try {
        ShowMessageBox(request);
    } catch (...) {
    }
    // Asked again once the box has gone, for window systems that took the
    // activation away from the window when the box left.
    open_->restoreAfterBox();
    open_->restoreAfterBox = nullptr;
}

void TErrorReport::ShowMessageBox(const TMessageBoxRequest& request) {
    if (messageBoxHook_) {
        messageBoxHook_(request);
        return;
    }
    ErrorBox box(FromUtf8(request.caption), FromUtf8(request.text), request.icon);
    // The box belongs to the window the user was working in: it stays above
    // that window and goes with it when it is minimised. It has no parent
    // widget, since its parent would be disabled with the others.
    QWidget* owner = QApplication::activeWindow();
    TForm* mainForm = windows_.MainForm();
    if (!FormOf(owner)) owner = mainForm && mainForm->Visible() ? mainForm->Handle() : nullptr;
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) box.setScreen(screen);
    box.FitInto(screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
    if (owner) {
        box.winId();
        box.windowHandle()->setTransientParent(owner->windowHandle());
        // Over that window, as a user expects, and wholly on its screen,
        // frame included. The box's frame is not known before it is shown;
        // the owner's, drawn by the same window manager, stands in for it.
        const QMargins frame(owner->geometry().left() - owner->frameGeometry().left(),
                             owner->geometry().top() - owner->frameGeometry().top(),
                             owner->frameGeometry().right() - owner->geometry().right(),
                             owner->frameGeometry().bottom() - owner->geometry().bottom());
        QRect place = QRect(QPoint(), box.size()).marginsAdded(frame);
        place.moveCenter(owner->frameGeometry().center());
        if (screen) {
            const QRect area = screen->availableGeometry();
            place.moveRight(std::min(place.right(), area.right()));
            place.moveBottom(std::min(place.bottom(), area.bottom()));
            place.moveLeft(std::max(place.left(), area.left()));
            place.moveTop(std::max(place.top(), area.top()));
        }
        // The client area's place, so that the frame lands where reckoned.
        box.setGeometry(place.marginsRemoved(frame));
    }
    // The window that was active is asked to take the activation back just
    // before the box leaves the screen: some window managers would hand it
    // to a window of their own choice once the box has gone, and then turn
    // the program's later request down as older than their choice.
    box.SetDismissing([this] {
        if (open_->restoreAfterBox) open_->restoreAfterBox();
    });
    open_->box = &box;
    open_->owner = owner;
    try {
        box.exec();
    } catch (...) {
        open_->box = nullptr;
        open_->activateWhenShown = false;
        throw;
    }
    open_->box = nullptr;
    open_->owner = nullptr;
    open_->activateWhenShown = false;
}

void TErrorReport::ShowFatal(std::exception_ptr fault) noexcept {
    try {
        const runtime::FaultDescription described = runtime::DescribeFault(fault);
        const std::string module =
            QFileInfo(QString::fromStdString(ExecutablePath())).fileName().toStdString();
        ShowMessageBox({runtime::FatalErrorText(described.className, module, described.message),
                        "Application Error", TMessageBoxIcon::Error});
    } catch (...) {
    }
}

}  // namespace vcl
