#!/usr/bin/env python3
"""Milliseconds from a program's start to the first sound of its music.

Starts ZEKRA in GAME_DIR (which holds bgm.mid) on the X display named by
$DISPLAY, with SDL's disk audio driver writing the mix to a file of its
own; presses Start! as soon as the first title frame shows, and watches the
file for the first sample that is not silence. Prints, for each of RUNS
runs (default 1): the first title frame, the press and the first sound, in
ms from the start, and the sound's delay after the press. Several builds
given (ZEKRA,ZEKRA2,...) are measured in turn, run by run.

Usage: first_music.py ZEKRA[,ZEKRA...] GAME_DIR [RUNS]
"""

import ctypes
import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import first_frame  # noqa: E402

START_BUTTON = (160, 366)  # client coordinates of Start!'s middle


def first_sound(path, offset):
    """The byte offset of the first sample past `offset` that is not zero."""
    try:
        with open(path, "rb") as f:
            f.seek(offset)
            data = f.read()
    except FileNotFoundError:
        return None, offset
    usable = len(data) // 2 * 2
    samples = memoryview(data[:usable]).cast("h")
    for i, sample in enumerate(samples):
        if sample != 0:
            return offset + 2 * i, offset + usable
    return None, offset + usable


def press_start(dpy, window):
    root = ctypes.c_ulong()
    x, y = ctypes.c_int(), ctypes.c_int()
    w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    first_frame.x11.XGetGeometry(dpy, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y), ctypes.byref(w),
                                 ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))
    left, top = START_BUTTON
    top += h.value - first_frame.CLIENT_HEIGHT
    subprocess.run(["xdotool", "mousemove", "--window", str(window), str(left), str(top), "click", "1"], check=True)


def measure(zekra, game_dir, folder):
    audio = os.path.join(folder, "mix.raw")
    if os.path.exists(audio):
        os.remove(audio)
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=audio)
    dpy = first_frame.x11.XOpenDisplay(None)
    if not dpy:
        sys.exit("no X display")
    root = first_frame.x11.XDefaultRootWindow(dpy)
    start = time.monotonic()
    game = subprocess.Popen([zekra] + first_frame.EXTRA_ARGUMENTS, cwd=game_dir, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window, frame, pressed, offset = None, None, None, 0
        while time.monotonic() - start < 20:
            if window is None:
                window = first_frame.find_window(dpy, root)
            elif frame is None and first_frame.shows_title(dpy, window):
                frame = time.monotonic() - start
                if first_sound(audio, 0)[0] is not None:
                    sys.exit("sound before Start: the title is not silent")
                pressed = time.monotonic() - start
                press_start(dpy, window)
            if pressed is not None:
                found, offset = first_sound(audio, offset)
                if found is not None:
                    sound = time.monotonic() - start
                    return 1000 * frame, 1000 * pressed, 1000 * sound
            time.sleep(0.001)
        sys.exit("no music within 20 s of the start")
    finally:
        game.send_signal(signal.SIGTERM)
        game.wait()
        first_frame.x11.XSync(dpy, 0)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    builds = [os.path.abspath(z) for z in sys.argv[1].split(",")]
    game_dir = sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    with tempfile.TemporaryDirectory() as folder:
        for _ in range(runs):
            for zekra in builds:
                frame, pressed, sound = measure(zekra, game_dir, folder)
                print(f"{zekra}: frame {frame:.1f}  Start {pressed:.1f}  first sound {sound:.1f}  "
                      f"({sound - pressed:.1f} after Start)")
                time.sleep(0.5)


if __name__ == "__main__":
    main()
