#include "vcl/label.h"

#include <QLabel>

#include "vcl/detail/qt_bridge.h"
#include "vcl/detail/text_widget.h"

namespace vcl {

TLabel::TLabel(TComponent* AOwner) : TTextControl(AOwner, NewTextLabel()) {}

// Qt names a widget by the label whose buddy it is; a label without an "&"
// in its text gains no access key from it.
TWinControl* TLabel::FocusControl() const {
    const auto* label = static_cast<const QLabel*>(Handle());
    QWidget* buddy = label ? label->buddy() : nullptr;
    return buddy ? dynamic_cast<TWinControl*>(ControlOf(buddy)) : nullptr;
}

void TLabel::SetFocusControl(TWinControl* control) {
    if (auto* label = static_cast<QLabel*>(Handle()))
        label->setBuddy(control ? control->Handle() : nullptr);
}

}  // namespace vcl
