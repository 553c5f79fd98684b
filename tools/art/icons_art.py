"""Small pictures of the screens: buttons and icons of the side bar, the
health row over each unit, the map's tile markers, the mini maps' pictures,
the unit icons (cargo panel, map editor) and the unit information sheet,
and the odd pieces of the menus (close button, stars, the card, the
letter paper, the logo, the team and opponent buttons).
"""

import math

import cairo

from paint import (BRASS, BRASS_DARK, BRASS_LIGHT, CANVAS, CANVAS_DARK, DIRT_LIGHT, FIRE, FIRE_DARK, FOREST,
                   FOREST_DARK, GRASS, INK, OUTLINE, PAPER, PAPER_DARK, ROCK, ROCK_DARK, ROOF, SAND, SNOW,
                   STEEL, STEEL_DARK, STEEL_LIGHT, TEAMS, TIMBER, WALL, WATER, WATER_DARK, WATER_LIGHT, WHITE,
                   Canvas, digits_width, draw_digits, ellipse, fill_outlined, hex_colour, insignia, line, lit_fill,
                   mix, paint_noise, polygon, rng, rounded_rect, save_anim, save_png, set_colour, shade,
                   star_points, stencil_text, stencil_width, team_colours, with_alpha)
import terrain_art
import unit_art

TEAM_FOLDERS = ("allies", "axis")

# ---------------------------------------------------------------------------
# Buttons: a brass-rimmed steel disc or plate with a symbol in paper white.


def _button_plate(cr, size, colour=STEEL, round_=False):
    inset = 1.5
    if round_:
        ellipse(cr, size / 2.0 + 1, size / 2.0 + 1, size / 2.0 - inset, size / 2.0 - inset)
    else:
        rounded_rect(cr, inset + 1, inset + 1, size - 2 * inset, size - 2 * inset, size * 0.18)
    set_colour(cr, (0, 0, 0, 0.4))
    cr.fill()
    if round_:
        ellipse(cr, size / 2.0, size / 2.0, size / 2.0 - inset, size / 2.0 - inset)
    else:
        rounded_rect(cr, inset, inset, size - 2 * inset - 1, size - 2 * inset - 1, size * 0.18)
    lit_fill(cr, colour, 0, 0, size, size, 0.35, 0.4)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.2)
    cr.stroke()
    if round_:
        ellipse(cr, size / 2.0, size / 2.0, size / 2.0 - inset - 1.5, size / 2.0 - inset - 1.5)
    else:
        rounded_rect(cr, inset + 1.5, inset + 1.5, size - 2 * inset - 4, size - 2 * inset - 4, size * 0.14)
    set_colour(cr, with_alpha(BRASS_LIGHT, 0.5))
    cr.set_line_width(1)
    cr.stroke()


def _symbol_stroke(cr, points, width, colour=PAPER):
    line(cr, points, OUTLINE, width + 2.0)
    line(cr, points, colour, width)


def _arrow_head(cr, tip, direction, size, colour=PAPER):
    dx, dy = direction
    nx, ny = -dy, dx
    points = [tip, (tip[0] - dx * size + nx * size * 0.7, tip[1] - dy * size + ny * size * 0.7),
              (tip[0] - dx * size - nx * size * 0.7, tip[1] - dy * size - ny * size * 0.7)]
    polygon(cr, points)
    fill_outlined(cr, colour, 1.0)


def _icon(size, draw):
    canvas = Canvas(size, size)
    draw(canvas.cr, size)
    return canvas


def draw_close(cr, size):
    _button_plate(cr, size, hex_colour("#8a2f24"), round_=True)
    c = size / 2.0 - 0.5
    r = size * 0.2
    _symbol_stroke(cr, [(c - r, c - r), (c + r, c + r)], 2.6)
    _symbol_stroke(cr, [(c - r, c + r), (c + r, c - r)], 2.6)


def _page_button(direction, colour=STEEL):
    def draw(cr, size):
        _button_plate(cr, size, colour)
        c = size / 2.0 - 0.5
        if direction in ("right", "left"):
            sign = 1 if direction == "right" else -1
            polygon(cr, [(c + sign * 5, c), (c - sign * 3, c - 6), (c - sign * 3, c + 6)])
        elif direction == "down":
            polygon(cr, [(c, c + 5), (c - 6, c - 3), (c + 6, c - 3)])
        else:
            polygon(cr, [(c, c - 5), (c - 6, c + 3), (c + 6, c + 3)])
        fill_outlined(cr, PAPER, 1.1)
    return draw


def draw_minimize(cr, size):
    _button_plate(cr, size)
    c = size / 2.0 - 0.5
    _symbol_stroke(cr, [(c - 5, c + 4), (c + 5, c + 4)], 2.4)


def draw_unminimize(cr, size):
    _button_plate(cr, size)
    c = size / 2.0 - 0.5
    rounded_rect(cr, c - 5, c - 4, 10, 9, 1)
    set_colour(cr, OUTLINE)
    cr.set_line_width(3.4)
    cr.stroke()
    rounded_rect(cr, c - 5, c - 4, 10, 9, 1)
    set_colour(cr, PAPER)
    cr.set_line_width(1.6)
    cr.stroke()
    line(cr, [(c - 5, c - 2.5), (c + 5, c - 2.5)], PAPER, 2.2, cairo.LINE_CAP_BUTT)


def draw_star(cr, size, on=True, colour=None):
    c = size / 2.0
    points = star_points(c, c + size * 0.04, size * 0.47, size * 0.2)
    cr.save()
    cr.translate(1, 1)
    polygon(cr, points)
    set_colour(cr, (0, 0, 0, 0.35))
    cr.fill()
    cr.restore()
    polygon(cr, points)
    if on:
        gradient = cairo.LinearGradient(0, 0, size, size)
        gradient.add_color_stop_rgba(0, *BRASS_LIGHT)
        gradient.add_color_stop_rgba(0.5, *(colour or BRASS))
        gradient.add_color_stop_rgba(1, *BRASS_DARK)
        cr.set_source(gradient)
    else:
        set_colour(cr, with_alpha(hex_colour("#3a3a36"), 0.85))
    cr.fill_preserve()
    set_colour(cr, OUTLINE)
    cr.set_line_width(max(1.0, size / 20.0))
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()
    if on:
        polygon(cr, star_points(c, c + size * 0.04, size * 0.22, size * 0.09))
        set_colour(cr, with_alpha(BRASS_LIGHT, 0.6))
        cr.fill()


def draw_team_button(team):
    """The versus screen's side choice: the army's flag in a brass frame."""
    def draw(cr, width, height):
        colours = team_colours(team)
        rounded_rect(cr, 2, 2, width - 3, height - 3, 5)
        set_colour(cr, (0, 0, 0, 0.4))
        cr.fill()
        rounded_rect(cr, 1, 1, width - 3, height - 3, 5)
        lit_fill(cr, colours["main"], 0, 0, width, height, 0.3, 0.35)
        set_colour(cr, OUTLINE)
        cr.set_line_width(1.3)
        cr.stroke()
        rounded_rect(cr, 3, 3, width - 7, height - 7, 4)
        set_colour(cr, with_alpha(BRASS_LIGHT, 0.7))
        cr.set_line_width(1)
        cr.stroke()
        insignia(cr, team, width / 2.0, height / 2.0, height * 0.6)
    return draw


def draw_opponent_button(kind):
    def draw(cr, width, height):
        rounded_rect(cr, 2, 2, width - 3, height - 3, 5)
        set_colour(cr, (0, 0, 0, 0.4))
        cr.fill()
        rounded_rect(cr, 1, 1, width - 3, height - 3, 5)
        lit_fill(cr, STEEL, 0, 0, width, height, 0.3, 0.35)
        set_colour(cr, OUTLINE)
        cr.set_line_width(1.3)
        cr.stroke()
        cx, cy = width / 2.0, height / 2.0
        if kind == "ai":
            # A brass cogwheel: the machine plays.
            teeth = []
            for i in range(20):
                radius = 15 if i % 2 == 0 else 11.5
                angle = i * math.pi / 10
                teeth.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
            polygon(cr, teeth)
            lit_fill(cr, BRASS, cx - 15, cy - 15, cx + 15, cy + 15)
            set_colour(cr, OUTLINE)
            cr.set_line_width(1.1)
            cr.stroke()
            ellipse(cr, cx, cy, 5, 5)
            fill_outlined(cr, STEEL_DARK, 1.0)
        elif kind == "remote":
            # A telegraph mast sending: a player far away.
            line(cr, [(cx - 4, cy + 16), (cx, cy - 12), (cx + 4, cy + 16)], OUTLINE, 3.4)
            line(cr, [(cx - 4, cy + 16), (cx, cy - 12), (cx + 4, cy + 16)], PAPER, 1.6)
            line(cr, [(cx - 2.5, cy + 6), (cx + 2.5, cy + 6)], PAPER, 1.4)
            for r in (7, 12, 17):
                for sign in (-1, 1):
                    cr.arc(cx, cy - 12, r, -math.pi / 2 + sign * 0.3 - 0.45, -math.pi / 2 + sign * 0.3 + 0.45)
                    set_colour(cr, with_alpha(BRASS_LIGHT, 0.95))
                    cr.set_line_width(1.8)
                    cr.stroke()
        else:
            # Two officers' caps: both players at one computer.
            for dx, team in ((-9, "allies"), (9, "axis")):
                colours = team_colours(team)
                ellipse(cr, cx + dx, cy + 4, 10, 4)
                fill_outlined(cr, OUTLINE, 0)
                cr.move_to(cx + dx - 9, cy + 3)
                cr.curve_to(cx + dx - 10, cy - 10, cx + dx + 10, cy - 10, cx + dx + 9, cy + 3)
                cr.close_path()
                lit_fill(cr, colours["main"], cx + dx - 10, cy - 10, cx + dx + 10, cy + 3)
                set_colour(cr, OUTLINE)
                cr.set_line_width(1.2)
                cr.stroke()
                polygon(cr, [(cx + dx - 10, cy + 3), (cx + dx + 12, cy + 3), (cx + dx + 14, cy + 7),
                             (cx + dx - 8, cy + 7)])
                fill_outlined(cr, OUTLINE, 1.0)
                insignia(cr, team, cx + dx, cy - 3, 7)
    return draw


# The score screen starts its rows of stars a space's width after its
# widest label, and writes the turns a space's width after three of them:
# the score stars stand at the right of their squares, small enough to space
# each row out.
SCORE_STAR_SIZE = 19


def _draw_score_star(cr, size, on):
    cr.save()
    cr.translate(size - SCORE_STAR_SIZE - 0.5, (size - SCORE_STAR_SIZE) / 2.0 - 1)
    draw_star(cr, SCORE_STAR_SIZE, on)
    cr.restore()


def make_gui_pieces(out):
    written = []

    def icon(path, size, draw):
        canvas = _icon(size, draw)
        written.append(save_png(canvas.surface, out, path))

    icon("gui/close.png", 32, draw_close)
    icon("gui/next_page.png", 24, _page_button("down", hex_colour("#6b5a3a")))
    icon("gui/tut_next_page.png", 24, _page_button("right"))
    icon("gui/tut_prev_page.png", 24, _page_button("left"))
    icon("gui/tut_minimize.png", 24, draw_minimize)
    icon("gui/tut_unminimize.png", 24, draw_unminimize)
    icon("gui/rank_star.png", 28, lambda cr, size: draw_star(cr, size, True))
    icon("gui/big_star_on.png", 36, lambda cr, size: _draw_score_star(cr, size, True))
    icon("gui/big_star_off.png", 36, lambda cr, size: _draw_score_star(cr, size, False))
    dot = Canvas(1, 1)
    set_colour(dot.cr, WHITE)
    dot.cr.paint()
    written.append(save_png(dot.surface, out, "gui/white_dot.png"))
    # The score line under the stars: a brass rule, repeated across.
    rule = Canvas(8, 4)
    for y, colour in ((0, BRASS_LIGHT), (1, BRASS), (2, BRASS_DARK), (3, with_alpha(OUTLINE, 0.6))):
        rule.cr.rectangle(0, y, 8, 1)
        set_colour(rule.cr, colour)
        rule.cr.fill()
    written.append(save_png(rule.surface, out, "gui/score_line.png"))
    # The grid's outline of a tile.
    outline = Canvas(78, 85)
    terrain_art.hex_clip(outline.cr, 0.5)
    set_colour(outline.cr, (0, 0, 0, 0.35))
    outline.cr.set_line_width(1)
    outline.cr.stroke()
    written.append(save_png(outline.surface, out, "gui/hex_outline.png"))
    for team, name in (("allies", "allies"), ("axis", "central")):
        canvas = Canvas(64, 48)
        draw_team_button(team)(canvas.cr, 64, 48)
        written.append(save_png(canvas.surface, out, "gui/%s.png" % name))
    for kind in ("ai", "remote", "hotseat"):
        canvas = Canvas(64, 48)
        draw_opponent_button(kind)(canvas.cr, 64, 48)
        written.append(save_png(canvas.surface, out, "gui/opponent_%s.png" % kind))
    return written


def make_paper(out):
    """The card, the save-game row, the letter paper and the logo."""
    written = []
    # The card: dark, for white names and grey descriptions. Wide enough for
    # the longest name at 26 points ("Funds ($10,000)", 240 px) with the
    # same 15 px margin on both sides.
    w, h = 272, 288
    card = Canvas(w, h)
    cr = card.cr
    rounded_rect(cr, 3, 3, w - 4, h - 4, 12)
    set_colour(cr, (0, 0, 0, 0.45))
    cr.fill()
    rounded_rect(cr, 1, 1, w - 5, h - 5, 12)
    lit_fill(cr, hex_colour("#2e2a24"), 0, 0, w, h, 0.12, 0.25)
    set_colour(cr, OUTLINE)
    cr.set_line_width(2)
    cr.stroke()
    # The brass rule keeps close to the edge: the descriptions are written
    # from 10 px in, and a rule nearer them would crowd them.
    rounded_rect(cr, 4.5, 4.5, w - 12, h - 12, 9)
    set_colour(cr, BRASS)
    cr.set_line_width(1.5)
    cr.stroke()
    rounded_rect(cr, 6.5, 6.5, w - 16, h - 16, 7)
    set_colour(cr, with_alpha(BRASS_DARK, 0.8))
    cr.set_line_width(1)
    cr.stroke()
    cr.save()
    rounded_rect(cr, 6.5, 6.5, w - 16, h - 16, 7)
    cr.clip()
    paint_noise(cr, w, h, 24, "card", 0.18)
    cr.restore()
    line(cr, [(16, 47), (w - 16, 47)], with_alpha(BRASS, 0.7), 1)
    for corner_x, corner_y in ((16, h - 26), (w - 16, h - 26)):
        polygon(cr, star_points(corner_x, corner_y, 5, 2))
        set_colour(cr, with_alpha(BRASS, 0.7))
        cr.fill()
    written.append(save_png(card.surface, out, "gui/card.png"))

    row = Canvas(512, 64)
    cr = row.cr
    rounded_rect(cr, 1, 1, 510, 62, 6)
    lit_fill(cr, hex_colour("#3a3a30"), 0, 0, 512, 64, 0.15, 0.3)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.5)
    cr.stroke()
    rounded_rect(cr, 4, 4, 504, 56, 4)
    set_colour(cr, with_alpha(BRASS, 0.55))
    cr.set_line_width(1)
    cr.stroke()
    written.append(save_png(row.surface, out, "gui/save_load_back.png"))

    letter = Canvas(600, 700)
    cr = letter.cr
    rounded_rect(cr, 6, 6, 592, 692, 3)
    set_colour(cr, (0, 0, 0, 0.45))
    cr.fill()
    cr.rectangle(0, 0, 594, 694)
    gradient = cairo.LinearGradient(0, 0, 594, 694)
    gradient.add_color_stop_rgba(0, *shade(PAPER, 0.1))
    gradient.add_color_stop_rgba(1, *PAPER_DARK)
    cr.set_source(gradient)
    cr.fill()
    paint_noise(cr, 594, 694, 40, "letter-grain", 0.25)
    # Folds, a faint letterhead rule and a stamp in the corner.
    for y in (231, 463):
        line(cr, [(0, y), (594, y)], with_alpha(PAPER_DARK, 0.9), 2, cairo.LINE_CAP_BUTT)
        line(cr, [(0, y + 2), (594, y + 2)], with_alpha(WHITE, 0.5), 1, cairo.LINE_CAP_BUTT)
    line(cr, [(16, 10), (578, 10)], with_alpha(INK, 0.35), 1)
    ellipse(cr, 540, 60, 34, 34)
    set_colour(cr, with_alpha(hex_colour("#9a2a22"), 0.35))
    cr.set_line_width(3)
    cr.stroke()
    ellipse(cr, 540, 60, 27, 27)
    cr.set_line_width(1.2)
    cr.stroke()
    insignia(cr, "allies", 540, 60, 26, edge=False)
    cr.rectangle(0, 0, 594, 694)
    set_colour(cr, with_alpha(OUTLINE, 0.6))
    cr.set_line_width(1)
    cr.stroke()
    written.append(save_png(letter.surface, out, "gui/new_campaign_letter.png"))

    logo = Canvas(1024, 200)
    cr = logo.cr
    text = "CORVELLAN"
    # Small enough that both insignia fit on the picture beside the name.
    size = 104
    top = 44
    width = stencil_width(text, size, spacing=1.3)
    x = (1024 - width) / 2.0
    stencil_text(cr, text, x + 6, top + 6, size, (0, 0, 0, 0.55), weight=0.19, spacing=1.3)
    stencil_text(cr, text, x, top, size, BRASS, weight=0.19, spacing=1.3, outline=OUTLINE, outline_width=3)
    cr.save()
    cr.rectangle(0, top, 1024, size * 0.45)
    cr.clip()
    stencil_text(cr, text, x, top, size, BRASS_LIGHT, weight=0.19, spacing=1.3)
    cr.restore()
    line(cr, [(x, top + size + 18), (x + width, top + size + 18)], OUTLINE, 5)
    line(cr, [(x, top + size + 18), (x + width, top + size + 18)], BRASS, 2.5)
    insignia(cr, "allies", x - 52, 100, 56)
    insignia(cr, "axis", x + width + 52, 100, 56)
    written.append(save_png(logo.surface, out, "gui/corvellan.png"))
    return written


# ---------------------------------------------------------------------------
# The side bar along the bottom of the battle screen.


def make_side_bar(out):
    # Drawn to the bar's layout, which places the controls (SideBarWidget's
    # SIZE_*, MINI_MAP_* and BUTTON_SIZE); a content test holds the two
    # together.
    written = []
    back = Canvas(1024, 112)
    cr = back.cr
    cr.rectangle(0, 0, 1024, 112)
    lit_fill(cr, hex_colour("#3b4046"), 0, 0, 0, 112, 0.15, 0.35)
    paint_noise(cr, 1024, 112, 64, "side-bar", 0.25, cells_y=4)
    line(cr, [(0, 1), (1024, 1)], OUTLINE, 2, cairo.LINE_CAP_BUTT)
    line(cr, [(0, 3), (1024, 3)], STEEL_LIGHT, 1.5, cairo.LINE_CAP_BUTT)
    line(cr, [(0, 110.5), (1024, 110.5)], OUTLINE, 1, cairo.LINE_CAP_BUTT)
    for x in range(12, 1024, 64):
        ellipse(cr, x, 9, 2, 2)
        set_colour(cr, STEEL_LIGHT)
        cr.fill()
        ellipse(cr, x, 104, 2, 2)
        set_colour(cr, STEEL_LIGHT)
        cr.fill()
    # A recessed well for the mini map at the right (175 x 84, 13 from the edges).
    rounded_rect(cr, 1024 - 13 - 175 - 3, 112 - 13 - 84 - 3, 181, 90, 3)
    set_colour(cr, OUTLINE)
    cr.fill()
    written.append(save_png(back.surface, out, "gui/side_bar/back.png"))

    # Dark plates: the side bar shows its buttons dimmed to 70 % until the
    # pointer is on one, and the pale symbols must still stand out.
    def button(name, draw_symbol, colour=shade(STEEL, -0.35)):
        canvas = Canvas(28, 28)
        _button_plate(canvas.cr, 28, colour)
        draw_symbol(canvas.cr)
        written.append(save_png(canvas.surface, out, "gui/side_bar/%s.png" % name))

    def end_turn(cr):
        # An hourglass turned over.
        polygon(cr, [(8, 6), (19, 6), (14, 13.5), (19, 21), (8, 21), (13, 13.5)])
        fill_outlined(cr, PAPER, 1.2)
        polygon(cr, [(10.5, 19.5), (16.5, 19.5), (13.5, 15.5)])
        set_colour(cr, SAND)
        cr.fill()
        line(cr, [(7, 5.5), (20, 5.5)], BRASS_LIGHT, 1.6)
        line(cr, [(7, 21.5), (20, 21.5)], BRASS_LIGHT, 1.6)

    def show_grid(cr):
        for dx, dy in ((0, 0), (8, 0), (4, 7)):
            points = [(7 + dx + 4 * math.cos(a), 9 + dy + 4.4 * math.sin(a))
                      for a in [math.pi / 6 + k * math.pi / 3 for k in range(6)]]
            polygon(cr, points)
            set_colour(cr, OUTLINE)
            cr.set_line_width(2.8)
            cr.stroke()
            polygon(cr, points)
            set_colour(cr, PAPER)
            cr.set_line_width(1.2)
            cr.stroke()

    def menu(cr):
        for y in (8.5, 13.5, 18.5):
            _symbol_stroke(cr, [(7.5, y), (19.5, y)], 2.0)

    def prev_unit(cr):
        _arrow_head(cr, (6, 13.5), (-1, 0), 6)
        _symbol_stroke(cr, [(10, 13.5), (20, 13.5)], 2.2)

    def next_unit(cr):
        _arrow_head(cr, (21, 13.5), (1, 0), 6)
        _symbol_stroke(cr, [(7, 13.5), (17, 13.5)], 2.2)

    def deck(colour):
        def draw(cr):
            for i, dx in enumerate((-3, 0, 3)):
                cr.save()
                cr.translate(13.5 + dx, 14)
                cr.rotate((i - 1) * 0.25)
                rounded_rect(cr, -5, -7.5, 10, 15, 1.5)
                fill_outlined(cr, colour if i == 2 else PAPER_DARK, 1.1)
                cr.restore()
        return draw

    button("end_turn", end_turn)
    button("show_grid", show_grid)
    button("menu", menu)
    button("prev_unit", prev_unit)
    button("next_unit", next_unit)
    button("deck", deck(PAPER))
    button("deck_flash", deck(BRASS_LIGHT), hex_colour("#b0862c"))

    def small(name, draw):
        canvas = Canvas(16, 16)
        draw(canvas.cr)
        written.append(save_png(canvas.surface, out, "gui/side_bar/%s.png" % name))

    def attack_range(cr):
        ellipse(cr, 8, 8, 6, 6)
        set_colour(cr, OUTLINE)
        cr.set_line_width(3)
        cr.stroke()
        ellipse(cr, 8, 8, 6, 6)
        set_colour(cr, hex_colour("#e0604a"))
        cr.set_line_width(1.5)
        cr.stroke()
        for a, b in (((8, 0.5), (8, 4.5)), ((8, 11.5), (8, 15.5)), ((0.5, 8), (4.5, 8)), ((11.5, 8), (15.5, 8))):
            _symbol_stroke(cr, [a, b], 1.2, hex_colour("#e0604a"))

    def movement_range(cr):
        # A boot print.
        ellipse(cr, 7, 6, 3.5, 4.5)
        fill_outlined(cr, PAPER, 1.1)
        ellipse(cr, 8.5, 12.5, 2.6, 2.5)
        fill_outlined(cr, PAPER, 1.1)

    def vision_range(cr):
        cr.move_to(1, 8)
        cr.curve_to(5, 2, 11, 2, 15, 8)
        cr.curve_to(11, 14, 5, 14, 1, 8)
        cr.close_path()
        fill_outlined(cr, PAPER, 1.1)
        ellipse(cr, 8, 8, 2.8, 2.8)
        fill_outlined(cr, hex_colour("#3d6fb0"), 0.8)

    def ammo(cr):
        for dx in (3, 8, 13):
            polygon(cr, [(dx - 1.8, 14), (dx - 1.8, 6), (dx, 2.5), (dx + 1.8, 6), (dx + 1.8, 14)])
            fill_outlined(cr, BRASS, 0.9)

    def defense(cr):
        cr.move_to(8, 1.5)
        cr.line_to(14, 4)
        cr.curve_to(14, 10, 11, 13, 8, 15)
        cr.curve_to(5, 13, 2, 10, 2, 4)
        cr.close_path()
        lit_fill(cr, STEEL_LIGHT, 2, 1, 14, 15)
        set_colour(cr, OUTLINE)
        cr.set_line_width(1.1)
        cr.stroke()
        line(cr, [(8, 3), (8, 13.5)], with_alpha(OUTLINE, 0.6), 1)

    def capture(cr):
        line(cr, [(3.5, 15), (3.5, 1.5)], OUTLINE, 2.6)
        line(cr, [(3.5, 15), (3.5, 1.5)], PAPER, 1.2)
        polygon(cr, [(4, 2), (14.5, 4), (13, 7), (14.5, 10), (4, 9)])
        fill_outlined(cr, hex_colour("#e0b040"), 1.0)

    def damage(cr):
        points = star_points(8, 8, 7.5, 3.5, points=7, rotation=-0.4)
        polygon(cr, points)
        fill_outlined(cr, FIRE, 1.0)
        ellipse(cr, 8, 8, 2.5, 2.5)
        set_colour(cr, with_alpha(WHITE, 0.8))
        cr.fill()

    def counter_damage(cr):
        points = star_points(9, 9, 6, 2.8, points=7, rotation=-0.4)
        polygon(cr, points)
        fill_outlined(cr, FIRE_DARK, 1.0)
        _arrow_head(cr, (1.5, 3.5), (-0.7, -0.7), 4.5, PAPER)
        _symbol_stroke(cr, [(3.5, 5.5), (7, 9)], 1.3)

    for name, draw in (("attack_range", attack_range), ("movement_range", movement_range),
                       ("vision_range", vision_range), ("ammo", ammo), ("defense", defense),
                       ("capture", capture), ("damage", damage), ("counter_damage", counter_damage)):
        small(name, draw)
    return written


# ---------------------------------------------------------------------------
# The health row: numbers 12 pixels high, outlined all round.

HP_HEIGHT = 12
HP_COLOUR = hex_colour("#f4f0e2")
SUPPRESSED_COLOUR = hex_colour("#f0a040")


def _number(text, colour):
    width = int(math.ceil(digits_width(text, HP_HEIGHT))) + 3
    canvas = Canvas(width, HP_HEIGHT)
    draw_digits(canvas.cr, text, 0.5, 0, HP_HEIGHT, colour, pen=1.7)
    return canvas


def make_unit_hp(out):
    written = []
    folder = "gui/unit_hp/"
    for value in range(11):
        written.append(save_png(_number(str(value), HP_COLOUR).surface, out, folder + "%d_hp.png" % value))
        written.append(save_png(_number(str(value), SUPPRESSED_COLOUR).surface, out, folder + "%d_sup.png" % value))
    # Experience: gold chevrons, one per grade; none shows nothing.
    for value in range(6):
        width = 1 if value == 0 else 4 + value * 4
        canvas = Canvas(width, HP_HEIGHT)
        cr = canvas.cr
        for i in range(value):
            x = 2 + i * 4
            points = [(x, 3), (x + 3, 6), (x, 9)]
            line(cr, points, OUTLINE, 3.6)
            line(cr, points, BRASS_LIGHT, 1.6)
        written.append(save_png(canvas.surface, out, folder + "%d_xp.png" % value))
    # Units carried: a small crate with the number; none shows nothing.
    for value in range(3):
        if value == 0:
            canvas = Canvas(1, HP_HEIGHT)
        else:
            canvas = Canvas(17, HP_HEIGHT)
            cr = canvas.cr
            rounded_rect(cr, 0.5, 1.5, 9, 9, 1.5)
            fill_outlined(cr, TIMBER, 1.0)
            line(cr, [(1.5, 6), (8.5, 6)], shade(TIMBER, -0.4), 0.8)
            draw_digits(cr, str(value), 9.5, 0, HP_HEIGHT, HP_COLOUR, pen=1.6)
        written.append(save_png(canvas.surface, out, folder + "%d_t.png" % value))
    for name, points in (("left_bracket", [(5, 1), (2, 1), (2, 11), (5, 11)]),
                         ("right_bracket", [(1, 1), (4, 1), (4, 11), (1, 11)])):
        canvas = Canvas(6, HP_HEIGHT)
        line(canvas.cr, points, OUTLINE, 3.4)
        line(canvas.cr, points, SUPPRESSED_COLOUR, 1.4)
        written.append(save_png(canvas.surface, out, folder + name + ".png"))
    # Out of ammunition: an empty shell struck through in red.
    canvas = Canvas(12, HP_HEIGHT)
    cr = canvas.cr
    polygon(cr, [(4, 11), (4, 4), (6, 1), (8, 4), (8, 11)])
    fill_outlined(cr, with_alpha(BRASS, 0.6), 1.0)
    line(cr, [(1.5, 10.5), (10.5, 1.5)], OUTLINE, 3.2)
    line(cr, [(1.5, 10.5), (10.5, 1.5)], hex_colour("#e04030"), 1.6)
    written.append(save_png(canvas.surface, out, folder + "no_ammo.png"))
    return written


# ---------------------------------------------------------------------------
# The map's tile markers (one hex each; the battle map loops them).

INDICATOR_FRAMES = 4


def _indicator(frame, colour, fill_alpha, ring_alpha, pulse=True, corners=False, dashed=False):
    canvas = terrain_art.tile_canvas()
    cr = canvas.cr
    t = 0.5 + 0.5 * math.sin(frame * 2 * math.pi / INDICATOR_FRAMES) if pulse else 1.0
    terrain_art.hex_clip(cr, 3)
    set_colour(cr, with_alpha(colour, fill_alpha * (0.6 + 0.4 * t)))
    cr.fill()
    terrain_art.hex_clip(cr, 3 + (1.5 - 1.5 * t))
    if dashed:
        cr.set_dash([5, 4], frame * 2.25)
    set_colour(cr, with_alpha(colour, ring_alpha))
    cr.set_line_width(2.5)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.stroke()
    cr.set_dash([])
    if corners:
        # No dot on the top corner: the unit's health row stands there, and a
        # dot beside its number reads as part of it.
        for x, y in terrain_art.CORNERS[1:]:
            cx, cy = 39 + (x - 39) * 0.82, 42.5 + (y - 42.5) * 0.82
            ellipse(cr, cx, cy, 2.6, 2.6)
            fill_outlined(cr, with_alpha(WHITE, 0.9), 1.0)
    return canvas


INDICATORS = {
    # name: (colour, fill alpha, ring alpha, corners, dashed)
    "none_hover": (WHITE, 0.10, 0.55, False, False),
    "select_hover": (hex_colour("#f4e08a"), 0.22, 0.95, True, False),
    "move": (hex_colour("#7fc0ff"), 0.22, 0.65, False, False),
    "move_hover": (hex_colour("#b8ddff"), 0.40, 1.0, True, False),
    "selected": (hex_colour("#f4d04a"), 0.28, 1.0, True, False),
    "attack": (hex_colour("#ff5a40"), 0.30, 0.95, False, False),
    "attack_hover": (hex_colour("#ff8a70"), 0.45, 1.0, True, False),
    "attack_range": (hex_colour("#ff7a50"), 0.16, 0.8, False, True),
}


def make_map_indicators(out):
    written = []
    for name, (colour, fill_alpha, ring_alpha, corners, dashed) in sorted(INDICATORS.items()):
        frames = []
        for frame in range(INDICATOR_FRAMES):
            canvas = _indicator(frame, colour, fill_alpha, ring_alpha, corners=corners, dashed=dashed)
            file_name = "%s%d.png" % (name, frame)
            written.append(save_png(canvas.surface, out, "map_indicators/" + file_name))
            frames.append((file_name, 8))
        written.append(save_anim(out, "map_indicators/%s.anim" % name, frames))
    return written


# ---------------------------------------------------------------------------
# Mini maps.

MINI_COLOURS = {
    "grass": GRASS, "forest": FOREST_DARK, "mountains": ROCK_DARK, "river": WATER_LIGHT, "lake": WATER,
    "road": DIRT_LIGHT, "city": ROOF, "factory": hex_colour("#5a5f66"), "capital_city": WALL,
    "airport": hex_colour("#c8c6bc"), "seaport": hex_colour("#8a8a80"), "bridge": TIMBER,
}


def make_mini_maps(out):
    """data/mini_map/: the plain squares of the simple mini map (drawn in
    white over grass and tinted by the owner for buildings, so buildings are
    light); data/mini_map2/: the unit markers of the side bar's mini map,
    one army's colour each, drawn at a tenth of their size."""
    written = []
    for terrain, colour in sorted(MINI_COLOURS.items()):
        canvas = Canvas(20, 20)
        cr = canvas.cr
        if terrain in ("city", "factory", "capital_city", "airport", "seaport"):
            colour = mix(colour, WHITE, 0.55)
        set_colour(cr, colour)
        cr.paint()
        if terrain == "capital_city":
            polygon(cr, star_points(10, 10.5, 8, 3.5))
            set_colour(cr, WHITE)
            cr.fill()
        written.append(save_png(canvas.surface, out, "mini_map/%s.png" % terrain))
    unit = Canvas(20, 20)
    ellipse(unit.cr, 10, 10, 7, 7)
    fill_outlined(unit.cr, WHITE, 1.5, hex_colour("#404040"))
    written.append(save_png(unit.surface, out, "mini_map/unit.png"))
    for team, name in (("allies", "allied_unit"), ("axis", "central_unit")):
        canvas = Canvas(40, 40)
        cr = canvas.cr
        rounded_rect(cr, 1, 1, 38, 38, 8)
        set_colour(cr, OUTLINE)
        cr.fill()
        rounded_rect(cr, 4, 4, 32, 32, 6)
        lit_fill(cr, team_colours(team)["main"], 4, 4, 36, 36, 0.25, 0.2)
        written.append(save_png(canvas.surface, out, "mini_map2/%s.png" % name))
    return written


# ---------------------------------------------------------------------------
# Unit icons and the information sheet.


def _unit_icon(folder, team, size, zoom=1.0):
    """The unit's first idle frame cut to its body and scaled to size."""
    placement = unit_art.fit(folder)
    sprite = unit_art.render_unit(folder, team, unit_art.Pose("idle", 0, 4), placement=placement, shadow=False)
    left, top, right, bottom = unit_art.opaque_box(sprite.surface, 10)
    box = max(right - left, bottom - top) / zoom
    canvas = Canvas(size, size)
    cr = canvas.cr
    scale = (size - 2) / float(box)
    cr.translate(size / 2.0, size / 2.0)
    cr.scale(scale, scale)
    cr.translate(-(left + right) / 2.0, -(top + bottom) / 2.0)
    cr.set_source_surface(sprite.surface, 0, 0)
    cr.get_source().set_filter(cairo.FILTER_GOOD)
    cr.paint()
    return canvas


def make_halfsize_icons(out, folder):
    written = []
    for team in TEAM_FOLDERS:
        canvas = Canvas(40, 40)
        cr = canvas.cr
        rounded_rect(cr, 1, 1, 38, 38, 5)
        lit_fill(cr, mix(team_colours(team)["dark"], STEEL_DARK, 0.5), 0, 0, 40, 40, 0.2, 0.2)
        set_colour(cr, OUTLINE)
        cr.set_line_width(1.2)
        cr.stroke()
        cr.set_source_surface(_unit_icon(folder, team, 36).surface, 2, 2)
        cr.paint()
        written.append(save_png(canvas.surface, out, "gui/halfsize_unit_icons/%s/%s/default.png" % (folder, team)))
    return written


def make_empty_icon(out):
    canvas = Canvas(40, 40)
    cr = canvas.cr
    rounded_rect(cr, 1.5, 1.5, 37, 37, 5)
    set_colour(cr, with_alpha(STEEL_DARK, 0.6))
    cr.fill_preserve()
    cr.set_dash([3, 3])
    set_colour(cr, with_alpha(STEEL_LIGHT, 0.8))
    cr.set_line_width(1)
    cr.stroke()
    return [save_png(canvas.surface, out, "gui/halfsize_unit_icons/empty.png")]


def make_sheet_pictures(out, folder):
    """The information sheet's large picture: the unit on its own ground in
    a photograph's frame."""
    written = []
    kind = {f: k for f, _, k in unit_art.UNIT_TYPES}[folder]
    for team in TEAM_FOLDERS:
        canvas = Canvas(256, 256)
        cr = canvas.cr
        rounded_rect(cr, 4, 4, 250, 250, 6)
        set_colour(cr, (0, 0, 0, 0.45))
        cr.fill()
        rounded_rect(cr, 1, 1, 250, 250, 6)
        set_colour(cr, PAPER)
        cr.fill()
        cr.save()
        cr.rectangle(10, 10, 232, 232)
        cr.clip()
        sky = cairo.LinearGradient(0, 10, 0, 242)
        sky.add_color_stop_rgba(0, *hex_colour("#8fb4d0"))
        sky.add_color_stop_rgba(0.6, *hex_colour("#dfe4d4"))
        sky.add_color_stop_rgba(1, *hex_colour("#dfe4d4"))
        cr.set_source(sky)
        cr.paint()
        if kind == "sea":
            cr.rectangle(10, 170, 232, 72)
            set_colour(cr, WATER)
            cr.fill()
            for y in range(178, 242, 9):
                line(cr, [(20 + (y % 3) * 9, y), (60 + (y % 3) * 9, y)], with_alpha(WATER_LIGHT, 0.7), 1.5)
        elif kind == "land":
            polygon(cr, [(10, 178), (80, 160), (150, 172), (242, 156), (242, 242), (10, 242)])
            set_colour(cr, GRASS)
            cr.fill()
        else:
            for cx, cy, r in ((70, 80, 22), (96, 74, 28), (124, 84, 20), (190, 120, 18), (210, 114, 22)):
                ellipse(cr, cx, cy, r, r * 0.7)
                set_colour(cr, with_alpha(WHITE, 0.8))
                cr.fill()
        picture = unit_art.render_unit(folder, team, unit_art.Pose("idle", 0, 4), size=256)
        cr.set_source_surface(picture.surface, 0, 8 if kind != "air" else 18)
        cr.paint()
        cr.restore()
        cr.rectangle(10, 10, 232, 232)
        set_colour(cr, with_alpha(OUTLINE, 0.8))
        cr.set_line_width(1.5)
        cr.stroke()
        written.append(save_png(canvas.surface, out, "gui/unit_info_sheet/units/%s/%s.png" % (team, folder)))
    return written


def make_sheet_back(out):
    canvas = Canvas(560, 544)
    cr = canvas.cr
    cr.rectangle(0, 0, 560, 544)
    lit_fill(cr, hex_colour("#2f3338"), 0, 0, 560, 544, 0.08, 0.2)
    paint_noise(cr, 560, 544, 32, "sheet-back", 0.15)
    # The title bar and the rules framing picture, price and text.
    cr.rectangle(0, 0, 560, 50)
    set_colour(cr, with_alpha(OUTLINE, 0.35))
    cr.fill()
    line(cr, [(0, 50.5), (560, 50.5)], with_alpha(BRASS, 0.8), 1)
    line(cr, [(335, 65), (335, 315)], with_alpha(BRASS_DARK, 0.7), 1)
    line(cr, [(20, 325.5), (540, 325.5)], with_alpha(BRASS, 0.6), 1)
    written = [save_png(canvas.surface, out, "gui/unit_info_sheet/back.png")]
    return written


# ---------------------------------------------------------------------------
# The map editor's icons, 64 x 64.


def make_editor_icons(out):
    written = []
    folder = "gui/editor/"

    def plate(cr):
        rounded_rect(cr, 2, 2, 60, 60, 8)
        set_colour(cr, (0, 0, 0, 0.4))
        cr.fill()
        rounded_rect(cr, 1, 1, 60, 60, 8)
        lit_fill(cr, STEEL, 0, 0, 64, 64, 0.25, 0.35)
        set_colour(cr, OUTLINE)
        cr.set_line_width(1.5)
        cr.stroke()

    def save(canvas, name):
        written.append(save_png(canvas.surface, out, folder + name + ".png"))

    # Tools.
    canvas = Canvas(64, 64)
    cr = canvas.cr
    plate(cr)
    line(cr, [(18, 48), (44, 16)], OUTLINE, 8)
    line(cr, [(18, 48), (44, 16)], TIMBER, 5)
    polygon(cr, [(14, 46), (22, 52), (14, 56), (10, 54)])
    fill_outlined(cr, hex_colour("#3d6fb0"), 1.2)
    save(canvas, "paint_icon")
    canvas = Canvas(64, 64)
    cr = canvas.cr
    plate(cr)
    cr.save()
    cr.translate(32, 34)
    cr.rotate(-0.6)
    rounded_rect(cr, -16, -9, 32, 18, 3)
    fill_outlined(cr, hex_colour("#e8a0a0"), 1.5)
    cr.rectangle(-16, -9, 11, 18)
    fill_outlined(cr, hex_colour("#4f7fb0"), 1.5)
    cr.restore()
    save(canvas, "erase_icon")
    canvas = Canvas(64, 64)
    cr = canvas.cr
    plate(cr)
    line(cr, [(18, 46), (40, 24)], OUTLINE, 7)
    line(cr, [(18, 46), (40, 24)], with_alpha(hex_colour("#cfe6f0"), 0.95), 4)
    ellipse(cr, 44, 20, 7, 7)
    fill_outlined(cr, hex_colour("#c04a3a"), 1.5)
    ellipse(cr, 15, 49, 2.5, 2.5)
    fill_outlined(cr, WATER, 1)
    save(canvas, "eyedropper_icon")
    canvas = Canvas(64, 64)
    cr = canvas.cr
    plate(cr)
    rounded_rect(cr, 14, 14, 36, 36, 3)
    fill_outlined(cr, hex_colour("#2f3a4a"), 1.5)
    cr.rectangle(21, 14, 22, 12)
    fill_outlined(cr, PAPER, 1.2)
    cr.rectangle(20, 34, 24, 14)
    fill_outlined(cr, PAPER_DARK, 1.2)
    save(canvas, "save_icon")
    canvas = Canvas(64, 64)
    cr = canvas.cr
    plate(cr)
    cr.rectangle(16, 14, 22, 36)
    fill_outlined(cr, TIMBER, 1.5)
    _arrow_head(cr, (52, 32), (1, 0), 9)
    _symbol_stroke(cr, [(30, 32), (45, 32)], 4)
    save(canvas, "exit_icon")

    # Terrain: the tile's own picture shrunk onto the plate.
    for terrain in ("grass", "forest", "mountains", "river", "lake", "road", "city", "factory", "capital_city",
                    "airport", "seaport", "bridge"):
        canvas = Canvas(64, 64)
        cr = canvas.cr
        plate(cr)
        tile = terrain_art.tile_canvas()
        terrain_art.draw_grass(tile, 0, False)
        if terrain == "lake":
            tile = terrain_art.tile_canvas()
            terrain_art.draw_water(tile, 0, False)
        elif terrain == "forest":
            terrain_art.draw_forest(tile, 0, False)
        elif terrain == "mountains":
            terrain_art.draw_mountains(tile, 0, False)
        elif terrain == "river":
            terrain_art.draw_river(tile, ["l", "r"], 0, False)
        elif terrain == "road":
            terrain_art.draw_road(tile, ["l", "r"], False)
        elif terrain == "bridge":
            terrain_art.draw_river(tile, ["ul", "dr"], 0, False)
            terrain_art.draw_bridge(tile, ["l", "r"], False)
        elif terrain == "city":
            terrain_art.draw_city(tile, 0, False)
        elif terrain == "factory":
            terrain_art.draw_factory(tile, False)
        elif terrain == "capital_city":
            terrain_art.draw_capital(tile, "neutral", False)
        elif terrain == "airport":
            terrain_art.draw_airport(tile, False)
        elif terrain == "seaport":
            terrain_art.draw_seaport(tile, False)
        cr.save()
        cr.translate(32 - 39 * 0.62, 33 - 42.5 * 0.62)
        cr.scale(0.62, 0.62)
        cr.set_source_surface(tile.surface, 0, 0)
        cr.paint()
        cr.restore()
        save(canvas, terrain)

    # Units and teams.
    for folder_name, _, _ in unit_art.UNIT_TYPES:
        canvas = Canvas(64, 64)
        cr = canvas.cr
        plate(cr)
        cr.set_source_surface(_unit_icon(folder_name, "allies", 56).surface, 4, 4)
        cr.paint()
        save(canvas, folder_name + "_icon")
    for team in ("allies", "axis", "neutral"):
        canvas = Canvas(64, 64)
        cr = canvas.cr
        plate(cr)
        flag = terrain_art.tile_canvas()
        terrain_art.draw_flag(flag, team, False, False)
        cr.save()
        cr.translate(-8, 4)
        cr.scale(1.6, 1.6)
        cr.set_source_surface(flag.surface, 0, 0)
        cr.paint()
        cr.restore()
        save(canvas, team + "_icon")
    return written


def jobs():
    result = [
        ("icons-gui", 2, make_gui_pieces, ()),
        ("icons-paper", 6, make_paper, ()),
        ("icons-side-bar", 3, make_side_bar, ()),
        ("icons-unit-hp", 1, make_unit_hp, ()),
        ("icons-map-indicators", 1, make_map_indicators, ()),
        ("icons-mini-maps", 1, make_mini_maps, ()),
        ("icons-empty", 0, make_empty_icon, ()),
        ("icons-sheet-back", 2, make_sheet_back, ()),
        ("icons-editor", 4, make_editor_icons, ()),
    ]
    for folder, _, _ in unit_art.UNIT_TYPES:
        result.append(("icons-halfsize-" + folder, 1, make_halfsize_icons, (folder,)))
        result.append(("icons-sheet-" + folder, 2, make_sheet_pictures, (folder,)))
    return result
