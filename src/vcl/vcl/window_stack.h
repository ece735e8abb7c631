#pragma once
// The program's windows as the user sees them: which one was active last,
// which one takes the activation when another closes, and the windows that
// leave and come back with the main window when the program is minimised.

#include <vector>

#include "vcl/window_policy.h"

class QWidget;

namespace vcl {

class TComponent;
class TForm;

// Carries out the window policy: gathers what the program knows of its
// windows when something happens, hands it to the policy, and does what the
// policy asks, through Qt and the desktop seam.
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
    // The program has shown `form`'s window (mapped it, or found it mapped):
    // it is raised and asked to be active, or, iconic, demands attention.
    void FormShown(TForm* form);
    // The program has hidden `form`'s window.
    void FormHidden(TForm* form);
    // Activates the highest visible, enabled, not minimised window other
    // than `form`, as the window system stacks them (a window that was
    // active and is being closed hands the activation on this way, once the
    // manager has let go of it).
    using TLeaving = TWindowPolicy::TLeaving;
    void ActivateHighestBut(TForm* form, TLeaving leaving = TLeaving::Staying);

    // What the window manager and the user do, in the order they do it.
    void ManagerStateChanged(QWidget* window, TManagedState state);
    void ManagerActivated(QWidget* window);
    void UserChose() noexcept;
    void StackingChanged();

    // The main window has gone iconic: the program is minimised, unless the
    // manager keeps it iconic because it shows another workspace (fluxbox);
    // then the next workspace or activation change decides.
    void MainWindowIconic();
    // The manager has shown another workspace or made another window active.
    void DesktopChanged();

    // Minimising the main window minimises the whole program; restoring it
    // brings back what went with it. A state the program is in already
    // changes nothing.
    void ProgramStateChanged(TProgramState state);

  private:
    TWindowPolicy& Policy();
    TWindowPolicy::TFacts Facts() const;
    enum class TStackedAmong { Shown, CanTakeActivation };
    TWindowPolicy::THighestFirst Stacked(TStackedAmong among, const TForm* but) const;
    TForm* FormWithId(TWindowId id) const;
    bool MainStaysIconicHere() const;
    void CarryOut(const TWindowRequests& requests);

    const TComponent& owner_;
    TForm* mainForm_ = nullptr;
    TWindowPolicy policy_;
};

}  // namespace vcl
