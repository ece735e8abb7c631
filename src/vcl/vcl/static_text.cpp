/*
 * Draws an optional edge around a text control by setting the frame and margin of its QLabel. The
 * style is stored, applied to the widget and then counted in the control's size through
 * EdgeExtent.
 */
#include "vcl/static_text.h"

#include <QLabel>

#include "vcl/detail/text_widget.h"
#include "vcl/layout.h"

namespace vcl {

namespace {

// The classic system border: one pixel.
constexpr int kBorder = 1;

}  // namespace

TStaticText::TStaticText(TComponent* AOwner) : TTextControl(AOwner, &NewTextWidget, TTabStop::No) {
    SetBorderStyle(sbsNone);
}

void TStaticText::ApplyLayout(const TControlSpec& row) {
    TTextControl::ApplyLayout(row);
    // Comes after the base class, so the sizing it triggers sees what the row has already set.
    SetBorderStyle(row.borderStyle);
}

void TStaticText::SetBorderStyle(TStaticBorderStyle style) {
    // Stored before AdjustSize runs, because EdgeExtent reads it.
    borderStyle_ = style;
    WithHandle([style](QWidget& w) {
        auto& label = static_cast<QLabel&>(w);
        switch (style) {
            case sbsNone:
                label.setFrameStyle(QFrame::NoFrame);
                label.setMargin(0);
                break;
            case sbsSingle:
                label.setFrameStyle(QFrame::Box | QFrame::Plain);
                // Line width and margin must agree with EdgeExtent: 1 + 1 pixels on each side make
                // its 4.
                label.setLineWidth(kBorder);
                label.setMargin(kBorder);
                break;
            case sbsSunken:
                label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
                label.setLineWidth(kBorder);
                label.setMargin(kBorder);
                break;
        }
    });
    AdjustSize();
}

// The edge and the space inside it: two border widths on each side.
int TStaticText::EdgeExtent() const { return borderStyle_ == sbsNone ? 0 : 4 * kBorder; }

}  // namespace vcl
