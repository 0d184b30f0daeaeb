#!/usr/bin/env python3
"""Draws the game's interface icons into assets/Resources/UI/ as PNG files.

Every icon is a stack of shapes described by signed distance functions and
anti-aliased from the distance, so the script needs nothing but Python's
standard library. Glyph icons (gear, speaker, arrows...) are white so the
scene can tint them; the currency, star and joystick icons carry their own
colours from the game's palette.

Run from the repository root:  python3 scripts/make-icons.py
The web page's home-screen icons: python3 scripts/make-icons.py --app-icons web/icons
"""
import math
import os
import struct
import sys
import zlib

# The game's palette (sRGB, 0..255). The scene uses the same colours.
INK = (43, 27, 90)          # deep indigo: outlines, panel text
GOLD = (255, 201, 60)
GOLD_DARK = (232, 140, 22)
GOLD_LIGHT = (255, 236, 150)
CYAN = (84, 220, 255)
CYAN_DARK = (30, 140, 220)
CYAN_LIGHT = (200, 246, 255)
CORAL = (255, 93, 143)
CORAL_DARK = (200, 50, 100)
WHITE = (255, 255, 255)
BROWN = (196, 128, 74)
BROWN_DARK = (140, 82, 44)
BROWN_LIGHT = (240, 196, 150)


# ---------------------------------------------------------------- distances
# Points are (x, y) in -1..1 with y up; distances are in the same units.

def length(x, y):
    return math.sqrt(x * x + y * y)


def circle(cx, cy, r):
    return lambda x, y: length(x - cx, y - cy) - r


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + radius
        qy = abs(y - cy) - hh + radius
        outside = length(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return d


def rotated(shape, cx, cy, degrees):
    c, s = math.cos(math.radians(-degrees)), math.sin(math.radians(-degrees))
    def d(x, y):
        dx, dy = x - cx, y - cy
        return shape(cx + dx * c - dy * s, cy + dx * s + dy * c)
    return d


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py, ex, ey = x - ax, y - ay, bx - ax, by - ay
        h = max(0.0, min(1.0, (px * ex + py * ey) / (ex * ex + ey * ey)))
        return length(px - ex * h, py - ey * h) - r
    return d


def polyline(points, r):
    parts = [segment(*points[i], *points[i + 1], r) for i in range(len(points) - 1)]
    return union(*parts)


def polygon(points):
    n = len(points)
    def d(x, y):
        best = (x - points[0][0]) ** 2 + (y - points[0][1]) ** 2
        sign = 1.0
        j = n - 1
        for i in range(n):
            (xi, yi), (xj, yj) = points[i], points[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            h = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            bx, by = wx - ex * h, wy - ey * h
            best = min(best, bx * bx + by * by)
            c1, c2, c3 = y >= yi, y < yj, ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
            j = i
        return sign * math.sqrt(best)
    return d


def arc(cx, cy, r, thickness, start_deg, end_deg):
    """A stroke along a circle from start to end angle (counter-clockwise), round caps."""
    a0, a1 = math.radians(start_deg), math.radians(end_deg)
    span = (a1 - a0) % (2 * math.pi)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0, a1)]
    def d(x, y):
        a = (math.atan2(y - cy, x - cx) - a0) % (2 * math.pi)
        if a <= span:
            return abs(length(x - cx, y - cy) - r) - thickness
        return min(length(x - ex, y - ey) for ex, ey in ends) - thickness
    return d


def star(cx, cy, outer, inner, rotation=90.0):
    pts = []
    for i in range(10):
        a = math.radians(rotation + i * 36.0)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, *holes):
    return lambda x, y: max(shape(x, y), *(-h(x, y) for h in holes))


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def grow(shape, amount):
    return lambda x, y: shape(x, y) - amount


def stroke(shape, half_width):
    return lambda x, y: abs(shape(x, y)) - half_width


# ------------------------------------------------------------------ colours

def solid(rgb, alpha=1.0):
    return lambda x, y: (rgb[0], rgb[1], rgb[2], alpha)


def vertical(top, bottom, y_top=1.0, y_bottom=-1.0, alpha=1.0):
    def c(x, y):
        t = max(0.0, min(1.0, (y - y_bottom) / (y_top - y_bottom)))
        return tuple(bottom[i] + (top[i] - bottom[i]) * t for i in range(3)) + (alpha,)
    return c


def radial(inner, outer, cx, cy, r, alpha=1.0):
    def c(x, y):
        t = max(0.0, min(1.0, length(x - cx, y - cy) / r))
        return tuple(inner[i] + (outer[i] - inner[i]) * t for i in range(3)) + (alpha,)
    return c


# ---------------------------------------------------------------- rendering

def render(size, layers):
    """layers: list of (distance, colour) painted bottom to top; returns RGBA rows."""
    px = 2.0 / size
    rows = []
    for j in range(size):
        y = 1.0 - (j + 0.5) * px
        row = bytearray()
        for i in range(size):
            x = -1.0 + (i + 0.5) * px
            r = g = b = a = 0.0  # premultiplied
            for shape, colour in layers:
                cover = max(0.0, min(1.0, 0.5 - shape(x, y) / px))
                if cover <= 0.0:
                    continue
                cr, cg, cb, ca = colour(x, y)
                sa = ca * cover
                r = cr * sa + r * (1 - sa)
                g = cg * sa + g * (1 - sa)
                b = cb * sa + b * (1 - sa)
                a = sa + a * (1 - sa)
            if a > 0:
                row += bytes((round(r / a), round(g / a), round(b / a), round(a * 255)))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    raw = b"".join(b"\0" + row for row in rows)
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# -------------------------------------------------------------------- icons

def outlined(shape, fill, width=0.07, ink=INK):
    """A filled shape with the palette's dark outline, so it reads on any backdrop."""
    return [(grow(shape, width), solid(ink)), (shape, fill)]


def gear():
    teeth = [rotated(box(0, 0.62, 0.13, 0.2, 0.05), 0, 0, i * 45.0) for i in range(8)]
    body = union(circle(0, 0, 0.56), *teeth)
    return [(subtract(body, circle(0, 0, 0.24)), solid(WHITE))]


SPEAKER = grow(polygon([(-0.72, -0.24), (-0.4, -0.24), (-0.02, -0.58), (-0.02, 0.58),
                        (-0.4, 0.24), (-0.72, 0.24)]), 0.04)


def sound_on():
    waves = union(arc(-0.02, 0, 0.38, 0.07, -48, 48), arc(-0.02, 0, 0.66, 0.07, -50, 50))
    return [(union(SPEAKER, waves), solid(WHITE))]


def sound_off():
    cross = union(segment(0.3, -0.26, 0.78, 0.22, 0.075), segment(0.3, 0.22, 0.78, -0.26, 0.075))
    return [(union(SPEAKER, cross), solid(WHITE))]


PHONE = union(stroke(box(0, 0, 0.3, 0.56, 0.12), 0.055), circle(0, -0.4, 0.06))


def buzz(side):
    x0 = 0.5 * side
    pts = [(x0, 0.34), (x0 + 0.14 * side, 0.17), (x0, 0.0), (x0 + 0.14 * side, -0.17), (x0, -0.34)]
    return polyline(pts, 0.055)


def vibration_on():
    return [(union(PHONE, buzz(1), buzz(-1)), solid(WHITE))]


def vibration_off():
    slash = segment(-0.62, -0.62, 0.62, 0.62, 0.07)
    gap = segment(-0.62, -0.62, 0.62, 0.62, 0.16)
    return [(union(subtract(PHONE, gap), slash), solid(WHITE))]


def arrow_head(cx, cy, r, angle_deg, clockwise, size):
    """A triangle on a circle at the given angle, pointing along the turn."""
    a = math.radians(angle_deg)
    px, py = cx + r * math.cos(a), cy + r * math.sin(a)
    tx, ty = (math.sin(a), -math.cos(a)) if clockwise else (-math.sin(a), math.cos(a))
    nx, ny = math.cos(a), math.sin(a)
    tip = (px + tx * size, py + ty * size)
    back = (px - tx * size * 0.35, py - ty * size * 0.35)
    return polygon([tip, (back[0] + nx * size, back[1] + ny * size), (back[0] - nx * size, back[1] - ny * size)])


def restart():
    ring = arc(0, 0, 0.52, 0.11, 140, 420)
    head = grow(arrow_head(0, 0, 0.52, 140, True, 0.26), 0.03)
    return [(union(ring, head), solid(WHITE))]


def next_arrow():
    shaft = segment(-0.6, 0, 0.25, 0, 0.13)
    head = grow(polygon([(0.05, 0.5), (0.68, 0.0), (0.05, -0.5)]), 0.06)
    return [(union(shaft, head), solid(WHITE))]


def coin():
    rim = circle(0, 0, 0.8)
    face = circle(0, 0.03, 0.62)
    emblem = grow(star(0, 0.03, 0.38, 0.17), 0.02)
    layers = outlined(rim, vertical(GOLD, GOLD_DARK, 0.8, -0.8))
    layers += [(face, vertical(GOLD_LIGHT, GOLD, 0.6, -0.6)),
               (emblem, vertical(GOLD_DARK, GOLD, 0.4, -0.4)),
               (circle(-0.28, 0.36, 0.09), solid(WHITE, 0.85))]
    return layers


def diamond():
    top, girdle, bottom = 0.5, 0.18, -0.72
    outline = polygon([(-0.42, top), (0.42, top), (0.8, girdle), (0, bottom), (-0.8, girdle)])
    crown_left = polygon([(-0.42, top), (-0.14, top), (-0.3, girdle), (-0.8, girdle)])
    crown_mid = polygon([(-0.14, top), (0.14, top), (0.3, girdle), (-0.3, girdle)])
    crown_right = polygon([(0.14, top), (0.42, top), (0.8, girdle), (0.3, girdle)])
    pav_left = polygon([(-0.8, girdle), (-0.3, girdle), (0, bottom)])
    pav_mid = polygon([(-0.3, girdle), (0.3, girdle), (0, bottom)])
    layers = outlined(outline, solid(CYAN), 0.08)
    layers += [(crown_left, solid(CYAN_LIGHT)), (crown_mid, solid(CYAN)),
               (crown_right, solid(CYAN_DARK)), (pav_left, solid(CYAN)),
               (pav_mid, solid(CYAN_DARK, 0.55)),
               (circle(-0.38, 0.36, 0.07), solid(WHITE, 0.9))]
    return layers


STAR = grow(star(0, -0.04, 0.86, 0.4), 0.06)


def star_full():
    layers = outlined(STAR, vertical(GOLD_LIGHT, GOLD_DARK, 0.8, -0.8), 0.08)
    inner = grow(star(0, -0.06, 0.52, 0.24), 0.04)
    layers += [(inner, vertical(GOLD, GOLD_LIGHT, 0.5, -0.5, 0.6)),
               (rotated(box(-0.22, 0.3, 0.06, 0.14, 0.06), -0.22, 0.3, -35), solid(WHITE, 0.9))]
    return layers


def star_slot():
    return [(grow(STAR, 0.08), solid(INK, 0.55)), (STAR, solid(INK, 0.35)),
            (stroke(grow(star(0, -0.04, 0.86, 0.4), -0.04), 0.03), solid(WHITE, 0.25))]


def joystick_base():
    layers = [(circle(0, 0, 0.96), solid(INK, 0.35)),
              (stroke(circle(0, 0, 0.9), 0.05), solid(WHITE, 0.7))]
    for angle in (0, 90, 180, 270):
        tip = rotated(grow(polygon([(-0.11, 0.62), (0.11, 0.62), (0, 0.78)]), 0.02), 0, 0, angle)
        layers.append((tip, solid(WHITE, 0.8)))
    return layers


def joystick_handle():
    # Shaded in greys so the scene's colour tints it: each pit gives its own.
    ball = circle(0, 0, 0.82)
    layers = [(circle(0, -0.06, 0.9), solid(INK, 0.35))]
    layers += outlined(ball, radial(WHITE, (150, 150, 150), -0.25, 0.3, 1.1), 0.08, (60, 60, 60))
    layers += [(circle(0, 0, 0.5), radial((205, 205, 205), WHITE, 0.15, -0.2, 0.7)),
               (rotated(box(-0.34, 0.4, 0.2, 0.09, 0.09), -0.34, 0.4, 35), solid(WHITE, 0.9))]
    return layers


def hand():
    index = segment(-0.1, -0.05, -0.1, 0.72, 0.13)
    palm = box(0.08, -0.38, 0.34, 0.3, 0.18)
    knuckles = union(segment(0.1, 0.0, 0.1, -0.08, 0.12), segment(0.3, -0.05, 0.3, -0.13, 0.11),
                     segment(0.46, -0.12, 0.46, -0.2, 0.09))
    thumb = segment(-0.2, -0.3, -0.44, -0.05, 0.11)
    cuff = box(0.08, -0.78, 0.3, 0.1, 0.05)
    shape = union(index, palm, knuckles, thumb)
    layers = outlined(shape, solid(WHITE), 0.08)
    layers += outlined(cuff, solid(CORAL), 0.07)
    layers += [(segment(-0.1, 0.5, -0.1, 0.6, 0.04), solid(INK, 0.25))]
    return layers


def claw_machine():
    cabinet = stroke(box(0, -0.02, 0.7, 0.86, 0.16), 0.07)
    glass = box(0, 0.18, 0.48, 0.46, 0.08)
    mini_claw = union(segment(0, 0.64, 0, 0.36, 0.045), arc(-0.12, 0.2, 0.14, 0.045, 20, 120),
                      arc(0.12, 0.2, 0.14, 0.045, 60, 160))
    slot = box(0.36, -0.6, 0.1, 0.08, 0.03)
    prizes = union(circle(-0.24, -0.12, 0.11), circle(0.02, -0.16, 0.09), circle(0.24, -0.1, 0.1))
    return [(cabinet, solid(WHITE)), (stroke(glass, 0.035), solid(WHITE)),
            (mini_claw, solid(WHITE)), (prizes, solid(WHITE)), (slot, solid(WHITE))]


def toy():
    head = circle(0, -0.08, 0.6)
    ears = union(circle(-0.5, 0.42, 0.24), circle(0.5, 0.42, 0.24))
    layers = outlined(union(head, ears), solid(BROWN), 0.08)
    layers += [(circle(-0.5, 0.42, 0.12), solid(BROWN_LIGHT)), (circle(0.5, 0.42, 0.12), solid(BROWN_LIGHT)),
               (box(0, -0.26, 0.26, 0.2, 0.2), solid(BROWN_LIGHT)),
               (circle(-0.22, 0.06, 0.07), solid(INK)), (circle(0.22, 0.06, 0.07), solid(INK)),
               (box(0, -0.17, 0.09, 0.06, 0.06), solid(BROWN_DARK))]
    return layers


def close():
    return [(union(segment(-0.45, -0.45, 0.45, 0.45, 0.12), segment(-0.45, 0.45, 0.45, -0.45, 0.12)),
             solid(WHITE))]


def golden_claw():
    rope = segment(0, 0.95, 0, 0.42, 0.06)
    head = box(0, 0.3, 0.3, 0.16, 0.08)
    fingers = union(arc(-0.32, -0.2, 0.42, 0.11, 95, 200), arc(0.32, -0.2, 0.42, 0.11, -20, 85))
    layers = outlined(union(rope, head, fingers), solid(GOLD), 0.08)
    layers += [(circle(0.3, 0.3, 0.07), solid(GOLD_LIGHT)), (star(0, -0.42, 0.2, 0.09), solid(GOLD_LIGHT))]
    return layers


def album():
    cover = box(0.06, 0, 0.66, 0.8, 0.1)
    spine = box(-0.58, 0, 0.1, 0.8, 0.05)
    layers = outlined(union(cover, spine), solid(CORAL), 0.08)
    layers += [(box(0.1, 0.3, 0.4, 0.26, 0.06), solid(WHITE)),
               (star(0.1, 0.3, 0.2, 0.09), solid(GOLD)),
               (box(0.1, -0.26, 0.4, 0.06, 0.03), solid(WHITE)),
               (box(0.1, -0.46, 0.28, 0.06, 0.03), solid(WHITE))]
    return layers


def level_map():
    """A folded map with a winding path and a pin: the level map's button."""
    sheet = polygon([(-0.74, -0.5), (-0.26, -0.66), (0.26, -0.5), (0.74, -0.66),
                     (0.74, 0.5), (0.26, 0.66), (-0.26, 0.5), (-0.74, 0.66)])
    folds = union(segment(-0.26, -0.62, -0.26, 0.54, 0.035), segment(0.26, -0.54, 0.26, 0.62, 0.035))
    path = polyline([(-0.56, -0.34), (-0.3, -0.1), (0.0, -0.28), (0.22, 0.02)], 0.05)
    pin = union(circle(0.34, 0.26, 0.2), polygon([(0.17, 0.16), (0.51, 0.16), (0.34, -0.1)]))
    return [(subtract(sheet, folds, path, grow(pin, 0.07)), solid(WHITE)),
            (subtract(pin, circle(0.34, 0.27, 0.08)), solid(WHITE))]


def ring():
    """A thin ring: the tutorial's halo, which pulses round a button without covering it."""
    return [(stroke(circle(0, 0, 0.84), 0.1), solid(WHITE))]


def tick():
    """A check mark: a goal card's kind all brought in."""
    return [(polyline([(-0.52, 0.02), (-0.16, -0.36), (0.56, 0.42)], 0.15), solid(WHITE))]


ICONS = {
    "GoldenClaw": golden_claw, "Album": album,
    "Gear": gear, "SoundOn": sound_on, "SoundOff": sound_off,
    "VibrationOn": vibration_on, "VibrationOff": vibration_off,
    "Restart": restart, "Next": next_arrow, "Coin": coin, "Diamond": diamond,
    "Star": star_full, "StarSlot": star_slot, "JoystickBase": joystick_base,
    "JoystickHandle": joystick_handle, "Hand": hand,
    "ClawMachine": claw_machine, "Toy": toy, "Close": close, "Map": level_map,
    "Ring": ring, "Tick": tick,
}

SIZE = 128


# ------------------------------------------------------ the app's own icon

def placed(layers, s, dx=0.0, dy=0.0):
    """The layers scaled by s about the centre and moved by (dx, dy)."""
    out = []
    for shape, colour in layers:
        out.append((lambda x, y, f=shape: f((x - dx) / s, (y - dy) / s) * s,
                    lambda x, y, c=colour: c((x - dx) / s, (y - dy) / s)))
    return out


def app_icon(maskable):
    """The claw over a toy, on the game's indigo. The maskable one fills the
    square and keeps its picture inside the central circle that launchers keep."""
    back = box(0, 0, 1.0, 1.0, 0.0) if maskable else box(0, 0, 0.94, 0.94, 0.36)
    layers = [(back, radial((96, 66, 190), INK, 0, 0.3, 1.5))]
    claw = union(segment(0, 1.2, 0, 0.42, 0.07), circle(0, 0.4, 0.15),
                 arc(0.25, 0.02, 0.5, 0.075, 128, 218), arc(-0.25, 0.02, 0.5, 0.075, 322, 52))
    picture = outlined(claw, vertical(GOLD_LIGHT, GOLD_DARK, 0.5, -0.2), 0.07)
    picture += placed(toy(), 0.4, 0, -0.58)
    picture = placed(picture, 0.72 if maskable else 0.92, 0, 0.02)
    # The rope runs off the top: keep it inside the rounded square.
    layers += [(intersect(shape, grow(back, -0.03)), colour) for shape, colour in picture]
    return layers


def write_app_icons(out):
    os.makedirs(out, exist_ok=True)
    for name, size, maskable in (("icon-192", 192, False), ("icon-512", 512, False),
                                 ("icon-maskable-512", 512, True)):
        write_png(os.path.join(out, name + ".png"), size, render(size, app_icon(maskable)))
        print(os.path.join(out, name + ".png"))


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if len(argv) >= 2 and argv[1] == "--app-icons":
        # The web page's home-screen icons: python3 scripts/make-icons.py --app-icons web/icons
        write_app_icons(argv[2] if len(argv) > 2 else os.path.join(root, "web", "icons"))
        return 0
    out = os.path.join(root, "assets", "Resources", "UI")
    os.makedirs(out, exist_ok=True)
    names = argv[1:] or sorted(ICONS)
    for name in names:
        write_png(os.path.join(out, name + ".png"), SIZE, render(SIZE, ICONS[name]()))
        print("UI/" + name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
