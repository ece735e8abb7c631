#pragma once
// The window: a top-level form with its client area, its menu bar and
// the layout it loads.

#include <string>
#include <string_view>

#include "vcl/controls.h"
#include "vcl/deferred_font_work.h"
#include "vcl/types.h"

namespace vcl {

class TBindings;
class TMainMenu;
struct TFormSpec;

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
    // Gives the window its menu bar strip; a window whose font work waits
    // until it is shown makes it with that work.
    void AddMenuBar();
    // Puts the tab stops into the window system's tab chain in tab order;
    // while some control's widget waits, once the widgets are made.
    void ChainTabOrder();

    // The main menu shown in the menu bar; none by default.
    TMainMenu* Menu() const noexcept;
    void SetMenu(TMainMenu* menu);

    // A window created at start-up after the main one may leave its font work
    // (see TDeferredFontWork) until after the main window is shown: see
    // TApplication::LetSecondaryFontWorkWait. Until then auto-sized controls
    // keep the sizes they were given and MenuBarHandle is none; the menu and
    // its items exist. PrepareFonts does the work now, with the same results
    // as if it had been done at once; showing the window does it first.
    bool FontWorkWaiting() const noexcept { return fontWork_.Pending(); }
    void PrepareFonts();

  protected:
    // Creates the controls of `formLayout` and binds them to the named fields and
    // handlers of the window (vcl/layout_loader.h).
    void LoadLayout(const TFormSpec& formLayout, const TBindings& bindings);

    std::string GetText() const override;
    void PutText(std::string_view text) override;
    void BoundsChanged() override;
    void ColorChanged() override;

  private:
    struct Frame {
        int left, top, right, bottom;
    };
    Frame FrameExtent() const;
    void ApplyOuterGeometry();
    // What the window's widget reports (vcl/detail/form_window.h).
    void FrameMaybeChanged();
    void Closing();
    void Activated();
    void Showing(bool byProgram);
    void MinimisedChanged(bool minimised);
    void PrepareFontsAfterMap();

    // Makes the widgets that wait for the window's first show, and puts
    // them where they would have been made at once: in the stacking and
    // focus order of their creation, then in tab and reading order.
    void MakeWaitingHandles();

    // The menu bar strip, made on first use.
    QWidget* EnsureMenuBar();

    TDeferredFontWork fontWork_{*this};

    QWidget* client_ = nullptr;
    QWidget* scroller_ = nullptr;
    QWidget* menuBar_ = nullptr;
    bool frameFromWindowManager_ = false;
    // The main window's font work, left until its map request has gone.
    bool fontWorkAfterMap_ = false;
    bool tabOrderWaits_ = false;
    TMainMenu* menu_ = nullptr;
    // The control that had the focus when the window was last closed.
    TWinControl* closedFocus_ = nullptr;
};

// The form whose window is `window`, if any.
TForm* FormOf(const QWidget* window);

}  // namespace vcl
