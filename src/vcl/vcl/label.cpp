#include "vcl/label.h"

#include <QFontMetrics>
#include <QLabel>

#include "vcl/detail/qt_bridge.h"

namespace vcl {

namespace {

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

}  // namespace

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner, NewLabel()) {}

std::string TLabel::GetText() const {
    auto* label = static_cast<QLabel*>(Handle());
    return label ? label->text().toStdString() : std::string();
}

void TLabel::PutText(std::string_view text) {
    if (auto* label = static_cast<QLabel*>(Handle())) label->setText(FromUtf8(text));
    AdjustSize();
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    AdjustSize();
}

void TLabel::AdjustSize() {
    auto* label = static_cast<QLabel*>(Handle());
    if (!AutoSize || !label) return;
    const QFontMetrics metrics(label->font());
    SetBounds(Left(), Top(), metrics.horizontalAdvance(label->text()), metrics.height());
}

}  // namespace vcl
