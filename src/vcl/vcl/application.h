#pragma once
// The application object: Qt's bootstrap, the program's windows and the
// message loop; the faults its fault guard catches go to its error report.

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/component.h"
#include "vcl/error_report.h"
#include "vcl/fault_guard.h"
#include "vcl/types.h"
#include "vcl/window_stack.h"

class QApplication;

namespace vcl {

class TForm;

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

    TForm* MainForm() const noexcept { return windows_.MainForm(); }
    const std::string& Title() const noexcept { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    // The program icon from .ico file bytes, with PNG files of the same
    // design at other sizes; a standard icon when the .ico yields nothing.
    // Before Run, the other sizes (slower to decode than the welcome window
    // is to show) follow once that window is shown and drawn: the bytes
    // must last until then, as the embedded assets do.
    void SetIcon(std::span<const unsigned char> icoFile,
                 std::span<const std::span<const unsigned char>> otherSizesPng = {});

    // How the main window first appears; the program reads it from its
    // command line.
    TWindowState StartupState = TWindowState::wsNormal;
    // Applies StartupState to the main window (the first step of Run).
    void ShowMainForm();

    // At start-up: windows created after the main window leave their font
    // work (see TForm::PrepareFonts) until it is shown and first drawn; the
    // message loop then does it, one window per turn, unless showing a window
    // has done it already.
    void LetSecondaryFontWorkWait() noexcept { secondaryFontWorkWaits_ = true; }
    bool SecondaryFontWorkWaits() const noexcept { return secondaryFontWorkWaits_; }
    // At start-up: the main window measures its texts right after its map
    // request, before the loop first draws it, so that it is mapped sooner.
    void LetMainFontWorkWaitForMap() noexcept { mainFontWorkWaitsForMap_ = true; }
    bool MainFontWorkWaitsForMap() const noexcept { return mainFontWorkWaitsForMap_; }

    // The program's windows and their stacking order.
    TWindowStack& Windows() noexcept { return windows_; }
    const TWindowStack& Windows() const noexcept { return windows_; }
    // Visible windows, the most recently active first.
    std::vector<TForm*> ZOrder() const { return windows_.ZOrder(); }

    // The error report, under the application's title.
    TErrorReport& ErrorReport() noexcept { return *errorReport_; }
    // For a fault that escaped a handler.
    void HandleException(std::exception_ptr fault) noexcept;
    void ShowException(std::string_view message);
    // The fatal box for a fault while the windows are created.
    void ShowFatalError(std::exception_ptr fault) noexcept;
    void SetMessageBoxHook(TMessageBoxHook hook) {
        errorReport_->SetMessageBoxHook(std::move(hook));
    }

    // The program's identity on the desktop: the name of its desktop entry
    // (without ".desktop") and the window class every window carries, whose
    // instance part is the class in lower case. Call before Run.
    void SetDesktopIdentity(std::string_view desktopEntry, std::string_view windowClass);

  private:
    void AdoptForm(TForm* form) { windows_.Adopt(form); }
    void QueueWaitingFontWork();

    std::unique_ptr<QApplication> qt_;
    TWindowStack windows_;
    std::unique_ptr<TErrorReport> errorReport_;
    std::string title_;
    bool terminated_ = false;
    bool secondaryFontWorkWaits_ = false;
    bool mainFontWorkWaitsForMap_ = false;
    bool running_ = false;
    std::function<void()> waitingIconWork_;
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
