#pragma once
// The program's windows as the user sees them: which one was active last,
// which one takes the activation when another closes, and the windows that
// leave and come back with the main window when the program is minimised.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "vcl/activation_order.h"
#include "vcl/window_policy.h"

class QWidget;

namespace vcl {

class TComponent;
class TForm;

class TWindowStack {
  public:
    // The program's windows are the forms `owner` owns.
    explicit TWindowStack(const TComponent& owner);
    ~TWindowStack();

    // Every window of the program, shown or not, in the order they were made.
    std::vector<TForm*> Forms() const;

    // The first window adopted; none once it is destroyed.
    TForm* MainForm() const noexcept { return mainForm_; }
    void Adopt(TForm* form);

    // Visible windows, the most recently active first.
    std::vector<TForm*> ZOrder() const;

    // What the windows report of themselves, to keep the stacking order.
    void FormActivated(TForm* form);
    void FormDestroyed(TForm* form) noexcept;
    // Activates the highest visible, enabled, not minimised window other
    // than `form`, as the window system stacks them (a window that was
    // active and is being closed hands the activation on this way).
    enum class TLeaving { BeingWithdrawn, Staying };
    void ActivateHighestBut(TForm* form, TLeaving leaving = TLeaving::Staying);

    // What the window manager and the user do, in the order they do it: the
    // requests waiting on them go when their time has come.
    void ManagerStateChanged(QWidget* window, TManagedState state);
    void ManagerActivated(QWidget* window);
    void UserChose() noexcept;
    void StackingChanged();

    // Raises `window` and asks for it to be active: at once, or once the
    // window manager has taken on `window` and `mappedWith` where the
    // program has just mapped them (a manager may hand the activation to a
    // window it takes on). A key or button the user presses, or a window
    // chosen in a task bar, before then cancels the request.
    void Activate(QWidget* window, const std::vector<QWidget*>& mappedWith = {},
                  std::vector<TWindowId> withdrawn = {});
    // Maps `window` so that the window manager does not activate it of its
    // own accord.
    static void MapWithoutActivation(QWidget* window);
    // The program has hidden `form`'s window.
    void FormHidden(TForm* form);

    // The main window has gone iconic: the program is minimised, unless the
    // manager keeps it iconic because it shows another workspace (fluxbox).
    // While another window of the program lies on another workspace, the
    // manager may report the main window iconic before it switches there:
    // then the next change the manager reports (the workspace shown, or the
    // window active) decides.
    void MainWindowIconic();
    // The manager has shown another workspace or made another window active.
    void DesktopChanged();

    // Minimising the main window minimises the whole program; restoring it
    // brings back what went with it. A state the program is in already
    // changes nothing.
    void ProgramStateChanged(TProgramState state);

  private:
    const TComponent& owner_;
    TForm* mainForm_ = nullptr;
    TProgramState programState_ = TProgramState::Restored;
    std::vector<TForm*> zorder_;
    TActivationOrder activation_;
    bool iconicUndecided_ = false;
    void DecideMainWindowIconic();
    void RequestNow(std::optional<TWindowId> target);

    struct Hidden;
    std::unique_ptr<Hidden> hidden_;
};

}  // namespace vcl
