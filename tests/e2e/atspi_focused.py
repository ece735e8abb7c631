#!/usr/bin/env python3
"""Prints the nodes of a program's window that report the focused state, one
per line: role "name". A window has one focused object at most.

Usage: atspi_focused.py PID WINDOW_TITLE
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
from atspi_window import walk_window  # noqa: E402


def walk(node, depth=0):
    if node.get_state_set().contains(Atspi.StateType.FOCUSED):
        print(f'{node.get_role_name()} "{node.get_name() or ""}"')
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None and depth < 20:
            walk(child, depth + 1)


sys.exit(walk_window(walk))
