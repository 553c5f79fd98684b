"""The large pictures and the effects: the splash screen and its stars, the
Allied flag behind the menus, the campaign map with its flags, stars and
selection ring, the commanders' portraits, the capture and ambush banners,
the repair and heal effects and the objects of the menu backdrop (biplanes,
zeppelins, explosions, smoke, confetti, fireworks).
"""

import math
import os
import re

import cairo

from paint import (BRASS, BRASS_DARK, BRASS_LIGHT, FIRE, FIRE_DARK, FIRE_HOT, FOREST, FOREST_DARK, GRASS,
                   GRASS_DARK, GRASS_LIGHT, LEATHER, OUTLINE, PAPER, PAPER_DARK, ROCK, ROCK_DARK, ROCK_LIGHT,
                   SAND, SKIN, SKIN_SHADE, SMOKE, SNOW, STEEL, STEEL_DARK, STEEL_LIGHT, WATER, WATER_DARK,
                   WATER_LIGHT, WHITE, Canvas, ellipse, fill_outlined, hex_colour, insignia, line, lit_fill, mix,
                   paint_noise, polygon, rng, rounded_rect, save_anim, save_png, set_colour, shade, star_points,
                   stencil_text, stencil_width, team_colours, with_alpha)
import unit_art

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------------------
# The splash screen: a night sky seen through a window of clouds over the
# front, transparent where the drifting stars are meant to show.


def make_splash(out):
    canvas = Canvas(1024, 768)
    cr = canvas.cr
    # The sky is left transparent above the horizon's glow, so the game's
    # star images drift behind it; the land and the title are opaque.
    glow = cairo.LinearGradient(0, 380, 0, 560)
    glow.add_color_stop_rgba(0, 0.1, 0.12, 0.2, 0.0)
    glow.add_color_stop_rgba(1, 0.55, 0.3, 0.2, 0.9)
    cr.rectangle(0, 380, 1024, 180)
    cr.set_source(glow)
    cr.fill()
    # Searchlights from behind the hills, one of them holding a zeppelin.
    beams = []
    for x0, angle in ((200, 0.2), (860, -0.3)):
        top = (x0 + math.sin(angle) * 760, 700 - math.cos(angle) * 760)
        beams.append([(x0, 700), (top[0] - 44, top[1]), (top[0] + 44, top[1])])
        polygon(cr, beams[-1])
        beam = cairo.LinearGradient(x0, 700, top[0], top[1])
        beam.add_color_stop_rgba(0, 1, 0.95, 0.8, 0.4)
        beam.add_color_stop_rgba(1, 1, 0.95, 0.8, 0.0)
        cr.set_source(beam)
        cr.fill()

    def zeppelin():
        ellipse(cr, 640, 250, 120, 30)
        polygon(cr, [(530, 240), (505, 210), (545, 232)])
        polygon(cr, [(530, 260), (505, 290), (545, 268)])
        rounded_rect(cr, 610, 278, 50, 12, 4)

    zeppelin()
    set_colour(cr, hex_colour("#0e0f12"))
    cr.fill()
    # Where the beam holds it, the hull shows lit.
    cr.save()
    polygon(cr, beams[1])
    cr.clip()
    zeppelin()
    set_colour(cr, hex_colour("#6a655b"))
    cr.fill()
    for x in range(560, 760, 20):
        line(cr, [(x, 224), (x, 276)], with_alpha(hex_colour("#0e0f12"), 0.35), 1.2)
    cr.restore()
    random_source = rng("splash-hills")
    # Far hills, near hills, and the line of the trenches, over the beams' feet.
    for depth, (base, colour) in enumerate(((540, hex_colour("#2a2c34")), (600, hex_colour("#1c1d22")),
                                            (660, hex_colour("#121214")))):
        points = [(0, 768), (0, base)]
        for x in range(0, 1025, 32):
            points.append((x, base - random_source.uniform(0, 40 - depth * 10)))
        points.append((1024, 768))
        polygon(cr, points)
        set_colour(cr, colour)
        cr.fill()
    return [save_png(canvas.surface, out, "splash/splash.png")]


def make_stars(out):
    written = []
    for name, size in (("star_small", 8), ("star_medium", 16), ("star_large", 32)):
        canvas = Canvas(size, size)
        cr = canvas.cr
        c = size / 2.0
        glow = cairo.RadialGradient(c, c, 0, c, c, c)
        glow.add_color_stop_rgba(0, 1, 1, 0.95, 1)
        glow.add_color_stop_rgba(0.25, 1, 0.97, 0.85, 0.8)
        glow.add_color_stop_rgba(1, 1, 0.95, 0.8, 0)
        cr.set_source(glow)
        cr.paint()
        if size >= 16:
            for angle in (0, math.pi / 2):
                line(cr, [(c - c * 0.95 * math.cos(angle), c - c * 0.95 * math.sin(angle)),
                          (c + c * 0.95 * math.cos(angle), c + c * 0.95 * math.sin(angle))], (1, 1, 0.95, 0.7),
                     max(1.0, size / 16.0))
        written.append(save_png(canvas.surface, out, "splash/%s.png" % name))
    return written


# ---------------------------------------------------------------------------
# The Allied flag that waves behind the menus (the backdrop bends it).


EMBLEM_CENTRE = (256, 384)
BAND = (256, 256)     # top and height


def make_allied_flag(out):
    canvas = Canvas(1024, 768)
    cr = canvas.cr
    colours = team_colours("allies")
    cr.rectangle(0, 0, 1024, 768)
    set_colour(cr, colours["main"])
    cr.fill()
    paint_noise(cr, 1024, 768, 96, "flag-cloth", 0.18)
    # Three bands: the field, a deep blue band with the diamond, the field.
    # The band is dark, not white, because the menus write white text over
    # the flag; it is as high as the credits' longest page, so that no white
    # rule runs through their white letters.
    band_top, band_height = BAND
    cr.rectangle(0, band_top, 1024, band_height)
    set_colour(cr, colours["dark"])
    cr.fill()
    cr.save()
    cr.rectangle(0, band_top, 1024, band_height)
    cr.clip()
    paint_noise(cr, 1024, 768, 96, "flag-band", 0.18)
    cr.restore()
    for y in (band_top - 6, band_top + band_height + 2):
        cr.rectangle(0, y, 1024, 4)
        set_colour(cr, hex_colour("#f2efe6"))
        cr.fill()
    # The diamond with a thin white rim: a wide white one would be as hard
    # to read white text over as a white band. It stands towards the pole,
    # as the backdrop shows the flag (a little larger than the screen): the
    # credits are written right of the screen's middle, from x 440 on, and
    # stay clear of it.
    cx, cy = EMBLEM_CENTRE
    diamond = [(cx, cy - 150), (cx + 120, cy), (cx, cy + 150), (cx - 120, cy)]
    for colour, width in ((OUTLINE, 16), (hex_colour("#f2efe6"), 8)):
        polygon(cr, diamond)
        set_colour(cr, colour)
        cr.set_line_width(width)
        cr.set_line_join(cairo.LINE_JOIN_MITER)
        cr.stroke()
    insignia(cr, "allies", cx, cy, 300, edge=False)
    polygon(cr, star_points(cx, cy, 40, 16))
    fill_outlined(cr, hex_colour("#f2efe6"), 3)
    return [save_png(canvas.surface, out, "flags/allies.png")]


# ---------------------------------------------------------------------------
# The campaign map: the continent of the letters, four regions as
# docs/campaign.md places them, opaque everywhere.


def campaign_regions():
    """The regions' boxes from docs/campaign.md's table."""
    path = os.path.join(HERE, "..", "..", "docs", "campaign.md")
    regions = {}
    with open(path, encoding="utf-8") as doc:
        for row in doc:
            match = re.match(r"\|\s*([A-Z][^|]*?)\s*\|\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\s*\|", row)
            if match:
                name = match.group(1).split(":")[0].strip().lower()
                regions[name] = tuple(int(match.group(i)) for i in range(2, 6))
    assert set(regions) == {"eastern front", "western front", "northern front", "final assault"}, regions
    return regions


# The coasts, as outlines that the detail below roughens. The mainland
# runs off the chart to the west, east and south; its northern shore bends
# down into the Sound between the western and eastern fronts, a gulf comes
# up from the south under the heartland, and a strait parts it from the
# northern island, whose southern shore curves into a harbour between each
# two of the ports where the missions' flags stand. Flags stand with their
# feet 25 pixels under their point; the content test checks that each of
# them stands on land.
MAINLAND_COAST = [
    (-40, 300), (0, 284), (22, 246), (56, 224), (92, 230), (118, 252), (168, 270), (236, 264), (300, 258),
    (352, 266), (388, 286), (420, 306), (470, 318), (530, 316), (580, 302), (622, 286), (660, 268), (712, 262),
    (770, 270), (826, 258), (884, 264), (936, 250), (986, 258), (1064, 272),
    (1064, 808), (1064, 744), (1000, 740), (944, 750), (884, 740), (822, 754), (762, 742), (704, 724),
    (664, 700), (636, 676), (600, 650), (560, 638), (520, 642), (480, 652), (442, 670), (410, 694), (384, 716),
    (344, 726), (298, 738), (240, 730), (180, 744), (120, 736), (60, 746), (0, 738), (-40, 742),
]
ISLAND_COAST = [
    (234, 172), (254, 124), (290, 94), (350, 84), (420, 92), (480, 80), (560, 88), (640, 82), (720, 92),
    (784, 104), (818, 134), (826, 172), (802, 206), (752, 232), (712, 246), (689, 249), (666, 246), (644, 230),
    (633, 222), (622, 230), (600, 246), (577, 249), (554, 246), (532, 230), (521, 222), (510, 230), (488, 246),
    (465, 249), (442, 246), (420, 230), (409, 222), (398, 230), (376, 246), (353, 249), (330, 244), (296, 228),
    (262, 206),
]
# The lighthouse isles east of the island and a few rocks elsewhere.
ISLETS = [(862, 148, 16), (884, 190, 11), (850, 222, 8), (212, 214, 10), (188, 150, 7), (500, 726, 12),
          (972, 210, 7)]


def coastline(outline, seed, depth=5, roughness=0.16):
    """A closed outline roughened by halving every side and moving the new
    corner across the side, by less at each level: the headlands and coves
    of a coast instead of straight sides."""
    random_source = rng("coast", seed)
    points = list(outline)
    amount = roughness
    for _ in range(depth):
        rough = []
        for i, (x0, y0) in enumerate(points):
            x1, y1 = points[(i + 1) % len(points)]
            rough.append((x0, y0))
            dx, dy = x1 - x0, y1 - y0
            offset = random_source.uniform(-amount, amount)
            rough.append(((x0 + x1) / 2.0 - dy * offset, (y0 + y1) / 2.0 + dx * offset))
        points = rough
        amount *= 0.62
    return points


def islet(cx, cy, radius, seed):
    outline = [(cx + radius * math.cos(i * math.pi / 4), cy + 0.75 * radius * math.sin(i * math.pi / 4))
               for i in range(8)]
    return coastline(outline, seed, 4, 0.2)


def make_campaign_map(out):
    regions = campaign_regions()
    canvas = Canvas(1024, 768)
    cr = canvas.cr
    # The sea, with a chart's grid.
    sea = cairo.LinearGradient(0, 0, 1024, 768)
    sea.add_color_stop_rgba(0, *hex_colour("#5f8fa8"))
    sea.add_color_stop_rgba(1, *hex_colour("#3d6a86"))
    cr.set_source(sea)
    cr.paint()
    paint_noise(cr, 1024, 768, 48, "campaign-sea", 0.2)
    for x in range(0, 1024, 64):
        line(cr, [(x + 0.5, 0), (x + 0.5, 768)], with_alpha(WHITE, 0.07), 1)
    for y in range(0, 768, 64):
        line(cr, [(0, y + 0.5), (1024, y + 0.5)], with_alpha(WHITE, 0.07), 1)
    land = hex_colour("#b9b07a")
    mainland = coastline(MAINLAND_COAST, "mainland")
    island = coastline(ISLAND_COAST, "island")
    shapes = [(mainland, "mainland"), (island, "island")]
    shapes += [(islet(x, y, r, "islet%d" % i), "islet%d" % i) for i, (x, y, r) in enumerate(ISLETS)]

    def land_path():
        for outline, _ in shapes:
            polygon(cr, outline)

    # Shallows along every shore, then the land's shadow on the water.
    for width, alpha in ((26, 0.12), (14, 0.18)):
        land_path()
        set_colour(cr, with_alpha(WATER_LIGHT, alpha))
        cr.set_line_width(width)
        cr.set_line_join(cairo.LINE_JOIN_ROUND)
        cr.stroke()
    cr.save()
    cr.translate(3, 4)
    land_path()
    set_colour(cr, with_alpha(OUTLINE, 0.3))
    cr.fill()
    cr.restore()
    # The beach, the land with its grain, and the coast's ink line.
    land_path()
    set_colour(cr, hex_colour("#e8dca8"))
    cr.set_line_width(7)
    cr.stroke_preserve()
    set_colour(cr, land)
    cr.fill()
    for outline, seed in shapes:
        cr.save()
        polygon(cr, outline)
        cr.clip()
        paint_noise(cr, 1024, 768, 64, "campaign-land-" + seed, 0.3)
        cr.restore()
    land_path()
    set_colour(cr, shade(land, -0.55))
    cr.set_line_width(1.5)
    cr.stroke()

    # Each region's land, painted as the letters tell it.
    cr.save()
    polygon(cr, mainland)
    cr.clip()

    def tint(box, colour, seed, alpha=0.55):
        """The region's land colour, its edge roughened like a coast and
        feathered into its neighbours over four steps."""
        x, y, w, h = box
        for step in range(4):
            grow = 12 - step * 8
            outline = [(x - grow, y - grow), (x + w / 2.0, y - grow), (x + w + grow, y - grow),
                       (x + w + grow, y + h / 2.0), (x + w + grow, y + h + grow), (x + w / 2.0, y + h + grow),
                       (x - grow, y + h + grow), (x - grow, y + h / 2.0)]
            polygon(cr, coastline(outline, seed, 5, 0.2))
            set_colour(cr, with_alpha(colour, alpha / 4.0))
            cr.fill()

    tint(regions["eastern front"], GRASS, "east")
    tint(regions["western front"], hex_colour("#a4a86a"), "west")
    tint(regions["final assault"], hex_colour("#8c6f58"), "centre", 0.65)
    random_source = rng("campaign-features")
    # Eastern farmland: field strips and woods.
    ex, ey, ew, eh = regions["eastern front"]
    for _ in range(40):
        x = random_source.uniform(ex + 20, ex + ew - 40)
        y = random_source.uniform(ey + 20, ey + eh - 30)
        cr.save()
        cr.translate(x, y)
        cr.rotate(random_source.uniform(-0.4, 0.4))
        cr.rectangle(0, 0, random_source.uniform(16, 34), random_source.uniform(8, 16))
        set_colour(cr, with_alpha(random_source.choice([GRASS_LIGHT, hex_colour("#d8c878"), GRASS_DARK]), 0.55))
        cr.fill()
        cr.restore()
    for _ in range(26):
        x = random_source.uniform(ex + 20, ex + ew - 20)
        y = random_source.uniform(ey + 20, ey + eh - 20)
        ellipse(cr, x, y, 7, 6)
        set_colour(cr, with_alpha(FOREST, 0.85))
        cr.fill()
    # Western hills.
    wx, wy, ww, wh = regions["western front"]
    for _ in range(30):
        x = random_source.uniform(wx + 20, wx + ww - 20)
        y = random_source.uniform(wy + 30, wy + wh - 10)
        cr.move_to(x - 12, y)
        cr.curve_to(x - 6, y - 10, x + 6, y - 10, x + 12, y)
        set_colour(cr, with_alpha(ROCK_DARK, 0.6))
        cr.set_line_width(2)
        cr.stroke()
    # The heartland's mountains ring.
    mx, my, mw, mh = regions["final assault"]
    peaks = []
    for i in range(26):
        angle = i * 2 * math.pi / 26 + random_source.uniform(-0.08, 0.08)
        reach = random_source.uniform(0.36, 0.47)
        peaks.append((mx + mw / 2.0 + math.cos(angle) * mw * reach, my + mh / 2.0 + math.sin(angle) * mh * reach,
                      random_source.uniform(0.7, 1.25)))
    # Farther peaks first, so the nearer ones overlap them.
    for x, y, size in sorted(peaks, key=lambda peak: peak[1]):
        polygon(cr, [(x - 9 * size, y + 6 * size), (x - 1, y - 10 * size), (x + 9 * size, y + 6 * size)])
        set_colour(cr, ROCK)
        cr.fill_preserve()
        set_colour(cr, with_alpha(OUTLINE, 0.6))
        cr.set_line_width(1)
        cr.stroke()
        polygon(cr, [(x - 9 * size, y + 6 * size), (x - 1, y - 10 * size), (x + 1, y + 6 * size)])
        set_colour(cr, with_alpha(ROCK_LIGHT, 0.5))
        cr.fill()
        polygon(cr, [(x - 3.6 * size, y - 3.6 * size), (x - 1, y - 10 * size), (x + 2.6 * size, y - 3.6 * size)])
        set_colour(cr, SNOW)
        cr.fill()
    # Rivers from the heartland: east and west off the chart, south into the gulf.
    for points in (((mx + mw / 2.0, my + mh * 0.6), (ex + 60, ey + eh * 0.55), (ex + ew + 20, ey + eh * 0.6)),
                   ((mx + mw / 2.0, my + mh * 0.4), (wx + ww - 40, wy + wh * 0.35), (wx - 30, wy + wh * 0.5)),
                   ((mx + mw * 0.58, my + mh * 0.72), (mx + mw * 0.7, my + mh), (mx + mw * 0.62, my + mh + 40))):
        cr.move_to(*points[0])
        cr.curve_to(points[0][0], points[1][1], points[1][0], points[1][1], points[2][0], points[2][1])
        set_colour(cr, with_alpha(WATER_DARK, 0.9))
        cr.set_line_width(3)
        cr.stroke()
    cr.restore()
    # The island's southern ports and its hills.
    ix, iy, iw, ih = regions["northern front"]
    cr.save()
    polygon(cr, island)
    cr.clip()
    tint(regions["northern front"], GRASS_DARK, "north", 0.5)
    for _ in range(14):
        x = random_source.uniform(ix + 40, ix + iw - 40)
        y = random_source.uniform(iy + 30, iy + ih * 0.55)
        cr.move_to(x - 10, y)
        cr.curve_to(x - 5, y - 8, x + 5, y - 8, x + 10, y)
        set_colour(cr, with_alpha(ROCK_DARK, 0.55))
        cr.set_line_width(2)
        cr.stroke()
    cr.restore()
    # A pier in each harbour between the island's ports.
    for x in (409, 521, 633):
        line(cr, [(x, 218), (x, 234)], OUTLINE, 4)
        line(cr, [(x, 218), (x, 233)], hex_colour("#b8a67e"), 2)
    # Capitals: the Allied one on the eastern coast, the Central fortress in the heart.
    for x, y, team in ((ex + ew - 40, ey + eh * 0.3, "allies"), (mx + mw / 2.0, my + mh / 2.0, "axis")):
        ellipse(cr, x, y, 12, 12)
        fill_outlined(cr, PAPER, 2)
        polygon(cr, star_points(x, y, 9, 4))
        fill_outlined(cr, team_colours(team)["main"], 1)
    # A compass rose in the sea, and the chart's frame.
    cx, cy = 96, 110
    polygon(cr, star_points(cx, cy, 34, 8, points=4))
    fill_outlined(cr, with_alpha(PAPER, 0.85), 1.5)
    polygon(cr, star_points(cx, cy, 20, 6, points=4, rotation=-math.pi / 4))
    fill_outlined(cr, with_alpha(BRASS, 0.9), 1.2)
    cr.rectangle(3, 3, 1018, 762)
    set_colour(cr, hex_colour("#3a2e20"))
    cr.set_line_width(6)
    cr.stroke()
    cr.rectangle(8, 8, 1008, 752)
    set_colour(cr, with_alpha(BRASS, 0.7))
    cr.set_line_width(1.5)
    cr.stroke()
    return [save_png(canvas.surface, out, "gui/campaign_map/map.png")]


FLAG_W, FLAG_H = 110, 76


def _mission_flag(cr, team, wave, raised):
    """A mission's flag on the campaign map: a pole on a little mound, its
    flag waving; raised runs 0 (bare pole) to 1 (at the top)."""
    colours = team_colours(team)
    ellipse(cr, 58, 66, 22, 6)
    set_colour(cr, (0, 0, 0, 0.3))
    cr.fill()
    ellipse(cr, 55, 63, 18, 5)
    fill_outlined(cr, hex_colour("#7a6a48"), 1.2)
    line(cr, [(46, 63), (46, 10)], OUTLINE, 3.4)
    line(cr, [(46, 63), (46, 10)], hex_colour("#d8d2bf"), 1.6)
    ellipse(cr, 46, 9, 2.4, 2.4)
    fill_outlined(cr, BRASS, 1)
    top = 12 + (1 - raised) * 36
    points = []
    for i in range(9):
        x = 47 + i * 4
        points.append((x, top + 2.5 * math.sin(wave + i * 0.7) * (i / 8.0)))
    bottom = [(x, y + 18) for x, y in reversed(points)]
    polygon(cr, points + bottom)
    lit_fill(cr, colours["main"], 47, top, 80, top + 18, 0.25, 0.3)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.2)
    cr.stroke()
    insignia(cr, team, 63, top + 9 + 1.2 * math.sin(wave + 3), 11)


def make_campaign_flags(out):
    written = []
    for team in ("allies", "axis"):
        folder = "gui/campaign_map/flag/%s/" % team
        idle = []
        for frame in range(8):
            canvas = Canvas(FLAG_W, FLAG_H)
            _mission_flag(canvas.cr, team, frame * math.pi / 4, 1.0)
            name = "idle%d.png" % frame
            written.append(save_png(canvas.surface, out, folder + name))
            idle.append((name, 6))
        written.append(save_anim(out, folder + "idle.anim", idle))
        capture = []
        for frame in range(12):
            canvas = Canvas(FLAG_W, FLAG_H)
            _mission_flag(canvas.cr, team, frame * math.pi / 4, frame / 11.0)
            name = "capture%d.png" % frame
            written.append(save_png(canvas.surface, out, folder + name))
            capture.append((name, 5))
        written.append(save_anim(out, folder + "capture.anim", capture))
    # The stars under a flag: off, on, and the moment one is won.
    folder = "gui/campaign_map/flag/star/"
    frames = {}
    for name, scale, glow in (("off1", 1.0, 0), ("on1", 1.0, 0), ("on2", 1.0, 0.5), ("show1", 0.3, 1.0),
                              ("show2", 0.6, 1.0), ("show3", 0.9, 0.9), ("show4", 1.25, 0.7), ("show5", 1.1, 0.4),
                              ("show6", 1.0, 0.2)):
        canvas = Canvas(16, 16)
        cr = canvas.cr
        if glow:
            halo = cairo.RadialGradient(8, 8, 0, 8, 8, 8)
            halo.add_color_stop_rgba(0, 1, 0.95, 0.6, 0.8 * glow)
            halo.add_color_stop_rgba(1, 1, 0.95, 0.6, 0)
            cr.set_source(halo)
            cr.paint()
        polygon(cr, star_points(8, 8.5, 7.2 * scale, 3.0 * scale))
        if name.startswith("off"):
            fill_outlined(cr, hex_colour("#4a4842"), 1.0)
        else:
            fill_outlined(cr, BRASS_LIGHT if name == "on2" else BRASS, 1.0)
        written.append(save_png(canvas.surface, out, folder + name + ".png"))
        frames[name] = name + ".png"
    written.append(save_anim(out, folder + "off.anim", [(frames["off1"], 60)]))
    written.append(save_anim(out, folder + "on.anim", [(frames["on1"], 50), (frames["on2"], 10)]))
    written.append(save_anim(out, folder + "show.anim", [(frames["show%d" % i], 4) for i in range(1, 7)]))
    # The ring round the chosen flag.
    folder = "gui/campaign_map/flag/selection/"
    ring = []
    for frame in range(8):
        canvas = Canvas(FLAG_W, FLAG_H)
        cr = canvas.cr
        t = frame / 8.0
        grow = 2.0 * math.sin(t * 2 * math.pi)
        ellipse(cr, 55, 63, 40 + grow, 11 + grow * 0.3)
        set_colour(cr, OUTLINE)
        cr.set_line_width(4.5)
        cr.stroke()
        cr.set_dash([10, 6], t * 16)
        ellipse(cr, 55, 63, 40 + grow, 11 + grow * 0.3)
        set_colour(cr, BRASS_LIGHT)
        cr.set_line_width(2.5)
        cr.stroke()
        cr.set_dash([])
        name = "selection%d.png" % (frame + 1)
        written.append(save_png(canvas.surface, out, folder + name))
        ring.append((name, 6))
    written.append(save_anim(out, folder + "selection.anim", ring))
    # The quit button.
    canvas = Canvas(40, 40)
    cr = canvas.cr
    rounded_rect(cr, 3, 3, 35, 35, 7)
    set_colour(cr, (0, 0, 0, 0.4))
    cr.fill()
    rounded_rect(cr, 1.5, 1.5, 35, 35, 7)
    lit_fill(cr, hex_colour("#8a2f24"), 0, 0, 40, 40, 0.3, 0.35)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.3)
    cr.stroke()
    for a, b in (((12, 12), (27, 27)), ((12, 27), (27, 12))):
        line(cr, [a, b], OUTLINE, 5)
        line(cr, [a, b], PAPER, 2.8)
    written.append(save_png(canvas.surface, out, "gui/campaign_map/quit.png"))
    return written


# ---------------------------------------------------------------------------
# Portraits of the commanders who speak in the missions: head and shoulders
# over the army's colour, lit from the top left. Each is told apart at a
# glance by the headgear, the hair on the face and what the tunic carries.

PORTRAITS = {
    # The sergeant: young and clean-shaven, in a steel helmet with its chin
    # strap, three chevrons on the sleeve.
    "sergeant": dict(team="allies", headgear="helmet", face=(28, 34), hair="#6a4a2c", beard=None, age=0,
                     stars=0, uniform="cloth", extras=("chevrons",)),
    # The colonel: a neat moustache and round spectacles under a peaked cap.
    "colonel": dict(team="allies", headgear="peaked", face=(29, 35), hair="#5a4530", beard="moustache", age=1,
                    stars=2, uniform="main", extras=("spectacles", "tabs")),
    # The general: heavy, grey, a walrus moustache, braid on his peak and
    # medals on his chest.
    "general": dict(team="allies", headgear="peaked_braid", face=(32, 36), hair="#c9c5b8", beard="walrus",
                    age=2, stars=3, uniform="main", extras=("medals", "epaulettes")),
    # The air marshal: a leather flying helmet with goggles pushed up, a
    # white scarf and the wings on his chest.
    "air_marshal": dict(team="allies", headgear="flying", face=(28, 35), hair="#8a6a44", beard="thin", age=1,
                        stars=3, uniform="light", extras=("scarf", "wings")),
    # The admiral: a white-topped naval cap, a full white beard and a
    # double row of brass buttons on navy blue.
    "admiral": dict(team="allies", headgear="naval", face=(30, 35), hair="#e4e0d4", beard="full", age=2,
                    stars=4, uniform="navy", extras=("buttons", "epaulettes")),
    # The enemy general: a tall cap, upturned moustache, a monocle and a
    # duelling scar, and a frown.
    "enemy_general": dict(team="axis", headgear="tall", face=(28, 37), hair="#3a3330", beard="upturned", age=2,
                          stars=3, uniform="dark", extras=("monocle", "scar", "medals", "frown")),
}

NAVY = hex_colour("#1e2a44")


def _portrait_uniform(colours, kind):
    return {"cloth": colours["cloth"], "main": shade(colours["main"], -0.2), "dark": shade(colours["dark"], 0.1),
            "light": hex_colour("#5b7fa8"), "navy": NAVY}[kind]


def _portrait_tunic(cr, person, colours):
    uniform = _portrait_uniform(colours, person["uniform"])
    extras = person["extras"]
    cr.move_to(6, 200)
    cr.curve_to(10, 152, 46, 140, 80, 140)
    cr.curve_to(114, 140, 150, 152, 154, 200)
    cr.close_path()
    lit_fill(cr, uniform, 6, 140, 154, 200)
    set_colour(cr, OUTLINE)
    cr.set_line_width(2)
    cr.stroke()
    # The collar, closed high, with the shirt and tie showing or not.
    if "scarf" in extras:
        cr.move_to(56, 138)
        cr.curve_to(66, 156, 94, 156, 104, 138)
        cr.curve_to(100, 150, 94, 160, 88, 176)
        cr.line_to(78, 166)
        cr.curve_to(70, 160, 60, 150, 56, 138)
        lit_fill(cr, WHITE, 56, 138, 104, 176, 0.0, 0.18)
        set_colour(cr, OUTLINE)
        cr.set_line_width(1.5)
        cr.stroke()
    else:
        polygon(cr, [(64, 140), (80, 170), (96, 140)])
        fill_outlined(cr, PAPER if person["uniform"] != "dark" else shade(uniform, -0.3), 1.5)
        if person["uniform"] != "dark":
            polygon(cr, [(77, 148), (83, 148), (84, 170), (80, 174), (76, 170)])
            fill_outlined(cr, shade(uniform, -0.35), 1)
        for side in (-1, 1):
            polygon(cr, [(80 + side * 16, 138), (80 + side * 3, 170), (80 + side * 28, 150)])
            lit_fill(cr, shade(uniform, 0.08), 60, 138, 100, 170)
            set_colour(cr, OUTLINE)
            cr.set_line_width(1.4)
            cr.stroke()
    if "tabs" in extras:
        for x in (62, 98):
            rounded_rect(cr, x - 5, 150, 10, 6, 1.5)
            fill_outlined(cr, colours["light"], 1)
    if "epaulettes" in extras:
        for x in (26, 134):
            rounded_rect(cr, x - 14, 150, 28, 9, 4)
            lit_fill(cr, BRASS, x - 14, 150, x + 14, 159)
            set_colour(cr, OUTLINE)
            cr.set_line_width(1.2)
            cr.stroke()
            for i in range(5):
                line(cr, [(x - 12 + i * 6, 159), (x - 12 + i * 6, 165)], BRASS_DARK, 1.4)
    if "buttons" in extras:
        for row in range(3):
            for x in (68, 92):
                ellipse(cr, x, 178 + row * 10, 2.6, 2.6)
                fill_outlined(cr, BRASS, 0.8)
    if "chevrons" in extras:
        for i in range(3):
            y = 168 + i * 6
            line(cr, [(18, y), (28, y + 6), (38, y)], OUTLINE, 4)
            line(cr, [(18, y), (28, y + 6), (38, y)], BRASS, 2)
    if "medals" in extras:
        for i, ribbon in enumerate(("#8a2a2a", "#2a5a8a", "#d8c060")):
            x = 104 + i * 11
            cr.rectangle(x, 166, 9, 6)
            fill_outlined(cr, hex_colour(ribbon), 0.8)
            ellipse(cr, x + 4.5, 180, 3.6, 3.6)
            fill_outlined(cr, BRASS, 0.8)
    if "wings" in extras:
        for side in (-1, 1):
            cr.move_to(118, 172)
            cr.curve_to(118 + side * 8, 164, 118 + side * 16, 164, 118 + side * 20, 166)
            cr.curve_to(118 + side * 14, 172, 118 + side * 8, 176, 118, 176)
            fill_outlined(cr, BRASS, 0.8)
    # Rank stars low on the left, the army's badge on the right breast
    # unless medals or wings are there.
    for i in range(person["stars"]):
        polygon(cr, star_points(34 + i * 9, 186, 4, 1.8))
        fill_outlined(cr, BRASS, 0.8)
    if "medals" in extras or "wings" in extras:
        insignia(cr, person["team"], 48, 170, 14)
    else:
        insignia(cr, person["team"], 124, 184, 14)


def _portrait_face(cr, person):
    rx, ry = person["face"]
    hair = hex_colour(person["hair"])
    extras = person["extras"]
    # Neck, then the ears behind the face.
    cr.rectangle(68, 116, 24, 28)
    fill_outlined(cr, SKIN_SHADE, 1.5)
    for side in (-1, 1):
        ellipse(cr, 80 + side * (rx + 1), 102, 5, 8)
        fill_outlined(cr, SKIN_SHADE if side > 0 else SKIN, 1.5)
    # Short hair at the temples under any headgear.
    for side in (-1, 1):
        ellipse(cr, 80 + side * (rx - 3), 86, 6, 10)
        set_colour(cr, hair)
        cr.fill()
    ellipse(cr, 80, 100, rx, ry)
    lit_fill(cr, SKIN, 80 - rx, 100 - ry, 80 + rx, 100 + ry, 0.15, 0.2)
    # The far cheek in shade: the light comes from the top left.
    cr.save()
    cr.clip_preserve()
    cr.new_path()
    ellipse(cr, 80 + rx * 1.25, 108, rx * 0.9, ry * 1.1)
    set_colour(cr, with_alpha(SKIN_SHADE, 0.45))
    cr.fill()
    cr.restore()
    ellipse(cr, 80, 100, rx, ry)
    set_colour(cr, OUTLINE)
    cr.set_line_width(2)
    cr.stroke()
    # Eyes and brows.
    brow = shade(hair, -0.25) if person["age"] < 2 else shade(hair, -0.05)
    for side in (-1, 1):
        ex = 80 + side * 12
        ellipse(cr, ex, 98, 4.2, 2.6)
        set_colour(cr, WHITE)
        cr.fill()
        ellipse(cr, ex + 0.8, 98, 2.1, 2.3)
        set_colour(cr, OUTLINE)
        cr.fill()
        line(cr, [(ex - 5, 96.5), (ex + 5, 96.5)], with_alpha(OUTLINE, 0.6), 1)
        inner, outer = (ex - side * 6, ex + side * 6)
        if "frown" in extras:
            line(cr, [(outer, 88), (inner, 92)], brow, 3.2)
        else:
            thick = 3.4 if person["age"] >= 2 else 2.4
            line(cr, [(inner, 91), (outer, 90 - person["age"] * 0.5)], brow, thick)
    # Nose, lit on its left.
    cr.move_to(80, 99)
    cr.curve_to(78, 106, 75, 111, 77, 113)
    cr.curve_to(80, 115, 84, 114, 85, 112)
    set_colour(cr, SKIN_SHADE)
    cr.set_line_width(1.6)
    cr.stroke()
    # Age: lines on the brow and beside the nose.
    for i in range(person["age"]):
        line(cr, [(70, 82 + i * 4), (90, 81 + i * 4)], with_alpha(SKIN_SHADE, 0.8), 1)
    if person["age"]:
        for side in (-1, 1):
            line(cr, [(80 + side * 8, 112), (80 + side * 11, 121)], with_alpha(SKIN_SHADE, 0.7), 1.2)
    # The mouth, then what grows over it.
    line(cr, [(73, 125), (87, 125)], shade(SKIN_SHADE, -0.25), 1.6)
    beard = person["beard"]
    if beard == "full":
        cr.move_to(80 - rx + 2, 102)
        cr.curve_to(80 - rx, 132, 66, 146, 80, 148)
        cr.curve_to(94, 146, 80 + rx, 132, 80 + rx - 2, 102)
        cr.curve_to(80 + rx - 6, 116, 92, 118, 80, 118)
        cr.curve_to(68, 118, 80 - rx + 6, 116, 80 - rx + 2, 102)
        lit_fill(cr, hair, 50, 100, 110, 148, 0.05, 0.2)
        set_colour(cr, OUTLINE)
        cr.set_line_width(1.5)
        cr.stroke()
        ellipse(cr, 80, 126, 6, 2.2)
        set_colour(cr, shade(SKIN_SHADE, -0.3))
        cr.fill()
    if beard in ("moustache", "walrus", "full", "thin"):
        size = {"moustache": 1.0, "walrus": 1.5, "full": 1.3, "thin": 0.7}[beard]
        droop = 5 if beard == "walrus" else 0
        cr.move_to(80 - 15 * size, 121 + droop)
        cr.curve_to(80 - 10 * size, 114, 80 - 2, 115, 80, 117)
        cr.curve_to(82, 115, 80 + 10 * size, 114, 80 + 15 * size, 121 + droop)
        cr.curve_to(80 + 8 * size, 120, 84, 122 - size, 80, 121)
        cr.curve_to(76, 122 - size, 80 - 8 * size, 120, 80 - 15 * size, 121 + droop)
        fill_outlined(cr, hair, 1)
    if beard == "upturned":
        # Waxed straight out from under the nose, only the tips turned up.
        for side in (-1, 1):
            cr.move_to(80, 116)
            cr.curve_to(80 + side * 6, 115, 80 + side * 12, 117, 80 + side * 16, 117)
            cr.curve_to(80 + side * 19, 117, 80 + side * 20, 113, 80 + side * 19, 109)
            cr.curve_to(80 + side * 22, 114, 80 + side * 20, 121, 80 + side * 14, 121)
            cr.curve_to(80 + side * 9, 121, 80 + side * 4, 120, 80, 120)
            fill_outlined(cr, hair, 1)
    if "scar" in extras:
        line(cr, [(98, 104), (104, 116)], hex_colour("#c46a5a"), 1.6)
        for t in (0.3, 0.7):
            x, y = 98 + 6 * t, 104 + 12 * t
            line(cr, [(x - 2, y + 1), (x + 2, y - 1)], hex_colour("#c46a5a"), 1)
    if "spectacles" in extras:
        for side in (-1, 1):
            ellipse(cr, 80 + side * 12, 98, 7, 6)
            set_colour(cr, with_alpha(WHITE, 0.2))
            cr.fill_preserve()
            set_colour(cr, OUTLINE)
            cr.set_line_width(1.3)
            cr.stroke()
        line(cr, [(75, 97), (85, 97)], OUTLINE, 1.3)
        for side in (-1, 1):
            line(cr, [(80 + side * 19, 97), (80 + side * (rx + 1), 95)], OUTLINE, 1.2)
    if "monocle" in extras:
        ellipse(cr, 92, 98, 7, 7)
        set_colour(cr, with_alpha(WHITE, 0.25))
        cr.fill_preserve()
        set_colour(cr, BRASS_DARK)
        cr.set_line_width(1.6)
        cr.stroke()
        cr.move_to(97, 103)
        cr.curve_to(104, 118, 102, 132, 110, 146)
        set_colour(cr, with_alpha(OUTLINE, 0.7))
        cr.set_line_width(0.8)
        cr.stroke()


def _portrait_headgear(cr, person, colours):
    kind = person["headgear"]
    team = person["team"]
    rx = person["face"][0]
    if kind == "helmet":
        steel = shade(colours["cloth"], -0.15)
        # The chin strap down the cheeks and under the chin, below the brim.
        line(cr, [(80 - rx + 2, 86), (80 - rx + 7, 124), (80, 135), (80 + rx - 7, 124), (80 + rx - 2, 86)],
             LEATHER, 2.4)
        cr.move_to(40, 84)
        cr.curve_to(44, 40, 116, 40, 120, 84)
        cr.close_path()
        lit_fill(cr, steel, 44, 44, 116, 84)
        set_colour(cr, OUTLINE)
        cr.set_line_width(2)
        cr.stroke()
        ellipse(cr, 80, 84, 46, 6)
        lit_fill(cr, shade(steel, -0.1), 34, 78, 126, 90)
        set_colour(cr, OUTLINE)
        cr.set_line_width(2)
        cr.stroke()
        line(cr, [(56, 60), (64, 52)], with_alpha(WHITE, 0.35), 3)
        insignia(cr, team, 80, 66, 12)
        return
    if kind == "flying":
        leather = hex_colour("#7a5232")
        cr.move_to(80 - rx - 4, 112)
        cr.curve_to(80 - rx - 8, 46, 80 + rx + 8, 46, 80 + rx + 4, 112)
        cr.line_to(80 + rx - 2, 112)
        cr.curve_to(80 + rx - 2, 84, 80 + rx - 6, 80, 80, 80)
        cr.curve_to(80 - rx + 6, 80, 80 - rx + 2, 84, 80 - rx + 2, 112)
        cr.close_path()
        lit_fill(cr, leather, 44, 50, 116, 112)
        set_colour(cr, OUTLINE)
        cr.set_line_width(2)
        cr.stroke()
        for side in (-1, 1):
            line(cr, [(80 + side * (rx + 1), 96), (80 + side * (rx + 1), 110)], shade(leather, -0.3), 1.4)
        # Goggles pushed up over the brow.
        cr.rectangle(50, 70, 60, 5)
        fill_outlined(cr, LEATHER, 1.2)
        for side in (-1, 1):
            ellipse(cr, 80 + side * 12, 72, 10, 8)
            fill_outlined(cr, BRASS, 1.4)
            ellipse(cr, 80 + side * 12, 72, 6.5, 5)
            glass = cairo.LinearGradient(70 + side * 12, 66, 90 + side * 12, 78)
            glass.add_color_stop_rgba(0, *hex_colour("#cfe6ef"))
            glass.add_color_stop_rgba(1, *hex_colour("#4f7f96"))
            cr.set_source(glass)
            cr.fill()
        return
    # Peaked caps: the crown, the band, the peak and the badge.
    cap = {"peaked": colours["main"], "peaked_braid": colours["dark"], "naval": WHITE,
           "tall": colours["dark"]}[kind]
    band = {"peaked": shade(colours["main"], -0.35), "peaked_braid": BRASS_DARK, "naval": OUTLINE,
            "tall": OUTLINE}[kind]
    crown_top = 38 if kind == "tall" else 48
    cr.move_to(42, 78)
    cr.curve_to(34, crown_top, 126, crown_top - 4, 118, 76)
    cr.close_path()
    lit_fill(cr, cap, 40, crown_top, 118, 78, 0.1 if kind == "naval" else 0.25)
    set_colour(cr, OUTLINE)
    cr.set_line_width(2)
    cr.stroke()
    rounded_rect(cr, 44, 70, 72, 11, 3)
    fill_outlined(cr, band, 1.5)
    cr.move_to(46, 80)
    cr.curve_to(60, 94, 100, 94, 114, 80)
    cr.close_path()
    fill_outlined(cr, OUTLINE, 1)
    if kind in ("peaked_braid", "naval"):
        cr.move_to(52, 84)
        cr.curve_to(64, 91, 96, 91, 108, 84)
        set_colour(cr, BRASS)
        cr.set_line_width(2.2)
        cr.stroke()
        for i in range(7):
            x = 56 + i * 8
            ellipse(cr, x, 87 + (0 if 1 < i < 5 else -1), 2.2, 1.4)
            set_colour(cr, BRASS_LIGHT)
            cr.fill()
    if kind == "naval":
        ellipse(cr, 80, 75, 9, 6)
        fill_outlined(cr, BRASS, 1)
        insignia(cr, team, 80, 75, 9)
    else:
        insignia(cr, team, 80, 62 if kind != "tall" else 56, 14)


PORTRAIT_MARGIN = 3
PORTRAIT_SCALE = 0.94


def make_portrait(out, name):
    person = PORTRAITS[name]
    colours = team_colours(person["team"])
    canvas = Canvas(160, 200)
    cr = canvas.cr
    # The dialog sets its text straight against the portrait's right edge
    # and its foot on the screen's bottom: the painted card keeps a margin
    # inside the picture, wider on the text's side.
    cr.translate(PORTRAIT_MARGIN, 200 - PORTRAIT_MARGIN - 200 * PORTRAIT_SCALE)
    cr.scale(PORTRAIT_SCALE, PORTRAIT_SCALE)
    background = cairo.LinearGradient(0, 0, 160, 200)
    background.add_color_stop_rgba(0, *shade(colours["light"], -0.1))
    background.add_color_stop_rgba(1, *colours["dark"])
    rounded_rect(cr, 0, 0, 160, 200, 6)
    cr.set_source(background)
    cr.fill()
    cr.save()
    rounded_rect(cr, 0, 0, 160, 200, 6)
    cr.clip()
    paint_noise(cr, 160, 200, 20, "portrait-" + name, 0.2)
    # A soft light behind the head, from the top left.
    glow = cairo.RadialGradient(64, 70, 10, 64, 70, 110)
    glow.add_color_stop_rgba(0, 1, 1, 1, 0.22)
    glow.add_color_stop_rgba(1, 1, 1, 1, 0.0)
    cr.set_source(glow)
    cr.paint()
    _portrait_tunic(cr, person, colours)
    _portrait_face(cr, person)
    _portrait_headgear(cr, person, colours)
    cr.restore()
    rounded_rect(cr, 1, 1, 158, 198, 6)
    set_colour(cr, BRASS)
    cr.set_line_width(2)
    cr.stroke()
    return [save_png(canvas.surface, out, "portraits/%s.png" % name)]


# ---------------------------------------------------------------------------
# Banners: the game writes a capture's progress ("15/20") in black on the
# light plate that starts at (74, 26); the ambush banner gets no text from
# the game, so its plate carries its own word.


def _banner(symbol_draw, colour):
    canvas = Canvas(192, 64)
    cr = canvas.cr
    rounded_rect(cr, 3, 3, 188, 60, 8)
    set_colour(cr, (0, 0, 0, 0.45))
    cr.fill()
    rounded_rect(cr, 1, 1, 188, 60, 8)
    lit_fill(cr, colour, 0, 0, 192, 64, 0.25, 0.35)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.5)
    cr.stroke()
    rounded_rect(cr, 70, 22, 114, 32, 4)
    fill_outlined(cr, PAPER, 1.2)
    symbol_draw(cr)
    return canvas


def make_banners(out):
    def flag_symbol(raised):
        def draw(cr):
            line(cr, [(24, 54), (24, 10)], OUTLINE, 4)
            line(cr, [(24, 54), (24, 10)], PAPER, 2)
            top = 12 if raised else 28
            polygon(cr, [(25, top), (56, top + 4), (52, top + 11), (56, top + 18), (25, top + 16)])
            fill_outlined(cr, BRASS_LIGHT, 1.2)
        return draw

    def ambush_symbol(cr):
        polygon(cr, star_points(34, 32, 22, 9, points=8))
        fill_outlined(cr, FIRE, 1.4)
        line(cr, [(34, 20), (34, 36)], OUTLINE, 5)
        line(cr, [(34, 20), (34, 36)], PAPER, 2.6)
        ellipse(cr, 34, 43, 2.6, 2.6)
        fill_outlined(cr, PAPER, 1.2)
        size = 18
        stencil_text(cr, "AMBUSH", 70 + (114 - stencil_width("AMBUSH", size)) / 2.0, 22 + (32 - size) / 2.0, size,
                     hex_colour("#6e231b"))

    written = []
    written.append(save_png(_banner(flag_symbol(True), hex_colour("#4a6a3a")).surface, out,
                            "capturing/captured.png"))
    written.append(save_png(_banner(flag_symbol(False), STEEL).surface, out, "capturing/capturing.png"))
    written.append(save_png(_banner(ambush_symbol, hex_colour("#8a2f24")).surface, out, "ambushed/ambushed.png"))
    return written


def make_repair_effects(out):
    """Rising crosses (a medic's heal) and sparks round a spanner (a
    mechanic's repair), looping over eight frames."""
    written = []
    for kind in ("heal", "repair"):
        frames = []
        for frame in range(8):
            canvas = Canvas(64, 64)
            cr = canvas.cr
            t = frame / 8.0
            if kind == "heal":
                for i in range(3):
                    phase = (t + i / 3.0) % 1.0
                    x = 18 + i * 14
                    y = 54 - phase * 44
                    alpha = math.sin(phase * math.pi)
                    for a, b in (((x - 5, y), (x + 5, y)), ((x, y - 5), (x, y + 5))):
                        line(cr, [a, b], with_alpha(OUTLINE, alpha), 5.5)
                        line(cr, [a, b], with_alpha(hex_colour("#e04a3a"), alpha), 3.2)
                ellipse(cr, 32, 32, 22 + 4 * math.sin(t * 2 * math.pi), 22 + 4 * math.sin(t * 2 * math.pi))
                set_colour(cr, with_alpha(WHITE, 0.25))
                cr.set_line_width(2)
                cr.stroke()
            else:
                cr.save()
                cr.translate(32, 32)
                cr.rotate(math.sin(t * 2 * math.pi) * 0.5)
                line(cr, [(-14, 14), (8, -8)], OUTLINE, 7)
                line(cr, [(-14, 14), (8, -8)], STEEL_LIGHT, 4)
                cr.arc(11, -11, 7, 0, 2 * math.pi)
                set_colour(cr, OUTLINE)
                cr.set_line_width(6)
                cr.stroke()
                cr.arc(11, -11, 7, 0, 2 * math.pi)
                set_colour(cr, STEEL_LIGHT)
                cr.set_line_width(3.5)
                cr.stroke()
                polygon(cr, [(12, -20), (20, -12), (15, -8), (8, -15)])
                set_colour(cr, (0, 0, 0, 0))
                cr.set_operator(cairo.OPERATOR_CLEAR)
                cr.fill()
                cr.set_operator(cairo.OPERATOR_OVER)
                cr.restore()
                random_source = rng("sparks", frame)
                for _ in range(6):
                    angle = random_source.uniform(0, 2 * math.pi)
                    r0 = random_source.uniform(8, 16)
                    r1 = r0 + random_source.uniform(6, 12)
                    line(cr, [(32 + r0 * math.cos(angle), 32 + r0 * math.sin(angle)),
                              (32 + r1 * math.cos(angle), 32 + r1 * math.sin(angle))],
                         with_alpha(FIRE_HOT, 0.9), 1.5)
            name = "%s%d.png" % (kind, frame)
            written.append(save_png(canvas.surface, out, "repair/" + name))
            frames.append((name, 5))
        written.append(save_anim(out, "repair/%s.anim" % kind, frames))
    return written


# ---------------------------------------------------------------------------
# The backdrop's objects.


def _scaled_unit(folder, team, pose, width, height, zoom, dy=0.0):
    placement = unit_art.fit(folder)
    sprite = unit_art.render_unit(folder, team, pose, placement=placement, shadow=False)
    left, top, right, bottom = unit_art.opaque_box(sprite.surface, 10)
    canvas = Canvas(width, height)
    cr = canvas.cr
    scale = min((width - 2) / float(right - left), (height - 2) / float(bottom - top)) * zoom
    cr.translate(width / 2.0, height / 2.0 + dy)
    cr.scale(scale, scale)
    cr.translate(-(left + right) / 2.0, -(top + bottom) / 2.0)
    cr.set_source_surface(sprite.surface, 0, 0)
    cr.get_source().set_filter(cairo.FILTER_GOOD)
    cr.paint()
    return canvas


def make_backdrop_aircraft(out, team):
    written = []
    folder = "menu_scene/fighter/%s/" % team
    for kind, count, duration in (("fly", 6, 4), ("attack", 6, 4)):
        frames = []
        for step in range(count):
            pose = unit_art.Pose("idle" if kind == "fly" else "attack", step if kind == "fly" else 1 + step % 3,
                                 count)
            canvas = _scaled_unit("fighter", team, pose, 96, 48, 1.0)
            name = "%s%d.png" % (kind, step)
            written.append(save_png(canvas.surface, out, folder + name))
            frames.append((name, duration))
        written.append(save_anim(out, folder + kind + ".anim", frames))
    folder = "menu_scene/zeppelin/%s/" % team
    frames = []
    for step in range(8):
        canvas = _scaled_unit("zeppelin", team, unit_art.Pose("idle", step, 8), 256, 96, 1.0)
        name = "fly%d.png" % step
        written.append(save_png(canvas.surface, out, folder + name))
        frames.append((name, 8))
    written.append(save_anim(out, folder + "fly.anim", frames))
    return written


def make_backdrop_effects(out):
    written = []

    def animation(folder, name, size, count, duration, draw):
        frames = []
        for step in range(count):
            canvas = Canvas(*size)
            draw(canvas.cr, step / float(count), step)
            file_name = "%s%d.png" % (name, step)
            written.append(save_png(canvas.surface, out, folder + file_name))
            frames.append((file_name, duration))
        written.append(save_anim(out, folder + name + ".anim", frames))

    def explode(cr, t, step):
        radius = 6 + 24 * t
        alpha = 1.0 - t * 0.8
        random_source = rng("explode", step)
        smoke = SMOKE if t > 0.5 else shade(SMOKE, -0.3)
        for _ in range(7):
            angle = random_source.uniform(0, 2 * math.pi)
            r = radius * random_source.uniform(0.3, 0.8)
            ellipse(cr, 32 + r * math.cos(angle), 32 + r * math.sin(angle), radius * 0.45, radius * 0.45)
            set_colour(cr, with_alpha(smoke, alpha * 0.8))
            cr.fill()
        if t < 0.6:
            fire = cairo.RadialGradient(32, 32, 0, 32, 32, radius * (1 - t))
            fire.add_color_stop_rgba(0, *FIRE_HOT)
            fire.add_color_stop_rgba(0.5, *FIRE)
            fire.add_color_stop_rgba(1, *with_alpha(FIRE_DARK, 0))
            cr.set_source(fire)
            cr.paint()

    def smoke(colour):
        def draw(cr, t, step):
            radius = 5 + 9 * t
            alpha = 0.85 * (1 - t)
            for dx, dy, r in ((0, 0, 1.0), (-0.5, 0.3, 0.7), (0.5, 0.2, 0.75), (0.1, -0.45, 0.7)):
                ellipse(cr, 16 + dx * radius, 16 + dy * radius, radius * r, radius * r)
            set_colour(cr, with_alpha(colour, alpha))
            cr.fill()
        return draw

    def confetti(cr, t, step):
        # White, so that the backdrop can colour each piece.
        cr.translate(4, 4)
        cr.rotate(t * 2 * math.pi)
        cr.scale(1, abs(math.cos(t * 2 * math.pi)) * 0.8 + 0.2)
        cr.rectangle(-3, -2, 6, 4)
        set_colour(cr, WHITE)
        cr.fill()

    def rocket(cr, t, step):
        flicker = 1 + 0.3 * math.sin(step * 2.1)
        polygon(cr, [(0, 4), (8 * flicker, 1), (8 * flicker, 7)])
        set_colour(cr, with_alpha(FIRE, 0.9))
        cr.fill()
        rounded_rect(cr, 7, 2, 12, 4, 1)
        fill_outlined(cr, hex_colour("#c04a3a"), 0.8)
        polygon(cr, [(19, 2), (23.5, 4), (19, 6)])
        fill_outlined(cr, PAPER, 0.8)

    def firework(colours):
        def draw(cr, t, step):
            radius = 2 + 6 * t
            alpha = 1.0 if t < 0.6 else 1.0 - (t - 0.6) * 2.2
            for i in range(8):
                angle = i * math.pi / 4 + (0.2 if colours[0] == WHITE else 0)
                x, y = 8 + radius * math.cos(angle), 8 + radius * math.sin(angle)
                ellipse(cr, x, y, 1.2, 1.2)
                set_colour(cr, with_alpha(colours[i % 2], max(0.1, alpha)))
                cr.fill()
        return draw

    animation("menu_scene/explosion/neutral/", "explode", (64, 64), 8, 4, explode)
    animation("menu_scene/smoke/neutral/", "white_smoke", (32, 32), 6, 6, smoke(hex_colour("#e8e6e0")))
    animation("menu_scene/smoke/neutral/", "black_smoke", (32, 32), 6, 6, smoke(hex_colour("#3a3632")))
    animation("menu_scene/confetti/neutral/", "confetti", (8, 8), 6, 5, confetti)
    animation("menu_scene/fireworks_rocket/neutral/", "rocket", (24, 8), 4, 4, rocket)
    animation("menu_scene/fireworks1/neutral/", "fw-a", (16, 16), 6, 5, firework((hex_colour("#ff6a5a"), WHITE)))
    animation("menu_scene/fireworks1/neutral/", "fw-b", (16, 16), 6, 5, firework((hex_colour("#ffd35a"),
                                                                                   hex_colour("#ff9a3a"))))
    animation("menu_scene/fireworks2/neutral/", "fw-a", (16, 16), 6, 5, firework((hex_colour("#7ab8ff"), WHITE)))
    animation("menu_scene/fireworks2/neutral/", "fw-b", (16, 16), 6, 5, firework((hex_colour("#9aff8a"),
                                                                                   hex_colour("#f4f0e2"))))
    return written


def jobs():
    result = [
        ("scenes-splash", 8, make_splash, ()),
        ("scenes-stars", 0, make_stars, ()),
        ("scenes-allied-flag", 10, make_allied_flag, ()),
        ("scenes-campaign-map", 14, make_campaign_map, ()),
        ("scenes-campaign-flags", 3, make_campaign_flags, ()),
        ("scenes-banners", 1, make_banners, ()),
        ("scenes-repair", 1, make_repair_effects, ()),
        ("scenes-backdrop-effects", 2, make_backdrop_effects, ()),
    ]
    for name in sorted(PORTRAITS):
        result.append(("scenes-portrait-" + name, 1, make_portrait, (name,)))
    for team in ("allies", "axis"):
        result.append(("scenes-backdrop-" + team, 3, make_backdrop_aircraft, (team,)))
    return result
