#!/usr/bin/env python3
"""Prints what the accessibility tree of a program says about one of its
windows: one line per node, "role<TAB>name<TAB>text<TAB>x y width height",
the rectangle in screen coordinates.

Usage: atspi_texts.py PID WINDOW_TITLE
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
from atspi_window import walk_window  # noqa: E402


def walk(node, depth=0):
    text = ""
    try:
        interface = node.get_text_iface()
        if interface is not None:
            text = interface.get_text(0, interface.get_character_count())
    except Exception:  # a node without text
        pass
    rect = ""
    try:
        extents = node.get_extents(Atspi.CoordType.SCREEN)
        rect = f"{extents.x} {extents.y} {extents.width} {extents.height}"
    except Exception:  # a node without a place
        pass
    line = f"{node.get_role_name()}\t{node.get_name() or ''}\t{text}".replace("\n", "\\n")
    print(f"{line}\t{rect}")
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None and depth < 20:
            walk(child, depth + 1)


sys.exit(walk_window(walk))
