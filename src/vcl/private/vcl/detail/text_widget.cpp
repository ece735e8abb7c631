/*
 * Makes and measures the plain QLabel behind the text controls. The helpers take a QWidget but
 * cast it to QLabel unchecked, so pass only widgets made here. TextOf and SetTextOf accept null;
 * TextExtent does not.
 */
#include "vcl/detail/text_widget.h"

#include <QFontMetrics>

#include "vcl/detail/qt_bridge.h"

namespace vcl {

QLabel* NewTextLabel() {
    auto* label = new QLabel;
    // Without this Qt would guess the format and could render a caption that looks like markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false);
    label->setMargin(0);
    label->setIndent(0);
    label->setAutoFillBackground(true);
    return label;
}

QWidget* NewTextWidget() { return NewTextLabel(); }

std::string TextOf(const QWidget* label) {
    return label ? static_cast<const QLabel*>(label)->text().toStdString() : std::string();
}

void SetTextOf(QWidget* label, std::string_view text) {
    if (label) static_cast<QLabel*>(label)->setText(FromUtf8(text));
}

QSize TextExtent(const QWidget* label, int extra) {
    // The height comes from the font alone, so an empty text still needs a full line.
    const QFontMetrics metrics(label->font());
    return {metrics.horizontalAdvance(static_cast<const QLabel*>(label)->text()) + extra,
            metrics.height() + extra};
}

}  // namespace vcl
