#pragma once
// The error report: the message box that tells the user of a fault, modal
// for the whole program and placed over the window the user was working in,
// and the fatal box for a fault while the windows are made.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "vcl/types.h"

class QWidget;

namespace vcl::desktop {
enum class TWanted;
enum class TWmState;
}  // namespace vcl::desktop

namespace vcl {

class TWindowStack;

// What the error report's message box shows.
struct TMessageBoxRequest {
    std::string text;
    std::string caption;
    TMessageBoxIcon icon = TMessageBoxIcon::Error;
};

// Replaces the real message box (tests answer it this way).
using TMessageBoxHook = std::function<void(const TMessageBoxRequest&)>;

class TErrorReport {
  public:
    // The windows are the program's: disabled while the box is open and
    // asked to take the activation back afterwards.
    explicit TErrorReport(const TWindowStack& windows);
    ~TErrorReport();

    // Shows `text` under `caption` with the error icon, every window
    // disabled until the box is dismissed.
    void Show(std::string_view text, std::string_view caption);
    // The fatal box for `fault` while the windows are created.
    void ShowFatal(std::exception_ptr fault) noexcept;

    void SetMessageBoxHook(TMessageBoxHook hook) { messageBoxHook_ = std::move(hook); }

    // The box while it is open, else none.
    QWidget* ModalBox() const noexcept;
    // The user may want the box back: `window` of the program was touched,
    // activated or handed the focus (`why`), as the desktop reports it or
    // as a form finds itself activated. The one way the box comes back from
    // wherever it has been put.
    void WindowWanted(QWidget* window, desktop::TWanted why);
    // The window manager's state of `window` changed: the box brought back
    // from iconic takes the activation once the manager shows it.
    void ManagerStateChanged(QWidget* window, desktop::TWmState state);

  private:
    void ShowMessageBox(const TMessageBoxRequest& request);
    // The box comes back above its window, and takes the activation.
    void ReturnToModalBox();
    void ActivateModalBox();

    const TWindowStack& windows_;
    TMessageBoxHook messageBoxHook_;
    struct Open;
    std::unique_ptr<Open> open_;
};

}  // namespace vcl
