#!/usr/bin/env python3
"""Works one control of a program's window through the accessibility tree,
as an assistive tool does, without any input device: where a compositor
offers no way in (Wayland), this is how a scenario types and presses.

Usage: atspi_do.py PID WINDOW_TITLE ROLE NAME ACTION [TEXT]
  ACTION is "set" (replace the control's text by TEXT), "press" (its first
  action: a button's press), "read" (print its text) or "enabled" (print
  "enabled" or "disabled", as the control's state says).
The control is the first node of that role and name in the window (a role
as atspi_texts.py prints it: "text", "push button"). Exits with 1 when the
window or the control is not in the tree, or the control refuses.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
from atspi_window import walk_window  # noqa: E402

ROLE, NAME, ACTION = sys.argv[3], sys.argv[4], sys.argv[5]
TEXT = sys.argv[6] if len(sys.argv) > 6 else ""
outcome = {"done": False}


def find(node, depth=0):
    if node.get_role_name() == ROLE and (node.get_name() or "") == NAME:
        return node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None and depth < 20:
            found = find(child, depth + 1)
            if found is not None:
                return found
    return None


def act(window):
    node = find(window)
    if node is None:
        print(f"no {ROLE} '{NAME}' in the window", file=sys.stderr)
        return
    if ACTION == "set":
        outcome["done"] = Atspi.EditableText.set_text_contents(node, TEXT)
    elif ACTION == "press":
        outcome["done"] = Atspi.Action.do_action(node, 0)
    elif ACTION == "read":
        print(Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node)))
        outcome["done"] = True
    elif ACTION == "enabled":
        enabled = node.get_state_set().contains(Atspi.StateType.ENABLED)
        print("enabled" if enabled else "disabled")
        outcome["done"] = True
    else:
        print(f"unknown action '{ACTION}' (set, press, read, enabled)", file=sys.stderr)


status = walk_window(act)
sys.exit(0 if status == 0 and outcome["done"] else 1)
