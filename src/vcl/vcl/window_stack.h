#pragma once
// The program's windows as the user sees them: which one was active last,
// which one takes the activation when another closes, and the windows that
// leave and come back with the main window when the program is minimised.

#include <memory>
#include <vector>

class QWidget;

namespace vcl {

class TComponent;
class TForm;

// The main window's state, which is the whole program's.
enum class TProgramState { Minimized, Restored };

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
    void ActivateHighestBut(TForm* form);

    // Raises `window` and makes it active, for the window manager and for
    // Qt alike, and holds it so while the manager settles: some managers
    // activate a window of their own choice after a window has gone or the
    // program has been restored, or report one window active while the
    // focus is in another. Any key or button the user presses ends the
    // watch.
    void Activate(QWidget* window);

    // Minimising the main window minimises the whole program; restoring it
    // brings back what went with it. A state the program is in already
    // changes nothing.
    void ProgramStateChanged(TProgramState state);

  private:
    const TComponent& owner_;
    TForm* mainForm_ = nullptr;
    TProgramState programState_ = TProgramState::Restored;
    std::vector<TForm*> zorder_;
    void CheckActivation();

    struct Hidden;
    std::unique_ptr<Hidden> hidden_;
    struct Settling;
    std::unique_ptr<Settling> settling_;
};

}  // namespace vcl
