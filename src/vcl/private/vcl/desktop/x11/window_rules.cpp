/*
 * Decides which workspace move or skip-taskbar change a window needs, and leaves carrying it out
 * to the caller. The workspace rule is stateless; the task-bar rule remembers window ids between
 * calls, so its answers depend on state changes arriving in order.
 */
#include "vcl/desktop/x11/window_rules.h"

namespace vcl::desktop::x11 {

namespace {

constexpr std::uint32_t kAllWorkspaces = 0xFFFFFFFF;

}  // namespace

std::optional<std::uint32_t> WorkspaceToMoveTo(std::optional<std::uint32_t> window,
                                               std::optional<std::uint32_t> current) {
    // The empty checks come first because the comparisons dereference both values. Window on 2
    // with 0 shown gives 0; both on 2 gives none.
    if (!window || !current || *window == kAllWorkspaces || *current == kAllWorkspaces ||
        *window == *current)
        return std::nullopt;
    return current;
}

TTaskBarChange TTaskBarWhileIconic::StateChanged(std::uint32_t window, TWmState state,
                                                 TSkipsTaskBar skips) {
    const bool dropped = dropped_.contains(window);
    switch (state) {
        case TWmState::Iconic:
            // A repeated Iconic report changes nothing, and a window that never skipped the task
            // bar is not recorded, so Normal later restores nothing.
            if (dropped || skips == TSkipsTaskBar::No) return TTaskBarChange::None;
            dropped_.insert(window);
            return TTaskBarChange::DropSkip;
        case TWmState::Normal:
            if (!dropped) return TTaskBarChange::None;
            dropped_.erase(window);
            return TTaskBarChange::RestoreSkip;
        case TWmState::Withdrawn:
            // The window manager forgets the state of a withdrawn window;
            // it is set again before the window is next mapped.
            dropped_.erase(window);
            return TTaskBarChange::None;
    }
    return TTaskBarChange::None;
}

}  // namespace vcl::desktop::x11
