#!/usr/bin/env python3
"""Writes the 25 level files of the gameplay scene from the table below and the game's
level and prey tables (src/game/gameplay/LevelTable.h, src/game/hunting/PreyKinds.h).

Dev tool: edit the table, run `python3 tools/levelgen.py`, commit the JSON it writes to
content/scenes/gameplay/levels/. Scenery is scattered with a fixed seed per level, so a run
writes the same files again.
"""
import json
import math
import os
import random
import re
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..")
OUT = os.path.join(ROOT, "content", "scenes", "gameplay", "levels")

# How skittish each level's animals are: the speeds of every prey kind are multiplied by
# the level's pace, and they notice the crocodile from alert x wariness metres.
def pace(n):
    return round(0.8 + 0.45 * (n - 1) / 24, 3)

def wariness(n):
    return round(0.9 + 0.4 * (n - 1) / 24, 3)

# One entry per level. Coordinates in metres, the level's centre at the origin, +z north.
#  size: side of the square ground; hills: height of the rolling ground away from water.
#  water: pools (x, z, width, depth); start: (x, z, yaw); prey: (kind, x, z).
#  huts/fences/pits as named. Scenery counts are scattered over the free ground.
LEVELS = [
    dict(name="Meadow", size=44, hills=0.6, start=(0, -16, 0),
         prey=[("man1", 2, 4)], trees=8, rocks=4, reeds=0),
    dict(name="Farmyard", size=50, hills=0.6, start=(0, -18, 0),
         prey=[("chicken", -8, 6), ("man1", 9, 10)], huts=[(-12, 14, 30)],
         fences=[(4, 0, 16, 0)], trees=8, rocks=4),
    dict(name="Pond", size=54, hills=0.8, water=[(0, 2, 18, 14)], start=(-13, 2, 90),
         prey=[("swimmer", 2, 3), ("man1", 14, 14), ("tabi", 10, -14)],
         trees=10, rocks=5, reeds=8),
    dict(name="Riverbank", size=56, hills=0.8, water=[(0, 0, 56, 8)], start=(-10, -7, 30),
         prey=[("zebra", 8, 16), ("goat", -14, -16)], trees=10, rocks=6, reeds=8),
    dict(name="Orchard", size=58, hills=0.7, start=(0, -22, 0),
         prey=[("chicken", -10, 4), ("cow", 12, 8), ("goat", 0, 18)],
         orchard=True, huts=[(18, -14, 0)], trees=0, rocks=4),
    dict(name="Village", size=60, hills=0.6, start=(0, -24, 0),
         prey=[("hiphop", -8, 10), ("tabi", 14, 2), ("man1", 2, 20)],
         huts=[(-16, -6, 20), (16, 16, 200), (-4, 2, 90), (20, -12, 120)], trees=8, rocks=4),
    dict(name="Reed marsh", size=62, hills=0.5, water=[(-6, -4, 30, 26)], start=(-8, -10, 20),
         prey=[("swimmer", -10, 2), ("swimmer", 2, -8), ("stag", 18, 18)],
         trees=10, rocks=5, reeds=16),
    dict(name="Savanna lake", size=70, hills=1.0, water=[(-14, 0, 20, 24)], start=(-2, -4, 90),
         prey=[("zebra", 12, 14), ("zebra", 18, -10), ("horse", -14, 22),
               ("stag", 6, -24)], trees=10, rocks=8, reeds=8),
    dict(name="Hill farm", size=70, hills=2.2, start=(0, -26, 0),
         prey=[("cow", -14, -4), ("goat", 16, 6), ("chicken", -6, 14),
               ("horse", 14, 22)], huts=[(-20, 20, 45), (22, -16, 0)],
         fences=[(-24, -12, -6, -12), (6, 14, 24, 14)], trees=10, rocks=8),
    dict(name="Lagoon", size=74, hills=0.8, water=[(0, 0, 34, 26)], start=(-4, -6, 0),
         prey=[("swimmer", 6, 4), ("swimmer", -8, 6), ("man1", 24, 18),
               ("hiphop", -24, -20), ("tabi", 22, -22)], trees=12, rocks=6, reeds=14),
    dict(name="Ford", size=76, hills=1.2, water=[(0, 0, 76, 12)], start=(-18, -4, 60),
         prey=[("zebra", 14, 20), ("horse", -16, 24), ("stag", 20, -22),
               ("goat", -20, -24), ("cow", 2, 28)], trees=14, rocks=8, reeds=12),
    dict(name="Beach", size=76, hills=0.6, water=[(0, 24, 76, 26)], start=(0, 8, 0),
         prey=[("swimmer", -14, 22), ("swimmer", 14, 26), ("hiphop", -18, -10),
               ("tabi", 18, -14), ("man1", 0, -26)], huts=[(-26, -26, 45)],
         trees=8, rocks=6, reeds=6),
    dict(name="Glade", size=52, hills=0.8, start=(0, -18, 0),
         prey=[("chicken", -10, 8), ("chicken", 8, 12), ("goat", 14, -4),
               ("man1", -12, -6), ("tabi", 0, 14)], trees=22, rocks=6),
    dict(name="Delta", size=80, hills=0.8, water=[(-18, 0, 14, 80), (14, 10, 14, 60)],
         start=(-12, -24, 0),
         prey=[("horse", 0, 20), ("zebra", 28, -18), ("zebra", -30, 22),
               ("stag", 0, -20), ("swimmer", 14, 14)], trees=12, rocks=8, reeds=16),
    dict(name="Ranch", size=80, hills=1.0, start=(0, -30, 0),
         prey=[("horse", -18, 10), ("horse", 20, 16), ("cow", -8, 26),
               ("cow", 14, -6), ("goat", -22, -16)], huts=[(0, 30, 180), (-28, 28, 135)],
         fences=[(-30, 0, -6, 0), (6, 0, 30, 0), (-30, 20, -30, 34)], trees=8, rocks=8),
    dict(name="Rocky valley", drop=True, size=80, hills=3.0, start=(0, -30, 0),
         prey=[("stag", -16, 14), ("goat", 18, 18), ("goat", -6, -12)],
         pits=[(14, -6, 3.0)], trees=10, rocks=24),
    dict(name="Swamp", size=78, hills=0.5, water=[(0, 0, 44, 40)], start=(-6, -12, 0),
         prey=[("swimmer", 4, 6), ("tabi", 28, 26), ("hiphop", -28, 24)],
         trees=14, rocks=4, reeds=24),
    dict(name="Islands", size=86, hills=0.8, water=[(0, 0, 40, 40)], start=(-22, -6, 90),
         prey=[("zebra", 30, 28), ("stag", 28, -28), ("swimmer", 6, -6),
               ("man1", -28, 28)], trees=14, rocks=8, reeds=14),
    dict(name="Highlands", drop=True, size=88, hills=3.4, start=(0, -34, 0),
         prey=[("stag", -20, 18), ("stag", 22, 24), ("horse", 26, -14),
               ("goat", -24, -18)], pits=[(-6, 4, 3.0)], trees=14, rocks=20),
    dict(name="Fishing camp", size=88, hills=0.8, water=[(0, 22, 88, 22)], start=(-10, 8, 0),
         prey=[("swimmer", -18, 24), ("swimmer", 20, 22), ("man1", 26, -18),
               ("tabi", -26, -22), ("hiphop", 0, -30)], huts=[(-8, -8, 0), (12, -6, 30)],
         trees=12, rocks=8, reeds=12),
    dict(name="Plains river", size=92, hills=1.2, water=[(0, -4, 92, 12)], start=(-20, -6, 45),
         prey=[("zebra", 18, 24), ("zebra", -22, 28), ("zebra", 26, -30),
               ("horse", -28, -26), ("stag", 4, 34)], trees=14, rocks=10, reeds=14),
    dict(name="Lake village", size=92, hills=0.8, water=[(16, 16, 34, 30)], start=(0, 4, 45),
         prey=[("hiphop", -24, 20), ("tabi", -26, -24), ("man1", 26, -26),
               ("swimmer", 18, 18), ("chicken", -6, -32)],
         huts=[(-18, 4, 90), (-30, -6, 60), (4, -20, 0), (30, -10, 270)], trees=12, rocks=8, reeds=12),
    dict(name="Forest", drop=True, size=92, hills=1.4, start=(0, -36, 0),
         prey=[("stag", -24, 20), ("stag", 26, 28), ("goat", 28, -18),
               ("chicken", -20, -18), ("cow", 0, 30)], trees=48, rocks=10),
    dict(name="Wetlands", size=96, hills=0.6, water=[(-22, 0, 24, 60), (22, 10, 22, 40)],
         start=(-8, -20, 0),
         prey=[("swimmer", -22, 4), ("swimmer", 22, 12), ("zebra", 0, 36),
               ("horse", -34, -36), ("cow", 34, -34)], trees=14, rocks=8, reeds=28),
    dict(name="Great hunt", size=100, hills=2.0, water=[(0, 0, 24, 24)], start=(0, -38, 0),
         prey=[("stag", -32, 30), ("horse", 32, 30), ("zebra", 34, -26),
               ("hiphop", -30, -28), ("swimmer", 0, 2)], pits=[(-18, 4, 3.0)],
         huts=[(20, 0, 90)], trees=18, rocks=14, reeds=10),
]


def table_rows(header, name, row):
    """The rows of the C++ table `name` in src/game/<header>, each matched by `row`.

    The game's rules are stated once, in those headers; this tool reads them rather than
    keeping a copy. A row it cannot read stops it, before any file is written."""
    path = os.path.join(ROOT, "src", "game", header)
    with open(path) as f:
        text = f.read()
    block = re.search(r"\b" + name + r" = \{\{\n(.*?)\n\}\};", text, re.S)
    if not block:
        raise SystemExit(f"{path}: no table {name} in the form this tool reads")
    rows = []
    for line in block.group(1).split("\n"):
        m = re.fullmatch(row, line.strip())
        if not m:
            raise SystemExit(f"{path}: cannot read this row of {name}: {line.strip()}")
        rows.append(m.groups())
    return rows


# Level n asks for as many prey as its task names; the levels that keep the crocodile's
# water flag from the last attempt start in or beside water.
LEVEL_ROWS = table_rows("gameplay/LevelTable.h", "kLevelRules",
                        r'\{(\d+), (\d+), "Hunt (\d+) person", (true|false)\},')
if [int(r[0]) for r in LEVEL_ROWS] != list(range(1, len(LEVELS) + 1)):
    raise SystemExit("the level table does not hold levels 1 to %d in order" % len(LEVELS))
TASK_COUNTS = {int(r[0]): int(r[2]) for r in LEVEL_ROWS}
WATER_START = {int(r[0]) for r in LEVEL_ROWS if r[3] == "false"}

PREY_KINDS = [r[0] for r in table_rows(
    "hunting/PreyKinds.h", "kPreyKinds",
    r'\{"(\w+)", &ThirdPersonCharacter::\w+, \d+, "\w+", [\d.]+f, eating::k\w+, (?:true|false)\},')]

# What each prey kind's range is in its prefab (content/prefabs/prey): swimmers must fit
# their pool, the others the ground.
KIND_RANGE = {"swimmer": 4.0}
LAND_RANGE = 7.0

WATER_COLOR = "#3A7CA5"
DROP_WIDTH = 14
BORDER_COLORS = ["#6E6A5E", "#7B7565", "#645F53", "#837C6A"]


def r2(v):
    return round(v, 2)


def in_water(level, x, z, margin=0.0):
    for (cx, cz, w, d) in level.get("water", []):
        if abs(x - cx) <= w / 2 + margin and abs(z - cz) <= d / 2 + margin:
            return True
    return False


def obj(id_, position=None, rotation=None, components=None, children=None, tag=None, active=None):
    o = {"id": id_}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = [r2(v) for v in position]
    if rotation is not None:
        o["rotation"] = [r2(v) for v in rotation]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def prefab(path, id_, x, z, yaw=0.0, y=0.0):
    return {"prefab": path, "id": id_, "position": [r2(x), r2(y), r2(z)], "rotation": [0, r2(yaw), 0]}


class Placer:
    """Keeps scenery off the places the level needs free and a walk apart."""

    def __init__(self, level, rng):
        self.level = level
        self.rng = rng
        self.taken = []  # (x, z, radius)
        self.half = level["size"] / 2

    def take(self, x, z, radius):
        self.taken.append((x, z, radius))

    def free(self, x, z, radius):
        for (tx, tz, tr) in self.taken:
            if math.hypot(x - tx, z - tz) < radius + tr:
                return False
        return True

    def scatter(self, count, radius, wet):
        spots = []
        tries = 0
        while len(spots) < count and tries < count * 200:
            tries += 1
            x = self.rng.uniform(-self.half + 3, self.half - 3)
            z = self.rng.uniform(-self.half + 3, self.half - 3)
            water = self.level.get("water", [])
            if wet == "edge":
                if not water:
                    return spots
                cx, cz, w, d = self.rng.choice(water)
                side = self.rng.randrange(4)
                t = self.rng.uniform(-0.5, 0.5)
                if side < 2:
                    x, z = cx + t * w, cz + (d / 2 + self.rng.uniform(-1.0, 1.5)) * (1 if side else -1)
                else:
                    x, z = cx + (w / 2 + self.rng.uniform(-1.0, 1.5)) * (1 if side == 3 else -1), cz + t * d
                if abs(x) > self.half - 3 or abs(z) > self.half - 3:
                    continue
            elif in_water(self.level, x, z, 1.5):
                continue
            if self.free(x, z, radius):
                self.take(x, z, radius)
                spots.append((x, z))
        return spots


def fence_segments(x1, z1, x2, z2):
    length = math.hypot(x2 - x1, z2 - z1)
    count = max(1, round(length / 4.0))
    yaw = math.degrees(math.atan2(x2 - x1, z2 - z1)) - 90.0
    for k in range(count):
        t = (k + 0.5) / count
        yield x1 + (x2 - x1) * t, z1 + (z2 - z1) * t, yaw


def build(n, level):
    rng = random.Random(1000 + n)
    size = level["size"]
    half = size / 2
    hills_height = level["hills"]
    L = f"L{n}"
    children = []
    placer = Placer(level, rng)

    # Where the ground is kept level: the start, every prey's home, the checkpoints, the
    # pools and the huts.
    flats = []
    sx, sz, syaw = level["start"]
    flats.append((sx, sz))
    for (kind, x, z) in level["prey"]:
        flats.append((x, z))
    for (cx, cz, w, d) in level.get("water", []):
        steps_x = max(1, math.ceil(w / 8))
        steps_z = max(1, math.ceil(d / 8))
        for i in range(steps_x + 1):
            for j in range(steps_z + 1):
                x = cx - w / 2 + w * i / steps_x
                z = cz - d / 2 + d * j / steps_z
                if abs(x) <= half and abs(z) <= half:
                    flats.append((x, z))
    for (x, z, _yaw) in level.get("huts", []):
        flats.append((x, z))

    # Checkpoints: on dry level ground between the start and the far prey.
    checkpoints = []
    far = sorted(level["prey"], key=lambda p: -math.hypot(p[1] - sx, p[2] - sz))
    for (kind, x, z) in far[: 1 if size < 60 else 2]:
        # On the way there if the way is dry, else beside the start.
        tries = [(sx + (x - sx) * t, sz + (z - sz) * t) for t in (0.5, 0.4, 0.6, 0.3, 0.7)]
        tries += [(sx + r * math.sin(math.radians(a)), sz + r * math.cos(math.radians(a)))
                  for r in (6, 10, 14, 18, 22) for a in range(0, 360, 30)]
        for (cx, cz) in tries:
            if not in_water(level, cx, cz, 3.0) and abs(cx) < half - 4 and abs(cz) < half - 4:
                checkpoints.append((cx, cz, math.degrees(math.atan2(x - sx, z - sz))))
                flats.append((cx, cz))
                break

    flat_ids = []
    flat_objs = []
    for k, (x, z) in enumerate(flats, start=1):
        fid = f"{L}Flat{k}"
        flat_ids.append(fid)
        flat_objs.append(obj(fid, position=(x, 0, z)))
    children.append(obj(f"{L}Ground", components=[{
        "type": "Terrain", "size": [size, hills_height, size], "resolution": 65 if size < 70 else 97,
        "seed": 7 * n + 3, "hills": 4 + size // 16, "lakes": 0, "roughness": 0.08,
        "flatRadius": 5.0, "flatAreas": flat_ids}], children=flat_objs))

    children.append(obj(f"Start{n}", position=(sx, 0, sz), rotation=(0, syaw, 0)))
    placer.take(sx, sz, 5.0)

    prey_ids = []
    counts = {}
    prey_objs = []
    for (kind, x, z) in level["prey"]:
        counts[kind] = counts.get(kind, 0) + 1
        pid = f"{L}{kind.capitalize()}{counts[kind]}"
        prey_ids.append(pid)
        yaw = rng.uniform(-180, 180)
        prey_objs.append(prefab(f"prey/{kind}", pid, x, z, yaw, 0.0 if kind != "swimmer" else 0.05))
        placer.take(x, z, 4.0)
    children.append(obj(f"Enemies{n}", components=[{
        "type": "StartEnemies", "Enemy": prey_ids, "TotalEnemies": "TotalEnemies",
        "RemainEnemies": "RemainEnemies"}]))

    for k, (cx, cz, w, d) in enumerate(level.get("water", []), start=1):
        w2 = min(w, size - 0.5)
        d2 = min(d, size - 0.5)
        children.append(obj(f"{L}Water{k}", tag="Swim", position=(cx, 0.12, cz), components=[
            {"type": "Water", "size": [w2, d2], "color": WATER_COLOR},
            {"type": "Collider", "shape": "box", "size": [w2, 2.0, d2], "center": [0, 0.3, 0], "trigger": True},
            {"type": "TouchSound", "tag": "Player", "enter": "splash", "exit": "drip", "volume": 0.9}]))

    for k, (cx, cz, yaw) in enumerate(checkpoints, start=1):
        cid = f"{L}Check{k}"
        children.append(obj(cid, position=(cx, 0, cz), rotation=(0, yaw, 0), components=[
            {"type": "Collider", "shape": "box", "size": [5, 2.5, 5], "center": [0, 1.25, 0], "trigger": True},
            {"type": "CheckPoint", "marker": cid}],
            children=[obj(f"{cid}Flag", position=(2.2, 0, 0), components=[
                {"type": "Mesh", "shape": "cylinder", "size": [0.12, 2.4, 0.12], "color": "#D9C27A"},
                {"type": "Collider", "shape": "capsule", "radius": 0.12, "height": 2.4}],
                children=[obj(f"{cid}Cloth", position=(0.35, 1.0, 0), components=[
                    {"type": "Mesh", "shape": "box", "size": [0.7, 0.45, 0.04], "color": "#E2622D"}])])]))
        placer.take(cx, cz, 4.0)

    # The world's edge: cliffs all round, and a catch volume below for anything that
    # still gets out.
    wall_h = hills_height * 2 + 4
    edge_rng = random.Random(f"edge{n}")  # its own draws: the level's placement stays as it was
    walls = [(0, -half - 1, size + 4, 2), (half + 1, 0, 2, size), (-half - 1, 0, 2, size)]
    if level.get("drop"):
        # A gap in the north cliff where the ground just ends: a careless crocodile falls.
        side = (size + 4 - DROP_WIDTH) / 2
        walls += [(-(DROP_WIDTH + side) / 2, half + 1, side, 2), ((DROP_WIDTH + side) / 2, half + 1, side, 2)]
    else:
        walls.append((0, half + 1, size + 4, 2))
    k = 0
    for (x, z, w, d) in walls:
        # Each cliff in rough blocks of its own height and shade, so the edge reads as rock.
        along_x = w > d
        length = w if along_x else d
        count = max(1, round(length / 9.0))
        for i in range(count):
            k += 1
            t = (i + 0.5) / count - 0.5
            h = wall_h + rng.uniform(-1.5, 2.5)
            bx, bz = (x + t * length, z) if along_x else (x, z + t * length)
            block = [length / count + 0.6, h, d + rng.uniform(0, 1.2)] if along_x else \
                [w + rng.uniform(0, 1.2), h, length / count + 0.6]
            children.append(obj(f"{L}Cliff{k}", position=(bx, h / 2 - 1, bz), components=[
                {"type": "Collider", "shape": "box", "size": [r2(v) for v in block]}],
                children=edge_look(f"{L}Cliff{k}", (bx, bz), block, along_x, rng.choice(BORDER_COLORS), edge_rng)))
    children.append(obj(f"{L}Fall", position=(0, -14, 0), components=[
        {"type": "Collider", "shape": "box", "size": [size + 80, 4, size + 80], "trigger": True},
        {"type": "OutOfBounds", "respawnPanel": "RespawnPanel"}]))

    scenery = []
    for k, (x, z, yaw) in enumerate(level.get("huts", []), start=1):
        scenery.append(prefab("scenery/hut", f"{L}Hut{k}", x, z, yaw))
        placer.take(x, z, 4.5)
    fence_k = 0
    for (x1, z1, x2, z2) in level.get("fences", []):
        for (x, z, yaw) in fence_segments(x1, z1, x2, z2):
            fence_k += 1
            scenery.append(prefab("scenery/fence", f"{L}Fence{fence_k}", x, z, yaw))
            placer.take(x, z, 2.0)
    for k, (x, z, radius) in enumerate(level.get("pits", []), start=1):
        pid = f"{L}Well{k}"
        scenery.append(obj(pid, position=(x, 0, z), components=[{"type": "SnapToGround"}], children=[
            obj(f"{pid}Rim", position=(0, 0.6, 0), components=[
                {"type": "Mesh", "shape": "cylinder", "size": [radius * 2, 1.2, radius * 2], "color": "#8A8374"},
                {"type": "Collider", "shape": "mesh"}]),
            obj(f"{pid}Dark", position=(0, 1.22, 0), components=[
                {"type": "Mesh", "shape": "cylinder", "size": [radius * 1.7, 0.02, radius * 1.7], "color": "#14110D"}]),
            obj(f"{pid}Drop", tag="GameOver", position=(0, 1.6, 0), components=[
                {"type": "Collider", "shape": "box",
                 "size": [radius * 1.2, 1.0, radius * 1.2], "trigger": True}])]))
        placer.take(x, z, radius + 3.0)
    if level.get("orchard"):
        k = 0
        for i in range(-3, 4):
            for j in range(-3, 4):
                x, z = i * 7.0, j * 7.0 + 2
                if placer.free(x, z, 2.0):
                    k += 1
                    placer.take(x, z, 2.0)
                    scenery.append(prefab("scenery/tree", f"{L}Tree{k}", x, z, rng.uniform(0, 360)))
    for kind, count, radius, wet in (("tree", level.get("trees", 0), 2.5, False),
                                     ("pine", level.get("trees", 0) // 3, 2.5, False),
                                     ("rock", level.get("rocks", 0), 2.2, False),
                                     ("bush", max(2, level.get("trees", 0) // 2), 1.8, False),
                                     ("reeds", level.get("reeds", 0), 1.2, "edge")):
        start = sum(1 for s in scenery if s.get("id", "").startswith(f"{L}{kind.capitalize()}"))
        for k, (x, z) in enumerate(placer.scatter(count, radius, wet), start=start + 1):
            scenery.append(prefab(f"scenery/{kind}", f"{L}{kind.capitalize()}{k}", x, z, rng.uniform(0, 360)))

    children.extend(prey_objs)
    children.extend(scenery)
    return obj(f"Level{n}", active=False, components=[
        {"type": "Habitat", "pace": pace(n), "wariness": wariness(n)}], children=children)


EDGE_ROCK = ["#7A7263", "#6B6456", "#857D6B", "#73695A", "#8E8574"]
EDGE_GREEN = ["#3F6E32", "#4A7A38", "#36602C", "#557F3A"]
EDGE_PINE = ["#2F5A34", "#37663A", "#2A4F2E"]


def edge_look(cid, centre, block, along_x, shade, rng):
    """What a cliff block looks like, its collider aside: tilted boulders of several rock
    shades (`shade` among them), shrubs on top, dense trees behind it and a hill beyond, so the level ends in
    country rather than at a wall. Only meshes: nothing here stops or carries anything."""
    w, h, d = block
    length, thick = (w, d) if along_x else (d, w)
    bx, bz = centre
    out = (0.0, 1.0 if bz > 0 else -1.0) if along_x else (1.0 if bx > 0 else -1.0, 0.0)

    def place(along, outward):  # a point in the block's frame: along its length, then outward
        return (along if along_x else 0) + outward * out[0], (0 if along_x else along) + outward * out[1]

    parts = []

    def mesh(name, shape, size, x, y, z, color, tilt=(0, 0, 0)):
        parts.append(obj(f"{cid}{name}", position=(x, y, z), rotation=tilt,
                         components=[{"type": "Mesh", "shape": shape, "size": [r2(v) for v in size], "color": color}]))

    count = max(2, round(length / 4.5))
    for i in range(count):
        a = ((i + 0.5) / count - 0.5) * length + rng.uniform(-0.6, 0.6)
        x, z = place(a, rng.uniform(-0.3, 0.8))
        size = [length / count * rng.uniform(1.6, 2.1), h * rng.uniform(0.85, 1.15), thick + rng.uniform(1.5, 3.0)]
        if not along_x:
            size[0], size[2] = size[2], size[0]
        mesh(f"Rock{i}", "sphere", size, x, rng.uniform(-0.15, 0.1) * h, z, shade if i % 2 else rng.choice(EDGE_ROCK),
             (rng.uniform(-10, 10), rng.uniform(0, 360), rng.uniform(-10, 10)))
    for i in range(max(1, count // 2)):
        x, z = place(rng.uniform(-0.45, 0.45) * length, rng.uniform(0.0, 0.8))
        s = rng.uniform(1.6, 3.2)
        mesh(f"Shrub{i}", "sphere", [s, s * 0.6, s], x, h * 0.42, z, rng.choice(EDGE_GREEN))
    for i in range(max(2, round(length / 4.0))):
        x, z = place(rng.uniform(-0.5, 0.5) * length, rng.uniform(2.0, 7.0))
        th = rng.uniform(5.0, 9.0)
        base = h * 0.3
        mesh(f"Trunk{i}", "cylinder", [0.35, th * 0.4, 0.35], x, base + th * 0.2, z, "#5A3F26")
        mesh(f"Pine{i}", "cone", [th * 0.42, th * 0.8, th * 0.42], x, base + th * 0.6, z, rng.choice(EDGE_PINE),
             (rng.uniform(-4, 4), 0, rng.uniform(-4, 4)))
    x, z = place(rng.uniform(-0.2, 0.2) * length, rng.uniform(10.0, 14.0))
    hw = length * rng.uniform(1.3, 1.8)
    mesh("Hill", "sphere", [hw, rng.uniform(9.0, 14.0), hw * 0.8] if along_x else [hw * 0.8, rng.uniform(9.0, 14.0), hw],
         x, -h * 0.3, z, rng.choice(EDGE_GREEN))
    return parts


def dump(level_obj):
    head = {k: v for k, v in level_obj.items() if k != "children"}
    lines = ["{"]
    for k, v in head.items():
        lines.append(f"  {json.dumps(k)}: {json.dumps(v)},")
    lines.append('  "children": [')
    kids = level_obj["children"]
    for i, child in enumerate(kids):
        comma = "," if i + 1 < len(kids) else ""
        lines.append("    " + json.dumps(child) + comma)
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"



# The words a level's brief names its prey by, one and many.
PREY_WORDS = {
    "man1": ("person", "people"), "hiphop": ("person", "people"), "tabi": ("person", "people"),
    "swimmer": ("swimmer", "swimmers"), "zebra": ("zebra", "zebras"), "stag": ("stag", "stags"),
    "horse": ("horse", "horses"), "chicken": ("chicken", "chickens"), "cow": ("cow", "cows"),
    "goat": ("goat", "goats"),
}
BRIEFS = os.path.join(ROOT, "content", "scenes", "levelbriefs.json")
STARTS = os.path.join(ROOT, "content", "scenes", "gameplay", "levelstarts.json")


def prey_line(level):
    """The level's prey by kind in the order they first appear: "Prey: 2 zebras, 1 person"."""
    counts = {}
    for kind, _, _ in level["prey"]:
        word = PREY_WORDS[kind]
        counts[word] = counts.get(word, 0) + 1
    return "Prey: " + ", ".join(f"{c} {w[0] if c == 1 else w[1]}" for w, c in counts.items())


def briefs_text():
    """One hidden object per level, child n-1 for level n, its Text the level's prey line."""
    children = [{"id": f"Brief{n}", "active": False,
                 "components": [{"type": "Text", "text": prey_line(level)}]}
                for n, level in enumerate(LEVELS, start=1)]
    lines = ['{', '  "id": "LevelBriefs",', '  "children": [']
    for i, child in enumerate(children):
        lines.append("    " + json.dumps(child) + ("," if i + 1 < len(children) else ""))
    lines += ["  ]", "}", ""]
    return "\n".join(lines)


SELECTION = os.path.join(ROOT, "content", "scenes", "menu", "selection.json")
LEVEL_BUTTON = re.compile(r'("op": "selectLevel", "label": "(\d+)", "arg": (\d+))(, "hint": "[^"]*")?\}')


def level_hint(n, level):
    """What the level list says of level n while its button is pointed at: task and prey."""
    return f"Hunt {TASK_COUNTS[n]} person \u00b7 {prey_line(level)}"


def selection_text():
    """The menu's selection panels with each level button's hint set from the tables."""
    text = open(SELECTION, encoding="utf-8").read()
    seen = []

    def with_hint(m):
        n = int(m.group(3))
        if m.group(2) != m.group(3) or not 1 <= n <= len(LEVELS):
            raise SystemExit(f"{SELECTION}: a level button reads {m.group(0)}")
        seen.append(n)
        hint = json.dumps(level_hint(n, LEVELS[n - 1]), ensure_ascii=False)
        return f'{m.group(1)}, "hint": {hint}}}'

    text = LEVEL_BUTTON.sub(with_hint, text)
    if sorted(seen) != list(range(1, len(LEVELS) + 1)):
        raise SystemExit(f"{SELECTION}: the level buttons are {sorted(seen)}, not 1 to {len(LEVELS)}")
    return text


def check(n, level):
    kinds = [p[0] for p in level["prey"]]
    if len(kinds) != TASK_COUNTS[n]:
        raise SystemExit(f"level {n}: {len(kinds)} prey, task says {TASK_COUNTS[n]}")
    half = level["size"] / 2
    for (kind, x, z) in level["prey"]:
        rng = KIND_RANGE.get(kind, LAND_RANGE)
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
    if level.get("drop"):
        for (kind, x, z) in level["prey"]:
            if abs(x) < DROP_WIDTH / 2 + 8 and z > half - LAND_RANGE - 8:
                raise SystemExit(f"level {n}: {kind} at {x},{z} lives by the drop")
    if n in WATER_START and not in_water(level, sx, sz, 4.0):
        raise SystemExit(f"level {n}: starts away from water")


def main():
    # --check writes nothing: it fails when a file on disk is not what the tables give.
    checking = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not checking:
        raise SystemExit("usage: levelgen.py [--check]")
    all_kinds = set()
    for n, level in enumerate(LEVELS, start=1):
        check(n, level)
        all_kinds.update(p[0] for p in level["prey"])
    if all_kinds != set(PREY_KINDS):
        raise SystemExit(f"the levels hold {sorted(all_kinds)}, the hunt knows {sorted(PREY_KINDS)}")
    # Everything is built before anything is written, so a broken table leaves the files be.
    built = [build(n, level) for n, level in enumerate(LEVELS, start=1)]
    # The start markers stand together outside the levels, so the game can name them all
    # while it builds only the level it plays.
    starts = []
    for n, level_obj in enumerate(built, start=1):
        marker = next(c for c in level_obj["children"] if c["id"] == f"Start{n}")
        level_obj["children"].remove(marker)
        starts.append(marker)
    texts = [dump(level_obj) for level_obj in built]
    starts_text = dump({"id": "LevelStarts", "active": False, "children": starts})
    selection = selection_text()
    if checking:
        stale = []
        for n, text in enumerate(texts, start=1):
            path = os.path.join(OUT, f"level{n:02d}.json")
            if not os.path.exists(path) or open(path).read() != text:
                stale.append(os.path.basename(path))
        if not os.path.exists(STARTS) or open(STARTS).read() != starts_text:
            stale.append(os.path.basename(STARTS))
        if not os.path.exists(BRIEFS) or open(BRIEFS).read() != briefs_text():
            stale.append(os.path.basename(BRIEFS))
        if open(SELECTION, encoding="utf-8").read() != selection:
            stale.append(os.path.basename(SELECTION))
        if stale:
            raise SystemExit("out of date (run tools/levelgen.py): " + " ".join(stale))
        print(len(LEVELS), "level files match their tables")
        return
    os.makedirs(OUT, exist_ok=True)
    for n, text in enumerate(texts, start=1):
        with open(os.path.join(OUT, f"level{n:02d}.json"), "w") as f:
            f.write(text)
    with open(STARTS, "w") as f:
        f.write(starts_text)
    with open(BRIEFS, "w") as f:
        f.write(briefs_text())
    with open(SELECTION, "w", encoding="utf-8") as f:
        f.write(selection)
    print("wrote", len(LEVELS), "levels to", os.path.normpath(OUT), "their briefs and the level list's hints")


if __name__ == "__main__":
    main()
