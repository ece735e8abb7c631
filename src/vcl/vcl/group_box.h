#pragma once
// The group box.

#include "vcl/controls.h"

namespace vcl {

// A framed group with a caption; its children are placed from its top-left
// corner.
class TGroupBox : public TWinControl {
  public:
    explicit TGroupBox(TComponent* AOwner);

  protected:
    std::string GetText() const override;
    void PutText(std::string_view text) override;
};

}  // namespace vcl
