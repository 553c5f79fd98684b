"""Pictures of the widget toolkit: the loading plate, the mouse pointers, the
four frame styles, check boxes, the text field's selection and caret, the
slider and scroll bars and the screen transitions.

Frame edges, slider and scroll bar tracks repeat when drawn (the game tiles
them at the texture's power-of-two period), so each is a power of two long
along the repeated side and its pattern repeats at that length.
"""

import math

import cairo

from paint import (BRASS, BRASS_DARK, BRASS_LIGHT, CANVAS, CANVAS_DARK, CANVAS_LIGHT, CLEAR, OUTLINE, PAPER,
                   PAPER_DARK, STEEL, STEEL_DARK, STEEL_LIGHT, WHITE, Canvas, ellipse, fill_outlined, hex_colour,
                   insignia, line, lit_fill, mix, paint_noise, polygon, rng, rounded_rect, save_png, set_colour,
                   shade, stencil_text, stencil_width, TEAMS, with_alpha)

EDGE = 8       # thickness of every frame edge: thicker ones push the briefing past the screen
EDGE_LENGTH = 64
INSIDE = 64

# ---------------------------------------------------------------------------
# Frame styles. A style draws its whole border on one square "sheet" of
# (2 * EDGE + EDGE_LENGTH) pixels; the nine pieces are cut from it, so that
# corners and edges always meet.


def _rivet(cr, x, y, radius, colour=STEEL_LIGHT):
    ellipse(cr, x + 0.5, y + 0.5, radius, radius)
    set_colour(cr, with_alpha(OUTLINE, 0.55))
    cr.fill()
    ellipse(cr, x, y, radius, radius)
    gradient = cairo.RadialGradient(x - radius * 0.4, y - radius * 0.4, 0, x, y, radius)
    gradient.add_color_stop_rgba(0, *shade(colour, 0.5))
    gradient.add_color_stop_rgba(1, *shade(colour, -0.3))
    cr.set_source(gradient)
    cr.fill()


def _metal_sheet(cr, size):
    # The plate: steel, lit from the top left, its outer edge dark, a bevel
    # catching the light along the top and left and a shadow along the
    # bottom and right; the inner edge steps down to the panel.
    rounded_rect(cr, 0, 0, size, size, 4)
    set_colour(cr, OUTLINE)
    cr.fill()
    rounded_rect(cr, 1, 1, size - 2, size - 2, 3)
    set_colour(cr, STEEL)
    cr.fill_preserve()
    cr.save()
    cr.clip()
    paint_noise(cr, EDGE_LENGTH, EDGE_LENGTH, 16, "metal-edge", 0.5)
    cr.restore()
    cr.new_path()
    cr.set_line_width(1)
    line(cr, [(1.5, size - 4), (1.5, 1.5), (size - 4, 1.5)], shade(STEEL_LIGHT, 0.3), 1, cairo.LINE_CAP_BUTT)
    line(cr, [(size - 1.5, 4), (size - 1.5, size - 1.5), (4, size - 1.5)], STEEL_DARK, 1, cairo.LINE_CAP_BUTT)
    # The inner step: shadow on the top and left (the panel lies lower), light
    # on the bottom and right.
    line(cr, [(EDGE - 0.5, size - EDGE), (EDGE - 0.5, EDGE - 0.5), (size - EDGE, EDGE - 0.5)], STEEL_DARK, 1,
         cairo.LINE_CAP_BUTT)
    line(cr, [(size - EDGE + 0.5, EDGE), (size - EDGE + 0.5, size - EDGE + 0.5), (EDGE, size - EDGE + 0.5)],
         STEEL_LIGHT, 1, cairo.LINE_CAP_BUTT)
    # Rivets in the corners and one in the middle of each edge piece.
    for x, y in ((4, 4), (size - 4, 4), (4, size - 4), (size - 4, size - 4)):
        _rivet(cr, x, y, 1.7)
    middle = EDGE + EDGE_LENGTH / 2.0
    for x, y in ((middle, 4), (middle, size - 4), (4, middle), (size - 4, middle)):
        _rivet(cr, x, y, 1.5)


def _metal_inside(cr):
    set_colour(cr, hex_colour("#2f3439"))
    cr.paint()
    # Brushed steel: long streaks along x that repeat every 64 pixels.
    paint_noise(cr, INSIDE, INSIDE, 4, "metal-brush-x", 0.16, cells_y=64)
    paint_noise(cr, INSIDE, INSIDE, 4, "metal-inside", 0.15)


def _canvas_sheet(cr, size):
    # A hem of light tent cloth, stitched, around dark army canvas.
    rounded_rect(cr, 0, 0, size, size, 3)
    set_colour(cr, CANVAS_DARK)
    cr.fill()
    rounded_rect(cr, 1, 1, size - 2, size - 2, 2)
    set_colour(cr, CANVAS)
    cr.fill_preserve()
    cr.save()
    cr.clip()
    paint_noise(cr, EDGE_LENGTH, EDGE_LENGTH, 32, "canvas-hem", 0.25, smooth=False)
    cr.restore()
    cr.new_path()
    line(cr, [(1.5, size - 3), (1.5, 1.5), (size - 3, 1.5)], CANVAS_LIGHT, 1, cairo.LINE_CAP_BUTT)
    line(cr, [(size - 1.5, 3), (size - 1.5, size - 1.5), (3, size - 1.5)], shade(CANVAS_DARK, -0.2), 1,
         cairo.LINE_CAP_BUTT)
    line(cr, [(EDGE - 0.5, size - EDGE), (EDGE - 0.5, EDGE - 0.5), (size - EDGE, EDGE - 0.5)], CANVAS_DARK, 1,
         cairo.LINE_CAP_BUTT)
    line(cr, [(size - EDGE + 0.5, EDGE), (size - EDGE + 0.5, size - EDGE + 0.5), (EDGE, size - EDGE + 0.5)],
         CANVAS_DARK, 1, cairo.LINE_CAP_BUTT)
    # Stitches: 4 on, 4 off, so that they repeat every 64 pixels of an edge.
    cr.set_dash([3, 5], 0.5)
    cr.rectangle(4.5, 4.5, size - 9, size - 9)
    stroke_colour = shade(CANVAS_DARK, -0.3)
    set_colour(cr, stroke_colour)
    cr.set_line_width(1)
    cr.stroke()
    cr.set_dash([])


def _canvas_inside(cr):
    set_colour(cr, hex_colour("#41412f"))
    cr.paint()
    # The weave: fine threads both ways.
    for i in range(INSIDE):
        if i % 2 == 0:
            cr.rectangle(0, i, INSIDE, 1)
    set_colour(cr, (1, 1, 1, 0.035))
    cr.fill()
    for i in range(INSIDE):
        if i % 2 == 1:
            cr.rectangle(i, 0, 1, INSIDE)
    set_colour(cr, (0, 0, 0, 0.06))
    cr.fill()
    paint_noise(cr, INSIDE, INSIDE, 4, "canvas-inside", 0.12)


def _white_sheet(cr, size):
    # Pure white everywhere: the game tints this frame to any colour.
    rounded_rect(cr, 0, 0, size, size, 5)
    set_colour(cr, WHITE)
    cr.fill()


def _white_inside(cr):
    set_colour(cr, WHITE)
    cr.paint()


def _tooltip_sheet(cr, size):
    rounded_rect(cr, 0, 0, size, size, 4)
    set_colour(cr, with_alpha(hex_colour("#15120e"), 0.92))
    cr.fill()
    rounded_rect(cr, 1.5, 1.5, size - 3, size - 3, 3)
    set_colour(cr, with_alpha(BRASS, 0.85))
    cr.set_line_width(1)
    cr.stroke()


def _tooltip_inside(cr):
    set_colour(cr, with_alpha(hex_colour("#15120e"), 0.92))
    cr.paint()


FRAME_STYLES = {
    "metal": (_metal_sheet, _metal_inside),
    "canvas": (_canvas_sheet, _canvas_inside),
    "white": (_white_sheet, _white_inside),
    "tooltip": (_tooltip_sheet, _tooltip_inside),
}


def make_frame(out, style):
    sheet_draw, inside_draw = FRAME_STYLES[style]
    size = 2 * EDGE + EDGE_LENGTH
    sheet = Canvas(size, size)
    sheet_draw(sheet.cr, size)
    far = EDGE + EDGE_LENGTH
    pieces = {
        "top_left": (0, 0, EDGE, EDGE), "top_right": (far, 0, EDGE, EDGE),
        "bottom_left": (0, far, EDGE, EDGE), "bottom_right": (far, far, EDGE, EDGE),
        "top": (EDGE, 0, EDGE_LENGTH, EDGE), "bottom": (EDGE, far, EDGE_LENGTH, EDGE),
        "left": (0, EDGE, EDGE, EDGE_LENGTH), "right": (far, EDGE, EDGE, EDGE_LENGTH),
    }
    written = []
    folder = "gui/frames/%s/" % style
    for name, (x, y, w, h) in sorted(pieces.items()):
        piece = Canvas(w, h)
        piece.cr.set_source_surface(sheet.surface, -x, -y)
        piece.cr.paint()
        written.append(save_png(piece.surface, out, folder + name + ".png"))
    inside = Canvas(INSIDE, INSIDE)
    inside_draw(inside.cr)
    written.append(save_png(inside.surface, out, folder + "inside.png"))
    return written


# ---------------------------------------------------------------------------
# Mouse pointers: 32 x 32, drawn centred on the pointer, so the point that
# acts (the arrow's tip, the middle of a symbol) is the picture's centre.


def _pointer_arrow(cr, tip_x, tip_y, scale=1.0):
    points = [(0, 0), (0, 15), (3.6, 11.6), (6.4, 17.6), (9, 16.4), (6.4, 10.6), (11.2, 10.6)]
    polygon(cr, [(tip_x + x * scale, tip_y + y * scale) for x, y in points])


def _pointer_default(cr):
    cr.save()
    cr.translate(1.5, 1.5)
    _pointer_arrow(cr, 16, 16)
    set_colour(cr, (0, 0, 0, 0.4))
    cr.fill()
    cr.restore()
    _pointer_arrow(cr, 16, 16)
    gradient = cairo.LinearGradient(16, 16, 26, 32)
    gradient.add_color_stop_rgba(0, *PAPER)
    gradient.add_color_stop_rgba(1, *PAPER_DARK)
    cr.set_source(gradient)
    cr.fill_preserve()
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.2)
    cr.set_line_join(cairo.LINE_JOIN_MITER)
    cr.stroke()


def _pointer_wait(cr):
    # A brass pocket watch.
    ellipse(cr, 17, 17.5, 10, 10)
    set_colour(cr, (0, 0, 0, 0.4))
    cr.fill()
    rounded_rect(cr, 13.5, 2, 5, 4, 1.5)
    fill_outlined(cr, BRASS, 1)
    ellipse(cr, 16, 16.5, 10, 10)
    lit_fill(cr, BRASS, 8, 8, 24, 26)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.2)
    cr.stroke()
    ellipse(cr, 16, 16.5, 7.5, 7.5)
    fill_outlined(cr, PAPER, 0.8)
    for hour in range(12):
        angle = hour * math.pi / 6
        line(cr, [(16 + 6 * math.cos(angle), 16.5 + 6 * math.sin(angle)),
                  (16 + 7 * math.cos(angle), 16.5 + 7 * math.sin(angle))], OUTLINE, 0.8)
    line(cr, [(16, 16.5), (16, 11)], OUTLINE, 1.3)
    line(cr, [(16, 16.5), (20, 18.5)], OUTLINE, 1.3)


def _small_arrow(cr, x0, y0, x1, y1, colour, width=3.0):
    angle = math.atan2(y1 - y0, x1 - x0)
    head = 5.0
    shaft_end = (x1 - math.cos(angle) * head * 0.8, y1 - math.sin(angle) * head * 0.8)
    left = (x1 - head * math.cos(angle - 0.6) * 1.25, y1 - head * math.sin(angle - 0.6) * 1.25)
    right = (x1 - head * math.cos(angle + 0.6) * 1.25, y1 - head * math.sin(angle + 0.6) * 1.25)
    for colour_now, extra in ((OUTLINE, 2.0), (colour, 0.0)):
        line(cr, [(x0, y0), shaft_end], colour_now, width + extra, cairo.LINE_CAP_ROUND)
        polygon(cr, [(x1, y1), left, right])
        set_colour(cr, colour_now)
        if extra:
            cr.set_line_width(extra)
            cr.set_line_join(cairo.LINE_JOIN_ROUND)
            cr.stroke_preserve()
        cr.fill()


def _pointer_merge(cr):
    # Two arrows meeting in the middle, and the plus of the join.
    _small_arrow(cr, 2, 6, 11, 13, PAPER)
    _small_arrow(cr, 30, 6, 21, 13, PAPER)
    line(cr, [(16, 18), (16, 28)], OUTLINE, 5)
    line(cr, [(11, 23), (21, 23)], OUTLINE, 5)
    line(cr, [(16, 18), (16, 28)], BRASS_LIGHT, 2.6)
    line(cr, [(11, 23), (21, 23)], BRASS_LIGHT, 2.6)


def _crate(cr, y):
    # The open hold of a transport, seen from the front.
    polygon(cr, [(5, y), (27, y), (24, y + 9), (8, y + 9)])
    fill_outlined(cr, BRASS, 1.3)
    line(cr, [(9, y + 3), (23, y + 3)], BRASS_DARK, 1)


def _pointer_load(cr):
    _crate(cr, 20)
    _small_arrow(cr, 16, 2, 16, 19, PAPER, 3.4)


def _pointer_unload(cr):
    _crate(cr, 20)
    _small_arrow(cr, 16, 19, 16, 2, PAPER, 3.4)


POINTERS = {
    "default": _pointer_default,
    "wait": _pointer_wait,
    "merge": _pointer_merge,
    "load_for_transport": _pointer_load,
    "unload_from_transport": _pointer_unload,
}


def make_pointers(out):
    written = []
    for name, draw in sorted(POINTERS.items()):
        canvas = Canvas(32, 32)
        draw(canvas.cr)
        written.append(save_png(canvas.surface, out, "gui/mouse_pointers/%s.png" % name))
    return written


# ---------------------------------------------------------------------------
# Small controls.


def _box(cr, size):
    rounded_rect(cr, 2, 2, size - 4, size - 4, 3)
    fill_outlined(cr, BRASS_DARK, 1.2)
    rounded_rect(cr, 4, 4, size - 8, size - 8, 2)
    gradient = cairo.LinearGradient(0, 4, 0, size - 4)
    gradient.add_color_stop_rgba(0, *PAPER_DARK)
    gradient.add_color_stop_rgba(1, *PAPER)
    cr.set_source(gradient)
    cr.fill()
    line(cr, [(4.5, size - 5), (4.5, 4.5), (size - 5, 4.5)], shade(PAPER_DARK, -0.3), 1, cairo.LINE_CAP_BUTT)


def make_check_boxes(out):
    written = []
    for name, ticked in (("unchecked", False), ("checked", True)):
        canvas = Canvas(24, 24)
        cr = canvas.cr
        _box(cr, 24)
        if ticked:
            tick = [(6.5, 12.5), (10.5, 17), (19, 5.5)]
            line(cr, tick, with_alpha(OUTLINE, 0.35), 4.2)
            line(cr, [(x - 0.5, y - 0.5) for x, y in tick], hex_colour("#2f5a2a"), 3.2)
        written.append(save_png(canvas.surface, out, "gui/%s.png" % name))
    return written


def make_text_field(out):
    # The selection sits behind the selected letters, black on the letters'
    # paper and white on dark panels: a middle blue, half transparent, shows
    # both. The caret is white so that the field's caret colour tints it.
    selection = Canvas(8, 8)
    set_colour(selection.cr, with_alpha(hex_colour("#5b8fd0"), 0.55))
    selection.cr.paint()
    cursor = Canvas(2, 32)
    set_colour(cursor.cr, WHITE)
    cursor.cr.paint()
    return [save_png(selection.surface, out, "gui/editable_text_selection.png"),
            save_png(cursor.surface, out, "gui/editable_text_cursor.png")]


def _track(cr, length, thickness, seed, horizontal, base, light, dark):
    """A groove along x (horizontal) or y; its pattern repeats at length."""
    cr.save()
    if not horizontal:
        cr.translate(thickness, 0)
        cr.rotate(math.pi / 2)
    middle = thickness / 2.0
    groove = max(4.0, thickness * 0.4)
    top = middle - groove / 2.0
    cr.rectangle(0, top - 1, length, groove + 2)
    set_colour(cr, OUTLINE)
    cr.fill()
    cr.rectangle(0, top, length, groove)
    gradient = cairo.LinearGradient(0, top, 0, top + groove)
    gradient.add_color_stop_rgba(0, *shade(dark, -0.4))
    gradient.add_color_stop_rgba(0.45, *dark)
    gradient.add_color_stop_rgba(1, *base)
    cr.set_source(gradient)
    cr.fill_preserve()
    cr.save()
    cr.clip()
    paint_noise(cr, length, thickness, length // 8, seed, 0.35, cells_y=2)
    cr.restore()
    cr.new_path()
    line(cr, [(0, top + groove + 1.5), (length, top + groove + 1.5)], with_alpha(light, 0.7), 1,
         cairo.LINE_CAP_BUTT)
    cr.restore()


def make_slider(out):
    bar = Canvas(256, 16)
    # A light groove: the settings put the slider on the dark metal frame,
    # where a dark one disappears.
    _track(bar.cr, 256, 16, "slider-bar", True, STEEL_LIGHT, hex_colour("#d4d9de"), STEEL)
    handle = Canvas(16, 24)
    cr = handle.cr
    rounded_rect(cr, 2.5, 1.5, 12, 22, 3)
    set_colour(cr, (0, 0, 0, 0.35))
    cr.fill()
    rounded_rect(cr, 1.5, 0.5, 12, 22, 3)
    lit_fill(cr, BRASS, 1, 0, 14, 22, 0.4, 0.35)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1)
    cr.stroke()
    for y in (7.5, 11.5, 15.5):
        line(cr, [(4.5, y), (10.5, y)], BRASS_DARK, 1, cairo.LINE_CAP_BUTT)
        line(cr, [(4.5, y + 1), (10.5, y + 1)], BRASS_LIGHT, 1, cairo.LINE_CAP_BUTT)
    return [save_png(bar.surface, out, "gui/sliders/default/bar.png"),
            save_png(handle.surface, out, "gui/sliders/default/handle.png")]


SCROLLBAR_STYLES = {
    # test: steel, for panels of the metal frame; test2: brass on dark canvas.
    "test": {"base": STEEL, "light": STEEL_LIGHT, "dark": STEEL_DARK, "knob": STEEL_LIGHT, "mark": PAPER},
    "test2": {"base": CANVAS, "light": CANVAS_LIGHT, "dark": hex_colour("#2e3022"), "knob": BRASS,
              "mark": OUTLINE},
}


def _scroll_button(cr, style, pointing_up):
    rounded_rect(cr, 2.5, 2.5, 20, 20, 4)
    set_colour(cr, (0, 0, 0, 0.35))
    cr.fill()
    rounded_rect(cr, 1.5, 1.5, 20, 20, 4)
    lit_fill(cr, style["knob"], 1, 1, 21, 21, 0.35, 0.35)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1)
    cr.stroke()
    if pointing_up:
        triangle = [(11.5, 6.5), (17, 15), (6, 15)]
    else:
        triangle = [(11.5, 16.5), (17, 8), (6, 8)]
    polygon(cr, triangle)
    fill_outlined(cr, style["mark"], 1.0, OUTLINE if style["mark"] != OUTLINE else shade(style["knob"], -0.3))


def make_scrollbar(out, name):
    style = SCROLLBAR_STYLES[name]
    folder = "gui/scrollbars/%s/" % name
    up = Canvas(24, 24)
    _scroll_button(up.cr, style, True)
    down = Canvas(24, 24)
    _scroll_button(down.cr, style, False)
    bar = Canvas(24, 256)
    _track(bar.cr, 256, 24, "scroll-" + name, False, style["base"], style["light"], style["dark"])
    handle = Canvas(24, 32)
    cr = handle.cr
    rounded_rect(cr, 4.5, 1.5, 16, 30, 4)
    set_colour(cr, (0, 0, 0, 0.35))
    cr.fill()
    rounded_rect(cr, 3.5, 0.5, 16, 30, 4)
    lit_fill(cr, style["knob"], 3, 0, 20, 30, 0.4, 0.35)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1)
    cr.stroke()
    for y in (11.5, 15.5, 19.5):
        line(cr, [(7.5, y), (15.5, y)], shade(style["knob"], -0.45), 1, cairo.LINE_CAP_BUTT)
        line(cr, [(7.5, y + 1), (15.5, y + 1)], shade(style["knob"], 0.45), 1, cairo.LINE_CAP_BUTT)
    return [save_png(up.surface, out, folder + "up_arrow.png"),
            save_png(down.surface, out, folder + "down_arrow.png"),
            save_png(bar.surface, out, folder + "bar.png"),
            save_png(handle.surface, out, folder + "handle.png")]


# ---------------------------------------------------------------------------
# The loading plate, shown alone on black while the game reads its pictures.


def make_loading(out):
    canvas = Canvas(512, 128)
    cr = canvas.cr
    rounded_rect(cr, 8, 14, 500, 108, 10)
    set_colour(cr, (0, 0, 0, 0.5))
    cr.fill()
    rounded_rect(cr, 4, 8, 500, 108, 10)
    lit_fill(cr, STEEL, 4, 8, 504, 116, 0.25, 0.45)
    cr.save()
    cr.clip()
    paint_noise(cr, 512, 128, 32, "loading-plate", 0.4, cells_y=4)
    cr.restore()
    set_colour(cr, OUTLINE)
    cr.set_line_width(2)
    cr.stroke()
    rounded_rect(cr, 12, 16, 484, 92, 6)
    set_colour(cr, with_alpha(STEEL_DARK, 0.8))
    cr.set_line_width(1.5)
    cr.stroke()
    for x, y in ((22, 26), (486, 26), (22, 98), (486, 98)):
        _rivet(cr, x, y, 3.2)
    insignia(cr, "allies", 62, 62, 34)
    insignia(cr, "axis", 446, 62, 34)
    text = "LOADING"
    size = 40
    width = stencil_width(text, size)
    x = 254 - width / 2.0
    stencil_text(cr, text, x + 2, 44, size, (0, 0, 0, 0.45))
    stencil_text(cr, text, x, 42, size, BRASS_LIGHT, outline=OUTLINE, outline_width=1.5)
    for i in range(3):
        ellipse(cr, x + width + 14 + i * 12, 80, 3, 3)
        fill_outlined(cr, BRASS_LIGHT, 1.2)
    return [save_png(canvas.surface, out, "gui/loading.png")]


# ---------------------------------------------------------------------------
# Transitions.


def make_wipe(out):
    """The cover that the battle screen's wipe slides between the screens. The
    wipe draws it upside down in its second half, so it is the same both ways
    up: the top half is drawn and mirrored into the bottom half."""
    width, height = 1024, 768
    half = Canvas(width, height // 2)
    cr = half.cr
    base = hex_colour("#262c33")
    set_colour(cr, base)
    cr.paint()
    paint_noise(cr, width, height, 24, "wipe-plate", 0.45)
    # The seam between the top and the middle band (the wipe cuts the
    # picture in thirds), riveted, and a shallow bevel along each plate.
    seam = height / 3.0
    for y in (0.5, seam - 0.5):
        line(cr, [(0, y), (width, y)], OUTLINE, 2, cairo.LINE_CAP_BUTT)
    line(cr, [(0, 2.5), (width, 2.5)], with_alpha(STEEL_LIGHT, 0.6), 1, cairo.LINE_CAP_BUTT)
    line(cr, [(0, seam + 1.5), (width, seam + 1.5)], with_alpha(STEEL_LIGHT, 0.6), 1, cairo.LINE_CAP_BUTT)
    line(cr, [(0, seam - 2.5), (width, seam - 2.5)], with_alpha(OUTLINE, 0.8), 1, cairo.LINE_CAP_BUTT)
    for x in range(24, width, 48):
        _rivet(cr, x, seam - 8, 3, STEEL)
        _rivet(cr, x, seam + 9, 3, STEEL)
        _rivet(cr, x, 10, 3, STEEL)
    # A diagonal hazard band of the two armies' colours runs through the
    # middle of the top band; mirrored, the bottom band gets its twin.
    band_top, band_bottom = 112, 144
    cr.save()
    cr.rectangle(0, band_top, width, band_bottom - band_top)
    cr.clip()
    set_colour(cr, hex_colour("#1b1f24"))
    cr.paint()
    for i, x in enumerate(range(-64, width + 64, 32)):
        colour = (hex_colour("#3d6fb0") if i % 2 == 0 else hex_colour("#b53a2c"))
        polygon(cr, [(x, band_bottom), (x + 16, band_bottom), (x + 48, band_top), (x + 32, band_top)])
        set_colour(cr, with_alpha(colour, 0.8))
        cr.fill()
    cr.restore()
    line(cr, [(0, band_top - 0.5), (width, band_top - 0.5)], OUTLINE, 1, cairo.LINE_CAP_BUTT)
    line(cr, [(0, band_bottom + 0.5), (width, band_bottom + 0.5)], OUTLINE, 1, cairo.LINE_CAP_BUTT)
    # The upper half of the emblem in the middle of the screen: a compass
    # star in brass.
    centre_y = height / 2.0
    star = []
    for i in range(16):
        radius = 120 if i % 4 == 0 else (70 if i % 2 == 0 else 34)
        angle = -math.pi / 2 + i * math.pi / 8
        star.append((width / 2.0 + radius * math.cos(angle), centre_y + radius * math.sin(angle)))
    ellipse(cr, width / 2.0, centre_y, 96, 96)
    set_colour(cr, with_alpha(OUTLINE, 0.6))
    cr.set_line_width(10)
    cr.stroke()
    ellipse(cr, width / 2.0, centre_y, 96, 96)
    set_colour(cr, with_alpha(BRASS_DARK, 0.9))
    cr.set_line_width(5)
    cr.stroke()
    polygon(cr, star)
    gradient = cairo.LinearGradient(width / 2.0 - 100, centre_y - 120, width / 2.0 + 100, centre_y)
    gradient.add_color_stop_rgba(0, *BRASS_LIGHT)
    gradient.add_color_stop_rgba(1, *BRASS_DARK)
    cr.set_source(gradient)
    cr.fill_preserve()
    set_colour(cr, OUTLINE)
    cr.set_line_width(2.5)
    cr.stroke()

    # The whole picture: the half, and the half mirrored below it.
    whole = Canvas(width, height)
    cr = whole.cr
    cr.set_source_surface(half.surface, 0, 0)
    cr.paint()
    cr.save()
    cr.translate(0, height)
    cr.scale(1, -1)
    cr.set_source_surface(half.surface, 0, 0)
    cr.paint()
    cr.restore()
    return [save_png(whole.surface, out, "transitions/wipe.png")]


def make_circle(out):
    """Black with a round hole: the campaign map opens and closes on a flag
    through it (the game stretches it to the circle's size)."""
    canvas = Canvas(512, 512)
    cr = canvas.cr
    set_colour(cr, (0, 0, 0, 1))
    cr.paint()
    cr.set_operator(cairo.OPERATOR_DEST_OUT)
    gradient = cairo.RadialGradient(256, 256, 250, 256, 256, 256)
    gradient.add_color_stop_rgba(0, 0, 0, 0, 1)
    gradient.add_color_stop_rgba(1, 0, 0, 0, 0)
    ellipse(cr, 256, 256, 256, 256)
    cr.set_source(gradient)
    cr.fill()
    return [save_png(canvas.surface, out, "transitions/circle.png")]


# ---------------------------------------------------------------------------
# The officer's room behind the widget test screen: panelled wall, a window
# with the light coming in from the top left, a map on the wall, the desk.


def make_officer(out):
    width, height = 1024, 768
    canvas = Canvas(width, height)
    cr = canvas.cr
    wall = hex_colour("#6e5a44")
    gradient = cairo.LinearGradient(0, 0, width, height)
    gradient.add_color_stop_rgba(0, *shade(wall, 0.12))
    gradient.add_color_stop_rgba(1, *shade(wall, -0.35))
    cr.set_source(gradient)
    cr.paint()
    paint_noise(cr, width, height, 64, "officer-wall", 0.12)
    # Wainscot: dark wooden panels along the lower wall.
    panel_top = 470
    wood = hex_colour("#4a3020")
    cr.rectangle(0, panel_top, width, height - panel_top)
    lit_fill(cr, wood, 0, panel_top, width, height, 0.15, 0.35)
    cr.new_path()
    for x in range(20, width, 168):
        rounded_rect(cr, x, panel_top + 24, 140, 180, 4)
        set_colour(cr, with_alpha(OUTLINE, 0.5))
        cr.set_line_width(3)
        cr.stroke()
        line(cr, [(x + 2, panel_top + 26), (x + 138, panel_top + 26)], with_alpha(PAPER, 0.15), 2)
    line(cr, [(0, panel_top), (width, panel_top)], shade(wood, 0.25), 6, cairo.LINE_CAP_BUTT)
    line(cr, [(0, panel_top + 4), (width, panel_top + 4)], OUTLINE, 2, cairo.LINE_CAP_BUTT)
    # The window, top left, and its light on the wall.
    window = (70, 70, 230, 300)
    light = cairo.LinearGradient(70, 70, 600, 700)
    light.add_color_stop_rgba(0, 1, 0.95, 0.8, 0.22)
    light.add_color_stop_rgba(1, 1, 0.95, 0.8, 0.0)
    polygon(cr, [(70, 70), (300, 70), (720, 760), (330, 768)])
    cr.set_source(light)
    cr.fill()
    rounded_rect(cr, window[0] - 12, window[1] - 12, window[2] + 24, window[3] + 24, 4)
    lit_fill(cr, hex_colour("#5a3c26"), 50, 50, 320, 400)
    set_colour(cr, OUTLINE)
    cr.set_line_width(2)
    cr.stroke()
    sky = cairo.LinearGradient(0, window[1], 0, window[1] + window[3])
    sky.add_color_stop_rgba(0, *hex_colour("#9cc3e0"))
    sky.add_color_stop_rgba(1, *hex_colour("#e8ecd8"))
    cr.rectangle(*window)
    cr.set_source(sky)
    cr.fill()
    # Hills outside.
    polygon(cr, [(70, 300), (130, 260), (200, 285), (300, 250), (300, 370), (70, 370)])
    set_colour(cr, hex_colour("#7f9a63"))
    cr.fill()
    for x in (70 + 76, 70 + 153):
        line(cr, [(x, 70), (x, 370)], hex_colour("#5a3c26"), 6, cairo.LINE_CAP_BUTT)
    line(cr, [(70, 220), (300, 220)], hex_colour("#5a3c26"), 6, cairo.LINE_CAP_BUTT)
    # The map of the continent on the wall, pinned.
    map_box = (430, 90, 470, 320)
    rounded_rect(cr, map_box[0] + 8, map_box[1] + 10, map_box[2], map_box[3], 3)
    set_colour(cr, (0, 0, 0, 0.35))
    cr.fill()
    cr.rectangle(*map_box)
    set_colour(cr, PAPER)
    cr.fill_preserve()
    cr.save()
    cr.clip()
    paint_noise(cr, map_box[2], map_box[3], 24, "officer-map", 0.3)
    sea = hex_colour("#b9c9c4")
    cr.rectangle(*map_box)
    set_colour(cr, sea)
    cr.fill()
    land = hex_colour("#d8c99a")
    random_source = rng("officer-map-coast")
    points = []
    for i in range(36):
        angle = i * 2 * math.pi / 36
        radius = 1.0 + random_source.uniform(-0.12, 0.12)
        points.append((665 + 200 * radius * math.cos(angle), 262 + 120 * radius * math.sin(angle)))
    polygon(cr, points)
    fill_outlined(cr, land, 1.5, shade(land, -0.5))
    ellipse(cr, 640, 120, 70, 26)
    fill_outlined(cr, land, 1.5, shade(land, -0.5))
    for x, y, team in ((800, 250, "allies"), (520, 260, "allies"), (630, 125, "allies"), (660, 270, "axis")):
        insignia(cr, team, x, y, 18)
    line(cr, [(560, 300), (600, 280), (640, 290)], with_alpha(hex_colour("#b53a2c"), 0.8), 3)
    line(cr, [(760, 230), (720, 260), (690, 262)], with_alpha(hex_colour("#3d6fb0"), 0.8), 3)
    cr.restore()
    cr.rectangle(*map_box)
    set_colour(cr, OUTLINE)
    cr.set_line_width(2)
    cr.stroke()
    for x, y in ((438, 98), (892, 98), (438, 402), (892, 402)):
        ellipse(cr, x, y, 4, 4)
        fill_outlined(cr, hex_colour("#b53a2c"), 1)
    # A flag of each army on its staff, right of the map.
    for index, team in enumerate(TEAMS):
        x = 930 + index * 40
        line(cr, [(x, 120), (x, 460)], BRASS_DARK, 5)
        ellipse(cr, x, 116, 5, 5)
        fill_outlined(cr, BRASS, 1)
        colours = {"allies": hex_colour("#3d6fb0"), "axis": hex_colour("#b53a2c")}[team]
        polygon(cr, [(x + 2, 126), (x + 30, 130), (x + 34, 190), (x + 2, 196)])
        fill_outlined(cr, colours, 1.5)
        insignia(cr, team, x + 17, 160, 18)
    # The desk along the bottom, with papers and a lamp.
    desk_top = 640
    cr.rectangle(0, desk_top, width, height - desk_top)
    lit_fill(cr, hex_colour("#5b3a22"), 0, desk_top, 0, height, 0.2, 0.4)
    cr.new_path()
    line(cr, [(0, desk_top), (width, desk_top)], shade(hex_colour("#5b3a22"), 0.35), 4, cairo.LINE_CAP_BUTT)
    for i, (x, y, angle) in enumerate(((180, 668, -0.08), (240, 680, 0.05), (640, 675, 0.12))):
        cr.save()
        cr.translate(x, y)
        cr.rotate(angle)
        cr.rectangle(0, 0, 150, 100)
        fill_outlined(cr, shade(PAPER, -0.05 * i), 1.2)
        for row in range(6):
            line(cr, [(14, 16 + row * 12), (130 - (row % 3) * 18, 16 + row * 12)], with_alpha(OUTLINE, 0.45), 1.5)
        cr.restore()
    ellipse(cr, 880, 700, 50, 12)
    fill_outlined(cr, BRASS_DARK, 1.5)
    line(cr, [(880, 700), (860, 600), (900, 560)], BRASS, 6)
    polygon(cr, [(870, 560), (940, 520), (960, 560), (905, 585)])
    fill_outlined(cr, hex_colour("#2f5a2a"), 1.5)
    return [save_png(canvas.surface, out, "gui/backgrounds/officer.png")]


def jobs():
    result = [
        ("gui-loading", 2, make_loading, ()),
        ("gui-pointers", 1, make_pointers, ()),
        ("gui-check-boxes", 1, make_check_boxes, ()),
        ("gui-text-field", 1, make_text_field, ()),
        ("gui-slider", 1, make_slider, ()),
        ("transitions-wipe", 20, make_wipe, ()),
        ("transitions-circle", 3, make_circle, ()),
        ("gui-officer", 20, make_officer, ()),
    ]
    for style in sorted(FRAME_STYLES):
        result.append(("gui-frame-" + style, 1, make_frame, (style,)))
    for name in sorted(SCROLLBAR_STYLES):
        result.append(("gui-scrollbar-" + name, 1, make_scrollbar, (name,)))
    return result
