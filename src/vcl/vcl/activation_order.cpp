/*
 * Holds one activation request and decides when its window should be asked for; it sends nothing
 * itself, so the caller must act on each returned id. Request records the target and the events to
 * wait for, StateChanged and Gone strike them off, and SendIfReady releases the target when none
 * are left. From then on ManagerActivated decides whether to ask again or end the request.
 */
#include "vcl/activation_order.h"

#include <algorithm>
#include <utility>

namespace vcl {

std::optional<TWindowId> TActivationOrder::Request(TWindowId target,
                                                   std::vector<TWindowId> mappedWith,
                                                   std::vector<TWindowId> awaited,
                                                   std::vector<TWindowId> withdrawn) {
    // Clears the previous request, so that its awaited events, answer counts and flags do not
    // carry over.
    UserChose();
    target_ = target;
    mapped_ = std::move(mappedWith);
    // The target must not count among its companions, or mapped_ would not be empty when it
    // becomes active and the request would stay pending.
    std::erase(mapped_, target);
    for (const TWindowId window : awaited) awaited_.push_back({window, true});
    for (const TWindowId window : withdrawn) awaited_.push_back({window, false});
    return SendIfReady();
}

std::optional<TWindowId> TActivationOrder::StateChanged(TWindowId window, TManagedState state) {
    if (!target_) return std::nullopt;
    if (window == *target_ && state == TManagedState::Iconic) {
        UserChose();
        return std::nullopt;
    }
    // Iconic counts as taken on, just as Normal does.
    const bool takenOn = state != TManagedState::Withdrawn;
    const auto erased = std::erase_if(awaited_, [&](const Awaited& awaited) {
        return awaited.window == window && awaited.takenOn == takenOn;
    });
    // A report that strikes nothing off returns nothing, even when nothing is awaited.
    return erased > 0 ? SendIfReady() : std::nullopt;
}

std::optional<TWindowId> TActivationOrder::ManagerActivated(TWindowId window) {
    // Until the request has gone, activations are ignored; they neither end it nor count as
    // answers.
    if (!target_ || !sent_ || window == 0) return std::nullopt;
    const bool mappedWith = std::find(mapped_.begin(), mapped_.end(), window) != mapped_.end();
    if (window == *target_) {
        // Windows mapped with it may still be handed the activation as the
        // manager settles them (fluxbox); otherwise the request is done.
        reached_ = true;
        if (mapped_.empty()) UserChose();
        return std::nullopt;
    }
    // Once the window has been active, only the windows mapped with it are
    // the manager's own choice; any other was chosen.
    if (reached_ && !mappedWith) {
        UserChose();
        return std::nullopt;
    }
    // The third activation of the same window is left to stand, which keeps program and manager
    // from taking turns forever; the request itself remains pending.
    if (std::count(overruled_.begin(), overruled_.end(), window) >= kAnswersPerWindow)
        return std::nullopt;
    overruled_.push_back(window);
    return target_;
}

// The common reset: a new request, a fulfilled one, and a target gone or kept iconic all pass
// through here.
void TActivationOrder::UserChose() noexcept {
    target_.reset();
    awaited_.clear();
    overruled_.clear();
    mapped_.clear();
    sent_ = false;
    reached_ = false;
}

std::optional<TWindowId> TActivationOrder::Gone(TWindowId window) {
    if (!target_) return std::nullopt;
    if (window == *target_) {
        UserChose();
        return std::nullopt;
    }
    std::erase(mapped_, window);
    // A withdrawal still awaited for this window stays on the list, because only the manager's
    // report settles it.
    const auto erased = std::erase_if(awaited_, [&](const Awaited& awaited) {
        return awaited.window == window && awaited.takenOn;
    });
    return erased > 0 ? SendIfReady() : std::nullopt;
}

std::optional<TWindowId> TActivationOrder::SendIfReady() {
    // sent_ lets this release a request only once; repeats come from ManagerActivated.
    if (!target_ || sent_ || !awaited_.empty()) return std::nullopt;
    sent_ = true;
    return target_;
}

}  // namespace vcl
