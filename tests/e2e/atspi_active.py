"""Prints the title of the window of process argv[1] that the program itself
takes for active, as it tells a screen reader (the "active" state), or
nothing when none is."""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def main():
    pid = int(sys.argv[1])
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_process_id() != pid:
            continue
        for j in range(app.get_child_count()):
            window = app.get_child_at_index(j)
            if window is not None and window.get_state_set().contains(Atspi.StateType.ACTIVE):
                print(window.get_name())
                return 0
        return 0
    print(f"process {pid} is not in the accessibility tree", file=sys.stderr)
    return 1


sys.exit(main())
