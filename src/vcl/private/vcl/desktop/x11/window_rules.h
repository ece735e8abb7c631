#pragma once
// Rules the X11 desktop follows to keep the program's windows reachable,
// free of X itself: which workspace a window is brought to, and when a
// window that keeps out of the task bar gets an entry.

#include <cstdint>
#include <optional>
#include <set>

#include "vcl/desktop/desktop.h"

namespace vcl::desktop::x11 {

// The workspace `window` has to be moved to so that it shows on the
// `current` one; none when it is there already, is on every workspace
// (0xFFFFFFFF), or either is unknown.
std::optional<std::uint32_t> WorkspaceToMoveTo(std::optional<std::uint32_t> window,
                                               std::optional<std::uint32_t> current);

enum class TSkipsTaskBar { Yes, No };
enum class TTaskBarChange { None, DropSkip, RestoreSkip };

// A window that keeps out of the task bar has no way back from the iconic
// state but the task bar: while it is iconic the skip-taskbar state is
// dropped, and when it is shown again it is restored. Remembers which
// windows it dropped the state of.
class TTaskBarWhileIconic {
  public:
    TTaskBarChange StateChanged(std::uint32_t window, TWmState state, TSkipsTaskBar skips);

  private:
    std::set<std::uint32_t> dropped_;
};

}  // namespace vcl::desktop::x11
