#pragma once
// A window's font work left for later: its controls' fonts, the sizes
// measured with them, the texts whose placing measures them (a group box's
// caption) and the window's menu bar strip, whose making loads the style's
// pictures.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TComponent;
class TControl;

// One batch per window, owned by it. While it waits, the controls the
// window owns note here what they would have done; Finish then does it
// all, ending where doing it at once would have ended. The window drives
// it: it waits while the window loads its layout table (and, for a window
// made at start-up, until it is shown) and is finished by the window.
class TDeferredFontWork {
  public:
    enum class TState { Done, Waiting, Applying };

    // The batch of `window`, found by every control the window owns.
    explicit TDeferredFontWork(const TComponent& window);
    ~TDeferredFontWork();
    TDeferredFontWork(const TDeferredFontWork&) = delete;
    TDeferredFontWork& operator=(const TDeferredFontWork&) = delete;

    // The batch of the window that owns `control`, or is it; none outside
    // a window.
    static TDeferredFontWork* Of(const TControl& control);
    // The same, while it waits; none otherwise.
    static TDeferredFontWork* WaitingFor(const TControl& control);

    TState State() const noexcept { return state_; }
    bool Waits() const noexcept { return state_ != TState::Done; }
    // Anything left to do, the menu bar strip included.
    bool Pending() const noexcept { return Waits() || menuBarWaits_; }
    // The window is hidden until shown and its work waits for that.
    bool WaitsUntilShown() const noexcept { return Waits() && untilShown_; }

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
    // A text whose placing measures it: kept here, and put with `put` once
    // the fonts are in place.
    void NoteText(TControl* control, std::string_view text,
                  std::function<void(std::string_view)> put);
    // The text noted for `control`, while it waits to be put; none otherwise.
    const std::string* NotedText(const TControl* control) const noexcept;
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
    // as first noted; then each control's noted text and sizing, now
    // measured with the fonts in place, in the order the controls were
    // first noted. Returns false, and does nothing, unless the work waits.
    bool Finish();
    // Drops everything noted: the window is being destroyed.
    void Abandon() noexcept;

  private:
    struct Noted {
        const TControl* control;
        std::function<void()> font, sizing;
        std::optional<std::string> text;
        std::function<void(std::string_view)> putText;
    };
    Noted& Entry(const TControl* control);

    const TComponent* window_;
    TState state_ = TState::Done;
    std::vector<Noted> noted_;  // in the order first noted
    bool untilShown_ = false;
    bool menuBarWaits_ = false;
};

}  // namespace vcl
