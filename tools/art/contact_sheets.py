#!/usr/bin/python3
"""Contact sheets of the generated pictures, for a person to review.

    contact_sheets.py --data BUILD/data --out BUILD/contact_sheets

Draws what the game will draw, the way it draws it: frames assembled from
their nine pieces with the edges repeated, every unit's every frame of both
armies on grass and on lake, every road, river, bridge and shore join on the
battle map's hex grid, at full size and at the mini map's scale. The sheets
are PNGs; open them in any viewer.
"""

import argparse
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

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
UNIT_MARKERS = {"infantry": (0, -36), "tank": (-4, -34), "artillery": (-4, -32), "sniper": (0, -36),
                "truck": (-2, -32), "flamethrower": (0, -36), "zeppelin": (0, -46), "fighter": (0, -42),
                "anti-air": (-4, -32), "battleship": (-6, -30), "cruiser": (-4, -30), "torpedo-boat": (-2, -28),
                "transport-ship": (-4, -30), "bomber": (0, -44), "machine-gun": (0, -32)}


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


SHEETS = {"gui": sheet_gui, "units": sheet_units}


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
