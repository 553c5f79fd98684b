#!/usr/bin/python3
"""Contact sheets of the generated pictures, for a person to review.

    contact_sheets.py --data BUILD/data --out BUILD/contact_sheets

Draws what the game will draw, the way it draws it: frames assembled from
their nine pieces with the edges repeated, every unit's every frame of both
armies on grass and on lake, every road, river, bridge and shore join on the
battle map's hex grid, at full size and at the mini map's scale, the menu
backdrop's objects, the portraits and the campaign map's flags. The sheets
are PNGs; open them in any viewer.
"""

import argparse
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import make_tables  # noqa: E402
import unit_art  # noqa: E402
from paint import hex_colour, set_colour  # noqa: E402

BACKGROUND = hex_colour("#202428")


class Sheets:
    def __init__(self, data, out):
        self.data = data
        self.out = out
        self.cache = {}

    def image(self, relative):
        if relative not in self.cache:
            path = os.path.join(self.data, relative)
            self.cache[relative] = cairo.ImageSurface.create_from_png(path) if os.path.exists(path) else None
        return self.cache[relative]

    def anim_frames(self, relative):
        """The frame pictures of an .anim file, as paths relative to data/."""
        folder = os.path.dirname(relative)
        with open(os.path.join(self.data, relative), encoding="ascii") as anim:
            tokens = anim.read().split()
        frames = []
        i = 0
        while i + 1 < len(tokens):
            if tokens[i] != "probability:":
                frames.append((os.path.join(folder, tokens[i]), int(tokens[i + 1])))
            i += 2
        return frames

    def save(self, canvas_surface, name):
        os.makedirs(self.out, exist_ok=True)
        path = os.path.join(self.out, name)
        canvas_surface.write_to_png(path)
        return path


def draw(cr, surface, x, y, flip_x=False, flip_y=False, scale=1.0, alpha=1.0):
    if surface is None:
        return
    cr.save()
    cr.translate(x, y)
    cr.scale(scale, scale)
    if flip_x or flip_y:
        cr.translate(surface.get_width() if flip_x else 0, surface.get_height() if flip_y else 0)
        cr.scale(-1 if flip_x else 1, -1 if flip_y else 1)
    cr.set_source_surface(surface, 0, 0)
    cr.get_source().set_filter(cairo.FILTER_NEAREST)
    cr.paint_with_alpha(alpha)
    cr.restore()


def draw_tiled(cr, surface, x, y, w, h):
    """As the game tiles: the texture repeats every power of two from x, y."""
    if surface is None or w <= 0 or h <= 0:
        return
    pattern = cairo.SurfacePattern(surface)
    pattern.set_extend(cairo.EXTEND_REPEAT)
    pattern.set_filter(cairo.FILTER_NEAREST)
    matrix = cairo.Matrix()
    matrix.translate(-x, -y)
    pattern.set_matrix(matrix)
    cr.save()
    cr.rectangle(x, y, w, h)
    cr.clip()
    cr.set_source(pattern)
    cr.paint()
    cr.restore()


def draw_frame(sheets, cr, folder, x, y, w, h):
    piece = {name: sheets.image("%s/%s.png" % (folder, name)) for name in (
        "inside", "top_left", "top_right", "bottom_left", "bottom_right", "top", "bottom", "left", "right")}
    tl, tr, bl, br = piece["top_left"], piece["top_right"], piece["bottom_left"], piece["bottom_right"]
    top, bottom, left, right = piece["top"], piece["bottom"], piece["left"], piece["right"]
    draw_tiled(cr, piece["inside"], x + left.get_width(), y + top.get_height(),
               w - left.get_width() - right.get_width(), h - top.get_height() - bottom.get_height())
    draw_tiled(cr, top, x + tl.get_width(), y, w - tl.get_width() - tr.get_width(), top.get_height())
    draw_tiled(cr, bottom, x + bl.get_width(), y + h - bottom.get_height(), w - bl.get_width() - br.get_width(),
               bottom.get_height())
    draw_tiled(cr, left, x, y + tl.get_height(), left.get_width(), h - tl.get_height() - bl.get_height())
    draw_tiled(cr, right, x + w - right.get_width(), y + tr.get_height(), right.get_width(),
               h - tr.get_height() - br.get_height())
    draw(cr, tl, x, y)
    draw(cr, tr, x + w - tr.get_width(), y)
    draw(cr, bl, x, y + h - bl.get_height())
    draw(cr, br, x + w - br.get_width(), y + h - br.get_height())


def new_sheet(width, height, colour=BACKGROUND):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    cr = cairo.Context(surface)
    set_colour(cr, colour)
    cr.paint()
    return surface, cr


def label(cr, text, x, y, size=12, colour=(0.9, 0.9, 0.85, 1)):
    cr.select_font_face("monospace")
    cr.set_font_size(size)
    set_colour(cr, colour)
    cr.move_to(x, y + size)
    cr.show_text(text)


def sheet_gui(sheets):
    surface, cr = new_sheet(1100, 820, hex_colour("#556070"))
    x = 20
    for style in ("metal", "canvas", "white", "tooltip"):
        label(cr, style, x, 10)
        draw_frame(sheets, cr, "gui/frames/" + style, x, 30, 230, 150)
        draw_frame(sheets, cr, "gui/frames/" + style, x, 200, 100, 40)
        label(cr, "Text on the frame", x + 20, 80, 16, (0.7, 0.7, 0.7, 1))
        x += 260
    y = 270
    x = 20
    for name in ("default", "wait", "merge", "load_for_transport", "unload_from_transport"):
        draw(cr, sheets.image("gui/mouse_pointers/%s.png" % name), x, y, scale=2)
        set_colour(cr, (1, 0, 0, 1))
        cr.rectangle(x + 31, y + 31, 2, 2)
        cr.fill()
        x += 80
    for name in ("checked", "unchecked"):
        draw(cr, sheets.image("gui/%s.png" % name), x, y, scale=2)
        x += 60
    draw_tiled(cr, sheets.image("gui/editable_text_selection.png"), x, y, 60, 24)
    draw_tiled(cr, sheets.image("gui/editable_text_cursor.png"), x + 70, y, 2, 24)
    y = 350
    draw_tiled(cr, sheets.image("gui/sliders/default/bar.png"), 20, y, 400, 16)
    draw(cr, sheets.image("gui/sliders/default/handle.png"), 200, y - 4)
    x = 460
    for name in ("test", "test2"):
        folder = "gui/scrollbars/%s/" % name
        draw(cr, sheets.image(folder + "up_arrow.png"), x, y)
        draw_tiled(cr, sheets.image(folder + "bar.png"), x, y + 24, 24, 300)
        draw(cr, sheets.image(folder + "handle.png"), x, y + 80)
        draw(cr, sheets.image(folder + "down_arrow.png"), x, y + 324)
        x += 60
    draw(cr, sheets.image("gui/loading.png"), 20, 400)
    draw(cr, sheets.image("transitions/circle.png"), 600, 380, scale=0.5)
    draw(cr, sheets.image("transitions/wipe.png"), 20, 560, scale=0.25)
    return [sheets.save(surface, "gui.png")]


UNIT_FOLDERS = ["infantry", "tank", "artillery", "sniper", "truck", "flamethrower", "zeppelin", "fighter",
                "anti-air", "battleship", "cruiser", "torpedo-boat", "transport-ship", "bomber", "machine-gun"]
# The health row's place for each unit, from the unit tables' design.
UNIT_MARKERS = {folder: make_tables.UNIT[name][5] for folder, name, _ in unit_art.UNIT_TYPES}


def hex_ground(sheets, cr, x, y, ground):
    """A tile of grass or lake with its centre at x, y, as the battle map draws it."""
    if ground == "lake":
        frames = sheets.anim_frames("terrain/lake/lake.anim") if os.path.exists(
            os.path.join(sheets.data, "terrain/lake/lake.anim")) else []
        picture = sheets.image(frames[0][0]) if frames else None
        fallback = hex_colour("#3f7db0")
    else:
        frames = sheets.anim_frames("terrain/grass/grass0.anim") if os.path.exists(
            os.path.join(sheets.data, "terrain/grass/grass0.anim")) else []
        picture = sheets.image(frames[0][0]) if frames else None
        fallback = hex_colour("#7ea24a")
    if picture is not None:
        draw(cr, picture, x - 39, y - 43)
        return
    points = [(39, 0), (78, 20), (78, 65), (39, 85), (0, 65), (0, 20)]
    cr.move_to(x - 39 + points[0][0], y - 43 + points[0][1])
    for px, py in points[1:]:
        cr.line_to(x - 39 + px, y - 43 + py)
    cr.close_path()
    set_colour(cr, fallback)
    cr.fill()


def sheet_units(sheets):
    """Every frame of every unit of both armies, on grass and on lake, with
    the health row where the game puts it."""
    written = []
    for ground in ("grass", "lake"):
        columns = 14
        surface, cr = new_sheet(columns * 84 + 150, len(UNIT_FOLDERS) * 4 * 96 // 2 + 40)
        y = 20
        for folder in UNIT_FOLDERS:
            for team in ("allies", "axis"):
                x = 150
                label(cr, "%s %s" % (folder, team), 6, y + 40, 11)
                for kind in ("idle", "attack"):
                    anim = "unit_images/%s/%s/%s.anim" % (folder, team, kind)
                    if not os.path.exists(os.path.join(sheets.data, anim)):
                        continue
                    for frame, _ in sheets.anim_frames(anim):
                        hex_ground(sheets, cr, x + 42, y + 48, ground)
                        picture = sheets.image(frame)
                        draw(cr, picture, x + 42 - (picture.get_width() + 1) // 2,
                             y + 48 - (picture.get_height() + 1) // 2)
                        marker = UNIT_MARKERS[folder]
                        hp = sheets.image("gui/unit_hp/10_hp.png")
                        if hp is not None:
                            draw(cr, hp, x + 42 + marker[0] - hp.get_width() // 2,
                                 y + 48 + marker[1] - hp.get_height() // 2)
                        else:
                            set_colour(cr, (1, 0, 0, 0.7))
                            cr.rectangle(x + 42 + marker[0] - 12, y + 48 + marker[1] - 6, 24, 12)
                            cr.fill()
                        x += 84
                    x += 20
                y += 96
        written.append(sheets.save(surface, "units_on_%s.png" % ground))
    return written


# ---------------------------------------------------------------------------
# The battle map, drawn by the battle map's rules from a small map: every
# road, river and bridge join, lake shore and river mouth that the map asks
# for, over the ground, with buildings, flags, fog and units.

import terrain_art  # noqa: E402

TERRAIN_LETTERS = {"g": "grass", "f": "forest", "m": "mountains", "r": "river", "l": "lake", "o": "road",
                   "c": "city", "F": "factory", "C": "capital_city", "a": "airport", "s": "seaport", "b": "bridge"}
LAYERS = {"grass": 0, "forest": 4, "mountains": 4, "river": 1, "lake": 1, "road": 1, "city": 4, "factory": 4,
          "capital_city": 4, "airport": 4, "seaport": 4, "bridge": 3}
OWNABLE = ("city", "factory", "capital_city", "airport", "seaport")

SAMPLE_MAP = [
    "ggfffggmmmgggllll",
    "gofoooogmmgglllll",
    "gogggfoggrrrlllll",
    "ocggfFogrgmglllgs",
    "gooobooogfglllggg",
    "ggfgrggogglllgggm",
    "ggfrgggoooollggmm",
    "glllrrbrrrrlllggm",
    "glllggoggfglllgfg",
    "gglgaoCoogggllggg",
    "ggggggoggggffgfgg",
]
SAMPLE_OWNERS = {(5, 3): "allies", (1, 3): "allies", (6, 9): "axis", (4, 9): "axis", (16, 3): "neutral"}
SAMPLE_UNITS = [(3, 2, "infantry", "allies"), (7, 4, "tank", "allies"), (12, 2, "battleship", "axis"),
                (9, 8, "fighter", "axis"), (2, 8, "transport-ship", "allies"), (14, 6, "zeppelin", "allies"),
                (10, 10, "artillery", "axis")]
SAMPLE_FOG = {(15, 9), (16, 9), (16, 10), (15, 10), (14, 10), (16, 8)}


class SampleMap:
    def __init__(self, rows):
        self.rows = rows
        self.height = len(rows)
        self.width = len(rows[0])

    def terrain(self, x, y):
        x = min(max(x, 0), self.width - 1)
        y = min(max(y, 0), self.height - 1)
        return TERRAIN_LETTERS[self.rows[y][x]]

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def neighbour(self, x, y, direction):
        odd = y % 2
        step = {"ur": (odd, -1), "r": (1, 0), "dr": (odd, 1), "dl": (odd - 1, 1), "l": (-1, 0),
                "ul": (odd - 1, -1)}[direction]
        return x + step[0], y + step[1]

    def mask(self, x, y, accept):
        value = 0
        for direction in terrain_art.DIRECTIONS:
            nx, ny = self.neighbour(x, y, direction)
            if self.inside(nx, ny) and self.terrain(nx, ny) in accept:
                value |= terrain_art.BIT[direction]
        return value


def render_map(sheets, sample, terrain_set, units=True, fog=True):
    """The map as the battle map draws it (full view), frame 0 of every animation."""
    folder = terrain_set + "/"
    width = sample.width * 78 + 39 + 2
    height = sample.height * 64 + 22
    surface, cr = new_sheet(width, height, (0, 0, 0, 1))

    def first_frame(anim):
        return sheets.image(sheets.anim_frames(folder + anim)[0][0])

    def centre(x, y):
        return 78 * x + 39 + 1 + (39 if y % 2 else 0), 64 * y + 42

    def put(picture, x, y, flip_x=False, flip_y=False):
        if picture is None:
            return
        cx, cy = centre(x, y)
        draw(cr, picture, cx - (picture.get_width() + 1) // 2, cy - (picture.get_height() + 1) // 2, flip_x, flip_y)

    variation = {}
    for y in range(sample.height):
        for x in range(sample.width):
            variation[x, y] = (x * 7 + y * 13) % 100
    seen = {"road": set(), "river": set(), "bridge": set(), "shore": set(), "mouth": set()}

    def variation_image(x, y, terrain, team="neutral"):
        pattern = folder + ("capital_city/%s/" % team if terrain == "capital_city" else terrain + "/") + "*.anim"
        import glob
        files = sorted(glob.glob(os.path.join(sheets.data, pattern)))
        anims = [os.path.relpath(path, sheets.data) for path in files]
        probabilities = []
        for anim in anims:
            tokens = open(os.path.join(sheets.data, anim)).read().split()
            probabilities.append(int(tokens[tokens.index("probability:") + 1]) if "probability:" in tokens else 0)
        r = variation[x, y] % 100
        total = 0
        chosen = len(anims) - 1
        for index in range(len(anims) - 1):
            total += probabilities[index]
            if total > r:
                chosen = index
                break
        return sheets.image(sheets.anim_frames(anims[chosen])[0][0])

    def terrain_image(x, y):
        terrain = sample.terrain(x, y)
        if terrain == "road":
            suffix = terrain_art.SUFFIX.get(sample.mask(x, y, ("road", "bridge")), "xxx")
            seen["road"].add(suffix)
            put(sheets.image(folder + "road/road_%s.png" % suffix) or variation_image(x, y, "road"), x, y)
        elif terrain in ("river", "bridge"):
            suffix = terrain_art.SUFFIX.get(sample.mask(x, y, ("river", "bridge")), "xxx")
            seen["river"].add(suffix)
            put(sheets.image(folder + "river/river_%s-w0.png.png" % suffix) or variation_image(x, y, "river"), x, y)
            if terrain == "bridge":
                suffix = terrain_art.SUFFIX.get(sample.mask(x, y, ("bridge", "road")), "xxx")
                seen["bridge"].add(suffix)
                put(sheets.image(folder + "bridge/bridge_%s.png" % suffix) or variation_image(x, y, "bridge"), x, y)
        elif terrain == "lake":
            mask = 0
            for direction in terrain_art.DIRECTIONS:
                nx, ny = sample.neighbour(x, y, direction)
                if sample.inside(nx, ny) and sample.terrain(nx, ny) != "lake":
                    mask |= terrain_art.BIT[direction]
            for name, flip_x, flip_y in terrain_art._shore_entries(mask):
                seen["shore"].add(name)
                put(sheets.image(folder + "lake/transitions/lake-%s-t0.png.png" % name), x, y, flip_x, flip_y)
            for direction in terrain_art.DIRECTIONS:
                n1 = sample.neighbour(x, y, direction)
                n2 = sample.neighbour(n1[0], n1[1], direction)
                if sample.terrain(*n1) in ("river", "bridge") and sample.terrain(*n2) in ("river", "bridge"):
                    seen["mouth"].add(direction)
                    put(sheets.image(folder + "river/river_to_lake/river_to_lake-%s-m0.png.png" % direction), x, y)
        elif terrain == "capital_city":
            put(variation_image(x, y, terrain, SAMPLE_OWNERS.get((x, y), "neutral")), x, y)
        else:
            put(variation_image(x, y, terrain), x, y)

    for layer in range(10):
        for y in range(sample.height):
            for x in reversed(range(sample.width)):
                terrain = sample.terrain(x, y)
                if layer == 0:
                    put(variation_image(x, y, "lake" if terrain == "lake" else "grass"), x, y)
                if layer >= 1 and LAYERS[terrain] == layer:
                    terrain_image(x, y)
                if layer == 8 and fog and (x, y) in SAMPLE_FOG:
                    put(sheets.image(folder + "fog_of_war.png"), x, y)
                if layer == 4:
                    if units:
                        for ux, uy, unit, team in SAMPLE_UNITS:
                            if (ux, uy) == (x, y):
                                if terrain_set == "terrain":
                                    put(sheets.image("unit_images/%s/%s/idle0.png" % (unit, team)), x, y)
                                else:
                                    marker = "mini_map2/%s_unit.png" % ("allied" if team == "allies" else "central")
                                    put(sheets.image(marker), x, y)
                    if terrain in OWNABLE:
                        owner = SAMPLE_OWNERS.get((x, y), "neutral")
                        put(sheets.image(folder + "flags/%s/flag.png" % owner), x, y)
    return surface, seen


def scaled(surface, scale):
    width = max(1, int(surface.get_width() * scale))
    height = max(1, int(surface.get_height() * scale))
    result, cr = new_sheet(width, height, (0, 0, 0, 1))
    draw(cr, surface, 0, 0, scale=scale)
    return result


def sheet_terrain(sheets):
    """The sample map at full size and, from the mini set, at the side bar's
    and the previews' scale; and every join picture on its own."""
    written = []
    sample = SampleMap(SAMPLE_MAP)
    full, seen = render_map(sheets, sample, "terrain")
    written.append(sheets.save(full, "terrain_map.png"))
    mini, _ = render_map(sheets, sample, "terrain_mini")
    side_bar_scale = 84.0 / mini.get_height()
    preview_scale = 144.0 / mini.get_height()
    sheet, cr = new_sheet(700, 260)
    draw(cr, scaled(mini, side_bar_scale), 10, 20)
    draw(cr, scaled(mini, preview_scale), 220, 20)
    draw(cr, scaled(scaled(mini, preview_scale), 3), 10, 180, scale=0.5)
    label(cr, "mini map: side bar and preview scale", 10, 2)
    written.append(sheets.save(sheet, "terrain_mini_map.png"))
    print("joins on the sample map:", {kind: sorted(values) for kind, values in seen.items()})

    # Every join picture alone on grass (shores and mouths on lake), with its name.
    folder = "terrain/"
    pieces = []
    for suffix in terrain_art.SUFFIXES:
        pieces.append(("road_" + suffix, "grass", [folder + "road/road_%s.png" % suffix]))
    for suffix in terrain_art.SUFFIXES:
        pieces.append(("river_" + suffix, "grass", [folder + "river/river_%s-w0.png.png" % suffix]))
    for suffix in terrain_art.SUFFIXES:
        pieces.append(("bridge_" + suffix, "grass", [folder + "river/river_l_r-w0.png.png",
                                                     folder + "bridge/bridge_%s.png" % suffix]))
    for name in sorted(terrain_art.SHORE_PIECES):
        pieces.append(("lake-" + name, "lake", [folder + "lake/transitions/lake-%s-t0.png.png" % name]))
    for direction in terrain_art.DIRECTIONS:
        pieces.append(("mouth-" + direction, "lake", [folder + "river/river_to_lake/river_to_lake-%s-m0.png.png"
                                                      % direction]))
    for name in ("road/road.png", "bridge/bridge.png", "river/w0.png", "fog_of_war.png"):
        pieces.append((name, "grass", [folder + name]))
    columns = 12
    sheet, cr = new_sheet(columns * 90 + 20, (len(pieces) // columns + 1) * 110 + 20)
    for index, (name, ground, layers) in enumerate(pieces):
        x = 10 + (index % columns) * 90
        y = 10 + (index // columns) * 110
        hex_ground(sheets, cr, x + 42, y + 48, ground)
        for layer in layers:
            draw(cr, sheets.image(layer), x + 3, y + 5)
        label(cr, name, x, y + 92, 9)
    written.append(sheets.save(sheet, "terrain_pieces.png"))
    return written


# ---------------------------------------------------------------------------
# The pictures of the scenes: the menu backdrop's objects frame by frame,
# the portraits on the dialog panel, the campaign map's flags, stars and
# selection ring over the map.


def _frame_rows(sheets, cr, rows, x0, y, background=None):
    """Draws each (label, animation, scale) as a labelled row of its frames,
    each over background(cr, x, y, width, height) when given, with its
    duration under it; returns the y under the last row."""
    for text, anim, scale in rows:
        frames = sheets.anim_frames(anim)
        label(cr, "%s (%d frames)" % (text, len(frames)), x0, y, 11)
        y += 18
        x = x0
        height = 0
        for frame, duration in frames:
            picture = sheets.image(frame)
            if picture is None:
                continue
            width = picture.get_width() * scale
            if background is not None:
                background(cr, x, y, width, picture.get_height() * scale)
            draw(cr, picture, x, y, scale=scale)
            label(cr, "%d" % duration, x, y + picture.get_height() * scale + 2, 9)
            x += width + 12
            height = max(height, picture.get_height() * scale)
        y += height + 26
    return y


def sheet_scenes(sheets):
    written = []
    # The backdrop's objects on its sky, small ones enlarged.
    rows = []
    for root, _, files in sorted(os.walk(os.path.join(sheets.data, "menu_scene"))):
        for name in sorted(files):
            if name.endswith(".anim"):
                anim = os.path.relpath(os.path.join(root, name), sheets.data)
                first = sheets.image(sheets.anim_frames(anim)[0][0])
                scale = 1 if first is None or first.get_width() >= 64 else (2 if first.get_width() >= 24 else 4)
                rows.append(("%s  x%d" % (anim, scale), anim, scale))
    surface, cr = new_sheet(2200, 1660, hex_colour("#7fa3c4"))
    _frame_rows(sheets, cr, rows, 20, 16)
    written.append(sheets.save(surface, "menu_scene_objects.png"))

    # The portraits at their size on the dialog panel's dark, and halved.
    surface, cr = new_sheet(1100, 360, hex_colour("#1d2126"))
    x = 20
    for name in ("sergeant", "colonel", "general", "air_marshal", "admiral", "enemy_general"):
        picture = sheets.image("portraits/%s.png" % name)
        draw(cr, picture, x, 20)
        draw(cr, picture, x + 40, 250, scale=0.5)
        label(cr, name, x, 226, 11)
        x += 176
    written.append(sheets.save(surface, "portraits.png"))

    # The campaign map's flags and stars, over a piece of the map.
    map_picture = sheets.image("gui/campaign_map/map.png")

    def over_map(cr, x, y, width, height):
        if map_picture is None:
            return
        cr.save()
        cr.rectangle(x, y, width, height)
        cr.clip()
        cr.set_source_surface(map_picture, x - 700, y - 420)
        cr.paint()
        cr.restore()

    rows = []
    for team in ("allies", "axis"):
        for kind in ("idle", "capture"):
            rows.append(("%s %s" % (team, kind), "gui/campaign_map/flag/%s/%s.anim" % (team, kind), 1))
    for kind in ("off", "on", "show"):
        rows.append(("star %s  x3" % kind, "gui/campaign_map/flag/star/%s.anim" % kind, 3))
    rows.append(("selection", "gui/campaign_map/flag/selection/selection.anim", 1))
    surface, cr = new_sheet(1800, 1000)
    _frame_rows(sheets, cr, rows, 20, 16, over_map)
    draw(cr, sheets.image("gui/campaign_map/quit.png"), 1700, 20)
    written.append(sheets.save(surface, "campaign_flags.png"))
    return written


SHEETS = {"gui": sheet_gui, "units": sheet_units, "terrain": sheet_terrain, "scenes": sheet_scenes}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--only", default="")
    args = parser.parse_args()
    sheets = Sheets(args.data, args.out)
    for name, function in sorted(SHEETS.items()):
        if name.startswith(args.only):
            for path in function(sheets):
                print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
