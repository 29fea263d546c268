#!/usr/bin/env python3
"""Milliseconds from a program's start to its first title frame on screen.

Starts ZEKRA in GAME_DIR on the X display named by $DISPLAY (an Xvfb of the
caller's), polls the main window's pixels (Xlib's XGetImage, through ctypes)
until the title picture's red shows, prints the time and ends the program.
Runs it RUNS times (default 1), one figure a line.

With --against MINIMAL (the zekra_minimal_window of the measurement
programs: one Qt window of the game's size and title, painted with a red
band where the title waves), the two are started in turn, RUNS times each,
measured the same way; prints each pair, then both medians and their ratio.

Usage: first_frame.py ZEKRA GAME_DIR [RUNS] [--against MINIMAL]
"""

import ctypes
import os
import signal
import statistics
import subprocess
import sys
import time

TITLE = b"Zekra for Windows"
# Given after the program, e.g. "--dir ." for a build that takes it.
EXTRA_ARGUMENTS = os.environ.get("ZEKRA_ARGS", "").split()
CLIENT_HEIGHT = 420
BAND_TOP, BAND_HEIGHT = 100, 60   # client rows where the title picture waves

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
x11.XSetErrorHandler(ERROR_HANDLER)  # a window that goes away mid-call is no error here


def find_window(dpy, window, depth=0):
    name = ctypes.c_char_p()
    if x11.XFetchName(dpy, window, ctypes.byref(name)) and name.value is not None:
        found = name.value == TITLE
        x11.XFree(name)
        if found:
            return window
    if depth == 3:
        return None
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x11.XQueryTree(dpy, window, ctypes.byref(root), ctypes.byref(parent),
                          ctypes.byref(children), ctypes.byref(count)):
        return None
    try:
        for i in range(count.value):
            hit = find_window(dpy, children[i], depth + 1)
            if hit:
                return hit
    finally:
        if children:
            x11.XFree(children)
    return None


# A byte's class, a flag per value: red's channel high, green's and blue's low.
HIGH = bytes(1 if v > 0xA0 else 0 for v in range(256))
LOW = bytes(1 if v < 0x40 else 0 for v in range(256))


def any_red(pixels):
    """Whether a pixel of 32-bit BGRX words is red. Each channel is tested as a
    whole (sliced, mapped and ANDed as big integers), not pixel by pixel in
    Python, so a poll costs a fraction of a millisecond instead of about two
    and the figure does not depend on where the first red pixel lies."""
    def flags(channel, table):
        return int.from_bytes(pixels[channel::4].translate(table), "little")
    return flags(2, HIGH) & flags(1, LOW) & flags(0, LOW) != 0


def shows_title(dpy, window):
    root = ctypes.c_ulong()
    x, y = ctypes.c_int(), ctypes.c_int()
    w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    if not x11.XGetGeometry(dpy, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                            ctypes.byref(w), ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth)):
        return False
    if h.value < CLIENT_HEIGHT or w.value < 320:
        return False
    top = h.value - CLIENT_HEIGHT + BAND_TOP
    pointer = x11.XGetImage(dpy, window, 0, top, 320, BAND_HEIGHT, 0xFFFFFFFF, 2)  # ZPixmap
    if not pointer:
        return False
    try:
        image = XImage.from_address(pointer)
        if image.bits_per_pixel != 32:
            return False
        pixels = ctypes.string_at(image.data, image.bytes_per_line * image.height)
        return any_red(pixels)
    finally:
        x11.XDestroyImage(pointer)


def measure(zekra, game_dir, arguments=None):
    dpy = x11.XOpenDisplay(None)
    if not dpy:
        sys.exit("no X display")
    root = x11.XDefaultRootWindow(dpy)
    start = time.monotonic()
    arguments = EXTRA_ARGUMENTS if arguments is None else arguments
    game = subprocess.Popen([zekra] + arguments, cwd=game_dir, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = None
        while time.monotonic() - start < 20:
            if window is None:
                window = find_window(dpy, root)
            if window is not None and shows_title(dpy, window):
                return 1000 * (time.monotonic() - start)
            time.sleep(0.001)
        sys.exit("no title frame within 20 s")
    finally:
        game.send_signal(signal.SIGTERM)
        game.wait()
        x11.XSync(dpy, 0)


def main():
    args = sys.argv[1:]
    minimal = None
    if "--against" in args:
        at = args.index("--against")
        if at + 1 >= len(args):
            sys.exit(__doc__)
        minimal = os.path.abspath(args[at + 1])
        del args[at:at + 2]
    if len(args) < 2:
        sys.exit(__doc__)
    zekra, game_dir = os.path.abspath(args[0]), args[1]
    runs = int(args[2]) if len(args) > 2 else 1
    if minimal is None:
        for _ in range(runs):
            print(f"{measure(zekra, game_dir):.1f}")
            time.sleep(0.5)
        return
    games, minimals = [], []
    for _ in range(runs):
        games.append(measure(zekra, game_dir))
        time.sleep(0.5)
        minimals.append(measure(minimal, game_dir, []))
        time.sleep(0.5)
        print(f"game {games[-1]:.1f}  minimal window {minimals[-1]:.1f}")
    game, least = statistics.median(games), statistics.median(minimals)
    print(f"median: game {game:.1f} ms, minimal window {least:.1f} ms, ratio {game / least:.2f}")


if __name__ == "__main__":
    main()
