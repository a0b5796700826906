"""Painted backdrops: the observatory, the colosseum, the tavern table, the
arena, the observatory hall, the awakening dome, the lobby's queue pictures
and the eight stage paintings of the two stage atlases."""

import math
import random

import art_motifs as M
import art_style as S
from art_style import GOLD, GOLD_2, darken, document, lighten, linear, mix, radial, blur


def ridge(rng, width, base, amplitude, step, roughness=0.5, bottom=None):
    """A closed silhouette whose top edge wanders around `base`."""
    bottom = bottom if bottom is not None else base + 2000
    pts = []
    y = base
    x = -step
    while x <= width + step:
        y += rng.uniform(-amplitude, amplitude) * roughness
        y = max(base - amplitude, min(base + amplitude, y))
        pts.append((x, y))
        x += step
    d = f"M{-step} {bottom} " + " ".join(f"L{x:.0f} {y:.0f}" for x, y in pts) + f" L{width + step} {bottom} Z"
    return d


def sky(width, height, top, mid, low, ident="sky"):
    return linear(ident, [(0, top), (0.58, mid), (1, low)])


def glow_disc(cx, cy, r, color, ident, opacity=0.8):
    return (radial(ident, [(0, color, opacity), (0.35, color, opacity * 0.45), (1, color, 0)]),
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{ident})"/>')


def vignette_rect(width, height, strength=0.75):
    return (radial("vig", [(0.45, "#000000", 0), (1, "#000000", strength)], 0.5, 0.5, 0.75),
            f'<rect width="{width}" height="{height}" fill="url(#vig)"/>')


def arches(x0, y0, count, w, h, gap, fill, lit=None, rng=None, lit_share=0.55):
    out = []
    for i in range(count):
        x = x0 + i * (w + gap)
        color = fill
        if lit and rng and rng.random() < lit_share:
            color = lit
        out.append(f'<path d="M{x:.1f} {y0 + h:.1f} L{x:.1f} {y0 + w / 2:.1f} A{w / 2:.1f} {w / 2:.1f} 0 0 1 {x + w:.1f} {y0 + w / 2:.1f} '
                   f'L{x + w:.1f} {y0 + h:.1f} Z" fill="{color}"/>')
    return "".join(out)


# ---- the observatory under the night sky ------------------------------------------------
def observatory():
    w, h = 1920, 1080
    rng = random.Random(11)
    g1, moon = glow_disc(1460, 230, 260, "#c5d8ff", "moonglow", 0.5)
    defs = (sky(w, h, "#040915", "#0e1e33", "#23405a") + g1 +
            linear("milky", [(0, "#c2aaff", 0), (0.5, "#c2aaff", 0.22), (1, "#89ceff", 0)], 0, 0, 1, 1) +
            linear("dome", [(0, "#2a3f5c"), (1, "#0b172a")], 0, 0, 1, 0) +
            linear("stone", [(0, "#142238"), (1, "#070e1a")]) + blur("wide", 40) + blur("soft", 6) +
            radial("lamp", [(0, "#ffd98a", 0.9), (0.4, "#efc579", 0.3), (1, "#efc579", 0)]))
    vig_def, vig = vignette_rect(w, h, 0.6)
    defs += vig_def
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
            f'<path d="M-100 820 C300 520 900 300 2020 -60 L2020 200 C1100 480 500 700 -100 1000 Z" fill="url(#milky)" filter="url(#wide)"/>'
            + S.star_field(rng, w, h, 700, 0, 0.8, "#ffffff", 1.6) + S.twinkles(rng, w, h, 26, 0.02, 0.6, GOLD_2, 5, 11) + moon +
            f'<circle cx="1460" cy="230" r="64" fill="#eef3ff"/><circle cx="1488" cy="214" r="58" fill="#0e1e33" opacity="0.9"/>'
            f'<path d="{ridge(rng, w, 760, 50, 60, 0.6)}" fill="#0c1a2e"/>'
            f'<path d="{ridge(rng, w, 830, 30, 40, 0.5)}" fill="#091424"/>'
            # the observatory tower and its dome
            f'<rect x="250" y="470" width="360" height="520" fill="url(#stone)"/>'
            f'<path d="M230 480 A200 200 0 0 1 630 480 Z" fill="url(#dome)"/>'
            f'<path d="M410 290 L450 290 L452 480 L408 480 Z" fill="#efc579" opacity="0.85"/>'
            f'<path d="M430 300 L560 170" stroke="#aebdd1" stroke-width="26" stroke-linecap="round"/>'
            f'<path d="M430 300 L560 170" stroke="#3c536c" stroke-width="12" stroke-linecap="round"/>'
            f'<rect x="220" y="470" width="420" height="16" fill="#23405a"/>'
            + arches(290, 560, 4, 50, 120, 33, "#0a1322", "#e8b86a", rng) +
            f'<circle cx="430" cy="700" r="120" fill="url(#lamp)"/>'
            # the balustrade of the terrace
            f'<rect x="0" y="930" width="{w}" height="150" fill="#070d18"/>'
            f'<rect x="0" y="920" width="{w}" height="14" fill="#23405a"/>'
            + "".join(f'<rect x="{x}" y="934" width="16" height="70" rx="6" fill="#101d32"/>' for x in range(10, w, 46)) +
            f'<rect x="0" y="1000" width="{w}" height="12" fill="#192c44"/>'
            + "".join(f'<circle cx="{x}" cy="905" r="60" fill="url(#lamp)"/><rect x="{x - 5}" y="880" width="10" height="40" fill="#efc579"/>'
                      for x in (780, 1240, 1700)) + vig)
    return document(w, h, body, defs)


# ---- the colosseum at night --------------------------------------------------------------
def colosseum(width=1920, height=1080, seed=13, near=False):
    w, h = width, height
    rng = random.Random(seed)
    g1, moon = glow_disc(w * 0.76, h * 0.2, 240, "#ffe2a1", "moonglow", 0.45)
    defs = (sky(w, h, "#050b18", "#16223d", "#3a3050") + g1 +
            linear("wall", [(0, "#2a2536"), (1, "#120f1c")]) +
            linear("sand", [(0, "#6e5238"), (0.5, "#4a3626"), (1, "#2a1e16")]) +
            radial("torch", [(0, "#ffb45c", 0.95), (0.35, "#ff8a3a", 0.35), (1, "#ff8a3a", 0)]) +
            radial("floorlight", [(0, "#ffd98a", 0.35), (1, "#ffd98a", 0)]) + blur("soft", 4))
    vig_def, vig = vignette_rect(w, h, 0.7)
    defs += vig_def
    tiers = []
    base = h * (0.5 if not near else 0.42)
    amp = h * 0.11
    # The far wall of an oval: its rings rise toward the sides, where the wall is nearer.
    def ring_y(x, y0):
        t = (x - w / 2) / (w / 2)
        return y0 - amp * t * t

    for t in range(3):
        y0 = base - t * h * 0.115
        band = h * 0.12
        top = [(x, ring_y(x, y0)) for x in [w * i / 40 for i in range(41)]]
        bottom = [(x, y + band * (1 + 0.35 * ((x - w / 2) / (w / 2)) ** 2)) for x, y in top]
        d = "M" + " L".join(f"{x:.0f} {y:.0f}" for x, y in top) + " L" + " L".join(f"{x:.0f} {y:.0f}" for x, y in reversed(bottom)) + " Z"
        group = [f'<path d="{d}" fill="{mix("#1a1626", "#2c2638", t / 3)}"/>']
        count = 24
        for i in range(count):
            x = (i + 0.5) * w / count + (t % 2) * w / count / 2
            u = (x - w / 2) / (w / 2)
            grow = 1 + 0.45 * u * u
            aw, ah = 40 * grow, h * 0.085 * grow
            y = ring_y(x, y0) + 12 * grow
            color = "#c07a3c" if rng.random() < 0.28 else "#0b0912"
            group.append(f'<path d="M{x - aw / 2:.1f} {y + ah:.1f} L{x - aw / 2:.1f} {y + aw / 2:.1f} A{aw / 2:.1f} {aw / 2:.1f} 0 0 1 {x + aw / 2:.1f} {y + aw / 2:.1f} '
                         f'L{x + aw / 2:.1f} {y + ah:.1f} Z" fill="{color}"/>')
        group.append('<path d="M' + " L".join(f"{x:.0f} {y - 8:.0f}" for x, y in top) + " L" + " L".join(f"{x:.0f} {y:.0f}" for x, y in reversed(top)) + ' Z" fill="#3c3450"/>')
        tiers.append("".join(group))
    torches = "".join(f'<circle cx="{x}" cy="{base + h * 0.1:.0f}" r="90" fill="url(#torch)"/>'
                      f'<path d="M{x - 6} {base + h * 0.14:.0f} L{x} {base + h * 0.07:.0f} L{x + 6} {base + h * 0.14:.0f} Z" fill="#ffd27a"/>'
                      for x in range(120, w, 340))
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>' + S.star_field(rng, w, h, 420, 0, 0.45, "#ffffff", 1.5) + moon +
            f'<circle cx="{w * 0.76:.0f}" cy="{h * 0.2:.0f}" r="56" fill="#fff4dc"/>'
            + f'<rect x="0" y="{base - h * 0.05:.0f}" width="{w}" height="{h * 0.25:.0f}" fill="#171320"/>'
            + "".join(reversed(tiers)) +
            f'<rect x="0" y="{base + h * 0.13:.0f}" width="{w}" height="{h * 0.06:.0f}" fill="#171320"/>' + torches +
            f'<path d="M0 {base + h * 0.19:.0f} L{w} {base + h * 0.19:.0f} L{w} {h} L0 {h} Z" fill="url(#sand)"/>'
            f'<ellipse cx="{w / 2}" cy="{h * 0.86:.0f}" rx="{w * 0.42:.0f}" ry="{h * 0.12:.0f}" fill="url(#floorlight)"/>'
            f'<ellipse cx="{w / 2}" cy="{h * 0.86:.0f}" rx="{w * 0.3:.0f}" ry="{h * 0.08:.0f}" fill="none" stroke="#efc579" stroke-width="3" opacity="0.35"/>'
            f'<ellipse cx="{w / 2}" cy="{h * 0.86:.0f}" rx="{w * 0.22:.0f}" ry="{h * 0.055:.0f}" fill="none" stroke="#efc579" stroke-width="2" opacity="0.25" stroke-dasharray="14 10"/>'
            + "".join(f'<path d="M{x:.0f} {ring_y(x, base - h * 0.23) - 2:.0f} l0 110 l22 -18 l22 18 l0 -110 Z" fill="{c}" opacity="0.92"/>'
                      for x, c in ((w * 0.2, "#7a2a3e"), (w * 0.35, "#23405a"), (w * 0.62, "#4b2a7a"), (w * 0.78, "#7a5a24"))) +
            vig)
    return document(w, h, body, defs)


# ---- the tavern table, seen from above ---------------------------------------------------
def shop_table():
    w, h = 1920, 1080
    rng = random.Random(17)
    defs = (linear("plank", [(0, "#6a3a1c"), (0.5, "#55301a"), (1, "#3e2212")], 0, 0, 0, 1) +
            radial("warm", [(0, "#ffb45c", 0.35), (0.6, "#ff8a3a", 0.08), (1, "#000000", 0)], 0.5, 0.45, 0.7) +
            radial("candle", [(0, "#ffd98a", 0.8), (0.3, "#ffb45c", 0.3), (1, "#ffb45c", 0)]) +
            linear("cloth", [(0, "#1f3553"), (1, "#101d32")]) + S.gold_gradients("t") + blur("soft", 3) + blur("blot", 20))
    vig_def, vig = vignette_rect(w, h, 0.8)
    defs += vig_def
    planks = []
    y = 0
    i = 0
    while y < h:
        ph = rng.uniform(120, 170)
        tone = rng.uniform(-0.12, 0.12)
        planks.append(f'<rect x="0" y="{y:.0f}" width="{w}" height="{ph:.0f}" fill="url(#plank)"/>')
        planks.append(f'<rect x="0" y="{y:.0f}" width="{w}" height="{ph:.0f}" fill="{"#000000" if tone < 0 else "#ffcf9a"}" opacity="{abs(tone):.2f}"/>')
        for _ in range(14):
            gy = y + rng.uniform(6, ph - 6)
            wob = rng.uniform(-6, 6)
            planks.append(f'<path d="M0 {gy:.0f} C{w * 0.3:.0f} {gy + wob:.0f} {w * 0.6:.0f} {gy - wob:.0f} {w} {gy + rng.uniform(-4, 4):.0f}" '
                          f'stroke="#2a1408" stroke-width="{rng.uniform(0.8, 2.2):.1f}" fill="none" opacity="{rng.uniform(0.15, 0.4):.2f}"/>')
        for _ in range(2):
            kx, ky = rng.uniform(0, w), y + rng.uniform(20, ph - 20)
            planks.append(f'<ellipse cx="{kx:.0f}" cy="{ky:.0f}" rx="{rng.uniform(14, 26):.0f}" ry="{rng.uniform(6, 10):.0f}" fill="#2a1408" opacity="0.45"/>')
        planks.append(f'<rect x="0" y="{y + ph - 3:.0f}" width="{w}" height="4" fill="#1a0c05" opacity="0.8"/>')
        y += ph
        i += 1
    nails = "".join(f'<circle cx="{x}" cy="{yy}" r="4" fill="#2a1408"/><circle cx="{x - 1}" cy="{yy - 1}" r="2" fill="#8a6a4a"/>'
                    for x in (40, w - 40) for yy in range(60, h, 150))
    body = ("".join(planks) + nails +
            f'<rect x="360" y="170" width="1200" height="740" rx="18" fill="#000000" opacity="0.3" filter="url(#blot)"/>'
            f'<rect x="380" y="180" width="1160" height="700" rx="14" fill="url(#cloth)" opacity="0.82"/>'
            f'<rect x="392" y="192" width="1136" height="676" rx="10" fill="none" stroke="url(#tgold)" stroke-width="4" opacity="0.7"/>'
            f'<rect x="408" y="208" width="1104" height="644" rx="8" fill="none" stroke="#efc579" stroke-width="1.5" opacity="0.4" stroke-dasharray="10 8"/>'
            + "".join(f'<circle cx="{x}" cy="{yy}" r="{r}" fill="#efc579" opacity="0.55"/><circle cx="{x}" cy="{yy}" r="{r - 4}" fill="#b3945b" opacity="0.6"/>'
                      for x, yy, r in ((190, 960, 22), (222, 976, 20), (1720, 940, 22), (1745, 960, 20), (1700, 966, 18))) +
            f'<rect width="{w}" height="{h}" fill="url(#warm)"/>'
            + "".join(_candle(x, yy, r) for x, yy, r in ((200, 76, 1.0), (284, 151, 0.85), (1728, 72, 1.0), (1651, 123, 0.85))) + vig)
    return document(w, h, body, defs)


# ---- the duel arena: the rune circle of the ten schools ----------------------------------
def arena_floor():
    w, h = 1920, 1080
    rng = random.Random(47)
    defs = (linear("wall", [(0, "#070d18"), (0.7, "#1a1626"), (1, "#2a2232")]) +
            radial("sand", [(0, "#7a5c3e"), (0.55, "#4a3626"), (1, "#1a120c")], 0.5, 0.3, 0.75) +
            radial("torch", [(0, "#ffb45c", 0.95), (0.35, "#ff8a3a", 0.35), (1, "#ff8a3a", 0)]) +
            radial("runeglow", [(0, "#ffe2a1", 0.35), (0.7, "#efc579", 0.08), (1, "#efc579", 0)]) +
            linear("gate", [(0, "#0a0810"), (1, "#2a1a10")]) + S.gold_gradients("r") + blur("soft", 5))
    vig_def, vig = vignette_rect(w, h, 0.75)
    defs += vig_def
    cx, cy, rx, ry = w / 2, 760, 760, 230
    wall = [f'<rect width="{w}" height="470" fill="url(#wall)"/>', S.star_field(rng, w, 470, 160, 0, 0.35, "#ffffff", 1.3)]
    for gx in (260, 960, 1660):
        wall.append(f'<path d="M{gx - 110} 470 L{gx - 110} 300 A110 110 0 0 1 {gx + 110} 300 L{gx + 110} 470 Z" fill="url(#gate)"/>'
                    f'<path d="M{gx - 110} 470 L{gx - 110} 300 A110 110 0 0 1 {gx + 110} 300 L{gx + 110} 470" fill="none" stroke="url(#rgold)" stroke-width="8"/>'
                    + "".join(f'<rect x="{gx - 100 + i * 25}" y="250" width="6" height="220" fill="#3c3450"/>' for i in range(9)))
    for tx in (610, 1310):
        wall.append(f'<circle cx="{tx}" cy="330" r="120" fill="url(#torch)"/>'
                    f'<path d="M{tx - 8} 360 L{tx} 300 L{tx + 8} 360 Z" fill="#ffd27a"/><rect x="{tx - 5}" y="360" width="10" height="40" fill="#3c3450"/>')
    wall.append(f'<rect x="0" y="462" width="{w}" height="12" fill="#3c3450"/>')
    ring = [f'<ellipse cx="{cx}" cy="{cy}" rx="{rx + 120}" ry="{ry + 60}" fill="url(#runeglow)"/>']
    for k, (scale, width, op) in enumerate(((1.0, 6, 0.8), (0.86, 2.5, 0.6), (0.56, 4, 0.7), (0.44, 2, 0.5))):
        ring.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx * scale:.0f}" ry="{ry * scale:.0f}" fill="none" stroke="url(#rgold)" stroke-width="{width}" opacity="{op}"/>')
    for i in range(60):
        a = math.radians(i * 6)
        x1, y1 = cx + rx * 0.87 * math.cos(a), cy + ry * 0.87 * math.sin(a)
        x2, y2 = cx + rx * (0.96 if i % 5 else 0.99) * math.cos(a), cy + ry * (0.96 if i % 5 else 0.99) * math.sin(a)
        ring.append(f'<path d="M{x1:.0f} {y1:.0f} L{x2:.0f} {y2:.0f}" stroke="#efc579" stroke-width="{3 if i % 5 == 0 else 1.5}" opacity="0.6"/>')
    for i, (school, main, light) in enumerate(S.SCHOOLS):
        a = math.radians(-90 + i * 36)
        x, y = cx + rx * 0.71 * math.cos(a), cy + ry * 0.71 * math.sin(a)
        ring.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="46" ry="16" fill="{main}" opacity="0.35" filter="url(#soft)"/>'
                    f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="20" ry="8" fill="{light}" stroke="#efc579" stroke-width="2"/>')
    ring.append(f'<g transform="translate({cx - 90} {cy - 28}) scale(1.8 0.56)" opacity="0.55">{M.compass_star("#efc579", "#5c4526")}</g>')
    body = ("".join(wall) + f'<path d="M0 470 L{w} 470 L{w} {h} L0 {h} Z" fill="url(#sand)"/>' +
            "".join(f'<ellipse cx="{rng.uniform(0, w):.0f}" cy="{rng.uniform(500, h):.0f}" rx="{rng.uniform(20, 60):.0f}" ry="{rng.uniform(4, 10):.0f}" '
                    f'fill="#1a120c" opacity="0.3"/>' for _ in range(40)) + "".join(ring) + vig)
    return document(w, h, body, defs)


def _candle(x, y, size):
    """A candle in a brass dish seen from above; the backdrop lays its flickering glow over it."""
    r = 30 * size
    return (f'<circle cx="{x}" cy="{y}" r="{r * 4:.0f}" fill="url(#candle)"/>'
            f'<ellipse cx="{x + 6}" cy="{y + 8}" rx="{r * 1.05:.0f}" ry="{r * 0.95:.0f}" fill="#000000" opacity="0.4" filter="url(#soft)"/>'
            f'<circle cx="{x}" cy="{y}" r="{r:.0f}" fill="url(#tgold)"/><circle cx="{x}" cy="{y}" r="{r * 0.8:.0f}" fill="#6a4a24"/>'
            f'<circle cx="{x}" cy="{y}" r="{r * 0.55:.0f}" fill="#f3e6c8"/><circle cx="{x}" cy="{y}" r="{r * 0.42:.0f}" fill="#e6d2a6"/>'
            f'<ellipse cx="{x}" cy="{y - r * 0.18:.0f}" rx="{r * 0.16:.1f}" ry="{r * 0.3:.1f}" fill="#ffd98a"/>'
            f'<ellipse cx="{x}" cy="{y - r * 0.12:.0f}" rx="{r * 0.07:.1f}" ry="{r * 0.14:.1f}" fill="#ffffff"/>')


# ---- the observatory hall, inside --------------------------------------------------------
def hall(w=1920, h=1080, seed=19, tint="#4b2a7a"):
    rng = random.Random(seed)
    defs = (sky(w, h, "#060c1a", "#101d32", "#1a2a44") +
            linear("window", [(0, "#0a1230"), (0.6, mix("#1a2a60", tint, 0.4)), (1, "#3a3a70")]) +
            linear("column", [(0, "#0b1424"), (0.35, "#23405a"), (0.6, "#192c44"), (1, "#070e1a")], 0, 0, 1, 0) +
            linear("floor", [(0, "#1a2a44"), (1, "#070d18")]) + S.gold_gradients("h") +
            radial("shine", [(0, "#ffe2a1", 0.4), (1, "#ffe2a1", 0)]) + blur("soft", 8) + blur("wide", 30))
    vig_def, vig = vignette_rect(w, h, 0.75)
    defs += vig_def
    cx = w / 2
    win = f'M{cx - 360} 900 L{cx - 360} 420 A360 360 0 0 1 {cx + 360} 420 L{cx + 360} 900 Z'
    ring = "".join(f'<ellipse cx="{cx}" cy="470" rx="{r}" ry="{r * 0.34:.0f}" fill="none" stroke="url(#hgold)" stroke-width="{sw}" transform="rotate({a} {cx} 470)"/>'
                   for r, sw, a in ((250, 5, -18), (210, 4, 24), (170, 3, 60)))
    columns = "".join(f'<rect x="{x}" y="80" width="110" height="860" fill="url(#column)"/>'
                      f'<rect x="{x - 14}" y="80" width="138" height="30" fill="#23405a"/><rect x="{x - 14}" y="920" width="138" height="30" fill="#23405a"/>'
                      f'<rect x="{x - 14}" y="106" width="138" height="6" fill="url(#hgold)"/>'
                      for x in (140, 470, w - 580, w - 250))
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
            f'<path d="{win}" fill="url(#window)"/>'
            f'<g clip-path="url(#winclip)">{S.star_field(rng, w, h, 380, 0, 0.85, "#ffffff", 1.6)}</g>'
            f'<clipPath id="winclip"><path d="{win}"/></clipPath>'
            f'<path d="{win}" fill="none" stroke="url(#hgold)" stroke-width="14"/>'
            f'<path d="M{cx} 60 L{cx} 900 M{cx - 360} 620 L{cx + 360} 620" stroke="#23405a" stroke-width="10" opacity="0.8"/>'
            f'<circle cx="{cx}" cy="470" r="300" fill="url(#shine)"/>' + ring +
            f'<circle cx="{cx}" cy="470" r="26" fill="#ffe2a1"/><circle cx="{cx}" cy="470" r="60" fill="#ffe2a1" opacity="0.3" filter="url(#soft)"/>'
            + columns +
            f'<path d="M0 900 L{w} 900 L{w} {h} L0 {h} Z" fill="url(#floor)"/>'
            + "".join(f'<path d="M{cx} 900 L{cx + (i - 8) * 260} {h}" stroke="#23405a" stroke-width="2" opacity="0.6"/>' for i in range(17)) +
            "".join(f'<path d="M0 {900 + k * k * 6} L{w} {900 + k * k * 6}" stroke="#23405a" stroke-width="2" opacity="0.5"/>' for k in range(1, 6)) +
            f'<ellipse cx="{cx}" cy="960" rx="420" ry="50" fill="none" stroke="url(#hgold)" stroke-width="4" opacity="0.7"/>'
            f'<ellipse cx="{cx}" cy="960" rx="300" ry="34" fill="none" stroke="#efc579" stroke-width="2" opacity="0.4"/>'
            + vig)
    return document(w, h, body, defs)


# ---- the awakening dome: a star chart overhead ------------------------------------------
def awakening_dome():
    w, h = 1920, 1080
    rng = random.Random(23)
    defs = (radial("dome", [(0, "#3a2a6e"), (0.5, "#1a1640"), (1, "#06061c")], 0.5, 0.35, 0.8) + S.gold_gradients("a") +
            radial("core", [(0, "#f6c8ff", 0.7), (0.4, "#e17bff", 0.2), (1, "#e17bff", 0)]) + blur("soft", 6))
    vig_def, vig = vignette_rect(w, h, 0.8)
    defs += vig_def
    cx, cy = w / 2, 380
    rings = "".join(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="url(#agold)" stroke-width="{sw}" opacity="{op}"/>'
                    for r, sw, op in ((520, 3, 0.5), (400, 2, 0.45), (280, 4, 0.6), (160, 2, 0.5)))
    spokes = "".join(f'<path d="M{cx} {cy} L{cx + 900 * math.cos(math.radians(a)):.0f} {cy + 900 * math.sin(math.radians(a)):.0f}" stroke="#efc579" stroke-width="1.5" opacity="0.25"/>'
                     for a in range(0, 360, 15))
    lines = []
    pts = [(rng.uniform(200, w - 200), rng.uniform(60, 760)) for _ in range(26)]
    for i in range(0, 24, 3):
        a, b, c = pts[i], pts[i + 1], pts[i + 2]
        lines.append(f'<polyline points="{a[0]:.0f},{a[1]:.0f} {b[0]:.0f},{b[1]:.0f} {c[0]:.0f},{c[1]:.0f}" stroke="#c2aaff" stroke-width="2" fill="none" opacity="0.5"/>')
        for p in (a, b, c):
            lines.append(M.star(p[0], p[1], 9, 2, 4, GOLD_2, 'opacity="0.9"'))
    body = (f'<rect width="{w}" height="{h}" fill="url(#dome)"/>' + S.star_field(rng, w, h, 600, 0, 1, "#ffffff", 1.5) +
            spokes + rings + "".join(lines) + f'<circle cx="{cx}" cy="{cy}" r="300" fill="url(#core)"/>' +
            f'<path d="M0 900 C500 840 1420 840 {w} 900 L{w} {h} L0 {h} Z" fill="#07061a"/>'
            f'<path d="M0 900 C500 840 1420 840 {w} 900" stroke="url(#agold)" stroke-width="4" fill="none" opacity="0.7"/>' + vig)
    return document(w, h, body, defs)


# ---- the lobby's queue pictures -------------------------------------------------------------
def queue_picture(teams):
    w, h = 1200, 900
    rng = random.Random(29 if teams else 31)
    doc = colosseum(w, h, seed=37 if teams else 41, near=True)
    # banners of the two sides over the arena floor
    colors = (["#23405a", "#2f6f63", "#4b2a7a"], ["#7a2a3e", "#7a5a24", "#5a2430"]) if teams else (["#23405a"], ["#7a2a3e"])
    extra = []
    for side, palette in enumerate(colors):
        for i, c in enumerate(palette):
            x = (180 + i * 120) if side == 0 else (w - 180 - i * 120 - 70)
            y = 470 - (30 if i == 1 and teams else 0)
            extra.append(f'<rect x="{x + 32}" y="{y - 40}" width="6" height="330" fill="#efc579"/>'
                         f'<path d="M{x} {y} L{x + 70} {y} L{x + 70} {y + 170} L{x + 35} {y + 140} L{x} {y + 170} Z" fill="{c}" stroke="#efc579" stroke-width="3"/>'
                         + M.star(x + 35, y + 62, 20, 8, 5, GOLD_2))
    extra.append(f'<g transform="translate({w / 2 - 70} 480) scale(1.4)">{M.swords("#efc579", "#5c4526")}</g>')
    return doc.replace("\n</svg>", "".join(extra) + "\n</svg>")


# ---- the eight stages ----------------------------------------------------------------------
STAGES = [
    # dark, mid, accent, kind
    ("#305a7d", "#74bdd0", "#e6bf89", "cliffs"),
    ("#582532", "#b14d31", "#f6b55b", "forge"),
    ("#344477", "#579dc9", "#c2f0ec", "ice"),
    ("#272047", "#7945a5", "#e5aeff", "archive"),
    ("#15464a", "#369e82", "#d4e787", "grove"),
    ("#603358", "#db8040", "#f7db85", "dunes"),
    ("#173145", "#447586", "#86d0c2", "docks"),
    ("#341633", "#972f56", "#ffca85", "theatre"),
]


# Where each stage's light comes from: (x, y) in the painting, radius, and
# whether it is a disc in the sky (moon, sun) rather than a lamp of the scene.
STAGE_LIGHTS = {
    "cliffs": ((930, 200), 70, True),     # the moon over the sea
    "forge": ((640, 470), 150, False),    # the furnace mouth behind the floor
    "ice": ((640, 120), 0, False),        # the aurora carries the light
    "archive": ((640, 160), 60, False),   # the great lamp under the dome
    "grove": ((420, 120), 0, False),      # shafts of light through the canopy
    "dunes": ((640, 470), 120, True),     # the sun low on the horizon
    "docks": ((640, 300), 0, False),      # the lanterns along the pier
    "theatre": ((640, 90), 0, False),     # the spotlights of the stage
}
# The floor where the fighters stand: its two tones.
STAGE_FLOORS = {
    "cliffs": ("#6f7f86", "#3c4a55"), "forge": ("#7a4a3a", "#3a2020"), "ice": ("#a9d6ec", "#4d6f9b"),
    "archive": ("#6d5a8a", "#2f2747"), "grove": ("#5e8a4a", "#25402e"), "dunes": ("#e0a864", "#8a4d3a"),
    "docks": ("#8a6a4a", "#3a2a22"), "theatre": ("#8a3a4a", "#3a1626"),
}


def stage(index):
    """A stage in three depths under its own light: the far sky and skyline,
    the middle scene that names it, and the near floor the fighters stand on,
    lit where they stand (the arena's shading darkens the top and melts the
    bottom into its floor, so the light and the floor are painted bright)."""
    dark, mid, accent, kind = STAGES[index]
    w, h = 1280, 960
    rng = random.Random(100 + index)
    horizon = 560
    (lx, ly), lr, disc = STAGE_LIGHTS[kind]
    floor_light, floor_dark = STAGE_FLOORS[kind]
    g_sun, sun = glow_disc(lx, ly, 420, accent, "sunglow", 0.85)
    defs = (linear("sky", [(0, mix(dark, mid, 0.2)), (0.5, mix(dark, mid, 0.55)), (1, mix(mid, accent, 0.55))]) + g_sun +
            linear("ground", [(0, mix(floor_dark, mid, 0.3)), (0.35, floor_dark), (1, darken(floor_dark, 0.4))]) +
            radial("pool", [(0, lighten(floor_light, 0.35), 0.95), (0.45, floor_light, 0.7), (1, floor_light, 0)]) +
            radial("ring", [(0, accent, 0.35), (0.7, accent, 0.08), (1, accent, 0)]) +
            linear("mist", [(0, mid, 0), (0.6, lighten(mid, 0.2), 0.45), (1, mid, 0)]) +
            linear("beam", [(0, lighten(accent, 0.5), 0.55), (1, accent, 0)]) + blur("soft", 6) + blur("wide", 24))
    vig_def, vig = vignette_rect(w, h, 0.45)
    defs += vig_def
    far = mix(dark, mid, 0.5)
    body = [f'<rect width="{w}" height="{h}" fill="url(#sky)"/>', S.star_field(rng, w, h, 120, 0, 0.35, "#ffffff", 1.3), sun]
    if disc:
        body.append(f'<circle cx="{lx}" cy="{ly}" r="{lr}" fill="{lighten(accent, 0.55)}"/>')
    # far: the skyline of the place, or the back wall of a hall
    body.append(_stage_far(kind, rng, w, h, horizon, far, mid, accent))
    body.append(_stage_light(kind, rng, w, h, horizon, dark, mid, accent))
    # middle: what names the stage
    body.append(_stage_features(kind, rng, w, h, horizon, dark, mid, accent))
    body.append(f'<rect x="0" y="{horizon - 70}" width="{w}" height="120" fill="url(#mist)" filter="url(#wide)"/>')
    # near: the floor, lit where the fighters stand
    body.append(f'<path d="M0 {horizon} C{w * 0.3:.0f} {horizon - 16} {w * 0.7:.0f} {horizon + 10} {w} {horizon - 6} L{w} {h} L0 {h} Z" fill="url(#ground)"/>')
    body.append(_stage_floor(kind, rng, w, h, horizon, floor_light, floor_dark, accent))
    body.append(f'<ellipse cx="{w / 2}" cy="{horizon + 150}" rx="640" ry="190" fill="url(#pool)"/>')
    body.append(f'<ellipse cx="{w / 2}" cy="{horizon + 170}" rx="520" ry="120" fill="url(#ring)"/>')
    body.append(f'<ellipse cx="{w / 2}" cy="{horizon + 170}" rx="400" ry="86" fill="none" stroke="{accent}" stroke-width="3" opacity="0.35"/>')
    body.append(_stage_foreground(kind, rng, w, h, horizon, darken(floor_dark, 0.45), accent))
    body.append(vig)
    return document(w, h, "".join(body), defs)


def _beam(x0, y0, x1, y1, spread, opacity=1.0):
    """A cone of light from (x0, y0) widening to `spread` at (x1, y1)."""
    return (f'<polygon points="{x0:.0f},{y0:.0f} {x1 - spread:.0f},{y1:.0f} {x1 + spread:.0f},{y1:.0f}" '
            f'fill="url(#beam)" opacity="{opacity:.2f}" filter="url(#soft)"/>')


def _lamp(x, y, r, color):
    return (f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r * 4:.0f}" fill="{color}" opacity="0.22" filter="url(#wide)"/>'
            f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.0f}" fill="{lighten(color, 0.6)}"/>')


def _stage_light(kind, rng, w, h, horizon, dark, mid, accent):
    """The stage's own light sources, between the skyline and the scene."""
    out = []
    if kind == "cliffs":  # moonlight on the sea and a lighthouse on its headland
        out.append(f'<path d="M1080 {horizon} L1110 300 L1190 300 L1220 {horizon} Z" fill="{darken(dark, 0.25)}"/>'
                   f'<path d="M1126 300 L1134 196 L1166 196 L1174 300 Z" fill="{lighten(mid, 0.35)}"/>'
                   f'<rect x="1126" y="228" width="48" height="12" fill="{darken(dark, 0.2)}"/>'
                   f'<path d="M1122 196 L1150 160 L1178 196 Z" fill="{darken(dark, 0.3)}"/>')
        for i in range(9):
            y = horizon - 40 + i * 9
            out.append(f'<rect x="{880 - i * 6}" y="{y}" width="{100 + i * 12}" height="3" fill="{lighten(accent, 0.5)}" opacity="{0.6 - i * 0.05:.2f}"/>')
        out.append(_beam(1150, 184, 300, 300, 90, 0.55))
        out.append(_lamp(1150, 184, 10, accent))
    elif kind == "forge":  # the furnace and the glow of its molten channels
        out.append(f'<ellipse cx="640" cy="470" rx="420" ry="160" fill="{accent}" opacity="0.35" filter="url(#wide)"/>')
    elif kind == "ice":  # aurora bands
        for k, tone in enumerate((accent, lighten(mid, 0.4), "#b7ffd8")):
            y = 110 + k * 55
            out.append(f'<path d="M-20 {y + 60} C300 {y - 40} 600 {y + 90} 900 {y} S1200 {y + 50} 1300 {y - 20}" stroke="{tone}" '
                       f'stroke-width="{46 - k * 10}" fill="none" opacity="0.45" filter="url(#wide)"/>')
    elif kind == "archive":  # a great lamp hanging under the dome
        out.append(f'<path d="M640 0 L640 130" stroke="{darken(dark, 0.3)}" stroke-width="4"/>')
        out.append(_lamp(640, 160, 22, accent))
        out.append(_beam(640, 170, 640, horizon + 200, 380, 0.5))
    elif kind == "grove":  # shafts of light through the leaves
        for x in (300, 560, 860):
            out.append(_beam(x + 120, 0, x, horizon + 120, 70, 0.45))
    elif kind == "dunes":  # the low sun and its heat haze
        out.append(f'<ellipse cx="640" cy="{horizon - 30}" rx="700" ry="90" fill="{lighten(accent, 0.3)}" opacity="0.5" filter="url(#wide)"/>')
    elif kind == "docks":  # a moored ship behind the pier, lanterns on the posts along it
        hull = darken(dark, 0.3)
        out.append(f'<path d="M470 {horizon - 70} L830 {horizon - 70} L790 {horizon - 20} L510 {horizon - 20} Z" fill="{hull}"/>'
                   f'<rect x="646" y="{horizon - 300}" width="8" height="232" fill="{hull}"/>'
                   f'<path d="M654 {horizon - 290} C740 {horizon - 240} 740 {horizon - 150} 654 {horizon - 100} Z" fill="{lighten(mid, 0.3)}" opacity="0.8"/>')
        for x in (540, 600, 700, 760):
            out.append(f'<circle cx="{x}" cy="{horizon - 50}" r="5" fill="{lighten(accent, 0.4)}"/>')
        for x in (150, 430, 870, 1130):
            out.append(_lamp(x + 4, horizon - 330, 10, accent))
    elif kind == "theatre":  # spotlights from the rig above the stage
        for x0, x1 in ((260, 470), (1020, 810), (640, 640)):
            out.append(_beam(x0, 60, x1, horizon + 190, 180, 0.5))
            out.append(_lamp(x0, 60, 10, accent))
    return "".join(out)


def _stage_floor(kind, rng, w, h, horizon, light, dark, accent):
    """The floor's own surface: planks, flagstones, sand, ice, grass, rock."""
    out = []
    line = mix(dark, "#000000", 0.25)
    if kind in ("docks", "forge"):  # planks or iron plates running into the distance
        for i in range(-8, 9):
            x0 = 640 + i * 40
            x1 = 640 + i * 170
            out.append(f'<path d="M{x0} {horizon} L{x1} {h}" stroke="{line}" stroke-width="3" opacity="0.55"/>')
        for k in range(1, 7):
            y = horizon + (h - horizon) * (k / 7) ** 1.6
            out.append(f'<path d="M0 {y:.0f} L{w} {y:.0f}" stroke="{line}" stroke-width="2" opacity="0.35"/>')
        if kind == "forge":
            out.append(f'<path d="M0 {horizon + 40} C400 {horizon + 20} 800 {horizon + 70} {w} {horizon + 30}" stroke="{accent}" stroke-width="10" fill="none" opacity="0.8" filter="url(#soft)"/>')
    elif kind in ("archive", "theatre"):  # flagstones or boards in rows
        for k in range(1, 8):
            y = horizon + (h - horizon) * (k / 8) ** 1.5
            out.append(f'<path d="M0 {y:.0f} L{w} {y:.0f}" stroke="{line}" stroke-width="2" opacity="0.45"/>')
            step = 60 + k * 30
            for x in range(int(-step * (k % 2) / 2), w, step):
                out.append(f'<path d="M{x} {y:.0f} L{x} {y + 12 + k * 6:.0f}" stroke="{line}" stroke-width="2" opacity="0.4"/>')
    elif kind == "dunes":  # ripples in the sand
        for k in range(12):
            y = horizon + 20 + k * 30
            out.append(f'<path d="M0 {y} C300 {y - 12} 700 {y + 14} {w} {y - 6}" stroke="{lighten(light, 0.3)}" stroke-width="3" fill="none" opacity="0.4"/>')
    elif kind == "ice":  # cracks in the ice sheet
        for _ in range(14):
            x, y = rng.uniform(0, w), rng.uniform(horizon + 20, h)
            pts = [(x, y)]
            for _ in range(4):
                x += rng.uniform(-60, 60)
                y += rng.uniform(-10, 20)
                pts.append((x, y))
            out.append('<path d="M' + " L".join(f"{a:.0f} {b:.0f}" for a, b in pts) + f'" stroke="{lighten(light, 0.5)}" stroke-width="2" fill="none" opacity="0.7"/>')
    elif kind == "grove":  # tufts of grass and fallen leaves
        for _ in range(70):
            x, y = rng.uniform(0, w), rng.uniform(horizon + 10, h)
            out.append(f'<path d="M{x:.0f} {y:.0f} l-5 -14 M{x:.0f} {y:.0f} l2 -18 M{x:.0f} {y:.0f} l7 -12" stroke="{lighten(light, 0.2)}" stroke-width="2" opacity="0.6"/>')
    elif kind == "cliffs":  # rock ledges and tide pools
        for _ in range(10):
            x, y = rng.uniform(0, w), rng.uniform(horizon + 40, h)
            out.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rng.uniform(30, 80):.0f}" ry="{rng.uniform(6, 14):.0f}" fill="{lighten(light, 0.4)}" opacity="0.45"/>')
    return "".join(out)


def _stage_features(kind, rng, w, h, horizon, dark, mid, accent):
    col = mix(dark, mid, 0.2)
    out = []
    if kind == "cliffs":
        out.append(f'<path d="M0 {horizon} L0 220 L90 200 L160 260 L220 {horizon} Z" fill="{col}"/>')
        out.append(f'<path d="M{w} {horizon} L{w} 260 L{w - 120} 240 L{w - 200} 330 L{w - 260} {horizon} Z" fill="{col}"/>')
        for i in range(7):
            y = horizon - 30 + i * 12
            out.append(f'<path d="M240 {y} C480 {y - 8} 800 {y + 8} {w - 260} {y}" stroke="{lighten(mid, 0.4)}" stroke-width="3" fill="none" opacity="{0.35 - i * 0.04:.2f}"/>')
    elif kind == "forge":
        for x in (160, 360, 900, 1100):
            top = rng.uniform(200, 300)
            out.append(f'<rect x="{x}" y="{top:.0f}" width="70" height="{horizon - top:.0f}" fill="{col}"/>'
                       f'<rect x="{x - 10}" y="{top:.0f}" width="90" height="18" fill="{darken(col, 0.3)}"/>'
                       f'<ellipse cx="{x + 35}" cy="{top - 40:.0f}" rx="60" ry="34" fill="{mid}" opacity="0.35" filter="url(#soft)"/>')
        out.append(f'<rect x="480" y="{horizon - 150}" width="320" height="150" fill="{col}"/>'
                   f'<path d="M560 {horizon} L560 {horizon - 80} A80 80 0 0 1 720 {horizon - 80} L720 {horizon} Z" fill="{accent}" opacity="0.85"/>')
    elif kind == "ice":
        for i in range(11):
            x = rng.uniform(0, w)
            hh = rng.uniform(120, 360)
            out.append(f'<polygon points="{x - 40:.0f},{horizon} {x:.0f},{horizon - hh:.0f} {x + 40:.0f},{horizon}" fill="{lighten(mid, 0.25)}" opacity="{rng.uniform(0.45, 0.8):.2f}"/>'
                       f'<path d="M{x:.0f} {horizon - hh:.0f} L{x:.0f} {horizon}" stroke="{accent}" stroke-width="2" opacity="0.5"/>')
    elif kind == "archive":
        for x in range(40, w, 210):
            out.append(f'<rect x="{x}" y="{horizon - 300}" width="150" height="300" fill="{col}"/>')
            for s in range(5):
                y = horizon - 290 + s * 58
                out.append(f'<rect x="{x + 8}" y="{y}" width="134" height="6" fill="{darken(col, 0.35)}"/>')
                for b in range(8):
                    out.append(f'<rect x="{x + 10 + b * 16}" y="{y + 8}" width="12" height="{rng.uniform(34, 48):.0f}" fill="{mix(mid, accent, rng.random() * 0.5)}" opacity="0.7"/>')
        out.append(f'<g transform="translate({w / 2 - 120} 60) scale(2.4)" opacity="0.5">{M.planet(accent, mid)}</g>')
    elif kind == "grove":
        for i in range(9):
            x = rng.uniform(0, w)
            r = rng.uniform(70, 140)
            out.append(f'<rect x="{x - 10:.0f}" y="{horizon - r * 1.6:.0f}" width="20" height="{r * 1.6:.0f}" fill="{darken(col, 0.3)}"/>'
                       f'<circle cx="{x:.0f}" cy="{horizon - r * 1.8:.0f}" r="{r:.0f}" fill="{col}"/>')
        for _ in range(60):
            out.append(f'<circle cx="{rng.uniform(0, w):.0f}" cy="{rng.uniform(200, horizon + 200):.0f}" r="{rng.uniform(2, 5):.1f}" fill="{accent}" opacity="{rng.uniform(0.5, 1):.2f}"/>')
    elif kind == "dunes":
        for k in range(3):
            out.append(f'<path d="M0 {horizon - 20 + k * 20} C{w * 0.25:.0f} {horizon - 120 + k * 30} {w * 0.45:.0f} {horizon - 10 + k * 10} {w * 0.7:.0f} {horizon - 90 + k * 30} '
                       f'C{w * 0.85:.0f} {horizon - 130 + k * 30} {w} {horizon - 40} {w} {horizon} L0 {horizon + 30} Z" fill="{mix(col, mid, 0.3 + k * 0.2)}"/>')
        for _ in range(12):
            x = rng.uniform(100, w - 100)
            y = rng.uniform(horizon - 60, horizon + 40)
            out.append(f'<polygon points="{x:.0f},{y - 40:.0f} {x + 12:.0f},{y:.0f} {x - 12:.0f},{y:.0f}" fill="{lighten(accent, 0.3)}" opacity="0.75"/>')
    elif kind == "docks":
        for x in (140, 420, 860, 1120):
            out.append(f'<rect x="{x}" y="{horizon - 360}" width="8" height="360" fill="{col}"/>'
                       f'<path d="M{x + 8} {horizon - 340} C{x + 90} {horizon - 300} {x + 90} {horizon - 180} {x + 8} {horizon - 140} Z" fill="{mix(col, mid, 0.4)}" opacity="0.8"/>'
                       f'<path d="M{x - 80} {horizon - 60} L{x + 120} {horizon - 60} L{x + 90} {horizon} L{x - 50} {horizon} Z" fill="{col}"/>')
        out.append(f'<rect x="0" y="{horizon - 160}" width="{w}" height="200" fill="url(#mist)" filter="url(#wide)"/>')
    elif kind == "theatre":
        out.append(f'<path d="M0 0 L260 0 C220 200 200 400 240 {horizon + 40} L0 {horizon + 40} Z" fill="{mix(dark, accent, 0.25)}"/>'
                   f'<path d="M{w} 0 L{w - 260} 0 C{w - 220} 200 {w - 200} 400 {w - 240} {horizon + 40} L{w} {horizon + 40} Z" fill="{mix(dark, accent, 0.25)}"/>'
                   + "".join(f'<path d="M{x} 0 C{x - 20} 200 {x - 30} 400 {x - 10} {horizon + 40}" stroke="{darken(dark, 0.3)}" stroke-width="6" fill="none" opacity="0.6"/>'
                             for x in (60, 140, 220, w - 60, w - 140, w - 220)) +
                   f'<path d="M0 0 L{w} 0 L{w} 80 C{w * 0.75:.0f} 140 {w * 0.25:.0f} 140 0 80 Z" fill="{mix(dark, accent, 0.3)}"/>'
                   + "".join(f'<circle cx="{x}" cy="{horizon - 10}" r="8" fill="{accent}"/><circle cx="{x}" cy="{horizon - 10}" r="30" fill="{accent}" opacity="0.25" filter="url(#soft)"/>'
                             for x in range(330, w - 300, 90)))
    return "".join(out)


def _stage_far(kind, rng, w, h, horizon, far, mid, accent):
    """The farthest layer: what lies beyond the scene, in the haze."""
    haze = mix(far, accent, 0.18)
    out = []
    if kind == "cliffs":  # the open sea to the horizon and far headlands
        out.append(f'<path d="{ridge(rng, w, horizon - 90, 30, 120, 0.6)}" fill="{haze}" opacity="0.5"/>')
        out.append(f'<rect x="0" y="{horizon - 60}" width="{w}" height="60" fill="{mix(far, mid, 0.4)}" opacity="0.8"/>')
    elif kind == "forge":  # the foundry's chimneys against the dawn, smoke drifting
        for x in (90, 260, 1010, 1180):
            top = rng.uniform(120, 200)
            out.append(f'<rect x="{x}" y="{top:.0f}" width="36" height="{horizon - top:.0f}" fill="{haze}" opacity="0.7"/>'
                       f'<ellipse cx="{x + 60}" cy="{top - 50:.0f}" rx="110" ry="40" fill="{mid}" opacity="0.25" filter="url(#wide)"/>')
    elif kind == "ice":  # a glacier wall of mirror facets
        pts = [(0, horizon)] + [(x, horizon - 160 - rng.uniform(0, 150)) for x in range(0, w + 80, 80)] + [(w, horizon)]
        out.append('<path d="M' + " L".join(f"{x:.0f} {y:.0f}" for x, y in pts) + f' Z" fill="{haze}" opacity="0.7"/>')
        for x, y in pts[1:-1:2]:
            out.append(f'<path d="M{x:.0f} {y:.0f} L{x + 40:.0f} {horizon}" stroke="{lighten(accent, 0.4)}" stroke-width="3" opacity="0.45"/>')
    elif kind == "archive":  # the hall's back wall under its vault, star windows in it
        out.append(f'<path d="M0 {horizon} L0 120 C320 20 960 20 {w} 120 L{w} {horizon} Z" fill="{darken(far, 0.35)}"/>')
        for x in range(120, w, 260):
            out.append(f'<path d="M{x} 330 L{x} 200 A50 50 0 0 1 {x + 100} 200 L{x + 100} 330 Z" fill="{mix(far, accent, 0.3)}" opacity="0.8"/>')
            for _ in range(5):
                out.append(f'<circle cx="{x + rng.uniform(14, 86):.0f}" cy="{rng.uniform(170, 320):.0f}" r="{rng.uniform(1.5, 3):.1f}" fill="#ffffff"/>')
    elif kind == "grove":  # the far wood, a wall of crowns
        for i in range(16):
            x = i * 85 + rng.uniform(-20, 20)
            r = rng.uniform(60, 100)
            out.append(f'<circle cx="{x:.0f}" cy="{horizon - 150 - rng.uniform(0, 60):.0f}" r="{r:.0f}" fill="{haze}" opacity="0.6"/>')
        out.append(f'<rect x="0" y="{horizon - 160}" width="{w}" height="160" fill="{haze}" opacity="0.6"/>')
    elif kind == "dunes":  # far dunes and a ruined glass tower
        out.append(f'<path d="{ridge(rng, w, horizon - 110, 60, 160, 0.4)}" fill="{haze}" opacity="0.6"/>')
        out.append(f'<path d="M930 {horizon - 100} L950 {horizon - 330} L985 {horizon - 300} L1000 {horizon - 100} Z" fill="{lighten(accent, 0.2)}" opacity="0.45"/>')
    elif kind == "docks":  # the town across the water, lit windows in the fog
        for i in range(22):
            x = i * 60 + rng.uniform(-8, 8)
            top = horizon - rng.uniform(140, 260)
            out.append(f'<rect x="{x:.0f}" y="{top:.0f}" width="52" height="{horizon - top:.0f}" fill="{haze}" opacity="0.55"/>')
            if rng.random() < 0.6:
                out.append(f'<rect x="{x + 18:.0f}" y="{top + 30:.0f}" width="8" height="10" fill="{lighten(accent, 0.4)}" opacity="0.8"/>')
    elif kind == "theatre":  # the painted backdrop: the last moon over a sea of clouds
        out.append(f'<rect x="200" y="60" width="{w - 400}" height="{horizon - 40}" fill="{darken(far, 0.2)}"/>')
        out.append(f'<circle cx="640" cy="250" r="110" fill="{lighten(accent, 0.55)}" opacity="0.9"/>'
                   f'<circle cx="690" cy="230" r="100" fill="{darken(far, 0.2)}"/>')
        out.append(f'<path d="{ridge(rng, w, horizon - 80, 30, 70, 0.5)}" fill="{mix(far, accent, 0.35)}" opacity="0.7"/>')
    return "".join(out)


def _stage_foreground(kind, rng, w, h, horizon, color, accent):
    """The nearest layer, framing the floor at the painting's lower corners."""
    out = []
    if kind in ("cliffs", "grove", "dunes"):  # rocks, roots or dune crests
        out += [f'<path d="M0 {h} L0 {h - 150} C120 {h - 190} 200 {h - 120} 300 {h - 90} L360 {h} Z" fill="{color}" opacity="0.9"/>',
                f'<path d="M{w} {h} L{w} {h - 170} C{w - 120} {h - 200} {w - 220} {h - 120} {w - 320} {h - 80} L{w - 380} {h} Z" fill="{color}" opacity="0.9"/>']
        if kind == "grove":  # ferns on them
            for x0, sign in ((60, 1), (w - 60, -1)):
                for k in range(5):
                    out.append(f'<path d="M{x0} {h - 120} q{sign * (40 + k * 20)} {-60 + k * 20} {sign * (90 + k * 30)} {-10 + k * 25}" '
                               f'stroke="{lighten(color, 0.35)}" stroke-width="6" fill="none" opacity="0.8"/>')
    elif kind == "forge":  # an anvil and a hanging chain
        out.append(f'<path d="M40 {h} L70 {h - 70} L20 {h - 110} L250 {h - 110} L200 {h - 70} L230 {h} Z" fill="{color}"/>'
                   f'<path d="M{w - 90} 0 L{w - 90} {h - 260}" stroke="{color}" stroke-width="10" stroke-dasharray="18 8"/>'
                   f'<path d="M{w - 120} {h - 260} q30 60 60 0" stroke="{color}" stroke-width="10" fill="none"/>')
    elif kind == "ice":  # mirror shards standing at the corners
        for x0, sign in ((0, 1), (w, -1)):
            for k in range(3):
                x = x0 + sign * (40 + k * 70)
                out.append(f'<polygon points="{x - 30},{h} {x + sign * 10},{h - 180 + k * 40} {x + 30},{h}" fill="{color}" opacity="0.85"/>'
                           f'<path d="M{x + sign * 10} {h - 180 + k * 40} L{x} {h}" stroke="{lighten(accent, 0.5)}" stroke-width="3" opacity="0.6"/>')
    elif kind == "archive":  # stacks of books and a globe
        for x0 in (20, w - 240):
            for k in range(4):
                out.append(f'<rect x="{x0 + k * 6}" y="{h - 40 - k * 34}" width="{220 - k * 14}" height="30" fill="{mix(color, accent, 0.12 * (k % 2))}" opacity="0.95"/>')
        out.append(f'<circle cx="{w - 130}" cy="{h - 200}" r="44" fill="{color}" stroke="{accent}" stroke-width="3" opacity="0.9"/>')
    elif kind == "docks":  # crates and a coil of rope
        out.append(f'<rect x="20" y="{h - 130}" width="150" height="130" fill="{color}"/><rect x="120" y="{h - 220}" width="110" height="90" fill="{color}"/>'
                   f'<path d="M30 {h - 125} L160 {h - 5} M160 {h - 125} L30 {h - 5}" stroke="{accent}" stroke-width="3" opacity="0.3"/>'
                   f'<ellipse cx="{w - 150}" cy="{h - 40}" rx="120" ry="40" fill="{color}"/>'
                   f'<ellipse cx="{w - 150}" cy="{h - 52}" rx="70" ry="20" fill="none" stroke="{accent}" stroke-width="3" opacity="0.3"/>')
    elif kind == "theatre":  # the stage's edge with its footlights
        out.append(f'<rect x="0" y="{h - 60}" width="{w}" height="60" fill="{color}"/>')
        for x in range(80, w, 160):
            out.append(f'<path d="M{x - 30} {h - 60} L{x} {h - 80} L{x + 30} {h - 60} Z" fill="{accent}" opacity="0.8"/>'
                       f'<circle cx="{x}" cy="{h - 70}" r="30" fill="{accent}" opacity="0.25" filter="url(#soft)"/>')
    for _ in range(26):
        x = rng.uniform(0, w)
        y = rng.uniform(horizon + 40, h)
        out.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rng.uniform(10, 40):.0f}" ry="{rng.uniform(3, 8):.0f}" fill="{color}" opacity="0.45"/>')
    for _ in range(18):
        out.append(f'<circle cx="{rng.uniform(0, w):.0f}" cy="{rng.uniform(120, horizon + 200):.0f}" r="{rng.uniform(1.5, 3.5):.1f}" fill="{lighten(accent, 0.4)}" opacity="{rng.uniform(0.3, 0.8):.2f}"/>')
    return "".join(out)


def write_all(write):
    write("bg/observatory.svg", observatory())
    write("bg/colosseum130.svg", colosseum())
    write("bg/shop_table.svg", shop_table())
    write("bg/arena.svg", arena_floor())
    for i in range(8):
        write(f"bg/stage_{i}.svg", stage(i))
    write("observatory/hall.svg", hall())
    write("awakening/observatory.svg", awakening_dome())
    write("season189/duel.svg", queue_picture(False))
    write("season189/arena.svg", queue_picture(True))
