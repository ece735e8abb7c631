"""Waits until the program with process id argv[1] takes the window titled
argv[2] for active, as it tells a screen reader (the "active" state), at two
looks in a row, for at most argv[3] seconds. Prints the title of the window
it takes for active at the last look (nothing when none is); exit status 0
when that is argv[2]."""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def active_title(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_process_id() != pid:
            continue
        app.clear_cache()
        for j in range(app.get_child_count()):
            window = app.get_child_at_index(j)
            if window is not None and window.get_state_set().contains(Atspi.StateType.ACTIVE):
                return window.get_name()
        return ""
    return None


def main():
    pid, title, seconds = int(sys.argv[1]), sys.argv[2], float(sys.argv[3])
    deadline = time.monotonic() + seconds
    matched = 0
    while True:
        found = active_title(pid)
        matched = matched + 1 if found == title else 0
        if matched >= 2 or time.monotonic() >= deadline:
            print(found or "")
            return 0 if matched >= 2 else 1
        time.sleep(0.1)


sys.exit(main())
