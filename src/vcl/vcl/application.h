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

class QWidget;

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

    // At start-up: windows created after the main window leave their font
    // work (see TForm::PrepareFonts) until it is shown and first drawn; the
    // message loop then does it, one window per turn, unless showing a window
    // has done it already.
    void LetSecondaryFontWorkWait() noexcept { secondaryFontWorkWaits_ = true; }
    bool SecondaryFontWorkWaits() const noexcept { return secondaryFontWorkWaits_; }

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

    // What the windows report of themselves, to keep the stacking order.
    void FormActivated(TForm* form);
    // Activates the highest visible, enabled, not minimised window other
    // than `form`, as the window system stacks them (a window that was
    // active and is being closed hands the activation on this way).
    void ActivateHighestBut(TForm* form);
    void FormDestroyed(TForm* form) noexcept;
    // Minimising the main window minimises the whole program; restoring it
    // brings back what went with it.
    void ProgramMinimized(bool minimized);
    // The error report's box while it is open, else none.
    QWidget* ModalBox() const noexcept;
    // A window of the program was activated while the error report's box is
    // open: the box comes back above it, and takes the activation.
    void ReturnToModalBox();

  private:
    void AdoptForm(TForm* form);
    void QueueWaitingFontWork();
    void ShowMessageBox(const TMessageBoxRequest& request);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    TForm* mainForm_ = nullptr;
    std::vector<TForm*> zorder_;
    std::string title_;
    TMessageBoxHook messageBoxHook_;
    bool terminated_ = false;
    bool secondaryFontWorkWaits_ = false;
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

// Which window system to run on, decided from the environment before the
// application object is made. Wayland lets no program place its windows,
// and these windows open where their layouts put them, so an X server, when
// there is one (DISPLAY, Xwayland under a Wayland session), is preferred
// unless the user chose a platform (QT_QPA_PLATFORM).
struct TWindowSystemChoice {
    std::string platform;  // what QT_QPA_PLATFORM is to be; empty: leave it
    std::string problem;   // why no window can be shown; empty when one can
};
TWindowSystemChoice ChooseWindowSystem(std::string_view chosenPlatform,
                                       std::string_view waylandDisplay, std::string_view display);

// Applies ChooseWindowSystem to this process's environment and, for X11,
// checks that the X server answers. Returns the problem that stops the
// program from showing any window (a missing or unreachable display), or
// an empty text. Must run before the application object is made: Qt ends
// the process when it finds no display.
std::string PrepareWindowSystem();

// Why the windows cannot be drawn on the screen they would open on, or an
// empty text. On X11, Qt's raster back end paints only into true-colour
// visuals of 15, 16, 24 and 30 bits; on any other screen (8 bits, say) it
// paints nothing and Qt 6.4 then crashes inside a line edit. Asks Qt itself,
// with a window that is never shown. Must run after the application object
// is made and before any window is shown.
std::string ScreenProblem();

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
