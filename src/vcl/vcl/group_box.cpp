#include "vcl/group_box.h"

#include <QGroupBox>

#include "vcl/deferred_font_work.h"
#include "vcl/detail/qt_bridge.h"

namespace vcl {

namespace {

QWidget* NewGroupBoxWidget() {
    auto* box = new QGroupBox;
    box->setAutoFillBackground(true);
    return box;
}

}  // namespace

// Its widget waits with the window's font work (see TControl).
TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner, &NewGroupBoxWidget, TTabStop::No) {}

std::string TGroupBox::GetText() const {
    if (const TDeferredFontWork* work = TDeferredFontWork::Of(*this))
        if (const std::string* noted = work->NotedText(this)) return *noted;
    if (HandleWaits()) return {};
    auto* box = static_cast<QGroupBox*>(Handle());
    return box ? box->title().toStdString() : std::string();
}

void TGroupBox::PutText(std::string_view text) {
    // Placing a caption measures it: while the window's font work waits, the
    // caption waits with it.
    if (TDeferredFontWork* work = TDeferredFontWork::WaitingFor(*this)) {
        work->NoteText(this, text, [this](std::string_view caption) { PutText(caption); });
        return;
    }
    if (auto* box = static_cast<QGroupBox*>(Handle())) box->setTitle(FromUtf8(text));
}

}  // namespace vcl
