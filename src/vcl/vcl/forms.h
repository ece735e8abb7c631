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

    // A window created at start-up after the main one may leave its font work
    // until after the main window is shown: see
    // TApplication::LetSecondaryFontWorkWait. That is its controls' fonts,
    // the sizes measured with them, the other work that measures text (a
    // group box's caption) and its menu bar strip, whose making loads the
    // style's pictures. Until then auto-sized controls keep the sizes they
    // were given and MenuBarHandle is none; the menu and its items exist.
    // PrepareFonts does the work now, with the same results as if it had been
    // done at once; showing the window does it first.
    bool FontWorkWaiting() const noexcept { return fontWork_ != FontWork::Done || menuBarWaits_; }
    void PrepareFonts();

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

    friend class TControl;
    enum class FontWork { Done, Waiting, Applying };
    void NoteWaitingFontWork(TControl* control);
    void ForgetWaitingFontWork(TControl* control) noexcept;
    FontWork fontWork_ = FontWork::Done;
    std::vector<TControl*> waitingFontWork_;  // in the order first noted
    // A window that waits for the main window makes its menu bar strip with
    // its font work; menuBarWaits_ while one is wanted and not yet made.
    bool menuBarLater_ = false;
    bool menuBarWaits_ = false;

    QWidget* client_ = nullptr;
    QWidget* scroller_ = nullptr;
    QWidget* menuBar_ = nullptr;
    bool frameFromWindowManager_ = false;
    TMainMenu* menu_ = nullptr;
    // The control that had the focus when the window was last closed.
    TWinControl* closedFocus_ = nullptr;
};

}  // namespace vcl
