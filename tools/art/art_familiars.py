"""The heroes' familiars: one small creature per hero, facing right, on a
transparent 100 x 100 square, in the same cel style as the heroes.

Every creature has its own body plan, so that its silhouette alone tells it
apart at the arena's size (80 px): the masked cat sits, the lynx crouches to
pounce, the otter stands up, the bell bear sits on its haunches, the aurochs
carries a shoulder hump under long horns, the trickster fox fans three tails,
the winged fox is in flight, the salamander sprawls low. Only the frost wolf
and the griffin share the trotting beast, and the griffin's wings and eagle's
head set it apart.
Flyers and floaters are drawn without ground contact.
"""

import math

import art_figures as F
import art_heroes as H

# hero: (plan, body colour, accent, features)
FAMILIARS = {
    "ignis": ("bird", "#ff7346", "#ffc178", {"flame": True, "crest": True}),        # phoenix
    "slyva": ("beast", "#cfefff", "#79d9ff", {"ruff": True}),                      # frost wolf
    "morwen": ("dragon", "#e8e4d0", "#98d84f", {"bones": True}),                   # bone dragon
    "kage": ("cat", "#574a78", "#ad86ff", {}),                                     # masked cat, sitting
    "aurea": ("griffin", "#e8c27a", "#fff6d6", {}),                               # griffin, rearing
    "volt": ("serpent", "#65c9ff", "#e17bff", {"bolt": True}),                     # thunder serpent
    "thrag": ("falcon", "#4d7fa8", "#c5efff", {"bolt": True}),                     # storm falcon
    "bombur": ("boar", "#b28a5a", "#ff7346", {}),                                  # clockwork boar
    "elowen": ("spirit", "#b7e58a", "#ffe2a1", {"leaves": True}),                  # grove spirit
    "vlad": ("bat", "#7a2436", "#f05b79", {}),                                     # crimson bat
    "rune": ("hedgehog", "#8f9aa8", "#8fe3ff", {}),                                # rune spine
    "pest": ("rat", "#8a8a70", "#98d84f", {}),                                     # plague rat
    "lyra": ("winged_fox", "#f08a3c", "#9fdcff", {}),                              # winged fox, in flight
    "orin": ("crab", "#e0684a", "#79d9ff", {}),                                    # reef crab
    "saira": ("trickster_fox", "#5e4484", "#f05b79", {}),                          # trickster fox, three tails
    "bran": ("bear", "#7a5232", "#e0b45c", {}),                                    # bell bear, sitting up
    "nima": ("mushroom", "#98d84f", "#fff6d6", {}),                                # spore creature
    "eid": ("owl", "#b49a7a", "#e17bff", {}),                                      # owlet
    "solan": ("lion", "#e8b45a", "#ff9a3c", {}),                                   # sun lion
    "vesna": ("lynx", "#c8a070", "#4c8a3a", {}),                                   # forest lynx, crouching
    "nyxar": ("ray", "#3a2f6e", "#e17bff", {}),                                    # star ray
    "selene": ("otter", "#6e8c84", "#62d6ac", {}),                                 # spirit otter, upright
    "ragnar": ("aurochs", "#4a3428", "#f05b79", {}),                               # aurochs
    "iskra": ("salamander", "#ff7346", "#ffc178", {}),                             # fire salamander
}

EYE = "#1a1020"


def _limb(p, hip, foot, w, tone, knee=None):
    """A leg from a thick haunch through the knee to a paw, not a stick."""
    knee = knee or ((hip[0] + foot[0]) / 2, (hip[1] + foot[1]) / 2)
    p.shape(p.tube([hip, knee, foot], [w * 2.0, w * 1.2, w]), tone, line=1.1)
    p.shape(p.ellipse((foot[0] + 1.5, foot[1] + 1), w * 0.95, w * 0.6), F.darken(tone, 0.2), line=1.0)


def _eye(p, at, r=1.8, color=EYE):
    p.dot(at, r, color)
    p.dot((at[0] + r * 0.3, at[1] - r * 0.35), r * 0.35, "#ffffff")


def _plume(base, tip, width):
    """A bushy tail or feather: an outline swelling from its base to a
    rounded tip."""
    dx, dy = tip[0] - base[0], tip[1] - base[1]
    length = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    def at(t, side):
        return (base[0] + dx * t + nx * side, base[1] + dy * t + ny * side)
    return [at(0, 0.4), at(0.35, 0.9), at(0.7, 1.0), at(0.92, 0.6), tip, at(0.92, -0.6), at(0.7, -1.0),
            at(0.35, -0.9), at(0, -0.4)]


def _beast(p, body, accent, f):
    """A four-legged beast trotting: the frost wolf with its bushy tail and a
    ruff of ice."""
    E = p.ellipse
    cy, hx, hy = 62, 74, 50
    p.shape([(28, cy - 2), (10, cy - 16), (6, cy - 30), (16, cy - 26), (26, cy - 12), (34, cy - 6)], body)
    p.shape([(8, cy - 28), (6, cy - 32), (14, cy - 28)], "#ffffff", smooth=False, line=1.0)
    leg = 5.2

    def limb(x, tone, back):
        # a thick haunch tapering through the knee to a paw, not a stick
        knee = (x + (2 if back else 0), (cy + 88) / 2 - 1)
        p.shape(p.tube([(x + 1, cy + 2), knee, (x + 2, 88)], [leg * 2.0, leg * 1.2, leg * 1.0]), tone, line=1.1)
        p.shape(E((x + 4, 89.5), leg * 0.95, leg * 0.6), F.darken(tone, 0.2), line=1.0)

    for x in (36, 62):
        limb(x + 3, F.darken(body, 0.25), True)
    p.shape(E((48, cy), 20, 14), body)
    # the belly catches the light bounced off the ground; the back is in shade
    p.flat(E((50, cy + 6), 13, 5), F.lighten(body, 0.3), opacity=0.7)
    p.flat(E((44, cy - 8), 14, 4, turn=-0.1), F.darken(body, 0.25), opacity=0.55)
    for x in (32, 58):
        limb(x, body, False)
    if f.get("ruff"):
        p.shape([(hx - 12, hy - 6), (hx - 16, hy + 8), (hx - 6, hy + 16), (hx + 4, hy + 12)], "#ffffff")
        for dx in (-14, -9, -4):
            p.shape([(hx + dx - 2, hy + 10), (hx + dx, hy + 17), (hx + dx + 2, hy + 10)], accent, smooth=False, line=0.8)
    for dx in (-6, 2):
        p.shape([(hx + dx - 3, hy - 6), (hx + dx, hy - 18), (hx + dx + 4, hy - 6)], body, smooth=False, line=1.2)
    snout = 16
    p.shape([(hx - 9, hy - 6), (hx + 4, hy - 9), (hx + snout * 0.8, hy - 1), (hx + snout, hy + 4), (hx + 6, hy + 9),
             (hx - 8, hy + 7)], body)
    _eye(p, (hx + 6, hy - 3), 1.8, "#2a6fa0")
    p.dot((hx + snout, hy + 3.5), 1.6, "#1a1020")


def _griffin(p, body, accent, f):
    """A griffin rearing: a lion's hindquarters planted, the body raised, both
    wings spread high, scaly forelegs reaching with talons and an eagle's
    white head with a hooked beak."""
    E = p.ellipse
    feather, talon, far = "#fff6d6", "#f1c375", F.darken(body, 0.28)
    p.shape([(50, 50), (36, 38), (14, 24), (26, 28), (14, 16), (30, 22), (28, 12), (42, 26), (56, 46)],
            F.darken(feather, 0.22), light="#ffffff")
    p.shape(p.tube([(36, 78), (22, 80), (14, 72), (14, 64)], 2.6), body, line=1.0)
    p.shape(E((14, 62), 4, 4.4), accent, line=1.0)
    _limb(p, (46, 76), (50, 88), 5, far, knee=(54, 82))
    p.shape(p.tube([(60, 56), (70, 54), (76, 58)], [4.4, 3.4, 3]), F.darken(talon, 0.3), line=1.0)
    p.shape(p.tube([(42, 74), (50, 62), (58, 50)], [22, 19, 15]), body, light=F.lighten(body, 0.45))
    p.flat(p.tube([(48, 76), (55, 64), (61, 54)], [8, 7, 5]), F.lighten(body, 0.3), opacity=0.7)
    _limb(p, (38, 76), (40, 89), 5.4, body, knee=(44, 83))
    p.shape(p.tube([(60, 60), (70, 64), (78, 62)], [4.4, 3.4, 3]), talon, line=1.0)
    for at, dy in (((76, 58), -2), ((78, 62), 2)):
        for k in (-1, 0, 1):
            p.stroke([at, (at[0] + 4, at[1] + k * 2 + dy * 0.5), (at[0] + 5, at[1] + k * 2 + dy)], "#2a1f1a", 1.0)
    p.shape([(54, 52), (48, 34), (40, 14), (50, 22), (52, 10), (58, 24), (66, 16), (64, 40), (60, 54)], feather,
            light="#ffffff")
    for t in (0.3, 0.6):
        p.stroke([(58, 48), F.lerp((44, 16), (64, 20), t)], F.darken(feather, 0.3), 0.9)
    hx, hy = 70, 38
    p.shape(p.tube([(60, 50), (66, 42)], [12, 10]), feather, line=1.1)
    p.shape(E((hx, hy), 9, 8), feather, light="#ffffff")
    p.shape([(hx - 5, hy - 5), (hx - 11, hy - 12), (hx - 3, hy - 8)], feather, smooth=False, line=1.0)
    p.shape([(hx + 6, hy - 4), (hx + 17, hy), (hx + 13, hy + 6), (hx + 7, hy + 3)], talon, smooth=False, line=1.0)
    _eye(p, (hx + 3, hy - 2), 1.8)


def _feathered_wing(p, root, wrist, tips, back, tone, accent):
    """A wing from its root at the body through the wrist to a fan of
    primaries, each feather ending in its own rounded tip, with a pale band
    of coverts along the leading edge."""
    edge = [root, wrist]
    for a, b in zip(tips, tips[1:]):
        edge += [a, F.lerp(F.lerp(a, b, 0.5), wrist, 0.22)]
    edge += [tips[-1], back]
    p.shape(edge, tone, light=F.lighten(tone, 0.5), depth=5)
    for tip in tips[1:]:
        p.stroke([F.lerp(wrist, tip, 0.35), F.lerp(wrist, tip, 0.9)], F.darken(tone, 0.35), 1.0, 0.9)
    middle = tips[len(tips) // 2]
    p.shape([root, wrist, F.lerp(wrist, middle, 0.3), F.lerp(root, back, 0.45)], F.mix(tone, accent, 0.35),
            light=F.lighten(tone, 0.6), smooth=False, line=0.9)


def _falcon(p, body, accent, f):
    """A storm falcon stooping: both wings raised in a fan of primaries, a
    barred breast, a forked tail, a hooked beak over a dark moustache."""
    E = p.ellipse
    cx, cy = 50, 56
    _feathered_wing(p, (cx - 4, cy - 2), (cx - 30, cy - 18),
                    [(cx - 42, cy - 28), (cx - 44, cy - 20), (cx - 42, cy - 12), (cx - 37, cy - 5), (cx - 31, cy)],
                    (cx - 12, cy + 6), F.darken(body, 0.3), accent)
    p.shape([(cx - 12, cy + 4), (cx - 32, cy + 12), (cx - 40, cy + 8), (cx - 34, cy + 16), (cx - 40, cy + 22),
             (cx - 30, cy + 20), (cx - 12, cy + 10)], F.darken(body, 0.2), smooth=False)
    p.shape(E((cx, cy), 18, 10, turn=-0.25), body, light=accent)
    breast = F.lighten(body, 0.6)
    p.shape(E((cx + 4, cy + 3), 11, 5.5, turn=-0.25), breast, line=0.8)
    for k in range(4):  # the bars of the breast
        x = cx - 2 + k * 4
        p.stroke([(x, cy + 1 - k * 0.8), (x + 2, cy + 4 - k * 0.8)], F.darken(body, 0.1), 1.0, 0.8)
    _feathered_wing(p, (cx + 2, cy - 6), (cx - 12, cy - 26),
                    [(cx - 30, cy - 40), (cx - 22, cy - 46), (cx - 12, cy - 46), (cx - 2, cy - 41), (cx + 7, cy - 33)],
                    (cx + 10, cy - 8), body, accent)
    hx, hy = cx + 16, cy - 10
    p.shape(E((hx, hy), 8, 7), body, light=accent)
    p.flat([(hx - 1, hy - 1), (hx + 5, hy - 2), (hx + 2, hy + 6)], "#1a1020", opacity=0.85, smooth=False)
    p.shape([(hx + 6, hy - 3), (hx + 14, hy), (hx + 10, hy + 5), (hx + 7, hy + 2)], "#f1c375", smooth=False, line=1.0)
    p.dot((hx + 3, hy - 2.5), 2.0, "#fff6d6")
    p.dot((hx + 3.5, hy - 2.5), 1.1, EYE)
    if f.get("bolt"):
        for dx in (-2, 4):
            p.stroke([(cx + dx, cy + 8), (cx + dx + 1, cy + 14)], "#f1c375", 1.6)
        _bolt(p, (cx - 1, cy + 13), 22, accent)


def _bird(p, body, accent, f):
    """The phoenix rising: wings raised in a V, a crest of flame and three long
    tail plumes trailing fire."""
    E = p.ellipse
    cx, cy = 50, 58
    hot = "#ffe27a"
    p.glow((cx, cy), 44, accent, 0.5)
    for i, tip in enumerate(((14, 88), (26, 93), (8, 76))):
        p.shape(_plume((cx - 8, cy + 8), tip, 10 - i * 2), body if i != 1 else F.darken(body, 0.15), light=hot)
        p.shape(_plume(F.lerp((cx - 8, cy + 8), tip, 0.6), tip, 5), hot, line=0.8)
    p.shape([(cx - 4, cy - 4), (cx - 26, cy - 22), (cx - 40, cy - 38), (cx - 28, cy - 34), (cx - 32, cy - 44),
             (cx - 18, cy - 32), (cx - 16, cy - 42), (cx - 6, cy - 24), (cx + 2, cy - 8)], F.darken(body, 0.22), light=hot)
    p.shape(E((cx, cy), 13, 11, turn=-0.5), body, light=hot)
    p.flat(E((cx + 3, cy + 3), 7, 4, turn=-0.5), hot, opacity=0.8)
    p.shape([(cx + 2, cy - 6), (cx + 4, cy - 28), (cx + 2, cy - 42), (cx + 10, cy - 33), (cx + 14, cy - 44),
             (cx + 18, cy - 30), (cx + 26, cy - 36), (cx + 16, cy - 10)], body, light=hot)
    hx, hy = cx + 16, cy - 8
    p.shape(E((hx, hy), 7), body, light=hot)
    p.shape([(hx + 5, hy - 2), (hx + 14, hy + 2), (hx + 5, hy + 4)], "#f1c375", smooth=False, line=1.0)
    _eye(p, (hx + 2.5, hy - 1.5), 1.6)
    for dx, top in ((-4, 16), (0, 20), (4, 15)):
        p.shape([(hx + dx - 2.4, hy - 4), (hx + dx - 1, hy - top), (hx + dx + 2.4, hy - 5)], accent if dx else hot,
                smooth=False, line=0.9)


def _dragon(p, body, accent, f):
    """A bone dragon in flight: a skull with a green fire in its socket, a
    ribcage over a dark hollow, wing bones with torn membranes and a tail of
    vertebrae."""
    E = p.ellipse
    cx, cy = 46, 54
    membrane, hollow = F.mix("#2c3a24", accent, 0.35), "#2a2230"
    for far, (root, tips) in enumerate((((cx + 2, cy - 6), ((20, 20), (10, 34), (12, 48))),
                                        ((cx - 4, cy - 4), ((8, 12), (4, 26), (6, 40))))):
        elbow = F.add(root, (-10, -20))
        pts = [root, elbow] + list(tips) + [(root[0] - 12, root[1] + 4)]
        p.flat(pts, membrane, opacity=0.5 if far else 0.7, smooth=False)
        p.stroke([root, elbow], body, 3.0 if not far else 2.2)
        for tip in tips:
            p.stroke([elbow, tip], F.darken(body, 0.15 if not far else 0.35), 1.6)
    spine = [(12, 76), (20, 70), (28, 66), (36, 62)]
    for i, at in enumerate(spine):
        p.shape(E(at, 1.6 + i * 0.6, 1.4 + i * 0.5), body, line=0.9)
    p.shape(E((cx, cy + 2), 14, 9), hollow, line=1.0)
    p.glow((cx, cy + 2), 14, accent, 0.55)
    for i in range(5):
        x = cx - 9 + i * 4.5
        p.stroke([(x, cy - 5), (x - 1.5, cy + 3), (x + 1, cy + 10)], body, 1.8)
    p.stroke([(cx - 12, cy - 6), (cx + 12, cy - 8)], body, 2.6)
    for x in (cx - 6, cx + 8):
        p.stroke([(x, cy + 8), (x - 3, cy + 18), (x + 1, cy + 24)], body, 2.4)
        p.stroke([(x + 1, cy + 24), (x + 5, cy + 25)], body, 1.6)
    for i, at in enumerate(((cx + 14, cy - 10), (cx + 18, cy - 16), (cx + 21, cy - 22))):
        p.shape(E(at, 3.2, 2.8), body, line=0.9)
    hx, hy = cx + 28, cy - 26
    p.shape([(hx - 8, hy - 4), (hx - 2, hy - 8), (hx + 6, hy - 6), (hx + 16, hy - 1), (hx + 15, hy + 3), (hx + 4, hy + 4),
             (hx - 6, hy + 5)], body, light="#ffffff")
    p.shape([(hx - 6, hy - 5), (hx - 14, hy - 12), (hx - 4, hy - 7)], F.darken(body, 0.2), smooth=False, line=1.0)
    p.shape(E((hx + 1, hy - 1.5), 3, 2.4), hollow, line=0.8)
    p.glow((hx + 1, hy - 1.5), 6, accent, 0.9)
    p.dot((hx + 1.4, hy - 1.5), 1.2, accent)
    for x in (hx + 7, hx + 10, hx + 13):
        p.stroke([(x, hy + 2.5), (x, hy + 5)], body, 1.0)
    p.stroke([(hx + 4, hy + 5.5), (hx + 15, hy + 4)], F.darken(body, 0.3), 1.0)


def _bolt(p, top, size, color):
    """A zigzag lightning bolt hanging from `top`."""
    x, y = top
    k = size / 22.0
    p.shape([(x, y), (x + 7 * k, y), (x + 3 * k, y + 8 * k), (x + 8 * k, y + 8 * k), (x - 2 * k, y + 22 * k),
             (x + 1 * k, y + 11 * k), (x - 4 * k, y + 11 * k)], color, smooth=False, line=1.0, light="#ffffff")
    p.glow((x + 2 * k, y + 11 * k), size * 0.7, color, 0.6)


def _serpent(p, body, accent, f):
    """The thunder serpent rearing: an S of coils with a bright belly, a
    zigzag stripe, swept horns, a fin along the neck and sparks at its jaw."""
    pts = [(14, 82), (30, 88), (48, 80), (56, 66), (50, 54), (56, 42), (66, 34)]
    p.glow((60, 36), 30, accent, 0.45)
    fin = [(48, 58), (44, 48), (50, 40), (54, 46), (52, 52)]
    p.shape(fin, F.mix(body, accent, 0.5), line=1.0)
    p.shape(p.tube(pts, [3, 7, 10, 11, 10, 9, 8]), body, light=F.lighten(body, 0.6))
    p.flat(p.tube([(32, 90), (48, 83), (58, 68), (53, 56), (59, 44)], [2, 3.4, 4, 3.4, 3]), F.lighten(body, 0.55),
           opacity=0.8)
    zig = [F.lerp(a, b, t) for a, b in zip(pts, pts[1:]) for t in (0.0, 0.5)]
    p.stroke([(x + (2 if i % 2 else -2), y - (1 if i % 2 else -1)) for i, (x, y) in enumerate(zig[1:])], accent, 1.6)
    hx, hy = 70, 32
    p.shape([(hx - 6, hy - 4), (hx + 2, hy - 7), (hx + 12, hy - 3), (hx + 14, hy + 2), (hx + 4, hy + 5), (hx - 6, hy + 4)],
            body, light=F.lighten(body, 0.6))
    for dx in (-4, 1):
        p.shape([(hx + dx, hy - 5), (hx + dx - 7, hy - 14), (hx + dx + 3, hy - 6)], "#f1f6ff", smooth=False, line=0.9)
    _eye(p, (hx + 4, hy - 2), 1.7, "#ffe27a")
    p.stroke([(hx + 14, hy + 2), (hx + 18, hy + 5), (hx + 16, hy + 7), (hx + 21, hy + 10)], accent, 1.4)
    if f.get("bolt"):
        _bolt(p, (hx + 12, hy - 18), 12, accent)


def _bat(p, body, accent, f):
    """The crimson bat in a glide: wings spread in scalloped panels between
    long finger bones, lit from above and dark below; a furred body, tall ears
    with pink insides, fangs and glowing eyes, claws tucked under."""
    E = p.ellipse
    cx, cy = 52, 48
    bone = F.lighten(body, 0.35)
    for side, tone in ((-1, F.darken(body, 0.3)), (1, F.mix(body, "#1a1020", 0.1))):
        wrist = (cx + side * 24, cy - 22)
        tips = [(cx + side * 44, cy - 20), (cx + side * 45, cy - 2), (cx + side * 36, cy + 12), (cx + side * 18, cy + 14)]
        edge = [wrist, tips[0]]
        for a, b in zip(tips, tips[1:]):  # the membrane sags between the fingers
            mid = F.lerp(a, b, 0.5)
            edge += [F.add(mid, (-side * 5, -1)), b]
        p.shape([(cx + side * 5, cy - 8)] + edge + [(cx + side * 7, cy + 10)], tone,
                light=F.lighten(body, 0.55), shade=F.darken(body, 0.55), smooth=False, depth=6)
        p.stroke([(cx + side * 6, cy - 6), wrist], bone, 2.4)
        for tip in tips[:3]:
            p.stroke([wrist, tip], bone, 1.2, 0.9)
        p.shape([F.add(wrist, (-1.5, -1)), F.add(wrist, (side * 2, -5)), F.add(wrist, (1.5, -1))], "#f3e6e0",
                smooth=False, line=0.8)
    far = F.darken(body, 0.2)
    for a, b, c in (((cx - 8, cy - 12), (cx - 12, cy - 30), (cx - 1, cy - 15)), ((cx + 1, cy - 15), (cx + 11, cy - 31), (cx + 8, cy - 12))):
        p.shape([a, b, c], far if a[0] < cx else body, smooth=False, line=1.1)
        p.flat([F.lerp(a, c, 0.25), F.lerp(b, F.lerp(a, c, 0.5), 0.3), F.lerp(a, c, 0.75)], "#f3a6c8", 0.8, smooth=False)
    fur = F.mix(body, "#3a1a14", 0.35)
    p.shape(E((cx, cy + 4), 10, 14), fur, light=F.lighten(fur, 0.5))
    p.flat(E((cx + 1.5, cy + 7), 5.5, 8), F.lighten(fur, 0.3), opacity=0.85)
    for k in range(3):
        p.stroke([(cx - 3 + 3 * k, cy + 2 + k), (cx - 2 + 3 * k, cy + 5 + k)], F.darken(fur, 0.3), 0.8, 0.8)
    p.shape(E((cx + 0.5, cy - 8), 9, 8), body, light=F.lighten(body, 0.5))
    p.shape(E((cx + 2, cy - 4.5), 4.2, 3), F.lighten(body, 0.25), line=0.8)
    p.dot((cx + 1, cy - 5), 0.8, EYE)
    p.dot((cx + 3, cy - 5), 0.8, EYE)
    for dx in (-3.8, 4.2):
        p.glow((cx + dx, cy - 10), 5, accent, 0.9)
        p.shape(E((cx + dx, cy - 10), 2.2, 1.6), accent, line=0.6)
        p.dot((cx + dx + 0.5, cy - 10.4), 0.6, "#ffffff")
    for dx in (0, 4):
        p.shape([(cx + dx - 1.1, cy - 2), (cx + dx + 1.1, cy - 2), (cx + dx, cy + 1.8)], "#ffffff", smooth=False, line=0.5)
    for dx in (-4, 4):
        p.shape(p.tube([(cx + dx, cy + 16), (cx + dx * 1.2, cy + 21)], [3.2, 2.4]), F.darken(fur, 0.2), line=0.9)
        p.stroke([(cx + dx * 1.2 - 1.5, cy + 22), (cx + dx * 1.2 + 1.5, cy + 22)], "#f3e6e0", 1.0)


def _crab(p, body, accent, f):
    """The reef crab raising both claws: jointed legs under a ridged shell
    with a shell and a tuft of weed on it, eyes on stalks."""
    E = p.ellipse
    cx, cy = 50, 70
    for i in range(3):
        for side in (-1, 1):
            tone = F.darken(body, 0.28 + 0.06 * i)
            knee = (cx + side * (21 + i * 3), cy + 2 + i * 2)
            p.shape(p.tube([(cx + side * 10, cy + 2 + i * 3), knee, (cx + side * (26 + i * 3), cy + 19)], [5, 4.2, 2.4]), tone,
                    light=F.lighten(body, 0.3), line=0.9)
            p.dot(knee, 1.6, F.lighten(tone, 0.35))
    p.shape(E((cx, cy + 3), 18, 8), F.darken(body, 0.3), line=1.0)  # the underside
    p.shape(E((cx, cy), 20, 12), body)
    for dx in (-8, 0, 8):  # ridges of the shell
        p.stroke([(cx + dx - 3, cy - 9), (cx + dx, cy - 4), (cx + dx + 3, cy - 9)], F.lighten(body, 0.35), 1.2, 0.8)
    for side in (-1, 1):
        p.shape(p.tube([(cx + side * 14, cy - 4), (cx + side * 24, cy - 16)], 4.4), body, line=1.0)
        p.shape([(cx + side * 22, cy - 14), (cx + side * 34, cy - 24), (cx + side * 30, cy - 30), (cx + side * 24, cy - 24),
                 (cx + side * 18, cy - 22)], body, light=F.lighten(body, 0.5))
        p.stroke([(cx + side * 28, cy - 27), (cx + side * 24, cy - 22)], F.darken(body, 0.45), 1.2)
    for dx in (-4, 4):
        p.stroke([(cx + dx, cy - 10), (cx + dx, cy - 18)], F.darken(body, 0.3), 1.6)
        _eye(p, (cx + dx, cy - 19), 2.2)
    p.shape(E((cx - 7, cy - 1), 4.5, 3.5), "#f4e6cf", line=0.8)  # a shell it carries
    p.stroke([(cx - 9, cy - 2), (cx - 5, cy)], F.darken("#f4e6cf", 0.3), 0.8)
    for k in range(3):  # weed in the tide's colour
        p.stroke([(cx + 8 + k * 2, cy - 8), (cx + 6 + k * 3, cy - 16 - k * 2)], accent, 1.4, 0.9)


def _ray(p, body, accent, f):
    """The star ray gliding: broad wings beating down, the far wing in shade,
    the pale belly showing under the near wing's edge, horn-like fins at the
    head, a whip tail ending in a star, and a constellation on its back."""
    cx, cy = 50, 54
    p.glow((cx, cy), 46, accent, 0.45)
    deep = F.darken(body, 0.35)
    # the whip tail, trailing back and down
    p.shape(p.tube([(cx - 14, cy + 2), (cx - 30, cy + 6), (cx - 42, cy + 14)], [5, 3, 1.6]), deep, line=1.0)
    p.shape([(cx - 46, cy + 10), (cx - 42, cy + 6), (cx - 40, cy + 12), (cx - 34, cy + 14), (cx - 40, cy + 16),
             (cx - 40, cy + 22), (cx - 44, cy + 17), (cx - 50, cy + 18), (cx - 46, cy + 14)], accent, light="#ffffff",
            smooth=False, line=0.9)
    # the far wing, raised and in shade
    p.shape([(cx + 6, cy - 8), (cx - 4, cy - 30), (cx - 16, cy - 38), (cx - 12, cy - 24), (cx - 14, cy - 6)], deep,
            light=F.mix(body, accent, 0.3))
    # the body and the near wing, sweeping down to a curled tip
    p.shape([(cx + 24, cy - 4), (cx + 14, cy - 12), (cx - 2, cy - 12), (cx - 16, cy - 6), (cx - 22, cy + 6),
             (cx - 30, cy + 22), (cx - 20, cy + 24), (cx - 4, cy + 14), (cx + 12, cy + 8)], body, light=accent)
    # the pale belly under the near wing's edge
    p.shape([(cx - 4, cy + 14), (cx - 20, cy + 24), (cx - 28, cy + 22), (cx - 16, cy + 18), (cx - 2, cy + 10)],
            F.lighten(body, 0.55), line=0.8)
    # the head fins
    for dy in (-7, 3):
        p.shape([(cx + 20, cy + dy - 2), (cx + 30, cy + dy - 1), (cx + 28, cy + dy + 3), (cx + 20, cy + dy + 2)], deep,
                light=accent, line=0.9)
    _eye(p, (cx + 16, cy - 6), 1.9, "#fff6d6")
    for i in range(3):
        p.stroke([(cx + 6 - i * 3, cy + 4), (cx + 4 - i * 3, cy + 8)], F.darken(body, 0.4), 0.9)
    # a constellation on the back, its stars joined
    stars = [(cx - 12, cy - 2), (cx - 4, cy - 6), (cx + 4, cy - 4), (cx - 8, cy + 6), (cx + 8, cy + 2)]
    p.stroke(stars[:3] + [stars[4]], F.lighten(accent, 0.4), 0.7, 0.7)
    p.stroke([stars[1], stars[3]], F.lighten(accent, 0.4), 0.7, 0.7)
    for at in stars:
        p.glow(at, 4, accent, 0.8)
        p.dot(at, 1.4, "#fff6d6")


def _spirit(p, body, accent, f):
    """The grove spirit: a leaf-green wisp with a crown of leaves, twig arms
    with a leaf at each hand and a root trailing where its feet would be."""
    cx, cy = 50, 54
    bark, leaf = "#7a5a3a", "#6fae4a"
    p.glow((cx, cy), 42, accent, 0.5)
    p.shape(p.tube([(cx - 4, cy + 24), (cx - 12, cy + 34), (cx - 22, cy + 34), (cx - 28, cy + 28)], [8, 5, 3, 2]), body,
            light="#ffffff")
    for side, hand in ((-1, (cx - 28, cy - 6)), (1, (cx + 28, cy - 10))):
        elbow = (cx + side * 20, cy + 4)
        p.stroke([(cx + side * 10, cy + 2), elbow, hand], bark, 2.2)
        p.shape(p.ellipse(hand, 5, 2.6, steps=12, turn=-0.6 * side), leaf, line=0.9)
    p.shape([(cx - 4, cy + 26), (cx - 14, cy + 6), (cx - 10, cy - 16), (cx + 4, cy - 22), (cx + 16, cy - 10),
             (cx + 14, cy + 10), (cx + 6, cy + 24)], body, light="#ffffff")
    p.flat(p.ellipse((cx + 2, cy + 2), 6, 10), F.lighten(body, 0.45), opacity=0.7)
    for i, ang in enumerate((-1.1, -0.55, 0.0, 0.55, 1.1)):
        at = (cx + 3 + 15 * math.sin(ang), cy - 24 - 9 * math.cos(ang))
        p.shape(p.ellipse(at, 7 if i % 2 == 0 else 5.5, 3.2, steps=12, turn=ang - 1.57),
                leaf if i % 2 == 0 else F.lighten(leaf, 0.25), line=1.0)
    p.dot((cx + 7, cy - 8), 2.4, EYE)
    p.dot((cx - 1, cy - 8), 2.2, EYE)
    p.stroke([(cx + 1, cy - 2), (cx + 3.5, cy - 0.5), (cx + 6, cy - 2)], EYE, 1.0)
    for x, y in ((cx - 34, cy - 24), (cx + 34, cy + 14), (cx + 24, cy - 34)):
        p.glow((x, y), 4, "#fff6c0", 0.8)


def _mushroom(p, body, accent, f):
    """The spore creature: a toadstool walking on two stubby feet, a face on
    its stem, little arms, and a puff of spores over its cap."""
    cx = 50
    stem = "#f4ead2"
    for dx in (-7, 7):
        p.shape(p.ellipse((cx + dx + 2, 89), 6, 3), F.darken(stem, 0.25), line=1.0)
    p.shape(p.tube([(cx - 9, 70), (cx - 17, 76), (cx - 19, 82)], [4, 3.4, 3]), F.darken(stem, 0.12), line=1.0)
    p.shape([(cx - 11, 88), (cx - 9, 60), (cx + 9, 60), (cx + 11, 88)], stem)
    p.shape(p.tube([(cx + 9, 70), (cx + 17, 70), (cx + 22, 64)], [4, 3.4, 3]), stem, line=1.0)
    p.shape([(cx - 30, 62), (cx - 24, 40), (cx, 30), (cx + 24, 40), (cx + 30, 62)], body, light=accent)
    p.flat([(cx - 26, 61), (cx + 26, 61), (cx + 18, 65), (cx - 18, 65)], F.darken(body, 0.35), opacity=0.8)
    for dx, dy, r in [(-14, 48, 3.4), (0, 39, 3.8), (14, 48, 3), (-4, 54, 2.4), (22, 56, 2)]:
        p.shape(p.ellipse((cx + dx, dy), r, r * 0.8), accent, line=0.6)
    _eye(p, (cx - 1, 71), 1.8)
    _eye(p, (cx + 6, 71), 1.8)
    p.stroke([(cx, 77), (cx + 2.5, 78.5), (cx + 5, 77)], "#1a1020", 1.0)
    p.dot((cx - 4, 75), 1.6, "#f3a6c8", 0.8)
    for dx, dy in [(-30, 30), (28, 24), (34, 44), (-20, 22), (12, 20)]:
        p.glow((cx + dx, dy), 4, "#e8ffb0", 0.7)
        p.dot((cx + dx, dy), 1.6, "#e8ffb0", 0.9)


def _cat(p, body, accent, f):
    """A cat sitting upright, its tail curled round its paws, a dark mask."""
    E = p.ellipse
    far = F.darken(body, 0.25)
    rim = F.mix(accent, "#ffffff", 0.3)  # a violet rim keeps the dark cat off a dark floor
    p.shape([(34, 89), (32, 74), (38, 60), (48, 52), (58, 56), (62, 70), (64, 89)], body, light=rim)
    p.flat(E((48, 72), 8, 12), F.lighten(body, 0.18), opacity=0.6)
    p.shape(p.tube([(53, 60), (53, 88)], [6, 5]), far, line=1.0)
    p.shape(p.tube([(59, 60), (60, 88)], [7, 5.5]), body, light=rim, line=1.1)
    p.shape(E((61.5, 88.5), 4.4, 2.6), F.darken(body, 0.15), line=1.0)
    p.shape(p.tube([(36, 86), (26, 88), (18, 82), (16, 72), (20, 66)], [6, 5, 4.2, 3.6, 3]), body, light=rim, line=1.1)
    p.dot((20, 66), 1.8, accent, 0.9)
    hx, hy = 56, 42
    for a, b, c in (((46, 38), (45, 22), (54, 33)), ((58, 33), (66, 22), (67, 38))):
        p.shape([a, b, c], body, smooth=False, line=1.2)
        p.flat([F.lerp(a, c, 0.2), F.lerp(b, F.lerp(a, c, 0.5), 0.25), F.lerp(a, c, 0.8)], accent, 0.55, smooth=False)
    p.shape(E((hx, hy), 12, 10.5), body, light=rim)
    p.shape([(44, 39), (68, 38), (69, 44), (57, 46), (45, 45)], "#120c1c", line=0)
    for dx in (-5, 6):
        p.shape([(hx + dx - 3, 41.8), (hx + dx, 40.2), (hx + dx + 3, 41.8), (hx + dx, 43.2)], accent, smooth=False, line=0)
    p.shape([(hx + 7, 48), (hx + 11, 48.5), (hx + 9, 51)], "#f3a6c8", smooth=False, line=0.8)
    for dy in (-1, 1.5):
        p.stroke([(hx + 12, 50), (hx + 20, 49 + dy * 2)], "#d9d2ea", 0.7)
    p.glow((hx, hy), 22, accent, 0.25)


def _boar(p, body, accent, f):
    """A clockwork boar: a riveted barrel on short legs, a gear in its flank,
    a winding key on its back, tusks and a glowing eye."""
    E = p.ellipse
    brass, iron = "#c49a52", "#5b5f6a"
    for x in (34, 58):
        _limb(p, (x + 3, 74), (x + 4, 88), 4.2, F.darken(body, 0.3))
    p.stroke([(40, 48), (40, 38)], iron, 2.6)
    for dx in (-5, 5):
        p.shape(E((40 + dx, 36), 4.6, 3.4), brass, line=1.0)
    p.shape(E((46, 66), 26, 16), body, light=F.lighten(body, 0.45))
    for x in (32, 46, 60):
        p.stroke([(x, 51), (x + 1, 81)], F.darken(body, 0.35), 1.2)
        for y in (56, 66, 76):
            p.dot((x + 2.4, y), 1.1, F.lighten(body, 0.5))
    cog = [(38 + (8.5 if i % 2 == 0 else 6.2) * math.cos(i * math.pi / 8),
            68 + (8.5 if i % 2 == 0 else 6.2) * math.sin(i * math.pi / 8)) for i in range(16)]
    p.shape(cog, brass, smooth=False, line=1.0)
    p.dot((38, 68), 2.6, iron)
    for x in (30, 56):
        _limb(p, (x, 76), (x + 1, 88), 4.6, body)
    # the head: a wedge ending in a flat snout disc
    p.shape([(64, 54), (78, 58), (88, 66), (86, 76), (70, 78), (62, 72)], body, light=F.lighten(body, 0.45))
    p.shape(E((87, 71), 3.4, 5.2), F.mix(body, "#f3a6a0", 0.5), line=1.0)
    p.dot((87.6, 69.4), 0.9, EYE)
    p.dot((87.6, 72.8), 0.9, EYE)
    p.shape([(66, 54), (64, 44), (72, 52)], F.darken(body, 0.15), smooth=False, line=1.1)
    p.shape([(80, 74), (86, 62), (83, 76)], "#fff6d6", smooth=False, line=1.0)
    p.glow((76, 62), 8, accent, 0.8)
    p.dot((76, 62), 1.9, accent)
    p.stroke([(18, 62), (12, 58), (14, 54), (10, 50)], iron, 1.8)


def _hedgehog(p, body, accent, f):
    """A low dome of long spines, each third one carved with a glowing rune,
    a pointed snout and tiny feet."""
    E = p.ellipse
    cx, cy = 46, 80
    spines = []
    for i in range(13):
        a = math.pi * (1.05 + 0.9 * i / 12)
        base = (cx + 24 * math.cos(a), cy + 14 * math.sin(a))
        tip = (cx + 38 * math.cos(a), cy + 28 * math.sin(a) - 2)
        spines.append((a, base, tip))
    for a, base, tip in spines[::2]:
        left = (base[0] - 5 * math.sin(a), base[1] + 5 * math.cos(a))
        right = (base[0] + 5 * math.sin(a), base[1] - 5 * math.cos(a))
        p.shape([left, tip, right], F.darken(body, 0.3), smooth=False, line=1.0)
    p.shape(E((cx, cy), 26, 14), F.darken(body, 0.1), light=F.lighten(body, 0.4))
    for i, (a, base, tip) in enumerate(spines[1::2]):
        left = (base[0] - 4.5 * math.sin(a), base[1] + 4.5 * math.cos(a))
        right = (base[0] + 4.5 * math.sin(a), base[1] - 4.5 * math.cos(a))
        p.shape([left, tip, right], body, smooth=False, line=1.0, light="#ffffff")
        if i % 2 == 0:
            mid = F.lerp(base, tip, 0.45)
            p.glow(mid, 6, accent, 0.7)
            p.stroke([(mid[0] - 1.2, mid[1] - 2), (mid[0] + 1.2, mid[1]), (mid[0] - 1.2, mid[1] + 2)], accent, 1.0)
    p.shape([(64, 76), (76, 78), (88, 84), (76, 89), (64, 88)], "#d8c8b0")
    p.dot((88, 84), 1.8, EYE)
    _eye(p, (74, 80.5), 1.7)
    for x in (40, 58):
        p.shape(E((x, 90), 3.6, 2), F.darken("#d8c8b0", 0.3), line=0.9)


def _rat(p, body, accent, f):
    """A hunched rat: the back high over the haunch, a long naked tail, a big
    round ear, a sharp snout and a bubbling green drip."""
    E = p.ellipse
    pink = "#d89a9a"
    p.shape(p.tube([(28, 84), (16, 90), (6, 86), (6, 74), (12, 66)], [4, 3.2, 2.4, 1.8, 1.2]), pink, line=1.0)
    _limb(p, (36, 78), (38, 88), 3.6, F.darken(body, 0.3))
    p.shape([(24, 84), (26, 68), (38, 56), (54, 58), (66, 66), (72, 78), (60, 86), (34, 88)], body,
            light=F.lighten(body, 0.4))
    p.flat(E((48, 82), 12, 4), F.lighten(body, 0.3), opacity=0.6)
    for x in (34, 42, 50):
        p.stroke([(x, 60), (x - 3, 66)], F.darken(body, 0.3), 1.0)
    _limb(p, (30, 78), (32, 89), 4, body)
    p.shape(p.tube([(64, 76), (66, 89)], [4, 3]), body, line=1.0)
    p.shape([(62, 64), (74, 64), (88, 76), (86, 80), (70, 80), (62, 74)], body, light=F.lighten(body, 0.4))
    p.shape(E((66, 60), 5.6, 6), body, line=1.1)
    p.flat(E((66.5, 60.5), 3.4, 3.8), pink)
    p.dot((87, 78), 1.5, "#f3a6c8")
    _eye(p, (74, 69), 1.6, "#d13b3b")
    for dy in (-1.5, 1):
        p.stroke([(84, 78), (92, 76 + dy * 2)], "#e8e4d0", 0.6)
    p.glow((52, 52), 16, accent, 0.5)
    for x, y, r in ((46, 50, 2.4), (54, 44, 1.8), (59, 51, 1.4)):
        p.shape(E((x, y), r), accent, line=0.7)
    p.shape([(36, 86), (38, 92), (34, 92)], accent, line=0.7)


def _winged_fox(p, body, accent, f):
    """A fox in flight: feathered wings raised, forelegs reaching, hind legs
    trailing and a long tail streaming behind."""
    E = p.ellipse
    wing, far = F.lighten(accent, 0.25), F.darken(body, 0.28)
    p.shape([(44, 50), (30, 26), (22, 18), (30, 32), (20, 28), (32, 40), (24, 40), (40, 52)], F.darken(wing, 0.2),
            light="#ffffff")
    p.shape(p.tube([(30, 56), (18, 62), (8, 56), (6, 48)], [9, 10, 8, 4]), body, line=1.2)
    p.shape(E((7, 49), 3.6), "#ffffff", line=1.0)
    p.shape(p.tube([(34, 58), (24, 66), (18, 70)], [5, 3.6, 3]), far, line=1.0)
    p.shape(p.tube([(62, 58), (72, 62), (78, 58)], [5, 3.6, 3]), far, line=1.0)
    p.shape(E((48, 55), 19, 8.5, turn=-0.12), body, light=F.lighten(body, 0.45))
    p.flat(E((50, 60), 12, 3.2, turn=-0.12), "#fff1e0", opacity=0.85)
    p.shape(p.tube([(36, 60), (28, 70), (20, 74)], [6, 4, 3.2]), body, line=1.1)
    p.shape(p.tube([(60, 60), (70, 68), (78, 66)], [6, 4, 3.2]), body, line=1.1)
    p.shape([(50, 50), (42, 22), (48, 8), (52, 22), (58, 12), (60, 28), (66, 22), (62, 44), (58, 52)], wing,
            light="#ffffff")
    for t in (0.35, 0.6):
        p.stroke([(54, 48), F.lerp((50, 14), (64, 22), t)], F.darken(wing, 0.3), 0.9)
    hx, hy = 72, 44
    for a, b, c in (((66, 42), (66, 30), (71, 39)), ((72, 38), (77, 28), (78, 40))):
        p.shape([a, b, c], body, smooth=False, line=1.2)
    p.shape([(62, 46), (68, 38), (76, 40), (88, 46), (86, 50), (74, 52), (64, 52)], body, light=F.lighten(body, 0.45))
    p.flat([(74, 50), (86, 49), (80, 53), (70, 53)], "#fff1e0", opacity=0.9)
    _eye(p, (77, 43.5), 1.6)
    p.dot((88, 46.5), 1.4, EYE)


def _trickster_fox(p, body, accent, f):
    """A fox on its toes with three tails fanned behind it and a white
    half-mask painted with violet."""
    E = p.ellipse
    base = (36, 60)
    for i, tip in enumerate(((15, 26), (10, 43), (15, 60))):
        tone = F.darken(body, 0.22 - i * 0.11)
        p.shape(_plume(base, tip, 13), tone, light=F.lighten(body, 0.4))
        p.shape(_plume(F.lerp(base, tip, 0.62), tip, 7), "#fbf6ff", light="#ffffff", line=1.0)
        p.glow(tip, 7, accent, 0.6)
    for x in (38, 60):
        _limb(p, (x + 3, 64), (x + 5, 88), 4.6, F.darken(body, 0.28), knee=(x + 2, 78))
    p.shape(E((50, 62), 17, 9.5, turn=-0.1), body, light=F.lighten(body, 0.45))
    p.flat(E((52, 68), 10, 3), "#fff1e0", opacity=0.8)
    for x in (36, 58):
        _limb(p, (x, 66), (x + 2, 89), 5.0, body, knee=(x - 1, 79))
        p.shape(E((x + 3.5, 89), 4.6, 2.6), "#fbf6ff", line=0.9)  # white socks
    hx, hy = 70, 46
    p.shape(p.tube([(60, 58), (66, 50)], [11, 9]), body, line=1.1)
    for a, b, c in (((63, 42), (62, 28), (69, 38)), ((69, 38), (75, 26), (76, 40))):
        p.shape([a, b, c], body, smooth=False, line=1.2)
    p.shape([(60, 46), (68, 38), (76, 40), (90, 48), (88, 52), (74, 55), (62, 52)], body, light=F.lighten(body, 0.45))
    p.shape([(64, 42), (76, 40), (80, 45), (74, 48), (64, 47)], "#fbf6ff", line=0.9)
    p.stroke([(66, 44), (70, 47)], accent, 1.1)
    p.shape([(72, 42.5), (77, 42.2), (75, 45)], EYE, smooth=False, line=0)
    p.dot((75, 43.4), 0.8, accent)
    p.dot((90, 49), 1.4, EYE)


def _bear(p, body, accent, f):
    """A bear sitting up on its haunches, one paw raised, a big bell on its
    collar."""
    E = p.ellipse
    far = F.darken(body, 0.25)
    p.shape(p.tube([(58, 58), (68, 50), (74, 40)], [9, 8, 7]), far, line=1.1)
    p.shape(E((74, 38), 5, 4.4), F.darken(far, 0.15), line=1.0)
    p.shape(E((46, 70), 22, 20), body, light=F.lighten(body, 0.45))
    p.flat(E((50, 74), 12, 12), F.lighten(body, 0.28), opacity=0.7)
    p.shape(E((32, 86), 10, 5), body, line=1.1)
    p.shape(E((60, 88), 9, 4.6), body, line=1.1)
    p.shape(E((62, 88), 4, 2.8), "#c8a07a", line=0.8)
    p.shape(p.tube([(38, 60), (46, 72), (54, 76)], [10, 8, 7]), body, line=1.1)
    hx, hy = 50, 40
    for dx in (-9, 9):
        p.shape(E((hx + dx, hy - 10), 5), body, line=1.1)
        p.flat(E((hx + dx, hy - 10), 2.6), F.darken(body, 0.3))
    p.shape(E((hx, hy), 14, 12), body, light=F.lighten(body, 0.45))
    p.shape(E((hx + 6, hy + 5), 7, 5), "#c8a07a", line=1.0)
    p.dot((hx + 9, hy + 3), 2, EYE)
    _eye(p, (hx - 2, hy - 3), 1.8)
    _eye(p, (hx + 7, hy - 3.5), 1.8)
    p.stroke([(36, 52), (50, 56), (64, 52)], "#9b3a2a", 3)
    p.shape([(46, 56), (54, 56), (58, 68), (42, 68)], accent, light="#fff6d6")
    p.shape(E((50, 69), 3, 2), F.darken(accent, 0.4), line=0.8)


def _owl(p, body, accent, f):
    """An owlet hovering: a round body, wings half open, a pale face disc with
    big eyes, ear tufts and a small dial on its chest."""
    E = p.ellipse
    cx, cy = 50, 54
    for side in (-1, 1):
        p.shape([(cx + side * 10, cy - 8), (cx + side * 28, cy - 4), (cx + side * 34, cy + 8), (cx + side * 26, cy + 6),
                 (cx + side * 28, cy + 14), (cx + side * 18, cy + 10), (cx + side * 12, cy + 14)],
                F.darken(body, 0.22 if side < 0 else 0.05))
    p.shape(E((cx, cy), 15, 18), body, light=F.lighten(body, 0.45))
    p.shape([(cx - 12, cy - 12), (cx - 14, cy - 26), (cx - 4, cy - 16)], body, smooth=False, line=1.1)
    p.shape([(cx + 4, cy - 16), (cx + 14, cy - 26), (cx + 12, cy - 12)], body, smooth=False, line=1.1)
    p.shape(E((cx, cy - 8), 12, 8.5), "#f1e6d0", line=1.0)
    for dx in (-5.5, 5.5):
        p.shape(E((cx + dx, cy - 8), 4.6), "#ffd35a", line=0.9)
        p.dot((cx + dx + 0.6, cy - 8), 2.4, EYE)
        p.dot((cx + dx + 1.3, cy - 9), 0.8, "#ffffff")
    p.shape([(cx - 2, cy - 4), (cx + 2, cy - 4), (cx, cy + 1)], "#f1c375", smooth=False, line=0.8)
    for dx, dy in ((-6, 6), (0, 10), (6, 6), (-3, 14), (3, 14)):
        p.stroke([(cx + dx - 2, cy + dy), (cx + dx, cy + dy + 2), (cx + dx + 2, cy + dy)], F.darken(body, 0.35), 0.9)
    p.shape(E((cx + 8, cy + 8), 4.6), accent, line=0.9, light="#ffffff")
    p.stroke([(cx + 8, cy + 8), (cx + 8, cy + 5.2)], "#fff6d6", 0.9)
    p.stroke([(cx + 8, cy + 8), (cx + 10, cy + 8)], "#fff6d6", 0.9)
    p.glow((cx + 8, cy + 8), 9, accent, 0.6)
    for dx in (-4, 4):
        p.stroke([(cx + dx, cy + 17), (cx + dx - 1, cy + 22)], "#f1c375", 1.6)


def _lion(p, body, accent, f):
    """A lion standing proud, its mane a wheel of sun rays, a tufted tail."""
    E = p.ellipse
    p.shape(p.tube([(30, 60), (16, 58), (10, 46), (14, 38)], 2.6), body, line=1.0)
    p.shape(E((14, 37), 4.4, 5), accent, line=1.0)
    far = F.darken(body, 0.25)
    for x in (36, 60):
        _limb(p, (x + 3, 66), (x + 4, 88), 5, far)
    p.shape(E((46, 64), 20, 12), body, light=F.lighten(body, 0.45))
    p.flat(E((48, 70), 12, 3.6), F.lighten(body, 0.35), opacity=0.7)
    for x in (32, 58):
        _limb(p, (x, 68), (x + 1, 89), 5, body)
    hx, hy = 68, 46
    rays = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        r = 19 if i % 2 == 0 else 13
        rays.append((hx - 2 + r * math.cos(a), hy + 1 + r * math.sin(a)))
    p.shape(rays, accent, smooth=False, light="#ffe9a0")
    p.shape(E((hx - 2, hy + 1), 12.5), F.mix(accent, body, 0.45), line=1.1)
    p.shape([(hx - 6, hy - 6), (hx + 4, hy - 8), (hx + 12, hy - 2), (hx + 14, hy + 5), (hx + 6, hy + 10), (hx - 6, hy + 7)],
            body, light=F.lighten(body, 0.45))
    p.flat(E((hx + 8, hy + 6), 4.6, 3), "#fff6d6", opacity=0.9)
    p.dot((hx + 13, hy + 2.5), 1.7, "#6a3a2a")
    _eye(p, (hx + 5, hy - 2.5), 1.7)
    p.glow((hx - 2, hy + 1), 30, "#ffd35a", 0.35)


def _lynx(p, body, accent, f):
    """A lynx crouched to pounce: haunches high, chest and head low, big paws,
    tufted ears, a short tail, spots."""
    E = p.ellipse
    far = F.darken(body, 0.25)
    _limb(p, (34, 62), (36, 88), 5, far, knee=(26, 76))
    _limb(p, (62, 76), (70, 89), 4.6, far, knee=(60, 84))
    p.shape([(22, 60), (32, 50), (48, 56), (64, 66), (74, 74), (68, 82), (50, 80), (30, 76)], body,
            light=F.lighten(body, 0.45))
    p.shape(E((25, 52), 4, 3, turn=-0.8), body, line=1.0)
    p.dot((23, 50), 2, EYE)
    for x, y in ((34, 58), (42, 62), (50, 66), (38, 68), (46, 72), (56, 72)):
        p.dot((x, y), 1.6, F.darken(body, 0.4))
    p.flat(E((52, 78), 12, 2.6, turn=0.2), F.lighten(body, 0.35), opacity=0.7)
    _limb(p, (28, 66), (30, 89), 5.4, body, knee=(20, 80))
    _limb(p, (58, 78), (76, 89), 5, body, knee=(66, 84))
    hx, hy = 78, 70
    for a, b, c in (((71, 66), (70, 54), (76, 63)), ((77, 63), (82, 52), (83, 65))):
        p.shape([a, b, c], body, smooth=False, line=1.2)
    p.stroke([(70, 54), (69, 48)], EYE, 1.4)
    p.stroke([(82, 52), (83, 46)], EYE, 1.4)
    p.shape(E((hx, hy), 10, 8.5), body, light=F.lighten(body, 0.45))
    p.shape([(68, 72), (66, 80), (72, 76)], "#f3ead8", smooth=False, line=0.9)
    p.flat(E((hx + 5, hy + 3), 4.4, 3), "#f3ead8", opacity=0.9)
    p.dot((hx + 9, hy + 1), 1.4, "#6a3a2a")
    _eye(p, (hx + 3, hy - 2.5), 1.7, "#3f7a2a")


def _otter(p, body, accent, f):
    """An otter standing up on its hind legs, paws at its chest, a thick tail
    on the ground, wreathed in spirit light."""
    E = p.ellipse
    p.glow((50, 56), 40, accent, 0.45)
    p.shape(p.tube([(44, 84), (30, 90), (16, 88), (10, 82)], [9, 8, 6, 3]), F.darken(body, 0.15), line=1.1)
    p.shape(p.tube([(48, 86), (47, 66), (52, 48)], [20, 18, 13]), body, light=F.lighten(body, 0.5))
    p.flat(p.tube([(51, 84), (50, 66), (54, 52)], [9, 8, 6]), F.lighten(body, 0.35), opacity=0.75)
    for x in (42, 54):
        p.shape(E((x + 2, 88.5), 5, 2.6), F.darken(body, 0.2), line=1.0)
    p.shape(p.tube([(50, 58), (58, 62), (60, 58)], 4.2), body, line=1.0)
    hx, hy = 56, 40
    p.shape(E((hx - 7, hy - 7), 2.8), body, line=1.0)
    p.shape(E((hx, hy), 10, 8.5), body, light=F.lighten(body, 0.5))
    p.shape(E((hx + 6, hy + 3), 5.4, 4), F.lighten(body, 0.4), line=0.9)
    p.dot((hx + 10.5, hy + 1.5), 1.5, EYE)
    _eye(p, (hx + 3, hy - 2.5), 1.7)
    for dy in (-1.5, 1.5):
        p.stroke([(hx + 9, hy + 4), (hx + 17, hy + 3 + dy * 2)], "#e8fff6", 0.6)
    for x, y in ((26, 60), (74, 52), (70, 76), (34, 40)):
        p.shape(E((x, y), 2.4, 3.6), accent, line=0, light="#ffffff", opacity=0.8)


def _aurochs(p, body, accent, f):
    """An aurochs: a massive shoulder hump, the head lowered behind long
    forward-curving horns, short thick legs with hooves."""
    E = p.ellipse
    hoof = "#2a1f1a"
    far = F.darken(body, 0.3)
    for x in (28, 58):
        _limb(p, (x + 3, 72), (x + 4, 87), 5.4, far)
    p.shape(p.tube([(16, 62), (10, 70), (9, 80)], [3, 2.4, 2]), body, line=1.0)
    p.shape(E((9, 81), 2.6, 3.6), F.darken(body, 0.3), line=0.9)
    p.shape([(14, 70), (18, 56), (36, 50), (52, 40), (64, 42), (72, 54), (72, 70), (60, 80), (24, 80)], body,
            light=F.lighten(body, 0.4))
    p.flat(E((54, 48), 10, 5, turn=-0.4), F.lighten(body, 0.2), opacity=0.6)
    p.stroke([(30, 52), (48, 44)], "#c9b07a", 2.4, opacity=0.8)
    for x in (22, 52):
        _limb(p, (x, 74), (x + 1, 88), 6, body)
        p.shape(E((x + 2.5, 89), 5.4, 2), hoof, line=0.8)
    hx, hy = 78, 64
    p.shape([(68, 52), (80, 54), (88, 64), (86, 72), (76, 74), (68, 66)], body, light=F.lighten(body, 0.4))
    p.shape(E((86, 70), 3.4, 3), F.mix(body, "#c8a07a", 0.5), line=0.9)
    p.shape([(72, 56), (80, 48), (88, 40), (92, 30), (88, 42), (82, 52), (76, 58)], "#efe3c8", light="#ffffff")
    p.shape([(70, 56), (74, 46), (80, 36), (80, 44), (76, 54)], F.darken("#efe3c8", 0.3))
    p.glow((80, 60), 7, accent, 0.8)
    p.dot((80, 60), 1.8, accent)
    p.shape([(68, 56), (62, 52), (66, 60)], far, smooth=False, line=1.0)


def _salamander(p, body, accent, f):
    """A fire salamander low on sprawled legs, elbows out and toes splayed,
    a flame crest along its back, glowing spots and a tail curling off the
    ground."""
    E = p.ellipse
    far = F.darken(body, 0.3)
    for hip, elbow, foot in (((36, 74), (28, 70), (26, 86)), ((64, 70), (72, 66), (76, 84))):
        _limb(p, hip, foot, 3.8, far, knee=elbow)
    p.glow((46, 70), 36, accent, 0.5)
    spine = [(6, 66), (12, 78), (24, 82), (36, 77), (50, 73), (64, 71), (74, 67)]
    p.shape(p.tube(spine, [2, 4, 7, 12, 14, 12, 8]), body, light=accent)
    p.flat(p.tube(spine[3:6], [4, 5, 4]), F.mix(body, "#ffe27a", 0.45), opacity=0.75)  # the pale belly
    for i in range(6):
        x = 30 + i * 7
        y = 71 - 1.2 * i + (2 if i == 0 else 0)
        p.shape([(x - 3, y), (x + 1, y - 10 + (i % 2) * 3), (x + 4, y - 1)], accent, smooth=False, line=0.8)
    for x, y in ((28, 78), (42, 74), (56, 72), (18, 80), (49, 77)):
        p.dot((x, y), 1.8, "#2a1410")
        p.dot((x + 0.4, y - 0.4), 0.8, "#ffe27a")
    for hip, elbow, foot in (((30, 78), (20, 74), (18, 89)), ((58, 74), (66, 70), (68, 89))):
        _limb(p, hip, foot, 4.2, body, knee=elbow)
        for toe in (-3, 0.5, 4):  # splayed toes
            p.stroke([(foot[0] + toe, foot[1] + 1), (foot[0] + toe * 1.6 + 1, foot[1] + 2.5)], F.darken(body, 0.3), 1.0)
    hx, hy = 80, 64
    p.shape(E((hx, hy), 9.5, 6.5, turn=-0.15), body, light=accent)
    _eye(p, (hx + 2, hy - 2.5), 2.0)
    p.stroke([(hx + 3, hy + 3), (hx + 9, hy + 1.5)], "#2a1410", 0.9)


PLANS = {"beast": _beast, "griffin": _griffin, "bird": _bird, "falcon": _falcon, "dragon": _dragon, "serpent": _serpent, "bat": _bat, "crab": _crab,
         "ray": _ray, "spirit": _spirit, "mushroom": _mushroom, "cat": _cat, "boar": _boar, "hedgehog": _hedgehog,
         "rat": _rat, "winged_fox": _winged_fox, "trickster_fox": _trickster_fox, "bear": _bear, "owl": _owl,
         "lion": _lion, "lynx": _lynx, "otter": _otter, "aurochs": _aurochs, "salamander": _salamander}


# Plans that stand on the ground; the others hover above their shadow.
GROUNDED = ("beast", "griffin", "crab", "mushroom", "cat", "boar", "hedgehog", "rat", "trickster_fox", "bear", "lion",
            "lynx", "otter", "aurochs", "salamander")


def familiar_svg(hero):
    plan, body, accent, features = FAMILIARS[hero]
    pen = F.Pen(1.0, "f")
    # the shadow the light from the upper right throws to the lower left
    grounded = plan in GROUNDED
    pen.raw('<ellipse cx="46" cy="%s" rx="%s" ry="%s" fill="#000000" opacity="%s"/>' % (
        92 if grounded else 95, 30 if grounded else 18, 4.5 if grounded else 3, 0.32 if grounded else 0.18))
    PLANS[plan](pen, body, accent, features)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="416" height="416" viewBox="4 8 90 90">\n%s\n</svg>\n'
            % pen.markup())


assert set(FAMILIARS) == set(H.HEROES)
