#!/usr/bin/env python3
"""Waits for a pop-up menu of a program to show and prints its items as a
screen reader announces them: one line per item, its name (Qt adds the
shortcut after a TAB), separators left out. Prints "ready" first, once it is listening, so that the caller
opens the menu only then. Pop-up menus are no children of the application in
the accessibility tree; the event that shows one carries it.

Usage: atspi_menu.py PID SECONDS
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

found = []


def on_event(event):
    menu = event.source
    try:
        if menu.get_process_id() != PID or menu.get_role() != Atspi.Role.POPUP_MENU:
            return
        if not event.detail1:  # hidden again
            return
        for i in range(menu.get_child_count()):
            item = menu.get_child_at_index(i)
            if item is not None and item.get_role() != Atspi.Role.SEPARATOR:
                found.append(item.get_name() or "")
    except GLib.Error:  # the menu went away while it was read
        return
    Atspi.event_quit()


PID, seconds = int(sys.argv[1]), float(sys.argv[2])
listener = Atspi.EventListener.new(on_event)
listener.register("object:")
print("ready", flush=True)
GLib.timeout_add(int(seconds * 1000), Atspi.event_quit)
Atspi.event_main()
if not found:
    print(f"no pop-up menu of process {PID} showed within {seconds} s", file=sys.stderr)
    sys.exit(1)
print("\n".join(found))
