#include "vcl/edit.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "vcl/detail/long_line_view.h"
#include "vcl/detail/qt_bridge.h"

namespace vcl {

namespace {

class EditWidget : public QLineEdit {
  public:
    EditWidget() {
        // No limit of its own: as long as the text can be.
        setMaxLength(std::numeric_limits<int>::max());
        QObject::connect(this, &QLineEdit::textEdited, this, [this] { KeepFirstPastedLine(); });
        // Each tick of Qt's caret blink asks where the caret is in the whole
        // line, which walks all of it: while the text is long, the timers of
        // QLineEdit's own parts are held back (eventFilter) and the caret
        // blinks on a timer of the box's.
        for (QObject* part : children()) {
            if (!part->isWidgetType()) part->installEventFilter(this);
        }
        caretBlink_.callOnTimeout(this, [this] {
            caretShown_ = !caretShown_;
            update();
        });
        QObject::connect(this, &QLineEdit::cursorPositionChanged, this, [this] { ShowCaret(); });
        QObject::connect(this, &QLineEdit::textChanged, this, [this] { ShowCaret(); });
        QObject::connect(this, &QLineEdit::selectionChanged, this, [this] { ShowCaret(); });
    }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        if (Long() && (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle)) {
            return longView_.CaretRect();
        }
        return QLineEdit::inputMethodQuery(query);
    }

    // The whole text selected, the caret at its end, as selectAll leaves it.
    void SelectWhole() {
        if (Long()) {
            setSelection(0, static_cast<int>(text().size()));
        } else {
            selectAll();
        }
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (!Long()) {
            QLineEdit::paintEvent(event);
            return;
        }
        QPainter painter(this);
        QStyleOptionFrame option;
        initStyleOption(&option);
        longView_.Paint(*this, option, painter, caretShown_);
    }

    void focusInEvent(QFocusEvent* event) override {
        // Tab (or an access key) into a box without a selection selects its
        // whole text. For a long text QLineEdit's own selectAll lays the text
        // out again, a second for 10 MB; the same selection set directly does
        // not, and QLineEdit then leaves it as it is.
        const Qt::FocusReason reason = event->reason();
        if (Long() && !hasSelectedText() &&
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
             reason == Qt::ShortcutFocusReason)) {
            SelectWhole();
        }
        QLineEdit::focusInEvent(event);
        ShowCaret();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        caretBlink_.stop();
    }

    void keyPressEvent(QKeyEvent* event) override {
        // As on Tab: QLineEdit's own select-all would lay a long text out again.
        if (Long() && event->matches(QKeySequence::SelectAll)) {
            SelectWhole();
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    // QLineEdit places the caret by its own idea of the scroll, which only
    // its own paint keeps; a long text's view scrolls by itself, so a click
    // reaches QLineEdit moved by the difference between the two carets.
    void mousePressEvent(QMouseEvent* event) override {
        ForQt(event, [this](QMouseEvent* e) { QLineEdit::mousePressEvent(e); });
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        ForQt(event, [this](QMouseEvent* e) { QLineEdit::mouseMoveEvent(e); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        ForQt(event, [this](QMouseEvent* e) { QLineEdit::mouseReleaseEvent(e); });
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        ForQt(event, [this](QMouseEvent* e) { QLineEdit::mouseDoubleClickEvent(e); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && Long()) return true;
        return QLineEdit::eventFilter(watched, event);
    }

  private:
    bool Long() const { return LongLineView::IsLong(text()); }

    // After any change the caret shows at once, then blinks as Qt's does.
    void ShowCaret() {
        caretShown_ = true;
        const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        if (Long() && hasFocus() && flashTime > 0) {
            caretBlink_.start(flashTime / 2);
        } else {
            caretBlink_.stop();
        }
    }

    template <typename Handler>
    void ForQt(QMouseEvent* event, Handler handler) {
        if (!Long()) {
            handler(event);
            return;
        }
        const QRect qtCaret = cursorRect();
        const qreal shift =
            (qtCaret.left() + qtCaret.right() + 1) / 2.0 - longView_.XOf(*this, cursorPosition());
        QMouseEvent moved(event->type(), event->position() + QPointF(shift, 0),
                          event->scenePosition(), event->globalPosition(), event->button(),
                          event->buttons(), event->modifiers(), event->pointingDevice());
        handler(&moved);
        event->setAccepted(moved.isAccepted());
    }

    LongLineView longView_;
    QTimer caretBlink_;
    bool caretShown_ = true;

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
    if (auto* edit = static_cast<EditWidget*>(Handle())) edit->SelectWhole();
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
