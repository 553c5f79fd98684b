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
                   TEAMS, WATER, WATER_DARK, WATER_LIGHT, WHITE, Canvas, ellipse, fill_outlined, hex_colour, insignia,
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


DRAWERS = {
    "infantry": draw_infantry,
}

# Frames and durations (1/60 s) of each animation: idle loops, attack plays once.
ANIMATION_TIMING = {
    "idle": (6, 10),
    "attack": (8, 6),
}
SPECIAL_TIMING = {}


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
    top one pixel under the health row, bottom on the ground (or the
    waterline, or the flying height), centred across; never wider than
    the sprite allows."""
    table_name, kind = {f: (t, k) for f, t, k in UNIT_TYPES}[folder]
    probe = Canvas(SPRITE * 2, SPRITE * 2)
    probe.cr.translate(SPRITE / 2, SPRITE / 2)
    DRAWERS[folder](probe.cr, "allies", Pose("idle", 0, 4))
    left, top, right, bottom = [v - SPRITE / 2 for v in opaque_box(probe.surface)]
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
    of each army in turn, its frames named from data/."""
    frames = []
    for team in TEAMS:
        count, duration = timing("infantry", "idle")
        for step in range(count):
            frames.append(("unit_images/infantry/%s/idle%d.png" % (team, step), duration))
    return [save_anim(out, "test.anim", frames)]


def jobs():
    result = [("test-anim", 0, make_test_anim, ())]
    for folder in sorted(DRAWERS):
        for team in TEAMS:
            result.append(("units-%s-%s" % (folder, team), 6, make_unit_sprites, (folder, team)))
    return result
