#!/usr/bin/env python3
"""Writes the low-poly models in content/models: the four crocodiles (alive and belly-up), the
people and the animals. Each model is a list of primitive parts in groups; the animators turn
the groups (legs, jaw, head, tail, arms) about where they meet the body, so every group keeps
its name and stays on its side of the body.

Usage: tools/modelgen.py [--check] [outdir]   (default content/models; --check only compares)
"""

import json
import math
import sys
from pathlib import Path


def part(group, shape, size, position, color, rotation=None):
    item = {"group": group, "shape": shape, "size": [round(v, 3) for v in size],
            "position": [round(v, 3) for v in position], "color": color}
    if rotation and any(rotation):
        item["rotation"] = [round(v, 2) for v in rotation]
    return item


def shade(color, factor):
    """The colour lighter (factor > 1) or darker (factor < 1)."""
    r, g, b = (int(color[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(c * factor))) for c in (r, g, b))


# --- crocodiles -----------------------------------------------------------------------------

# Build and colour of each crocodile: a heavy mossy one, a slim reed-coloured one with a long
# narrow snout, a broad muddy one with a big jaw, and a dark one with pale eyes.
CROCODILES = [
    {"back": "#4C7330", "belly": "#C9C58A", "scute": "#3A5A24", "eye": "#E8D44D",
     "width": 1.0, "length": 1.0, "snout": 1.0, "snoutWidth": 1.0, "height": 1.05},
    {"back": "#7D8A3A", "belly": "#E2D9A0", "scute": "#5E6A28", "eye": "#F0A030",
     "width": 0.82, "length": 1.08, "snout": 1.3, "snoutWidth": 0.7, "height": 0.9},
    {"back": "#6B5235", "belly": "#C8AE80", "scute": "#4E3B25", "eye": "#D8C040",
     "width": 1.18, "length": 0.95, "snout": 0.9, "snoutWidth": 1.25, "height": 1.1},
    {"back": "#2B3A40", "belly": "#8FA0A0", "scute": "#1C272C", "eye": "#B8F0E8",
     "width": 0.95, "length": 1.02, "snout": 1.05, "snoutWidth": 0.95, "height": 1.0},
]


def crocodile(build):
    back, belly, scute, eye = build["back"], build["belly"], build["scute"], build["eye"]
    w, ln, h = build["width"], build["length"], build["height"]
    parts = []
    body = lambda *a, **k: parts.append(part("body", *a, **k))

    # Torso: a wide middle, narrower shoulders and hips, a pale belly and flat back plates.
    body("sphere", [1.05 * w, 0.46 * h, 2.3 * ln], [0, 0.45, 0], back)
    body("sphere", [0.86 * w, 0.4 * h, 1.2 * ln], [0, 0.46, 0.95 * ln], back)
    body("sphere", [0.84 * w, 0.4 * h, 1.1 * ln], [0, 0.44, -0.9 * ln], back)
    body("sphere", [0.9 * w, 0.26 * h, 2.2 * ln], [0, 0.3, 0], belly)
    body("box", [0.62 * w, 0.08, 2.1 * ln], [0, 0.64 * h, 0], shade(back, 0.9))
    # Scutes: two rows of ridged plates along the back.
    for i in range(8):
        z = (-1.05 + i * 0.3) * ln
        for side in (-1, 1):
            body("box", [0.09, 0.09, 0.16], [side * 0.2 * w, 0.68 * h + 0.01, z], scute, [0, 0, 45])

    # Head: skull, a long tapering snout, eye bumps with eyes, nostrils and upper teeth.
    sn, sw = build["snout"], build["snoutWidth"]
    head = lambda *a, **k: parts.append(part("head", *a, **k))
    head("sphere", [0.74 * w, 0.36 * h, 0.8], [0, 0.5, 1.3 * ln + 0.05], back)
    skullFront = 1.3 * ln + 0.35
    head("box", [0.58 * w, 0.24 * h, 0.55], [0, 0.52, skullFront], back)
    snoutLength = 0.95 * sn
    snoutMid = skullFront + 0.2 + snoutLength / 2
    head("box", [0.42 * sw, 0.18, snoutLength], [0, 0.49, snoutMid], back)
    tip = skullFront + 0.2 + snoutLength
    head("sphere", [0.46 * sw, 0.2, 0.3], [0, 0.49, tip - 0.05], back)
    for side in (-1, 1):
        head("sphere", [0.06, 0.05, 0.06], [side * 0.09 * sw, 0.6, tip - 0.08], "#1A1A1A")
        head("sphere", [0.22, 0.18, 0.26], [side * 0.2 * w, 0.66 * h + 0.02, 1.25 * ln + 0.05], back)
        head("sphere", [0.13, 0.12, 0.13], [side * 0.25 * w, 0.7 * h + 0.03, 1.29 * ln + 0.06], eye)
        head("sphere", [0.05, 0.09, 0.05], [side * 0.3 * w, 0.71 * h + 0.03, 1.31 * ln + 0.07], "#101010")
        z = skullFront - 0.1
        while z < tip - 0.05:
            head("cone", [0.05, 0.1, 0.05], [side * 0.19 * sw, 0.37, z], "#F4F0DC", [180, 0, 0])
            z += 0.16

    # The lower jaw: it hinges at its back end under the skull; pink inside, teeth up.
    jaw = lambda *a, **k: parts.append(part("jaw", *a, **k))
    jawBack = 1.3 * ln - 0.1
    jawLength = tip + 0.05 - jawBack
    jaw("box", [0.46 * sw, 0.12, jawLength], [0, 0.32, jawBack + jawLength / 2], belly)
    jaw("box", [0.38 * sw, 0.03, jawLength - 0.1], [0, 0.39, jawBack + jawLength / 2], "#C8707A")
    z = jawBack + 0.3
    while z < tip - 0.05:
        for side in (-1, 1):
            jaw("cone", [0.045, 0.09, 0.045], [side * 0.17 * sw, 0.42, z + 0.08], "#F4F0DC")
        z += 0.16

    # The tail narrows in steps to a point, with a row of plates on top.
    tail = lambda *a, **k: parts.append(part("tail", *a, **k))
    steps = [(0.72, 0.36, 1.0), (0.56, 0.3, 0.9), (0.42, 0.24, 0.85), (0.3, 0.18, 0.8)]
    z = -1.0 * ln
    for i, (tw, th, tl) in enumerate(steps):
        tl *= ln
        centre = z - tl / 2
        tail("sphere", [tw * w, th * h, tl * 1.7], [0, 0.42 - i * 0.03, centre], back)
        tail("box", [0.08, 0.1, 0.14], [0, 0.42 - i * 0.03 + th * h / 2, centre], scute, [0, 0, 45])
        z -= tl
    tail("cone", [0.22 * w, 0.7 * ln, 0.14], [0, 0.31, z - 0.25 * ln], back, [-90, 0, 0])

    # Legs splay out to the side: upper leg sloping down and out, a bent lower leg, a flat foot
    # with claws.
    for name, side, z in (("legFL", -1, 0.78), ("legFR", 1, 0.78), ("legBL", -1, -0.78), ("legBR", 1, -0.78)):
        z *= ln
        leg = lambda *a, **k: parts.append(part(name, *a, **k))
        x0 = side * 0.42 * w
        leg("box", [0.42, 0.17, 0.22], [x0 + side * 0.2, 0.33, z], back, [0, 0, -side * 28])
        leg("box", [0.17, 0.32, 0.19], [x0 + side * 0.42, 0.16, z + 0.04], back)
        leg("box", [0.28, 0.07, 0.34], [x0 + side * 0.46, 0.035, z + 0.12], shade(back, 0.85))
        for toe in (-1, 0, 1):
            leg("cone", [0.04, 0.09, 0.04], [x0 + side * 0.46 + toe * 0.09, 0.03, z + 0.32], "#E8E0C8",
                [90, 0, 0])
    return parts


def belly_up(parts):
    """A crocodile lying on its back: every part turned half a turn about the length."""
    flipped = []
    for p in parts:
        rx, ry, rz = p.get("rotation", [0, 0, 0])
        x, y, z = p["position"]
        q = dict(p)
        q["position"] = [round(-x, 3), round(1.0 - y, 3), z]
        q["rotation"] = [round(-rx, 2), round(-ry, 2), round(rz + 180, 2)]
        flipped.append(q)
    return flipped


# --- people ---------------------------------------------------------------------------------

def person(shirt, trousers, skin, hair, extras=(), sleeves=None, shoes="#2A2420"):
    parts = []
    add = lambda group, *a, **k: parts.append(part(group, *a, **k))
    sleeves = sleeves or shirt
    add("body", "box", [0.46, 0.58, 0.26], [0, 1.18, 0], shirt)
    add("body", "box", [0.42, 0.14, 0.24], [0, 0.86, 0], trousers)
    add("head", "cylinder", [0.12, 0.1, 0.12], [0, 1.5, 0], skin)
    add("head", "sphere", [0.3, 0.34, 0.3], [0, 1.66, 0.01], skin)
    add("head", "sphere", [0.31, 0.2, 0.31], [0, 1.74, -0.02], hair)
    for side in (-1, 1):
        add("head", "sphere", [0.04, 0.05, 0.03], [side * 0.07, 1.68, 0.14], "#1A1A1A")
    for name, side in (("armL", -1), ("armR", 1)):
        add(name, "box", [0.13, 0.36, 0.14], [side * 0.31, 1.28, 0], sleeves)
        add(name, "box", [0.11, 0.26, 0.12], [side * 0.31, 0.98, 0], skin)
        add(name, "sphere", [0.12, 0.12, 0.12], [side * 0.31, 0.83, 0], skin)
    for name, side in (("legL", -1), ("legR", 1)):
        add(name, "box", [0.18, 0.8, 0.2], [side * 0.11, 0.45, 0], trousers)
        add(name, "box", [0.19, 0.1, 0.3], [side * 0.11, 0.05, 0.04], shoes)
    for group, *rest in extras:
        add(group, *rest)
    return parts


PEOPLE = {
    # A farmer in a blue shirt, jeans and a straw hat.
    "man1": person("#3C6FB4", "#2E3E5A", "#D9A066", "#4A3020", extras=[
        ("head", "cylinder", [0.5, 0.03, 0.5], [0, 1.8, 0], "#D8B860"),
        ("head", "cylinder", [0.3, 0.14, 0.3], [0, 1.87, 0], "#D8B860"),
    ]),
    # Loud colours: an orange hoodie, purple trousers, a cap on backwards, white trainers.
    "hiphop": person("#F07A20", "#5A2A80", "#8A5A3A", "#1A1410", shoes="#F4F4F4", extras=[
        ("head", "cylinder", [0.32, 0.1, 0.32], [0, 1.82, -0.01], "#D02040"),
        ("head", "box", [0.22, 0.03, 0.16], [0, 1.78, -0.2], "#D02040"),
        ("body", "box", [0.2, 0.14, 0.02], [0, 1.12, 0.135], "#FFD040"),
    ]),
    # A walker in a green jacket with a red scarf and a backpack.
    "tabi": person("#3E7A4A", "#6A5A48", "#E8C09A", "#2A1A10", extras=[
        ("body", "box", [0.48, 0.1, 0.28], [0, 1.44, 0], "#C03030"),
        ("body", "box", [0.34, 0.42, 0.18], [0, 1.2, -0.2], "#8A5A2A"),
    ]),
    # A swimmer: bare arms and legs, red trunks, a yellow cap.
    "swimmer": person("#E8B890", "#E8B890", "#E8B890", "#F0D020", shoes="#E8B890", extras=[
        ("body", "box", [0.44, 0.2, 0.25], [0, 0.84, 0], "#D02828"),
        ("legL", "box", [0.19, 0.16, 0.21], [-0.11, 0.78, 0], "#D02828"),
        ("legR", "box", [0.19, 0.16, 0.21], [0.11, 0.78, 0], "#D02828"),
    ]),
}


# --- four-legged animals --------------------------------------------------------------------

def quadruped(coat, legs_color, hoof, height, length, girth, neck_rise, head_size, tail_color=None,
              muzzle=None, leg_width=0.11, extras=()):
    """A body along z, four legs under it, a neck rising forward to a head, a tail behind."""
    parts = []
    add = lambda group, *a, **k: parts.append(part(group, *a, **k))
    leg_length = height * 0.55
    body_y = leg_length + girth * 0.4
    add("body", "capsule", [girth * 0.95, length, girth], [0, body_y, 0], coat, [90, 0, 0])
    add("body", "sphere", [girth * 0.9, girth * 0.95, girth * 1.1], [0, body_y + 0.02, length * 0.32], coat)
    add("body", "sphere", [girth * 0.88, girth * 0.9, girth], [0, body_y, -length * 0.34], coat)
    # Neck and head: the head group holds both, so a nod swings the whole neck.
    neck_base = (0, body_y + girth * 0.15, length * 0.42)
    neck_top = (0, body_y + neck_rise, length * 0.42 + neck_rise * 0.45)
    dy, dz = neck_top[1] - neck_base[1], neck_top[2] - neck_base[2]
    neck_length = math.hypot(dy, dz)
    tilt = math.degrees(math.atan2(dz, dy))
    add("head", "capsule", [girth * 0.42, neck_length + girth * 0.3, girth * 0.5],
        [0, (neck_base[1] + neck_top[1]) / 2, (neck_base[2] + neck_top[2]) / 2], coat, [tilt, 0, 0])
    hw, hh, hl = head_size
    head_centre = (0, neck_top[1] + hh * 0.2, neck_top[2] + hl * 0.3)
    add("head", "box", [hw, hh, hl * 0.6], head_centre, coat, [12, 0, 0])
    add("head", "box", [hw * 0.8, hh * 0.75, hl * 0.55],
        [0, head_centre[1] - hh * 0.15, head_centre[2] + hl * 0.45], muzzle or coat, [18, 0, 0])
    for side in (-1, 1):
        add("head", "sphere", [0.06, 0.06, 0.06], [side * hw * 0.5, head_centre[1] + hh * 0.15, head_centre[2] + hl * 0.1],
            "#101010")
        add("head", "cone", [0.07, 0.16, 0.05], [side * hw * 0.38, head_centre[1] + hh * 0.6, head_centre[2] - hl * 0.2],
            coat, [-15, 0, side * 25])
    # Legs: a thigh that thins to a shank, a dark hoof.
    for name, side, front in (("legFL", -1, 1), ("legFR", 1, 1), ("legBL", -1, -1), ("legBR", 1, -1)):
        x = side * girth * 0.3
        z = front * length * 0.36
        add(name, "capsule", [leg_width * 1.5, leg_length * 0.55, leg_width * 1.6],
            [x, leg_length * 0.8, z], coat)
        add(name, "cylinder", [leg_width, leg_length * 0.75, leg_width], [x, leg_length * 0.42, z], legs_color)
        add(name, "cylinder", [leg_width * 1.2, 0.08, leg_width * 1.3], [x, 0.04, z], hoof)
    add("tail", "cylinder", [0.05, length * 0.35, 0.05], [0, body_y - girth * 0.05, -length * 0.62],
        tail_color or coat, [25, 0, 0])
    for group, *rest in extras:
        add(group, *rest)
    return parts, body_y, head_centre


def zebra():
    parts, body_y, head = quadruped("#F2F2F2", "#F2F2F2", "#1E1E1E", 1.45, 1.4, 0.62, 0.55,
                                    (0.26, 0.28, 0.55), tail_color="#1E1E1E", muzzle="#2A2A2A",
                                    leg_width=0.1)
    # Black bands round the body and legs, a standing black mane.
    for i in range(7):
        z = -0.6 + i * 0.2
        parts.append(part("body", "cylinder", [0.64, 0.06, 0.66], [0, body_y, z], "#1E1E1E",
                          [90, 0, 0]))
    for name, side, front in (("legFL", -1, 1), ("legFR", 1, 1), ("legBL", -1, -1), ("legBR", 1, -1)):
        for y in (0.25, 0.45, 0.62):
            parts.append(part(name, "cylinder", [0.115, 0.05, 0.115], [side * 0.186, y, front * 0.504],
                              "#1E1E1E"))
    for i in range(4):
        parts.append(part("head", "box", [0.07, 0.14, 0.12],
                          [0, body_y + 0.3 + i * 0.12, 0.6 + i * 0.06], "#1E1E1E"))
        parts.append(part("head", "box", [0.272, 0.04, 0.08], [0, head[1] + 0.1 - i * 0.06, head[2] - 0.1 + i * 0.05],
                          "#1E1E1E", [12, 0, 0]))
    return parts


def cow():
    parts, body_y, head = quadruped("#F4F2EC", "#F4F2EC", "#3A2A20", 1.35, 1.6, 0.8, 0.3,
                                    (0.34, 0.34, 0.6), tail_color="#F4F2EC", muzzle="#E8A8A0",
                                    leg_width=0.13)
    # Black patches on the flanks and back, short horns, an udder, a tail tuft.
    for x, y, z, s in ((0.33, 0.1, 0.2, 0.42), (-0.34, 0.05, -0.3, 0.5), (0.3, 0.0, -0.45, 0.3),
                       (0.0, 0.38, 0.05, 0.45), (-0.3, 0.12, 0.45, 0.32)):
        parts.append(part("body", "sphere", [0.2 if x else s, 0.22 if not x else s * 0.8, s],
                          [x, body_y + y, z], "#1E1E1E"))
    parts.append(part("body", "sphere", [0.26, 0.16, 0.28], [0, body_y - 0.4, -0.25], "#E8A8A0"))
    for side in (-1, 1):
        parts.append(part("head", "cone", [0.06, 0.18, 0.06], [side * 0.2, head[1] + 0.2, head[2] - 0.1],
                          "#E8E0C0", [0, 0, side * -60]))
    parts.append(part("tail", "sphere", [0.1, 0.16, 0.1], [0, body_y - 0.45, -1.05], "#1E1E1E"))
    return parts


def horse():
    parts, body_y, head = quadruped("#8A5230", "#6A3E24", "#2A2020", 1.65, 1.55, 0.62, 0.62,
                                    (0.24, 0.28, 0.65), tail_color="#2A1A14", leg_width=0.1)
    # A dark mane down the neck, a long full tail, a white blaze.
    for i in range(6):
        parts.append(part("head", "box", [0.07, 0.18, 0.14],
                          [0, body_y + 0.25 + i * 0.1, 0.62 + i * 0.052], "#2A1A14", [-25, 0, 0]))
    parts.append(part("head", "box", [0.08, 0.16, 0.14], [0, head[1] + 0.2, head[2] - 0.08], "#2A1A14"))
    parts.append(part("head", "box", [0.06, 0.2, 0.02], [0, head[1] - 0.02, head[2] + 0.2], "#F4F4F0",
                      [30, 0, 0]))
    parts.append(part("tail", "cone", [0.18, 0.75, 0.14], [0, body_y - 0.3, -0.98], "#2A1A14", [160, 0, 0]))
    return parts


def stag():
    parts, body_y, head = quadruped("#9A6A3C", "#7A5030", "#2A2020", 1.6, 1.3, 0.56, 0.58,
                                    (0.22, 0.24, 0.5), tail_color="#F0E8D8", muzzle="#5A3A22",
                                    leg_width=0.09)
    # Branching antlers and a pale rump.
    antler = "#E0D0A8"
    for side in (-1, 1):
        bx, by, bz = side * 0.1, head[1] + 0.14, head[2] - 0.12
        parts.append(part("head", "cylinder", [0.04, 0.5, 0.04], [bx + side * 0.1, by + 0.22, bz - 0.04], antler,
                          [-12, 0, -side * 22]))
        tipx, tipy = bx + side * 0.2, by + 0.45
        parts.append(part("head", "cylinder", [0.035, 0.36, 0.035], [tipx + side * 0.06, tipy + 0.14, bz - 0.1],
                          antler, [-20, 0, -side * 12]))
        for k, (dy, lean) in enumerate(((0.08, 50), (0.28, 40), (0.48, 30))):
            parts.append(part("head", "cylinder", [0.03, 0.22, 0.03],
                              [bx + side * (0.08 + k * 0.05), by + dy + 0.06, bz + 0.06], antler, [lean, 0, 0]))
    parts.append(part("body", "sphere", [0.4, 0.36, 0.2], [0, body_y, -0.72], "#F0E8D8"))
    return parts


def goat():
    parts, body_y, head = quadruped("#D8D0C0", "#B8AE9A", "#3A3028", 0.95, 0.95, 0.42, 0.35,
                                    (0.18, 0.2, 0.38), tail_color="#D8D0C0", muzzle="#B0A898",
                                    leg_width=0.07)
    # Horns curving back and a beard.
    for side in (-1, 1):
        parts.append(part("head", "cone", [0.06, 0.22, 0.07], [side * 0.06, head[1] + 0.18, head[2] - 0.1],
                          "#6A5A48", [-45, 0, side * -10]))
        parts.append(part("head", "cone", [0.045, 0.16, 0.05], [side * 0.07, head[1] + 0.26, head[2] - 0.24],
                          "#6A5A48", [-120, 0, side * -10]))
    parts.append(part("head", "cone", [0.07, 0.16, 0.06], [0, head[1] - 0.2, head[2] + 0.18], "#A09880",
                      [180, 0, 0]))
    parts.append(part("tail", "cone", [0.06, 0.14, 0.05], [0, body_y + 0.12, -0.62], "#D8D0C0", [-40, 0, 0]))
    return parts


def chicken():
    parts = []
    add = lambda group, *a, **k: parts.append(part(group, *a, **k))
    white, red, beak = "#F4F1E8", "#D82020", "#E8A020"
    add("body", "sphere", [0.34, 0.34, 0.46], [0, 0.36, 0], white)
    add("body", "sphere", [0.16, 0.2, 0.3], [-0.15, 0.38, -0.02], "#E4DFD0", [0, 0, 10])
    add("body", "sphere", [0.16, 0.2, 0.3], [0.15, 0.38, -0.02], "#E4DFD0", [0, 0, -10])
    add("head", "sphere", [0.2, 0.22, 0.2], [0, 0.6, 0.19], white)
    add("head", "cone", [0.08, 0.12, 0.08], [0, 0.6, 0.33], beak, [90, 0, 0])
    # The red comb on top and the wattle under the beak.
    for i, z in enumerate((0.13, 0.19, 0.25)):
        add("head", "sphere", [0.05, 0.1 - i * 0.01, 0.07], [0, 0.74 - i * 0.01, z], red)
    add("head", "sphere", [0.05, 0.08, 0.05], [0, 0.52, 0.29], red)
    for side in (-1, 1):
        add("head", "sphere", [0.035, 0.035, 0.035], [side * 0.085, 0.63, 0.24], "#101010")
    for name, side in (("legL", -1), ("legR", 1)):
        add(name, "cylinder", [0.04, 0.2, 0.04], [side * 0.08, 0.1, 0], beak)
        add(name, "box", [0.1, 0.02, 0.12], [side * 0.08, 0.01, 0.04], beak)
    add("tail", "cone", [0.22, 0.28, 0.1], [0, 0.52, -0.22], white, [-30, 0, 0])
    add("tail", "cone", [0.16, 0.22, 0.08], [0, 0.56, -0.24], "#2A4A3A", [-45, 0, 0])
    return parts


def models():
    out = {}
    for i, build in enumerate(CROCODILES):
        parts = crocodile(build)
        out["crocodile%d" % i] = parts
        out["deadcrocodile%d" % i] = belly_up(parts)
    out.update(PEOPLE)
    out.update({"zebra": zebra(), "cow": cow(), "horse": horse(), "stag": stag(), "goat": goat(),
                "chicken": chicken()})
    return out


def text_of(parts):
    lines = ",\n".join("    " + json.dumps(p, separators=(", ", ": ")) for p in parts)
    return '{\n  "parts": [\n' + lines + "\n  ]\n}\n"


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    folder = Path(args[0]) if args else Path(__file__).resolve().parent.parent / "content" / "models"
    texts = {name: text_of(parts) for name, parts in models().items()}
    if check:
        stale = [name for name, text in texts.items()
                 if not (folder / (name + ".json")).is_file() or (folder / (name + ".json")).read_text() != text]
        if stale:
            raise SystemExit("not what tools/modelgen.py makes: " + ", ".join(sorted(stale)))
        return
    folder.mkdir(parents=True, exist_ok=True)
    for name, text in texts.items():
        (folder / (name + ".json")).write_text(text)


if __name__ == "__main__":
    main()
