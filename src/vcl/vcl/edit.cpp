#include "vcl/edit.h"

#include "vcl/detail/edit_widget.h"
#include "vcl/detail/qt_bridge.h"

namespace vcl {

namespace {

QWidget* NewEditWidget() { return new EditWidget; }

}  // namespace

// A QLineEdit lays its text out as it is made, which loads the font system:
// a box in a window hidden until shown waits for that show.
TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner, &NewEditWidget, TTabStop::Yes) {
    SetColor(clWindow);
}

void TEdit::SelectAll() {
    if (auto* edit = static_cast<EditWidget*>(Handle())) edit->SelectWhole();
}

std::string TEdit::SelText() const {
    // A text put while waiting is shown from its start, nothing selected.
    if (HandleWaits()) return std::string();
    auto* edit = static_cast<EditWidget*>(Handle());
    return edit ? edit->SelectedWhole().toStdString() : std::string();
}

std::string TEdit::GetText() const {
    auto* edit = static_cast<EditWidget*>(Handle());
    return edit ? edit->Whole().toStdString() : std::string();
}

void TEdit::PutText(std::string_view text) {
    // A text set by the program is shown from its first character.
    WithHandle([text = FromUtf8(text)](QWidget& w) { static_cast<EditWidget&>(w).SetWhole(text); });
}

void TEdit::ColorChanged() {
    WithHandle([color = ToQColor(Color())](QWidget& w) {
        QPalette palette = w.palette();
        palette.setColor(QPalette::Base, color);
        w.setPalette(palette);
    });
}

}  // namespace vcl
