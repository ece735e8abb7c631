#pragma once
// The application object: the window set, the message loop, the error
// report and the fault guard around every handler.

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/component.h"
#include "vcl/types.h"

namespace vcl {

class TForm;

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

    // What the windows report of themselves, to keep the stacking order.
    void FormActivated(TForm* form);
    // A hidden window that was active hands the activation on to the
    // topmost remaining one.
    void FormHidden(TForm* form, bool wasActive);
    void FormDestroyed(TForm* form) noexcept;

  private:
    void AdoptForm(TForm* form);
    void ShowMessageBox(const TMessageBoxRequest& request);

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

// The fault guard: whatever `work` throws goes to the application's error
// report and never further.
void RunGuarded(const std::function<void()>& work) noexcept;
// Runs an event handler for `sender` inside the fault guard; an empty one
// does nothing.
void RunHandler(const TNotifyEvent& handler, TObject* sender) noexcept;

// The start-up show state from the command line, after the X Toolkit
// convention: "-iconic" starts minimised, "--maximized" maximised, anything
// else normal. The last of the two that appears wins.
TWindowState StartupShowState(std::span<const char* const> arguments);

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
