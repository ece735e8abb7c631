#include "vcl/activation_order.h"

#include <algorithm>
#include <utility>

namespace vcl {

std::optional<TWindowId> TActivationOrder::Request(TWindowId target, std::vector<TWindowId> mapped,
                                                   std::vector<TWindowId> withdrawn) {
    UserChose();
    target_ = target;
    for (const TWindowId window : mapped) awaited_.push_back({window, true});
    for (const TWindowId window : withdrawn) awaited_.push_back({window, false});
    return SendIfReady();
}

std::optional<TWindowId> TActivationOrder::StateChanged(TWindowId window, TManagedState state) {
    if (!target_) return std::nullopt;
    if (window == *target_ && state == TManagedState::Iconic) {
        UserChose();
        return std::nullopt;
    }
    const bool takenOn = state != TManagedState::Withdrawn;
    const auto erased = std::erase_if(awaited_, [&](const Awaited& awaited) {
        return awaited.window == window && awaited.takenOn == takenOn;
    });
    return erased > 0 ? SendIfReady() : std::nullopt;
}

std::optional<TWindowId> TActivationOrder::ManagerActivated(TWindowId window) {
    if (!target_ || !sent_ || window == 0) return std::nullopt;
    if (window == *target_) {
        UserChose();
        return std::nullopt;
    }
    // A manager may hand the activation to a window it has just taken on
    // more than once (fluxbox: on taking it on, and again as it settles).
    if (std::count(overruled_.begin(), overruled_.end(), window) >= kAnswersPerWindow)
        return std::nullopt;
    overruled_.push_back(window);
    return target_;
}

void TActivationOrder::UserChose() noexcept {
    target_.reset();
    awaited_.clear();
    overruled_.clear();
    sent_ = false;
}

std::optional<TWindowId> TActivationOrder::Gone(TWindowId window) {
    if (!target_) return std::nullopt;
    if (window == *target_) {
        UserChose();
        return std::nullopt;
    }
    const auto erased = std::erase_if(awaited_, [&](const Awaited& awaited) {
        return awaited.window == window && awaited.takenOn;
    });
    return erased > 0 ? SendIfReady() : std::nullopt;
}

std::optional<TWindowId> TActivationOrder::SendIfReady() {
    if (!target_ || sent_ || !awaited_.empty()) return std::nullopt;
    sent_ = true;
    return target_;
}

}  // namespace vcl
