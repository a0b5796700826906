"""Interface pictures: frames, plates, tabs, rails, the paper scroll, the
split card and the small interface marks. Each function answers an SVG
document; write_all writes them under their source names."""

import math

import art_motifs as M
import art_style as S
from art_style import GOLD, GOLD_2, GOLD_DARK, darken, document, lighten, linear, radial, blur


# The profile frames a player earns, in the order the season page lists them:
# the league frames in their league's metal, the cup frames in gold, the clan's in green.
SEASON_FRAMES = [("copper", "#c07a4a", "#ff9a5c", "coin"), ("bronze", "#b98b5c", "#ffc178", "shield"),
                 ("silver", "#c9d3dd", "#89ceff", "swords"), ("gold", "#efc579", "#ff7346", "crown"),
                 ("platinum", "#8fe3d6", "#c5f4ff", "laurel"), ("diamond", "#89ceff", "#ffffff", "gem"),
                 ("star", "#c2aaff", "#f6c8ff", "compass_star"), ("cup", "#efc579", "#63e4ca", "chalice"),
                 ("grand", "#efc579", "#f05b79", "crown"), ("clan", "#63e4ca", "#efc579", "banner")]


def rarity_frame(metal, gem):
    """A card frame 400 x 560 with a transparent centre."""
    w, h, b = 400, 560, 30
    defs = (linear("metal", [(0, lighten(metal, 0.6)), (0.25, metal), (0.55, darken(metal, 0.45)), (0.8, lighten(metal, 0.25)),
                             (1, darken(metal, 0.5))], 0, 0, 1, 1) +
            radial("gem", [(0, lighten(gem, 0.7)), (0.5, gem), (1, darken(gem, 0.55))], 0.4, 0.35, 0.6) +
            blur("soft", 3))
    ring = (f'M14 0 H{w - 14} Q{w} 0 {w} 14 V{h - 14} Q{w} {h} {w - 14} {h} H14 Q0 {h} 0 {h - 14} V14 Q0 0 14 0 Z '
            f'M{b + 10} {b} H{w - b - 10} Q{w - b} {b} {w - b} {b + 10} V{h - b - 10} Q{w - b} {h - b} {w - b - 10} {h - b} '
            f'H{b + 10} Q{b} {h - b} {b} {h - b - 10} V{b + 10} Q{b} {b} {b + 10} {b} Z')
    corners = ""
    for cx, cy in ((b / 2, b / 2), (w - b / 2, b / 2), (b / 2, h - b / 2), (w - b / 2, h - b / 2)):
        corners += (f'<polygon points="{cx},{cy - 17} {cx + 17},{cy} {cx},{cy + 17} {cx - 17},{cy}" fill="url(#metal)" '
                    f'stroke="{darken(metal, 0.6)}" stroke-width="2"/><circle cx="{cx}" cy="{cy}" r="6.5" fill="url(#gem)"/>')
    body = (f'<path d="{ring}" fill="#000000" opacity="0.45" fill-rule="evenodd" filter="url(#soft)" transform="translate(0 3)"/>'
            f'<path d="{ring}" fill="url(#metal)" fill-rule="evenodd"/>'
            f'<rect x="7" y="7" width="{w - 14}" height="{h - 14}" rx="10" fill="none" stroke="{darken(metal, 0.55)}" stroke-width="2.5"/>'
            f'<rect x="{b - 3}" y="{b - 3}" width="{w - 2 * b + 6}" height="{h - 2 * b + 6}" rx="12" fill="none" stroke="{lighten(metal, 0.55)}" stroke-width="2"/>'
            f'<rect x="{b}" y="{b}" width="{w - 2 * b}" height="{h - 2 * b}" rx="10" fill="none" stroke="{darken(metal, 0.7)}" stroke-width="2"/>'
            f'<path d="M{w / 2 - 60} 15 H{w / 2 + 60} M{w / 2 - 60} {h - 15} H{w / 2 + 60} M15 {h / 2 - 80} V{h / 2 + 80} M{w - 15} {h / 2 - 80} V{h / 2 + 80}" '
            f'stroke="{darken(metal, 0.55)}" stroke-width="2" stroke-dasharray="4 5"/>' + corners +
            f'<ellipse cx="{w / 2}" cy="{b / 2}" rx="18" ry="12" fill="url(#metal)" stroke="{darken(metal, 0.6)}" stroke-width="2"/>'
            f'<circle cx="{w / 2}" cy="{b / 2}" r="7" fill="url(#gem)"/>'
            f'<ellipse cx="{w / 2}" cy="{h - b / 2}" rx="18" ry="12" fill="url(#metal)" stroke="{darken(metal, 0.6)}" stroke-width="2"/>'
            f'<circle cx="{w / 2}" cy="{h - b / 2}" r="7" fill="url(#gem)"/>')
    return document(w, h, body, defs)


def plate(w, h, radius, face, rim_dark, gloss, edge, prefix):
    """A gold-rimmed plate reaching all four edges: a dark bezel, the face
    gradient (top to bottom), a gloss over its upper part, a fine inner edge
    and a gold diamond at each end."""
    inset = max(5, round(h * 0.05))
    defs = (S.gold_gradients(prefix) + linear("face", face) +
            linear("gloss", [(0, gloss[0], gloss[1]), (1, gloss[0], 0)]))
    gold = f"url(#{prefix}gold)"
    d = h * 0.08
    body = (f'<rect x="0" y="0" width="{w}" height="{h}" rx="{radius}" fill="{gold}"/>'
            f'<rect x="{inset}" y="{inset}" width="{w - 2 * inset}" height="{h - 2 * inset}" rx="{radius - inset}" fill="{rim_dark}"/>'
            f'<rect x="{inset + 3}" y="{inset + 3}" width="{w - 2 * inset - 6}" height="{h - 2 * inset - 6}" rx="{radius - inset - 2}" fill="url(#face)"/>'
            f'<rect x="{inset + 8}" y="{inset + 5}" width="{w - 2 * inset - 16}" height="{h * 0.38:.0f}" rx="{radius - inset - 6}" fill="url(#gloss)"/>'
            f'<rect x="{inset + 11}" y="{inset + 11}" width="{w - 2 * inset - 22}" height="{h - 2 * inset - 22}" rx="{radius - inset - 8}" fill="none" '
            f'stroke="{edge}" stroke-width="1.5" opacity="0.55"/>'
            f'<polygon points="{inset + 16},{h / 2} {inset + 16 + d},{h / 2 - d} {inset + 16 + 2 * d},{h / 2} {inset + 16 + d},{h / 2 + d}" fill="{gold}"/>'
            f'<polygon points="{w - inset - 16},{h / 2} {w - inset - 16 - d},{h / 2 - d} {w - inset - 16 - 2 * d},{h / 2} {w - inset - 16 - d},{h / 2 + d}" fill="{gold}"/>')
    return document(w, h, body, defs)


def enamel_plate(color):
    """A button plate 512 x 112, stretched whole over a button."""
    return plate(512, 112, 22, [(0, lighten(color, 0.35)), (0.45, color), (1, darken(color, 0.55))], darken(color, 0.75),
                 ("#ffffff", 0.38), lighten(color, 0.5), "p")


def tab(active):
    """A painted tab 600 x 120, nine-sliced by its callers; the active one is
    amber under dark text, the other midnight under light text."""
    if active:
        return plate(600, 120, 20, [(0, "#d9a75e"), (0.5, "#b07a36"), (1, "#8a5a24")], "#3a2410", ("#ffffff", 0.3), GOLD_2, "t")
    return plate(600, 120, 20, [(0, "#1f3553"), (0.5, "#12213a"), (1, "#0a1526")], "#060c18", ("#ffffff", 0.16), GOLD, "t")


def green_button():
    """The green plaque 570 x 200 (width 2.85 x height); every pixel of its enamel
    has far more green than red, so the wood recolouring turns it brown."""
    return plate(570, 200, 40, [(0, "#3fbf7a"), (0.45, "#1f8a52"), (1, "#0d4f2c")], "#0a3a20", ("#e8fff0", 0.35), "#8fe8b4", "q")
def divider():
    w, h = 1024, 32
    defs = S.gold_gradients("d") + linear("fade", [(0, GOLD, 0), (0.2, GOLD, 1), (0.8, GOLD, 1), (1, GOLD, 0)], 0, 0, 1, 0)
    c = w / 2
    body = (f'<rect x="0" y="{h / 2 - 1.5}" width="{w}" height="3" fill="url(#fade)"/>'
            f'<rect x="80" y="{h / 2 + 4}" width="{w - 160}" height="1" fill="url(#fade)" opacity="0.5"/>'
            f'<rect x="80" y="{h / 2 - 5}" width="{w - 160}" height="1" fill="url(#fade)" opacity="0.5"/>'
            f'<polygon points="{c - 30},{h / 2} {c},{2} {c + 30},{h / 2} {c},{h - 2}" fill="url(#dgold)" stroke="{GOLD_DARK}" stroke-width="1.5"/>'
            f'<polygon points="{c - 12},{h / 2} {c},{h / 2 - 8} {c + 12},{h / 2} {c},{h / 2 + 8}" fill="#2a1c0d"/>'
            f'<circle cx="{c - 52}" cy="{h / 2}" r="5" fill="url(#dgold)"/><circle cx="{c + 52}" cy="{h / 2}" r="5" fill="url(#dgold)"/>'
            f'<circle cx="{c - 70}" cy="{h / 2}" r="3" fill="url(#dgold)"/><circle cx="{c + 70}" cy="{h / 2}" r="3" fill="url(#dgold)"/>')
    return document(w, h, body, defs)


def portrait_rim():
    """The rim laid over a round hero emblem: the emblem's circle sits at
    (50%, 52.7%) with a radius of 45.9% of the width."""
    w, h = 436, 456
    cx, cy, r = 218, 240.3, 200
    defs = S.gold_gradients("r") + blur("soft", 3)
    ring = (f'M{cx - r - 14} {cy} A{r + 14} {r + 14} 0 1 0 {cx + r + 14} {cy} A{r + 14} {r + 14} 0 1 0 {cx - r - 14} {cy} Z '
            f'M{cx - r + 4} {cy} A{r - 4} {r - 4} 0 1 1 {cx + r - 4} {cy} A{r - 4} {r - 4} 0 1 1 {cx - r + 4} {cy} Z')
    studs = "".join(f'<circle cx="{cx + (r + 5) * math.cos(math.radians(a)):.1f}" cy="{cy + (r + 5) * math.sin(math.radians(a)):.1f}" r="4" '
                    f'fill="{GOLD_2}" stroke="{GOLD_DARK}" stroke-width="1.5"/>' for a in range(0, 360, 30) if a != 270)
    body = (f'<path d="{ring}" fill="#000000" opacity="0.5" fill-rule="evenodd" filter="url(#soft)" transform="translate(0 4)"/>'
            f'<path d="{ring}" fill="url(#rgold)" fill-rule="evenodd"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r - 4}" fill="none" stroke="#3a270f" stroke-width="3"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r + 14}" fill="none" stroke="#5c4526" stroke-width="2"/>' + studs +
            f'<path d="M{cx - 62} 44 C{cx - 40} 18 {cx - 18} 12 {cx} 4 C{cx + 18} 12 {cx + 40} 18 {cx + 62} 44 Z" fill="url(#rgold)" stroke="{GOLD_DARK}" stroke-width="2"/>'
            f'<polygon points="{cx},14 {cx + 13},32 {cx},50 {cx - 13},32" fill="#6a3fc0" stroke="{GOLD_2}" stroke-width="2"/>'
            f'<path d="M{cx - 120} {h - 10} C{cx - 60} {h - 2} {cx + 60} {h - 2} {cx + 120} {h - 10} L{cx + 90} {h - 30} C{cx + 40} {h - 24} {cx - 40} {h - 24} {cx - 90} {h - 30} Z" '
            f'fill="url(#rgold)" stroke="{GOLD_DARK}" stroke-width="2"/>')
    return document(w, h, body, defs)


def rail(gem):
    """An arena bar's rail 512 x 48: a gold capsule around a clear slot with a gem at the left."""
    w, h = 512, 48
    defs = S.gold_gradients("b") + radial("gem", [(0, lighten(gem, 0.7)), (0.5, gem), (1, darken(gem, 0.6))], 0.4, 0.35, 0.6)
    ring = (f'M24 2 H{w - 24} A22 22 0 0 1 {w - 24} {h - 2} H24 A22 22 0 0 1 24 2 Z '
            f'M52 14 H{w - 24} A10 10 0 0 1 {w - 24} {h - 14} H52 Z')
    body = (f'<path d="{ring}" fill="url(#bgold)" fill-rule="evenodd"/>'
            f'<path d="M52 14 H{w - 24} A10 10 0 0 1 {w - 24} {h - 14} H52 Z" fill="none" stroke="#3a270f" stroke-width="2"/>'
            f'<circle cx="26" cy="{h / 2}" r="20" fill="url(#bgold)" stroke="#5c4526" stroke-width="2"/>'
            f'<circle cx="26" cy="{h / 2}" r="13" fill="url(#gem)"/>'
            f'<circle cx="22" cy="{h / 2 - 4}" r="3.5" fill="#ffffff" opacity="0.7"/>')
    return document(w, h, body, defs)


def card_frame():
    """The shared card frame 512 x 720; its border stays inside 13.5% of the
    width and 10.5% of the height, and its centre is transparent."""
    w, h, b = 512, 720, 52
    defs = S.gold_gradients("c") + blur("soft", 2.5) + linear("diag", [(0, S.GOLD_2), (0.4, GOLD), (0.7, S.GOLD_MID), (1, GOLD_DARK)], 0, 0, 1, 1)
    ring = (f'M18 0 H{w - 18} Q{w} 0 {w} 18 V{h - 18} Q{w} {h} {w - 18} {h} H18 Q0 {h} 0 {h - 18} V18 Q0 0 18 0 Z '
            f'M{b + 14} {b} H{w - b - 14} Q{w - b} {b} {w - b} {b + 14} V{h - b - 14} Q{w - b} {h - b} {w - b - 14} {h - b} '
            f'H{b + 14} Q{b} {h - b} {b} {h - b - 14} V{b + 14} Q{b} {b} {b + 14} {b} Z')
    corners = ""
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        ox = 0 if sx == 1 else w
        oy = 0 if sy == 1 else h
        corners += (f'<g transform="translate({ox} {oy}) scale({sx} {sy})">'
                    f'<path d="M8 8 L64 8 C44 16 30 26 26 40 C20 30 14 22 8 8 Z M8 8 L8 64 C16 44 26 30 40 26 C30 20 22 14 8 8 Z" fill="url(#cgold)" stroke="{GOLD_DARK}" stroke-width="1.5"/>'
                    f'<circle cx="26" cy="26" r="9" fill="#4b2a7a" stroke="{GOLD_2}" stroke-width="2"/></g>')
    body = (f'<path d="{ring}" fill="url(#diag)" fill-rule="evenodd"/>'
            f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="12" fill="none" stroke="#5c4526" stroke-width="3"/>'
            f'<rect x="20" y="20" width="{w - 40}" height="{h - 40}" rx="10" fill="none" stroke="{GOLD_2}" stroke-width="1.5" opacity="0.7"/>'
            f'<rect x="{b - 4}" y="{b - 4}" width="{w - 2 * b + 8}" height="{h - 2 * b + 8}" rx="16" fill="none" stroke="#3a270f" stroke-width="4"/>'
            f'<path d="M{w / 2 - 90} 30 H{w / 2 + 90} M{w / 2 - 90} {h - 30} H{w / 2 + 90}" stroke="#5c4526" stroke-width="2" stroke-dasharray="3 6"/>'
            + corners +
            f'<polygon points="{w / 2},10 {w / 2 + 18},26 {w / 2},42 {w / 2 - 18},26" fill="#4b2a7a" stroke="{GOLD_2}" stroke-width="2"/>'
            f'<polygon points="{w / 2},{h - 10} {w / 2 + 18},{h - 26} {w / 2},{h - 42} {w / 2 - 18},{h - 26}" fill="#4b2a7a" stroke="{GOLD_2}" stroke-width="2"/>')
    return document(w, h, body, defs)


def _grain(x0, y0, x1, y1, step, seed, color, opacity):
    import random
    rng = random.Random(seed)
    lines = []
    y = y0 + step / 2
    while y < y1:
        wob = rng.uniform(-3, 3)
        lines.append(f'<path d="M{x0} {y:.1f} C{x0 + (x1 - x0) * 0.3:.1f} {y + wob:.1f} {x0 + (x1 - x0) * 0.7:.1f} {y - wob:.1f} {x1} {y + rng.uniform(-2, 2):.1f}" '
                     f'stroke="{color}" stroke-width="{rng.uniform(0.8, 2.2):.1f}" fill="none" opacity="{opacity * rng.uniform(0.5, 1):.2f}"/>')
        y += step * rng.uniform(0.6, 1.4)
    return "".join(lines)


def split_card():
    """The wooden split card 672 x 960: side posts inside the outer 19.3%, a
    transparent arched window above 54.4% of the height, the rarity band to
    66.6%, the paper to 92.5% and the sill below."""
    w, h = 672, 960
    post_l, post_r = 0.193 * w, 0.807 * w
    arch_bottom = 0.544 * h
    band_bottom = 0.666 * h
    paper_bottom = 0.925 * h
    cx = w / 2
    r = (post_r - post_l) / 2 - 1
    top = 70 + r
    window = (f'M{cx - r} {arch_bottom} L{cx - r} {top} A{r} {r} 0 0 1 {cx + r} {top} L{cx + r} {arch_bottom} Z')
    defs = (linear("wood", [(0, "#7a4524"), (0.5, "#5c2f17"), (1, "#3e1d0d")], 0, 0, 1, 0.2) +
            linear("wood2", [(0, "#4a2412"), (1, "#2e150a")]) +
            linear("paper", [(0, "#f3dfb8"), (0.6, "#e8cf9f"), (1, "#d8b67e")]) +
            S.gold_gradients("s") + blur("soft", 4))
    outer = f'<rect x="0" y="0" width="{w}" height="{h}" rx="26" fill="url(#wood)"/>'
    body = (f'<mask id="hole"><rect width="{w}" height="{h}" fill="#ffffff"/><path d="{window}" fill="#000000"/></mask>'
            f'<g mask="url(#hole)">{outer}'
            + _grain(0, 0, w, h, 11, 5, "#2a1208", 0.45) + _grain(0, 0, w, h, 23, 6, "#a0643a", 0.25) +
            f'<path d="{window}" fill="none" stroke="#000000" stroke-width="34" opacity="0.45" filter="url(#soft)"/>'
            f'<path d="{window}" fill="none" stroke="url(#sgold)" stroke-width="14"/>'
            f'<path d="{window}" fill="none" stroke="#3a1c0c" stroke-width="3" transform="translate(0 0)"/>'
            f'<rect x="{post_l - 26}" y="{arch_bottom - 4}" width="{post_r - post_l + 52}" height="{band_bottom - arch_bottom + 4}" fill="url(#wood2)"/>'
            f'<rect x="{post_l - 26}" y="{arch_bottom - 4}" width="{post_r - post_l + 52}" height="6" fill="url(#sgold)"/>'
            f'<rect x="36" y="{band_bottom}" width="{w - 72}" height="{paper_bottom - band_bottom - 6}" rx="10" fill="url(#paper)"/>'
            f'<rect x="44" y="{band_bottom + 8}" width="{w - 88}" height="{paper_bottom - band_bottom - 22}" rx="8" fill="none" stroke="#a9834f" stroke-width="2" opacity="0.7"/>'
            f'<rect x="0" y="{paper_bottom}" width="{w}" height="{h - paper_bottom}" fill="url(#wood2)"/>'
            f'<rect x="0" y="{paper_bottom}" width="{w}" height="5" fill="url(#sgold)"/>'
            f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="23" fill="none" stroke="url(#sgold)" stroke-width="6"/>'
            f'<rect x="14" y="14" width="{w - 28}" height="{h - 28}" rx="18" fill="none" stroke="#2a1208" stroke-width="2" opacity="0.8"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="url(#sgold)" stroke="#3a1c0c" stroke-width="1.5"/>'
                      for x, y in ((40, 40), (w - 40, 40), (40, h - 36), (w - 40, h - 36), (post_l / 2 + 6, arch_bottom - 40), (w - post_l / 2 - 6, arch_bottom - 40)))
            + f'<polygon points="{cx},{top - r - 30} {cx + 20},{top - r - 8} {cx},{top - r + 12} {cx - 20},{top - r - 8}" fill="url(#sgold)" stroke="#3a1c0c" stroke-width="2"/>'
            f'</g>')
    return document(w, h, body, defs)


def purchase_star():
    defs = (radial("glow", [(0, "#fff1d2", 0.9), (0.5, "#efc579", 0.35), (1, "#efc579", 0)]) +
            radial("body", [(0, "#ffffff"), (0.5, "#ffe7a8"), (1, "#e0a040")], 0.45, 0.4, 0.6))
    body = (f'<circle cx="48" cy="48" r="48" fill="url(#glow)"/>' +
            M.star(48, 50, 36, 15, 5, "url(#body)", f'stroke="{GOLD_DARK}" stroke-width="2" stroke-linejoin="round"') +
            M.star(48, 50, 14, 6, 5, "#fff8e6", 'opacity="0.9"'))
    return document(96, 96, body, defs)


def scroll():
    """Parchment 940 x 1240 that reaches every edge, so that texts laid over
    it never stand on the dark ground: a light roller across the top 120 and
    the bottom 120 rows (the cards' name and role bands lie on them), paper
    between them from x 36 to 904; the region (161, 208) 611 x 840 is plain paper."""
    import random
    rng = random.Random(77)
    w, h = 940, 1240
    # Light enough everywhere that the brown and green inks keep 3:1 up to the edges.
    defs = (linear("paper", [(0, "#f3e0b8"), (0.5, "#eed6a6"), (1, "#e6c896")], 0, 0, 1, 1) +
            linear("roll", [(0, "#b8864c"), (0.25, "#e9cb94"), (0.55, "#fff3d6"), (0.8, "#e6c58e"), (1, "#b07a40")]) +
            radial("age", [(0.6, "#7a4a1a", 0), (1, "#7a4a1a", 0.16)]) + blur("blot", 18) + blur("edge", 6))
    blots = "".join(f'<circle cx="{rng.uniform(160, 780):.0f}" cy="{rng.uniform(220, 1040):.0f}" r="{rng.uniform(30, 90):.0f}" '
                    f'fill="#b88a50" opacity="{rng.uniform(0.04, 0.1):.2f}" filter="url(#blot)"/>' for _ in range(26))
    sheet = "M40 70 C200 62 740 62 900 70 L904 1170 C740 1178 200 1178 36 1170 Z"
    body = (f'<path d="{sheet}" fill="#000000" opacity="0.3" filter="url(#edge)" transform="translate(0 6)"/>'
            f'<path d="{sheet}" fill="url(#paper)"/>' + blots +
            f'<path d="{sheet}" fill="url(#age)"/>')
    for top in (2, 1122):
        mid = top + 58
        body += (f'<rect x="20" y="{top}" width="900" height="116" rx="54" fill="url(#roll)" stroke="#8a5a2c" stroke-width="3"/>'
                 f'<path d="M60 {top + 30} H880" stroke="#fff8e6" stroke-width="6" opacity="0.45" stroke-linecap="round"/>'
                 f'<ellipse cx="22" cy="{mid}" rx="18" ry="54" fill="#6a4020"/><ellipse cx="918" cy="{mid}" rx="18" ry="54" fill="#6a4020"/>'
                 f'<circle cx="22" cy="{mid}" r="9" fill="{GOLD}"/><circle cx="918" cy="{mid}" r="9" fill="{GOLD}"/>')
    return document(w, h, body, defs)


def source_drop():
    defs = (radial("glow", [(0, "#fff6d6", 0.85), (0.5, "#ffc178", 0.35), (1, "#ffc178", 0)]) +
            radial("body", [(0, "#ffffff"), (0.4, "#ffe2a1"), (1, "#e08a3a")], 0.42, 0.62, 0.6) + blur("soft", 2))
    body = (f'<ellipse cx="50" cy="58" rx="50" ry="50" fill="url(#glow)"/>'
            f'<path d="M50 8 C62 32 80 48 80 68 C80 86 66 98 50 98 C34 98 20 86 20 68 C20 48 38 32 50 8 Z" fill="url(#body)" stroke="#fff1d2" stroke-width="2"/>'
            f'<path d="M34 68 C34 80 42 88 52 90" stroke="#ffffff" stroke-width="4" fill="none" stroke-linecap="round" opacity="0.8"/>')
    return document(224, 256, body, defs, "0 0 100 114")


def sunset_shot():
    """The sunset shard in flight, 400 x 148: pixel (264, 74) rides on the path
    and the flight runs along +x."""
    defs = (linear("tail", [(0, "#ff5a2a", 0), (0.55, "#ff8a3a", 0.55), (1, "#ffd27a", 0.95)], 0, 0, 1, 0) +
            radial("head", [(0, "#ffffff", 1), (0.3, "#ffe2a1", 0.9), (0.7, "#ff8a3a", 0.35), (1, "#ff5a2a", 0)]) +
            linear("shard", [(0, "#fff6d6"), (0.5, "#ffb347"), (1, "#d9542a")], 0, 0, 1, 1) + blur("soft", 5))
    body = (f'<path d="M10 74 C90 52 200 56 264 66 L264 82 C200 92 90 96 10 74 Z" fill="url(#tail)" filter="url(#soft)"/>'
            f'<path d="M60 74 C130 62 210 64 264 70 L264 78 C210 84 130 86 60 74 Z" fill="url(#tail)"/>'
            f'<circle cx="264" cy="74" r="70" fill="url(#head)"/>'
            f'<polygon points="318,74 270,52 240,74 270,96" fill="url(#shard)" stroke="#fff1d2" stroke-width="2"/>'
            f'<path d="M318 74 L240 74" stroke="#fff6d6" stroke-width="2" opacity="0.8"/>' +
            M.star(300, 52, 9, 1.6, 4, "#ffffff", 'opacity="0.9"') + M.star(226, 98, 6, 1.2, 4, "#fff1d2", 'opacity="0.8"'))
    return document(400, 148, body, defs)


def urgency_arrow():
    defs = linear("red", [(0, "#ffb0a0"), (0.5, "#ff6a5a"), (1, "#b8242e")]) + blur("soft", 1.5)
    arrow = "M14 78 L56 36 L44 24 L86 14 L76 56 L64 44 L22 86 Z"
    body = (f'<path d="{arrow}" fill="#000000" opacity="0.5" filter="url(#soft)" transform="translate(2 3)"/>'
            f'<path d="{arrow}" fill="url(#red)" stroke="{GOLD_2}" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M24 74 L60 38" stroke="#ffe0d8" stroke-width="3" opacity="0.7" stroke-linecap="round"/>')
    return document(96, 96, body, defs, "0 0 100 100")


def season_frame(metal, gem, ornament):
    """A round profile frame on transparency: a metal ring around a clear
    centre (radius 34 of 100), studs and gems on the ring, an ornament at the top."""
    defs = (linear("metal", [(0, lighten(metal, 0.6)), (0.3, metal), (0.6, darken(metal, 0.45)), (0.85, lighten(metal, 0.3)),
                             (1, darken(metal, 0.5))], 0, 0, 1, 1) +
            radial("gem", [(0, lighten(gem, 0.7)), (0.5, gem), (1, darken(gem, 0.55))], 0.4, 0.35, 0.6) +
            S.gold_gradients("m") + blur("soft", 1.4))
    cx, cy, outer, inner = 50, 53, 44, 34
    ring = (f'M{cx - outer} {cy} A{outer} {outer} 0 1 0 {cx + outer} {cy} A{outer} {outer} 0 1 0 {cx - outer} {cy} Z '
            f'M{cx - inner} {cy} A{inner} {inner} 0 1 1 {cx + inner} {cy} A{inner} {inner} 0 1 1 {cx - inner} {cy} Z')
    studs = ""
    for i in range(12):
        a = math.radians(i * 30 + 90)
        x, y = cx + 39 * math.cos(a), cy + 39 * math.sin(a)
        if i == 6:
            continue  # the ornament sits at the top
        studs += (f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{2.6 if i % 3 == 0 else 1.6}" '
                  f'fill="{"url(#gem)" if i % 3 == 0 else lighten(metal, 0.55)}" stroke="{darken(metal, 0.6)}" stroke-width="0.5"/>')
    body = (f'<path d="{ring}" fill="#000000" opacity="0.45" fill-rule="evenodd" filter="url(#soft)" transform="translate(0 1.5)"/>'
            f'<path d="{ring}" fill="url(#metal)" fill-rule="evenodd"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{outer - 0.6}" fill="none" stroke="{darken(metal, 0.6)}" stroke-width="1"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{inner + 0.6}" fill="none" stroke="{lighten(metal, 0.5)}" stroke-width="0.9"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{inner}" fill="none" stroke="{darken(metal, 0.7)}" stroke-width="1"/>' + studs +
            f'<circle cx="50" cy="12" r="11" fill="url(#metal)" stroke="{darken(metal, 0.6)}" stroke-width="1"/>' +
            S.motif(ornament, "url(#mgold)", darken(metal, 0.65), 50 - 9, 12 - 9, 0.18))
    return document(256, 256, body, defs, "0 0 100 100")


def write_all(write):
    for key, metal, gem in (("common", "#aebdd1", "#89ceff"), ("rare", "#5fa8e8", "#c5efff"),
                            ("epic", "#a27ae8", "#f6c8ff"), ("legendary", "#f2b24c", "#ff7346")):
        write(f"forge/{key}.svg", rarity_frame(metal, gem))
    for key, color in (("blue", "#2f6fb0"), ("green", "#1f8a5e"), ("red", "#b03848")):
        write(f"forge/{key}.svg", enamel_plate(color))
    write("forge/divider.svg", divider())
    write("forge/portrait.svg", portrait_rim())
    write("forge/health.svg", rail("#f05b79"))
    write("forge/mana.svg", rail("#65c9ff"))
    write("observatory/amber.svg", tab(True))
    write("observatory/midnight.svg", tab(False))
    for key, metal, gem, ornament in SEASON_FRAMES:
        write(f"frames/{key}.svg", season_frame(metal, gem, ornament))
    write("ui/card_frame.svg", card_frame())
    write("ui/skill_card_split.svg", split_card())
    write("ui/btn_green.svg", green_button())
    write("ui/purchase_star.svg", purchase_star())
    write("ui/scroll_bg.svg", scroll())
    write("ui/source_drop.svg", source_drop())
    write("ui/sunset_192.svg", sunset_shot())
    write("ui/urgency_arrow_195.svg", urgency_arrow())
