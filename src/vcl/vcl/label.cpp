#include "vcl/label.h"

#include <QLabel>
#include <QPointer>

#include "vcl/detail/qt_bridge.h"
#include "vcl/detail/text_widget.h"

namespace vcl {

TLabel::TLabel(TComponent* AOwner) : TTextControl(AOwner, NewTextLabel()) {}

// Qt names a widget by the label whose buddy it is; a label without an "&"
// in its text gains no access key from it.
TWinControl* TLabel::FocusControl() const {
    const auto* label = static_cast<const QLabel*>(Handle());
    QWidget* buddy = label ? label->buddy() : nullptr;
    if (buddy) return dynamic_cast<TWinControl*>(ControlOf(buddy));
    // Only while it is still one of the window's controls and still waits.
    const TComponent* owner = Owner();
    if (!waitingFocusControl_ || !owner) return nullptr;
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (owner->Components(i) == waitingFocusControl_)
            return waitingFocusControl_->HandleWaits() ? waitingFocusControl_ : nullptr;
    return nullptr;
}

void TLabel::SetFocusControl(TWinControl* control) {
    auto* label = static_cast<QLabel*>(Handle());
    if (!label) return;
    waitingFocusControl_ = nullptr;
    if (control && control->HandleWaits()) {
        label->setBuddy(nullptr);
        waitingFocusControl_ = control;
        control->WhenHandleMade([this, label = QPointer<QLabel>(label), control](QWidget& w) {
            if (!label || waitingFocusControl_ != control) return;
            waitingFocusControl_ = nullptr;
            label->setBuddy(&w);
        });
        return;
    }
    label->setBuddy(control ? control->Handle() : nullptr);
}

}  // namespace vcl
