#pragma once
// The bitmap button.

#include "vcl/button.h"

namespace vcl {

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
