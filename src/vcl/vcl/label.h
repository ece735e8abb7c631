#pragma once
// The label: a caption drawn in its parent's client area.

#include <memory>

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
    // Whether `control` is still one of the window's controls.
    bool StillOwned(const TComponent* control) const;

    // The control named while its widget or this label's waits to be made.
    TWinControl* waitingFocusControl_ = nullptr;
    // Lets a link that waits for a widget know the label is still there.
    std::shared_ptr<TLabel*> self_ = std::make_shared<TLabel*>(this);
};

}  // namespace vcl
