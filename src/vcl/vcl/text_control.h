#pragma once
// The text controls' common part: one line of text that, with AutoSize,
// the control sizes itself to. The label and the static text build on it.

#include <string>
#include <string_view>

#include "vcl/controls.h"

namespace vcl {

template <class Base>
class TTextControl : public Base {
  public:
    bool AutoSize = true;

  protected:
    using Base::Base;
    std::string GetText() const override;
    void PutText(std::string_view text) override;
    void FontChanged() override;
    // Pixels the control adds to its text's width and to its height.
    virtual int EdgeExtent() const { return 0; }
    void AdjustSize() override;
};

extern template class TTextControl<TControl>;
extern template class TTextControl<TWinControl>;

}  // namespace vcl
