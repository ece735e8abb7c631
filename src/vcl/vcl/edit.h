#pragma once
// The edit box.

#include "vcl/controls.h"

namespace vcl {

// A single-line edit box with no length limit of its own.
class TEdit : public TWinControl {
  public:
    explicit TEdit(TComponent* AOwner);

    // Tab into the box selects its whole text; a click only places the caret.
    void SelectAll();
    std::string SelText() const;

  protected:
    std::string GetText() const override;
    void PutText(std::string_view text) override;
    void ColorChanged() override;
};

}  // namespace vcl
