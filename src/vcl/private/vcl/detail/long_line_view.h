#pragma once
// How an edit box shows a text too long for Qt to lay out on every paint.
// QLineEdit shapes and walks its whole line on each paint (a caret blink of
// a 10 MB text costs a second); this view lays out only the characters
// around the caret, so a paint costs the same whatever the length.

#include <QRect>
#include <QString>

class QLineEdit;
class QPainter;
class QStyleOptionFrame;
class QTextLayout;

namespace vcl {

class LongLineView {
  public:
    // More characters than any field can show at once: a text up to this
    // length is Qt's to draw, a longer one this view's.
    static constexpr qsizetype kLongText = 4096;
    static bool IsLong(qsizetype length) { return length > kLongText; }

    // What the field holds of its text: the part the QLineEdit has (all of
    // it, or the window around the caret) and where that part begins, the
    // whole text's length, the caret and the selection, in the whole text.
    struct Text {
        const QString& part;
        qsizetype partStart;
        qsizetype length;
        qsizetype caret;
        qsizetype selectionStart;
        qsizetype selectionEnd;
    };

    // The field's frame, the part of its text the caret's place shows, its
    // selection and, when `caretShown`, the caret. Scrolls as QLineEdit does:
    // only as far as needed to show the caret, and never leaving space after
    // the text's end while there is text before what is shown.
    void Paint(const QLineEdit& edit, const Text& text, const QStyleOptionFrame& option,
               QPainter& painter, bool caretShown);
    // The caret in the widget's coordinates, as the last paint placed it.
    QRect CaretRect() const { return caretRect_; }
    // Where the last paint showed the place before character `index` (or
    // would have, had the field been wide enough), in the widget's x.
    qreal XOf(const QLineEdit& edit, qsizetype index) const;

  private:
    // The characters around the caret, laid out in one line, and where the
    // first of them begins in the full text.
    struct Window {
        qsizetype base;
        qsizetype length;
    };
    Window WindowAround(const Text& text) const;
    QRect Contents(const QLineEdit& edit, const QStyleOptionFrame& option) const;
    QRect LineRect(const QLineEdit& edit, const QStyleOptionFrame& option) const;

    // The scroll: the first character shown (partly, when `shift_` > 0) and
    // how many pixels of it are left of the field's edge.
    qsizetype firstShown_ = 0;
    qreal shift_ = 0;
    // Where the last paint laid out its window and put the window's first
    // character.
    Window paintedWindow_{0, 0};
    QString paintedText_;
    qreal paintedOrigin_ = 0;
    QRect caretRect_;
};

}  // namespace vcl
