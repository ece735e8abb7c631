#pragma once
// Windows and the application object.

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "vcl/controls.h"
#include "vcl/layout.h"

namespace vcl {

class TApplication;
class TMainMenu;
class FormWindow;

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
    friend class TApplication;
    struct Frame {
        int left, top, right, bottom;
    };
    Frame FrameExtent() const;
    void ApplyOuterGeometry();
    void FrameMaybeChanged();
    void Closing();
    void ScaleLayout(const TFormSpec& formLayout);
    void LoadMenu(const TFormSpec& layout, const TBindings& bindings);

    QWidget* client_ = nullptr;
    QWidget* scroller_ = nullptr;
    QWidget* menuBar_ = nullptr;
    bool frameFromWindowManager_ = false;
    TMainMenu* menu_ = nullptr;
    // The control that had the focus when the window was last closed.
    TWinControl* closedFocus_ = nullptr;
};

// What the error report's message box shows.
struct TMessageBoxRequest {
    std::string text;
    std::string caption;
    bool errorIcon = true;
};

class TApplication : public TComponent {
  public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Creates a window owned by the application. The reference is set before
    // the window loads its layout and emptied again if creation fails; the
    // first window created becomes the main window.
    template <class T>
    void CreateForm(T*& reference);

    // Shows the main window in the start-up show state and runs the message
    // loop until the run ends.
    void Run();
    void Terminate();
    bool Terminated() const noexcept { return terminated_; }

    TForm* MainForm() const noexcept { return mainForm_; }
    const std::string& Title() const noexcept { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    // The program icon from .ico file bytes; a standard icon when they
    // yield nothing.
    void SetIcon(std::span<const unsigned char> icoFile);

    TWindowState StartupState = TWindowState::wsNormal;
    // Applies StartupState to the main window (the first step of Run).
    void ShowMainForm();

    // The error report for a fault that escaped a handler.
    void HandleException(std::exception_ptr fault) noexcept;
    void ShowException(std::string_view message);
    // The fatal box for a fault while the windows are created.
    void ShowFatalError(std::exception_ptr fault) noexcept;

    // Replaces the real message box (tests answer it this way).
    using TMessageBoxHook = std::function<void(const TMessageBoxRequest&)>;
    void SetMessageBoxHook(TMessageBoxHook hook) { messageBoxHook_ = std::move(hook); }

    // Visible windows, the most recently active first.
    std::vector<TForm*> ZOrder() const;

    // The program's identity on the desktop: the name of its desktop entry
    // (without ".desktop") and the window class every window carries, whose
    // instance part is the class in lower case. Call before Run.
    void SetDesktopIdentity(std::string_view desktopEntry, std::string_view windowClass);

    // The error report's box while it is open, else none.
    QWidget* ModalBox() const noexcept;

  private:
    friend class TForm;
    friend class FormWindow;
    void AdoptForm(TForm* form);
    void FormActivated(TForm* form);
    // Activates the highest visible, enabled, not minimised window other
    // than `form`.
    void ActivateHighestBut(TForm* form);
    void FormDestroyed(TForm* form) noexcept;
    void ShowMessageBox(const TMessageBoxRequest& request);
    // Minimising the main window minimises the whole program; restoring it
    // brings back what went with it.
    void ProgramMinimized(bool minimized);
    // A window of the program was activated while the error report's box is
    // open: the box comes back above it, and takes the activation.
    void ReturnToModalBox();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    TForm* mainForm_ = nullptr;
    std::vector<TForm*> zorder_;
    std::string title_;
    TMessageBoxHook messageBoxHook_;
    bool terminated_ = false;
};

// The one application object of the run.
extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& reference) {
    // The reference names the window's storage before the window is built,
    // as the layout may already look the window up through it.
    void* storage = ::operator new(sizeof(T));
    reference = static_cast<T*>(storage);
    T* form = nullptr;
    try {
        form = ::new (storage) T(this);
    } catch (...) {
        reference = nullptr;
        ::operator delete(storage);
        throw;
    }
    AdoptForm(form);
}

}  // namespace vcl
