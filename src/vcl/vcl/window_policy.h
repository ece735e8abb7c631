#pragma once
// How the program's windows behave as a whole, decided from what happens
// alone: each event and what the program knows of its windows at that
// moment go in, the requests to carry out come back. No window system and
// no clock are involved; the window stack gathers the facts and carries out
// the requests.
// - Which window was active last, and which one takes the activation when
//   the active one closes: the highest that can take it, as the window
//   system stacks them, asked for once the manager has let go of the one
//   that closes.
// - Minimising the main window takes the others off the screen with it;
//   restoring it brings them back where they were in the stacking order,
//   mapped without the activation, and the window that was active before
//   on top, asked for once the manager has taken them all on.
// - A window the program shows while it is iconic stays iconic and demands
//   attention instead; any other is raised and asked for.
// When the one activation request goes is TActivationOrder's decision.

#include <optional>
#include <vector>

#include "vcl/activation_order.h"

namespace vcl {

// What the program knows of one of its windows when an event comes.
struct TWindowFacts {
    TWindowId id = 0;
    bool visible = false;    // shown by the program
    bool enabled = true;     // takes input (every window is disabled for a modal box)
    bool minimized = false;  // minimised, in the program's word
    TManagedState manager = TManagedState::Withdrawn;  // in the window manager's
};

// What to do, in this order. A window to raise or activate that is no longer
// visible by then is left alone.
struct TWindowRequests {
    std::vector<TWindowId> hide;         // off the screen, lowest first
    std::vector<TWindowId> mapQuietly;   // mapped without the activation, lowest first
    std::vector<TWindowId> raise;        // each raised above the one before
    std::optional<TWindowId> activate;   // raised, then the one activation request
    std::optional<TWindowId> attention;  // left iconic, demanding attention

    bool Empty() const noexcept {
        return hide.empty() && mapQuietly.empty() && raise.empty() && !activate && !attention;
    }
    bool operator==(const TWindowRequests&) const = default;
};

// The main window's state, which is the whole program's.
enum class TProgramState { Minimized, Restored };

class TWindowPolicy {
  public:
    // Every event takes the program's windows in the order they were made,
    // and, where the stacking order matters, the window system's order of
    // them, highest first (empty where it cannot tell).
    using TFacts = std::vector<TWindowFacts>;
    using THighestFirst = std::vector<TWindowId>;

    // The first window adopted is the main window.
    void Adopt(TWindowId window);
    // The windows, the most recently active first (visible or not).
    const std::vector<TWindowId>& RecentFirst() const noexcept { return recent_; }
    // Whether a window manager takes requests and reports what it does.
    void SetManaged(bool managed) noexcept { managed_ = managed; }

    // The program shows `window` (mapped already, or just now).
    TWindowRequests Shown(TWindowId window, const TFacts& facts);
    // `window` became active.
    void Activated(TWindowId window);
    // The active `window` closes (or is otherwise left): the next takes the
    // activation, asked for at once when `window` stays mapped, or once the
    // manager has let it go when it is being withdrawn.
    enum class TLeaving { BeingWithdrawn, Staying };
    TWindowRequests Leaving(TWindowId window, TLeaving leaving, const TFacts& facts,
                            const THighestFirst& stacked);
    // The program hid `window`, or it is destroyed.
    TWindowRequests Hidden(TWindowId window);
    void Destroyed(TWindowId window);

    // Asks for `window`, having just mapped `mappedWith` too.
    TWindowRequests Activate(TWindowId window, const std::vector<TWindowId>& mappedWith,
                             const TFacts& facts, std::vector<TWindowId> withdrawn = {});

    // What the window manager and the user do, in the order they do it.
    TWindowRequests ManagerStateChanged(TWindowId window, TManagedState state);
    TWindowRequests ManagerActivated(TWindowId window);
    void UserChose() noexcept;
    // The windows whose stacking order the program gave and watches, lowest
    // first; StackingChanged takes the visible ones of them as the window
    // system stacks them now.
    const std::vector<TWindowId>& Restacked() const noexcept { return restacked_; }
    TWindowRequests StackingChanged(const std::vector<TWindowId>& visibleLowestFirst,
                                    const THighestFirst& stacked);

    // The main window has gone iconic. While another window of the program
    // lies on another workspace the manager may report that before it
    // switches there (fluxbox): then the next workspace or activation change
    // decides. `mainStaysIconicHere`: the main window is iconic on the
    // workspace shown.
    TWindowRequests MainWindowIconic(bool othersOnAnotherWorkspace, bool mainStaysIconicHere,
                                     const TFacts& facts, const THighestFirst& stacked);
    TWindowRequests DesktopChanged(bool mainStaysIconicHere, const TFacts& facts,
                                   const THighestFirst& stacked);
    bool IconicUndecided() const noexcept { return iconicUndecided_; }
    // The main window left the iconic state, or the program minimised it.
    TWindowRequests ProgramStateChanged(TProgramState state, const TFacts& facts,
                                        const THighestFirst& stacked);
    TProgramState ProgramState() const noexcept { return programState_; }

  private:
    TWindowRequests RequestNow(std::optional<TWindowId> target);
    void MoveToFront(TWindowId window);

    TWindowId main_ = 0;
    bool managed_ = false;
    std::vector<TWindowId> recent_;
    TActivationOrder activation_;
    TProgramState programState_ = TProgramState::Restored;
    bool iconicUndecided_ = false;
    // What left the screen with the main window, lowest first, and which
    // window was active then.
    std::vector<TWindowId> withProgram_;
    TWindowId activeBeforeMinimize_ = 0;
    // Raised, lowest first, just before the window a request waits for; then
    // the order given, watched while the manager may restack it of its own
    // accord (metacity puts a window mapped without the activation below
    // the active one), given again at most kRestackAnswers times.
    std::vector<TWindowId> raiseFirst_;
    std::vector<TWindowId> restacked_;
    int restackAnswers_ = 0;
    static constexpr int kRestackAnswers = 2;
};

}  // namespace vcl
