/*
 * Makes the Qt widgets behind a caption, a push button, an edit box and a group box, and carries
 * text and colour from the controls to them. Each constructor hands a new widget to its base
 * class; the other methods fetch it with Handle() and cast it to a Qt type that must fit what the
 * constructor made. Text crosses as UTF-8 both ways. Without a widget, reading gives an empty text
 * and writing sets nothing.
 */
#include "vcl/standard_controls.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "vcl/qt_bridge.h"

namespace vcl {

namespace {

// The length goes along because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Plain text keeps a caption from being read as rich text. Wrapping, margin and indent are off
// because AdjustSize measures the bare text and allows nothing for them.
QLabel* NewLabel() {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false);
    label->setMargin(0);
    label->setIndent(0);
    label->setAutoFillBackground(true);
    return label;
}

class ButtonWidget : public QPushButton {
  public:
    ButtonWidget() {
        // Enter presses a focused button only when it is auto-default.
        setAutoDefault(true);
    }

  protected:
    void focusInEvent(QFocusEvent* event) override {
        setDefault(true);
        QPushButton::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        setDefault(false);
        QPushButton::focusOutEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Only these three count: Enter on the numeric pad carries KeypadModifier, which must not
        // keep it from pressing the button.
        const auto modifiers =
            event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (modifiers != Qt::NoModifier) {
                    event->ignore();
                    return;
                }
                break;
            case Qt::Key_Left:
            case Qt::Key_Up:
            case Qt::Key_Right:
            case Qt::Key_Down:
                // Right and Down go forward, Left and Up back; returning here keeps Qt's own arrow
                // key handling out.
                MoveFocus(event->key() == Qt::Key_Right || event->key() == Qt::Key_Down);
                return;
            default:
                break;
        }
        QPushButton::keyPressEvent(event);
    }

  private:
    // Does nothing when the widget's control is not a TWinControl or has no parent.
    void MoveFocus(bool forward) {
        auto* self = dynamic_cast<TWinControl*>(ControlOf(this));
        if (self && self->Parent()) self->Parent()->SelectNext(self, forward, false);
    }
};

class EditWidget : public QLineEdit {
  public:
    EditWidget() {
        // No limit of its own: as long as the text can be.
        setMaxLength(std::numeric_limits<int>::max());
        // Qt emits textEdited for the user's edits but not for setText, so a text set through
        // PutText is not cut here.
        QObject::connect(this, &QLineEdit::textEdited, this, [this] { KeepFirstPastedLine(); });
    }

  private:
    // A single-line box takes a pasted or dropped text only up to its first
    // line break. The caret stands at the end of what was inserted, so the
    // other lines are what lies between the first break and the caret.
    void KeepFirstPastedLine() {
        // Pasting "x\ny\nz" between "ab" and "cd" gives a break at 3 and the caret at 7: the four
        // characters from 3 go, leaving "abxcd".
        const QString current = text();
        const auto found = std::find_if(current.cbegin(), current.cend(),
                                        [](QChar c) { return c == u'\n' || c == u'\r'; });
        if (found == current.cend()) return;
        const qsizetype lineBreak = found - current.cbegin();
        const qsizetype caret = cursorPosition();
        // With the caret at or before the break, everything from the break to the end goes.
        const qsizetype end = caret > lineBreak ? caret : current.size();
        // Selecting and deleting keeps the undo history, which setText would clear.
        setSelection(static_cast<int>(lineBreak), static_cast<int>(end - lineBreak));
        del();
    }
};

}  // namespace

// --- TLabel ---

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner, NewLabel()) {}

std::string TLabel::GetText() const {
    auto* label = static_cast<QLabel*>(Handle());
    return label ? label->text().toStdString() : std::string();
}

void TLabel::PutText(std::string_view text) {
    if (auto* label = static_cast<QLabel*>(Handle())) label->setText(FromUtf8(text));
    AdjustSize();
}

// The size depends on the label's font, so it is measured again after the base class has handled
// the change.
void TLabel::FontChanged() {
    TControl::FontChanged();
    AdjustSize();
}

// Keeps the top-left corner and takes one line's height; an empty text gets width 0 but still that
// height. AutoSize is a plain field, so switching it on resizes nothing until the text or font
// next changes.
void TLabel::AdjustSize() {
    auto* label = static_cast<QLabel*>(Handle());
    if (!AutoSize || !label) return;
    const QFontMetrics metrics(label->font());
    SetBounds(Left(), Top(), metrics.horizontalAdvance(label->text()), metrics.height());
}

// --- TButton ---

TButton::TButton(TComponent* AOwner) : TButton(AOwner, new ButtonWidget) {}

// The handle must be a QAbstractButton, as the casts here and in the text methods rely on it. With
// the button as context, the connection ends when the widget is destroyed.
TButton::TButton(TComponent* AOwner, QWidget* handle) : TWinControl(AOwner, handle, true) {
    auto* button = static_cast<QAbstractButton*>(handle);
    QObject::connect(button, &QAbstractButton::clicked, button, [this] { Click(); });
}

std::string TButton::GetText() const {
    auto* button = static_cast<QAbstractButton*>(Handle());
    return button ? button->text().toStdString() : std::string();
}

void TButton::PutText(std::string_view text) {
    if (auto* button = static_cast<QAbstractButton*>(Handle())) button->setText(FromUtf8(text));
}

// --- TEdit ---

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
    auto* edit = static_cast<QLineEdit*>(Handle());
    if (!edit) return;
    edit->setText(FromUtf8(text));
    // A text set by the program is shown from its first character.
    edit->setCursorPosition(0);
}

void TEdit::ColorChanged() {
    if (!Handle()) return;
    QPalette palette = Handle()->palette();
    // A line edit fills its background with the Base role; the other roles keep their values.
    palette.setColor(QPalette::Base, ToQColor(Color()));
    Handle()->setPalette(palette);
}

// --- TGroupBox ---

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
