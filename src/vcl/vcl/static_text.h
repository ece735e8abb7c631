#pragma once
// The static text: a windowed caption, optionally with an edge.

#include "vcl/controls.h"

namespace vcl {

enum class TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };
inline constexpr TStaticBorderStyle sbsNone = TStaticBorderStyle::sbsNone;
inline constexpr TStaticBorderStyle sbsSingle = TStaticBorderStyle::sbsSingle;
inline constexpr TStaticBorderStyle sbsSunken = TStaticBorderStyle::sbsSunken;

// A text in a window of its own, opaque in its parent's colour. It never
// takes the focus. With AutoSize (the default) it sizes itself to its
// text; with an edge it grows by four border widths each way.
class TStaticText : public TWinControl {
  public:
    explicit TStaticText(TComponent* AOwner);

    bool AutoSize = true;
    TStaticBorderStyle BorderStyle() const noexcept { return borderStyle_; }
    void SetBorderStyle(TStaticBorderStyle style);

  protected:
    std::string GetText() const override;
    void PutText(std::string_view text) override;
    void FontChanged() override;
    void AdjustSize() override;

  private:
    TStaticBorderStyle borderStyle_ = sbsNone;
};

}  // namespace vcl
