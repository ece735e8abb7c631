#pragma once
// The window: a top-level form with its client area, its menu bar and
// the layout it loads.

#include <span>
#include <string>
#include <string_view>

#include "vcl/application.h"
#include "vcl/controls.h"
#include "vcl/layout.h"

namespace vcl {

class TMainMenu;

// A top-level window. Its bounds are the outer ones: frame, title bar and
// menu bar included. Controls are placed in its client area, which scrolls
// when the window is made smaller than they need.
class TForm : public TWinControl {
  public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    std::string Caption() const { return Text(); }
    void SetCaption(std::string_view caption) { SetText(caption); }

    int PixelsPerInch = 96;
    int TextHeight = 13;

    // Makes the window visible if hidden, then raises and activates it.
    void Show();
    void Hide();
    // A secondary window is hidden; closing the main window ends the run.
    void Close();

    bool Visible() const override;
    bool Active() const;
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    // The control holding (or last holding) the focus in this window.
    TWinControl* ActiveControl() const;

    // Client area size: the outer size less frame, title bar and menu bar.
    int ClientWidth() const;
    int ClientHeight() const;

    QWidget* ClientHandle() const noexcept override;
    // The menu bar strip, or none when the layout asks for no menu.
    QWidget* MenuBarHandle() const noexcept;

    // Sets the scroll range to the area the controls cover.
    void UpdateScrollRange();

    // The main menu shown in the menu bar; none by default.
    TMainMenu* Menu() const noexcept;
    void SetMenu(TMainMenu* menu);

    // Turns this window into one owned by the main window: a frame of its
    // own kind and no task-bar entry. The application does it for every
    // window created after the first.
    void BecomeSecondary();

  protected:
    // Creates the controls of `formLayout` and binds them to the named fields and
    // handlers of the window.
    void LoadLayout(const TFormSpec& formLayout, const TBindings& bindings);

    std::string GetText() const override;
    void PutText(std::string_view text) override;
    void BoundsChanged() override;
    void ColorChanged() override;

  private:
    friend class FormWindow;
    struct Frame {
        int left, top, right, bottom;
    };
    Frame FrameExtent() const;
    void ApplyOuterGeometry();
    void FrameMaybeChanged();
    void Closing();

    void ApplyFormLayout(const TFormSpec& formLayout);
    void LoadControls(std::span<const TControlSpec> rows, const TBindings& bindings);
    void LoadMenu(const TFormSpec& formLayout, const TBindings& bindings);
    void ScaleLayout(const TFormSpec& formLayout);
    void ChainTabOrder();
    // The menu bar strip, made on first use.
    QWidget* EnsureMenuBar();

    QWidget* client_ = nullptr;
    QWidget* scroller_ = nullptr;
    QWidget* menuBar_ = nullptr;
    bool frameFromWindowManager_ = false;
    TMainMenu* menu_ = nullptr;
};

}  // namespace vcl
