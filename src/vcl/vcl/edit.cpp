#include "vcl/edit.h"

#include "vcl/detail/edit_widget.h"
#include "vcl/detail/qt_bridge.h"

namespace vcl {

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner, new EditWidget, TTabStop::Yes) {
    SetColor(clWindow);
}

void TEdit::SelectAll() {
    if (auto* edit = static_cast<EditWidget*>(Handle())) edit->SelectWhole();
}

std::string TEdit::SelText() const {
    auto* edit = static_cast<EditWidget*>(Handle());
    return edit ? edit->SelectedWhole().toStdString() : std::string();
}

std::string TEdit::GetText() const {
    auto* edit = static_cast<EditWidget*>(Handle());
    return edit ? edit->Whole().toStdString() : std::string();
}

void TEdit::PutText(std::string_view text) {
    // A text set by the program is shown from its first character.
    if (auto* edit = static_cast<EditWidget*>(Handle())) edit->SetWhole(FromUtf8(text));
}

void TEdit::ColorChanged() {
    if (!Handle()) return;
    QPalette palette = Handle()->palette();
    palette.setColor(QPalette::Base, ToQColor(Color()));
    Handle()->setPalette(palette);
}

}  // namespace vcl
