#!/usr/bin/env python3
"""Writes data/tables.txt, the unit and terrain tables, from the design below.

The game reads the tables file by position only, so the file itself cannot
carry any explanation. The numbers live here, grouped the way a designer
thinks about them (what a unit is, what each of its guns does to each target,
how each kind of unit crosses each terrain), and docs/tables.md explains the
intent. Edit this file, then run

    python3 tools/make_tables.py            # rewrites data/tables.txt
    python3 tools/make_tables.py --check    # fails if data/tables.txt is stale
    python3 tools/make_tables.py --duels    # who beats whom, in health points

Python 3 standard library only.
"""

import argparse
import os
import sys

# ---------------------------------------------------------------------------
# Names, in the game's enumeration order. Every label in the file must be one
# word, because the reader skips labels by position.

UNITS = [
    "Infantry", "Tank", "Artillery", "Sniper", "Truck", "Flamethrower",
    "Zeppelin", "Fighter", "Anti-Air", "Battleship", "Cruiser",
    "Torpedo-Boat", "Trans.Ship", "Bomber", "Machine-Gun",
]

TERRAINS = [
    "Grass", "Forest", "Mountains", "River", "Lake", "Road", "City",
    "Factory", "Capital", "Airport", "SeaPort", "Bridge",
]

FOOT = ["Infantry", "Sniper", "Flamethrower"]
GROUND_VEHICLES = ["Tank", "Artillery", "Truck", "Anti-Air", "Machine-Gun"]
AIR = ["Zeppelin", "Fighter", "Bomber"]
SEA = ["Battleship", "Cruiser", "Torpedo-Boat", "Trans.Ship"]
SHIPS_THAT_FIGHT = ["Battleship", "Cruiser", "Torpedo-Boat"]

# ---------------------------------------------------------------------------
# Table 1: what each type is.
#   ammo      shots of gun 1 when full; 0 = unlimited (also for types without
#             a gun 1, so that they never count as out of ammunition)
#   move      movement points per turn (see the terrain costs below)
#   carry     how many units it can carry
#   vision    tiles it sees
#   price     1,000 is what one city earns per turn
#   marker    pixel offset (x, y) of the health row from the unit's centre;
#             y is negative because the row sits above the sprite

UNIT = {
    #                 ammo move carry vision  price   marker
    "Infantry":     (0,   3,   0,    2,      1000, (0, -36)),
    "Tank":         (0,   8,   0,    2,      7000, (-4, -34)),
    "Artillery":    (0,   6,   0,    2,      5000, (-4, -32)),
    "Sniper":       (0,   4,   0,    3,      2500, (0, -36)),
    "Truck":        (0,  10,   2,    2,      2000, (-2, -32)),
    "Flamethrower": (3,   3,   0,    2,      2000, (0, -36)),
    "Zeppelin":     (2,   4,   2,    4,      6000, (0, -46)),
    "Fighter":      (0,   7,   0,    5,      9000, (0, -42)),
    "Anti-Air":     (0,   8,   0,    3,      5000, (-4, -32)),
    "Battleship":   (0,   3,   0,    3,     16000, (-6, -30)),
    "Cruiser":      (0,   5,   0,    3,     10000, (-4, -30)),
    "Torpedo-Boat": (3,   6,   0,    2,      6000, (-2, -28)),
    "Trans.Ship":   (0,   5,   2,    2,      4000, (-4, -30)),
    "Bomber":       (3,   6,   0,    3,     12000, (0, -44)),
    "Machine-Gun":  (0,   4,   0,    2,      2000, (0, -32)),
}

# ---------------------------------------------------------------------------
# Guns. Each unit has at most two. Gun 1 is the gun with limited ammunition
# (bombs, fuel, torpedoes) when the type has one; gun 2 never runs out.
# A limited gun never fires back, so the guns a unit defends itself with are
# the unlimited ones. Each gun lists its range and, per target it can hit,
#   (damage, suppression, initiative)
# damage       percent of a full-health target's health taken at full health
#              on terrain without cover (100 destroys it)
# suppression  percent of the target's health pinned down for its answer
# initiative   percent of the attack that lands before the target fires back;
#              guns with a minimum range of 2 are never answered, so theirs
#              is 100

def hits(targets, damage, suppression, initiative):
    return {t: (damage, suppression, initiative) for t in targets}


def merged(*parts):
    result = {}
    for part in parts:
        for target, value in part.items():
            assert target not in result, "target listed twice: " + target
            result[target] = value
    return result


GUNS = {
    "Infantry": {
        2: ((1, 1), merged(
            {"Infantry": (55, 20, 50), "Sniper": (55, 20, 50),
             "Flamethrower": (60, 20, 50), "Machine-Gun": (45, 20, 50)},
            {"Tank": (5, 0, 50), "Artillery": (25, 10, 50),
             "Truck": (35, 10, 50), "Anti-Air": (25, 10, 50)},
            {"Zeppelin": (10, 0, 50)},
            {"Torpedo-Boat": (10, 0, 50), "Trans.Ship": (10, 0, 50)})),
    },
    "Tank": {
        # The cannon, for armour and soft vehicles alike.
        1: ((1, 1), merged(
            {"Infantry": (60, 20, 60), "Sniper": (60, 20, 60),
             "Flamethrower": (65, 20, 60), "Machine-Gun": (70, 20, 60)},
            {"Tank": (55, 10, 50), "Artillery": (75, 10, 60),
             "Truck": (85, 10, 60), "Anti-Air": (80, 10, 60)},
            {"Battleship": (10, 0, 50), "Cruiser": (15, 0, 50),
             "Torpedo-Boat": (30, 0, 50), "Trans.Ship": (40, 0, 50)})),
        # The hull machine gun: a little more against soldiers, and it pins.
        2: ((1, 1), merged(
            {"Infantry": (65, 30, 60), "Sniper": (65, 30, 60),
             "Flamethrower": (70, 30, 60), "Machine-Gun": (50, 30, 60)},
            {"Zeppelin": (10, 0, 50)})),
    },
    "Artillery": {
        2: ((2, 3), merged(
            {"Infantry": (70, 40, 100), "Sniper": (70, 40, 100),
             "Flamethrower": (75, 40, 100), "Machine-Gun": (65, 40, 100)},
            {"Tank": (40, 10, 100), "Artillery": (60, 10, 100),
             "Truck": (60, 10, 100), "Anti-Air": (55, 10, 100)},
            {"Battleship": (20, 0, 100), "Cruiser": (25, 0, 100),
             "Torpedo-Boat": (40, 0, 100), "Trans.Ship": (50, 0, 100)})),
    },
    "Sniper": {
        2: ((1, 3), merged(
            {"Infantry": (50, 30, 80), "Sniper": (55, 30, 80),
             "Flamethrower": (65, 30, 80), "Machine-Gun": (55, 30, 80)},
            {"Artillery": (30, 10, 80), "Truck": (20, 10, 80),
             "Anti-Air": (25, 10, 80)},
            {"Torpedo-Boat": (10, 0, 80), "Trans.Ship": (10, 0, 80)})),
    },
    "Truck": {},
    "Flamethrower": {
        1: ((1, 1), merged(
            {"Infantry": (90, 40, 90), "Sniper": (90, 40, 90),
             "Flamethrower": (80, 40, 90), "Machine-Gun": (90, 40, 90)},
            {"Tank": (35, 10, 90), "Artillery": (60, 20, 90),
             "Truck": (60, 20, 90), "Anti-Air": (50, 20, 90)},
            {"Torpedo-Boat": (20, 0, 90), "Trans.Ship": (20, 0, 90)})),
    },
    "Zeppelin": {
        1: ((1, 1), merged(
            {"Infantry": (60, 30, 70), "Sniper": (60, 30, 70),
             "Flamethrower": (65, 30, 70), "Machine-Gun": (60, 30, 70)},
            {"Tank": (45, 10, 70), "Artillery": (60, 10, 70),
             "Truck": (60, 10, 70), "Anti-Air": (35, 10, 70)},
            {"Battleship": (30, 0, 70), "Cruiser": (35, 0, 70),
             "Torpedo-Boat": (45, 0, 70), "Trans.Ship": (50, 0, 70)})),
    },
    "Fighter": {
        2: ((1, 1), merged(
            {"Zeppelin": (90, 0, 60), "Fighter": (55, 0, 50),
             "Bomber": (85, 0, 60)},
            {"Infantry": (25, 50, 70), "Sniper": (25, 50, 70),
             "Flamethrower": (30, 50, 70), "Machine-Gun": (20, 50, 70)},
            {"Artillery": (10, 10, 70), "Truck": (15, 10, 70),
             "Anti-Air": (5, 0, 70)},
            {"Torpedo-Boat": (15, 0, 70), "Trans.Ship": (10, 0, 70)})),
    },
    "Anti-Air": {
        2: ((1, 1), merged(
            {"Zeppelin": (100, 0, 70), "Fighter": (75, 0, 70),
             "Bomber": (90, 0, 70)},
            {"Infantry": (40, 20, 50), "Sniper": (40, 20, 50),
             "Flamethrower": (45, 20, 50), "Machine-Gun": (40, 20, 50)},
            {"Tank": (5, 0, 50), "Artillery": (20, 10, 50),
             "Truck": (30, 10, 50), "Anti-Air": (15, 10, 50)},
            {"Torpedo-Boat": (20, 0, 50), "Trans.Ship": (15, 0, 50)})),
    },
    "Battleship": {
        2: ((2, 4), merged(
            {"Infantry": (65, 30, 100), "Sniper": (65, 30, 100),
             "Flamethrower": (70, 30, 100), "Machine-Gun": (70, 30, 100)},
            {"Tank": (55, 10, 100), "Artillery": (70, 10, 100),
             "Truck": (70, 10, 100), "Anti-Air": (65, 10, 100)},
            {"Battleship": (55, 10, 100), "Cruiser": (65, 10, 100),
             "Torpedo-Boat": (60, 10, 100), "Trans.Ship": (80, 10, 100)})),
    },
    "Cruiser": {
        2: ((1, 1), merged(
            {"Torpedo-Boat": (75, 20, 60), "Trans.Ship": (70, 10, 60),
             "Cruiser": (45, 10, 50), "Battleship": (25, 0, 50)},
            {"Zeppelin": (60, 0, 60), "Fighter": (35, 0, 50),
             "Bomber": (45, 0, 50)},
            {"Infantry": (30, 20, 50), "Sniper": (30, 20, 50),
             "Flamethrower": (35, 20, 50), "Machine-Gun": (35, 20, 50)},
            {"Tank": (15, 0, 50), "Artillery": (35, 10, 50),
             "Truck": (40, 10, 50), "Anti-Air": (30, 10, 50)})),
    },
    "Torpedo-Boat": {
        # Torpedoes: three shots that sink big ships.
        1: ((1, 1), {"Battleship": (90, 10, 70), "Cruiser": (35, 10, 70),
                     "Torpedo-Boat": (40, 10, 70),
                     "Trans.Ship": (85, 10, 70)}),
        # The deck gun it defends itself with.
        2: ((1, 1), merged(
            {"Battleship": (10, 0, 50), "Cruiser": (15, 0, 50),
             "Torpedo-Boat": (30, 0, 50), "Trans.Ship": (35, 0, 50)},
            {"Infantry": (15, 10, 50), "Sniper": (15, 10, 50),
             "Flamethrower": (20, 10, 50), "Machine-Gun": (15, 10, 50)},
            {"Artillery": (20, 0, 50), "Truck": (20, 0, 50),
             "Anti-Air": (15, 0, 50)},
            {"Zeppelin": (10, 0, 50)})),
    },
    "Trans.Ship": {},
    "Bomber": {
        1: ((1, 1), merged(
            {"Infantry": (75, 40, 80), "Sniper": (75, 40, 80),
             "Flamethrower": (80, 40, 80), "Machine-Gun": (80, 40, 80)},
            {"Tank": (80, 20, 80), "Artillery": (85, 20, 80),
             "Truck": (85, 20, 80), "Anti-Air": (40, 20, 80)},
            {"Battleship": (65, 10, 80), "Cruiser": (60, 10, 80),
             "Torpedo-Boat": (70, 10, 80), "Trans.Ship": (85, 10, 80)})),
    },
    "Machine-Gun": {
        2: ((1, 2), merged(
            {"Infantry": (70, 60, 70), "Sniper": (70, 60, 70),
             "Flamethrower": (75, 60, 70), "Machine-Gun": (50, 60, 70)},
            {"Tank": (5, 0, 70), "Artillery": (30, 10, 70),
             "Truck": (35, 10, 70), "Anti-Air": (25, 10, 70)},
            {"Zeppelin": (15, 0, 70)},
            {"Torpedo-Boat": (15, 0, 70), "Trans.Ship": (15, 0, 70)})),
    },
}

# ---------------------------------------------------------------------------
# Transport and repair (table 2 stats 8 and 6). No transport carries another
# transport, so cargo is always one level deep.

CARGO = {
    "Truck": FOOT + ["Artillery"],
    "Zeppelin": FOOT,
    "Trans.Ship": FOOT + ["Tank", "Artillery", "Anti-Air", "Machine-Gun"],
}

# Health points given at each turn start to an adjacent unit of the type.
# Only the supply vehicles repair, and only the machines of their own element:
# soldiers are healed in cities, by cards, never by a mechanic.
REPAIR = {
    "Truck": hits(GROUND_VEHICLES, 2, 0, 0),
    "Trans.Ship": hits(SEA, 2, 0, 0),
}

# ---------------------------------------------------------------------------
# Table 3: how each kind of unit crosses each terrain.
#   cost     movement points to enter; 0 = cannot enter
#   defence  percent of incoming attack strength the terrain takes away
#   vision   added to the unit's vision range while standing there
# Vehicles count movement in half steps (grass 2, road 1) so that roads are
# twice as fast for them; foot soldiers walk everywhere at one point a tile
# but climb and wade at two.

T = TERRAINS


def terrain(cost, defence, vision):
    return {"cost": dict(zip(T, cost)), "defence": dict(zip(T, defence)),
            "vision": dict(zip(T, vision))}


#          Grass Forest Mount River Lake Road City Fact Cap Air Sea Bridge
PROFILES = {
    "foot": terrain(
        cost=   [1,  2,  2,  2,  0,  1,  1,  1,  1,  1,  1,  1],
        defence=[10, 40, 50, 0,  0,  0,  40, 30, 50, 20, 20, 0],
        vision= [0,  -1, 2,  0,  0,  0,  0,  0,  0,  0,  0,  0]),
    "tracks": terrain(
        cost=   [2,  3,  0,  0,  0,  1,  1,  1,  1,  1,  1,  1],
        defence=[0,  25, 0,  0,  0,  0,  25, 20, 30, 10, 10, 0],
        vision= [0,  -1, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0]),
    "wheels": terrain(
        cost=   [2,  4,  0,  0,  0,  1,  1,  1,  1,  1,  1,  1],
        defence=[0,  25, 0,  0,  0,  0,  25, 20, 30, 10, 10, 0],
        vision= [0,  -1, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0]),
    # A gun nest digs in like a soldier but is hauled like a cart.
    "gun_nest": terrain(
        cost=   [2,  4,  0,  0,  0,  1,  1,  1,  1,  1,  1,  1],
        defence=[10, 40, 0,  0,  0,  0,  40, 30, 50, 20, 20, 0],
        vision= [0,  -1, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0]),
    "air": terrain(
        cost=   [1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1,  1],
        defence=[0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0],
        vision= [0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0]),
    "sea": terrain(
        cost=   [0,  0,  0,  0,  1,  0,  0,  0,  0,  0,  1,  0],
        defence=[0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  20, 0],
        vision= [0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0]),
}

PROFILE_OF = {
    "Infantry": "foot", "Sniper": "foot", "Flamethrower": "foot",
    "Tank": "tracks",
    "Artillery": "wheels", "Truck": "wheels", "Anti-Air": "wheels",
    "Machine-Gun": "gun_nest",
    "Zeppelin": "air", "Fighter": "air", "Bomber": "air",
    "Battleship": "sea", "Cruiser": "sea", "Torpedo-Boat": "sea",
    "Trans.Ship": "sea",
}

# ---------------------------------------------------------------------------
# Layout of the file.

STAT1_HEADERS = [
    "Gun1Min", "Gun1Max", "Gun2Min", "Gun2Max", "Gun1Ammo", "Movement",
    "Capacity", "Vision", "Price", "MarkerX", "MarkerY",
]

STAT2_TITLES = [
    "Gun1Damage", "Gun2Damage", "Gun1Suppression", "Gun2Suppression",
    "Gun1Initiative", "Gun2Initiative", "Repair", "Unused", "CanCarry",
    "Unused",
]

STAT3_TITLES = ["MovementCost", "Defence", "VisionModifier"]

# Short column heads keep the target columns of table 2 narrow.
TARGET_HEADERS = [
    "Inf", "Tank", "Arty", "Snip", "Truck", "Flame", "Zepp", "Fight", "AA",
    "BShip", "Cruis", "TBoat", "TShip", "Bomb", "MGun",
]


def check_design():
    assert len(TARGET_HEADERS) == len(UNITS)
    for table in (UNIT, GUNS, PROFILE_OF):
        assert sorted(table) == sorted(UNITS), "every unit type, once"
    for name, guns in GUNS.items():
        for gun, ((low, high), targets) in guns.items():
            assert gun in (1, 2) and 1 <= low <= high, name
            for target in targets:
                assert target in UNITS, target
        if 1 not in guns:
            assert UNIT[name][0] == 0, name + ": no gun 1, so no ammunition"
    for carrier, cargo in CARGO.items():
        assert UNIT[carrier][2] > 0, carrier
        if 1 in GUNS[carrier]:
            # each unit aboard takes the place of one shot
            assert UNIT[carrier][0] >= UNIT[carrier][2], carrier
        for item in cargo:
            assert item not in CARGO, "no transport carries a transport"


def stat1_row(name):
    ammo, move, carry, vision, price, (marker_x, marker_y) = UNIT[name]
    ranges = []
    for gun in (1, 2):
        low, high = GUNS[name][gun][0] if gun in GUNS[name] else (0, 0)
        ranges += [low, high]
    return ranges + [ammo, move, carry, vision, price, marker_x, marker_y]


def gun_value(name, target, gun, index):
    if gun not in GUNS[name]:
        return 0
    return GUNS[name][gun][1].get(target, (0, 0, 0))[index]


def stat2_value(stat, name, target):
    if stat in (0, 1):
        return gun_value(name, target, stat + 1, 0)
    if stat in (2, 3):
        return gun_value(name, target, stat - 1, 1)
    if stat in (4, 5):
        return gun_value(name, target, stat - 3, 2)
    if stat == 6:
        return REPAIR.get(name, {}).get(target, (0, 0, 0))[0]
    if stat == 8:
        return 1 if target in CARGO.get(name, []) else 0
    return 0


def stat3_value(stat, name, terrain_name):
    key = ("cost", "defence", "vision")[stat]
    return PROFILES[PROFILE_OF[name]][key][terrain_name]


def format_rows(headers, rows, title=None):
    """Aligned columns: the first column holds the row labels."""
    label_width = max(len(label) for label, _ in rows)
    label_width = max(label_width, len(title or ""))
    cells = [str(v) for _, values in rows for v in values]
    width = max(max(len(h) for h in headers), max(len(c) for c in cells)) + 1
    lines = []
    head = (title or "").ljust(label_width) if title else " " * label_width
    lines.append(head + "".join(h.rjust(width) for h in headers))
    for label, values in rows:
        lines.append(label.ljust(label_width) +
                     "".join(str(v).rjust(width) for v in values))
    return lines


def generate():
    check_design()
    lines = []
    lines += format_rows(STAT1_HEADERS,
                         [(name, stat1_row(name)) for name in UNITS])
    for stat, title in enumerate(STAT2_TITLES):
        lines.append("")
        rows = [(name, [stat2_value(stat, name, target) for target in UNITS])
                for name in UNITS]
        lines += format_rows(TARGET_HEADERS, rows, title)
    for stat, title in enumerate(STAT3_TITLES):
        lines.append("")
        rows = [(name, [stat3_value(stat, name, t) for t in TERRAINS])
                for name in UNITS]
        lines += format_rows(TERRAINS, rows, title)
    text = "\n".join(lines) + "\n"
    tokens = text.split()
    assert len(tokens) == 3375, "the tables hold 3375 tokens, not %d" % len(tokens)
    return text


def home_defence(name):
    terrain_name = "Lake" if name in SEA else "Grass"
    return PROFILES[PROFILE_OF[name]]["defence"][terrain_name]


def rounded_points(percent):
    """Whole health points from a percentage, as the battle predicts them."""
    return percent // 10 + (1 if (percent % 10) * 10 >= 50 else 0)


def choose_gun(name, target, distance, answering):
    best, best_damage = 0, 0
    for gun in (1, 2):
        if gun not in GUNS[name]:
            continue
        (low, high), targets = GUNS[name][gun]
        limited = gun == 1 and UNIT[name][0] > 0
        damage = targets.get(target, (0, 0, 0))[0]
        if low <= distance <= high and damage >= 1 and not (answering and limited):
            if damage >= best_damage:
                best, best_damage = gun, damage
    return best


def duel(attacker, defender, distance):
    """Points lost by the defender and by the attacker when the attacker
    strikes first: both at full health, without experience, on their usual
    ground (grass, or lake for ships)."""
    gun = choose_gun(attacker, defender, distance, False)
    if gun == 0:
        return None
    damage, suppression, initiative = GUNS[attacker][gun][1][defender]
    attack = damage * (100 - home_defence(defender)) // 100
    attack_points = rounded_points(attack)
    left = max(0, 10 - attack_points * initiative // 100)
    suppression_points = rounded_points(suppression)
    counter_points = 0
    answer = choose_gun(defender, attacker, distance, True) if distance == 1 else 0
    if answer:
        answer_damage = GUNS[defender][answer][1][attacker][0]
        effective = max(0, left * 10 - suppression_points * 10)
        counter = answer_damage * effective // 100
        counter = (100 - home_defence(attacker)) * counter // 100
        counter_points = rounded_points(counter)
    return min(10, attack_points), min(10, counter_points)


def print_duels():
    short = dict(zip(UNITS, TARGET_HEADERS))
    print("Attacker strikes first at distance 1 (or its shortest range):")
    print("each cell is 'defender points lost/attacker points lost'.")
    print("".ljust(8) + "".join(short[t].rjust(7) for t in UNITS))
    for attacker in UNITS:
        cells = []
        for defender in UNITS:
            lows = [GUNS[attacker][g][0][0] for g in GUNS[attacker]]
            result = duel(attacker, defender, min(lows)) if lows else None
            cells.append("%d/%d" % result if result else "-")
        print(short[attacker].ljust(8) + "".join(c.rjust(7) for c in cells))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_output = os.path.join(here, "..", "data", "tables.txt")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default=default_output)
    parser.add_argument("--check", action="store_true",
                        help="compare with the output file instead of writing it")
    parser.add_argument("--duels", action="store_true",
                        help="print what each type does to each other type")
    args = parser.parse_args()
    text = generate()
    if args.duels:
        print_duels()
        return 0
    if args.check:
        try:
            with open(args.output, encoding="ascii") as existing:
                if existing.read() == text:
                    return 0
        except OSError:
            pass
        print("%s is not what tools/make_tables.py makes; run it again"
              % args.output, file=sys.stderr)
        return 1
    with open(args.output, "w", encoding="ascii", newline="\n") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
