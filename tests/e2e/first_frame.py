#!/usr/bin/env python3
"""Compares the first image a program put on the X server with a screenshot.

Usage: first_frame.py IMAGE_BASE SCREENSHOT.ppm CLIENT_X CLIENT_Y "X Y W H"

IMAGE_BASE.header and IMAGE_BASE.pixels are what put_image_recorder kept of
the request (32 bits a pixel, blue, green, red, unused; rows as wide as the
image), placed at its x, y in the window whose client area begins at
CLIENT_X, CLIENT_Y of the screenshot. The rectangle "X Y W H" (client
coordinates) is left out: what the program draws there later on purpose.
Prints "WIDTHxHEIGHT DIFFERING" and the first differing pixels.
"""

import sys

from ppm import read_ppm


def main():
    base, shot, skipped = sys.argv[1], sys.argv[2], sys.argv[5]
    cx, cy = int(sys.argv[3]), int(sys.argv[4])
    with open(base + ".header") as f:
        width, height, x0, y0, length = (int(v) for v in f.read().split())
    with open(base + ".pixels", "rb") as f:
        pixels = f.read()
    if length != width * height * 4 or len(pixels) != length:
        sys.exit(f"{base}: {length} bytes for {width}x{height}, not 32 bits a pixel")
    sw, sh, screen = read_ppm(shot)
    sx, sy, swidth, sheight = (int(v) for v in skipped.split())
    differing, shown = 0, []
    for y in range(height):
        for x in range(width):
            wx, wy = x0 + x, y0 + y
            if sx <= wx < sx + swidth and sy <= wy < sy + sheight:
                continue
            px, py = cx + wx, cy + wy
            if not (0 <= px < sw and 0 <= py < sh):
                continue
            i = 4 * (y * width + x)
            first = (pixels[i + 2], pixels[i + 1], pixels[i])
            j = 3 * (py * sw + px)
            settled = tuple(screen[j:j + 3])
            if first != settled:
                differing += 1
                if len(shown) < 5:
                    shown.append(f"{wx},{wy}: first #{bytes(first).hex()} "
                                 f"settled #{bytes(settled).hex()}")
    print(f"{width}x{height} {differing}")
    for line in shown:
        print(line, file=sys.stderr)


if __name__ == "__main__":
    main()
