#!/usr/bin/env python3
"""Prints the shape of the mouse pointer on the X display as the server
shows it: "name<TAB>width x height<TAB>hot spot<TAB>digest of the image".
The name is the cursor's name in the theme when the program gave one.

Usage: cursor_shape.py
"""
import ctypes
import hashlib
import sys


class CursorImage(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_short),
        ("y", ctypes.c_short),
        ("width", ctypes.c_ushort),
        ("height", ctypes.c_ushort),
        ("xhot", ctypes.c_ushort),
        ("yhot", ctypes.c_ushort),
        ("cursor_serial", ctypes.c_ulong),
        ("pixels", ctypes.POINTER(ctypes.c_ulong)),
        ("atom", ctypes.c_ulong),
        ("name", ctypes.c_char_p),
    ]


def main():
    xlib = ctypes.CDLL("libX11.so.6")
    xfixes = ctypes.CDLL("libXfixes.so.3")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xfixes.XFixesQueryVersion.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        print("cursor_shape.py: cannot open the display", file=sys.stderr)
        return 1
    major, minor = ctypes.c_int(2), ctypes.c_int(0)
    if not xfixes.XFixesQueryVersion(display, ctypes.byref(major), ctypes.byref(minor)) or major.value < 2:
        print("cursor_shape.py: the X server lacks XFIXES 2", file=sys.stderr)
        return 1
    image = xfixes.XFixesGetCursorImage(display).contents
    pixels = [image.pixels[i] & 0xFFFFFFFF for i in range(image.width * image.height)]
    digest = hashlib.sha1(repr(pixels).encode()).hexdigest()[:12]
    name = (image.name or b"").decode(errors="replace")
    print(f"{name}\t{image.width}x{image.height}\t{image.xhot},{image.yhot}\t{digest}")
    return 0


sys.exit(main())
