#!/usr/bin/env python3
"""Makes a text map fair by design: keeps one half of it and replaces the
other half with that half turned by 180 degrees, every building owner and
unit team swapped between the allies and the axis.

On the hex grid of the game (odd rows half a tile to the right) the turn
(x, y) -> (width - 1 - x, height - 1 - y) keeps every neighbour, distance
and off-limits tile exactly when the height is even, so both sides get the
same board.

    tools/mirror_map.py --keep top MAP.txt       rewrite the bottom half
    tools/mirror_map.py --keep left MAP.txt      rewrite the right half
    tools/mirror_map.py --keep top --complete MAP.txt
        the file holds only the top half (or, with left, the left half of
        every row): add the missing half

Comment lines before the terrain grid are kept; everything else is
rewritten in the layout of docs/map-format.md.
"""

import argparse
import sys

SWAP = {"a": "x", "x": "a", "n": "n"}
BUILDINGS = "CFHAP"


def read_map(path):
    header, terrain, units, section = [], [], [], None
    with open(path, encoding="ascii") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\r\n").rstrip(" ")
            if line in ("terrain:", "units:"):
                section = line
                continue
            if not line.strip() or line.lstrip().startswith("#"):
                if section is None:
                    header.append(line)
                continue
            if section is None:
                sys.exit(f"{path}:{number}: a row before 'terrain:'")
            cells = line.strip(" ")
            if len(cells) % 2:
                sys.exit(f"{path}:{number}: half a tile")
            row = [cells[i:i + 2] for i in range(0, len(cells), 2)]
            (terrain if section == "terrain:" else units).append(row)
    return header, terrain, units


def turned(cell, is_unit):
    if cell == "..":
        return cell
    if is_unit or cell[0] in BUILDINGS:
        return cell[0] + SWAP[cell[1]]
    return cell


def mirror(grid, keep, complete, is_unit):
    if complete:
        if keep == "top":
            grid = grid + [["??"] * len(grid[0]) for _ in grid]
        else:
            grid = [row + ["??"] * len(row) for row in grid]
    height, width = len(grid), len(grid[0])
    if height % 2:
        sys.exit("the height must be even, or the turned half would not fit the grid")
    if keep == "left" and width % 2:
        sys.exit("the width must be even to keep the left half")
    out = [list(row) for row in grid]
    for y in range(height):
        for x in range(width):
            kept = y < height // 2 if keep == "top" else x < width // 2
            if not kept:
                out[y][x] = turned(grid[height - 1 - y][width - 1 - x], is_unit)
    return out


def write_grid(lines, name, grid):
    lines.append(name)
    for y, row in enumerate(grid):
        lines.append((" " if y % 2 else "") + "".join(row))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keep", choices=("top", "left"), required=True)
    parser.add_argument("--complete", action="store_true")
    parser.add_argument("map")
    args = parser.parse_args()

    header, terrain, units = read_map(args.map)
    if not terrain:
        sys.exit(f"{args.map}: no terrain grid")
    if not units:
        units = [[".."] * len(row) for row in terrain]
    terrain = mirror(terrain, args.keep, args.complete, False)
    units = mirror(units, args.keep, args.complete, True)

    lines = list(header)
    while lines and not lines[-1]:
        lines.pop()
    if lines:
        lines.append("")
    write_grid(lines, "terrain:", terrain)
    lines.append("")
    write_grid(lines, "units:", units)
    with open(args.map, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
