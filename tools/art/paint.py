"""Drawing helpers shared by every picture script: the palette, canvases,
outlines in the house style, seeded noise and the writing of PNG and .anim
files.

Everything here is deterministic: the random generators are seeded from the
name of what they draw, and cairo writes no time into a PNG, so two runs give
the same bytes.
"""

import math
import os
import random
import struct
import sys
import zlib

import cairo

# ---------------------------------------------------------------------------
# Palette (docs/art.md lists the same colours with their uses).


def hex_colour(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, alpha)


def mix(a, b, t):
    """The colour t of the way from a to b (alpha included)."""
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def shade(colour, amount):
    """Darker (amount < 0, towards the outline colour) or lighter (> 0, towards paper white)."""
    if amount < 0:
        return mix(colour, OUTLINE[:3] + (colour[3],), -amount)
    return mix(colour, (1.0, 0.98, 0.92, colour[3]), amount)


def with_alpha(colour, alpha):
    return colour[:3] + (alpha,)


OUTLINE = hex_colour("#1e1a16")      # every outline and the darkest shadow
INK = hex_colour("#2b2620")          # lettering on paper
PAPER = hex_colour("#efe4c8")        # letters, cards' light parts
PAPER_DARK = hex_colour("#d6c7a0")
WHITE = (1.0, 1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0, 1.0)
CLEAR = (0.0, 0.0, 0.0, 0.0)

STEEL = hex_colour("#4f565e")        # metal frames and plates
STEEL_LIGHT = hex_colour("#8a939c")
STEEL_DARK = hex_colour("#2c3136")
BRASS = hex_colour("#c9a24a")        # knobs, rivets, stars, medals
BRASS_LIGHT = hex_colour("#f1d88a")
BRASS_DARK = hex_colour("#7a5c1e")
CANVAS = hex_colour("#a8976c")       # canvas frames (army tent cloth)
CANVAS_DARK = hex_colour("#6f6242")
CANVAS_LIGHT = hex_colour("#cdbd90")
OLIVE = hex_colour("#5d6b3a")        # army drab, vehicles' lower parts
OLIVE_DARK = hex_colour("#3b4524")
KHAKI = hex_colour("#b49c66")
LEATHER = hex_colour("#6b4428")
RUBBER = hex_colour("#2a2826")
SKIN = hex_colour("#e0b48c")
SKIN_SHADE = hex_colour("#b98762")
FIRE = hex_colour("#ffb43a")
FIRE_HOT = hex_colour("#fff3b0")
FIRE_DARK = hex_colour("#d2461e")
SMOKE = hex_colour("#9a968e")

# The two armies. Every unit, flag, icon and marker carries its army's colour.
TEAM_COLOURS = {
    "allies": {
        "main": hex_colour("#3d6fb0"),
        "light": hex_colour("#8db4e2"),
        "dark": hex_colour("#1f3a66"),
        "cloth": hex_colour("#5b7fa8"),    # horizon-blue uniforms
        "paint": hex_colour("#4e6f8f"),    # blue-grey vehicle paint
    },
    "axis": {
        "main": hex_colour("#b53a2c"),
        "light": hex_colour("#e68d78"),
        "dark": hex_colour("#651c14"),
        "cloth": hex_colour("#8e4a3c"),    # madder-red uniforms
        "paint": hex_colour("#8a5446"),    # red-brown vehicle paint
    },
}
NEUTRAL = {
    "main": hex_colour("#d8d2bf"),
    "light": hex_colour("#f4f0e2"),
    "dark": hex_colour("#6e6a5e"),
    "cloth": hex_colour("#b8b2a0"),
    "paint": hex_colour("#9a9585"),
}
TEAMS = ("allies", "axis")


def team_colours(team):
    return TEAM_COLOURS.get(team, NEUTRAL)


# Terrain colours.
GRASS = hex_colour("#7ea24a")
GRASS_DARK = hex_colour("#5d8236")
GRASS_LIGHT = hex_colour("#a3c265")
FOREST = hex_colour("#3e6a2f")
FOREST_DARK = hex_colour("#244418")
FOREST_LIGHT = hex_colour("#6c9a45")
ROCK = hex_colour("#8c8272")
ROCK_DARK = hex_colour("#564e42")
ROCK_LIGHT = hex_colour("#bdb3a0")
SNOW = hex_colour("#f2f1ea")
WATER = hex_colour("#3f7db0")
WATER_DARK = hex_colour("#29577f")
WATER_LIGHT = hex_colour("#7db4d8")
FOAM = hex_colour("#e6f2f5")
SAND = hex_colour("#d9c58c")
SAND_DARK = hex_colour("#ae9960")
DIRT = hex_colour("#a98456")
DIRT_DARK = hex_colour("#7a5b36")
DIRT_LIGHT = hex_colour("#c9a878")
ROOF = hex_colour("#a2523a")
ROOF_DARK = hex_colour("#6d3323")
WALL = hex_colour("#e0d3b4")
WALL_DARK = hex_colour("#a89a7a")
TIMBER = hex_colour("#7d5a3a")
CONCRETE = hex_colour("#a9a79e")
CONCRETE_DARK = hex_colour("#737168")

# ---------------------------------------------------------------------------
# Random numbers, seeded by name so that every picture is the same each run.


def rng(*names):
    return random.Random(zlib.crc32("/".join(str(n) for n in names).encode("utf-8")))


# ---------------------------------------------------------------------------
# Canvases and files.


class Canvas:
    """A transparent RGBA picture with a cairo context on it."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
        self.cr = cairo.Context(self.surface)


def _png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def _write_opaque_png(surface, path):
    """cairo writes a picture without transparency as RGB; the game's
    pictures are all RGBA, so an opaque one is written here: cairo's
    native-endian premultiplied ARGB is plain RGBA once the alpha is 255."""
    width, height, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    data = bytes(surface.get_data())
    rows = []
    for y in range(height):
        row = data[y * stride:y * stride + width * 4]
        rgba = bytearray(width * 4)
        if sys.byteorder == "little":
            rgba[0::4], rgba[1::4], rgba[2::4], rgba[3::4] = row[2::4], row[1::4], row[0::4], row[3::4]
        else:
            rgba[0::4], rgba[1::4], rgba[2::4], rgba[3::4] = row[1::4], row[2::4], row[3::4], row[0::4]
        rows.append(b"\x00" + bytes(rgba))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", header) +
                  _png_chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + _png_chunk(b"IEND", b""))


def _is_opaque(surface):
    data = surface.get_data()
    width, height, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    alpha_byte = 3 if sys.byteorder == "little" else 0
    for y in range(height):
        alphas = data[y * stride + alpha_byte:y * stride + width * 4:4]
        if alphas != b"\xff" * width:
            return False
    return True


def save_png(surface, out, relative):
    """Writes the surface as an 8-bit RGBA PNG under out; returns the path relative to out."""
    path = os.path.join(out, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surface.flush()
    temporary = path + ".tmp"
    if _is_opaque(surface):
        _write_opaque_png(surface, temporary)
    else:
        surface.write_to_png(temporary)
    os.replace(temporary, path)
    return relative


def save_anim(out, relative, frames, probability=None):
    """Writes an .anim file: one "name duration" line per frame (durations in
    1/60 s), each line ended by a line break, the last one too: the game's
    reader drops a last token that has nothing after it."""
    assert frames, relative
    lines = []
    if probability is not None:
        lines.append("probability: %d" % probability)
    for name, duration in frames:
        assert duration > 0 and " " not in name, (relative, name, duration)
        lines.append("%s %d" % (name, duration))
    path = os.path.join(out, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="ascii", newline="\n") as anim:
        anim.write("\n".join(lines) + "\n")
    return relative


# ---------------------------------------------------------------------------
# Paths and fills.


def set_colour(cr, colour):
    cr.set_source_rgba(*colour)


def rounded_rect(cr, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    cr.close_path()


def polygon(cr, points):
    cr.move_to(*points[0])
    for point in points[1:]:
        cr.line_to(*point)
    cr.close_path()


def ellipse(cr, cx, cy, rx, ry):
    cr.save()
    cr.translate(cx, cy)
    cr.scale(max(rx, 0.01), max(ry, 0.01))
    cr.new_sub_path()
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()


def star_points(cx, cy, outer, inner, points=5, rotation=-math.pi / 2):
    result = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = rotation + i * math.pi / points
        result.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return result


def fill_outlined(cr, fill, width=1.5, outline=OUTLINE):
    """Fills the current path and strokes it with the house outline."""
    set_colour(cr, fill)
    cr.fill_preserve()
    if width > 0:
        set_colour(cr, outline)
        cr.set_line_width(width)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke()
    else:
        cr.new_path()


def lit_fill(cr, colour, x0, y0, x1, y1, light=0.25, dark=0.3):
    """Fills the current path with the light from the top left: lighter at
    (x0, y0), darker at (x1, y1). Keeps the path."""
    gradient = cairo.LinearGradient(x0, y0, x1, y1)
    gradient.add_color_stop_rgba(0, *shade(colour, light))
    gradient.add_color_stop_rgba(0.5, *colour)
    gradient.add_color_stop_rgba(1, *shade(colour, -dark))
    cr.set_source(gradient)
    cr.fill_preserve()


def stroke_path(cr, colour, width, cap=cairo.LINE_CAP_ROUND):
    set_colour(cr, colour)
    cr.set_line_width(width)
    cr.set_line_cap(cap)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()


def line(cr, points, colour, width, cap=cairo.LINE_CAP_ROUND):
    cr.move_to(*points[0])
    for point in points[1:]:
        cr.line_to(*point)
    stroke_path(cr, colour, width, cap)


def drop_shadow(cr, draw_path, dx=2, dy=2, alpha=0.35):
    """The house shadow: the shape again, offset down and to the right."""
    cr.save()
    cr.translate(dx, dy)
    draw_path(cr)
    cr.set_source_rgba(0, 0, 0, alpha)
    cr.fill()
    cr.restore()


# ---------------------------------------------------------------------------
# Noise: a small grid of random greys, stretched smoothly and repeated, laid
# over a fill. A grid that repeats lets the result tile without a seam.


def noise_surface(cells_x, cells_y, seed):
    random_source = rng("noise", seed, cells_x, cells_y)
    data = bytearray(cells_x * cells_y * 4)
    for i in range(cells_x * cells_y):
        value = random_source.randrange(256)
        data[i * 4:i * 4 + 4] = bytes((value, value, value, 255))
    return cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, cells_x, cells_y, cells_x * 4)


def paint_noise(cr, width, height, cells, seed, strength, clip_to_path=False, smooth=True,
                operator=cairo.OPERATOR_SOFT_LIGHT, cells_y=None):
    """Lays seeded noise over the area (0, 0, width, height), repeating every
    width and height; cells is the number of noise cells across."""
    cells_y = cells_y or max(1, round(cells * height / float(width)))
    surface = noise_surface(cells, cells_y, seed)
    pattern = cairo.SurfacePattern(surface)
    pattern.set_extend(cairo.EXTEND_REPEAT)
    pattern.set_filter(cairo.FILTER_BILINEAR if smooth else cairo.FILTER_NEAREST)
    matrix = cairo.Matrix()
    matrix.scale(cells / float(width), cells_y / float(height))
    pattern.set_matrix(matrix)
    cr.save()
    if clip_to_path:
        cr.clip()
    cr.set_operator(operator)
    cr.set_source(pattern)
    cr.paint_with_alpha(strength)
    cr.restore()


# ---------------------------------------------------------------------------
# Lettering without a font file: capitals drawn as strokes on a 4 x 6 grid,
# like the stencils painted on crates. Each letter is a list of strokes.

STENCIL = {
    "A": [[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 3.5), (4, 3.5)]],
    "B": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)], [(0, 0), (3, 0), (4, 1), (4, 2), (3, 3)]],
    "C": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    "D": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 1), (3, 0), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "G": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3), (2, 3)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(1, 0), (3, 0)], [(2, 0), (2, 6)], [(1, 6), (3, 6)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 3.5)], [(1.3, 2.7), (4, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "P": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "W": [[(0, 0), (1, 6), (2, 3), (3, 6), (4, 0)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    ".": [[(2, 6), (2, 6)]],
    " ": [],
}


def stencil_width(text, size, spacing=1.6):
    unit = size / 6.0
    return (len(text) * (4 + spacing) - spacing) * unit


def stencil_text(cr, text, x, y, size, colour, weight=0.16, spacing=1.6, outline=None, outline_width=0):
    """Draws capitals size pixels high with their top-left corner at x, y."""
    unit = size / 6.0
    pen = max(1.0, size * weight)

    def strokes():
        for index, letter in enumerate(text):
            left = x + index * (4 + spacing) * unit
            for stroke in STENCIL[letter]:
                cr.move_to(left + stroke[0][0] * unit, y + stroke[0][1] * unit)
                for px, py in stroke[1:]:
                    cr.line_to(left + px * unit, y + py * unit)
                if len(stroke) == 2 and stroke[0] == stroke[1]:
                    cr.rel_line_to(0.01, 0)

    cr.set_line_cap(cairo.LINE_CAP_SQUARE)
    cr.set_line_join(cairo.LINE_JOIN_BEVEL)
    if outline is not None:
        strokes()
        set_colour(cr, outline)
        cr.set_line_width(pen + 2 * outline_width)
        cr.stroke()
    strokes()
    set_colour(cr, colour)
    cr.set_line_width(pen)
    cr.stroke()


# ---------------------------------------------------------------------------
# Digits for the small number pictures: strokes on a 4 x 6 grid as above.

DIGITS = {
    "0": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "1": [[(0.8, 1.2), (2.2, 0), (2.2, 6)], [(0.8, 6), (3.6, 6)]],
    "2": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2.3), (0, 6), (4, 6)]],
    "3": [[(0, 0.6), (0.8, 0), (3.2, 0), (4, 0.8), (4, 2.2), (3.2, 3), (1.5, 3)],
          [(3.2, 3), (4, 3.8), (4, 5.2), (3.2, 6), (0.8, 6), (0, 5.4)]],
    "4": [[(3, 6), (3, 0), (0, 4.2), (4.2, 4.2)]],
    "5": [[(4, 0), (0.4, 0), (0.2, 2.8), (3, 2.6), (4, 3.5), (4, 5.2), (3.2, 6), (0.8, 6), (0, 5.4)]],
    "6": [[(3.8, 0.4), (3, 0), (1, 0), (0, 1.2), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.8), (3, 2.8), (1, 2.8),
           (0, 3.6)]],
    "7": [[(0, 0), (4, 0), (1.5, 6)]],
    "8": [[(1, 3), (0, 2), (0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (3, 3), (1, 3), (0, 4), (0, 5), (1, 6),
           (3, 6), (4, 5), (4, 4), (3, 3)]],
    "9": [[(0.2, 5.6), (1, 6), (3, 6), (4, 4.8), (4, 1), (3, 0), (1, 0), (0, 1), (0, 2.2), (1, 3.2), (3, 3.2),
           (4, 2.4)]],
    "+": [[(2, 1.5), (2, 4.5)], [(0.5, 3), (3.5, 3)]],
    "-": [[(0.5, 3), (3.5, 3)]],
}


def digits_width(text, height, gap=1.0):
    unit = (height - 2) / 6.0
    return len(text) * 4 * unit + (len(text) - 1) * gap * unit * 1.5


def draw_digits(cr, text, x, y, height, colour, outline=OUTLINE, pen=None, gap=1.0):
    """Digits with a dark outline all round, so that they read on any ground;
    x, y is the top-left corner of the box height pixels high."""
    unit = (height - 2) / 6.0
    pen = pen or max(1.4, height * 0.17)

    def strokes():
        left = x + 1
        for letter in text:
            for stroke in DIGITS[letter]:
                cr.move_to(left + stroke[0][0] * unit, y + 1 + stroke[0][1] * unit)
                for px, py in stroke[1:]:
                    cr.line_to(left + px * unit, y + 1 + py * unit)
            left += 4 * unit + gap * unit * 1.5

    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    strokes()
    set_colour(cr, outline)
    cr.set_line_width(pen + 2.2)
    cr.stroke()
    strokes()
    set_colour(cr, colour)
    cr.set_line_width(pen)
    cr.stroke()


# ---------------------------------------------------------------------------
# The armies' insignia (invented for this game): the Allied Forces carry a
# white-edged blue diamond, the Central Army a white-edged red triangle
# pointing down. Shape and colour both tell them apart.


def insignia(cr, team, cx, cy, size, edge=True):
    colours = team_colours(team)
    half = size / 2.0
    if team == "allies":
        points = [(cx, cy - half), (cx + half * 0.8, cy), (cx, cy + half), (cx - half * 0.8, cy)]
        inner = [(cx, cy - half * 0.42), (cx + half * 0.34, cy), (cx, cy + half * 0.42), (cx - half * 0.34, cy)]
    elif team == "axis":
        points = [(cx - half, cy - half * 0.72), (cx + half, cy - half * 0.72), (cx, cy + half * 0.95)]
        inner = [(cx - half * 0.4, cy - half * 0.3), (cx + half * 0.4, cy - half * 0.3), (cx, cy + half * 0.42)]
    else:
        ellipse(cr, cx, cy, half * 0.8, half * 0.8)
        fill_outlined(cr, colours["main"], max(1.0, size * 0.08))
        return
    polygon(cr, points)
    if edge:
        set_colour(cr, OUTLINE)
        cr.set_line_width(max(1.0, size * 0.22))
        cr.set_line_join(cairo.LINE_JOIN_MITER)
        cr.stroke_preserve()
        set_colour(cr, WHITE)
        cr.set_line_width(max(0.8, size * 0.12))
        cr.stroke_preserve()
    set_colour(cr, colours["main"])
    cr.fill()
    polygon(cr, inner)
    set_colour(cr, shade(colours["main"], -0.35))
    cr.fill()


# ---------------------------------------------------------------------------
# The hex of the battle map: pointy top, 78 x 85 pixels, sides 45 high,
# slanted edges 20 high; rows overlap by the slanted part.

HEX_W = 78
HEX_H = 85
HEX_CORNER = 20
HEX_SIDE_BOTTOM = 64


def hex_points(inset=0.0, w=HEX_W, h=HEX_H):
    """The corners clockwise from the top: top, upper right, lower right,
    bottom, lower left, upper left. Inset moves every edge inwards."""
    sx = w / float(HEX_W)
    sy = h / float(HEX_H)
    points = [(39, 0), (78, 20), (78, 65), (39, 85), (0, 65), (0, 20)]
    points = [(px * sx, py * sy) for px, py in points]
    if inset == 0:
        return points
    cx, cy = w / 2.0, h / 2.0
    result = []
    for px, py in points:
        dx, dy = px - cx, py - cy
        length = math.hypot(dx, dy)
        # Moving a corner by inset / cos(30 degrees) moves both its edges by inset.
        factor = (length - inset * 1.1547) / length
        result.append((cx + dx * factor, cy + dy * factor))
    return result


def hex_path(cr, inset=0.0, w=HEX_W, h=HEX_H):
    polygon(cr, hex_points(inset, w, h))


# The six edges by the direction of the neighbour across them, in the game's
# direction order: up-right, right, down-right, down-left, left, up-left.
HEX_EDGES = {
    "ur": (0, 1), "r": (1, 2), "dr": (2, 3), "dl": (3, 4), "l": (4, 5), "ul": (5, 0),
}
DIRECTIONS = ("ur", "r", "dr", "dl", "l", "ul")


def hex_edge(direction, inset=0.0):
    points = hex_points(inset)
    a, b = HEX_EDGES[direction]
    return points[a], points[b]


def hex_edge_midpoint(direction):
    (x0, y0), (x1, y1) = hex_edge(direction)
    return ((x0 + x1) / 2.0, (y0 + y1) / 2.0)
