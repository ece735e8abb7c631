#!/usr/bin/env python3
"""Reads a window's icon as task bars do (_NET_WM_ICON: width, height and
ARGB pixels, image after image) and holds each image to its source file:
the one of the .ico's size to the .ico itself, the others to the theme PNG
of their size. Prints "sizes W1xH1 W2xH2 ..." (smallest first), then for
each image "WxH same" or "WxH differs: ...". Files are decoded with
ImageMagick, independently of the program.

Usage: window_icon.py WINDOW_ID ICO_FILE THEME_DIR
  THEME_DIR holds NxN/apps/org.example.Resolvente.png.
"""
import os
import subprocess
import sys

window, ico, theme = sys.argv[1], sys.argv[2], sys.argv[3]


def property_values():
    out = subprocess.run(
        ["xprop", "-id", window, "-notype", "-f", "_NET_WM_ICON", "32c", " = $0+", "_NET_WM_ICON"],
        check=True, capture_output=True, text=True).stdout
    if "=" not in out:
        sys.exit(f"no _NET_WM_ICON on window {window}: {out.strip()}")
    return [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()]


def decoded(path, size):
    """The file's pixels as (a, r, g, b) tuples."""
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"],
                         check=True, capture_output=True).stdout
    if len(raw) != size * size * 4:
        sys.exit(f"{path} is not {size}x{size}")
    return [(raw[i + 3], raw[i], raw[i + 1], raw[i + 2]) for i in range(0, len(raw), 4)]


def premultiplied(pixel):
    a = pixel[0]
    return (a,) + tuple((c * a + 127) // 255 for c in pixel[1:])


def images(values):
    at = 0
    while at + 2 <= len(values):
        w, h = values[at], values[at + 1]
        pixels = values[at + 2:at + 2 + w * h]
        at += 2 + w * h
        yield w, h, [((p >> 24) & 255, (p >> 16) & 255, (p >> 8) & 255, p & 255) for p in pixels]


found = sorted(images(property_values()), key=lambda image: image[0])
print("sizes " + " ".join(f"{w}x{h}" for w, h, _ in found))
ico_size = int(subprocess.run(["identify", "-format", "%w", ico], check=True,
                              capture_output=True, text=True).stdout)
for w, h, pixels in found:
    source = ico if w == ico_size else os.path.join(theme, f"{w}x{h}", "apps", "org.example.Resolvente.png")
    if w != h or not os.path.exists(source):
        print(f"{w}x{h} differs: no source file for this size")
        continue
    # Pixels pass the X server's premultiplied pixmaps on the way: compared
    # premultiplied, one step of rounding apart at most.
    wrong = [i for i, (got, want) in enumerate(zip(pixels, decoded(source, w)))
             if any(abs(x - y) > 1 for x, y in zip(premultiplied(got), premultiplied(want)))]
    if wrong:
        first = wrong[0]
        print(f"{w}x{h} differs: {len(wrong)} pixel(s), the first at {first % w},{first // w}"
              f" from {os.path.basename(source)}")
    else:
        print(f"{w}x{h} same")
