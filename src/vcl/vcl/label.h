#pragma once
// The label: a caption drawn in its parent's client area.

#include "vcl/text_control.h"

namespace vcl {

// A caption. Opaque in its parent's colour; sizes itself to its text.
class TLabel : public TTextControl<TControl> {
  public:
    explicit TLabel(TComponent* AOwner);

    // The control this caption names: a screen reader calls that control by
    // the caption's text. Nothing on the screen changes.
    TWinControl* FocusControl() const;
    void SetFocusControl(TWinControl* control);

  private:
    // The control named while its widget waits to be made.
    TWinControl* waitingFocusControl_ = nullptr;
};

}  // namespace vcl
