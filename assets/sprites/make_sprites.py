#!/usr/bin/env python3
"""Builds every picture of the game as an XPM file, plus preview.png,
an enlarged contact sheet for review.

    python3 make_sprites.py

A sprite sheet is twice as wide as its sprite: the sprite on black in
the left half, its mask in the right half (black under the shape, white
elsewhere, or all black for the sheets that cover their whole
rectangle).  The masks are always computed here, never drawn by hand.
"""

import math
import os
import random
import sys

from pixelkit import (BLACK, Canvas, PALETTE, embolden, grid_mask, hcat,
                      mask_size, png_bytes, rgb, scale2x, shear, sym,
                      text_mask, xpm_text)

HERE = os.path.dirname(os.path.abspath(__file__))

# ------------------------------------------------------------ fighters

MY = sym([
    "................",
    "...............W",
    "...............S",
    "..............DS",
    "..............DS",
    "..............DA",
    ".............DAA",
    ".............DAW",
    ".............DAA",
    ".............DSA",
    ".............DSS",
    ".....R.......DSS",
    ".....R......DSSS",
    ".....S......DSBS",
    ".....S.....DSSBS",
    ".....S....DSSSBS",
    "....DS...DSSSSBS",
    "....DS..DSSSSSSS",
    "....DS.DSSSSSSSS",
    "....DSDSSSSSSDSS",
    "...DDSSSSSSSDDSS",
    "..DSSSSSRRRSDSSS",
    ".DSSSSRRRSSSDSSS",
    ".DSSSSSSSSSSDDSS",
    ".DDDSSSSSSSDDBDS",
    "...DDDSSSSDD.BDS",
    ".....DDDDDD.DDDD",
    "............DSSD",
    "............YWWY",
    "............RYYR",
    ".............RR.",
    "................",
], 32)

TEKI1 = sym([
    "................",
    "................",
    "..........RY....",
    "..........YY....",
    "..D.......DD.DDD",
    "..DS.....DSSDSSS",
    "..DSS...DSSSDSSS",
    "..DSSS.DSSSSDSWS",
    "..DSSSSSSSSSDSWS",
    "..DSBBSSSSSSDSSS",
    "..DSBBBSSSSDSSSS",
    "..DSSBBBSSDSSSSS",
    "..DSSSBBBDSSSSRR",
    "..DDSSSSDSSSSSRY",
    "...DDSSDSSSSSSRY",
    "....DDDSSSSSSSRR",
    "......DSSSSSSSSS",
    ".......DSSSSSSSS",
    "........DSSSSSSS",
    ".........DSSSSBB",
    "..........DSSSBA",
    "...........DSSBB",
    "............DSSS",
    "............DDSS",
    ".............DSS",
    ".............DDS",
    "..............DS",
    "..............DR",
    "...............R",
    "................",
    "................",
    "................",
], 32)


def my():
    c = Canvas(32, 32)
    c.grid(MY)
    return c


def teki1():
    c = Canvas(32, 32)
    c.grid(TEKI1)
    return c


def teki2():
    """Crescent craft, horns pointing down the screen."""
    c = Canvas(32, 32)
    for y in range(32):
        for x in range(31):
            outer = ((x - 15) / 14.5) ** 2 + ((y - 13) / 13.0) ** 2 <= 1
            inner = ((x - 15) / 11.0) ** 2 + ((y - 23) / 12.0) ** 2 <= 1
            if outer and not inner:
                c.put(x, y, "D")
    # shading: silver crest, navy inner rim
    for y in range(32):
        for x in range(31):
            if c.get(x, y) == "D":
                if c.get(x, y + 1) == BLACK or c.get(x, y + 2) == BLACK:
                    c.put(x, y, "N")
                elif c.get(x, y - 2) == BLACK or c.get(x, y - 3) == BLACK:
                    c.put(x, y, "S")
    # portholes along the band, cockpit at the crest
    for x, y in ((4, 15), (6, 11), (9, 7)):
        c.put(x, y, "N"); c.put(x + 1, y, "N")
        c.put(x, y + 1, "N"); c.put(x + 1, y + 1, "B")
    c.mirror(15)
    c.rect(13, 4, 17, 6, "N")
    c.rect(14, 5, 16, 5, "B")
    c.put(15, 1, "W")
    return c


def teki3():
    """Round craft with green stripes and a blue core."""
    c = Canvas(32, 32)
    c.ellipse(15, 15, 13.5, 11.5, "D")
    for y in range(32):
        for x in range(31):
            if c.get(x, y) == "D" and y % 4 == 1:
                c.put(x, y, "G")
            elif c.get(x, y) == "D" and y % 4 == 2:
                c.put(x, y, "g")
    c.ellipse(15, 15, 5.5, 5.5, "S")
    c.ellipse(15, 15, 4.2, 4.2, "B")
    c.ellipse(14, 14, 1.5, 1.5, "A")
    # fins pointing down
    c.poly([(5, 20), (9, 24), (7, 30), (4, 26)], "D")
    c.poly([(26, 20), (22, 24), (24, 30), (27, 26)], "D")
    return c


def ultim(left, right):
    """Ring split into two colours, a darker inner rim on each side."""
    c = Canvas(32, 32)
    dark = {"R": "r", "A": "t"}
    for y in range(32):
        for x in range(31):
            d = ((x - 15) ** 2 + (y - 15) ** 2) ** 0.5
            if 8.5 < d <= 14.5:
                col = left if x < 15 else right if x > 15 else "W"
                if d <= 10.0:
                    col = dark.get(col, col)
                c.put(x, y, col)
    c.put(9, 6, "W"); c.put(8, 7, "W"); c.put(10, 5, "W")
    return c


def bolts(colour):
    """Two shots pointing up, white edges around a coloured core."""
    c = Canvas(32, 32)
    for x0 in (9, 20):
        c.rect(x0, 8, x0 + 1, 22, colour)
        c.put(x0, 7, colour); c.put(x0 + 1, 7, colour)
        c.rect(x0 - 1, 9, x0 - 1, 21, "W")
        c.rect(x0 + 2, 9, x0 + 2, 21, "W")
        c.put(x0, 6, "W"); c.put(x0 + 1, 6, "W")
        c.put(x0, 23, colour); c.put(x0 + 1, 24, colour)
    return c


def laser():
    c = Canvas(4, 16)
    c.rect(1, 0, 1, 15, "G")
    c.rect(2, 0, 2, 15, "W")
    c.put(1, 0, "W")
    c.put(2, 15, "G")
    return c


def way():
    """Arc bulging down the screen, the way the spread shots fly."""
    c = Canvas(16, 8)
    for y in range(8):
        for x in range(15):
            d = ((x - 7) / 7.0) ** 2 + ((y + 0.5) / 7.0) ** 2
            if 0.62 < d <= 1.0:
                c.put(x, y, "Y")
            elif 0.36 < d <= 0.62:
                c.put(x, y, "A")
    return c


def pellet(colour):
    c = Canvas(16, 16)
    c.grid([
        "......XXX",
        ".....XXWXX",
        ".....XWWXX",
        ".....XXXXX",
        "......XXX",
    ], 0, 5)
    c.recolour({"X": colour})
    return c


def elaser():
    c = Canvas(16, 32)
    for y in range(32):
        c.put(4, y, "N"); c.put(10, y, "N")
        c.put(5, y, "B"); c.put(9, y, "B")
        c.put(6, y, "A"); c.put(8, y, "A")
        c.put(7, y, "W")
    for x in (4, 10):
        for y in range(0, 32, 6):
            c.put(x, y, BLACK)
    return c


# ----------------------------------------------------------- big ships

def sbos():
    c = Canvas(32, 64)
    # hull tapering downwards, drawn on the left and mirrored
    c.poly([(15.5, 0), (8, 3), (5, 12), (5, 30), (10, 48), (15.5, 63)], "D")
    c.poly([(15.5, 2), (10, 5), (8, 14), (8, 30), (12, 46), (15.5, 58)], "S")
    # wing pods with guns pointing down
    c.poly([(0, 8), (5, 6), (6, 24), (2, 30), (0, 28)], "D")
    c.rect(1, 28, 2, 36, "D")
    c.put(1, 37, "R"); c.put(2, 37, "R")
    c.rect(1, 10, 3, 22, "N")
    c.rect(2, 11, 2, 21, "B")
    # spine and windows
    c.rect(14, 4, 15, 54, "W")
    for y in range(8, 48, 6):
        c.rect(10, y, 11, y + 2, "N")
    c.rect(12, 36, 15, 40, "B")
    c.rect(13, 37, 15, 38, "A")
    # engines at the stern (top of the screen)
    c.rect(9, 0, 11, 1, "Y")
    c.put(10, 0, "R")
    c.rect(15, 56, 15, 61, "R")
    c.mirror(15)
    return c


def boss():
    """Warship, stern (engines) at the top, bow pointing down."""
    c = Canvas(64, 128)
    cx = 31
    c.poly([(31.5, 0), (17, 0), (11, 6), (8, 20), (8, 40), (0, 50), (0, 72),
            (9, 80), (13, 94), (22, 114), (31.5, 128)], "D")
    c.poly([(31.5, 2), (18, 2), (13, 8), (10, 21), (10, 42), (2, 52),
            (2, 70), (11, 78), (15, 93), (23, 111), (31.5, 123)], "S")
    # sponson seams
    c.rect(3, 60, 10, 60, "D")
    c.poly([(10, 42), (11, 42), (11, 78), (10, 78)], "D")
    # white armour plates, grey seams between them
    for y0, x0, x1 in ((10, 16, 27), (24, 13, 27), (38, 13, 27),
                       (52, 14, 27), (66, 15, 27), (80, 17, 27), (94, 20, 27)):
        c.rect(x0, y0, x1, y0 + 11, "W")
        c.rect(x0, y0 + 11, x1, y0 + 11, "D")
        c.rect(x0 + 2, y0 + 4, x1 - 3, y0 + 4, "S")
        c.rect(x0 + 2, y0 + 7, x0 + 3, y0 + 8, "N")
    # turrets on the sponsons and the bow, barrels pointing down
    for tx, ty in ((6, 54), (6, 66), (21, 104)):
        c.rect(tx - 1, ty, tx + 1, ty + 7, "D")
        c.ellipse(tx, ty, 3.5, 3.5, "D")
        c.ellipse(tx, ty, 2.5, 2.5, "W")
        c.ellipse(tx, ty, 1.2, 1.2, "N")
    # side guns on the stern quarters
    c.rect(9, 22, 10, 36, "N")
    c.rect(9, 23, 9, 35, "B")
    # engine block at the stern
    for ex in (15, 22):
        c.rect(ex, 1, ex + 4, 6, "N")
        c.rect(ex + 1, 0, ex + 3, 1, "Y")
        c.put(ex + 2, 0, "R")
    # navy trench around the centre line
    c.rect(cx - 2, 4, cx - 1, 118, "N")
    c.mirror(cx)
    c.rect(cx, 2, cx, 122, "B")
    # bridge with its windows
    c.rect(cx - 6, 25, cx + 6, 38, "D")
    c.rect(cx - 5, 26, cx + 5, 36, "S")
    c.rect(cx - 4, 28, cx + 4, 29, "N")
    c.rect(cx - 3, 28, cx + 3, 28, "A")
    c.rect(cx - 1, 31, cx + 1, 35, "W")
    c.ellipse(cx, 66, 5.5, 7.5, "N")
    c.ellipse(cx, 66, 3.5, 5.5, "B")
    c.ellipse(cx - 1, 64, 1.2, 2.0, "A")
    return c


# ---------------------------------------------------------- explosions

def burst(seed, n, rmin, rmax, colours, core=None, size=(1, 3)):
    rnd = random.Random(seed)
    c = Canvas(32, 32)
    if core:
        for r, col in core:
            c.ellipse(15, 15, r, r, col)
    for _ in range(n):
        a = rnd.random() * 2 * math.pi
        d = rmin + rnd.random() * (rmax - rmin)
        x = 15 + d * math.cos(a)
        y = 15 + d * math.sin(a)
        s = rnd.randint(*size)
        col = rnd.choice(colours)
        # a shard stretched along its direction of flight
        dx, dy = math.cos(a), math.sin(a)
        for k in range(s + 1):
            for w in (0, 1) if s > 1 else (0,):
                c.put(round(x + dx * k - dy * w), round(y + dy * k + dx * w), col)
    for y in range(32):
        c.put(31, y, BLACK)
    return c


def clash1():
    return burst(11, 26, 5, 12, "RRYYWA", core=[(7, "R"), (5, "Y"), (3, "W")])


def clash2():
    return burst(12, 40, 7, 12, "RRYYWAA", core=[(4, "R"), (2.5, "Y")])


def jidead1():
    return burst(21, 40, 4, 11, "RRRYY", core=[(9, "R"), (6.5, "Y"), (3.5, "R")],
                 size=(1, 4))


def jidead2():
    return burst(22, 50, 6, 11, "WGGRAYG", core=[(5, "W"), (3, "Y")], size=(1, 4))


# --------------------------------------------------------------- power

POW = ["###...###..#...#",
       "#..#.#...#.#...#",
       "#..#.#...#.#...#",
       "###..#...#.#.#.#",
       "#....#...#.#.#.#",
       "#....#...#.##.##",
       "#.....###..#...#"]


def power():
    """Capsule filling the top-left 31 x 31, with POW in red."""
    c = Canvas(32, 32)
    c.ellipse(15, 15, 15.4, 15.4, "D")
    c.ellipse(15, 14, 14.2, 14.0, "S")
    c.ellipse(15, 8, 11.0, 5.0, "W", inner=(10.0, 4.0))
    c.rect(0, 10, 30, 20, "D")
    c.rect(1, 11, 29, 19, "W")
    c.rect(1, 12, 29, 18, "S")
    c.mask(embolden(grid_mask(POW)), "R", 7, 12)
    return c


# ----------------------------------------------------------- lettering

BIG = {
    "Z": ["####################",
          "####################",
          ".............######.",
          "...........######...",
          ".........######.....",
          ".......######.......",
          ".....######.........",
          "...######...........",
          ".######.............",
          "####################",
          "####################"],
    "E": ["##################",
          "##################",
          "######............",
          "######............",
          "################..",
          "################..",
          "######............",
          "######............",
          "######............",
          "##################",
          "##################"],
    "K": ["######........######",
          "######......######..",
          "######....######....",
          "######..######......",
          "############........",
          "##########..........",
          "############........",
          "######..######......",
          "######....######....",
          "######......######..",
          "######........######"],
    "R": ["##################..",
          "###################.",
          "######........######",
          "######........######",
          "######........######",
          "###################.",
          "#################...",
          "######......######..",
          "######.......######.",
          "######........######",
          "######........######"],
    "A": [".......######.......",
          "......########......",
          ".....####..####.....",
          "....####....####....",
          "...####......####...",
          "..################..",
          ".##################.",
          "######........######",
          "######........######",
          "######........######",
          "######........######"],
}


def zekra_mask():
    letters = [scale2x(grid_mask(BIG[ch])) for ch in "ZEKRA"]
    return shear(hcat(letters, 6), 3)


def lettering(c, m, x0, y0, face, shadow, depth=3, bands=None):
    """Letters in colour face with a solid extrusion in colour shadow
    towards the lower right; bands maps row -> colour for stripes."""
    w, h = mask_size(m)
    for k in range(depth, 0, -1):
        c.mask(m, shadow, x0 + k, y0 + k)
    for y in range(h):
        col = bands.get(y, face) if bands else face
        for x in range(w):
            if m[y][x]:
                c.put(x0 + x, y0 + y, col)


def centred_x(m, left, right):
    w, _ = mask_size(m)
    return left + (right - left + 1 - w) // 2


# The title's small line is waved row by row at 1x: each row may stand a
# pixel beside the next, so a letter must be told by what each row holds,
# not by how the rows line up. The one-pixel middle strokes of M and W
# turned into N's diagonal: these two keep a whole row across the letter,
# high in M and low in W. A's flat top and full bar read as R's bowl: A
# comes to a point. D's rounded corners read as O: D has a double stem.
WAVED_GLYPHS = {
    "M": ["#   #", "## ##", "#####", "# # #", "# # #", "#   #", "#   #"],
    "W": ["#   #", "#   #", "# # #", "# # #", "#####", "## ##", "#   #"],
    "A": ["  #  ", " # # ", "#   #", "#   #", "#####", "#   #", "#   #"],
    "D": ["#### ", "##  #", "##  #", "##  #", "##  #", "##  #", "#### "],
}


def title():
    c = Canvas(300, 60)
    m = zekra_mask()
    x0 = centred_x(m, 12, 284 - 3)
    lettering(c, m, x0, 13, "R", "B", bands={4: "r", 10: "r", 16: "r"})
    small = text_mask("FOR WINDOWS - CHALLENGE MODE", font=WAVED_GLYPHS)
    c.mask(small, "G", centred_x(small, 12, 284), 39)
    return c


def about():
    c = Canvas(300, 60)
    m = zekra_mask()
    x0 = centred_x(m, 12, 284 - 3) - 8
    lettering(c, m, x0, 16, "R", "r", bands={4: "r", 10: "r", 16: "r"})
    # small green mark: a little fighter silhouette beside the lettering
    mark = ["..#..", "..#..", ".###.", "#####", "#.#.#"]
    c.mask(scale2x(grid_mask(mark)), "G", x0 + mask_size(m)[0] + 8, 26)
    return c


def gameov():
    c = Canvas(300, 80)
    g = embolden(scale2x(scale2x(text_mask("Game", 1)[0:7])), 1)
    o = embolden(scale2x(scale2x(text_mask("Over", 1)[0:7])), 1)
    gw, _ = mask_size(g)
    ow, _ = mask_size(o)
    total = gw + 16 + ow
    x0 = (300 - total) // 2 - 1
    lettering(c, g, x0, 18, "B", "R", depth=2)
    lettering(c, o, x0 + gw + 16, 18, "R", "B", depth=2)
    return c


def ready():
    c = Canvas(150, 50)
    m = embolden(scale2x(scale2x(text_mask("Ready?", 1))), 1)
    x0 = centred_x(m, 0, 147)
    lettering(c, m, x0, 8, "R", "r", depth=2)
    return c


# -------------------------------------------------------------- sheets

# name: (builder, sheet width, sheet height, mask kind)
SHEETS = {
    "my": (my, 64, 32, "shape"),
    "jidead1": (jidead1, 64, 32, "black"),
    "jidead2": (jidead2, 64, 32, "black"),
    "teki1": (teki1, 64, 32, "shape"),
    "teki2": (teki2, 64, 32, "shape"),
    "teki3": (teki3, 64, 32, "shape"),
    "sbos": (sbos, 64, 64, "shape"),
    "boss": (boss, 128, 128, "shape"),
    "ultim1": (lambda: ultim("R", "A"), 64, 32, "shape"),
    "ultim2": (lambda: ultim("A", "R"), 64, 32, "shape"),
    "tama": (lambda: bolts("R"), 64, 32, "shape"),
    "tama2": (lambda: bolts("A"), 64, 32, "shape"),
    "laser": (laser, 8, 16, "black"),
    "way": (way, 32, 8, "shape"),
    "tam1": (lambda: pellet("A"), 32, 16, "shape"),
    "tam2": (lambda: pellet("Y"), 32, 16, "shape"),
    "elaser": (elaser, 32, 32, "shape"),
    "clash1": (clash1, 64, 32, "black"),
    "clash2": (clash2, 64, 32, "black"),
    "power": (power, 64, 32, "black"),
}

# name: (builder, width, height)
PICTURES = {
    "title": (title, 300, 60),
    "gameov": (gameov, 300, 80),
    "ready": (ready, 150, 50),
    "about": (about, 300, 60),
}


def make_sheet(sprite, mask_kind):
    w, h = sprite.w, sprite.h
    s = Canvas(2 * w, h)
    for y in range(h):
        for x in range(w):
            ch = sprite.px[y][x]
            s.px[y][x] = ch
            if mask_kind == "black":
                s.px[y][w + x] = "."
            else:
                s.px[y][w + x] = "." if ch != BLACK else "W"
    return s


# ------------------------------------------------------------ checking

def check_sheet(name, s, want_w, want_h, mask_kind):
    assert (s.w, s.h) == (want_w, want_h), (name, s.w, s.h)
    half = s.w // 2
    coloured = 0
    for y in range(s.h):
        for x in range(half):
            ch = s.px[y][x]
            m = s.px[y][half + x]
            assert ch in PALETTE, (name, x, y, ch)
            if ch != BLACK:
                coloured += 1
            if mask_kind == "black":
                assert m == BLACK, (name, "mask", x, y)
            else:
                assert m == (BLACK if ch != BLACK else "W"), (name, "mask", x, y)
        # the masked draw cuts its hole one column to the left, so the
        # sprite's last column would be XORed on unmasked: keep it empty
        assert s.px[y][half - 1] == BLACK, (name, "last column", y)
    # the sprite must be on black, not fill its box
    assert 0 < coloured < half * s.h, (name, coloured)
    assert s.px[0][0] == BLACK, (name, "corner")


def check_black(name, c, cols=(), rows=()):
    for y in range(c.h):
        for x in range(c.w):
            if x in cols or y in rows:
                assert c.px[y][x] == BLACK, (name, "margin", x, y)


def check_picture(name, c, want_w, want_h):
    assert (c.w, c.h) == (want_w, want_h), (name, c.w, c.h)
    assert all(ch in PALETTE for row in c.px for ch in row), name
    # the wave effects rely on black margins wider than their amplitude
    if name in ("title", "about"):
        check_black(name, c, cols=set(range(0, 12)) | set(range(285, 300)),
                    rows=set(range(0, 13)) | set(range(46, 60)))
    if name == "gameov":
        check_black(name, c, rows=set(range(0, 12)) | set(range(52, 80)))
    if name == "ready":
        check_black(name, c, cols={0, 149}, rows={0, 49})


def check_xpm(name, text, c):
    """Read the written file back: header, colour table and pixels must
    give the canvas again, with no transparent colour."""
    rows = [ln.strip().rstrip(",").strip('"') for ln in text.splitlines()
            if ln.strip().startswith('"')]
    w, h, ncol, cpp = map(int, rows[0].split())
    assert (w, h, cpp) == (c.w, c.h, 1), name
    table = dict((r[0], r[4:]) for r in rows[1:1 + ncol])
    assert all(v.upper() != "NONE" for v in table.values()), name
    pixels = rows[1 + ncol:]
    assert len(pixels) == h and all(len(r) == w for r in pixels), name
    for y, r in enumerate(pixels):
        for x, ch in enumerate(r):
            assert table[ch] == PALETTE[c.px[y][x]], (name, x, y)


def check_power(s):
    """The help dialog shows the top-left 31 x 31 of the item: the
    capsule has to fill that square."""
    xs = [x for y in range(32) for x in range(32) if s.px[y][x] != BLACK]
    ys = [y for y in range(32) for x in range(32) if s.px[y][x] != BLACK]
    assert min(xs) == 0 and max(xs) == 30 and min(ys) == 0 and max(ys) == 30


# ------------------------------------------------------------- preview

def preview(pictures, path, scale=4):
    label_h = 2 * 9 + 6
    pad = 12
    maxw = 1300
    placed, x, y, rowh = [], pad, pad, 0
    for name, c in pictures:
        w = max(c.w * scale + 4, len(name) * 12)
        h = c.h * scale + 4 + label_h
        if x + w > maxw:
            x, y, rowh = pad, y + rowh + pad, 0
        placed.append((name, c, x, y))
        x += w + pad
        rowh = max(rowh, h)
    W, H = maxw, y + rowh + pad
    img = [[(48, 48, 64)] * W for _ in range(H)]
    for name, c, x0, y0 in placed:
        m = text_mask(name.upper())
        for yy, row in enumerate(m):
            for xx, on in enumerate(row):
                if on:
                    for a in range(2):
                        for b in range(2):
                            img[y0 + 2 * yy + a][x0 + 2 * xx + b] = (255, 255, 255)
        top = y0 + label_h
        for yy in range(c.h * scale + 4):
            for xx in range(c.w * scale + 4):
                img[top + yy][x0 + xx] = (255, 0, 255)
        for yy in range(c.h):
            for xx in range(c.w):
                col = rgb(c.px[yy][xx])
                for a in range(scale):
                    r = img[top + 2 + yy * scale + a]
                    for b in range(scale):
                        r[x0 + 2 + xx * scale + b] = col
    with open(path, "wb") as f:
        f.write(png_bytes(W, H, lambda px, py: img[py][px]))


def main():
    out = []
    for name, (build, w, h, kind) in SHEETS.items():
        s = make_sheet(build(), kind)
        check_sheet(name, s, w, h, kind)
        out.append((name, s))
    check_power(dict(out)["power"])
    for name, (build, w, h) in PICTURES.items():
        c = build()
        check_picture(name, c, w, h)
        out.append((name, c))
    for name, c in out:
        text = xpm_text(name, c)
        check_xpm(name, text, c)
        with open(os.path.join(HERE, name + ".xpm"), "w") as f:
            f.write(text)
    preview(out, sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "preview.png"))
    print("wrote %d pictures" % len(out))


if __name__ == "__main__":
    main()
