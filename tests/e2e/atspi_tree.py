#!/usr/bin/env python3
"""Prints a window of a program as a screen reader walks it: one line per
node, in the order the accessibility tree gives them, indented two spaces
per level: role "name", then description="..." and labelled-by="..." (the
name of the node that labels this one) when there are any.

Usage: atspi_tree.py PID WINDOW_TITLE
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
from atspi_window import walk_window  # noqa: E402


def labelled_by(node):
    for relation in node.get_relation_set() or []:
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY and relation.get_n_targets():
            return relation.get_target(0).get_name() or ""
    return ""


def walk(node, depth=0):
    line = f'{node.get_role_name()} "{node.get_name() or ""}"'
    description, label = node.get_description() or "", labelled_by(node)
    if description:
        line += f' description="{description}"'
    if label:
        line += f' labelled-by="{label}"'
    print("  " * depth + line.replace("\n", "\\n"))
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None and depth < 20:
            walk(child, depth + 1)


sys.exit(walk_window(walk))
