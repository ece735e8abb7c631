#include "vcl/static_text.h"

#include <QFontMetrics>
#include <QLabel>

namespace vcl {

namespace {

// The classic system border: one pixel.
constexpr int kBorder = 1;

QLabel* NewStaticText() {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false);
    label->setIndent(0);
    label->setAutoFillBackground(true);
    return label;
}

}  // namespace

TStaticText::TStaticText(TComponent* AOwner) : TWinControl(AOwner, NewStaticText(), false) {
    SetBorderStyle(sbsNone);
}

void TStaticText::SetBorderStyle(TStaticBorderStyle style) {
    borderStyle_ = style;
    auto* label = static_cast<QLabel*>(Handle());
    if (!label) return;
    switch (style) {
        case sbsNone:
            label->setFrameStyle(QFrame::NoFrame);
            label->setMargin(0);
            break;
        case sbsSingle:
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(kBorder);
            label->setMargin(kBorder);
            break;
        case sbsSunken:
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setLineWidth(kBorder);
            label->setMargin(kBorder);
            break;
    }
    AdjustSize();
}

std::string TStaticText::GetText() const {
    auto* label = static_cast<QLabel*>(Handle());
    return label ? label->text().toStdString() : std::string();
}

void TStaticText::PutText(std::string_view text) {
    if (auto* label = static_cast<QLabel*>(Handle()))
        label->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    AdjustSize();
}

void TStaticText::FontChanged() {
    TWinControl::FontChanged();
    AdjustSize();
}

void TStaticText::AdjustSize() {
    auto* label = static_cast<QLabel*>(Handle());
    if (!AutoSize || !label || SizeWaits()) return;
    // The edge and the space inside it: two border widths on each side.
    const int extra = borderStyle_ == sbsNone ? 0 : 4 * kBorder;
    const QFontMetrics metrics(label->font());
    SetBounds(Left(), Top(), metrics.horizontalAdvance(label->text()) + extra,
              metrics.height() + extra);
}

}  // namespace vcl
