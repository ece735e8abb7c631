#pragma once
// The controls: parentage, bounds, colour, font, visibility and the click
// event; the windowed control that holds the focus and other controls.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/colors.h"
#include "vcl/component.h"
#include "vcl/fonts.h"
#include "vcl/types.h"

class QWidget;

namespace vcl {

struct TControlSpec;
class TWinControl;

// Which way the focus moves through a tab order.
enum class TTabDirection { Forward, Backward };
// Which controls may take the focus on its way: any that can, or only tab
// stops.
enum class TFocusCandidates { AnyFocusable, TabStopsOnly };
// Whether a windowed control is a tab stop when it is made.
enum class TTabStop { No, Yes };

// What a screen reader calls a control beyond what its kind implies.
enum class TAccessibleRole { arAutomatic, arHeading };
inline constexpr TAccessibleRole arAutomatic = TAccessibleRole::arAutomatic;
inline constexpr TAccessibleRole arHeading = TAccessibleRole::arHeading;

class TControl : public TComponent {
  public:
    ~TControl() override;

    TWinControl* Parent() const noexcept { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const noexcept { return left_; }
    int Top() const noexcept { return top_; }
    int Width() const noexcept { return width_; }
    int Height() const noexcept { return height_; }
    virtual void SetBounds(int left, int top, int width, int height);

    // Without a colour of its own a control shows its parent's.
    TColor Color() const noexcept;
    void SetColor(TColor color);
    bool ParentColor() const noexcept { return parentColor_; }

    // Without a font of its own a control uses its parent's.
    const TFont& Font() const noexcept;
    void SetFont(const TFont& font);
    bool ParentFont() const noexcept { return parentFont_; }

    TCursor Cursor() const noexcept { return cursor_; }
    void SetCursor(TCursor cursor);

    virtual bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);

    // The text shown by the control (caption or edit text), UTF-8.
    std::string Text() const;
    void SetText(std::string_view text);

    TNotifyEvent OnClick;
    // Runs OnClick inside the fault guard.
    void Click();

    // What a screen reader says: a name and a description of the control's
    // own (empty: what the control shows, or the caption naming it), and a
    // role beyond the one of its kind. Set them before the window shows.
    std::string AccessibleName() const;
    void SetAccessibleName(std::string_view name);
    std::string AccessibleDescription() const;
    void SetAccessibleDescription(std::string_view description);
    TAccessibleRole AccessibleRole() const noexcept { return accessibleRole_; }
    void SetAccessibleRole(TAccessibleRole role);
    // Texts the program puts into the control are announced by the screen
    // reader wherever the focus is, gathered per window into one message
    // when the handler that set them has returned.
    bool AnnounceChanges = false;

    // Applies the properties of a layout row that every control has: colour,
    // font, bounds, text, cursor and what screen readers learn. Each class adds its own part; the
    // layout loader calls the most derived one.
    void ApplyLayout(const TControlSpec& row);

    // The window-system object that shows this control. A control whose
    // widget waits for its window's first show has it made now.
    QWidget* Handle() const;
    bool HandleAllocated() const noexcept { return handle_ != nullptr; }
    bool HandleWaits() const noexcept { return !handle_ && makeHandle_ != nullptr; }
    // Makes the widget now if it waits.
    void HandleNeeded();

  protected:
    TControl(TComponent* AOwner, QWidget* handle);
    // A control whose widget is made by `makeHandle` when first needed, if
    // its window is hidden until shown (see TDeferredFontWork), else now.
    TControl(TComponent* AOwner, QWidget* (*makeHandle)());

    // Runs `op` on the widget now, or in the same order once it is made;
    // nothing once the widget is gone.
    void WithHandle(std::function<void(QWidget&)> op);

    // The text lives in the widget; each kind knows where.
    virtual std::string GetText() const = 0;
    virtual void PutText(std::string_view text) = 0;
    // Called after the bounds, colour or font changed.
    virtual void BoundsChanged();
    virtual void ColorChanged();
    virtual void FontChanged();
    // Sizes the control to what it shows, where it does so; nothing here.
    virtual void AdjustSize() {}

    void ForgetHandle() noexcept { handle_ = nullptr; }

  private:
    friend class TWinControl;
    void ParentColorChanged();
    void ParentFontChanged();
    // What a new font sets off, done by FontChanged or by the window.
    void ApplyFont();
    void AttachHandle();

    QWidget* handle_;
    // While the widget waits: how to make it, what to do to it once made,
    // and what it would answer.
    QWidget* (*makeHandle_)() = nullptr;
    std::vector<std::function<void(QWidget&)>> waitingOps_;
    bool shownWhileWaiting_ = false;
    bool enabledWhileWaiting_ = true;
    std::string textWhileWaiting_, nameWhileWaiting_, descriptionWhileWaiting_;
    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    TFont font_;
    bool parentFont_ = true;
    TCursor cursor_ = crDefault;
    TAccessibleRole accessibleRole_ = arAutomatic;
};

// A control that can hold the keyboard focus and other controls.
class TWinControl : public TControl {
  public:
    ~TWinControl() override;

    // Position in the parent's tab order; -1 when none was given.
    int TabOrder = -1;
    bool TabStop() const noexcept { return tabStop_; }
    void SetTabStop(bool tabStop);

    bool CanFocus() const;
    bool Focused() const;
    void SetFocus();

    // Children in creation order.
    const std::vector<TControl*>& Controls() const noexcept { return controls_; }
    // Focusable children ordered by TabOrder.
    std::vector<TWinControl*> TabList() const;
    // Every focusable control inside, in the order Tab visits them: each
    // container before its own children.
    std::vector<TWinControl*> TabChain() const;
    // Moves the focus from `current` to the previous or next child in tab
    // order that can take it, wrapping at the ends.
    void SelectNext(TWinControl* current, TTabDirection direction, TFocusCandidates candidates);

    // Adds the place in the tab order to what every control applies.
    void ApplyLayout(const TControlSpec& row);

    // Runs `op` on the widget now or once it is made (see HandleWaits).
    void WhenHandleMade(std::function<void(QWidget&)> op);

    // Where child controls are placed.
    virtual QWidget* ClientHandle() const noexcept { return Handle(); }

  protected:
    TWinControl(TComponent* AOwner, QWidget* handle, TTabStop tabStop);
    TWinControl(TComponent* AOwner, QWidget* (*makeHandle)(), TTabStop tabStop);

  private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control) noexcept;

    std::vector<TControl*> controls_;
    bool tabStop_;
};

}  // namespace vcl
