"""Tiny pixel-art toolkit: a palette canvas, a few drawing primitives,
a bitmap font with smooth 2x scaling, and XPM / PNG writers.

Python 3 standard library only.
"""

import math
import struct
import zlib

BLACK = "."

# Palette characters used in the art grids.  Only full-intensity or plain
# half-intensity colours: the game draws sprites by AND/XOR, and such
# colours combine into other clean colours instead of muddy ones.
PALETTE = {
    ".": "#000000",  # no pixel
    "W": "#FFFFFF",  # white
    "S": "#C0C0C0",  # silver
    "D": "#808080",  # grey
    "R": "#FF0000",  # red
    "r": "#800000",  # maroon
    "Y": "#FFFF00",  # yellow
    "A": "#00FFFF",  # aqua
    "t": "#008080",  # teal
    "B": "#0000FF",  # blue
    "N": "#000080",  # navy
    "G": "#00FF00",  # green
    "g": "#008000",  # dark green
}


def rgb(ch):
    v = PALETTE[ch]
    return int(v[1:3], 16), int(v[3:5], 16), int(v[5:7], 16)


class Canvas:
    def __init__(self, w, h, fill=BLACK):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return BLACK

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        """Filled rectangle, corners inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def poly(self, pts, c):
        """Filled polygon; a pixel is inside when its centre is."""
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            yc = y + 0.5
            xs = []
            for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(math.ceil(a - 0.5), math.floor(b - 0.5) + 1):
                    self.put(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c, inner=None):
        """Filled ellipse around pixel centre (cx, cy); with inner=(rx, ry)
        only the ring between the two ellipses."""
        for y in range(self.h):
            for x in range(self.w):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if d > 1.0:
                    continue
                if inner and ((x - cx) / inner[0]) ** 2 + ((y - cy) / inner[1]) ** 2 <= 1.0:
                    continue
                self.put(x, y, c)

    def grid(self, rows, x0=0, y0=0):
        """Paste a character grid; '.' leaves the canvas as it is."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != BLACK:
                    self.put(x0 + dx, y0 + dy, ch)

    def mask(self, m, c, x0=0, y0=0):
        """Paint colour c wherever the boolean grid m is set."""
        for dy, row in enumerate(m):
            for dx, on in enumerate(row):
                if on:
                    self.put(x0 + dx, y0 + dy, c)

    def mirror(self, cx):
        """Copy columns left of cx onto the right, so the picture is
        symmetric about column cx."""
        for y in range(self.h):
            for x in range(cx):
                self.put(2 * cx - x, y, self.px[y][x])

    def outline(self, c, diagonal=False):
        """Colour every black pixel that touches the shape."""
        nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            nb += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        edge = [(x, y) for y in range(self.h) for x in range(self.w)
                if self.px[y][x] == BLACK
                and any(self.get(x + dx, y + dy) != BLACK for dx, dy in nb)]
        for x, y in edge:
            self.px[y][x] = c

    def recolour(self, mapping):
        for row in self.px:
            for i, ch in enumerate(row):
                row[i] = mapping.get(ch, ch)

    def blit(self, other, x0, y0):
        for y in range(other.h):
            for x in range(other.w):
                if other.px[y][x] != BLACK:
                    self.put(x0 + x, y0 + y, other.px[y][x])


def sym(rows, width):
    """Full rows from left halves that end on the centre column:
    a half of n characters gives 2n - 1 columns, padded with black
    on the right up to width."""
    out = []
    for r in rows:
        full = r + r[-2::-1]
        out.append(full.ljust(width, BLACK))
    return out


# ---------------------------------------------------------------- font

_FONT_SRC = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "J": ["  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"],
    "Y": ["#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "],
    "Z": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    "a": ["     ", "     ", " ### ", "    #", " ####", "#   #", " ####"],
    "d": ["    #", "    #", " ####", "#   #", "#   #", "#   #", " ####"],
    "e": ["     ", "     ", " ### ", "#   #", "#####", "#    ", " ### "],
    "m": ["     ", "     ", "## # ", "# # #", "# # #", "# # #", "# # #"],
    "r": ["     ", "     ", "# ## ", "##  #", "#    ", "#    ", "#    "],
    "v": ["     ", "     ", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "y": ["     ", "     ", "#   #", "#   #", "#   #", "#   #", " ####",
          "    #", " ### "],
    "?": [" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "],
    "-": ["     ", "     ", "     ", " ### ", "     ", "     ", "     "],
    ".": ["     ", "     ", "     ", "     ", "     ", "     ", "  #  "],
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "3": ["#### ", "    #", "    #", " ### ", "    #", "    #", "#### "],
    "4": ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    "9": [" ### ", "#   #", "#   #", " ####", "    #", "#   #", " ### "],
    " ": ["     "] * 7,
}
FONT_H = 9  # 7 rows above the baseline, 2 below for descenders


def glyph(ch, font=None):
    rows = (font or {}).get(ch) or _FONT_SRC[ch]
    rows = rows + ["     "] * (FONT_H - len(rows))
    return [[c == "#" for c in r] for r in rows]


def text_mask(s, spacing=1, font=None):
    """Boolean grid of a string in the 5 x 7 font; `font` may replace some
    of its glyphs."""
    w = len(s) * (5 + spacing) - spacing
    m = [[False] * w for _ in range(FONT_H)]
    for i, ch in enumerate(s):
        g = glyph(ch, font)
        for y in range(FONT_H):
            for x in range(5):
                if g[y][x]:
                    m[y][i * (5 + spacing) + x] = True
    return m


def grid_mask(rows):
    return [[c != " " and c != "." for c in r] for r in rows]


def scale2x(m):
    """EPX / Scale2x: doubles a boolean grid and rounds off its diagonal
    steps, so enlarged lettering stays smooth instead of blocky."""
    h, w = len(m), len(m[0])

    def at(x, y):
        return m[y][x] if 0 <= x < w and 0 <= y < h else False

    out = [[False] * (2 * w) for _ in range(2 * h)]
    for y in range(h):
        for x in range(w):
            p = m[y][x]
            a, b, c, d = at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            e0 = e1 = e2 = e3 = p
            if c == a and c != d and a != b:
                e0 = a
            if a == b and a != c and b != d:
                e1 = b
            if d == c and d != b and c != a:
                e2 = c
            if b == d and b != a and d != c:
                e3 = d
            out[2 * y][2 * x], out[2 * y][2 * x + 1] = e0, e1
            out[2 * y + 1][2 * x], out[2 * y + 1][2 * x + 1] = e2, e3
    return out


def embolden(m, n=1):
    """Widen every stroke by n pixels to the right."""
    h, w = len(m), len(m[0])
    out = [[False] * (w + n) for _ in range(h)]
    for y in range(h):
        for x in range(w):
            if m[y][x]:
                for k in range(n + 1):
                    out[y][x + k] = True
    return out


def shear(m, step):
    """Italic slant: the top row moves right by (h - 1) // step pixels,
    the bottom row stays."""
    h, w = len(m), len(m[0])
    extra = (h - 1) // step
    out = [[False] * (w + extra) for _ in range(h)]
    for y in range(h):
        off = (h - 1 - y) // step
        for x in range(w):
            out[y][x + off] = m[y][x]
    return out


def hcat(masks, gap):
    h = max(len(m) for m in masks)
    w = sum(len(m[0]) for m in masks) + gap * (len(masks) - 1)
    out = [[False] * w for _ in range(h)]
    x0 = 0
    for m in masks:
        for y, row in enumerate(m):
            for x, v in enumerate(row):
                if v:
                    out[y][x0 + x] = True
        x0 += len(m[0]) + gap
    return out


def mask_size(m):
    return len(m[0]), len(m)


# ------------------------------------------------------------- writers

def xpm_text(name, c):
    used = sorted({ch for row in c.px for ch in row})
    lines = ["/* XPM */",
             "static const char *const %s_xpm[] = {" % name,
             '"%d %d %d 1",' % (c.w, c.h, len(used))]
    lines += ['"%s c %s",' % (ch, PALETTE[ch]) for ch in used]
    rows = ['"%s"' % "".join(r) for r in c.px]
    lines += [r + "," for r in rows[:-1]] + [rows[-1]]
    lines.append("};")
    return "\n".join(lines) + "\n"


def png_bytes(w, h, pixel):
    """RGB PNG; pixel(x, y) gives an (r, g, b) tuple."""
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            raw.extend(pixel(x, y))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))
