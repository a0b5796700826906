"""The house style of the game's pictures: palette, paints and the templates
that turn a motif (art_motifs.py) into a medallion, a seal, a relic, a spell
motif or a painted vignette. Every template answers a whole SVG document.
"""

import math
import random

import art_motifs as M

# The interface palette.
INK = "#080f1c"
BG = "#0b172a"
BG_2 = "#0e1e33"
PANEL = "#101d32"
PANEL_2 = "#192c44"
PANEL_3 = "#23405a"
LINE = "#3c536c"
TEXT = "#f5f2e9"
GOLD = "#efc579"
GOLD_2 = "#fff1d2"
GOLD_DARK = "#9b804f"
GOLD_MID = "#b3945b"
RED = "#ff8291"
GREEN = "#63e4ca"
BLUE = "#89ceff"
PURPLE = "#c2aaff"

# School tints (main, light), in school order.
SCHOOLS = [
    ("fire", "#ff7346", "#ffc178"),
    ("ice", "#79d9ff", "#c5f4ff"),
    ("poison", "#98d84f", "#d9ff8d"),
    ("shadow", "#ad86ff", "#dac7ff"),
    ("light", "#ffe2a1", "#fff6d6"),
    ("lightning", "#65c9ff", "#c5efff"),
    ("necro", "#62d6ac", "#b0ffe1"),
    ("blood", "#f05b79", "#ffb1c0"),
    ("velkor", "#e17bff", "#f6c8ff"),
    ("tactics", "#aebdd1", "#e6eef7"),
]


def rgb(color):
    color = color.lstrip("#")
    return tuple(int(color[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def darken(color, f):
    r, g, b = rgb(color)
    return hexc(r * (1 - f), g * (1 - f), b * (1 - f))


def lighten(color, f):
    r, g, b = rgb(color)
    return hexc(r + (255 - r) * f, g + (255 - g) * f, b + (255 - b) * f)


def mix(a, b, t):
    ra, ga, ba = rgb(a)
    rb, gb, bb = rgb(b)
    return hexc(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def document(width, height, body, defs="", view=None):
    box = view or f"0 0 {width} {height}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{box}">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')


def linear(ident, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in _stops(stops))
    return f'<linearGradient id="{ident}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def radial(ident, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in _stops(stops))
    focus = f' fx="{fx}" fy="{fy}"' if fx is not None else ""
    return f'<radialGradient id="{ident}" cx="{cx}" cy="{cy}" r="{r}"{focus}>{s}</radialGradient>'


def _stops(stops):
    for stop in stops:
        if len(stop) == 2:
            yield stop[0], stop[1], 1
        else:
            yield stop


def blur(ident, amount):
    return (f'<filter id="{ident}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{amount}"/></filter>')


def gold_gradients(prefix="g"):
    return (linear(f"{prefix}gold", [(0, GOLD_2), (0.3, GOLD), (0.62, GOLD_MID), (0.8, "#ffe3a6"), (1, GOLD_DARK)]) +
            linear(f"{prefix}goldh", [(0, GOLD_DARK), (0.2, GOLD), (0.5, GOLD_2), (0.8, GOLD), (1, GOLD_DARK)], 0, 0, 1, 0))


def motif(name, fill, line, x=0, y=0, scale=1.0):
    return f'<g transform="translate({x:.2f} {y:.2f}) scale({scale:.4f})">{M.MOTIFS[name](fill, line)}</g>'


def star_field(rng, width, height, count, top=0.0, bottom=1.0, tint="#ffffff", max_r=1.6):
    dots = []
    for _ in range(count):
        x = rng.uniform(0, width)
        y = rng.uniform(top * height, bottom * height)
        r = rng.uniform(0.3, max_r) * (1.0 if rng.random() > 0.08 else 1.8)
        a = rng.uniform(0.25, 0.95)
        dots.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.2f}" fill="{tint}" opacity="{a:.2f}"/>')
    return "".join(dots)


def twinkles(rng, width, height, count, top, bottom, tint, smallest=4.0, largest=9.0):
    out = []
    for _ in range(count):
        x = rng.uniform(0, width)
        y = rng.uniform(top * height, bottom * height)
        s = rng.uniform(smallest, largest)
        out.append(M.star(x, y, s, s * 0.18, 4, tint, f'opacity="{rng.uniform(0.5, 0.9):.2f}"'))
    return "".join(out)


def _outline(shape, r):
    if shape == "circle":
        return f'<circle cx="50" cy="50" r="{r}"/>'
    if shape == "octagon":
        pts = [(50 + r * math.cos(math.radians(22.5 + i * 45)), 50 + r * math.sin(math.radians(22.5 + i * 45))) for i in range(8)]
        return f'<polygon points="{" ".join(f"{x:.2f},{y:.2f}" for x, y in pts)}"/>'
    if shape == "scallop":
        pts = []
        for i in range(96):
            a = math.radians(i * 3.75)
            rr = r * (1 - 0.035 * (0.5 + 0.5 * math.cos(a * 16)))
            pts.append((50 + rr * math.cos(a), 50 + rr * math.sin(a)))
        return f'<polygon points="{" ".join(f"{x:.2f},{y:.2f}" for x, y in pts)}"/>'
    raise ValueError(shape)


def _shape(shape, r, paint, extra=""):
    return _outline(shape, r).replace("/>", f' fill="{paint}" {extra}/>')


def medallion(size, motif_name, enamel, motif_fill=None, motif_line=None, shape="circle", motif_scale=0.56):
    """A gold-rimmed enamel medallion with an emblem at its centre."""
    fill = motif_fill or "url(#mgold)"
    line = motif_line or darken(enamel, 0.55)
    defs = (gold_gradients("m") +
            radial("enamel", [(0, lighten(enamel, 0.35)), (0.55, enamel), (1, darken(enamel, 0.62))], 0.42, 0.36, 0.62) +
            radial("gloss", [(0, "#ffffff", 0.32), (1, "#ffffff", 0)], 0.5, 0.18, 0.5) +
            blur("soft", 1.6) + blur("glow", 3.2))
    dots = "".join(
        f'<circle cx="{50 + 44 * math.cos(math.radians(i * 15)):.2f}" cy="{50 + 44 * math.sin(math.radians(i * 15)):.2f}" '
        f'r="{1.05 if i % 2 else 1.6}" fill="{GOLD_2 if i % 2 == 0 else "#5c4526"}"/>' for i in range(24))
    offset = (100 - 100 * motif_scale) / 2
    body = (_shape(shape, 48.5, "#000000", 'opacity="0.5" filter="url(#soft)"') +
            _shape(shape, 47.5, "url(#mgold)") +
            _shape(shape, 41.5, "#2b1d0d") +
            _shape(shape, 40, "url(#enamel)") +
            _shape(shape, 40, "none", f'stroke="{darken(enamel, 0.7)}" stroke-width="1.2"') +
            dots +
            f'<circle cx="50" cy="50" r="30" fill="{lighten(enamel, 0.5)}" opacity="0.22" filter="url(#glow)"/>' +
            motif(motif_name, "#000000", "#000000", offset + 1.2, offset + 2.0, motif_scale).replace("<g ", '<g opacity="0.45" filter="url(#soft)" ', 1) +
            motif(motif_name, fill, line, offset, offset, motif_scale) +
            _shape(shape, 40, "url(#gloss)"))
    return document(size, size, body, defs, "0 0 100 100")


def relic(size, motif_name, color, accent=GOLD):
    """A relic object on a transparent ground with a soft coloured aura."""
    defs = (linear("metal", [(0, lighten(color, 0.55)), (0.45, color), (1, darken(color, 0.5))], 0, 0, 0.4, 1) +
            radial("aura", [(0, color, 0.55), (0.6, color, 0.16), (1, color, 0)]) +
            blur("soft", 1.4) + blur("wide", 4))
    body = (f'<circle cx="50" cy="52" r="44" fill="url(#aura)"/>'
            f'<ellipse cx="50" cy="90" rx="30" ry="5" fill="#000000" opacity="0.35" filter="url(#soft)"/>' +
            motif(motif_name, "#000000", "#000000", 12.5, 14, 0.76).replace("<g ", '<g opacity="0.55" filter="url(#soft)" ', 1) +
            motif(motif_name, lighten(color, 0.3), lighten(color, 0.3), 11, 11, 0.78).replace("<g ", '<g opacity="0.6" filter="url(#wide)" ', 1) +
            motif(motif_name, "url(#metal)", accent, 11, 11, 0.78) +
            M.star(76, 20, 5, 1, 4, GOLD_2, 'opacity="0.9"') + M.star(22, 70, 3.5, 0.8, 4, GOLD_2, 'opacity="0.7"'))
    return document(size, size, body, defs, "0 0 100 100")


def spell(size, motif_name, color, core="#ffffff"):
    """A grand-spell motif: a bright emblem in a burst of light, on transparency."""
    defs = (radial("burst", [(0, lighten(color, 0.6), 0.9), (0.35, color, 0.45), (1, color, 0)]) +
            radial("body", [(0, core), (0.45, lighten(color, 0.45)), (1, color)], 0.5, 0.45, 0.6) +
            blur("halo", 3.5) + blur("soft", 1.2))
    rays = "".join(f'<polygon points="49,50 51,50 50,{rng_len}" fill="{lighten(color, 0.4)}" opacity="0.35" transform="rotate({i * 20 + 7} 50 50)"/>'
                   for i, rng_len in enumerate([2, 8, 4, 10, 3, 6, 9, 2, 7, 5, 3, 10, 6, 4, 8, 2, 9, 5]))
    body = (f'<circle cx="50" cy="50" r="50" fill="url(#burst)"/>' + rays +
            motif(motif_name, color, color, 10, 10, 0.8).replace("<g ", '<g opacity="0.85" filter="url(#halo)" ', 1) +
            motif(motif_name, "url(#body)", darken(color, 0.35), 10, 10, 0.8))
    return document(size, size, body, defs, "0 0 100 100")


def vignette(size, motif_name, color, seed, ground=True, motif_scale=0.6, line=None):
    """A small full-bleed painting: a night sky washed with the colour, a horizon
    and the emblem rising in its own light."""
    rng = random.Random(seed)
    defs = (linear("sky", [(0, "#050a16"), (0.55, mix(BG, color, 0.25)), (1, mix(BG_2, color, 0.55))]) +
            radial("light", [(0, lighten(color, 0.5), 0.85), (0.4, color, 0.35), (1, color, 0)], 0.5, 0.46, 0.5) +
            radial("edge", [(0.55, "#000000", 0), (1, "#000000", 0.7)]) +
            linear("mfill", [(0, lighten(color, 0.7)), (0.5, lighten(color, 0.2)), (1, darken(color, 0.25))]) +
            blur("glow", 3) + blur("soft", 1.2))
    hills = ""
    if ground:
        hills = (f'<path d="M0 78 C18 70 30 74 44 70 C58 66 72 72 100 66 L100 100 L0 100 Z" fill="{mix(INK, color, 0.22)}"/>'
                 f'<path d="M0 86 C20 80 40 86 60 82 C76 79 88 84 100 80 L100 100 L0 100 Z" fill="{mix(INK, color, 0.1)}"/>')
    off = (100 - 100 * motif_scale) / 2
    body = (f'<rect width="100" height="100" fill="url(#sky)"/>' +
            star_field(rng, 100, 100, 70, 0, 0.7, GOLD_2, 0.35) +
            f'<circle cx="50" cy="46" r="48" fill="url(#light)"/>' + hills +
            motif(motif_name, lighten(color, 0.3), lighten(color, 0.3), off, off - 4, motif_scale).replace("<g ", '<g opacity="0.75" filter="url(#glow)" ', 1) +
            motif(motif_name, "url(#mfill)", line or darken(color, 0.55), off, off - 4, motif_scale) +
            twinkles(rng, 100, 100, 6, 0.05, 0.6, GOLD_2, 1.0, 2.4) +
            f'<rect width="100" height="100" fill="url(#edge)"/>'
            f'<rect x="1.2" y="1.2" width="97.6" height="97.6" fill="none" stroke="{GOLD}" stroke-width="0.8" opacity="0.55"/>')
    return document(size, size, body, defs, "0 0 100 100")
