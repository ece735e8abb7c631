#include "vcl/detail/form_window.h"

#include <QCloseEvent>
#include <QHideEvent>

namespace vcl {

FormWindow::FormWindow() : QWidget(nullptr, Qt::Window) {}

void FormWindow::closeEvent(QCloseEvent* event) {
    if (reports_.closing) reports_.closing();
    // A window that hid itself keeps its native window: Qt destroys the
    // native window of a top-level whose close it accepted, and the next
    // show would make a new X window, unknown to the window manager and to
    // pagers. One left on screen (the main window) closes as usual.
    event->setAccepted(!isHidden());
}

void FormWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && reports_.activated)
        reports_.activated();
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        FrameMaybeChanged();
        const auto before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        const bool minimised = windowState().testFlag(Qt::WindowMinimized);
        if (before.testFlag(Qt::WindowMinimized) != minimised && reports_.minimisedChanged)
            reports_.minimisedChanged(minimised);
    }
}

void FormWindow::showEvent(QShowEvent* event) {
    if (reports_.showing) reports_.showing(!event->spontaneous());
    // Shown again by the program: where it was. Some managers (metacity)
    // leave a withdrawn window where its frame stood, and Qt takes that for
    // the window's own place: mapped from there, it would come back higher
    // by its title bar each time. Qt sends a place only when it differs from
    // the one it knows, and it may not have read yet where the manager left
    // the window: a place beside it first, so that the window system is told.
    // A window shown maximised or minimised is placed by its state.
    if (!event->spontaneous() && shownPosition_ && windowState() == Qt::WindowNoState) {
        const QRect place(*shownPosition_, size());
        if (geometry() == place) setGeometry(place.translated(0, 1));
        setGeometry(place);
    }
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
