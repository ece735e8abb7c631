#pragma once
// The push button.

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

}  // namespace vcl
