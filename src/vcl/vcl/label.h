#pragma once
// The label: a caption drawn in its parent's client area.

#include "vcl/controls.h"

namespace vcl {

// A caption. Opaque in its parent's colour; sizes itself to its text.
class TLabel : public TControl {
  public:
    explicit TLabel(TComponent* AOwner);
    bool AutoSize = true;

  protected:
    std::string GetText() const override;
    void PutText(std::string_view text) override;
    void FontChanged() override;

  private:
    void AdjustSize();
};

}  // namespace vcl
