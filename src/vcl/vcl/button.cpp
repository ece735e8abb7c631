/*
 * Joins a Qt push button to the control it stands for. A click in the widget reaches
 * TButton::Click through a signal connection, while a caption goes the other way through
 * WithHandle, which holds it back until the widget is made. Keys arrive at the widget first; it
 * handles the arrow keys itself by asking the control's parent to move the focus.
 */
#include "vcl/button.h"

#include <QKeyEvent>
#include <QPushButton>

#include "vcl/detail/qt_bridge.h"

namespace vcl {

namespace {

class ButtonWidget : public QPushButton {
  public:
    ButtonWidget() {
        // Enter presses a focused button only when it is auto-default.
        setAutoDefault(true);
    }

  protected:
    void focusInEvent(QFocusEvent* event) override {
        setDefault(true);
        QPushButton::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        setDefault(false);
        QPushButton::focusOutEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // The mask leaves out the keypad modifier, so a plain Enter on the numeric keypad still
        // presses the button.
        const auto modifiers =
            event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (modifiers != Qt::NoModifier) {
                    // Once ignored, the event goes on to the parent widget; Enter with Shift, Ctrl
                    // or Alt does not press the button.
                    event->ignore();
                    return;
                }
                break;
            case Qt::Key_Left:
            case Qt::Key_Up:
            case Qt::Key_Right:
            case Qt::Key_Down:
                MoveFocus(event->key() == Qt::Key_Right || event->key() == Qt::Key_Down
                              ? TTabDirection::Forward
                              : TTabDirection::Backward);
                return;
            default:
                break;
        }
        QPushButton::keyPressEvent(event);
    }

  private:
    void MoveFocus(TTabDirection direction) {
        auto* self = dynamic_cast<TWinControl*>(ControlOf(this));
        if (self && self->Parent())
            self->Parent()->SelectNext(self, direction, TFocusCandidates::AnyFocusable);
    }
};

QWidget* NewButtonWidget() { return new ButtonWidget; }

}  // namespace

// Its widget waits with the window's font work (see TControl).
TButton::TButton(TComponent* AOwner) : TWinControl(AOwner, &NewButtonWidget, TTabStop::Yes) {
    WithHandle([this](QWidget& w) {
        auto& button = static_cast<QAbstractButton&>(w);
        QObject::connect(&button, &QAbstractButton::clicked, &button, [this] { Click(); });
    });
}

std::string TButton::GetText() const {
    auto* button = static_cast<QAbstractButton*>(Handle());
    return button ? button->text().toStdString() : std::string();
}

void TButton::PutText(std::string_view text) {
    // Converted before it is queued, as the caller's view may be gone by the time the widget is
    // made.
    WithHandle(
        [text = FromUtf8(text)](QWidget& w) { static_cast<QAbstractButton&>(w).setText(text); });
}

}  // namespace vcl
