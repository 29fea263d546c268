#!/usr/bin/env python3
"""Draws the program's icon at every size the desktop asks for, from the
game's own sprite art: the player's ship (my.xpm) with a pair of its shots
(tama.xpm) over a starry night tile.

    python3 make_icons.py [OUTPUT_DIR]

writes zekra-SIZE.png for SIZE in 16 22 24 32 48 64 128 256 (default: this
folder). Python 3 standard library only; the output is the same on every
run, so the committed pictures can be checked against it.
"""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.join(HERE, "..", "sprites")
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

NIGHT = (0, 0, 64)        # the tile's deep blue
RIM = (0, 128, 128)       # teal border, as the game's palette has it
STARS = ((0.18, 0.20), (0.80, 0.14), (0.66, 0.38), (0.12, 0.60), (0.86, 0.66), (0.40, 0.10))


def read_sheet(name):
    """The sprite half of a sheet: rows of (r, g, b) or None where the mask
    (the right half, black under the shape) leaves the pixel out."""
    with open(os.path.join(SPRITES, name + ".xpm")) as f:
        text = f.read()
    rows = [part for i, part in enumerate(text.split('"')) if i % 2 == 1]
    w, h, ncolours, _ = (int(v) for v in rows[0].split())
    colours = {}
    for line in rows[1:1 + ncolours]:
        ch, _, value = line.split()
        colours[ch] = tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))
    grid = rows[1 + ncolours:1 + ncolours + h]
    half = w // 2
    sprite = []
    for row in grid:
        sprite.append([colours[row[x]] if colours[row[x + half]] == (0, 0, 0) else None for x in range(half)])
    return sprite


def crop(sprite):
    """The sprite cut to the rectangle of its drawn pixels."""
    ys = [y for y, row in enumerate(sprite) if any(p is not None for p in row)]
    xs = [x for x in range(len(sprite[0])) if any(row[x] is not None for row in sprite)]
    return [row[min(xs):max(xs) + 1] for row in sprite[min(ys):max(ys) + 1]]


def shots_only(sprite):
    """The left of the two bolts in the shot sheet."""
    return crop([row[:16] for row in sprite])


class Picture:
    def __init__(self, size):
        self.size = size
        self.px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def put(self, x, y, rgba):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = rgba

    def tile(self):
        """A rounded square of night sky with a thin teal rim."""
        n = self.size
        radius = max(2, n // 6)
        rim = max(1, n // 32)
        for y in range(n):
            for x in range(n):
                # Distance outside the rounded square's inner corner circle.
                dx = max(radius - x - 0.5, x + 0.5 - (n - radius), 0)
                dy = max(radius - y - 0.5, y + 0.5 - (n - radius), 0)
                d = (dx * dx + dy * dy) ** 0.5
                if d > radius:
                    continue
                edge = min(x, y, n - 1 - x, n - 1 - y) < rim or d > radius - rim
                self.px[y][x] = (RIM if edge else NIGHT) + (255,)
        for fx, fy in STARS:
            dot = max(1, n // 48)
            sx, sy = int(fx * n), int(fy * n)
            for y in range(sy, sy + dot):
                for x in range(sx, sx + dot):
                    self.put(x, y, (255, 255, 255, 255))

    def draw(self, sprite, left, top, scale):
        """Nearest-neighbour enlargement by a whole factor (pixels stay square
        and crisp), or an area average when the sprite must shrink."""
        h, w = len(sprite), len(sprite[0])
        if scale >= 1:
            for y in range(h):
                for x in range(w):
                    if sprite[y][x] is None:
                        continue
                    for dy in range(scale):
                        for dx in range(scale):
                            self.put(left + x * scale + dx, top + y * scale + dy, sprite[y][x] + (255,))
            return
        # Shrinking: each target pixel averages the source pixels it covers,
        # kept where at least half of them are drawn.
        tw, th = max(1, round(w * scale)), max(1, round(h * scale))
        for ty in range(th):
            for tx in range(tw):
                y0, y1 = int(ty / scale), max(int((ty + 1) / scale), int(ty / scale) + 1)
                x0, x1 = int(tx / scale), max(int((tx + 1) / scale), int(tx / scale) + 1)
                cells = [sprite[y][x] for y in range(y0, min(y1, h)) for x in range(x0, min(x1, w))]
                drawn = [c for c in cells if c is not None]
                if len(drawn) * 2 < len(cells):
                    continue
                colour = tuple(sum(c[i] for c in drawn) // len(drawn) for i in range(3))
                self.put(left + tx, top + ty, colour + (255,))

    def png(self):
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            for p in row:
                raw.extend(p)

        def chunk(tag, data):
            body = tag + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        return (b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


def icon(size, ship, shot):
    pic = Picture(size)
    pic.tile()
    # The ship takes about three fifths of the tile, at the largest whole
    # enlargement that fits (at least its own size once the tile has room
    # around it); small sizes shrink it by averaging.
    room = size * 0.6
    if room >= len(ship[0]):
        scale = int(room // len(ship[0]))
    elif size >= len(ship[0]) + 16:
        scale = 1
    else:
        scale = size * 0.68 / len(ship[0])
    sw = len(ship[0]) * scale if scale >= 1 else max(1, round(len(ship[0]) * scale))
    sh = len(ship) * scale if scale >= 1 else max(1, round(len(ship) * scale))
    left = (size - int(sw)) // 2
    top = size - int(sh) - max(1, size // 10)
    pic.draw(ship, left, top, scale)
    # A shot flying up from the nose, at half the ship's enlargement, where
    # the tile has room for it above the ship.
    s = max(1, int(scale) // 2) if scale >= 1 else 0
    shot_top = top - len(shot) * s - max(1, size // 32)
    if s and shot_top >= max(2, size // 16):
        pic.draw(shot, left + (int(sw) - len(shot[0]) * s) // 2, shot_top, s)
    return pic.png()


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else HERE
    os.makedirs(out, exist_ok=True)
    ship = crop(read_sheet("my"))
    shot = shots_only(read_sheet("tama"))
    for size in SIZES:
        with open(os.path.join(out, "zekra-%d.png" % size), "wb") as f:
            f.write(icon(size, ship, shot))


if __name__ == "__main__":
    main()
