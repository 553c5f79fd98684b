"""The battle map's terrain, in two sets with the same names: data/terrain/
(the map at full size) and data/terrain_mini/ (the same map drawn at a tenth
of its size for the mini map: flat colours and large shapes only).

Every tile picture is 78 x 85 pixels, the hex's box, drawn centred on its
tile. The battle map joins roads, rivers and bridges by suffix tables and
lays shore pieces and river mouths on lake tiles (the tables are repeated
below, so that every join and shore the map can ask for is drawn and
checked here). Ground pictures (grass, lake, fog) cover exactly the pixels
that the battle map counts as their tile, so neighbours meet without a seam
or an overlap.
"""

import math

import cairo

from paint import (CONCRETE, CONCRETE_DARK, DIRT, DIRT_DARK, DIRT_LIGHT, FOAM, FOREST, FOREST_DARK, FOREST_LIGHT,
                   GRASS, GRASS_DARK, GRASS_LIGHT, HEX_H, HEX_W, OUTLINE, ROCK, ROCK_DARK, ROCK_LIGHT, ROOF,
                   ROOF_DARK, SAND, SAND_DARK, SNOW, STEEL, STEEL_DARK, TIMBER, WALL, WALL_DARK, WATER, WATER_DARK,
                   WATER_LIGHT, BRASS, Canvas, ellipse, fill_outlined, hex_colour, insignia, line, lit_fill, mix,
                   paint_noise, polygon, rng, rounded_rect, save_anim, save_png, set_colour, shade, team_colours,
                   with_alpha)

SETS = ("terrain", "terrain_mini")
CENTRE = (39.0, 43.0)     # the tile's centre in its picture (the game centres a 78 x 85 picture so)

# The directions of the hex, in the game's order, and the midpoint of the
# edge across which each neighbour lies: the line between two tiles' centres
# crosses their shared edge there.
DIRECTIONS = ("ur", "r", "dr", "dl", "l", "ul")
NEIGHBOUR_OFFSET = {"ur": (39, -64), "r": (78, 0), "dr": (39, 64), "dl": (-39, 64), "l": (-78, 0), "ul": (-39, -64)}
EDGE_MIDPOINT = {d: (CENTRE[0] + dx / 2.0, CENTRE[1] + dy / 2.0) for d, (dx, dy) in NEIGHBOUR_OFFSET.items()}
BIT = {"ur": 32, "r": 16, "dr": 8, "dl": 4, "l": 2, "ul": 1}

# Hex corners in picture coordinates, clockwise from the top; edge d runs
# between the corners listed for it.
CORNERS = [(39, 0), (78, 21), (78, 65), (39, 85), (0, 65), (0, 21)]
EDGE_CORNERS = {"ur": (0, 1), "r": (1, 2), "dr": (2, 3), "dl": (3, 4), "l": (4, 5), "ul": (5, 0)}

# Road, river and bridge joins: the suffix of the picture for each mask of
# neighbours (up-right 32, right 16, down-right 8, down-left 4, left 2,
# up-left 1). A suffix names the edges its picture leaves by, so each piece
# meets exactly the neighbours of its mask; a way with one neighbour or none
# runs straight on through the tile (off the map, into a lake, up to a
# building) and shares the straight picture. Masks not listed (no shipped map
# has them) have no picture; the map then shows the terrain's own variation
# picture. tests/content/join_pictures_test.cpp holds every piece to its mask.
SUFFIX = {
    0: "l_r", 2: "l_r", 16: "l_r", 18: "l_r", 1: "ul_dr", 8: "ul_dr", 9: "ul_dr", 4: "ur_dl", 32: "ur_dl",
    36: "ur_dl", 3: "l_ul", 5: "ul_dl", 6: "dl_l", 7: "dl_l_ul", 10: "l_dr", 12: "dr_dl", 13: "dr_dl_ul",
    14: "dr_dl_l", 17: "ul_r", 19: "r_l_ul", 20: "r_dl", 21: "r_dl_ul", 22: "r_dl_l", 23: "r_dl_l_ul", 24: "r_dr",
    26: "r_dr_l", 30: "r_dr_dl_l", 31: "r_dr_dl_l_ul", 33: "ur_ul", 34: "l_ur", 37: "ur_dl_ul", 38: "ur_dl_l",
    40: "ur_dr", 41: "ur_dr_ul", 42: "ur_dr_l", 43: "ur_dr_l_ul", 44: "ur_dr_dl", 48: "ur_r", 49: "ur_r_ul",
    50: "ur_r_l", 51: "ur_r_l_ul", 54: "ur_r_dl_l", 55: "ur_r_dl_l_ul", 56: "ur_r_dr", 58: "ur_r_dr_l",
    59: "ur_r_dr_l_ul", 60: "ur_r_dr_dl", 62: "ur_r_dr_dl_l",
}
SUFFIXES = sorted(set(SUFFIX.values()))

# Lake shores: for each mask of neighbours that are not lake, the shore
# pieces laid on the lake tile and their flips.
SHORES = {
    1: "1a fx", 2: "1b fx", 3: "2b fx", 4: "1c fx fy", 5: "1a fx; 1c fx fy", 6: "2d fx fy", 7: "3a fx",
    8: "1c fy", 9: "1a fx; 1c fy", 10: "1c fy; 1b fx fy", 11: "1c fy; 2b fx", 12: "2c fy", 13: "2c fy; 1a fx",
    14: "3c fx", 15: "4b fx", 16: "1b", 17: "1b; 1a fx", 18: "1b; 1b fx", 19: "1b; 2b fx", 20: "1b; 1c fx fy",
    21: "1b; 1a fx; 1c fx fy", 22: "1b; 2d fx fy", 23: "1b; 3a fx", 24: "2d fy", 25: "2d fy; 1a fx",
    26: "2d fy; 1b fx", 27: "2d fy; 2b fx", 28: "3c", 29: "3c; 1a fx", 30: "4a", 31: "5a fx", 32: "1a", 33: "2a",
    34: "1a; 1b fx", 35: "3b fx fy", 36: "1a; 1c fx fy", 37: "1c fx fy; 2a", 38: "1a; 2d fx fy", 39: "4d fx fy",
    40: "1a; 1c fy", 41: "1c fy; 2a", 42: "1a; 1c fy; 1b fx", 43: "1c fy; 3b fx fy", 44: "1a; 2c fy",
    45: "2a; 2c fy", 46: "1a; 3c fx", 47: "5b fx", 48: "2b", 49: "3b fy", 50: "1b fx; 2b", 51: "4c fy",
    52: "1c fx fy; 2b", 53: "1c fx fy; 3b fy", 54: "2b; 2d fx fy", 55: "5c fx fy", 56: "3a", 57: "4d fy",
    58: "1b fx; 3a", 59: "5c fy", 60: "4b", 61: "5b", 62: "5a", 63: "6",
}
FLIP_X = {"ur": "ul", "r": "l", "dr": "dl", "dl": "dr", "l": "r", "ul": "ur"}
FLIP_Y = {"ur": "dr", "r": "r", "dr": "ur", "dl": "ul", "l": "l", "ul": "dl"}


def _shore_entries(mask):
    entries = []
    for entry in SHORES.get(mask, "").split(";"):
        words = entry.split()
        if words:
            entries.append((words[0], "fx" in words[1:], "fy" in words[1:]))
    return entries


def _flip(edges, flip_x, flip_y):
    if flip_x:
        edges = {FLIP_X[e] for e in edges}
    if flip_y:
        edges = {FLIP_Y[e] for e in edges}
    return edges


def _shore_pieces():
    """For each shore piece, the edges it covers as stored and those of them
    that show at the top of the tile where the map uses it (there the land's
    bank faces the viewer), worked out from the table: every piece stands
    alone for some mask, and the pieces of every mask, flipped as listed,
    cover exactly the mask's land edges, once each."""
    stored = {}
    for mask in range(1, 64):
        entries = _shore_entries(mask)
        if len(entries) == 1:
            name, flip_x, flip_y = entries[0]
            land = {d for d in DIRECTIONS if mask & BIT[d]}
            assert stored.setdefault(name, _flip(land, flip_x, flip_y)) == _flip(land, flip_x, flip_y), name
    banks = {}
    for mask in range(1, 64):
        covered = []
        for name, flip_x, flip_y in _shore_entries(mask):
            shown = _flip(stored[name], flip_x, flip_y)
            covered.extend(shown)
            bank = {e for e in stored[name] if _flip({e}, flip_x, flip_y) <= {"ur", "ul"}}
            assert banks.setdefault(name, bank) == bank, (name, mask)
        assert sorted(covered) == sorted(d for d in DIRECTIONS if mask & BIT[d]), mask
    return {name: (stored[name], banks[name]) for name in stored}


SHORE_PIECES = _shore_pieces()


# ---------------------------------------------------------------------------
# The pixels of a tile: the battle map's own rule for which tile a point is
# in, applied to a tile away from the map's edge, tells which pixels of the
# picture are its own.


def _pick(wx, wy):
    column, row = wx // 78, wy // 64
    rx, ry = wx - 78 * column, wy - 64 * row
    if row % 2 == 0:
        if ry < 20 - (rx * 20) // 39:
            return column - 1, row - 1
        if ry < (rx * 20) // 39 - 20:
            return column, row - 1
        return column, row
    if rx >= 39:
        return (column, row - 1) if ry < 40 - (rx * 20) // 39 else (column, row)
    return (column, row - 1) if ry < (rx * 20) // 39 else (column - 1, row)


def _own_pixels():
    """A 78 x 85 alpha mask: 255 where the pixel belongs to the tile."""
    # The battle map puts the pictures one pixel right of and one above the
    # hexes it picks by; the pictures still tile the plane alike, so the
    # pick rule is applied at the picture's own place.
    tile_x, tile_y = 2, 2
    left = 78 * tile_x
    top = 64 * tile_y
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_A8, HEX_W)
    data = bytearray(stride * HEX_H)
    for y in range(HEX_H):
        for x in range(HEX_W):
            if _pick(left + x, top + y) == (tile_x, tile_y):
                data[y * stride + x] = 255
    return cairo.ImageSurface.create_for_data(data, cairo.FORMAT_A8, HEX_W, HEX_H, stride)


OWN_PIXELS = _own_pixels()


def keep_own_pixels(canvas):
    cr = canvas.cr
    cr.save()
    cr.set_operator(cairo.OPERATOR_DEST_IN)
    cr.set_source_rgba(0, 0, 0, 1)
    cr.mask_surface(OWN_PIXELS, 0, 0)
    cr.restore()


def tile_canvas():
    return Canvas(HEX_W, HEX_H)


def hex_clip(cr, inset=0.0):
    cx, cy = 39.0, 42.5
    points = []
    for x, y in CORNERS:
        dx, dy = x - cx, y - cy
        length = math.hypot(dx, dy)
        factor = (length - inset * 1.1547) / length
        points.append((cx + dx * factor, cy + dy * factor))
    polygon(cr, points)


# ---------------------------------------------------------------------------
# Ground.


def draw_grass(canvas, variation, mini):
    cr = canvas.cr
    set_colour(cr, GRASS)
    cr.paint()
    if mini:
        keep_own_pixels(canvas)
        return
    # Noise in world-sized cells would show the hex; small, faint noise that
    # averages to the same colour does not.
    paint_noise(cr, HEX_W, HEX_H, 30, "grass-fine-%d" % variation, 0.3)
    paint_noise(cr, HEX_W, HEX_H, 5, "grass-broad-%d" % variation, 0.12)
    random_source = rng("grass", variation)
    # Tufts of darker and lighter blades everywhere, inside the edges.
    for _ in range(22):
        x = random_source.uniform(10, 68)
        y = random_source.uniform(12, 74)
        for blade in range(3):
            dx = (blade - 1) * 1.6
            line(cr, [(x + dx, y), (x + dx * 1.8, y - 3.2)], with_alpha(GRASS_DARK, 0.7), 1)
        line(cr, [(x + 0.5, y - 0.5), (x + 0.9, y - 3)], with_alpha(GRASS_LIGHT, 0.6), 0.8)
    if variation == 1:
        # Wild flowers.
        for _ in range(16):
            x = random_source.uniform(12, 66)
            y = random_source.uniform(14, 72)
            colour = random_source.choice([hex_colour("#f4e9a0"), hex_colour("#f0f0e6"), hex_colour("#d67a9a")])
            ellipse(cr, x, y, 1.3, 1.3)
            set_colour(cr, colour)
            cr.fill()
    elif variation == 2:
        # A low bush and its shadow.
        ellipse(cr, 48, 52, 9, 4)
        set_colour(cr, (0, 0, 0, 0.18))
        cr.fill()
        for dx, dy, r in ((-4, -2, 5), (2, -4, 6), (6, 0, 4.5)):
            ellipse(cr, 42 + dx, 48 + dy, r, r * 0.85)
        lit_fill(cr, GRASS_DARK, 34, 40, 50, 54)
        set_colour(cr, with_alpha(OUTLINE, 0.6))
        cr.set_line_width(1)
        cr.stroke()
    elif variation == 3:
        # Stones in the grass.
        for x, y, r in ((30, 55, 4), (36, 58, 2.6), (52, 30, 3)):
            ellipse(cr, x + 1, y + 1.5, r, r * 0.6)
            set_colour(cr, (0, 0, 0, 0.2))
            cr.fill()
            ellipse(cr, x, y, r, r * 0.65)
            lit_fill(cr, ROCK_LIGHT, x - r, y - r, x + r, y + r)
            set_colour(cr, with_alpha(OUTLINE, 0.7))
            cr.set_line_width(0.9)
            cr.stroke()
    keep_own_pixels(canvas)


def draw_water(canvas, frame, mini, seed="lake"):
    """Open water with glints that drift over the four frames."""
    cr = canvas.cr
    set_colour(cr, WATER)
    cr.paint()
    if not mini:
        paint_noise(cr, HEX_W, HEX_H, 6, seed + "-depth", 0.1)
        random_source = rng(seed, "glints")
        for _ in range(14):
            x = random_source.uniform(10, 60)
            y = random_source.uniform(12, 72)
            phase = random_source.uniform(0, 2 * math.pi)
            length = random_source.uniform(4, 8)
            shift = 3.0 * math.sin(phase + frame * math.pi / 2)
            alpha = 0.35 + 0.3 * math.sin(phase + frame * math.pi / 2 + 1.0)
            line(cr, [(x + shift, y), (x + shift + length, y)], with_alpha(WATER_LIGHT, max(0.1, alpha)), 1.2)
            line(cr, [(x + shift + 1, y + 1.2), (x + shift + length - 1, y + 1.2)], with_alpha(WATER_DARK, 0.35),
                 1.0)
    keep_own_pixels(canvas)


def draw_fog(canvas, mini):
    cr = canvas.cr
    set_colour(cr, with_alpha(hex_colour("#2a3038"), 0.55))
    cr.paint()
    if not mini:
        paint_noise(cr, HEX_W, HEX_H, 6, "fog", 0.25, operator=cairo.OPERATOR_ATOP)
    keep_own_pixels(canvas)


# ---------------------------------------------------------------------------
# Roads, rivers and bridges: arms from the tile's centre to the midpoints of
# the edges they leave by. A neighbour's arm continues the same straight
# line, at the same width, so joins meet.


def _suffix_directions(suffix):
    return suffix.split("_")


def _arms_path(cr, directions, extend=2.0):
    for d in directions:
        mx, my = EDGE_MIDPOINT[d]
        dx, dy = mx - CENTRE[0], my - CENTRE[1]
        length = math.hypot(dx, dy)
        cr.move_to(*CENTRE)
        cr.line_to(mx + dx / length * extend, my + dy / length * extend)


def draw_road(canvas, directions, mini):
    cr = canvas.cr
    cr.save()
    hex_clip(cr, -0.5)
    cr.clip()
    if mini:
        _arms_path(cr, directions)
        set_colour(cr, DIRT_LIGHT)
        cr.set_line_width(22)
        cr.set_line_cap(cairo.LINE_CAP_ROUND)
        cr.stroke()
        cr.restore()
        return
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    # Verge, the dark rut edges, the road bed, the wheel ruts.
    for width, colour in ((17, with_alpha(GRASS_DARK, 0.55)), (14, DIRT_DARK), (12, DIRT), (6, DIRT_LIGHT)):
        _arms_path(cr, directions)
        set_colour(cr, colour)
        cr.set_line_width(width)
        cr.stroke()
    for offset in (-3.2, 3.2):
        for d in directions:
            mx, my = EDGE_MIDPOINT[d]
            dx, dy = mx - CENTRE[0], my - CENTRE[1]
            length = math.hypot(dx, dy)
            nx, ny = -dy / length * offset, dx / length * offset
            cr.move_to(CENTRE[0] + nx, CENTRE[1] + ny)
            cr.line_to(mx + dx / length * 2 + nx, my + dy / length * 2 + ny)
        set_colour(cr, with_alpha(DIRT_DARK, 0.55))
        cr.set_line_width(1.3)
        cr.stroke()
    cr.restore()


def draw_road_hub(canvas, mini):
    """The road picture for joins without a picture of their own (masks
    that no shipped map has, such as a map editor's): the roads of every
    edge meet at a village square, cobbled round a well, so whichever of
    them arrive read as meeting there."""
    draw_road(canvas, DIRECTIONS, mini)
    cr = canvas.cr
    cx, cy = CENTRE
    if mini:
        ellipse(cr, cx, cy, 19, 17)
        set_colour(cr, DIRT_LIGHT)
        cr.fill()
        return
    # The square's worn edge, its cobbles and the kerb.
    ellipse(cr, cx, cy, 21, 18.5)
    set_colour(cr, with_alpha(GRASS_DARK, 0.5))
    cr.fill()
    ellipse(cr, cx, cy, 19, 16.5)
    lit_fill(cr, DIRT_LIGHT, cx - 19, cy - 16, cx + 19, cy + 16, 0.1, 0.25)
    set_colour(cr, DIRT_DARK)
    cr.set_line_width(1.4)
    cr.stroke()
    random_source = rng("road-square")
    for ring, count in ((14.5, 16), (10, 11)):
        for i in range(count):
            angle = (i + random_source.uniform(-0.2, 0.2)) * 2 * math.pi / count
            x = cx + math.cos(angle) * ring
            y = cy + math.sin(angle) * ring * 0.87
            ellipse(cr, x, y, 1.9, 1.5)
            set_colour(cr, with_alpha(DIRT_DARK, 0.45))
            cr.fill()
    # The well: a stone ring round dark water, lit from the top left.
    ellipse(cr, cx, cy, 6.5, 5.5)
    lit_fill(cr, CONCRETE, cx - 6, cy - 6, cx + 6, cy + 6)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.1)
    cr.stroke()
    ellipse(cr, cx + 0.4, cy + 0.4, 3.6, 2.9)
    set_colour(cr, WATER_DARK)
    cr.fill()


RIVER_WIDTH = 15


def _river_layers(mini):
    """The river's bands, banks first and the water last: (width, colour)."""
    if mini:
        return ((RIVER_WIDTH + 6, SAND), (RIVER_WIDTH, WATER))
    return ((RIVER_WIDTH + 8, with_alpha(GRASS_DARK, 0.6)), (RIVER_WIDTH + 5, SAND_DARK), (RIVER_WIDTH + 3, SAND),
            (RIVER_WIDTH, WATER_DARK), (RIVER_WIDTH - 3, WATER))


def _river_wedges(directions):
    """Where the river leaves by two neighbouring edges, those two
    neighbours are river and neighbours of each other too: the three tiles
    hold water round their shared corner, so each fills the wedge between
    its two arms up to that corner. A river two tiles wide thus reads as
    one broad stream, not as a lattice of channels round islands of grass."""
    wedges = []
    for index, d in enumerate(DIRECTIONS):
        following = DIRECTIONS[(index + 1) % len(DIRECTIONS)]
        if d in directions and following in directions:
            corner = CORNERS[EDGE_CORNERS[d][1]]
            wedges.append([CENTRE, EDGE_MIDPOINT[d], corner, EDGE_MIDPOINT[following]])
    return wedges


def draw_river(canvas, directions, frame, mini):
    cr = canvas.cr
    cr.save()
    hex_clip(cr, -0.5)
    cr.clip()
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    layers = _river_layers(mini)
    wedges = _river_wedges(directions)
    for width, colour in layers:
        # Each band runs along the arms and round the wedges at the same
        # width, so the banks go round the whole water.
        _arms_path(cr, directions)
        for wedge in wedges:
            polygon(cr, wedge)
        set_colour(cr, colour)
        cr.set_line_width(width)
        cr.stroke_preserve()
        cr.fill()
    if not mini:
        # The current: light streaks moving along each arm, towards the
        # centre from the first arm and away along the others.
        for index, d in enumerate(directions):
            mx, my = EDGE_MIDPOINT[d]
            dx, dy = mx - CENTRE[0], my - CENTRE[1]
            length = math.hypot(dx, dy)
            ux, uy = dx / length, dy / length
            nx, ny = -uy, ux
            for lane, offset in ((0, -3.0), (1, 2.5)):
                for k in range(3):
                    along = ((k * 12 + frame * 3 + lane * 6) % 36) - 2
                    if index == 0:
                        along = 36 - along
                    if along < 0 or along > length:
                        continue
                    x0 = CENTRE[0] + ux * along + nx * offset
                    y0 = CENTRE[1] + uy * along + ny * offset
                    line(cr, [(x0, y0), (x0 + ux * 4, y0 + uy * 4)], with_alpha(WATER_LIGHT, 0.75), 1.2)
    cr.restore()


def draw_river_pool(canvas, frame, mini):
    """The river picture for joins without a picture of their own (masks
    that no shipped map has, such as a map editor's): open water over the
    whole tile that every way out of it meets. Rows of such tiles read as
    one broad stream without seams, not as a lattice of channels or a
    honeycomb of separate pools."""
    cr = canvas.cr
    cr.save()
    # A little past the edge, so that two pools overlap instead of letting
    # the ground show through their softened edges.
    hex_clip(cr, -1.0)
    cr.clip()
    set_colour(cr, WATER)
    cr.paint()
    if not mini:
        random_source = rng("river-pool-glints")
        for _ in range(7):
            x = random_source.uniform(22, 50)
            y = random_source.uniform(24, 60)
            phase = random_source.uniform(0, 2 * math.pi)
            shift = 2.5 * math.sin(phase + frame * math.pi / 2)
            alpha = 0.4 + 0.3 * math.sin(phase + frame * math.pi / 2 + 1.0)
            line(cr, [(x + shift, y), (x + shift + 5, y)], with_alpha(WATER_LIGHT, max(0.1, alpha)), 1.2)
    cr.restore()


def draw_bridge(canvas, directions, mini):
    """A timber bridge on stone piers along the road's way through the tile;
    the river picture lies under it."""
    cr = canvas.cr
    cr.save()
    hex_clip(cr, -0.5)
    cr.clip()
    deck = 13
    cr.set_line_cap(cairo.LINE_CAP_BUTT)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    if mini:
        _arms_path(cr, directions)
        set_colour(cr, TIMBER)
        cr.set_line_width(deck + 6)
        cr.stroke()
        cr.restore()
        return
    _arms_path(cr, directions)
    set_colour(cr, (0, 0, 0, 0.3))
    cr.set_line_width(deck + 8)
    cr.stroke()
    _arms_path(cr, directions)
    set_colour(cr, OUTLINE)
    cr.set_line_width(deck + 4)
    cr.stroke()
    _arms_path(cr, directions)
    set_colour(cr, shade(TIMBER, -0.25))
    cr.set_line_width(deck + 2)
    cr.stroke()
    _arms_path(cr, directions)
    set_colour(cr, TIMBER)
    cr.set_line_width(deck)
    cr.stroke()
    # Planks across the deck, and the rails along both sides.
    for d in directions:
        mx, my = EDGE_MIDPOINT[d]
        dx, dy = mx - CENTRE[0], my - CENTRE[1]
        length = math.hypot(dx, dy)
        ux, uy = dx / length, dy / length
        nx, ny = -uy, ux
        step = 3.0
        along = 2.0
        while along < length + 2:
            x0, y0 = CENTRE[0] + ux * along, CENTRE[1] + uy * along
            line(cr, [(x0 + nx * deck / 2, y0 + ny * deck / 2), (x0 - nx * deck / 2, y0 - ny * deck / 2)],
                 with_alpha(shade(TIMBER, -0.45), 0.8), 0.7, cairo.LINE_CAP_BUTT)
            along += step
        for side in (-1, 1):
            sx, sy = nx * side * (deck / 2.0 + 0.5), ny * side * (deck / 2.0 + 0.5)
            line(cr, [(CENTRE[0] + sx, CENTRE[1] + sy), (mx + ux * 2 + sx, my + uy * 2 + sy)],
                 shade(TIMBER, 0.3) if side < 0 else shade(TIMBER, -0.3), 1.6, cairo.LINE_CAP_BUTT)
    cr.restore()


# ---------------------------------------------------------------------------
# Lake shores and river mouths.

SHORE_FRAMES = 4


def _shore_runs(edges):
    """The stored edges of a piece as runs of neighbouring edges, each a list
    of corners to follow."""
    ordered = [d for d in DIRECTIONS if d in edges]
    if len(ordered) == 6:
        return [[CORNERS[i % 6] for i in range(7)]]
    # Start after a gap so that a run is not split.
    start = next(i for i in range(6) if DIRECTIONS[i] in edges and DIRECTIONS[(i - 1) % 6] not in edges)
    runs = []
    current = []
    for k in range(6):
        d = DIRECTIONS[(start + k) % 6]
        if d in edges:
            a, b = EDGE_CORNERS[d]
            if not current:
                current.append(CORNERS[a])
            current.append(CORNERS[b])
        elif current:
            runs.append(current)
            current = []
    if current:
        runs.append(current)
    return runs


def _inset_run(run, inset):
    """The run moved towards the tile's centre by inset pixels."""
    cx, cy = 39.0, 42.5
    result = []
    for x, y in run:
        dx, dy = x - cx, y - cy
        length = math.hypot(dx, dy)
        factor = (length - inset * 1.1547) / length
        result.append((cx + dx * factor, cy + dy * factor))
    return result


def draw_shore(canvas, edges, bank_edges, frame, mini):
    """Sand along the land edges of a lake tile, a dark bank where the land
    rises on the far side of the water (edges that show at the top), and
    surf that washes in and out over the four frames."""
    cr = canvas.cr
    cr.set_line_cap(cairo.LINE_CAP_ROUND)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    for run in _shore_runs(edges):
        if mini:
            polygon_run = _inset_run(run, 4)
            cr.move_to(*polygon_run[0])
            for point in polygon_run[1:]:
                cr.line_to(*point)
            set_colour(cr, SAND)
            cr.set_line_width(12)
            cr.stroke()
            continue
        wash = 1.2 * math.sin(frame * math.pi / 2)
        for inset, width, colour in ((4.5, 12, SAND_DARK), (3.5, 10, SAND), (9.5 + wash, 2.2, with_alpha(FOAM, 0.9)),
                                     (11.5 + wash, 1.2, with_alpha(FOAM, 0.45))):
            points = _inset_run(run, inset)
            cr.move_to(*points[0])
            for point in points[1:]:
                cr.line_to(*point)
            set_colour(cr, colour)
            cr.set_line_width(width)
            cr.stroke()
        # Stones and grass tufts on the sand.
        random_source = rng("shore", len(run), run[0], run[-1])
        for k in range(len(run) - 1):
            (x0, y0), (x1, y1) = _inset_run(run[k:k + 2], 2.5)
            for _ in range(3):
                t = random_source.uniform(0.15, 0.85)
                x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
                ellipse(cr, x, y, 1.2, 0.9)
                set_colour(cr, with_alpha(ROCK_DARK, 0.6))
                cr.fill()
        # The bank: the land's face, seen across the water.
        for k in range(len(run) - 1):
            if _edge_between(run[k], run[k + 1]) in bank_edges:
                a, b = _inset_run(run[k:k + 2], 1.2)
                line(cr, [a, b], with_alpha(hex_colour("#5e4a2e"), 0.9), 2.4)


def _edge_between(a, b):
    for d, (i, j) in EDGE_CORNERS.items():
        if {CORNERS[i], CORNERS[j]} == {a, b}:
            return d
    raise ValueError((a, b))


def draw_river_mouth(canvas, direction, frame, mini):
    """Where a river runs into a lake: the channel from the edge widening
    into the lake, with sand bars on each side."""
    cr = canvas.cr
    mx, my = EDGE_MIDPOINT[direction]
    dx, dy = CENTRE[0] - mx, CENTRE[1] - my
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy, ux
    reach = 20.0

    def fan(width_at_edge, width_inside, back=2.0):
        points = [(mx - ux * back + nx * width_at_edge / 2, my - uy * back + ny * width_at_edge / 2),
                  (mx + ux * reach + nx * width_inside / 2, my + uy * reach + ny * width_inside / 2),
                  (mx + ux * reach - nx * width_inside / 2, my + uy * reach - ny * width_inside / 2),
                  (mx - ux * back - nx * width_at_edge / 2, my - uy * back - ny * width_at_edge / 2)]
        polygon(cr, points)

    if mini:
        fan(RIVER_WIDTH + 6, RIVER_WIDTH + 14)
        set_colour(cr, SAND)
        cr.fill()
        fan(RIVER_WIDTH, RIVER_WIDTH + 10)
        set_colour(cr, WATER)
        cr.fill()
        return
    # The river's brown-green water spreads into the lake as a plume
    # between two sand spits, and its current fans out.
    plume = cairo.RadialGradient(mx, my, 2, mx + ux * 6, my + uy * 6, 24)
    plume.add_color_stop_rgba(0, *with_alpha(WATER_DARK, 0.75))
    plume.add_color_stop_rgba(1, *with_alpha(WATER_DARK, 0.0))
    cr.save()
    hex_clip(cr)
    cr.clip()
    ellipse(cr, mx + ux * 4, my + uy * 4, 22, 22)
    cr.set_source(plume)
    cr.fill()
    cr.restore()
    for side in (-1, 1):
        root_x = mx + nx * side * (RIVER_WIDTH / 2.0 + 1.5)
        root_y = my + ny * side * (RIVER_WIDTH / 2.0 + 1.5)
        spit = [(root_x - ux * 2 + nx * side * 5, root_y - uy * 2 + ny * side * 5),
                (root_x - ux * 2 - nx * side * 1.5, root_y - uy * 2 - ny * side * 1.5),
                (root_x + ux * 13 + nx * side * 2.5, root_y + uy * 13 + ny * side * 2.5)]
        polygon(cr, spit)
        set_colour(cr, SAND)
        cr.fill_preserve()
        set_colour(cr, with_alpha(SAND_DARK, 0.8))
        cr.set_line_width(0.8)
        cr.stroke()
        line(cr, [(root_x + ux * 2 - nx * side * 1.8, root_y + uy * 2 - ny * side * 1.8),
                  (root_x + ux * 12 + nx * side * 1.2, root_y + uy * 12 + ny * side * 1.2)],
             with_alpha(FOAM, 0.8), 1.0)
    for k in range(3):
        along = (k * 7 + frame * 2.3) % 21
        spread = 2 + along * 0.45
        alpha = max(0.1, 0.75 - along / 30.0)
        x0, y0 = mx + ux * along, my + uy * along
        for side in (-1, 0, 1):
            line(cr, [(x0 + nx * side * spread, y0 + ny * side * spread),
                      (x0 + ux * 3.5 + nx * side * spread * 1.25, y0 + uy * 3.5 + ny * side * spread * 1.25)],
                 with_alpha(WATER_LIGHT, alpha), 1.1)

# ---------------------------------------------------------------------------
# Trees, mountains and buildings: drawn over the grass, inside the tile, and
# allowed to rise over the tile's top (the row above is drawn first).


def _shadow_ellipse(cr, x, y, rx, ry, alpha=0.25):
    ellipse(cr, x, y, rx, ry)
    set_colour(cr, (0, 0, 0, alpha))
    cr.fill()


def _broadleaf(cr, x, y, size, seed):
    random_source = rng("tree", seed)
    _shadow_ellipse(cr, x + size * 0.35, y + 1, size * 0.75, size * 0.28)
    line(cr, [(x, y), (x, y - size * 0.7)], OUTLINE, size * 0.28)
    line(cr, [(x, y), (x, y - size * 0.7)], shade(hex_colour("#6b4a2a"), -0.1), size * 0.16)
    blobs = [(0, -size * 1.05, size * 0.62)]
    for _ in range(3):
        blobs.append((random_source.uniform(-0.45, 0.45) * size, -size * random_source.uniform(0.75, 1.3),
                      size * random_source.uniform(0.38, 0.5)))
    for bx, by, r in blobs:
        ellipse(cr, x + bx, y + by, r + 1.1, r + 1.1)
    set_colour(cr, OUTLINE)
    cr.fill()
    for bx, by, r in blobs:
        ellipse(cr, x + bx, y + by, r, r)
    gradient = cairo.LinearGradient(x - size * 0.6, y - size * 1.7, x + size * 0.6, y - size * 0.5)
    gradient.add_color_stop_rgba(0, *FOREST_LIGHT)
    gradient.add_color_stop_rgba(0.55, *FOREST)
    gradient.add_color_stop_rgba(1, *FOREST_DARK)
    cr.set_source(gradient)
    cr.fill()
    for bx, by, r in blobs[:2]:
        ellipse(cr, x + bx - r * 0.3, y + by - r * 0.3, r * 0.35, r * 0.3)
        set_colour(cr, with_alpha(FOREST_LIGHT, 0.6))
        cr.fill()


def _conifer(cr, x, y, size):
    _shadow_ellipse(cr, x + size * 0.3, y + 1, size * 0.55, size * 0.22)
    line(cr, [(x, y), (x, y - size * 0.4)], OUTLINE, size * 0.22)
    line(cr, [(x, y), (x, y - size * 0.4)], hex_colour("#5a3e24"), size * 0.12)
    for tier in range(3):
        base = y - size * (0.3 + tier * 0.42)
        half = size * (0.55 - tier * 0.12)
        polygon(cr, [(x - half, base), (x, base - size * 0.75), (x + half, base)])
        lit_fill(cr, shade(FOREST, -0.15), x - half, base - size * 0.7, x + half, base, 0.3, 0.4)
        set_colour(cr, OUTLINE)
        cr.set_line_width(1.0)
        cr.stroke()


FOREST_LAYOUTS = [
    [("b", 24, 38, 11), ("c", 52, 34, 15), ("b", 40, 52, 12), ("b", 62, 58, 10), ("c", 20, 66, 13),
     ("b", 44, 75, 11)],
    [("c", 28, 34, 14), ("c", 46, 30, 16), ("b", 60, 46, 11), ("b", 22, 56, 12), ("c", 42, 60, 15),
     ("b", 58, 74, 10), ("c", 28, 78, 11)],
    [("b", 30, 36, 12), ("b", 52, 40, 12), ("b", 18, 58, 10), ("b", 40, 60, 13), ("c", 62, 64, 13),
     ("b", 34, 78, 10)],
]


def draw_forest(canvas, variation, mini):
    cr = canvas.cr
    if mini:
        hex_clip(cr, 7)
        set_colour(cr, FOREST_DARK)
        cr.fill()
        return
    trees = sorted(FOREST_LAYOUTS[variation], key=lambda tree: tree[2])
    for index, (kind, x, y, size) in enumerate(trees):
        if kind == "b":
            _broadleaf(cr, x, y, size * 0.95, (variation, index))
        else:
            _conifer(cr, x, y, size * 1.15)


MOUNTAIN_LAYOUTS = [
    [(24, 64, 40, 26, 0.0), (44, 76, 38, 50, 0.1)],
    [(26, 72, 34, 44, -0.1), (54, 70, 32, 38, 0.1)],
    [(18, 70, 26, 30, 0.0), (40, 76, 34, 48, 0.0), (62, 72, 24, 32, 0.1)],
]


def _peak(cr, x, base, half_width, height, lean, seed):
    top = (x + lean * half_width, base - height)
    left = (x - half_width, base)
    right = (x + half_width, base)
    _shadow_ellipse(cr, x + 6, base - 1, half_width * 0.95, 5, 0.2)
    polygon(cr, [left, top, right])
    set_colour(cr, ROCK)
    cr.fill()
    # The shadowed right face.
    ridge_foot = (x + lean * half_width * 0.6 + half_width * 0.15, base)
    polygon(cr, [top, right, ridge_foot])
    set_colour(cr, ROCK_DARK)
    cr.fill()
    polygon(cr, [left, top, ridge_foot])
    gradient = cairo.LinearGradient(left[0], top[1], ridge_foot[0], base)
    gradient.add_color_stop_rgba(0, *ROCK_LIGHT)
    gradient.add_color_stop_rgba(1, *ROCK)
    cr.set_source(gradient)
    cr.fill()
    # Snow on the top third, ragged.
    random_source = rng("peak", seed)
    snow_line = 0.36
    snow = [top]
    steps = 5
    for i in range(steps + 1):
        t = i / float(steps)
        sx = top[0] + (right[0] - top[0]) * snow_line * (1 - t) + (left[0] - top[0]) * snow_line * t
        sy = top[1] + height * snow_line + random_source.uniform(-2.5, 2.5) * (0 < i < steps)
        snow.append((sx, sy))
    polygon(cr, snow)
    set_colour(cr, SNOW)
    cr.fill()
    polygon(cr, [top, snow[1], (snow[1][0] - 2, snow[1][1] - 1), (ridge_foot[0] * 0.2 + top[0] * 0.8,
                                                                 top[1] + height * 0.3)])
    set_colour(cr, with_alpha(hex_colour("#c9cfd8"), 0.9))
    cr.fill()
    line(cr, [top, (top[0] + (ridge_foot[0] - top[0]) * 0.6, top[1] + height * 0.6)], with_alpha(OUTLINE, 0.5), 1)
    polygon(cr, [left, top, right])
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.3)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()


def draw_mountains(canvas, variation, mini):
    cr = canvas.cr
    layout = MOUNTAIN_LAYOUTS[variation]
    if mini:
        polygon(cr, [(10, 72), (39, 10), (68, 72)])
        set_colour(cr, ROCK_DARK)
        cr.fill()
        polygon(cr, [(30, 30), (39, 10), (48, 30)])
        set_colour(cr, SNOW)
        cr.fill()
        return
    for index, (x, base, width, height, lean) in enumerate(sorted(layout, key=lambda peak: peak[1])):
        _peak(cr, x, base, width / 2.0, height, lean, (variation, index))


def _house(cr, x, y, width, depth, wall_height, roof_height, wall=WALL, roof=ROOF, windows=True):
    """A house seen from the front and a little above: (x, y) is the front
    wall's bottom-left corner; the roof ridge runs across."""
    _shadow_ellipse(cr, x + width * 0.6 + 3, y, width * 0.65, 3.5, 0.22)
    # Side wall on the right, in shadow.
    polygon(cr, [(x + width, y), (x + width + depth, y - depth * 0.6), (x + width + depth, y - depth * 0.6 - wall_height),
                 (x + width, y - wall_height)])
    fill_outlined(cr, shade(wall, -0.3), 1.0)
    cr.rectangle(x, y - wall_height, width, wall_height)
    fill_outlined(cr, wall, 1.0)
    if windows:
        for wx in range(int(x + 3), int(x + width - 3), 5):
            cr.rectangle(wx, y - wall_height + 3, 2.4, 3)
            set_colour(cr, hex_colour("#3b4652"))
            cr.fill()
        cr.rectangle(x + width / 2 - 1.5, y - 5, 3, 5)
        set_colour(cr, shade(TIMBER, -0.2))
        cr.fill()
    # Roof: front slope lit, ridge, back slope in shade.
    top = y - wall_height
    polygon(cr, [(x - 1.5, top), (x + width + 1.5, top), (x + width + depth + 1, top - depth * 0.6 - roof_height * 0.35),
                 (x + depth * 0.5 + width, top - roof_height), (x + depth * 0.5 - 1, top - roof_height)])
    fill_outlined(cr, roof, 1.0)
    polygon(cr, [(x + width + 1.5, top), (x + width + depth + 1, top - depth * 0.6 - roof_height * 0.35),
                 (x + depth * 0.5 + width, top - roof_height)])
    fill_outlined(cr, shade(roof, -0.3), 1.0)
    line(cr, [(x + 1, top - 1.5), (x + width, top - 1.5)], with_alpha(shade(roof, 0.3), 0.8), 1)


CITY_LAYOUTS = [
    [(16, 46, 16, 8, 10, 9), (40, 40, 14, 7, 12, 8), (12, 70, 14, 7, 9, 8), (34, 66, 18, 8, 11, 9),
     (56, 62, 12, 6, 10, 7)],
    [(18, 44, 14, 7, 11, 8), (46, 46, 12, 6, 9, 7), (10, 68, 16, 8, 10, 9), (52, 72, 14, 7, 10, 8)],
]


def _church(cr, x, y):
    _house(cr, x, y, 12, 6, 12, 8, WALL, ROOF_DARK)
    cr.rectangle(x - 6, y - 24, 7, 24)
    fill_outlined(cr, shade(WALL, -0.05), 1.0)
    polygon(cr, [(x - 7, y - 24), (x - 2.5, y - 36), (x + 2, y - 24)])
    fill_outlined(cr, ROOF_DARK, 1.0)
    ellipse(cr, x - 2.5, y - 18, 1.6, 1.6)
    set_colour(cr, hex_colour("#3b4652"))
    cr.fill()


def draw_city(canvas, variation, mini):
    cr = canvas.cr
    if mini:
        for x, y, w, h in ((14, 30, 22, 18), (40, 36, 24, 20), (20, 54, 28, 18)):
            cr.rectangle(x, y, w, h)
            set_colour(cr, ROOF)
            cr.fill()
        return
    for x, y, width, depth, wall, roof in sorted(CITY_LAYOUTS[variation], key=lambda house: house[1]):
        _house(cr, x, y, width, depth, wall, roof)
    if variation == 1:
        _church(cr, 38, 64)


def _smoke(cr, x, y, seed):
    random_source = rng("smoke", seed)
    for i in range(4):
        r = 2.5 + i * 1.2
        sx = x + i * 3 + random_source.uniform(-1, 1)
        sy = y - i * 5
        ellipse(cr, sx, sy, r, r * 0.85)
        set_colour(cr, with_alpha(hex_colour("#b8b4ac"), 0.8 - i * 0.15))
        cr.fill()


def draw_factory(canvas, mini):
    cr = canvas.cr
    brick = hex_colour("#9a4a34")
    if mini:
        cr.rectangle(12, 34, 54, 34)
        set_colour(cr, CONCRETE_DARK)
        cr.fill()
        cr.rectangle(50, 12, 8, 24)
        set_colour(cr, brick)
        cr.fill()
        return
    # The chimney, behind the hall.
    _shadow_ellipse(cr, 58, 40, 6, 2)
    cr.rectangle(51, 10, 7, 30)
    lit_fill(cr, brick, 51, 10, 58, 40)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1)
    cr.stroke()
    for band in (13, 16):
        line(cr, [(51, band), (58, band)], shade(brick, -0.4), 1, cairo.LINE_CAP_BUTT)
    _smoke(cr, 56, 6, "factory")
    # The hall: brick walls under a sawtooth roof.
    _shadow_ellipse(cr, 44, 70, 32, 4)
    polygon(cr, [(62, 68), (70, 63), (70, 45), (62, 50)])
    fill_outlined(cr, shade(brick, -0.35), 1.0)
    cr.rectangle(10, 50, 52, 18)
    fill_outlined(cr, brick, 1.0)
    for x in range(14, 60, 8):
        cr.rectangle(x, 54, 4, 5)
        set_colour(cr, hex_colour("#e8d48a"))
        cr.fill()
    cr.rectangle(30, 58, 10, 10)
    fill_outlined(cr, shade(TIMBER, -0.2), 1.0)
    for i in range(4):
        x = 10 + i * 13
        polygon(cr, [(x, 50), (x + 13, 50), (x + 13 + 3, 45), (x + 3, 40)])
        fill_outlined(cr, CONCRETE_DARK, 1.0)
        polygon(cr, [(x + 3, 40), (x + 16, 45), (x + 16, 42), (x + 5, 38)])
        fill_outlined(cr, hex_colour("#9fb4c4"), 0.8)


def draw_airport(canvas, mini):
    cr = canvas.cr
    if mini:
        polygon(cr, [(6, 60), (70, 28), (74, 36), (10, 68)])
        set_colour(cr, CONCRETE)
        cr.fill()
        cr.rectangle(16, 22, 30, 20)
        set_colour(cr, STEEL)
        cr.fill()
        return
    # The grass strip, mown lighter, and its edge markers.
    polygon(cr, [(4, 62), (68, 30), (74, 40), (10, 72)])
    set_colour(cr, with_alpha(hex_colour("#b9c98a"), 0.9))
    cr.fill()
    for t in (0.15, 0.35, 0.55, 0.75, 0.95):
        for side in ((4, 62), (10, 72)):
            x = side[0] + 64 * t
            y = side[1] - 32 * t
            cr.rectangle(x - 1, y - 1, 2.5, 2.5)
            set_colour(cr, hex_colour("#f2efe6"))
            cr.fill()
    # The hangar: a curved roof of corrugated steel.
    _shadow_ellipse(cr, 36, 47, 22, 3.5)
    cr.move_to(14, 46)
    cr.curve_to(14, 24, 50, 24, 50, 46)
    cr.close_path()
    lit_fill(cr, STEEL, 14, 24, 50, 46)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.1)
    cr.stroke()
    for x in range(18, 48, 4):
        line(cr, [(x, 46), (x, 33 - abs(x - 32) * 0.2)], with_alpha(STEEL_DARK, 0.5), 0.8)
    polygon(cr, [(24, 46), (24, 36), (40, 36), (40, 46)])
    fill_outlined(cr, hex_colour("#2c2a28"), 1.0)
    # The windsock.
    line(cr, [(60, 52), (60, 28)], OUTLINE, 2.2)
    line(cr, [(60, 52), (60, 28)], hex_colour("#e8e4d8"), 1.0)
    polygon(cr, [(60, 28), (71, 30), (70, 33), (60, 33)])
    fill_outlined(cr, hex_colour("#e27b2e"), 0.9)
    line(cr, [(64, 28.6), (64, 33)], hex_colour("#f4f0e6"), 1.2)


def draw_seaport(canvas, mini):
    cr = canvas.cr
    if mini:
        cr.rectangle(8, 50, 62, 22)
        set_colour(cr, CONCRETE)
        cr.fill()
        cr.rectangle(18, 28, 26, 22)
        set_colour(cr, ROOF)
        cr.fill()
        return
    # A stone quay along the bottom of the tile with water lapping at it.
    polygon(cr, [(8, 62), (70, 62), (70, 74), (8, 74)])
    set_colour(cr, with_alpha(WATER, 0.9))
    cr.fill()
    polygon(cr, [(6, 58), (72, 58), (72, 64), (6, 64)])
    fill_outlined(cr, CONCRETE, 1.0)
    for x in range(10, 70, 8):
        line(cr, [(x, 58.5), (x, 63.5)], with_alpha(CONCRETE_DARK, 0.7), 0.8)
    for x in (14, 40, 64):
        rounded_rect(cr, x - 1.5, 55, 3, 4, 1)
        fill_outlined(cr, RUBBER_DARK, 0.8)
    line(cr, [(10, 68), (26, 68)], with_alpha(hex_colour("#d6ecf4"), 0.7), 1)
    line(cr, [(40, 71), (58, 71)], with_alpha(hex_colour("#d6ecf4"), 0.6), 1)
    # The warehouse and the crane.
    _house(cr, 12, 54, 26, 8, 12, 7, hex_colour("#c8b48c"), hex_colour("#6b7a82"), windows=False)
    cr.rectangle(20, 46, 8, 8)
    set_colour(cr, shade(TIMBER, -0.3))
    cr.fill()
    line(cr, [(54, 56), (54, 24)], OUTLINE, 3.2)
    line(cr, [(54, 56), (54, 24)], hex_colour("#c26a2e"), 1.8)
    line(cr, [(50, 28), (68, 22)], OUTLINE, 3.2)
    line(cr, [(50, 28), (68, 22)], hex_colour("#c26a2e"), 1.8)
    line(cr, [(66, 23), (66, 40)], OUTLINE, 0.9)
    cr.rectangle(63, 40, 6, 5)
    fill_outlined(cr, TIMBER, 0.9)
    polygon(cr, [(49, 56), (59, 56), (57, 52), (51, 52)])
    fill_outlined(cr, STEEL_DARK, 1.0)


RUBBER_DARK = hex_colour("#2a2826")


def draw_capital(canvas, team, mini):
    cr = canvas.cr
    colours = team_colours(team)
    if mini:
        cr.rectangle(10, 34, 58, 36)
        set_colour(cr, WALL)
        cr.fill()
        ellipse(cr, 39, 34, 15, 15)
        set_colour(cr, colours["main"] if team != "neutral" else WALL_DARK)
        cr.fill()
        return
    _shadow_ellipse(cr, 44, 72, 32, 4)
    if team == "allies":
        # A palace with a blue dome and a portico of columns.
        _house(cr, 8, 72, 20, 6, 16, 6, WALL, colours["dark"])
        _house(cr, 50, 72, 20, 6, 16, 6, WALL, colours["dark"])
        cr.rectangle(24, 46, 30, 26)
        fill_outlined(cr, shade(WALL, 0.05), 1.1)
        for x in range(27, 53, 5):
            cr.rectangle(x, 54, 2.4, 18)
            set_colour(cr, shade(WALL, -0.25))
            cr.fill()
        polygon(cr, [(22, 54), (39, 45), (56, 54)])
        fill_outlined(cr, WALL, 1.0)
        cr.rectangle(32, 34, 14, 12)
        fill_outlined(cr, WALL, 1.0)
        cr.move_to(30, 35)
        cr.curve_to(30, 18, 48, 18, 48, 35)
        cr.close_path()
        lit_fill(cr, colours["main"], 30, 18, 48, 35)
        set_colour(cr, OUTLINE)
        cr.set_line_width(1.1)
        cr.stroke()
        line(cr, [(39, 21), (39, 13)], OUTLINE, 2)
        ellipse(cr, 39, 12, 2, 2)
        fill_outlined(cr, BRASS, 0.8)
    elif team == "axis":
        # A fortress: a keep between two round towers, red roofs.
        cr.rectangle(14, 46, 50, 26)
        fill_outlined(cr, shade(WALL_DARK, 0.1), 1.1)
        for x in range(14, 64, 6):
            cr.rectangle(x, 42, 3.5, 4)
            fill_outlined(cr, shade(WALL_DARK, 0.1), 0.8)
        cr.rectangle(33, 58, 12, 14)
        fill_outlined(cr, shade(TIMBER, -0.3), 1.0)
        for tx in (16, 62):
            cr.rectangle(tx - 7, 34, 14, 38)
            lit_fill(cr, WALL_DARK, tx - 7, 34, tx + 7, 72)
            set_colour(cr, OUTLINE)
            cr.set_line_width(1.1)
            cr.stroke()
            polygon(cr, [(tx - 9, 35), (tx, 20), (tx + 9, 35)])
            fill_outlined(cr, colours["main"], 1.1)
        cr.rectangle(30, 28, 18, 20)
        lit_fill(cr, WALL_DARK, 30, 28, 48, 48)
        set_colour(cr, OUTLINE)
        cr.set_line_width(1.1)
        cr.stroke()
        polygon(cr, [(28, 29), (39, 14), (50, 29)])
        fill_outlined(cr, colours["dark"], 1.1)
        for x in (35, 41):
            cr.rectangle(x, 34, 2.5, 4)
            set_colour(cr, OUTLINE)
            cr.fill()
    else:
        # A town hall with a clock tower.
        _house(cr, 10, 72, 22, 7, 14, 8, WALL, ROOF)
        _house(cr, 46, 72, 22, 7, 14, 8, WALL, ROOF)
        cr.rectangle(30, 30, 18, 42)
        lit_fill(cr, WALL, 30, 30, 48, 72)
        set_colour(cr, OUTLINE)
        cr.set_line_width(1.1)
        cr.stroke()
        ellipse(cr, 39, 40, 5, 5)
        fill_outlined(cr, hex_colour("#f4f0e2"), 1.0)
        line(cr, [(39, 40), (39, 37)], OUTLINE, 0.9)
        line(cr, [(39, 40), (41.5, 41)], OUTLINE, 0.9)
        polygon(cr, [(28, 31), (39, 16), (50, 31)])
        fill_outlined(cr, hex_colour("#5e7468"), 1.1)
        cr.rectangle(35, 60, 8, 12)
        fill_outlined(cr, shade(TIMBER, -0.3), 1.0)


def draw_flag(canvas, team, capturing, mini):
    """The owner's flag on a building: on its pole's top, or lowered halfway
    and drooping while the building is being captured."""
    cr = canvas.cr
    colours = team_colours(team)
    if mini:
        # Large, so that the owner shows on the mini map.
        top = 30 if capturing else 12
        cr.rectangle(14, top, 34, 26)
        set_colour(cr, colours["main"] if team != "neutral" else hex_colour("#f0ede2"))
        cr.fill()
        return
    pole_x, pole_top, pole_bottom = 17, 6, 40
    line(cr, [(pole_x + 1, pole_bottom), (pole_x + 1, pole_top)], (0, 0, 0, 0.3), 2)
    line(cr, [(pole_x, pole_bottom), (pole_x, pole_top)], OUTLINE, 2.6)
    line(cr, [(pole_x, pole_bottom), (pole_x, pole_top)], hex_colour("#d8d2bf"), 1.2)
    ellipse(cr, pole_x, pole_top - 1, 1.8, 1.8)
    fill_outlined(cr, BRASS, 0.8)
    flag_top = pole_top + (14 if capturing else 1)
    length = 20
    if capturing:
        points = [(pole_x, flag_top), (pole_x + length * 0.6, flag_top + 4), (pole_x + length * 0.8, flag_top + 12),
                  (pole_x + length * 0.35, flag_top + 10), (pole_x, flag_top + 11)]
    else:
        points = [(pole_x, flag_top), (pole_x + length * 0.5, flag_top + 1.5), (pole_x + length, flag_top - 0.5),
                  (pole_x + length, flag_top + 12), (pole_x + length * 0.5, flag_top + 13.5), (pole_x, flag_top + 12)]
    polygon(cr, points)
    base = colours["main"] if team != "neutral" else hex_colour("#f0ede2")
    lit_fill(cr, base, pole_x, flag_top, pole_x + length, flag_top + 12, 0.2, 0.25)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.0)
    cr.stroke()
    if team != "neutral" and not capturing:
        insignia(cr, team, pole_x + length * 0.5, flag_top + 6.3, 9)
    if capturing:
        # A white flag of the attackers' demand, run up above it.
        polygon(cr, [(pole_x, pole_top + 1), (pole_x + 9, pole_top + 3), (pole_x, pole_top + 7)])
        fill_outlined(cr, hex_colour("#f4f2ea"), 0.9)


# ---------------------------------------------------------------------------
# Files. Single pictures are one-frame animations; the battle map picks a
# variation per tile by the "probability:" percentages, the last file
# taking the rest.

STILL = 60   # the duration of a one-frame animation's frame (any positive value)
RIVER_FRAMES = 4
RIVER_FRAME_TIME = 10
LAKE_FRAME_TIME = 15

VARIATIONS = {
    # terrain: (drawing, probabilities of all but the last variation)
    "grass": (draw_grass, [55, 15, 15, None]),
    "forest": (draw_forest, [40, 30, None]),
    "mountains": (draw_mountains, [40, 30, None]),
    "city": (draw_city, [50, None]),
}


def _still(out, terrain_set, folder, stem, draw, probability=None):
    canvas = tile_canvas()
    draw(canvas)
    written = [save_png(canvas.surface, out, "%s/%s/%s.png" % (terrain_set, folder, stem))]
    written.append(save_anim(out, "%s/%s/%s.anim" % (terrain_set, folder, stem), [(stem + ".png", STILL)],
                             probability))
    return written


def make_variations(out, terrain_set, terrain):
    draw, probabilities = VARIATIONS[terrain]
    mini = terrain_set == "terrain_mini"
    written = []
    for variation, probability in enumerate(probabilities):
        written += _still(out, terrain_set, terrain, "%s%d" % (terrain, variation),
                          lambda canvas, v=variation: draw(canvas, v, mini), probability)
    return written


def make_buildings(out, terrain_set):
    mini = terrain_set == "terrain_mini"
    written = []
    written += _still(out, terrain_set, "factory", "factory0", lambda canvas: draw_factory(canvas, mini))
    written += _still(out, terrain_set, "airport", "airport0", lambda canvas: draw_airport(canvas, mini))
    written += _still(out, terrain_set, "seaport", "seaport0", lambda canvas: draw_seaport(canvas, mini))
    for team in ("allies", "axis", "neutral"):
        written += _still(out, terrain_set, "capital_city/" + team, "capital",
                          lambda canvas, t=team: draw_capital(canvas, t, mini))
        for capturing in (False, True):
            canvas = tile_canvas()
            draw_flag(canvas, team, capturing, mini)
            written.append(save_png(canvas.surface, out, "%s/flags/%s/%s.png" % (
                terrain_set, team, "capturing" if capturing else "flag")))
    canvas = tile_canvas()
    draw_fog(canvas, mini)
    written.append(save_png(canvas.surface, out, "%s/fog_of_war.png" % terrain_set))
    return written


def make_roads(out, terrain_set):
    mini = terrain_set == "terrain_mini"
    written = _still(out, terrain_set, "road", "road", lambda canvas: draw_road_hub(canvas, mini))
    for suffix in SUFFIXES:
        canvas = tile_canvas()
        draw_road(canvas, _suffix_directions(suffix), mini)
        written.append(save_png(canvas.surface, out, "%s/road/road_%s.png" % (terrain_set, suffix)))
    written += _still(out, terrain_set, "bridge", "bridge", lambda canvas: draw_bridge(canvas, ["l", "r"], mini))
    for suffix in SUFFIXES:
        canvas = tile_canvas()
        draw_bridge(canvas, _suffix_directions(suffix), mini)
        written.append(save_png(canvas.surface, out, "%s/bridge/bridge_%s.png" % (terrain_set, suffix)))
    return written


def make_rivers(out, terrain_set):
    """river.anim's frames w0.png to w3.png (w0.png alone in the mini set)
    are the river's own picture (for joins without a picture) and their
    names are spliced into the join pictures' names:
    river_<suffix>-w<k>.png.png."""
    mini = terrain_set == "terrain_mini"
    written = []
    frames = []
    # The mini map's water is flat colour: nothing to animate.
    for frame in range(1 if mini else RIVER_FRAMES):
        name = "w%d.png" % frame
        canvas = tile_canvas()
        draw_river_pool(canvas, frame, mini)
        written.append(save_png(canvas.surface, out, "%s/river/%s" % (terrain_set, name)))
        frames.append((name, RIVER_FRAME_TIME))
        for suffix in SUFFIXES:
            canvas = tile_canvas()
            draw_river(canvas, _suffix_directions(suffix), frame, mini)
            written.append(save_png(canvas.surface, out, "%s/river/river_%s-%s.png" % (terrain_set, suffix, name)))
    written.append(save_anim(out, "%s/river/river.anim" % terrain_set, frames))
    return written


def make_lake(out, terrain_set):
    """The lake's own animation, and the two cycles whose frame names (not
    pictures) the map splices into the shore and river-mouth pictures."""
    mini = terrain_set == "terrain_mini"
    written = []
    frames = []
    for frame in range(SHORE_FRAMES):
        name = "lake%d.png" % frame
        canvas = tile_canvas()
        draw_water(canvas, frame, mini)
        written.append(save_png(canvas.surface, out, "%s/lake/%s" % (terrain_set, name)))
        frames.append((name, LAKE_FRAME_TIME))
    written.append(save_anim(out, "%s/lake/lake.anim" % terrain_set, frames))
    written.append(save_anim(out, "%s/lake/transitions/transitions.anim" % terrain_set,
                             [("t%d.png" % frame, LAKE_FRAME_TIME) for frame in range(SHORE_FRAMES)]))
    written.append(save_anim(out, "%s/river/river_to_lake/river_to_lake.anim" % terrain_set,
                             [("m%d.png" % frame, RIVER_FRAME_TIME) for frame in range(SHORE_FRAMES)]))
    return written


def make_shores(out, terrain_set):
    mini = terrain_set == "terrain_mini"
    written = []
    for name, (edges, bank_edges) in sorted(SHORE_PIECES.items()):
        for frame in range(SHORE_FRAMES):
            canvas = tile_canvas()
            draw_shore(canvas, edges, bank_edges, frame, mini)
            written.append(save_png(canvas.surface, out, "%s/lake/transitions/lake-%s-t%d.png.png" % (
                terrain_set, name, frame)))
    return written


def make_river_mouths(out, terrain_set):
    mini = terrain_set == "terrain_mini"
    written = []
    for direction in DIRECTIONS:
        for frame in range(SHORE_FRAMES):
            canvas = tile_canvas()
            draw_river_mouth(canvas, direction, frame, mini)
            written.append(save_png(canvas.surface, out, "%s/river/river_to_lake/river_to_lake-%s-m%d.png.png" % (
                terrain_set, direction, frame)))
    return written


def jobs():
    result = []
    for terrain_set in SETS:
        weight = 3 if terrain_set == "terrain" else 1
        for terrain in sorted(VARIATIONS):
            result.append(("%s-%s" % (terrain_set, terrain), weight, make_variations, (terrain_set, terrain)))
        result.append(("%s-buildings" % terrain_set, weight, make_buildings, (terrain_set,)))
        result.append(("%s-roads" % terrain_set, weight * 2, make_roads, (terrain_set,)))
        result.append(("%s-rivers" % terrain_set, weight * 4, make_rivers, (terrain_set,)))
        result.append(("%s-lake" % terrain_set, weight, make_lake, (terrain_set,)))
        result.append(("%s-shores" % terrain_set, weight * 4, make_shores, (terrain_set,)))
        result.append(("%s-river-mouths" % terrain_set, weight * 2, make_river_mouths, (terrain_set,)))
    return result
