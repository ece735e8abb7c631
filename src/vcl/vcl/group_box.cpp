#include "vcl/group_box.h"

#include <QGroupBox>

#include "vcl/detail/qt_bridge.h"

namespace vcl {

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner, new QGroupBox, false) {
    Handle()->setAutoFillBackground(true);
}

std::string TGroupBox::GetText() const {
    auto* box = static_cast<QGroupBox*>(Handle());
    return box ? box->title().toStdString() : std::string();
}

void TGroupBox::PutText(std::string_view text) {
    if (auto* box = static_cast<QGroupBox*>(Handle())) box->setTitle(FromUtf8(text));
}

}  // namespace vcl
