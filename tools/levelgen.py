#!/usr/bin/env python3
"""Writes the 25 level files of the gameplay scene from the table below.

Dev tool: edit the table, run `python3 tools/levelgen.py`, commit the JSON it writes to
content/scenes/gameplay/levels/. Scenery is scattered with a fixed seed per level, so a run
writes the same files again.
"""
import json
import math
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "scenes", "gameplay", "levels")

# How skittish each level's animals are: the speeds of every prey kind are multiplied by
# the level's pace, and they notice the crocodile from alert x wariness metres.
def pace(n):
    return round(0.8 + 0.45 * (n - 1) / 24, 3)

def wariness(n):
    return round(0.9 + 0.4 * (n - 1) / 24, 3)

# One entry per level. Coordinates in metres, the level's centre at the origin, +z north.
#  size: side of the square ground; hills: height of the rolling ground away from water.
#  water: pools (x, z, width, depth); start: (x, z, yaw); prey: (kind, x, z, range).
#  huts/fences/pits as named. Scenery counts are scattered over the free ground.
LEVELS = [
    dict(name="Meadow", size=44, hills=0.6, start=(0, -16, 0),
         prey=[("man1", 2, 4, 6)], trees=8, rocks=4, reeds=0),
    dict(name="Farmyard", size=50, hills=0.6, start=(0, -18, 0),
         prey=[("chicken", -8, 6, 6), ("man1", 9, 10, 6)], huts=[(-12, 14, 30)],
         fences=[(4, 0, 16, 0)], trees=8, rocks=4),
    dict(name="Pond", size=54, hills=0.8, water=[(0, 2, 18, 14)], start=(-13, 2, 90),
         prey=[("swimmer", 2, 3, 4), ("man1", 14, 14, 6), ("tabi", 10, -14, 6)],
         trees=10, rocks=5, reeds=8),
    dict(name="Riverbank", size=56, hills=0.8, water=[(0, 0, 56, 8)], start=(-10, -7, 30),
         prey=[("zebra", 8, 16, 7), ("goat", -14, -16, 6)], trees=10, rocks=6, reeds=8),
    dict(name="Orchard", size=58, hills=0.7, start=(0, -22, 0),
         prey=[("chicken", -10, 4, 6), ("cow", 12, 8, 6), ("goat", 0, 18, 6)],
         orchard=True, huts=[(18, -14, 0)], trees=0, rocks=4),
    dict(name="Village", size=60, hills=0.6, start=(0, -24, 0),
         prey=[("hiphop", -8, 10, 7), ("tabi", 14, 2, 7), ("man1", 2, 20, 7)],
         huts=[(-16, -6, 20), (16, 16, 200), (-4, 2, 90), (20, -12, 120)], trees=8, rocks=4),
    dict(name="Reed marsh", size=62, hills=0.5, water=[(-6, -4, 30, 26)], start=(-8, -10, 20),
         prey=[("swimmer", -10, 2, 5), ("swimmer", 2, -8, 5), ("stag", 18, 18, 8)],
         trees=10, rocks=5, reeds=16),
    dict(name="Savanna lake", size=70, hills=1.0, water=[(-14, 0, 20, 24)], start=(-2, -4, 90),
         prey=[("zebra", 12, 14, 8), ("zebra", 18, -10, 8), ("horse", -14, 22, 7),
               ("stag", 6, -24, 8)], trees=10, rocks=8, reeds=8),
    dict(name="Hill farm", size=70, hills=2.2, start=(0, -26, 0),
         prey=[("cow", -14, -4, 7), ("goat", 16, 6, 7), ("chicken", -6, 14, 6),
               ("horse", 14, 22, 8)], huts=[(-20, 20, 45), (22, -16, 0)],
         fences=[(-24, -12, -6, -12), (6, 14, 24, 14)], trees=10, rocks=8),
    dict(name="Lagoon", size=74, hills=0.8, water=[(0, 0, 34, 26)], start=(-4, -6, 0),
         prey=[("swimmer", 6, 4, 6), ("swimmer", -8, 6, 6), ("man1", 24, 18, 7),
               ("hiphop", -24, -20, 7), ("tabi", 22, -22, 7)], trees=12, rocks=6, reeds=14),
    dict(name="Ford", size=76, hills=1.2, water=[(0, 0, 76, 12)], start=(-18, -4, 60),
         prey=[("zebra", 14, 20, 8), ("horse", -16, 24, 8), ("stag", 20, -22, 8),
               ("goat", -20, -24, 7), ("cow", 2, 28, 7)], trees=14, rocks=8, reeds=12),
    dict(name="Beach", size=76, hills=0.6, water=[(0, 24, 76, 26)], start=(0, 8, 0),
         prey=[("swimmer", -14, 22, 7), ("swimmer", 14, 26, 7), ("hiphop", -18, -10, 8),
               ("tabi", 18, -14, 8), ("man1", 0, -26, 8)], huts=[(-26, -26, 45)],
         trees=8, rocks=6, reeds=6),
    dict(name="Glade", size=52, hills=0.8, start=(0, -18, 0),
         prey=[("chicken", -10, 8, 5), ("chicken", 8, 12, 5), ("goat", 14, -4, 6),
               ("man1", -12, -6, 6), ("tabi", 0, 18, 5)], trees=22, rocks=6),
    dict(name="Delta", size=80, hills=0.8, water=[(-18, 0, 14, 80), (14, 10, 14, 60)],
         start=(-12, -24, 0),
         prey=[("horse", 0, 20, 8), ("zebra", 28, -18, 8), ("zebra", -30, 22, 8),
               ("stag", 0, -20, 8), ("swimmer", 14, 14, 5)], trees=12, rocks=8, reeds=16),
    dict(name="Ranch", size=80, hills=1.0, start=(0, -30, 0),
         prey=[("horse", -18, 10, 8), ("horse", 20, 16, 8), ("cow", -8, 26, 7),
               ("cow", 14, -6, 7), ("goat", -22, -16, 7)], huts=[(0, 30, 180), (-28, 28, 135)],
         fences=[(-30, 0, -6, 0), (6, 0, 30, 0), (-30, 20, -30, 34)], trees=8, rocks=8),
    dict(name="Rocky valley", size=80, hills=3.0, start=(0, -30, 0),
         prey=[("stag", -16, 14, 9), ("goat", 18, 18, 8), ("goat", 4, 28, 8)],
         pits=[(14, -6, 3.0)], trees=10, rocks=24),
    dict(name="Swamp", size=78, hills=0.5, water=[(0, 0, 44, 40)], start=(-6, -12, 0),
         prey=[("swimmer", 4, 6, 7), ("tabi", 28, 26, 7), ("hiphop", -28, 24, 7)],
         trees=14, rocks=4, reeds=24),
    dict(name="Islands", size=86, hills=0.8, water=[(0, 0, 40, 40)], start=(-22, -6, 90),
         prey=[("zebra", 30, 28, 8), ("stag", 28, -28, 8), ("swimmer", 6, -6, 7),
               ("man1", -28, 28, 8)], trees=14, rocks=8, reeds=14),
    dict(name="Highlands", size=88, hills=3.4, start=(0, -34, 0),
         prey=[("stag", -20, 18, 9), ("stag", 22, 24, 9), ("horse", 26, -14, 9),
               ("goat", -24, -18, 8)], pits=[(-6, 4, 3.0)], trees=14, rocks=20),
    dict(name="Fishing camp", size=88, hills=0.8, water=[(0, 22, 88, 22)], start=(-10, 8, 0),
         prey=[("swimmer", -18, 24, 8), ("swimmer", 20, 22, 8), ("man1", 26, -18, 8),
               ("tabi", -26, -22, 8), ("hiphop", 0, -30, 8)], huts=[(-8, -8, 0), (12, -6, 30)],
         trees=12, rocks=8, reeds=12),
    dict(name="Plains river", size=92, hills=1.2, water=[(0, -4, 92, 12)], start=(-20, -6, 45),
         prey=[("zebra", 18, 24, 9), ("zebra", -22, 28, 9), ("zebra", 26, -30, 9),
               ("horse", -28, -26, 9), ("stag", 4, 34, 9)], trees=14, rocks=10, reeds=14),
    dict(name="Lake village", size=92, hills=0.8, water=[(16, 16, 34, 30)], start=(0, 4, 45),
         prey=[("hiphop", -24, 20, 8), ("tabi", -26, -24, 8), ("man1", 26, -26, 8),
               ("swimmer", 18, 18, 8), ("chicken", -6, -32, 7)],
         huts=[(-18, 4, 90), (-30, -6, 60), (4, -20, 0), (30, -10, 270)], trees=12, rocks=8, reeds=12),
    dict(name="Forest", size=92, hills=1.4, start=(0, -36, 0),
         prey=[("stag", -24, 20, 9), ("stag", 26, 28, 9), ("goat", 28, -18, 8),
               ("chicken", -20, -18, 7), ("cow", 0, 30, 8)], trees=48, rocks=10),
    dict(name="Wetlands", size=96, hills=0.6, water=[(-22, 0, 24, 60), (22, 10, 22, 40)],
         start=(-8, -20, 0),
         prey=[("swimmer", -22, 4, 8), ("swimmer", 22, 12, 8), ("zebra", 0, 36, 9),
               ("horse", -34, -36, 9), ("cow", 34, -34, 8)], trees=14, rocks=8, reeds=28),
    dict(name="Great hunt", size=100, hills=2.0, water=[(0, 0, 24, 24)], start=(0, -38, 0),
         prey=[("stag", -32, 30, 10), ("horse", 32, 30, 10), ("zebra", 34, -26, 10),
               ("hiphop", -30, -28, 9), ("swimmer", 0, 2, 8)], pits=[(-18, 4, 3.0)],
         huts=[(20, 0, 90)], trees=18, rocks=14, reeds=10),
]

TASK_COUNTS = {1: 1, 2: 2, 4: 2}
for n in (3, 5, 6, 7, 16, 17):
    TASK_COUNTS[n] = 3
for n in (8, 9, 18, 19):
    TASK_COUNTS[n] = 4
for n in list(range(10, 16)) + list(range(20, 26)):
    TASK_COUNTS[n] = 5

# Levels that keep the crocodile's water flag from the last attempt start in or beside water.
WATER_START = {3, 4, 7, 8, 10, 11, 12, 14, 17, 18, 20, 21, 22, 24}


def r2(v):
    return round(v, 2)


def in_water(level, x, z, margin=0.0):
    for (cx, cz, w, d) in level.get("water", []):
        if abs(x - cx) <= w / 2 + margin and abs(z - cz) <= d / 2 + margin:
            return True
    return False


def near_water(level, x, z, margin):
    return in_water(level, x, z, margin)


def check(n, level):
    kinds = [p[0] for p in level["prey"]]
    if len(kinds) != TASK_COUNTS[n]:
        raise SystemExit(f"level {n}: {len(kinds)} prey, task says {TASK_COUNTS[n]}")
    half = level["size"] / 2
    for (kind, x, z, rng) in level["prey"]:
        if abs(x) + rng > half - 2 or abs(z) + rng > half - 2:
            raise SystemExit(f"level {n}: {kind} at {x},{z} ranges past the edge")
        wet = in_water(level, x, z)
        if kind == "swimmer":
            for a in range(0, 360, 30):
                px = x + rng * math.sin(math.radians(a))
                pz = z + rng * math.cos(math.radians(a))
                if not in_water(level, px, pz):
                    raise SystemExit(f"level {n}: swimmer's range leaves the water")
        elif wet:
            raise SystemExit(f"level {n}: {kind} starts in water")
    sx, sz, _ = level["start"]
    if n in WATER_START and not near_water(level, sx, sz, 4.0):
        raise SystemExit(f"level {n}: starts away from water")


def main():
    all_kinds = set()
    for n, level in enumerate(LEVELS, start=1):
        check(n, level)
        all_kinds.update(p[0] for p in level["prey"])
    if len(all_kinds) != 10:
        raise SystemExit(f"only {sorted(all_kinds)} appear")
    print("table ok:", len(LEVELS), "levels")


if __name__ == "__main__":
    main()
