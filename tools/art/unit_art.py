"""The fifteen unit types of both armies: the battle map's animated sprites
(idle loops and attacks, facing right), the large pictures of the unit
information sheet, the half-size icons of the cargo panel and the map
editor's unit icons.

Every unit is drawn once, by one function, in any pose; the sprites, icons
and sheet pictures are that drawing at different sizes. A sprite's top lies
just under the health row, whose place the unit tables give
(tools/make_tables.py): the drawing is fitted so.
"""

import math
import os
import sys

import cairo

from paint import (BRASS, BRASS_DARK, BRASS_LIGHT, CONCRETE, FIRE, FIRE_DARK, FIRE_HOT, FOAM, LEATHER, OLIVE,
                   OLIVE_DARK, OUTLINE, PAPER, RUBBER, SKIN, SKIN_SHADE, SMOKE, STEEL, STEEL_DARK, STEEL_LIGHT,
                   TEAMS, TIMBER, WALL, WATER, WATER_DARK, WATER_LIGHT, WHITE, Canvas, ellipse, fill_outlined, hex_colour, insignia,
                   line, lit_fill, mix, polygon, rng, rounded_rect, save_anim, save_png, set_colour, shade,
                   team_colours, with_alpha)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import make_tables  # noqa: E402  (the unit tables' design: the health row's place)

SPRITE = 96          # sprite canvas; the game draws it centred on the unit's position
CENTRE = SPRITE // 2
HEALTH_ROW_HEIGHT = 12

# Folder name, name in the unit tables, kind (where it stands).
UNIT_TYPES = [
    ("infantry", "Infantry", "land"),
    ("tank", "Tank", "land"),
    ("artillery", "Artillery", "land"),
    ("sniper", "Sniper", "land"),
    ("truck", "Truck", "land"),
    ("flamethrower", "Flamethrower", "land"),
    ("zeppelin", "Zeppelin", "air"),
    ("fighter", "Fighter", "air"),
    ("anti-air", "Anti-Air", "land"),
    ("battleship", "Battleship", "sea"),
    ("cruiser", "Cruiser", "sea"),
    ("torpedo-boat", "Torpedo-Boat", "sea"),
    ("transport-ship", "Trans.Ship", "sea"),
    ("bomber", "Bomber", "air"),
    ("machine-gun", "Machine-Gun", "land"),
]
UNIT_FOLDERS = [folder for folder, _, _ in UNIT_TYPES]

# Where the lowest point of a drawing goes in the sprite: feet and wheels on
# the ground a little below the tile's centre, hulls at the waterline, and
# aircraft in the air above their shadow.
BOTTOM = {"land": 76, "sea": 74, "air": 62}
SHADOW_Y = {"land": 77, "sea": None, "air": 80}


def sprite_top(table_name):
    """The row of the sprite's top: one pixel under the health row."""
    offset_y = make_tables.UNIT[table_name][5][1]
    return CENTRE + offset_y + HEALTH_ROW_HEIGHT // 2 + 1


class Pose:
    """What a frame shows: an idle frame (t runs 0..1 round the loop) or an
    attack frame (step counts from 0 to steps - 1)."""

    def __init__(self, kind, step, steps):
        self.kind = kind
        self.step = step
        self.steps = steps
        self.t = step / float(steps)

    @property
    def attacking(self):
        return self.kind == "attack"

    def bob(self, amount=1.0):
        """A gentle up and down over the idle loop (0 in attacks)."""
        if self.attacking:
            return 0.0
        return amount * math.sin(self.t * 2 * math.pi)

    def attack_phase(self, *names):
        """The name of the attack phase this step falls in; the steps are
        shared out evenly among the names in order."""
        if not self.attacking:
            return None
        index = min(len(names) - 1, self.step * len(names) // self.steps)
        return names[index]


# ---------------------------------------------------------------------------
# Pieces shared by several units.


def outlined_stroke(cr, points, colour, width, outline=1.4):
    line(cr, points, OUTLINE, width + 2 * outline)
    line(cr, points, colour, width)


def muzzle_flash(cr, x, y, size, angle=0.0):
    cr.save()
    cr.translate(x, y)
    cr.rotate(angle)
    points = []
    for i in range(10):
        radius = size if i % 2 == 0 else size * 0.45
        a = -math.pi / 2 + i * math.pi / 5
        points.append((radius * 1.4 * math.cos(a) + size * 0.6, radius * math.sin(a) * 0.8))
    polygon(cr, points)
    set_colour(cr, FIRE)
    cr.fill()
    ellipse(cr, size * 0.55, 0, size * 0.55, size * 0.35)
    set_colour(cr, FIRE_HOT)
    cr.fill()
    cr.restore()


def smoke_puff(cr, x, y, radius, alpha=0.8, colour=SMOKE):
    for dx, dy, r in ((0, 0, 1.0), (-0.6, 0.3, 0.7), (0.6, 0.25, 0.75), (0.1, -0.5, 0.7)):
        ellipse(cr, x + dx * radius, y + dy * radius, radius * r, radius * r)
    set_colour(cr, with_alpha(shade(colour, -0.25), alpha))
    cr.fill()
    for dx, dy, r in ((-0.15, -0.15, 0.8), (-0.6, 0.1, 0.5), (0.0, -0.6, 0.5)):
        ellipse(cr, x + dx * radius, y + dy * radius, radius * r, radius * r)
    set_colour(cr, with_alpha(shade(colour, 0.35), alpha))
    cr.fill()


def spoked_wheel(cr, x, y, radius, spokes=8, turn=0.0, tyre=RUBBER, hub=STEEL):
    ellipse(cr, x, y, radius, radius)
    fill_outlined(cr, tyre, 1.3)
    ellipse(cr, x, y, radius * 0.72, radius * 0.72)
    set_colour(cr, shade(hub, -0.1))
    cr.fill()
    for i in range(spokes):
        a = turn + i * 2 * math.pi / spokes
        line(cr, [(x, y), (x + radius * 0.7 * math.cos(a), y + radius * 0.7 * math.sin(a))],
             shade(hub, -0.45), max(0.8, radius * 0.12))
    ellipse(cr, x, y, radius * 0.22, radius * 0.22)
    fill_outlined(cr, shade(hub, 0.3), 0.8)


def flag_pennant(cr, x, y, team, length, wave):
    """A small pennant in the army's colour on a staff top at x, y."""
    colours = team_colours(team)
    tip_y = y + 3 + wave
    polygon(cr, [(x, y), (x + length * 0.55, y + 1 + wave * 0.5), (x + length, tip_y), (x + length * 0.5,
                                                                                       y + 5 + wave * 0.5),
                 (x, y + 6)])
    fill_outlined(cr, colours["main"], 1.0)


# ---------------------------------------------------------------------------
# Soldiers. A soldier stands with his feet at the origin, 52 units high,
# facing right.


def _helmet(cr, team, x, y):
    colours = team_colours(team)
    if team == "allies":
        # A wide-brimmed dish helmet.
        polygon(cr, [(x - 8, y + 1), (x + 9, y + 1), (x + 7, y - 0.5), (x - 6, y - 0.5)])
        fill_outlined(cr, shade(colours["cloth"], -0.25), 1.1)
        cr.arc(x + 0.5, y, 5.6, math.pi, 2 * math.pi)
        cr.close_path()
        lit_fill(cr, shade(colours["cloth"], -0.1), x - 5, y - 6, x + 6, y)
        set_colour(cr, OUTLINE)
        cr.set_line_width(1.1)
        cr.stroke()
    else:
        # A deep helmet with a flared neck guard and a short crest.
        polygon(cr, [(x - 6.5, y + 3), (x - 6, y - 2), (x - 3, y - 5.5), (x + 3, y - 6), (x + 6, y - 2.5),
                     (x + 6.5, y + 0.5), (x + 3, y + 0.5), (x - 2, y + 1), (x - 4.5, y + 3.2)])
        lit_fill(cr, shade(colours["cloth"], -0.15), x - 6, y - 6, x + 6, y + 3)
        set_colour(cr, OUTLINE)
        cr.set_line_width(1.1)
        cr.stroke()
        line(cr, [(x - 1, y - 5.8), (x + 2, y - 8)], OUTLINE, 2.2)
        line(cr, [(x - 1, y - 5.8), (x + 2, y - 8)], BRASS, 1.0)


def soldier(cr, team, x, y, scale=1.0, aim=0.0, flash=False, recoil=0.0, breathe=0.0, kneel=False,
            weapon="rifle", backpack=None):
    """One soldier. aim 0 carries the rifle at the shoulder, 1 levels it to
    fire to the right."""
    colours = team_colours(team)
    cloth = colours["cloth"]
    cr.save()
    cr.translate(x - recoil * scale, y)
    cr.scale(scale, scale)
    hip_y = -24 + (8 if kneel else 0)
    body_dy = breathe
    # Legs: the far one darker, then the near one; puttees and boots.
    if kneel:
        outlined_stroke(cr, [(-1, hip_y), (-8, hip_y + 2), (-9, 0)], shade(cloth, -0.3), 6.2)
        outlined_stroke(cr, [(2, hip_y), (10, hip_y - 1), (9, 0)], shade(cloth, -0.1), 6.5)
        line(cr, [(-9, -6), (-9, 0)], LEATHER, 5)
        polygon(cr, [(6, -2.5), (13, -2.5), (13, 0.5), (6, 0.5)])
        fill_outlined(cr, shade(LEATHER, -0.3), 1.0)
    else:
        outlined_stroke(cr, [(-1, hip_y), (-5, -9), (-6, -2)], shade(cloth, -0.3), 6.2)
        outlined_stroke(cr, [(2, hip_y), (5, -9), (6, -2)], shade(cloth, -0.1), 6.5)
        for foot_x, foot_colour in ((-6, shade(LEATHER, -0.45)), (6, shade(LEATHER, -0.3))):
            line(cr, [(foot_x, -9), (foot_x, -3)], mix(cloth, LEATHER, 0.6), 5)
            polygon(cr, [(foot_x - 3, -3), (foot_x + 5, -3), (foot_x + 5, 0.5), (foot_x - 3, 0.5)])
            fill_outlined(cr, foot_colour, 1.0)
    cr.translate(0, body_dy)
    top = hip_y - 18
    if backpack == "fuel":
        # Two fuel bottles on the back.
        for dx, tone in ((-13, -0.2), (-10, 0.0)):
            rounded_rect(cr, dx, top + 1, 6, 19, 3)
            lit_fill(cr, shade(STEEL, tone), dx, top, dx + 6, top + 19)
            set_colour(cr, OUTLINE)
            cr.set_line_width(1.1)
            cr.stroke()
        line(cr, [(-9, top + 20), (-4, top + 24), (8, top + 22)], RUBBER, 1.8)
    elif backpack == "pack":
        rounded_rect(cr, -12, top + 2, 7, 12, 2)
        fill_outlined(cr, mix(cloth, LEATHER, 0.5), 1.1)
    # Tunic.
    polygon(cr, [(-7, top + 2), (-2, top - 1), (5, top - 1), (8, top + 3), (7.5, hip_y + 2), (-6.5, hip_y + 2)])
    lit_fill(cr, cloth, -7, top, 8, hip_y + 2)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.3)
    cr.stroke()
    line(cr, [(-6.5, hip_y - 2), (7.5, hip_y - 2)], LEATHER, 2.2, cairo.LINE_CAP_BUTT)
    line(cr, [(-5, top + 1), (6, hip_y - 3)], shade(LEATHER, 0.1), 1.4)
    # Head.
    head_y = top - 6
    ellipse(cr, 1.5, head_y, 4.6, 5)
    lit_fill(cr, SKIN, -3, head_y - 5, 6, head_y + 5, 0.2, 0.2)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.1)
    cr.stroke()
    ellipse(cr, 4.4, head_y + 0.5, 0.7, 0.9)
    set_colour(cr, OUTLINE)
    cr.fill()
    _helmet(cr, team, 1.0, head_y - 2)
    # Weapon and arms.
    shoulder = (2, top + 3)
    if weapon == "rifle":
        if aim > 0.5:
            stock = (-3, top + 5)
            muzzle = (25, top + 4)
            outlined_stroke(cr, [stock, muzzle], hex_colour("#6b4a2a"), 2.4, 1.0)
            line(cr, [(12, top + 4.2), (25, top + 4)], STEEL_DARK, 1.4)
            outlined_stroke(cr, [shoulder, (8, top + 8), (14, top + 6)], shade(cloth, 0.05), 3.4, 1.0)
            if flash:
                muzzle_flash(cr, 26, top + 4, 5)
        else:
            butt = (-4, hip_y + 4)
            muzzle = (6, top - 17)
            outlined_stroke(cr, [butt, muzzle], hex_colour("#6b4a2a"), 2.4, 1.0)
            line(cr, [(2.5, top - 6), muzzle], STEEL_DARK, 1.4)
            outlined_stroke(cr, [shoulder, (4, top + 10), (1, top + 12)], shade(cloth, 0.05), 3.4, 1.0)
    elif weapon == "nozzle":
        outlined_stroke(cr, [(-3, top + 12), (8, top + 12), (19, top + 9)], STEEL_DARK, 2.6, 1.0)
        outlined_stroke(cr, [shoulder, (7, top + 10), (12, top + 11)], shade(cloth, 0.05), 3.4, 1.0)
        ellipse(cr, 19.5, top + 9, 1.4, 1.4)
        set_colour(cr, FIRE if aim > 0.5 else shade(FIRE_DARK, -0.2))
        cr.fill()
    elif weapon == "long_rifle":
        stock = (-6, top + 5)
        muzzle = (34, top + 3)
        outlined_stroke(cr, [stock, muzzle], hex_colour("#5c3d22"), 2.4, 1.0)
        line(cr, [(14, top + 3.8), muzzle], STEEL_DARK, 1.4)
        rounded_rect(cr, 5, top - 1, 9, 2.8, 1.2)
        fill_outlined(cr, STEEL_DARK, 0.8)
        outlined_stroke(cr, [shoulder, (8, top + 8), (13, top + 6)], shade(cloth, 0.05), 3.4, 1.0)
        if flash:
            muzzle_flash(cr, 35, top + 3, 5)
    else:
        # Hands busy at a gun or a trail: the arm reaches forward.
        outlined_stroke(cr, [shoulder, (7, top + 9), (11, top + 9)], shade(cloth, 0.05), 3.4, 1.0)
    cr.restore()


# ---------------------------------------------------------------------------
# The unit drawings. Each draws on the 96 x 96 sprite canvas, roughly in
# place; the caller fits the result (see fit()).


def draw_infantry(cr, team, pose):
    phase = pose.attack_phase("raise", "aim", "fire", "fire2", "hold", "lower")
    aim = 1.0 if phase in ("aim", "fire", "fire2", "hold") else 0.0
    flash = phase in ("fire", "fire2")
    recoil = 1.5 if flash else 0.0
    # Three riflemen in a staggered file; the one in front stands lowest.
    men = ((30, 66, 0.84, 0.0), (46, 71, 0.92, 0.33), (62, 76, 1.0, 0.66))
    for index, (x, y, scale, offset) in enumerate(men):
        breathe = 0.0 if pose.attacking else 0.8 * math.sin((pose.t + offset) * 2 * math.pi)
        fire_now = flash and (pose.step + index) % 2 == 0
        soldier(cr, team, x, y, scale, aim=aim, flash=fire_now, recoil=recoil if fire_now else 0.0,
                breathe=breathe, backpack="pack")
    if phase in ("fire2", "hold"):
        smoke_puff(cr, 90, 38 - (pose.step % 2), 4, 0.55)


def draw_sniper(cr, team, pose):
    colours = team_colours(team)
    phase = pose.attack_phase("aim", "aim", "fire", "recoil", "hold", "hold")
    flash = phase == "fire"
    recoil = 2.0 if phase == "recoil" else (1.0 if flash else 0.0)
    breathe = pose.bob(0.6)
    # A marksman kneeling under a fringed cape of his army's colour.
    soldier(cr, team, 40, 76, 1.18, aim=1.0, flash=flash, recoil=recoil, breathe=breathe, kneel=True,
            weapon="long_rifle")
    cape = [(30 - recoil, 48 + breathe), (44 - recoil, 44 + breathe), (47 - recoil, 56 + breathe),
            (40 - recoil, 64 + breathe), (28 - recoil, 66 + breathe)]
    polygon(cr, cape)
    lit_fill(cr, mix(colours["cloth"], OLIVE, 0.45), 28, 44, 47, 66)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.1)
    cr.stroke()
    for i in range(6):
        x = 29 + i * 3 - recoil
        line(cr, [(x, 64 + breathe), (x - 1, 69 + breathe)], mix(colours["cloth"], OLIVE, 0.6), 1.3)
    if phase in ("recoil", "hold"):
        smoke_puff(cr, 84 - pose.step, 42, 3.5, 0.5)


def draw_flamethrower(cr, team, pose):
    phase = pose.attack_phase("aim", "ignite", "burn", "burn2", "burn3", "fade")
    breathe = pose.bob(0.8)
    soldier(cr, team, 40, 76, 1.18, aim=1.0 if phase else 0.0, breathe=breathe, weapon="nozzle",
            backpack="fuel")
    if phase in ("ignite", "burn", "burn2", "burn3", "fade"):
        reach = {"ignite": 14, "burn": 30, "burn2": 42, "burn3": 46, "fade": 30}[phase]
        # The nozzle's end: the soldier's hand at 1.18 times the drawing.
        x0, y0 = 40 + 19.5 * 1.18, 76 + (-24 - 18 + 9) * 1.18 + breathe
        swell = 1.0 + 0.15 * (pose.step % 2)
        cr.move_to(x0, y0 - 1)
        cr.curve_to(x0 + reach * 0.4, y0 - 4 * swell, x0 + reach * 0.8, y0 - 9 * swell, x0 + reach, y0 - 5)
        cr.curve_to(x0 + reach * 1.05, y0 + 2, x0 + reach * 0.8, y0 + 8 * swell, x0 + reach * 0.5, y0 + 5 * swell)
        cr.curve_to(x0 + reach * 0.3, y0 + 3, x0 + 4, y0 + 2, x0, y0 + 1)
        gradient = cairo.LinearGradient(x0, y0, x0 + reach, y0)
        gradient.add_color_stop_rgba(0, *FIRE_HOT)
        gradient.add_color_stop_rgba(0.45, *FIRE)
        gradient.add_color_stop_rgba(1, *with_alpha(FIRE_DARK, 0.85 if phase != "fade" else 0.5))
        cr.set_source(gradient)
        cr.fill()
        if phase in ("burn2", "burn3", "fade"):
            smoke_puff(cr, x0 + reach * 0.9, y0 - 10, 4.5, 0.55, shade(SMOKE, -0.4))


def _track_unit(cr, x0, x1, y_top, y_bottom, phase, colour):
    """A track run round its wheels: (x0, y_top) to (x1, y_bottom)."""
    height = y_bottom - y_top
    rounded_rect(cr, x0, y_top, x1 - x0, height, height / 2.0)
    fill_outlined(cr, RUBBER, 1.4)
    rounded_rect(cr, x0 + 2.5, y_top + 2.5, x1 - x0 - 5, height - 5, (height - 5) / 2.0)
    set_colour(cr, shade(colour, -0.35))
    cr.fill()
    wheels = 5
    for i in range(wheels):
        wx = x0 + height / 2.0 + i * (x1 - x0 - height) / (wheels - 1)
        ellipse(cr, wx, y_top + height / 2.0, height * 0.3, height * 0.3)
        fill_outlined(cr, shade(colour, -0.1), 0.9)
        ellipse(cr, wx, y_top + height / 2.0, height * 0.1, height * 0.1)
        set_colour(cr, OUTLINE)
        cr.fill()
    # Track links along the top and bottom run, moving with the phase.
    for i in range(int((x1 - x0) / 4) + 1):
        lx = x0 + 3 + ((i * 4 + phase * 4) % (x1 - x0 - 6))
        line(cr, [(lx, y_top + 0.8), (lx, y_top + 2.2)], shade(RUBBER, 0.4), 1.0, cairo.LINE_CAP_BUTT)
        line(cr, [(x1 - (lx - x0), y_bottom - 2.2), (x1 - (lx - x0), y_bottom - 0.8)], shade(RUBBER, 0.4), 1.0,
             cairo.LINE_CAP_BUTT)


def draw_tank(cr, team, pose):
    colours = team_colours(team)
    paint = colours["paint"]
    phase = pose.attack_phase("aim", "fire", "recoil", "smoke", "smoke2", "settle")
    shake = 0.6 * math.sin(pose.t * 4 * math.pi) if not pose.attacking else 0.0
    recoil = {"fire": 2.5, "recoil": 3.5, "smoke": 2.0, "smoke2": 1.0}.get(phase, 0.0)
    cr.save()
    cr.translate(-recoil * 0.3, shake * 0.5)
    _track_unit(cr, 12, 78, 60, 77, pose.step if not pose.attacking else 0, paint)
    # The hull: a long box riding over the tracks, its nose sloping down.
    hull = [(14, 62), (16, 48), (52, 46), (76, 50), (82, 60), (78, 64), (16, 64)]
    polygon(cr, hull)
    lit_fill(cr, paint, 14, 44, 80, 64)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.4)
    cr.stroke()
    for x in range(20, 76, 7):
        ellipse(cr, x, 60.5, 0.8, 0.8)
        set_colour(cr, shade(paint, -0.5))
        cr.fill()
    insignia(cr, team, 30, 55, 11)
    # The turret with the gun; the gun slides back as it fires.
    polygon(cr, [(40, 47), (42, 34), (60, 33), (64, 38), (64, 47)])
    lit_fill(cr, shade(paint, 0.05), 40, 32, 64, 47)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.4)
    cr.stroke()
    ellipse(cr, 50, 33, 5, 1.8)
    fill_outlined(cr, shade(paint, -0.15), 1.0)
    gun_x0 = 62 - recoil
    rounded_rect(cr, gun_x0, 37.5, 22, 4, 1.5)
    lit_fill(cr, STEEL_DARK, gun_x0, 37, gun_x0 + 22, 42)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.2)
    cr.stroke()
    line(cr, [(46, 33), (44, 22)], OUTLINE, 1.0)
    flag_pennant(cr, 44, 22, team, 9, 1.0 * math.sin(pose.t * 2 * math.pi))
    if phase == "fire":
        muzzle_flash(cr, gun_x0 + 23, 39.5, 7)
    if phase in ("recoil", "smoke", "smoke2"):
        smoke_puff(cr, 90 - (pose.step - 2) * 2, 37 - (pose.step - 2) * 2, 5 + pose.step * 0.6,
                   0.75 - (pose.step - 2) * 0.15)
    cr.restore()


def draw_artillery(cr, team, pose):
    colours = team_colours(team)
    paint = colours["paint"]
    phase = pose.attack_phase("aim", "fire", "recoil", "smoke", "smoke2", "settle")
    recoil = {"fire": 3.0, "recoil": 5.0, "smoke": 3.0, "smoke2": 1.5}.get(phase, 0.0)
    angle = -0.32
    # The trail to the ground behind, then the far wheel, the gun, the near wheel.
    line(cr, [(44, 64), (12, 76)], OUTLINE, 5.2)
    line(cr, [(44, 64), (12, 76)], shade(paint, -0.1), 3.2)
    spoked_wheel(cr, 47, 64, 11, 10, 0, RUBBER, shade(TIMBER_WHEEL, 0.0))
    cr.save()
    cr.translate(46, 56)
    cr.rotate(angle)
    rounded_rect(cr, -10 - recoil, -3, 46, 6, 2.5)
    lit_fill(cr, STEEL_DARK, -10, -3, 36, 3)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.3)
    cr.stroke()
    rounded_rect(cr, 33 - recoil, -3.6, 4, 7.2, 1)
    fill_outlined(cr, STEEL, 1.0)
    rounded_rect(cr, -12, -5, 20, 10, 3)
    lit_fill(cr, paint, -12, -5, 8, 5)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.3)
    cr.stroke()
    if phase == "fire":
        muzzle_flash(cr, 38 - recoil, 0, 9)
    cr.restore()
    # The shield.
    polygon(cr, [(50, 40), (56, 39), (58, 60), (51, 61)])
    lit_fill(cr, paint, 50, 39, 58, 61)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.3)
    cr.stroke()
    insignia(cr, team, 54, 50, 7)
    spoked_wheel(cr, 43, 66, 12, 10, 0.2, RUBBER, TIMBER_WHEEL)
    # A gunner crouching at the trail.
    soldier(cr, team, 24, 76, 0.82, aim=0.0, breathe=pose.bob(0.5), kneel=True, weapon=None)
    if phase in ("recoil", "smoke", "smoke2", "settle"):
        step = pose.step - 2
        smoke_puff(cr, 84 + step * 2, 30 - step * 3, 5 + step, max(0.15, 0.8 - step * 0.18))


TIMBER_WHEEL = hex_colour("#8a6a44")


def draw_truck(cr, team, pose):
    colours = team_colours(team)
    paint = colours["paint"]
    phase = pose.attack_phase("start", "honk", "honk2", "rev", "rev2", "idle")
    shake = 0.5 * math.sin(pose.t * 6 * math.pi) if not pose.attacking else (0.8 if phase in ("rev", "rev2") else 0)
    cr.save()
    cr.translate(0, shake)
    # The chassis and the wheels.
    cr.rectangle(14, 62, 66, 5)
    fill_outlined(cr, STEEL_DARK, 1.2)
    # The canvas-covered bed, in the army's colour.
    cr.move_to(12, 62)
    cr.line_to(12, 44)
    cr.curve_to(12, 36, 52, 36, 54, 44)
    cr.line_to(54, 62)
    cr.close_path()
    lit_fill(cr, colours["cloth"], 12, 36, 54, 62)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.4)
    cr.stroke()
    for x in (22, 33, 44):
        line(cr, [(x, 40), (x, 62)], shade(colours["cloth"], -0.3), 1.2)
    insignia(cr, team, 33, 52, 12)
    cr.rectangle(12, 58, 42, 4)
    fill_outlined(cr, TIMBER, 1.0)
    # The cab: roof, windscreen, door; the bonnet and radiator in front.
    polygon(cr, [(54, 62), (54, 42), (66, 42), (68, 52), (80, 53), (82, 62)])
    lit_fill(cr, paint, 54, 42, 82, 62)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.4)
    cr.stroke()
    polygon(cr, [(58, 45), (64.5, 45), (66, 51), (58, 51)])
    fill_outlined(cr, hex_colour("#9fb8c8"), 1.0)
    cr.rectangle(80, 52, 3, 9)
    fill_outlined(cr, STEEL, 1.0)
    rounded_rect(cr, 52, 41, 16, 2.5, 1)
    fill_outlined(cr, shade(paint, -0.3), 1.0)
    spoked_wheel(cr, 26, 67, 9, 8, pose.t * math.pi)
    spoked_wheel(cr, 70, 67, 9, 8, pose.t * math.pi)
    # Exhaust at the back; the horn's blast as its "attack".
    puff = 0.5 + 0.5 * math.sin(pose.t * 2 * math.pi)
    smoke_puff(cr, 9 - puff * 2, 60 - puff * 3, 2 + puff, 0.35 + 0.2 * puff)
    if phase in ("honk", "honk2"):
        for r in (4, 7):
            cr.arc(86, 50, r + (pose.step % 2) * 2, -0.7, 0.7)
            set_colour(cr, with_alpha(WHITE, 0.85))
            cr.set_line_width(1.4)
            cr.stroke()
    cr.restore()


def draw_anti_air(cr, team, pose):
    colours = team_colours(team)
    paint = colours["paint"]
    phase = pose.attack_phase("aim", "fire", "fire2", "fire3", "smoke", "settle")
    firing = phase in ("fire", "fire2", "fire3")
    recoil = 2.0 if firing and pose.step % 2 == 1 else 0.0
    # A lorry's chassis with the gun on a turntable.
    cr.rectangle(14, 62, 64, 5)
    fill_outlined(cr, STEEL_DARK, 1.2)
    polygon(cr, [(12, 62), (12, 52), (58, 52), (58, 62)])
    lit_fill(cr, paint, 12, 50, 58, 62)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.4)
    cr.stroke()
    insignia(cr, team, 22, 57, 8)
    polygon(cr, [(58, 62), (58, 46), (68, 46), (70, 53), (80, 54), (82, 62)])
    lit_fill(cr, paint, 58, 46, 82, 62)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.4)
    cr.stroke()
    polygon(cr, [(61, 48.5), (67, 48.5), (68.3, 53), (61, 53)])
    fill_outlined(cr, hex_colour("#9fb8c8"), 1.0)
    # The gun: pedestal, cradle, long barrel pointing high to the right.
    polygon(cr, [(28, 52), (32, 42), (42, 42), (46, 52)])
    fill_outlined(cr, STEEL, 1.2)
    cr.save()
    cr.translate(37, 42)
    cr.rotate(-0.95)
    rounded_rect(cr, -6 - recoil, -2.2, 36, 4.4, 1.8)
    lit_fill(cr, STEEL_DARK, -6, -2, 30, 2)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.2)
    cr.stroke()
    rounded_rect(cr, -8, -4.5, 14, 9, 2.5)
    fill_outlined(cr, shade(paint, 0.1), 1.2)
    if firing and pose.step % 2 == 1:
        muzzle_flash(cr, 31 - recoil, 0, 6)
    cr.restore()
    spoked_wheel(cr, 24, 67, 9, 8)
    spoked_wheel(cr, 70, 67, 9, 8)
    if phase in ("fire2", "fire3", "smoke", "settle"):
        # Shell bursts high up: black flak.
        step = pose.step - 2
        smoke_puff(cr, 76 + step, 10 + step, 4 + step * 0.5, max(0.2, 0.8 - step * 0.12), hex_colour("#3a3632"))


def _water_line(cr, x0, x1, y, pose, wake=True):
    """Water over a hull's lower part: the hull sits in the lake."""
    bob = pose.bob(1.0)
    cr.rectangle(x0 - 4, y + bob, x1 - x0 + 8, 10)
    set_colour(cr, with_alpha(WATER, 0.55))
    cr.fill()
    wave = []
    for i in range(int(x1 - x0 + 8) // 3 + 1):
        x = x0 - 4 + i * 3
        wave.append((x, y + bob + 0.8 * math.sin(i * 1.7 + pose.t * 2 * math.pi)))
    line(cr, wave, with_alpha(FOAM, 0.9), 1.4)
    if wake:
        polygon(cr, [(x1 - 2, y + bob - 2), (x1 + 6, y + bob + 1), (x1 - 2, y + bob + 2.5)])
        set_colour(cr, with_alpha(FOAM, 0.85))
        cr.fill()


def _hull(cr, x0, x1, deck_y, keel_y, bow_rise, paint, team):
    points = [(x0, deck_y + 1), (x1 - 10, deck_y), (x1, deck_y - bow_rise), (x1 - 6, keel_y), (x0 + 4, keel_y)]
    polygon(cr, points)
    lit_fill(cr, hex_colour("#6d737a"), x0, deck_y - bow_rise, x1, keel_y)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.4)
    cr.stroke()
    # The army's colour as a band along the hull.
    band = [(x0 + 1, deck_y + 3), (x1 - 8, deck_y + 2), (x1 - 3, deck_y + 2 - bow_rise * 0.5),
            (x1 - 4, deck_y + 5 - bow_rise * 0.3), (x0 + 2, deck_y + 6)]
    polygon(cr, band)
    set_colour(cr, paint)
    cr.fill()


def _funnel(cr, x, top, bottom, colour, smoke_phase, seed):
    polygon(cr, [(x - 3, bottom), (x - 2.5, top), (x + 2.5, top), (x + 3, bottom)])
    lit_fill(cr, colour, x - 3, top, x + 3, bottom)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.1)
    cr.stroke()
    cr.rectangle(x - 2.5, top, 5, 2)
    set_colour(cr, OUTLINE)
    cr.fill()
    for i in range(3):
        drift = (i + smoke_phase) % 3
        smoke_puff(cr, x - 3 - drift * 4, top - 3 - drift * 3, 1.8 + drift * 0.8, 0.55 - drift * 0.15)


def _naval_turret(cr, x, y, flip, recoil, paint, flash):
    direction = -1 if flip else 1
    rounded_rect(cr, x - 6, y - 4, 12, 6, 2.5)
    lit_fill(cr, hex_colour("#7b828a"), x - 6, y - 4, x + 6, y + 2)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.1)
    cr.stroke()
    for dy in (-2.4, -0.2):
        start = x + direction * (4 - recoil)
        end = x + direction * (16 - recoil)
        line(cr, [(start, y + dy), (end, y + dy)], OUTLINE, 2.4, cairo.LINE_CAP_BUTT)
        line(cr, [(start, y + dy), (end, y + dy)], STEEL_DARK, 1.2, cairo.LINE_CAP_BUTT)
    if flash:
        muzzle_flash(cr, x + direction * (17 - recoil), y - 1.3, 6, 0 if not flip else math.pi)


def draw_battleship(cr, team, pose):
    colours = team_colours(team)
    phase = pose.attack_phase("aim", "fire", "recoil", "smoke", "smoke2", "settle")
    recoil = {"fire": 2.0, "recoil": 3.0, "smoke": 1.5}.get(phase, 0.0)
    bob = pose.bob(1.0)
    cr.save()
    cr.translate(0, bob)
    _hull(cr, 4, 92, 58, 70, 4, colours["main"], team)
    # Superstructure, masts, funnels.
    cr.rectangle(36, 46, 26, 12)
    fill_outlined(cr, hex_colour("#858b92"), 1.2)
    cr.rectangle(42, 38, 12, 8)
    fill_outlined(cr, hex_colour("#959ba2"), 1.2)
    line(cr, [(48, 38), (48, 22)], OUTLINE, 2.0)
    line(cr, [(44, 27), (52, 27)], OUTLINE, 1.3)
    flag_pennant(cr, 48, 20, team, 9, math.sin(pose.t * 2 * math.pi))
    smoke_phase = pose.t * 3 if not pose.attacking else pose.step * 0.5
    _funnel(cr, 38, 36, 46, hex_colour("#4b4f55"), smoke_phase, "bs1")
    _funnel(cr, 60, 38, 46, hex_colour("#4b4f55"), smoke_phase + 1.3, "bs2")
    _naval_turret(cr, 74, 55, False, recoil, colours["main"], phase == "fire")
    _naval_turret(cr, 22, 55, True, 0, colours["main"], False)
    insignia(cr, team, 30, 62, 7)
    for x in range(40, 80, 6):
        ellipse(cr, x, 62, 0.9, 0.9)
        set_colour(cr, OUTLINE)
        cr.fill()
    cr.restore()
    _water_line(cr, 4, 92, 66, pose)
    if phase in ("recoil", "smoke", "smoke2", "settle"):
        step = pose.step - 2
        smoke_puff(cr, 94 + step, 50 - step * 3, 5 + step, max(0.2, 0.75 - step * 0.15))


def draw_cruiser(cr, team, pose):
    colours = team_colours(team)
    phase = pose.attack_phase("aim", "fire", "recoil", "fire2", "smoke", "settle")
    bob = pose.bob(1.0)
    cr.save()
    cr.translate(0, bob)
    _hull(cr, 8, 88, 60, 70, 5, colours["main"], team)
    cr.rectangle(34, 50, 22, 10)
    fill_outlined(cr, hex_colour("#858b92"), 1.2)
    cr.rectangle(52, 44, 8, 8)
    fill_outlined(cr, hex_colour("#959ba2"), 1.2)
    line(cr, [(56, 44), (57, 30)], OUTLINE, 1.8)
    flag_pennant(cr, 57, 28, team, 8, math.sin(pose.t * 2 * math.pi))
    smoke_phase = pose.t * 3 if not pose.attacking else pose.step * 0.5
    for index, x in enumerate((36, 42, 48)):
        _funnel(cr, x, 41, 50, hex_colour("#4b4f55"), smoke_phase + index * 0.7, "cr%d" % index)
    recoil = 2.0 if phase in ("fire", "fire2") else 0.0
    _naval_turret(cr, 70, 57, False, recoil, colours["main"], phase in ("fire", "fire2"))
    _naval_turret(cr, 22, 57, True, 0, colours["main"], False)
    insignia(cr, team, 30, 64, 6)
    cr.restore()
    _water_line(cr, 8, 88, 67, pose)
    if phase in ("recoil", "smoke", "settle"):
        smoke_puff(cr, 92, 50 - (pose.step - 2) * 2, 4 + pose.step * 0.4, 0.6)


def draw_torpedo_boat(cr, team, pose):
    colours = team_colours(team)
    phase = pose.attack_phase("aim", "launch", "run", "run2", "run3", "settle")
    bob = pose.bob(1.3)
    cr.save()
    cr.translate(0, bob)
    _hull(cr, 14, 82, 62, 70, 3, colours["main"], team)
    cr.rectangle(40, 53, 14, 9)
    fill_outlined(cr, hex_colour("#858b92"), 1.2)
    _funnel(cr, 36, 48, 60, hex_colour("#4b4f55"), pose.t * 3, "tb")
    line(cr, [(48, 53), (48, 40)], OUTLINE, 1.6)
    flag_pennant(cr, 48, 38, team, 8, math.sin(pose.t * 2 * math.pi))
    # The torpedo tube on the foredeck.
    rounded_rect(cr, 58, 57, 14, 4, 2)
    fill_outlined(cr, STEEL_DARK, 1.0)
    insignia(cr, team, 26, 65, 6)
    cr.restore()
    _water_line(cr, 14, 82, 67, pose)
    if phase in ("launch", "run", "run2", "run3", "settle"):
        # The torpedo in the water, running right, and its bubble trail.
        travel = {"launch": 0, "run": 8, "run2": 16, "run3": 24, "settle": 30}[phase]
        tx = 74 + travel * 0.6
        line(cr, [(70, 70), (tx, 70)], with_alpha(FOAM, 0.8), 1.6)
        rounded_rect(cr, tx, 68.6, 9, 2.8, 1.4)
        fill_outlined(cr, STEEL_DARK, 0.8)
        if phase == "launch":
            smoke_puff(cr, 72, 58, 3, 0.6, WHITE)


def draw_transport_ship(cr, team, pose):
    colours = team_colours(team)
    phase = pose.attack_phase("signal", "horn", "horn2", "horn3", "signal2", "settle")
    bob = pose.bob(1.0)
    cr.save()
    cr.translate(0, bob)
    # A tall, round-bowed freighter: holds forward, bridge and funnel aft.
    polygon(cr, [(8, 52), (74, 52), (88, 46), (84, 70), (12, 70)])
    lit_fill(cr, hex_colour("#5d5348"), 8, 46, 88, 70)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.4)
    cr.stroke()
    polygon(cr, [(9, 56), (76, 56), (86, 51), (85, 55), (9, 60)])
    set_colour(cr, colours["main"])
    cr.fill()
    for x, w, h in ((44, 10, 8), (56, 10, 6), (68, 8, 7)):
        cr.rectangle(x, 52 - h, w, h)
        fill_outlined(cr, TIMBER, 1.0)
        line(cr, [(x, 52 - h / 2.0), (x + w, 52 - h / 2.0)], shade(TIMBER, -0.4), 0.8, cairo.LINE_CAP_BUTT)
    line(cr, [(52, 52), (52, 30), (70, 40)], OUTLINE, 1.6)
    line(cr, [(70, 40), (70, 44)], OUTLINE, 0.9)
    cr.rectangle(14, 40, 20, 12)
    fill_outlined(cr, WALL, 1.2)
    for x in (17, 22, 27):
        cr.rectangle(x, 43, 3, 3)
        set_colour(cr, hex_colour("#3b4652"))
        cr.fill()
    _funnel(cr, 24, 30, 40, colours["dark"], pose.t * 3, "tr")
    line(cr, [(38, 52), (38, 26)], OUTLINE, 1.6)
    flag_pennant(cr, 38, 26, team, 10, math.sin(pose.t * 2 * math.pi))
    insignia(cr, team, 80, 58, 7)
    cr.restore()
    _water_line(cr, 10, 86, 66, pose)
    if phase in ("horn", "horn2", "horn3"):
        smoke_puff(cr, 26 + (pose.step - 1) * 2, 22 - (pose.step - 1) * 3, 3 + pose.step * 0.5, 0.8, WHITE)


def _propeller(cr, x, y, radius, pose, spin=True):
    """A spinning propeller seen from the side: a blurred disc and one blade."""
    ellipse(cr, x, y, radius * 0.22, radius)
    set_colour(cr, with_alpha(hex_colour("#d8d2c0"), 0.35))
    cr.fill()
    angle = (pose.step * 1.3 if spin else 0.4)
    blade = radius * math.cos(angle)
    line(cr, [(x, y - blade), (x, y + blade)], OUTLINE, 2.4)
    line(cr, [(x, y - blade), (x, y + blade)], TIMBER, 1.2)
    ellipse(cr, x, y, 1.6, 1.6)
    fill_outlined(cr, BRASS, 0.8)


def _biplane(cr, team, pose, length, span_top, bombs=0, guns_firing=False, bomb_drop=None):
    """A biplane seen from the side, nose to the right; length is from tail
    to propeller."""
    colours = team_colours(team)
    paint = colours["main"]
    tail = 50 - length / 2.0
    nose = 50 + length / 2.0
    # Lower wing (far), struts, fuselage, upper wing.
    rounded_rect(cr, 50 - span_top * 0.45, 52, span_top * 0.9, 3.2, 1.5)
    lit_fill(cr, shade(paint, -0.15), 30, 52, 70, 55)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.1)
    cr.stroke()
    # Landing gear.
    line(cr, [(52, 54), (56, 64)], OUTLINE, 1.2)
    line(cr, [(60, 54), (57, 64)], OUTLINE, 1.2)
    ellipse(cr, 56.5, 64.5, 3.6, 3.6)
    fill_outlined(cr, RUBBER, 1.0)
    # The fuselage.
    cr.move_to(tail, 44)
    cr.curve_to(tail + length * 0.3, 41, nose - 12, 39, nose - 2, 42)
    cr.line_to(nose - 2, 50)
    cr.curve_to(nose - 12, 54, tail + length * 0.3, 50, tail, 46.5)
    cr.close_path()
    lit_fill(cr, paint, tail, 38, nose, 54)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.4)
    cr.stroke()
    # Engine cowling.
    rounded_rect(cr, nose - 9, 40.5, 8, 10.5, 2.5)
    lit_fill(cr, STEEL, nose - 9, 40, nose - 1, 51)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.1)
    cr.stroke()
    # Tail fin and rudder with the army's stripes.
    polygon(cr, [(tail - 1, 45), (tail + 2, 32), (tail + 8, 33), (tail + 11, 43)])
    fill_outlined(cr, WHITE, 1.2)
    polygon(cr, [(tail + 2.6, 34.5), (tail + 5, 33.2), (tail + 6.5, 43.5), (tail + 3, 44)])
    set_colour(cr, paint)
    cr.fill()
    polygon(cr, [(tail - 2, 46), (tail + 12, 45), (tail + 13, 47.5), (tail - 1, 48)])
    fill_outlined(cr, shade(paint, -0.1), 1.0)
    # Pilot.
    ellipse(cr, nose - 20, 39.5, 3.2, 3.2)
    lit_fill(cr, LEATHER, nose - 24, 36, nose - 17, 43)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.0)
    cr.stroke()
    line(cr, [(nose - 19, 38.6), (nose - 16.8, 38.6)], hex_colour("#9fb8c8"), 1.4)
    insignia(cr, team, tail + length * 0.38, 46.5, 9)
    # Upper wing and struts.
    for sx in (50 - span_top * 0.28, 50 + span_top * 0.18):
        line(cr, [(sx, 32), (sx + 1, 52)], OUTLINE, 1.8)
        line(cr, [(sx, 32), (sx + 1, 52)], TIMBER, 0.8)
    rounded_rect(cr, 50 - span_top / 2.0, 29, span_top, 3.6, 1.6)
    lit_fill(cr, paint, 30, 29, 70, 33)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.2)
    cr.stroke()
    for i in range(bombs):
        bx = 44 + i * 7
        rounded_rect(cr, bx, 55, 6, 3, 1.5)
        fill_outlined(cr, STEEL_DARK, 0.9)
    if bomb_drop is not None:
        for i, fall in enumerate(bomb_drop):
            bx = 46 + i * 6
            polygon(cr, [(bx, 56 + fall), (bx + 5, 57 + fall), (bx + 2.5, 60 + fall)])
            rounded_rect(cr, bx - 0.5, 55.5 + fall, 6, 3.2, 1.6)
            fill_outlined(cr, STEEL_DARK, 0.9)
    _propeller(cr, nose + 1, 45.5, 9.5, pose)
    if guns_firing:
        muzzle_flash(cr, nose - 6, 38, 4.5)
        line(cr, [(nose + 6, 37), (nose + 20, 36)], with_alpha(FIRE_HOT, 0.9), 1.2)


def draw_fighter(cr, team, pose):
    phase = pose.attack_phase("dive", "fire", "fire2", "fire3", "climb", "level")
    tilt = {"dive": 0.08, "fire": 0.1, "fire2": 0.1, "fire3": 0.1, "climb": -0.06}.get(phase, 0.0)
    cr.save()
    cr.translate(50, 45 + pose.bob(1.5))
    cr.rotate(tilt)
    cr.translate(-50, -45)
    _biplane(cr, team, pose, 64, 40, guns_firing=phase in ("fire", "fire3") or (phase == "fire2" and pose.step % 2))
    cr.restore()


def draw_bomber(cr, team, pose):
    phase = pose.attack_phase("open", "drop", "drop2", "drop3", "drop4", "away")
    drops = {"drop": [2, 0, 0], "drop2": [8, 3, 0], "drop3": [16, 9, 3], "drop4": [26, 17, 9]}
    cr.save()
    cr.translate(0, pose.bob(1.2))
    if phase in drops:
        _biplane(cr, team, pose, 76, 56, bombs=0, bomb_drop=drops[phase])
    else:
        _biplane(cr, team, pose, 76, 56, bombs=0 if phase == "away" else 3)
    cr.restore()


def draw_zeppelin(cr, team, pose):
    colours = team_colours(team)
    phase = pose.attack_phase("open", "drop", "drop2", "drop3", "drop4", "close")
    cr.save()
    cr.translate(0, pose.bob(1.5))
    # Fins at the tail, the envelope, the army's bands and insignia.
    polygon(cr, [(12, 36), (4, 24), (16, 26), (24, 34)])
    fill_outlined(cr, colours["main"], 1.2)
    polygon(cr, [(12, 46), (4, 58), (16, 56), (24, 48)])
    fill_outlined(cr, colours["main"], 1.2)
    ellipse(cr, 50, 41, 42, 13)
    gradient = cairo.LinearGradient(30, 27, 48, 58)
    gradient.add_color_stop_rgba(0, *hex_colour("#e8e2d2"))
    gradient.add_color_stop_rgba(0.5, *hex_colour("#b9b2a2"))
    gradient.add_color_stop_rgba(1, *hex_colour("#6f695d"))
    cr.set_source(gradient)
    cr.fill_preserve()
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.5)
    cr.stroke()
    for x in (22, 78):
        cr.save()
        ellipse(cr, 50, 41, 42, 13)
        cr.clip()
        cr.rectangle(x - 2.5, 20, 5, 44)
        set_colour(cr, with_alpha(colours["main"], 0.9))
        cr.fill()
        cr.restore()
    for x in range(30, 76, 9):
        cr.save()
        ellipse(cr, 50, 41, 42, 13)
        cr.clip()
        ellipse(cr, x, 41, 3, 13)
        set_colour(cr, with_alpha(OUTLINE, 0.12))
        cr.set_line_width(0.8)
        cr.stroke()
        cr.restore()
    insignia(cr, team, 64, 38, 12)
    # The gondola under it, with its propeller behind.
    line(cr, [(44, 53), (46, 56)], OUTLINE, 1.0)
    line(cr, [(58, 53), (56, 56)], OUTLINE, 1.0)
    rounded_rect(cr, 40, 55, 22, 6, 2.5)
    lit_fill(cr, colours["paint"], 40, 55, 62, 61)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.1)
    cr.stroke()
    for x in (46, 51, 56):
        cr.rectangle(x, 56.5, 2.5, 2)
        set_colour(cr, hex_colour("#9fb8c8"))
        cr.fill()
    _propeller(cr, 38.5, 58, 5, pose)
    if phase in ("drop", "drop2", "drop3", "drop4"):
        fall = {"drop": 2, "drop2": 8, "drop3": 15, "drop4": 23}[phase]
        for i, delay in enumerate((0, 5)):
            y = 62 + max(0, fall - delay)
            rounded_rect(cr, 48 + i * 6, y, 3.2, 6, 1.6)
            fill_outlined(cr, STEEL_DARK, 0.9)
    cr.restore()


def draw_machine_gun(cr, team, pose):
    colours = team_colours(team)
    phase = pose.attack_phase("aim", "fire", "fire2", "fire3", "fire4", "cool")
    firing = phase in ("fire", "fire2", "fire3", "fire4")
    # Two gunners behind a wall of sandbags; the gun on its tripod.
    soldier(cr, team, 26, 70, 0.92, aim=0.0, breathe=pose.bob(0.5), kneel=True, weapon=None)
    soldier(cr, team, 42, 72, 0.98, aim=0.0, breathe=pose.bob(0.5) * -1, kneel=True, weapon=None)
    shake = 0.8 if firing and pose.step % 2 else 0.0
    # The gun: water jacket, barrel, tripod, ammunition belt.
    line(cr, [(52, 52), (48, 62)], OUTLINE, 1.6)
    line(cr, [(56, 52), (62, 62)], OUTLINE, 1.6)
    rounded_rect(cr, 46 - shake, 46, 22, 6, 2.5)
    lit_fill(cr, shade(colours["paint"], -0.1), 46, 46, 68, 52)
    set_colour(cr, OUTLINE)
    cr.set_line_width(1.2)
    cr.stroke()
    for x in (51, 56, 61):
        line(cr, [(x - shake, 46.5), (x - shake, 51.5)], with_alpha(OUTLINE, 0.5), 0.8, cairo.LINE_CAP_BUTT)
    line(cr, [(68 - shake, 49), (76 - shake, 49)], OUTLINE, 2.4, cairo.LINE_CAP_BUTT)
    line(cr, [(68 - shake, 49), (76 - shake, 49)], STEEL_DARK, 1.2, cairo.LINE_CAP_BUTT)
    line(cr, [(46, 50), (42, 56), (38, 58)], BRASS_DARK, 2.0)
    if firing and pose.step % 2 == 1:
        muzzle_flash(cr, 77 - shake, 49, 5)
        for i in range(2):
            ellipse(cr, 48 + i * 3, 43 - i * 3 - pose.step % 3, 0.9, 0.6)
            set_colour(cr, BRASS_LIGHT)
            cr.fill()
    # Sandbags in front.
    for row, (y, count, start) in enumerate(((66, 5, 38), (60, 4, 42))):
        for i in range(count):
            x = start + i * 9
            rounded_rect(cr, x, y, 10, 6, 3)
            lit_fill(cr, hex_colour("#b8a57a"), x, y, x + 10, y + 6, 0.2, 0.3)
            set_colour(cr, OUTLINE)
            cr.set_line_width(1.0)
            cr.stroke()
    if phase in ("fire3", "fire4", "cool"):
        smoke_puff(cr, 82, 44 - (pose.step - 3) * 2, 3, 0.4)


DRAWERS = {
    "infantry": draw_infantry,
    "tank": draw_tank,
    "artillery": draw_artillery,
    "sniper": draw_sniper,
    "truck": draw_truck,
    "flamethrower": draw_flamethrower,
    "zeppelin": draw_zeppelin,
    "fighter": draw_fighter,
    "anti-air": draw_anti_air,
    "battleship": draw_battleship,
    "cruiser": draw_cruiser,
    "torpedo-boat": draw_torpedo_boat,
    "transport-ship": draw_transport_ship,
    "bomber": draw_bomber,
    "machine-gun": draw_machine_gun,
}

# Frames and durations (1/60 s) of each animation: idle loops, attack plays once.
ANIMATION_TIMING = {
    "idle": (6, 10),
    "attack": (8, 6),
}
# Propellers spin quickly; a ship rocks slowly.
SPECIAL_TIMING = {
    ("fighter", "idle"): (6, 4),
    ("bomber", "idle"): (6, 5),
    ("zeppelin", "idle"): (8, 8),
    ("battleship", "idle"): (6, 14),
    ("cruiser", "idle"): (6, 12),
    ("torpedo-boat", "idle"): (6, 10),
    ("transport-ship", "idle"): (6, 14),
}


def timing(folder, kind):
    return SPECIAL_TIMING.get((folder, kind), ANIMATION_TIMING[kind])


# ---------------------------------------------------------------------------
# Fitting and rendering.


def opaque_box(surface, threshold=40):
    """(left, top, right, bottom) of the pixels whose alpha is above threshold."""
    surface.flush()
    width, height, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    data = surface.get_data()
    alpha = data[3::4] if sys.byteorder == "little" else data[0::4]
    rows = [y for y in range(height) if max(alpha[y * stride // 4:y * stride // 4 + width]) > threshold]
    if not rows:
        return None
    columns = []
    top, bottom = rows[0], rows[-1]
    for x in range(width):
        for y in range(top, bottom + 1):
            if alpha[y * stride // 4 + x] > threshold:
                columns.append(x)
                break
    return columns[0], top, columns[-1] + 1, bottom + 1


def fit(folder):
    """The scale and offset that put a unit's idle drawing in its place:
    the highest point of any standing frame of either army (the armies'
    helmets differ, and ships and aircraft bob) one pixel under the health
    row, the first frame's bottom on the ground (or the waterline, or the
    flying height), centred across; never wider than the sprite allows.
    Both armies share the placement, so they stand alike."""
    table_name, kind = {f: (t, k) for f, t, k in UNIT_TYPES}[folder]
    count, _ = timing(folder, "idle")
    boxes = []
    for team in TEAMS:
        for step in range(count):
            probe = Canvas(SPRITE * 2, SPRITE * 2)
            probe.cr.translate(SPRITE / 2, SPRITE / 2)
            DRAWERS[folder](probe.cr, team, Pose("idle", step, count))
            box = [v - SPRITE / 2 for v in opaque_box(probe.surface)]
            boxes.append((step, box))
    first = [box for step, box in boxes if step == 0]
    left = min(box[0] for box in first)
    right = max(box[2] for box in first)
    bottom = max(box[3] for box in first)
    top = min(box[1] for _, box in boxes)
    target_top = sprite_top(table_name)
    scale = (BOTTOM[kind] - target_top) / float(bottom - top)
    scale = min(scale, 90.0 / (right - left))
    dx = CENTRE - scale * (left + right) / 2.0
    dy = target_top - scale * top
    return scale, dx, dy, kind


def render_unit(folder, team, pose, size=SPRITE, placement=None, shadow=True):
    """The unit drawn on a new canvas of size x size. placement is the fit
    for the sprite; other sizes scale the sprite's placement."""
    scale, dx, dy, kind = placement or fit(folder)
    canvas = Canvas(size, size)
    cr = canvas.cr
    cr.scale(size / float(SPRITE), size / float(SPRITE))
    if shadow and SHADOW_Y[kind] is not None:
        # A soft shadow on the ground, a little to the right: the light
        # comes from the top left. Aircraft cast theirs far below.
        width = 30 if kind == "air" else 36
        gradient = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
        gradient.add_color_stop_rgba(0, 0, 0, 0, 0.35 if kind == "land" else 0.22)
        gradient.add_color_stop_rgba(1, 0, 0, 0, 0)
        cr.save()
        cr.translate(CENTRE + 4, SHADOW_Y[kind])
        cr.scale(width, 5)
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.set_source(gradient)
        cr.fill()
        cr.restore()
    cr.translate(dx, dy)
    cr.scale(scale, scale)
    DRAWERS[folder](cr, team, pose)
    return canvas


def make_unit_sprites(out, folder, team):
    written = []
    placement = fit(folder)
    base = "unit_images/%s/%s/" % (folder, team)
    for kind in ("idle", "attack"):
        count, duration = timing(folder, kind)
        frames = []
        for step in range(count):
            canvas = render_unit(folder, team, Pose(kind, step, count), placement=placement)
            name = "%s%d.png" % (kind, step)
            written.append(save_png(canvas.surface, out, base + name))
            frames.append((name, duration))
        written.append(save_anim(out, base + kind + ".anim", frames))
    return written


def make_test_anim(out):
    """data/test.anim: the widget test screen's animation, an infantry squad
    of each army in turn. The screen looks its frames up under
    data/unit_images/, so they are named from there."""
    frames = []
    for team in TEAMS:
        count, duration = timing("infantry", "idle")
        for step in range(count):
            frames.append(("infantry/%s/idle%d.png" % (team, step), duration))
    return [save_anim(out, "test.anim", frames)]


def jobs():
    result = [("test-anim", 0, make_test_anim, ())]
    for folder in sorted(DRAWERS):
        for team in TEAMS:
            result.append(("units-%s-%s" % (folder, team), 6, make_unit_sprites, (folder, team)))
    return result
