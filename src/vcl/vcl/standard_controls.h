#pragma once
// Standard controls: label, push button, edit box and group box.

#include "vcl/controls.h"

namespace vcl {

// A caption. Opaque in its parent's colour; sizes itself to its text.
class TLabel : public TControl {
  public:
    explicit TLabel(TComponent* AOwner);
    bool AutoSize = true;

    // The control this caption names: a screen reader calls that control by
    // the caption's text. Nothing on the screen changes.
    TWinControl* FocusControl() const;
    void SetFocusControl(TWinControl* control);

  protected:
    std::string GetText() const override;
    void PutText(std::string_view text) override;
    void FontChanged() override;

  private:
    void AdjustSize();
};

// A push button. While it has the focus it is drawn as the default button
// and Enter or Space presses it; the arrow keys move the focus among its
// parent's controls in tab order.
class TButton : public TWinControl {
  public:
    explicit TButton(TComponent* AOwner);

  protected:
    explicit TButton(TComponent* AOwner, QWidget* handle);
    std::string GetText() const override;
    void PutText(std::string_view text) override;
    void ColorChanged() override {}
};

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
