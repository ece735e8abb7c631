"""Finds one window of a program in the accessibility tree and walks it:
shared by the scripts that print what a screen reader sees."""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def walk_window(walk):
    """Calls walk(window) for the window titled argv[2] of process argv[1]."""
    pid, title = int(sys.argv[1]), sys.argv[2]
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_process_id() != pid:
            continue
        for j in range(app.get_child_count()):
            window = app.get_child_at_index(j)
            if window is not None and window.get_name() == title:
                walk(window)
                return 0
    print(f"no window '{title}' of process {pid} in the accessibility tree", file=sys.stderr)
    return 1
