#!/usr/bin/env python3
"""Writes the six pits in assets/Resources/Levels/: python3 scripts/make-pits.py

Every pit is the same cabinet (the markers, the crane, the chute and the
controls of CandyPit.json), so a level plays by the same rules in each; what a
pit changes is its colours, its light, its decor around the cabinet and its
ball mix (how many balls, how big, how heavy and how slippery), which changes
how toys sink and roll. Candy, Ocean and Jungle keep their cabinet colours and
their own decor; Snow, Desert and Space are coloured from Candy's.

Standard library only. Commit the JSON it writes together with any change to it.
"""
import copy
import json
import math
import os
import random

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources", "Levels")

# Candy's cabinet colours, as the other pits replace them.
CANDY_KEYS = ["bg", "sky", "ground", "frame", "accent", "sign", "gates", "floor", "backwall"]
CANDY = dict(zip(CANDY_KEYS, ["#FDE2F0", "#FFE6F2", "#E0A0C0", "#C2185B", "#FF5FA2", "#7A1D48", "#FFD1E6",
                              "#FFE3EF", "#FFC2DC"]))


def part(name, shape, color, pos, rot=None, scale=None, rough=0.6, emission=None, **dims):
    o = {"name": name, "position": pos}
    if rot:
        o["rotation"] = rot
    if scale:
        o["scale"] = scale
    mat = {"baseColor": color, "roughness": rough}
    if emission:
        mat["emission"] = emission
    mr = {"type": "MeshRenderer", "shape": shape, "material": mat}
    mr.update(dims)
    o["components"] = [mr]
    return o


def group(name, pos, children, rot=None):
    o = {"name": name, "position": pos, "children": children}
    if rot:
        o["rotation"] = rot
    return o


def pine(name, pos, h=1.0):
    return group(name, pos, [
        part("Trunk", "Cylinder", "#6D4C41", [0, 0.15 * h, 0], radius=0.07 * h, height=0.3 * h),
        part("Low", "Cone", "#2E7D5B", [0, 0.55 * h, 0], radius=0.42 * h, height=0.6 * h),
        part("Mid", "Cone", "#388E6C", [0, 0.9 * h, 0], radius=0.32 * h, height=0.5 * h),
        part("Top", "Cone", "#F5FAFF", [0, 1.2 * h, 0], radius=0.18 * h, height=0.3 * h),
    ])


def snowman(name, pos):
    return group(name, pos, [
        part("Bottom", "Sphere", "#FFFFFF", [0, 0.32, 0], radius=0.32),
        part("Middle", "Sphere", "#FFFFFF", [0, 0.8, 0], radius=0.23),
        part("Head", "Sphere", "#FFFFFF", [0, 1.15, 0], radius=0.16),
        part("Nose", "Cone", "#FF8A3D", [0, 1.15, -0.2], rot=[-90, 0, 0], radius=0.035, height=0.14),
        part("Hat", "Cylinder", "#263238", [0, 1.36, 0], radius=0.11, height=0.16),
        part("Brim", "Cylinder", "#263238", [0, 1.28, 0], radius=0.17, height=0.02),
        part("Scarf", "Torus", "#E53935", [0, 1.01, 0], radius=0.13, tubeRadius=0.04),
    ])


def cactus(name, pos, h=1.0):
    g = "#5E9E4A"
    return group(name, pos, [
        part("Stem", "Capsule", g, [0, 0.6 * h, 0], radius=0.14, height=1.2 * h),
        part("ArmL", "Capsule", g, [-0.22, 0.75 * h, 0], radius=0.08, height=0.4 * h),
        part("ArmLJoint", "Capsule", g, [-0.13, 0.58 * h, 0], rot=[0, 0, 90], radius=0.08, height=0.26),
        part("ArmR", "Capsule", g, [0.22, 0.9 * h, 0], radius=0.08, height=0.36 * h),
        part("ArmRJoint", "Capsule", g, [0.13, 0.74 * h, 0], rot=[0, 0, 90], radius=0.08, height=0.26),
        part("Flower", "Sphere", "#FF6F91", [0, 1.22 * h, 0], radius=0.06),
    ])


def planet(name, pos, color, ring):
    return group(name, pos, [
        part("Ball", "Sphere", color, [0, 0, 0], rough=0.5, radius=0.36),
        part("Ring", "Torus", ring, [0, 0, 0], rot=[70, 0, 20], scale=[1, 1, 0.3], rough=0.4, radius=0.56,
             tubeRadius=0.04),
    ])


def rocket(name, pos):
    return group(name, pos, [
        part("Hull", "Cylinder", "#ECEFF1", [0, 0.7, 0], rough=0.3, radius=0.16, height=0.9),
        part("Nose", "Cone", "#FF4081", [0, 1.3, 0], rough=0.3, radius=0.16, height=0.3),
        part("Window", "Sphere", "#00E5FF", [0, 0.85, -0.15], rough=0.2, emission="#00626E", radius=0.06),
        part("FinL", "Box", "#FF4081", [-0.18, 0.3, 0], rot=[0, 0, 20], size=[0.06, 0.3, 0.16]),
        part("FinR", "Box", "#FF4081", [0.18, 0.3, 0], rot=[0, 0, -20], size=[0.06, 0.3, 0.16]),
        part("Flame", "Cone", "#FFEA00", [0, 0.12, 0], rot=[180, 0, 0], emission="#B36B00", radius=0.1, height=0.24),
    ])


def stars(seed, count):
    rnd = random.Random(seed)
    out = []
    for i in range(count):
        x = round(rnd.uniform(-2.6, 2.6), 2)
        y = round(rnd.uniform(1.4, 3.4), 2)
        out.append(part("Star%d" % i, "Sphere", "#FFFDE7", [x, y, round(rnd.uniform(3.2, 3.6), 2)], rough=0.3,
                        emission="#FFF59D", radius=round(rnd.uniform(0.025, 0.05), 3)))
    return group("Stars", [0, 0, 0], out)


def dune(name, pos, color, sx, sz):
    return part(name, "Sphere", color, pos, scale=[sx, 0.35, sz], rough=0.9, radius=0.6)


def coral(name, pos, color):
    return group(name, pos, [
        part("Stem", "Capsule", color, [0, 0.35, 0], radius=0.07, height=0.7),
        part("BranchL", "Capsule", color, [-0.12, 0.55, 0], rot=[0, 0, 35], radius=0.05, height=0.4),
        part("BranchR", "Capsule", color, [0.13, 0.5, 0], rot=[0, 0, -40], radius=0.05, height=0.36),
    ])


def fish(name, pos, color):
    return group(name, pos, [
        part("Body", "Sphere", color, [0, 0, 0], scale=[1.4, 0.8, 0.5], radius=0.14),
        part("Tail", "Cone", color, [0.24, 0, 0], rot=[0, 0, 90], scale=[1, 1, 0.4], radius=0.09, height=0.14),
    ])


def flower(name, pos, color):
    petals = [part("Petal%d" % i, "Sphere", color, [round(0.09 * math.cos(i * 1.2566), 3), 0.62,
                                                    round(0.09 * math.sin(i * 1.2566), 3)], radius=0.07)
              for i in range(5)]
    return group(name, pos, [part("Stem", "Cylinder", "#558B2F", [0, 0.3, 0], radius=0.025, height=0.6),
                             part("Heart", "Sphere", "#FFD54F", [0, 0.63, 0], radius=0.06)] + petals)


def candy_cane(name, pos):
    return group(name, pos, [
        part("Stick", "Cylinder", "#FFFFFF", [0, 0.5, 0], radius=0.06, height=1.0),
        part("Band0", "Torus", "#E53935", [0, 0.25, 0], radius=0.06, tubeRadius=0.02),
        part("Band1", "Torus", "#E53935", [0, 0.55, 0], radius=0.06, tubeRadius=0.02),
        part("Band2", "Torus", "#E53935", [0, 0.85, 0], radius=0.06, tubeRadius=0.02),
        part("Hook", "Torus", "#FFFFFF", [0.12, 1.0, 0], rot=[90, 0, 0], scale=[1, 1, 1], radius=0.12,
             tubeRadius=0.06),
    ])


# Each pit: its base file, cabinet colours (None keeps the base's), the
# sun, the ambient light, the decor added around the cabinet, and its balls.
PITS = [
    {
        "name": "CandyPit", "base": "CandyPit", "colours": None,
        "sun": {"color": "#FFF6EE", "intensity": 1.05, "rotation": [55, -30, 0], "shadowStrength": 0.6},
        "ambient": 0.6,
        "decor": [candy_cane("CaneL", [-2.45, 0, 1.2]), candy_cane("CaneR", [2.45, 0, 1.9])],
        # The pit of the first levels keeps the bed it was made with: 144
        # middling balls (radius 0.15, 0.08 kg, friction 0.4) in two layers.
        "balls": None,
    },
    {
        "name": "OceanPit", "base": "OceanPit", "colours": None,
        "sun": {"color": "#CFE8FF", "intensity": 0.95, "rotation": [65, 20, 0], "shadowStrength": 0.5},
        "ambient": 0.72,
        "decor": [coral("CoralL", [-2.4, 0, 2.0], "#FF7F7F"), coral("CoralR", [2.4, 0, 0.8], "#FFB74D"),
                  fish("FishA", [-1.4, 2.7, 3.3], "#FFCA28"), fish("FishB", [1.2, 2.4, 3.3], "#FF7043")],
        # Many small bubbles: small toys sink among them.
        "balls": {"radius": 0.12, "count": 200, "mass": 0.05, "friction": 0.35, "seed": 12,
                  "colours": ["#FFFFFF", "#B2EBF2", "#1E88E5", "#4DD0E1"]},
    },
    {
        "name": "JunglePit", "base": "JunglePit", "colours": None,
        "sun": {"color": "#FFF1C9", "intensity": 1.15, "rotation": [45, -60, 0], "shadowStrength": 0.75},
        "ambient": 0.55,
        "decor": [flower("FlowerL", [-2.4, 0, 0.6], "#E91E63"), flower("FlowerR", [2.45, 0, 2.2], "#AB47BC")],
        # Few big balls: toys lie on top, but in the gaps between them.
        "balls": {"radius": 0.19, "count": 84, "mass": 0.12, "friction": 0.5, "seed": 13,
                  "colours": ["#FF8F00", "#7CB342", "#E53935", "#FFCA28"]},
    },
    {
        "name": "SnowPit", "base": "CandyPit",
        "colours": dict(zip(CANDY_KEYS, ["#E6EEF5", "#FFFFFF", "#9FB3C2", "#3C5A73", "#7FB8E6", "#1E3A5F",
                                         "#E1F5FE", "#F5FAFF", "#CFE3F0"])),
        "sun": {"color": "#EAF4FF", "intensity": 1.25, "rotation": [62, 10, 0], "shadowStrength": 0.4},
        "ambient": 0.78,
        "decor": [pine("PineL", [-2.45, 0, 2.4], 1.2), pine("PineR", [2.5, 0, 2.7], 1.0),
                  snowman("Snowman", [2.45, 0, 0.9]), pine("PineFront", [-2.5, 0, 0.9], 0.8)],
        # A deep, light drift: toys sink in, and light balls give way under the claw.
        "balls": {"radius": 0.14, "count": 200, "mass": 0.04, "friction": 0.45, "seed": 14,
                  "colours": ["#FFFFFF", "#E3F2FD", "#BBDEFB", "#ECEFF1"]},
    },
    {
        "name": "DesertPit", "base": "CandyPit",
        "colours": dict(zip(CANDY_KEYS, ["#FBE3C0", "#FFF3DC", "#C8A070", "#8D5524", "#E8894A", "#6B3410",
                                         "#FFE0B2", "#EBCB96", "#E0A96D"])),
        "sun": {"color": "#FFD49A", "intensity": 1.2, "rotation": [32, -70, 0], "shadowStrength": 0.85},
        "ambient": 0.5,
        "decor": [cactus("CactusL", [-2.45, 0, 1.6], 1.1), cactus("CactusR", [2.45, 0, 2.5], 0.9),
                  part("Pyramid", "Cone", "#E0B070", [0.6, 0, 3.8], rough=0.9, radius=1.0, height=1.5,
                       center=[0, 0.75, 0]),
                  dune("DuneL", [-1.6, 0, 3.6], "#E9C58C", 1.8, 0.8)],
        # Balls of every size, rough like sand: toys stay where they fall.
        "balls": {"radius": [0.11, 0.19], "count": 130, "mass": 0.09, "friction": 0.75, "seed": 15,
                  "colours": ["#F6D7A7", "#E9B872", "#D08C60", "#FFF1D6", "#C97B4A"]},
    },
    {
        "name": "SpacePit", "base": "CandyPit",
        "colours": dict(zip(CANDY_KEYS, ["#1B1740", "#4A4488", "#120F2A", "#2D2A6E", "#7C4DFF", "#4A2DB0",
                                         "#B39DDB", "#2A2550", "#231E48"])),
        "sun": {"color": "#C9BCFF", "intensity": 0.85, "rotation": [70, 40, 0], "shadowStrength": 0.7},
        "ambient": 0.5,
        "decor": [planet("PlanetL", [-2.5, 2.6, 2.6], "#FF7043", "#FFCC80"),
                  planet("PlanetR", [2.5, 1.9, 3.2], "#4DD0E1", "#E1F5FE"),
                  rocket("Rocket", [2.45, 0, 0.9]), stars(16, 14)],
        # Slippery, glowing balls: toys slide and roll on them.
        "balls": {"radius": 0.16, "count": 120, "mass": 0.08, "friction": 0.12, "seed": 16,
                  "colours": ["#7C4DFF", "#00E5FF", "#FF4081", "#FFEA00"], "glow": True},
    },
]

# What the script owns in a pit: Candy's lollipops and every pit's added decor
# go, and are written anew.
DECOR_ROOT = "Decor"


def find(o, name):
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


def recolour(o, mapping):
    if isinstance(o, dict):
        for k, v in o.items():
            if isinstance(v, str) and v in mapping:
                o[k] = mapping[v]
            else:
                recolour(v, mapping)
    elif isinstance(o, list):
        for i, v in enumerate(o):
            if isinstance(v, str) and v in mapping:
                o[i] = mapping[v]
            else:
                recolour(v, mapping)


def darker(hex_colour, f):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * f), int(g * f), int(b * f))


def balls(template, spec):
    """Balls laid in rows over the pit's floor, layer on layer, a little
    jittered so they settle into a natural heap."""
    rnd = random.Random(spec["seed"])
    lo, hi = (spec["radius"], spec["radius"]) if not isinstance(spec["radius"], list) else spec["radius"]
    big = hi
    x0, x1, z0, z1 = -1.45, 1.45, 0.19, 2.62
    step = 2 * big + 0.02
    nx = int((x1 - x0) / step) + 1
    nz = int((z1 - z0) / step) + 1
    out = []
    layer = 0
    while len(out) < spec["count"]:
        for iz in range(nz):
            for ix in range(nx):
                if len(out) >= spec["count"]:
                    break
                r = round(rnd.uniform(lo, hi), 3)
                x = x0 + ix * (x1 - x0) / max(1, nx - 1) + (step / 2 if layer % 2 else 0)
                if x > x1:
                    continue
                z = z0 + iz * (z1 - z0) / max(1, nz - 1)
                x += rnd.uniform(-0.02, 0.02)
                z += rnd.uniform(-0.02, 0.02)
                y = big + 0.02 + layer * (2 * big + 0.01)
                colour = spec["colours"][len(out) % len(spec["colours"])]
                b = copy.deepcopy(template)
                b["name"] = "Sphere%d" % len(out)
                b["position"] = [round(x, 4), round(y, 3), round(z, 4)]
                for c in b["components"]:
                    if c["type"] == "MeshRenderer":
                        c["radius"] = r
                        c["material"]["baseColor"] = colour
                        if spec.get("glow"):
                            c["material"]["emission"] = darker(colour, 0.35)
                            c["material"]["roughness"] = 0.15
                    elif c["type"] == "SphereCollider":
                        c["radius"] = r
                        c["friction"] = spec["friction"]
                    elif c["type"] == "Rigidbody":
                        c["mass"] = spec["mass"]
                for ch in b.get("children", []):
                    for c in ch["components"]:
                        if c["type"] == "SphereCollider":
                            c["radius"] = round(r * 2 / 3, 3)
                out.append(b)
        layer += 1
    return out


def rect(anchor_min, anchor_max, pivot, size, pos):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "sizeDelta": size, "anchoredPosition": pos}


def text(name, rt, value, size, colour, bold=True):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": 4, "color": colour, "outlineColor": "#000000",
         "outlineWidth": 2, "raycastTarget": False}
    if bold:
        t["font"] = "DejaVuSans-Bold"
    return {"name": name, "position": [0, 0, 0], "components": [rt, t]}


def new_toy_card():
    """The "New toy!" card over the pit, hidden until a level brings a new kind."""
    base = "Level/Canvas/NewToy/Panel"
    panel = {"name": "Panel", "active": False, "position": [0, 0, 0],
             "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [420, 400], [0, 150]),
                            {"type": "Image", "color": [0, 0, 0, 0.55], "cornerRadius": 28, "raycastTarget": False}],
             "children": [
                 text("Title", rect([0, 1], [1, 1], [0.5, 1], [0, 60], [0, -14]), "New toy!", 44, "#FFE14D"),
                 {"name": "Card", "position": [0, 0, 0],
                  "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [190, 190], [0, 10]),
                                 {"type": "Image", "color": [1, 1, 1, 1], "cornerRadius": 26,
                                  "raycastTarget": False}],
                  "children": [{"name": "Holder", "position": [0, 0, 0],
                                "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [0, 0])]}]},
                 text("Name", rect([0, 0], [1, 0], [0.5, 0], [0, 44], [0, 62]), "", 34, "#FFFFFF"),
                 text("Hint", rect([0, 0], [1, 0], [0.5, 0], [-24, 36], [0, 20]), "", 22, "#FFFFFF", bold=False),
             ]}
    return {"name": "NewToy", "position": [0, 0, 0],
            "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                           {"type": "NewToyCard", "panel": base, "nameText": base + "/Name#Text",
                            "hintText": base + "/Hint#Text", "previewHolder": base + "/Card/Holder"}],
            "children": [panel]}


def main():
    bases = {}
    for name in ("CandyPit", "OceanPit", "JunglePit"):
        with open(os.path.join(LEVELS, name + ".json")) as f:
            bases[name] = json.load(f)
    for pit in PITS:
        doc = copy.deepcopy(bases[pit["base"]])
        level = doc["objects"][0]
        if pit["colours"]:
            recolour(doc, {CANDY[k]: v for k, v in pit["colours"].items()})
        pit_object = find(level, "Pit")
        keep = {"Floor", "WallBack", "WallLeft", "WallRight", "WallFront", "GlassFront", "FloorFront", "Spheres",
                "SphereDestoyer"}
        if pit["base"] == "CandyPit" and pit["name"] != "CandyPit":
            pit_object["children"] = [c for c in pit_object["children"] if c["name"] in keep]
        pit_object["children"] = [c for c in pit_object["children"] if c["name"] != DECOR_ROOT]
        if pit["decor"]:
            pit_object["children"].append(group(DECOR_ROOT, [0, 0, 0], pit["decor"]))
        sun = find(level, "Sun")
        sun["rotation"] = pit["sun"]["rotation"]
        light = sun["components"][0]
        for k in ("color", "intensity", "shadowStrength"):
            if k in pit["sun"]:
                light[k] = pit["sun"][k]
        find(level, "Look")["components"][0]["ambientIntensity"] = pit["ambient"]
        canvas = find(level, "Canvas")
        # The goal cards go below the top row of buttons (restart, settings,
        # the machine), which reaches 172 px down, so a row of three clears it.
        for c in find(canvas, "Cards")["components"]:
            if c["type"] == "RectTransform":
                c["anchoredPosition"] = [-24, -182]
        canvas["children"] = [c for c in canvas["children"] if c["name"] != "NewToy"] + [new_toy_card()]
        spheres = find(level, "Spheres")
        if pit["balls"]:
            template = copy.deepcopy(spheres["children"][0])
            spheres["children"] = balls(template, pit["balls"])
        with open(os.path.join(LEVELS, pit["name"] + ".json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        print("wrote", pit["name"], len(spheres["children"]), "balls")


if __name__ == "__main__":
    main()
