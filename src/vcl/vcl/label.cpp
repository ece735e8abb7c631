#include "vcl/label.h"

#include <QLabel>
#include <memory>

#include "vcl/detail/qt_bridge.h"
#include "vcl/detail/text_widget.h"

namespace vcl {

// Its widget waits with the window's font work (see TControl).
TLabel::TLabel(TComponent* AOwner) : TTextControl(AOwner, &NewTextWidget) {}

// Qt names a widget by the label whose buddy it is; a label without an "&"
// in its text gains no access key from it.
TWinControl* TLabel::FocusControl() const {
    if (!HandleWaits()) {
        const auto* label = static_cast<const QLabel*>(Handle());
        if (QWidget* buddy = label ? label->buddy() : nullptr)
            return dynamic_cast<TWinControl*>(ControlOf(buddy));
    }
    return StillOwned(waitingFocusControl_) ? waitingFocusControl_ : nullptr;
}

void TLabel::SetFocusControl(TWinControl* control) {
    waitingFocusControl_ = nullptr;
    if (!HandleWaits() && !(control && control->HandleWaits())) {
        if (auto* label = static_cast<QLabel*>(Handle()))
            label->setBuddy(control ? control->Handle() : nullptr);
        return;
    }
    // Linked once both widgets are made, whichever is made last; a later
    // choice, or either control gone, cancels it.
    if (auto* label = static_cast<QLabel*>(HandleAllocated() ? Handle() : nullptr))
        label->setBuddy(nullptr);
    waitingFocusControl_ = control;
    const auto link = [self = std::weak_ptr<TLabel*>(self_), control] {
        const std::shared_ptr<TLabel*> alive = self.lock();
        if (!alive) return;
        TLabel& label = **alive;
        if (label.waitingFocusControl_ != control || !label.StillOwned(control) ||
            label.HandleWaits() || control->HandleWaits())
            return;
        label.waitingFocusControl_ = nullptr;
        if (auto* widget = static_cast<QLabel*>(label.Handle()))
            widget->setBuddy(control->Handle());
    };
    WithHandle([link](QWidget&) { link(); });
    if (control) control->WhenHandleMade([link](QWidget&) { link(); });
}

bool TLabel::StillOwned(const TComponent* control) const {
    const TComponent* owner = Owner();
    if (!control || !owner) return false;
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (owner->Components(i) == control) return true;
    return false;
}

}  // namespace vcl
