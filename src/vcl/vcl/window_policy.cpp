#include "vcl/window_policy.h"

#include <algorithm>
#include <utility>

namespace vcl {

namespace {

const TWindowFacts* Find(const TWindowPolicy::TFacts& facts, TWindowId window) {
    const auto found = std::find_if(facts.begin(), facts.end(),
                                    [window](const TWindowFacts& f) { return f.id == window; });
    return found == facts.end() ? nullptr : &*found;
}

bool Contains(const std::vector<TWindowId>& windows, TWindowId window) {
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// The ones of `windows` as the window system stacks them, highest first.
std::vector<TWindowId> StackedOf(const std::vector<TWindowId>& windows,
                                 const TWindowPolicy::THighestFirst& stacked) {
    std::vector<TWindowId> ordered;
    for (TWindowId window : stacked)
        if (Contains(windows, window)) ordered.push_back(window);
    return ordered;
}

}  // namespace

void TWindowPolicy::Adopt(TWindowId window) {
    if (main_ == 0) main_ = window;
}

void TWindowPolicy::MoveToFront(TWindowId window) {
    std::erase(recent_, window);
    recent_.insert(recent_.begin(), window);
}

TWindowRequests TWindowPolicy::Shown(TWindowId window, const TFacts& facts) {
    // A minimised window stays minimised (some managers restore a window
    // asked to be raised); the task bar shows where it is.
    const TWindowFacts* shown = Find(facts, window);
    TWindowRequests requests;
    if (shown && (shown->minimized || shown->manager == TManagedState::Iconic))
        requests.attention = window;
    else
        requests = Activate(window, {}, facts);
    MoveToFront(window);
    return requests;
}

void TWindowPolicy::Activated(TWindowId window) { MoveToFront(window); }

TWindowRequests TWindowPolicy::Leaving(TWindowId window, TLeaving leaving, const TFacts& facts,
                                       const THighestFirst& stacked) {
    // The highest of the remaining windows that can take the activation, as
    // the window system stacks them; where it cannot tell, the most
    // recently active one.
    std::vector<TWindowId> candidates;
    for (TWindowId other : recent_) {
        const TWindowFacts* f = Find(facts, other);
        if (other != window && f && f->visible && f->enabled && !f->minimized)
            candidates.push_back(other);
    }
    if (candidates.empty()) return {};
    const std::vector<TWindowId> highest = StackedOf(candidates, stacked);
    const TWindowId next = highest.empty() ? candidates.front() : highest.front();
    // Once the manager has let go of the window that is closing: it may
    // hand the activation to a window of its choice then.
    std::vector<TWindowId> withdrawn;
    if (leaving == TLeaving::BeingWithdrawn && managed_) withdrawn.push_back(window);
    TWindowRequests requests = Activate(next, {}, facts, std::move(withdrawn));
    MoveToFront(next);
    return requests;
}

TWindowRequests TWindowPolicy::Hidden(TWindowId window) {
    return RequestNow(activation_.Gone(window));
}

void TWindowPolicy::Destroyed(TWindowId window) {
    std::erase(recent_, window);
    activation_.Gone(window);
    if (main_ == window) main_ = 0;
}

TWindowRequests TWindowPolicy::Activate(TWindowId window, const std::vector<TWindowId>& mappedWith,
                                        const TFacts& facts, std::vector<TWindowId> withdrawn) {
    if (window == 0) return {};
    // A window the program has just mapped is not yet the manager's: a
    // request for it would be lost, and the manager may hand the activation
    // to it once it takes it on. The request waits for that, once. A window
    // mapped from the iconic state may still read iconic.
    std::vector<TWindowId> awaited;
    if (managed_) {
        std::vector<TWindowId> mapped = mappedWith;
        mapped.push_back(window);
        for (TWindowId shown : mapped) {
            const TWindowFacts* f = Find(facts, shown);
            if (f && f->manager != TManagedState::Normal) awaited.push_back(shown);
        }
    }
    raiseFirst_ = mappedWith;
    return RequestNow(
        activation_.Request(window, mappedWith, std::move(awaited), std::move(withdrawn)));
}

TWindowRequests TWindowPolicy::RequestNow(std::optional<TWindowId> target) {
    TWindowRequests requests;
    if (!target) return requests;
    // Managers that place a window mapped without the activation below the
    // active one are given the order again, lowest first. The lowest is
    // left where the manager put it (the main window it has just restored).
    if (!raiseFirst_.empty()) {
        restacked_ = std::exchange(raiseFirst_, {});
        std::erase(restacked_, *target);
        restacked_.push_back(*target);
        if (main_ != 0 && main_ != *target) restacked_.insert(restacked_.begin(), main_);
        restackAnswers_ = 0;
        requests.raise.assign(restacked_.begin() + 1, restacked_.end());
    }
    requests.activate = *target;
    return requests;
}

TWindowRequests TWindowPolicy::ManagerStateChanged(TWindowId window, TManagedState state) {
    return RequestNow(activation_.StateChanged(window, state));
}

TWindowRequests TWindowPolicy::ManagerActivated(TWindowId window) {
    return RequestNow(activation_.ManagerActivated(window));
}

void TWindowPolicy::UserChose() noexcept {
    activation_.UserChose();
    restacked_.clear();
}

TWindowRequests TWindowPolicy::StackingChanged(const std::vector<TWindowId>& visibleLowestFirst,
                                               const THighestFirst& stacked) {
    TWindowRequests requests;
    if (restacked_.empty()) return requests;
    const std::vector<TWindowId> now = StackedOf(visibleLowestFirst, stacked);
    if (now.empty() || std::equal(now.begin(), now.end(), visibleLowestFirst.rbegin())) {
        // Where the program put them: a later change is someone's choice.
        if (!now.empty()) restacked_.clear();
        return requests;
    }
    if (restackAnswers_++ >= kRestackAnswers) {
        restacked_.clear();
        return requests;
    }
    requests.raise.assign(restacked_.begin() + 1, restacked_.end());
    return requests;
}

TWindowRequests TWindowPolicy::MainWindowIconic(bool othersOnAnotherWorkspace,
                                                bool mainStaysIconicHere, const TFacts& facts,
                                                const THighestFirst& stacked) {
    iconicUndecided_ = othersOnAnotherWorkspace;
    if (iconicUndecided_ || !mainStaysIconicHere) return {};
    return ProgramStateChanged(TProgramState::Minimized, facts, stacked);
}

TWindowRequests TWindowPolicy::DesktopChanged(bool mainStaysIconicHere, const TFacts& facts,
                                              const THighestFirst& stacked) {
    if (!std::exchange(iconicUndecided_, false) || !mainStaysIconicHere) return {};
    return ProgramStateChanged(TProgramState::Minimized, facts, stacked);
}

TWindowRequests TWindowPolicy::ProgramStateChanged(TProgramState state, const TFacts& facts,
                                                   const THighestFirst& stacked) {
    if (state == TProgramState::Restored) iconicUndecided_ = false;
    if (std::exchange(programState_, state) == state) return {};
    TWindowRequests requests;
    if (state == TProgramState::Minimized) {
        // The other windows leave the screen with the main window. They are
        // taken off it rather than minimised: they have no task-bar entry to
        // come back from, and some window managers refuse to minimise such
        // windows at all. Their stacking order is kept, lowest first.
        // The window active then is the most recently active one still on
        // the screen: one the user minimised on its own was not active.
        activeBeforeMinimize_ = 0;
        for (TWindowId window : recent_) {
            const TWindowFacts* f = Find(facts, window);
            if (f && f->visible && (window == main_ || !f->minimized)) {
                activeBeforeMinimize_ = window;
                break;
            }
        }
        std::vector<TWindowId> leaving;
        for (const TWindowFacts& f : facts)
            if (f.id != main_ && f.visible) leaving.push_back(f.id);
        std::vector<TWindowId> highest = StackedOf(leaving, stacked);
        if (highest.empty())
            for (TWindowId window : recent_)  // most recently active highest
                if (Contains(leaving, window)) highest.push_back(window);
        withProgram_.assign(highest.rbegin(), highest.rend());
        requests.hide = withProgram_;
        return requests;
    }
    // Lowest first, each mapped above the one before, none taking the
    // activation on its way. A window the user had minimised on its own
    // comes back too: with no task-bar entry of its own, this is its way
    // back.
    const std::vector<TWindowId> cameBack = std::exchange(withProgram_, {});
    std::vector<TWindowId> mapped;
    for (TWindowId window : cameBack) {
        const TWindowFacts* f = Find(facts, window);
        if (!f) continue;  // destroyed meanwhile
        mapped.push_back(window);
        if (!f->visible) requests.mapQuietly.push_back(window);
    }
    // The window that was active before comes back on top, as it was, once
    // the manager has taken on the windows mapped again.
    const TWindowId active = std::exchange(activeBeforeMinimize_, 0);
    const TWindowFacts* f = Find(facts, active);
    if (f && (f->visible || Contains(requests.mapQuietly, active))) {
        TWindowRequests activation = Activate(active, mapped, facts);
        requests.raise = std::move(activation.raise);
        requests.activate = activation.activate;
    }
    return requests;
}

}  // namespace vcl
