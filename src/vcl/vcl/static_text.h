#pragma once
// The static text: a windowed caption, optionally with an edge.

#include "vcl/text_control.h"

namespace vcl {

// A text in a window of its own, opaque in its parent's colour. It never
// takes the focus. With AutoSize (the default) it sizes itself to its
// text; with an edge it grows by four border widths each way.
class TStaticText : public TTextControl<TWinControl> {
  public:
    explicit TStaticText(TComponent* AOwner);

    TStaticBorderStyle BorderStyle() const noexcept { return borderStyle_; }
    void SetBorderStyle(TStaticBorderStyle style);

    // Adds the edge to what every windowed control applies.
    void ApplyLayout(const TControlSpec& row);

  protected:
    int EdgeExtent() const override;

  private:
    TStaticBorderStyle borderStyle_ = sbsNone;
};

}  // namespace vcl
