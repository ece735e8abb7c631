#!/usr/bin/env python3
"""Holds the places the accessibility tree gives a window's objects to where
a screenshot shows them, in the screen's pixels, as a magnifier or mouse
review uses them. Prints one "ok" or "FAIL" line per object checked and
exits with the number of failures (2 and more: 2).

  frame        the window's client area as the X server places it
  menu bar     the client area's top edge, full width
  menu item    its letters drawn inside it, centred
  label        its letters drawn inside it, reaching its right edge (a
               label is as wide as its text)
  text, push button
               the outer edges of what is drawn there (frame, bevel) on
               the window's background colour, looked for near each side

Usage: atspi_geometry.py PID WINDOW_TITLE SCREENSHOT.ppm "X Y WIDTH HEIGHT" [ROLE=LEAST,...]

X Y WIDTH HEIGHT: the window's client area. ROLE=LEAST: at least LEAST
objects of that role are in sight and checked.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
from atspi_window import walk_window  # noqa: E402
from ppm import read_ppm  # noqa: E402


class Screen:
    def __init__(self, path):
        self.width, self.height, self.data = read_ppm(path)

    def at(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def dark(self, x, y):
        pixel = self.at(x, y)
        return pixel is not None and max(pixel) < 110

    def ink(self, left, top, right, bottom):
        """The bounding box of the dark pixels in [left, right) x [top, bottom)."""
        xs, ys = [], []
        for y in range(top, bottom):
            for x in range(left, right):
                if self.dark(x, y):
                    xs.append(x)
                    ys.append(y)
        if not xs:
            return None
        return min(xs), min(ys), max(xs) + 1, max(ys) + 1

    def edge(self, x, y, dx, dy, background, reach=4):
        """Where something drawn begins on the background, looking from
        `reach` pixels outside (x, y) inwards along (dx, dy): the first
        point not in the background colour whose outer neighbour is."""
        for step in range(-reach, reach + 1):
            px, py = x + step * dx, y + step * dy
            pixel, outside = self.at(px, py), self.at(px - dx, py - dy)
            if pixel is not None and pixel != background and (outside is None or outside == background):
                return px, py
        return None


failures = 0


def report(good, what, reported, drawn):
    global failures
    if not good:
        failures += 1
    print(f"  {'ok  ' if good else 'FAIL'} {what}: reported {reported}, drawn {drawn}")


def box(left, top, right, bottom):
    return f"{left},{top} {right - left}x{bottom - top}"


def near(a, b, slack=2):
    return all(abs(p - q) <= slack for p, q in zip(a, b))


def main():
    screen = Screen(sys.argv[3])
    cx, cy, cw, ch = (int(v) for v in sys.argv[4].split())
    client = (cx, cy, cx + cw, cy + ch)
    # The window's colour: the commonest in its client area.
    sample = [screen.at(x, y) for y in range(cy, cy + ch, 5) for x in range(cx, cx + cw, 5)]
    background = max(set(sample), key=sample.count)
    nodes = []

    hidden = []

    def collect(node, clip=None, depth=0):
        if not node.get_state_set().contains(Atspi.StateType.SHOWING):
            return
        e = node.get_extents(Atspi.CoordType.SCREEN)
        rect = (e.x, e.y, e.x + e.width, e.y + e.height)
        what = (node.get_role_name(), node.get_name() or "", rect)
        # Scrolled out of its window, wholly or in part: not checked.
        if clip and not (clip[0] <= rect[0] and clip[1] <= rect[1] and rect[2] <= clip[2] and rect[3] <= clip[3]):
            hidden.append(what)
        else:
            nodes.append(what)
        clip = rect if clip is None else (max(clip[0], rect[0]), max(clip[1], rect[1]),
                                          min(clip[2], rect[2]), min(clip[3], rect[3]))
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None and depth < 20:
                collect(child, clip, depth + 1)

    if walk_window(collect) != 0:
        return 2
    checked = {}
    for role, name, rect in nodes:
        left, top, right, bottom = rect
        what = f"{role} \"{name}\""
        shown = box(*rect)
        if role == "frame":
            report(near(rect, client), what, shown, box(*client))
        elif role == "menu bar":
            report(near((left, top, right), client[:3]) and bottom > top, what, shown,
                   f"client area from {box(*client)}")
        elif role in ("label", "menu item"):
            if not name.strip():
                continue
            ink = screen.ink(max(left - 2, cx), max(top - 2, cy), min(right + 2, cx + cw), min(bottom + 2, cy + ch))
            if ink is None:
                report(False, what, shown, "no letters there")
                continue
            slack = 2 + (bottom - top) // 6
            inside = near(ink[:2], (max(ink[0], left), max(ink[1], top))) and \
                near(ink[2:], (min(ink[2], right), min(ink[3], bottom)))
            if role == "label":
                fits = inside and ink[0] - left <= slack and right - ink[2] <= slack
            else:
                fits = inside and abs((ink[0] + ink[2]) - (left + right)) <= 2 * slack
            report(fits, what, shown, f"letters {box(*ink)}")
        elif role in ("text", "push button"):
            # Through the middle of each side, where no caption reaches.
            mx, my = (left + right) // 2, (top + bottom) // 2
            found = (screen.edge(left, my, 1, 0, background), screen.edge(mx, top, 0, 1, background),
                     screen.edge(right - 1, my, -1, 0, background), screen.edge(mx, bottom - 1, 0, -1, background))
            if None in found:
                report(False, what, shown, "no edge of a frame within 4 pixels of each side")
                continue
            drawn = (found[0][0], found[1][1], found[2][0] + 1, found[3][1] + 1)
            report(near(rect, drawn), what, shown, box(*drawn))
        else:
            continue
        checked[role] = checked.get(role, 0) + 1
    print("  checked: " + ", ".join(f"{n} {role}" for role, n in sorted(checked.items())) +
          f"; {len(hidden)} scrolled out of sight")
    for wanted in filter(None, sys.argv[5].split(",") if len(sys.argv) > 5 else []):
        role, least = wanted.rsplit("=", 1)
        global failures
        enough = checked.get(role, 0) >= int(least)
        failures += 0 if enough else 1
        print(f"  {'ok  ' if enough else 'FAIL'} {role} objects in sight: {checked.get(role, 0)}, at least {least}")
    return min(failures, 2)


sys.exit(main())
