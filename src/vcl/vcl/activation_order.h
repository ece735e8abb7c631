#pragma once
// When the program's own request to activate a window goes to the window
// manager, decided by the order of events alone (no clock is involved):
// - once the manager has taken on every window the program has just mapped,
//   and has let go of the window the program has just withdrawn (a manager
//   hands the activation to a window of its choice then);
// - never after the user has chosen a window since (a key or a button
//   pressed in the program, a window chosen in a task bar or a pager);
// - again when the manager activates another window of the program of its
//   own accord, at most twice for each such window: before the window asked
//   for became active, any other; after, one mapped with it, until the user
//   chooses (another window chosen ends the request).

#include <cstdint>
#include <optional>
#include <vector>

namespace vcl {

// A top-level window, as the window stack names it; 0 is none.
using TWindowId = std::uintptr_t;

// What the window manager last said of a window: withdrawn (not taken on,
// or let go), shown, or iconic.
enum class TManagedState { Withdrawn, Normal, Iconic };

class TActivationOrder {
  public:
    // The program wants `target` active, having just mapped `mappedWith`
    // too, once the manager has taken on each of `awaited` (those of them
    // not yet shown) and let go of each of `withdrawn`. Replaces any earlier
    // request. Returns the window to ask for now, if nothing is awaited.
    std::optional<TWindowId> Request(TWindowId target, std::vector<TWindowId> mappedWith,
                                     std::vector<TWindowId> awaited,
                                     std::vector<TWindowId> withdrawn = {});

    // The manager reports `window` in `state`. Returns the window to ask for
    // now, if this was the last event awaited. A target the manager keeps
    // iconic stays so: the request is dropped.
    std::optional<TWindowId> StateChanged(TWindowId window, TManagedState state);

    // The manager reports `window` active (0: none). Returns the window to
    // ask for again, when the manager chose another one of its own accord
    // after the request went.
    std::optional<TWindowId> ManagerActivated(TWindowId window);

    // The user chose a window: that choice stands; the request is dropped.
    void UserChose() noexcept;

    // The program hid or destroyed `window`: it is no longer to be
    // activated, nor awaited as taken on. Returns the window to ask for now,
    // if nothing else is awaited.
    std::optional<TWindowId> Gone(TWindowId window);

    // A request is pending: waiting to go, or gone and not yet fulfilled.
    bool Pending() const noexcept { return target_.has_value(); }

  private:
    struct Awaited {
        TWindowId window;
        bool takenOn;  // else: let go
    };
    std::optional<TWindowId> SendIfReady();

    std::optional<TWindowId> target_;
    std::vector<Awaited> awaited_;
    // Mapped with the target: the manager may activate them as it settles.
    std::vector<TWindowId> mapped_;
    bool sent_ = false;
    bool reached_ = false;
    // Windows the manager activated instead, as often as each was answered.
    static constexpr long kAnswersPerWindow = 2;
    std::vector<TWindowId> overruled_;
};

}  // namespace vcl
