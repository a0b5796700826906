"""The heroes' familiars: one small creature per hero, facing right, on a
transparent 100 x 100 square, in the same cel style as the heroes.

Each creature is one of a few body plans (four-legged, bird, serpent, crab,
ray, spirit, mushroom) with the features of its catalogue record: the frost
wolf has a ruff of ice, the clockwork boar gears and tusks, the bell bear a
bell on its collar. Flyers and floaters are drawn without ground contact.
"""

import math

import art_figures as F
import art_heroes as H

# hero: (plan, body colour, accent, features)
FAMILIARS = {
    "ignis": ("bird", "#ff7346", "#ffc178", {"flame": True, "crest": True}),        # phoenix
    "slyva": ("beast", "#cfefff", "#79d9ff", {"ears": "pointed", "tail": "bushy", "ruff": True}),  # frost wolf
    "morwen": ("dragon", "#e8e4d0", "#98d84f", {"bones": True}),                   # bone dragon
    "kage": ("beast", "#3a2f52", "#ad86ff", {"ears": "cat", "tail": "thin", "mask": True, "small": True, "build": "lean"}),  # masked cat
    "aurea": ("beast", "#e8c27a", "#fff6d6", {"ears": "tufted", "tail": "tuft", "wings": True, "beak": True, "heavy": True}),  # griffin
    "volt": ("serpent", "#65c9ff", "#e17bff", {"bolt": True}),                     # thunder serpent
    "thrag": ("falcon", "#4d7fa8", "#c5efff", {"bolt": True}),                     # storm falcon
    "bombur": ("beast", "#b28a5a", "#ff7346", {"ears": "round", "tusks": True, "gears": True, "heavy": True}),  # clockwork boar
    "elowen": ("spirit", "#b7e58a", "#ffe2a1", {"leaves": True}),                  # grove spirit
    "vlad": ("bat", "#7a2436", "#f05b79", {}),                                     # crimson bat
    "rune": ("beast", "#8f9aa8", "#e6eef7", {"ears": "round", "spines": True, "heavy": True, "small": True}),  # rune spine
    "pest": ("beast", "#8a8a70", "#98d84f", {"ears": "round", "tail": "thin", "small": True, "rat": True, "build": "long"}),  # plague rat
    "lyra": ("beast", "#f08a3c", "#65c9ff", {"ears": "pointed", "tail": "bushy", "wings": True, "small": True}),  # winged fox
    "orin": ("crab", "#e0684a", "#79d9ff", {}),                                    # reef crab
    "saira": ("beast", "#d8643a", "#ad86ff", {"ears": "pointed", "tail": "bushy", "mask": True}),  # trickster fox
    "bran": ("beast", "#7a5232", "#e0b45c", {"ears": "round", "bell": True, "heavy": True}),  # bell bear
    "nima": ("mushroom", "#98d84f", "#fff6d6", {}),                                # spore creature
    "eid": ("bird", "#b49a7a", "#e17bff", {"owl": True, "small": True}),           # owlet
    "solan": ("beast", "#e8b45a", "#fff6d6", {"ears": "round", "mane": True, "tail": "tuft", "heavy": True}),  # sun lion
    "vesna": ("beast", "#c8a070", "#4c8a3a", {"ears": "tufted", "tail": "stub", "build": "lean"}),   # forest lynx
    "nyxar": ("ray", "#3a2f6e", "#e17bff", {}),                                    # star ray
    "selene": ("beast", "#6e8c84", "#62d6ac", {"ears": "round", "tail": "thick", "small": True, "spirit": True, "build": "long"}),  # spirit otter
    "ragnar": ("beast", "#4a3428", "#f05b79", {"ears": "round", "horns": True, "heavy": True}),  # aurochs
    "iskra": ("serpent", "#ff7346", "#ffc178", {"legs": True, "flame": True}),     # fire salamander
}


def _beast(p, body, accent, f):
    s = p.sx
    E = p.ellipse
    heavy = 1.18 if f.get("heavy") else 1.0
    small = 0.86 if f.get("small") else 1.0
    k = heavy * small
    # the build: a long low body on short legs, a lean one high on its legs
    build = f.get("build", "")
    cy = {"long": 71, "lean": 57}.get(build, 62)
    length = {"long": 1.3, "lean": 0.9}.get(build, 1.0)
    depth = {"long": 0.78, "lean": 0.92}.get(build, 1.0)
    reach = min(70.0, 48 + 22 * length)  # the snout stays inside the picture
    if f.get("wings"):
        tone = "#fff6d6" if f.get("beak") else "#e9f6ff"
        big = 1.35 if f.get("beak") else 1.0
        p.shape([(46, cy - 8), (46 - 26 * big, cy - 36 * big), (46 - 10 * big, cy - 30 * big), (46 - 18 * big, cy - 44 * big),
                 (50, cy - 30), (56, cy - 12)], tone, light="#ffffff")
    tail = f.get("tail")
    if tail == "bushy":
        p.shape([(28, cy - 2), (10, cy - 16), (6, cy - 30), (16, cy - 26), (26, cy - 12), (34, cy - 6)], body)
        p.shape([(8, cy - 28), (6, cy - 32), (14, cy - 28)], "#ffffff", smooth=False, line=1.0)
    elif tail in ("thin", "thick"):
        w = 2.4 if tail == "thin" else 5
        p.shape(p.tube([(30, cy), (16, cy - 2), (8, cy - 12), (10, cy - 22)], w), body, line=1.0)
    elif tail == "tuft":
        p.shape(p.tube([(30, cy - 2), (14, cy - 12), (10, cy - 22)], 2.4), body, line=1.0)
        p.shape(E((10, cy - 24), 4), accent, line=1.0)
    elif tail == "stub":
        p.shape(E((27, cy - 8), 4, 3), body, line=1.0)
    # far legs, body, near legs
    leg = 5.2 * k

    def limb(x, tone, back):
        # a thick haunch tapering through the knee to a paw, not a stick
        knee = (x + (2 if back else 0), (cy + 88) / 2 - 1)
        p.shape(p.tube([(x + 1, cy + 2), knee, (x + 2, 88)], [leg * 2.0, leg * 1.2, leg * 1.0]), tone, line=1.1)
        p.shape(E((x + 4, 89.5), leg * 0.95, leg * 0.6), F.darken(tone, 0.2), line=1.0)

    spread = 1.25 if build == "long" else 1.0
    for x in (36, 62):
        limb(48 + (x - 48) * spread + 3, F.darken(body, 0.25), True)
    p.shape(E((48, cy), 20 * k * length, 14 * k * depth), body)
    # the belly catches the light bounced off the ground; the back is in shade
    p.flat(E((50, cy + 6 * k), 13 * k, 5 * k), F.lighten(body, 0.3), opacity=0.7)
    p.flat(E((44, cy - 8 * k), 14 * k, 4 * k, turn=-0.1), F.darken(body, 0.25), opacity=0.55)
    for x in (32, 58):
        limb(48 + (x - 48) * spread, body, False)
    if f.get("spines"):
        for i in range(5):
            x = 34 + i * 7
            p.shape([(x - 3, cy - 11 * k), (x + 1, cy - 22 * k), (x + 4, cy - 11 * k)], accent, smooth=False, line=1.0)
    if f.get("gears"):
        p.shape(E((44, cy - 1), 7), "#c49a52", line=1.0)
        p.dot((44, cy - 1), 2.6, "#5b5f6a")
    if f.get("spirit"):
        p.glow((50, cy - 6), 36, accent, 0.4)
    # head
    hx, hy = reach + 4 * k, cy - 12 * k * depth
    if f.get("mane"):
        p.shape(E((hx - 2, hy + 1), 15 * k, 15 * k, steps=18), accent)
    if f.get("ruff"):
        p.shape([(hx - 12, hy - 6), (hx - 16, hy + 8), (hx - 6, hy + 16), (hx + 4, hy + 12)], "#ffffff")
    ears = f.get("ears")
    if ears in ("pointed", "cat", "tufted"):
        for dx in (-6, 2):
            p.shape([(hx + dx - 3, hy - 6), (hx + dx, hy - 18), (hx + dx + 4, hy - 6)], body, smooth=False, line=1.2)
        if ears == "tufted":
            p.stroke([(hx + 2, hy - 18), (hx + 3, hy - 23)], "#2a1f1a", 1.4)
            p.stroke([(hx - 6, hy - 18), (hx - 5, hy - 23)], "#2a1f1a", 1.4)
    elif ears == "round":
        for dx in (-6, 3):
            p.shape(E((hx + dx, hy - 9), 3.6), body, line=1.2)
    if f.get("horns"):
        p.shape([(hx - 6, hy - 6), (hx - 14, hy - 16), (hx - 10, hy - 22), (hx - 4, hy - 10)], "#efe3c8")
        p.shape([(hx + 2, hy - 7), (hx + 10, hy - 18), (hx + 14, hy - 16), (hx + 6, hy - 5)], "#efe3c8")
    if f.get("beak"):  # an eagle's head: white feathers and a hooked beak
        p.shape(E((hx + 2, hy), 10 * k, 9 * k), "#fff6d6")
        p.shape([(hx + 8, hy - 4), (hx + 20, hy + 1), (hx + 15, hy + 7), (hx + 9, hy + 4)], "#f1c375", smooth=False, line=1.0)
        p.dot((hx + 6, hy - 3), 1.8, "#1a1020")
        return
    snout = 16 if not f.get("rat") else 18
    p.shape([(hx - 9, hy - 6), (hx + 4, hy - 9), (hx + snout * 0.8, hy - 1), (hx + snout, hy + 4), (hx + 6, hy + 9),
             (hx - 8, hy + 7)], body)
    if f.get("mask"):
        p.shape([(hx - 4, hy - 5), (hx + 10, hy - 6), (hx + 11, hy - 1), (hx - 4, hy)], "#1a1020", line=0)
        p.dot((hx + 6, hy - 3), 1.5, accent)
    else:
        p.dot((hx + 6, hy - 3), 1.8, "#1a1020")
        p.dot((hx + 6.5, hy - 3.6), 0.6, "#ffffff")
    p.dot((hx + snout, hy + 3.5), 1.6, "#1a1020")
    if f.get("tusks"):
        p.shape([(hx + 10, hy + 6), (hx + 16, hy), (hx + 13, hy + 8)], "#fff6d6", smooth=False, line=1.0)
    if f.get("bell"):
        p.stroke([(hx - 10, hy + 10), (hx + 2, hy + 12)], "#9b804f", 2.2)
        p.shape([(hx - 6, hy + 12), (hx - 2, hy + 12), (hx + 2, hy + 22), (hx - 10, hy + 22)], accent)


def _falcon(p, body, accent, f):
    """A falcon stooping: long swept wings, a forked tail, a hooked beak."""
    E = p.ellipse
    cx, cy = 50, 54
    p.shape([(cx - 12, cy + 4), (cx - 30, cy + 14), (cx - 38, cy + 10), (cx - 30, cy + 20), (cx - 12, cy + 10)],
            F.darken(body, 0.2))
    p.shape([(cx - 4, cy - 4), (cx - 44, cy - 26), (cx - 36, cy - 20), (cx - 46, cy - 14), (cx - 10, cy + 6)],
            F.darken(body, 0.25), light=accent)
    p.shape(E((cx, cy), 18, 10, turn=-0.25), body, light=accent)
    p.flat(E((cx + 2, cy + 4), 11, 4, turn=-0.25), F.lighten(body, 0.45), opacity=0.8)
    p.shape([(cx - 2, cy - 6), (cx - 30, cy - 44), (cx - 20, cy - 38), (cx - 24, cy - 48), (cx + 8, cy - 6)], body,
            light=accent)
    hx, hy = cx + 16, cy - 10
    p.shape(E((hx, hy), 8, 7), body)
    p.flat([(hx - 2, hy - 1), (hx + 6, hy - 2), (hx + 4, hy + 5)], "#1a1020", opacity=0.85, smooth=False)
    p.shape([(hx + 6, hy - 3), (hx + 14, hy), (hx + 10, hy + 5), (hx + 7, hy + 2)], "#f1c375", smooth=False, line=1.0)
    p.dot((hx + 3, hy - 2), 1.8, accent)
    if f.get("bolt"):
        p.shape([(cx - 6, cy + 16), (cx, cy + 26), (cx - 3, cy + 27), (cx + 4, cy + 38), (cx - 4, cy + 26),
                 (cx - 1, cy + 25)], accent, smooth=False, line=1.0)
        p.glow((cx + 2, cy + 28), 10, accent, 0.6)


def _bird(p, body, accent, f):
    E = p.ellipse
    small = 0.85 if f.get("small") else 1.0
    cx, cy = 48, 52
    if f.get("flame"):
        p.glow((cx, cy), 44, accent, 0.5)
        for i in range(3):
            p.shape([(cx - 12, cy + 6 + i * 3), (cx - 34 - i * 6, cy + 18 + i * 8), (cx - 22, cy + 10 + i * 3)], accent if i % 2 else body)
    p.shape([(cx - 6, cy - 6), (cx - 34, cy - 34), (cx - 24, cy - 16), (cx - 36, cy - 18), (cx - 14, cy + 4)],
            F.darken(body, 0.15))
    p.shape(E((cx, cy), 16 * small, 13 * small), body)
    p.shape([(cx - 2, cy - 4), (cx - 26, cy - 40), (cx - 8, cy - 30), (cx - 16, cy - 44), (cx + 8, cy - 8)], body)
    hx, hy = cx + 14 * small, cy - 12 * small
    if f.get("owl"):
        p.shape(E((cx + 4, cy - 8), 14, 12), body)
        for dx in (-2, 8):
            p.shape(E((cx + dx, cy - 10), 4.6), "#fff6d6", line=1.0)
            p.dot((cx + dx + 1, cy - 10), 2.2, "#1a1020")
        p.shape([(cx + 2, cy - 5), (cx + 6, cy - 5), (cx + 4, cy)], "#f1c375", smooth=False, line=0.8)
        p.shape([(cx - 6, cy - 18), (cx - 2, cy - 26), (cx, cy - 18)], body, smooth=False, line=1.0)
        p.shape([(cx + 8, cy - 18), (cx + 12, cy - 26), (cx + 14, cy - 18)], body, smooth=False, line=1.0)
        p.glow((cx + 20, cy - 24), 10, accent, 0.7)
        return
    p.shape(E((hx, hy), 8 * small), body)
    p.shape([(hx + 6, hy - 3), (hx + 16, hy + 1), (hx + 6, hy + 4)], "#f1c375", smooth=False, line=1.0)
    p.dot((hx + 3, hy - 2), 1.6, "#1a1020")
    if f.get("crest"):
        p.shape([(hx - 4, hy - 6), (hx - 10, hy - 18), (hx, hy - 8), (hx + 2, hy - 16), (hx + 3, hy - 7)], accent, smooth=False)
    if f.get("bolt"):
        p.shape([(cx - 6, cy + 16), (cx, cy + 26), (cx - 3, cy + 27), (cx + 4, cy + 38), (cx - 4, cy + 26),
                 (cx - 1, cy + 25)], accent, smooth=False, line=1.0)
    p.shape([(cx - 10, cy + 8), (cx - 26, cy + 20), (cx - 14, cy + 12)], F.darken(body, 0.2), smooth=False)


def _dragon(p, body, accent, f):
    E = p.ellipse
    cx, cy = 46, 58
    wing = "#f3e3b8" if f.get("feathered") else F.mix(body, accent, 0.3)
    p.shape([(cx - 4, cy - 8), (cx - 30, cy - 44), (cx - 18, cy - 30), (cx - 28, cy - 28), (cx - 8, cy)], wing)
    p.shape(p.tube([(cx - 14, cy + 2), (16, cy + 8), (8, cy - 2)], [7, 4, 2]), body, line=1.2)
    for x in (cx - 6, cx + 8):
        p.shape(p.tube([(x, cy + 6), (x + 2, cy + 24)], 4.6), F.darken(body, 0.12), line=1.0)
    p.shape(E((cx, cy), 17, 11), body)
    if f.get("bones"):
        for i in range(4):
            p.stroke([(cx - 10 + i * 6, cy - 6), (cx - 8 + i * 6, cy + 6)], F.darken(body, 0.35), 1.4)
        p.glow((cx, cy), 22, accent, 0.4)
    p.shape([(cx, cy - 6), (cx - 18, cy - 46), (cx - 2, cy - 34), (cx - 6, cy - 50), (cx + 12, cy - 10)], wing)
    p.shape(p.tube([(cx + 12, cy - 4), (cx + 20, cy - 18)], [8, 7]), body, line=1.2)
    hx, hy = cx + 24, cy - 22
    p.shape(E((hx, hy), 7.5, 6.5), body)
    if f.get("beak"):
        p.shape([(hx + 5, hy - 3), (hx + 15, hy + 2), (hx + 6, hy + 5)], "#f1c375", smooth=False, line=1.0)
    else:
        p.shape([(hx + 2, hy - 3), (hx + 14, hy + 1), (hx + 12, hy + 5), (hx + 2, hy + 4)], body)
        p.shape([(hx - 4, hy - 5), (hx - 10, hy - 14), (hx - 1, hy - 6)], F.darken(body, 0.2), smooth=False, line=1.0)
    p.dot((hx + 3, hy - 2), 1.7, accent if f.get("bones") else "#1a1020")


def _serpent(p, body, accent, f):
    pts = [(14, 82), (30, 88), (48, 80), (56, 66), (50, 54), (56, 42), (68, 36)]
    if f.get("legs"):
        pts = [(10, 70), (26, 78), (44, 80), (60, 76), (72, 68)]
        for x in (30, 54):
            p.shape(p.tube([(x, 78), (x - 4, 90)], 4.4), F.darken(body, 0.2), line=1.0)
    p.shape(p.tube(pts, [3, 7, 9, 9, 9, 8, 8][:len(pts)]), body, light=accent)
    for a, b in zip(pts[1::2], pts[2::2]):
        p.dot(F.lerp(a, b, 0.5), 2, accent, 0.9)
    hx, hy = pts[-1]
    p.shape(p.ellipse((hx + 4, hy - 1), 8, 6), body)
    p.dot((hx + 6, hy - 3), 1.7, "#1a1020")
    if f.get("bolt"):
        p.glow((hx, hy), 30, accent, 0.5)
        p.stroke([(hx - 2, hy - 8), (hx + 2, hy - 16), (hx - 2, hy - 18), (hx + 2, hy - 26)], accent, 1.8)
    if f.get("flame"):
        p.glow((40, 70), 34, accent, 0.5)
        for x in (28, 44, 60):
            p.shape([(x - 3, 74), (x, 62), (x + 3, 74)], accent, smooth=False, line=0.8)


def _bat(p, body, accent, f):
    cx, cy = 50, 52
    for side in (-1, 1):
        p.shape([(cx, cy - 4), (cx + side * 20, cy - 22), (cx + side * 40, cy - 14), (cx + side * 34, cy + 2),
                 (cx + side * 26, cy - 2), (cx + side * 18, cy + 6), (cx + side * 6, cy + 4)],
                F.mix(body, "#1a1020", 0.2), smooth=False)
    p.shape(p.ellipse((cx, cy + 2), 9, 12), body)
    p.shape([(cx - 6, cy - 8), (cx - 8, cy - 18), (cx - 2, cy - 10)], body, smooth=False, line=1.0)
    p.shape([(cx + 2, cy - 10), (cx + 8, cy - 18), (cx + 6, cy - 8)], body, smooth=False, line=1.0)
    p.dot((cx + 4, cy - 3), 1.6, accent)
    p.dot((cx - 2, cy - 3), 1.6, accent)


def _crab(p, body, accent, f):
    E = p.ellipse
    cx, cy = 50, 70
    for i in range(3):
        for side in (-1, 1):
            p.stroke([(cx + side * 10, cy + 2 + i * 3), (cx + side * (20 + i * 3), cy + 6 + i * 2),
                      (cx + side * (24 + i * 3), cy + 18)], F.darken(body, 0.25), 3)
    p.shape(E((cx, cy), 20, 12), body)
    for side in (-1, 1):
        p.shape(p.tube([(cx + side * 14, cy - 4), (cx + side * 24, cy - 16)], 4), body, line=1.0)
        p.shape([(cx + side * 22, cy - 14), (cx + side * 34, cy - 24), (cx + side * 30, cy - 30), (cx + side * 24, cy - 24),
                 (cx + side * 18, cy - 22)], body)
    for dx in (-4, 4):
        p.stroke([(cx + dx, cy - 10), (cx + dx, cy - 18)], F.darken(body, 0.3), 1.6)
        p.dot((cx + dx, cy - 19), 2.2, "#1a1020")
    p.shape(E((cx - 6, cy - 2), 4), accent, line=0.8)


def _ray(p, body, accent, f):
    cx, cy = 50, 54
    p.glow((cx, cy), 46, accent, 0.45)
    p.shape([(cx + 22, cy - 2), (cx, cy - 18), (cx - 30, cy - 24), (cx - 16, cy), (cx - 30, cy + 16), (cx, cy + 12)], body,
            light=accent)
    p.stroke([(cx - 16, cy), (cx - 44, cy + 4)], body, 2.2)
    for dx, dy in [(-10, -8), (0, -4), (6, 4), (-6, 6)]:
        p.dot((cx + dx, cy + dy), 1.5, "#fff6d6")
    p.dot((cx + 14, cy - 3), 1.7, "#fff6d6")


def _spirit(p, body, accent, f):
    cx, cy = 50, 56
    p.glow((cx, cy), 42, accent, 0.5)
    p.shape([(cx - 14, cy + 30), (cx - 16, cy + 4), (cx - 10, cy - 18), (cx + 4, cy - 24), (cx + 16, cy - 10),
             (cx + 14, cy + 14), (cx + 8, cy + 32), (cx, cy + 26)], body, light="#ffffff")
    for ang in (-0.7, 0.0, 0.7):
        p.shape(p.ellipse((cx + 4 + 14 * math.sin(ang), cy - 26 - 8 * math.cos(ang)), 6, 3, steps=12, turn=ang - 1.57),
                "#6fae4a", line=1.0)
    p.dot((cx + 6, cy - 6), 2.2, "#1a1020")
    p.dot((cx - 2, cy - 6), 2.0, "#1a1020")


def _mushroom(p, body, accent, f):
    cx = 50
    p.shape([(cx - 10, 90), (cx - 8, 60), (cx + 8, 60), (cx + 10, 90)], "#f4ead2")
    p.shape([(cx - 30, 62), (cx - 24, 40), (cx, 30), (cx + 24, 40), (cx + 30, 62)], body, light=accent)
    for dx, dy in [(-14, 48), (0, 40), (14, 50), (-4, 54)]:
        p.dot((cx + dx, dy), 3, accent)
    p.dot((cx + 3, 72), 1.8, "#1a1020")
    p.dot((cx - 3, 72), 1.8, "#1a1020")
    for dx, dy in [(-30, 30), (28, 24), (34, 44)]:
        p.dot((cx + dx, dy), 1.6, accent, 0.8)


PLANS = {"beast": _beast, "bird": _bird, "falcon": _falcon, "dragon": _dragon, "serpent": _serpent, "bat": _bat, "crab": _crab,
         "ray": _ray, "spirit": _spirit, "mushroom": _mushroom}


# Plans that stand on the ground; the others hover above their shadow.
GROUNDED = ("beast", "crab", "mushroom", "dragon")


def familiar_svg(hero):
    plan, body, accent, features = FAMILIARS[hero]
    pen = F.Pen(1.0, "f")
    # the shadow the light from the upper right throws to the lower left
    grounded = plan in GROUNDED or features.get("legs")
    pen.raw('<ellipse cx="46" cy="%s" rx="%s" ry="%s" fill="#000000" opacity="%s"/>' % (
        92 if grounded else 95, 30 if grounded else 18, 4.5 if grounded else 3, 0.32 if grounded else 0.18))
    PLANS[plan](pen, body, accent, features)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="416" height="416" viewBox="4 8 90 90">\n%s\n</svg>\n'
            % pen.markup())


assert set(FAMILIARS) == set(H.HEROES)
