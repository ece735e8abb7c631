/*
 * Passes a top-level window's close, activation, state, show and move events on to its TForm, and
 * picks the first focus.
 */
#include "vcl/detail/form_window.h"

#include <QCloseEvent>

#include "vcl/forms.h"

namespace vcl {

FormWindow::FormWindow(TForm* form) : QWidget(nullptr, Qt::Window), form_(form) {}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    form_->Closing();
}

void FormWindow::changeEvent(QEvent* event) {
    // Losing the activation sends this event too, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // First activation: the first tab stop takes the focus.
        if (!focusWidget()) {
            for (TWinControl* control : form_->TabChain())
                if (control->TabStop() && control->CanFocus()) {
                    control->Handle()->setFocus(Qt::TabFocusReason);
                    break;
                }
        }
        if (Application) Application->FormActivated(form_);
    }
    QWidget::changeEvent(event);
    // FrameMaybeChanged skips a minimised or maximised window, so the return to normal tries
    // again.
    if (event->type() == QEvent::WindowStateChange) form_->FrameMaybeChanged();
}

void FormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    form_->FrameMaybeChanged();
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Adopting the frame moves the window and can lead back here; the form's flag, set beforehand,
    // ends the loop.
    form_->FrameMaybeChanged();
}

}  // namespace vcl
