#include "vcl/detail/form_window.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QWindow>

#include "vcl/application.h"
#include "vcl/desktop/desktop.h"
#include "vcl/detail/qt_bridge.h"
#include "vcl/form.h"

namespace vcl {

TForm* FormOf(const QWidget* window) { return dynamic_cast<TForm*>(ControlOf(window)); }

FormWindow::FormWindow(TForm* form) : QWidget(nullptr, Qt::Window), form_(form) {}

void FormWindow::closeEvent(QCloseEvent* event) {
    if (reports_.closing) reports_.closing();
    // A window that hid itself keeps its native window: Qt destroys the
    // native window of a top-level whose close it accepted, and the next
    // show would make a new X window, unknown to the window manager and to
    // pagers. One left on screen (the main window) closes as usual.
    event->setAccepted(!isHidden());
}

void FormWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // First activation: the first tab stop takes the focus.
        if (!focusWidget()) {
            for (TWinControl* control : form_->TabChain())
                if (control->TabStop() && control->CanFocus()) {
                    control->Handle()->setFocus(Qt::TabFocusReason);
                    break;
                }
        }
        if (Application) {
            Application->Windows().FormActivated(form_);
            // Every window is disabled while the error report is open; one
            // that the user activates anyway hands on to the box.
            if (Application->ErrorReport().ModalBox())
                Application->ErrorReport().ReturnToModalBox();
        }
    }
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        FrameMaybeChanged();
        const auto before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        if (Application && Application->MainForm() == form_ &&
            (before & Qt::WindowMinimized) != (windowState() & Qt::WindowMinimized)) {
            if (!(windowState() & Qt::WindowMinimized))
                Application->Windows().ProgramStateChanged(TProgramState::Restored);
            else
                Application->Windows().MainWindowIconic();
        }
    }
}

void FormWindow::showEvent(QShowEvent* event) {
    form_->PrepareFonts();
    // Sent before the window is mapped. Only the main window has a task-bar
    // entry; the others are ordinary top-level windows, so that any of them
    // can lie above the others and be minimised alone.
    const bool main = Application && Application->MainForm() == form_;
    desktop::Desktop().PrepareToMap(
        this, main ? desktop::TTaskBarEntry::Own : desktop::TTaskBarEntry::None);
    // On the workspace of the window the user works in: the most recently
    // active of the others on screen.
    // Only as the program shows it: a window coming back from the iconic
    // state is mapped already, and its workspace is the manager's.
    if (!main && Application && !event->spontaneous())
        for (TForm* other : Application->Windows().ZOrder())
            if (other != form_) {
                desktop::Desktop().JoinWorkspaceOf(this, other->Handle());
                break;
            }
    // Shown again by the program: where it was. Some managers (metacity)
    // leave a withdrawn window where its frame stood, and Qt takes that for
    // the window's own place: mapped from there, it would come back higher
    // by its title bar each time.
    if (!event->spontaneous() && shownPosition_ && geometry().topLeft() != *shownPosition_)
        setGeometry(QRect(*shownPosition_, size()));
    QWidget::showEvent(event);
    FrameMaybeChanged();
}

void FormWindow::hideEvent(QHideEvent* event) {
    // Sent when the program hides the window, before the window manager has
    // let go of it.
    if (!event->spontaneous()) shownPosition_ = geometry().topLeft();
    QWidget::hideEvent(event);
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FrameMaybeChanged();
}

}  // namespace vcl
