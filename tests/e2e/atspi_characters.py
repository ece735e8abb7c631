#!/usr/bin/env python3
"""Prints where the focused text of a program's window stands on the screen
and where each of its characters does, one "x y width height" line each:
the text's first, then its characters in order.

Usage: atspi_characters.py PID WINDOW_TITLE
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
from atspi_window import walk_window  # noqa: E402


def line(extents):
    return f"{extents.x} {extents.y} {extents.width} {extents.height}"


def walk(node, depth=0):
    if node.get_state_set().contains(Atspi.StateType.FOCUSED) and "Text" in node.get_interfaces():
        print(line(node.get_extents(Atspi.CoordType.SCREEN)))
        for offset in range(Atspi.Text.get_character_count(node)):
            print(line(Atspi.Text.get_character_extents(node, offset, Atspi.CoordType.SCREEN)))
        return True
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None and depth < 20 and walk(child, depth + 1):
            return True
    return False


sys.exit(walk_window(walk))
