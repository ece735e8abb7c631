#include "vcl/edit.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

#include "vcl/detail/qt_bridge.h"

namespace vcl {

namespace {

class EditWidget : public QLineEdit {
  public:
    EditWidget() {
        // No limit of its own: as long as the text can be.
        setMaxLength(std::numeric_limits<int>::max());
        QObject::connect(this, &QLineEdit::textEdited, this, [this] { KeepFirstPastedLine(); });
    }

  private:
    // A single-line box takes a pasted or dropped text only up to its first
    // line break. The caret stands at the end of what was inserted, so the
    // other lines are what lies between the first break and the caret.
    void KeepFirstPastedLine() {
        const QString current = text();
        const auto found = std::find_if(current.cbegin(), current.cend(),
                                        [](QChar c) { return c == u'\n' || c == u'\r'; });
        if (found == current.cend()) return;
        const qsizetype lineBreak = found - current.cbegin();
        const qsizetype caret = cursorPosition();
        const qsizetype end = caret > lineBreak ? caret : current.size();
        setSelection(static_cast<int>(lineBreak), static_cast<int>(end - lineBreak));
        del();
    }
};

}  // namespace

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner, new EditWidget, TTabStop::Yes) {
    SetColor(clWindow);
}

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
    auto* edit = static_cast<QLineEdit*>(Handle());
    if (!edit) return;
    edit->setText(FromUtf8(text));
    // A text set by the program is shown from its first character.
    edit->setCursorPosition(0);
}

void TEdit::ColorChanged() {
    if (!Handle()) return;
    QPalette palette = Handle()->palette();
    palette.setColor(QPalette::Base, ToQColor(Color()));
    Handle()->setPalette(palette);
}

}  // namespace vcl
