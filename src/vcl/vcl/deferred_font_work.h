#pragma once
// A window's font work left for later: its controls' fonts, the sizes
// measured with them, the other work that measures text (a group box's
// caption) and the window's menu bar strip, whose making loads the style's
// pictures.

#include <functional>
#include <vector>

namespace vcl {

class TControl;

// While the work waits, the window's controls note here what they would
// have done; Finish then does it all, ending where doing it at once would
// have ended. Owned by the window; each control finds its window's through
// TControl::OwnFontWork.
class TDeferredFontWork {
  public:
    enum class TState { Done, Waiting, Applying };

    TState State() const noexcept { return state_; }
    bool Waits() const noexcept { return state_ != TState::Done; }
    // Anything left to do, the menu bar strip included.
    bool Pending() const noexcept { return Waits() || menuBarWaits_; }

    // From now on the controls' work is noted instead of done.
    void Wait() noexcept { state_ = TState::Waiting; }
    // As Wait, for a window that waits until it is shown: its menu bar strip
    // waits too (see NoteMenuBar).
    void WaitUntilShown() noexcept {
        Wait();
        untilShown_ = true;
    }

    // What the controls note. A note replaces the same control's earlier
    // note of its kind; `work` is what the control would have done.
    void NoteFont(TControl* control, std::function<void()> work);
    void NoteSizing(TControl* control, std::function<void()> work);
    void NoteOtherWork(TControl* control, std::function<void()> work);
    // Explicit bounds replace whatever a noted sizing would have given.
    void DropSizing(const TControl* control) noexcept;
    // The control is going; nothing it noted is done.
    void Forget(const TControl* control) noexcept;

    // A window that waits until it is shown makes its menu bar strip with
    // its other work: NoteMenuBar returns true and notes that it is wanted;
    // otherwise it returns false and the strip is to be made now.
    bool NoteMenuBar() noexcept;
    // True once, after Finish, when a strip was noted.
    bool TakeMenuBar() noexcept;

    // Does the noted work: first every font, parents before their children
    // as first noted; then each control's other work and sizing, now
    // measured with the fonts in place, in the order the controls were
    // first noted. Returns false, and does nothing, unless the work waits.
    bool Finish();
    // Drops everything noted: the window is being destroyed.
    void Abandon() noexcept;

  private:
    struct Noted {
        const TControl* control;
        std::function<void()> font, sizing, otherWork;
    };
    Noted& Entry(const TControl* control);

    TState state_ = TState::Done;
    std::vector<Noted> noted_;  // in the order first noted
    bool untilShown_ = false;
    bool menuBarWaits_ = false;
};

}  // namespace vcl
