/*
 * Draws a long line by laying out just a window of characters around the caret. Each paint picks
 * that window, settles the scroll from the caret and the previous scroll, then draws the text,
 * selection and caret at one shared origin. The scroll carries over from paint to paint, and the
 * painted window and origin are kept so that later position queries agree with what was drawn.
 */
#include "vcl/detail/long_line_view.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <algorithm>

namespace vcl {

namespace {

// Characters laid out on each side of the caret: wider than any field, so
// what is shown always lies among them.
constexpr qsizetype kSpan = 1024;

// QLineEdit's own spacing between its contents rectangle and the text.
constexpr int kHorizontalMargin = 2;

// The returned line is a handle into `layout`, so the layout must outlive it.
QTextLine LayOut(QTextLayout& layout) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    return line;
}

}  // namespace

// With the caret at 5000 in a part holding 0 to 10000, this gives base 3976 and length 2048; with
// the caret at 100, base 0 and length 1124. The part must reach the caret.
LongLineView::Window LongLineView::WindowAround(const Text& text) const {
    // Within the part the field holds, which reaches further than this.
    const qsizetype base = std::max(text.partStart, text.caret - kSpan);
    return {base, std::min(text.partStart + text.part.size(), text.caret + kSpan) - base};
}

QRect LongLineView::Contents(const QLineEdit& edit, const QStyleOptionFrame& option) const {
    return edit.style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
        .marginsRemoved(edit.textMargins());
}

QRect LongLineView::LineRect(const QLineEdit& edit, const QStyleOptionFrame& option) const {
    const QRect contents = Contents(edit, option);
    const int height = edit.fontMetrics().height();
    // Centred as QLineEdit centres its line.
    const int top = contents.y() + (contents.height() - height + 1) / 2;
    return {contents.x() + kHorizontalMargin, top, contents.width() - 2 * kHorizontalMargin,
            height};
}

void LongLineView::Paint(const QLineEdit& edit, const Text& text, const QStyleOptionFrame& option,
                         QPainter& painter, bool caretShown) {
    QStyle* style = edit.style();
    style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &edit);

    const qsizetype caret = text.caret;
    const Window window = WindowAround(text);
    QTextLayout layout(text.part.mid(window.base - text.partStart, window.length), edit.font(),
                       &edit);
    const QTextLine line = LayOut(layout);
    // Takes an index in the whole text; the layout counts from the window's base.
    const auto xOf = [&](qsizetype index) { return line.cursorToX(int(index - window.base)); };

    // The scroll, in the window's pixels. A caret left of what was shown is
    // shown at the left edge, one right of it at the right edge.
    if (firstShown_ > caret) {
        firstShown_ = caret;
        shift_ = 0;
    } else if (firstShown_ < window.base) {
        // The old first character lies before the window and has no x in this layout. Starting at
        // the window's edge lets the caret test below scroll on from there.
        firstShown_ = window.base;
        shift_ = 0;
    }
    const QRect lineRect = LineRect(edit, option);
    const qreal width = lineRect.width();
    const qreal caretX = xOf(caret);
    qreal scroll = xOf(firstShown_) + shift_;
    // The extra pixel keeps the caret's left edge inside the field: with a width of 200 and the
    // caret at 500, the scroll becomes 301 and the caret stands at 199.
    if (caretX - scroll >= width) scroll = caretX - width + 1;
    // The text's end has an x here only when the window reaches it. After a deletion at the end,
    // this pulls the text right to fill the field, but not past its start.
    if (window.base + window.length == text.length) {
        const qreal used = xOf(text.length) + 1;
        if (used - scroll < width) scroll = std::max<qreal>(0, used - width);
    }
    // Pixels count from the window's base, which moves with the caret, so the scroll is stored as
    // a character and a remainder that the next paint can convert for its own window.
    firstShown_ = window.base + line.xToCursor(scroll, QTextLine::CursorOnCharacter);
    shift_ = scroll - xOf(firstShown_);

    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    const QPalette& palette = option.palette;
    const QPointF origin(lineRect.x() - scroll, lineRect.y());
    painter.save();
    painter.setClipRect(Contents(edit, option));
    QList<QTextLayout::FormatRange> selections;
    if (text.selectionStart < text.selectionEnd) {
        // The selection may reach beyond the window, while format ranges count from its start:
        // with base 3976, a selection from 3000 to 4000 becomes start 0, length 24.
        const qsizetype start = std::max(text.selectionStart, window.base);
        const qsizetype end = std::min(text.selectionEnd, window.base + window.length);
        if (start < end) {
            QTextLayout::FormatRange selection;
            selection.start = int(start - window.base);
            selection.length = int(end - start);
            selection.format.setBackground(palette.brush(group, QPalette::Highlight));
            selection.format.setForeground(palette.brush(group, QPalette::HighlightedText));
            selections.append(selection);
        }
    }
    painter.setPen(palette.color(group, QPalette::Text));
    layout.draw(&painter, origin, selections);
    const int caretWidth = style->pixelMetric(QStyle::PM_TextCursorWidth, &option, &edit);
    if (caretShown && edit.hasFocus()) {
        layout.drawCursor(&painter, origin, int(caret - window.base), caretWidth);
    }
    painter.restore();

    // `XOf` lays out this same string again, so its answers match this paint even if the field's
    // text has changed since.
    paintedWindow_ = window;
    paintedText_ = layout.text();
    paintedOrigin_ = origin.x();
    caretRect_ = QRect(int(origin.x() + caretX), lineRect.y(), caretWidth, lineRect.height());
}

// An index outside the painted window is answered with the window's nearer end, since nothing
// beyond it was laid out.
qreal LongLineView::XOf(const QLineEdit& edit, qsizetype index) const {
    const qsizetype base = paintedWindow_.base;
    const qsizetype length = paintedWindow_.length;
    QTextLayout layout(paintedText_, edit.font(), &edit);
    const QTextLine line = LayOut(layout);
    return paintedOrigin_ + line.cursorToX(int(std::clamp(index, base, base + length) - base));
}

}  // namespace vcl
