#pragma once
// The push button and the bitmap button.

#include "vcl/controls.h"

namespace vcl {

// A push button. While it has the focus it is drawn as the default button
// and Enter or Space presses it; the arrow keys move the focus among its
// parent's controls in tab order.
class TButton : public TWinControl {
  public:
    explicit TButton(TComponent* AOwner);

  protected:
    std::string GetText() const override;
    void PutText(std::string_view text) override;
    void ColorChanged() override {}
};

// Only the custom kind exists here: no built-in action, caption or picture.
enum class TBitBtnKind { bkCustom };
inline constexpr TBitBtnKind bkCustom = TBitBtnKind::bkCustom;

// A push button that may carry a picture beside its caption. Without one
// the caption stands alone, centred; a click does only what OnClick does.
class TBitBtn : public TButton {
  public:
    explicit TBitBtn(TComponent* AOwner);

    TBitBtnKind Kind = bkCustom;
};

}  // namespace vcl
