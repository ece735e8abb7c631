#include "vcl/edit.h"

#include <QLineEdit>
#include <limits>

#include "vcl/detail/qt_bridge.h"

namespace vcl {

namespace {

class EditWidget : public QLineEdit {
  public:
    EditWidget() {
        // No limit of its own: as long as the text can be.
        setMaxLength(std::numeric_limits<int>::max());
    }
};

}  // namespace

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner, new EditWidget, true) { SetColor(clWindow); }

void TEdit::SelectAll() {
    if (auto* edit = static_cast<QLineEdit*>(Handle())) edit->selectAll();
}

std::string TEdit::SelText() const {
    auto* edit = static_cast<QLineEdit*>(Handle());
    return edit ? edit->selectedText().toStdString() : std::string();
}

std::string TEdit::GetText() const {
    auto* edit = static_cast<QLineEdit*>(Handle());
    return edit ? edit->text().toStdString() : std::string();
}

void TEdit::PutText(std::string_view text) {
    if (auto* edit = static_cast<QLineEdit*>(Handle())) edit->setText(FromUtf8(text));
}

void TEdit::ColorChanged() {
    if (!Handle()) return;
    QPalette palette = Handle()->palette();
    palette.setColor(QPalette::Base, ToQColor(Color()));
    Handle()->setPalette(palette);
}

}  // namespace vcl
