#!/usr/bin/env python3
"""Prints, as they come, the accessibility events of one program that tell
a screen reader something changed: one line per event,
"type<TAB>detail1<TAB>role<TAB>name". Prints "listening" first, once it is
registered, and stops after SECONDS.

Usage: atspi_events.py PID SECONDS
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

EVENTS = [
    "object:state-changed:showing",
    "object:state-changed:focused",
    "object:text-changed:insert",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "window:activate",
]


def main():
    pid, seconds = int(sys.argv[1]), float(sys.argv[2])

    def heard(event):
        try:
            source = event.source
            if source is None or source.get_process_id() != pid:
                return
            name = (source.get_name() or "").replace("\n", "\\n")
            print(f"{event.type}\t{event.detail1}\t{source.get_role_name()}\t{name}", flush=True)
        except GLib.Error:  # the source went away meanwhile
            pass

    listener = Atspi.EventListener.new(heard)
    for event_type in EVENTS:
        listener.register(event_type)
    GLib.timeout_add(int(seconds * 1000), Atspi.event_quit)
    print("listening", flush=True)
    Atspi.event_main()
    return 0


sys.exit(main())
