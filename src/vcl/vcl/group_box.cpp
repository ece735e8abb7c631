#include "vcl/group_box.h"

#include <QGroupBox>

#include "vcl/detail/qt_bridge.h"

namespace vcl {

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner, new QGroupBox, TTabStop::No) {
    Handle()->setAutoFillBackground(true);
}

std::string TGroupBox::GetText() const {
    if (captionWaits_) return waitingCaption_;
    auto* box = static_cast<QGroupBox*>(Handle());
    return box ? box->title().toStdString() : std::string();
}

void TGroupBox::PutText(std::string_view text) {
    if (Handle() && WorkWaits()) {
        waitingCaption_ = std::string(text);
        captionWaits_ = true;
        return;
    }
    captionWaits_ = false;
    waitingCaption_.clear();
    if (auto* box = static_cast<QGroupBox*>(Handle())) box->setTitle(FromUtf8(text));
}

void TGroupBox::FinishWaitingWork() {
    if (!captionWaits_) return;
    const std::string caption = std::move(waitingCaption_);
    PutText(caption);
}

}  // namespace vcl
