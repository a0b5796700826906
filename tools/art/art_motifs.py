"""The emblem shapes shared by the game's pictures.

Each motif draws into a 100 x 100 box centred on (50, 50) and takes two paints:
`fill`, the body (a colour or a url(#gradient)), and `line`, the detail drawn
over it (engraving, inner lines). Motifs hold no size of their own: the
templates of generate_sources.py scale and place them.
"""

import math


def _poly(points):
    return " ".join(f"{x:.2f},{y:.2f}" for x, y in points)


def star_points(cx, cy, outer, inner, count, turn=-90.0):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, outer, inner, count, fill, extra=""):
    return f'<polygon points="{_poly(star_points(cx, cy, outer, inner, count))}" fill="{fill}" {extra}/>'


def flame(fill, line):
    return (f'<path d="M50 8 C58 26 78 36 76 62 C75 80 63 92 50 92 C36 92 24 81 24 63 C24 50 31 42 36 34 '
            f'C37 44 41 50 46 52 C44 38 45 22 50 8 Z" fill="{fill}"/>'
            f'<path d="M51 46 C56 56 64 62 63 74 C62 83 57 88 50 88 C43 88 38 83 38 75 C38 68 42 64 45 59 '
            f'C46 65 48 68 51 69 C49 62 49 54 51 46 Z" fill="{line}" opacity="0.85"/>')


def snowflake(fill, line):
    arms = []
    for i in range(6):
        a = i * 60
        arms.append(f'<g transform="rotate({a} 50 50)"><path d="M50 50 L50 10 M50 24 L41 15 M50 24 L59 15 '
                    f'M50 36 L43 29 M50 36 L57 29" stroke="{fill}" stroke-width="5.5" stroke-linecap="round" fill="none"/></g>')
    return "".join(arms) + f'<circle cx="50" cy="50" r="8" fill="{fill}"/><circle cx="50" cy="50" r="3.5" fill="{line}"/>'


def drop(fill, line):
    return (f'<path d="M50 8 C62 30 78 46 78 64 C78 80 65 92 50 92 C35 92 22 80 22 64 C22 46 38 30 50 8 Z" fill="{fill}"/>'
            f'<path d="M36 62 C36 72 42 79 50 81" stroke="{line}" stroke-width="5" fill="none" stroke-linecap="round"/>'
            f'<circle cx="60" cy="56" r="5" fill="{line}" opacity="0.7"/><circle cx="55" cy="70" r="3" fill="{line}" opacity="0.6"/>')


def crescent(fill, line):
    return (f'<path d="M62 10 A40 40 0 1 0 90 66 A32 32 0 1 1 62 10 Z" fill="{fill}"/>'
            f'<circle cx="40" cy="60" r="3" fill="{line}" opacity="0.6"/><circle cx="30" cy="44" r="2" fill="{line}" opacity="0.5"/>')


def shadow_eye(fill, line):
    return (f'<path d="M8 50 C24 26 76 26 92 50 C76 74 24 74 8 50 Z" fill="{fill}"/>'
            f'<ellipse cx="50" cy="50" rx="9" ry="17" fill="{line}"/>'
            f'<path d="M20 32 L12 22 M50 26 L50 12 M80 32 L88 22" stroke="{fill}" stroke-width="5" stroke-linecap="round"/>')


def sun(fill, line):
    rays = []
    for i in range(12):
        a = i * 30
        rays.append(f'<polygon points="46,22 54,22 50,4" fill="{fill}" transform="rotate({a} 50 50)"/>')
    return "".join(rays) + (f'<circle cx="50" cy="50" r="24" fill="{fill}"/>'
                            f'<circle cx="50" cy="50" r="15" fill="none" stroke="{line}" stroke-width="3"/>')


def bolt(fill, line):
    return (f'<polygon points="58,4 22,56 46,56 38,96 80,38 54,38 66,4" fill="{fill}"/>'
            f'<polyline points="56,14 36,48 52,48" stroke="{line}" stroke-width="3" fill="none" stroke-linejoin="round"/>')


def skull(fill, line):
    return (f'<path d="M50 10 C27 10 14 26 14 46 C14 58 20 66 28 70 L28 84 C28 88 31 90 35 90 L65 90 C69 90 72 88 72 84 '
            f'L72 70 C80 66 86 58 86 46 C86 26 73 10 50 10 Z" fill="{fill}"/>'
            f'<ellipse cx="36" cy="48" rx="9" ry="10" fill="{line}"/><ellipse cx="64" cy="48" rx="9" ry="10" fill="{line}"/>'
            f'<polygon points="50,58 45,68 55,68" fill="{line}"/>'
            f'<path d="M40 80 L40 90 M50 80 L50 90 M60 80 L60 90" stroke="{line}" stroke-width="3"/>')


def heart(fill, line):
    return (f'<path d="M50 88 C22 68 8 52 8 34 C8 20 19 10 32 10 C40 10 46 14 50 20 C54 14 60 10 68 10 '
            f'C81 10 92 20 92 34 C92 52 78 68 50 88 Z" fill="{fill}"/>'
            f'<path d="M26 26 C20 30 18 36 20 42" stroke="{line}" stroke-width="4" fill="none" stroke-linecap="round" opacity="0.8"/>')


def compass_star(fill, line):
    return (star(50, 50, 46, 12, 4, fill) +
            f'<g transform="rotate(45 50 50)" opacity="0.8">{star(50, 50, 30, 10, 4, fill)}</g>'
            f'<polygon points="50,36 58,50 50,64 42,50" fill="{line}"/>')


def shield(fill, line):
    return (f'<path d="M50 6 L86 18 L86 44 C86 68 70 84 50 94 C30 84 14 68 14 44 L14 18 Z" fill="{fill}"/>'
            f'<path d="M50 16 L76 25 L76 45 C76 63 65 76 50 84 Z" fill="{line}" opacity="0.35"/>'
            f'<path d="M50 6 L50 94" stroke="{line}" stroke-width="2" opacity="0.5"/>')


def swords(fill, line):
    one = (f'<path d="M45 4 L50 -2 L55 4 L55 64 L45 64 Z" fill="{fill}"/>'
           f'<path d="M50 2 L50 60" stroke="{line}" stroke-width="2" opacity="0.7"/>'
           f'<path d="M32 64 C40 60 60 60 68 64 L68 71 C60 68 40 68 32 71 Z" fill="{fill}"/>'
           f'<rect x="46" y="71" width="8" height="17" rx="2" fill="{line}"/><circle cx="50" cy="92" r="6" fill="{fill}"/>')
    return (f'<g transform="translate(50 50) rotate(-40) scale(0.92) translate(-50 -46)">{one}</g>'
            f'<g transform="translate(50 50) rotate(40) scale(0.92) translate(-50 -46)">{one}</g>')

def cracked_stone(fill, line):
    return (f'<polygon points="50,6 88,28 88,72 50,94 12,72 12,28" fill="{fill}"/>'
            f'<polyline points="50,6 46,30 58,44 42,58 52,74 48,94" stroke="{line}" stroke-width="4.5" fill="none" stroke-linejoin="round"/>'
            f'<polyline points="58,44 76,50 88,46" stroke="{line}" stroke-width="3" fill="none"/>'
            f'<polyline points="42,58 24,62 14,70" stroke="{line}" stroke-width="3" fill="none"/>')


def eclipse(fill, line):
    rays = "".join(f'<polygon points="48,8 52,8 50,-2" fill="{fill}" transform="rotate({i * 22.5} 50 50)"/>' for i in range(16))
    return (f'<circle cx="50" cy="50" r="40" fill="{fill}" opacity="0.35"/>{rays}'
            f'<circle cx="50" cy="50" r="32" fill="{fill}"/><circle cx="56" cy="46" r="29" fill="{line}"/>')


def portal(fill, line):
    return (f'<circle cx="50" cy="50" r="40" fill="none" stroke="{fill}" stroke-width="7"/>'
            f'<path d="M50 50 m-22 0 a22 22 0 1 1 22 22 a14 14 0 1 1 -14 -14 a7 7 0 1 1 7 7" stroke="{fill}" stroke-width="5" fill="none" stroke-linecap="round"/>'
            f'<polygon points="76,14 94,6 86,24" fill="{fill}"/><path d="M66 34 L88 12" stroke="{fill}" stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="50" cy="50" r="4" fill="{line}"/>')


def tower(fill, line):
    return (f'<path d="M24 92 L28 40 L20 40 L20 22 L30 22 L30 30 L40 30 L40 22 L60 22 L60 30 L70 30 L70 22 L80 22 L80 40 L72 40 L76 92 Z" fill="{fill}"/>'
            f'<path d="M42 92 L42 72 C42 64 58 64 58 72 L58 92 Z" fill="{line}"/>'
            f'<rect x="46" y="44" width="8" height="14" rx="4" fill="{line}"/>'
            f'<path d="M50 22 L50 6 L66 11 L50 16" fill="{fill}"/>')


def broken_chain(fill, line):
    # An opened shackle with the two halves of its chain flying apart.
    return (f'<path d="M26 46 L26 30 C26 10 58 10 58 30 L58 34" stroke="{fill}" stroke-width="8" fill="none" stroke-linecap="round"/>'
            f'<rect x="16" y="44" width="52" height="40" rx="8" fill="{fill}"/>'
            f'<circle cx="42" cy="60" r="6" fill="{line}"/><rect x="39.5" y="62" width="5" height="12" rx="2" fill="{line}"/>'
            f'<g transform="rotate(-30 82 40)"><rect x="72" y="30" width="22" height="14" rx="7" fill="none" stroke="{fill}" stroke-width="5"/></g>'
            f'<g transform="rotate(40 84 70)"><path d="M76 62 L90 62 C96 62 96 76 90 76 L80 76" fill="none" stroke="{fill}" stroke-width="5" stroke-linecap="round"/></g>'
            f'<path d="M66 22 L74 12 M72 32 L84 28 M62 14 L62 4" stroke="{fill}" stroke-width="3" stroke-linecap="round"/>')

def flask(fill, line, mark="cross"):
    body = (f'<path d="M40 8 L60 8 L60 14 L56 14 L56 34 C72 40 82 54 82 68 C82 84 68 94 50 94 C32 94 18 84 18 68 '
            f'C18 54 28 40 44 34 L44 14 L40 14 Z" fill="{fill}"/>'
            f'<path d="M24 66 C34 60 44 72 54 66 C62 62 70 64 76 68 C76 80 66 88 50 88 C34 88 24 80 24 66 Z" fill="{line}" opacity="0.55"/>')
    if mark == "cross":
        body += f'<path d="M50 50 L50 74 M38 62 L62 62" stroke="{line}" stroke-width="6" stroke-linecap="round"/>'
    elif mark == "snow":
        body += f'<g transform="translate(32 44) scale(0.36)">{snowflake(line, fill)}</g>'
    return body


def waves(fill, line):
    return (f'<circle cx="22" cy="50" r="9" fill="{fill}"/>'
            f'<path d="M38 30 A26 26 0 0 1 38 70" stroke="{fill}" stroke-width="7" fill="none" stroke-linecap="round"/>'
            f'<path d="M54 18 A42 42 0 0 1 54 82" stroke="{fill}" stroke-width="7" fill="none" stroke-linecap="round" opacity="0.85"/>'
            f'<path d="M70 8 A56 56 0 0 1 70 92" stroke="{fill}" stroke-width="6" fill="none" stroke-linecap="round" opacity="0.6"/>'
            f'<circle cx="22" cy="50" r="3.5" fill="{line}"/>')


def thorn_ring(fill, line):
    spikes = "".join(f'<polygon points="46,20 54,20 50,4" fill="{fill}" transform="rotate({i * 30 + 15} 50 50)"/>' for i in range(12))
    inner = "".join(f'<polygon points="47,66 53,66 50,76" fill="{fill}" transform="rotate({i * 45} 50 50)"/>' for i in range(8))
    return (spikes + f'<circle cx="50" cy="50" r="30" fill="none" stroke="{fill}" stroke-width="10"/>' + inner +
            f'<circle cx="50" cy="50" r="30" fill="none" stroke="{line}" stroke-width="2" stroke-dasharray="6 5"/>')


def wind(fill, line):
    return (f'<path d="M10 38 L62 38 C74 38 80 30 80 22 C80 14 74 8 66 8 C58 8 54 14 54 20" stroke="{fill}" stroke-width="7" fill="none" stroke-linecap="round"/>'
            f'<path d="M10 56 L74 56 C86 56 92 64 92 72 C92 82 84 88 76 88 C68 88 64 82 64 76" stroke="{fill}" stroke-width="7" fill="none" stroke-linecap="round"/>'
            f'<path d="M18 74 L48 74" stroke="{fill}" stroke-width="6" stroke-linecap="round" opacity="0.75"/>'
            f'<path d="M30 22 C30 14 36 12 40 16" stroke="{line}" stroke-width="3" fill="none" opacity="0.7"/>')


def book(fill, line):
    return (f'<path d="M50 24 C38 16 22 14 8 18 L8 82 C22 78 38 80 50 88 C62 80 78 78 92 82 L92 18 C78 14 62 16 50 24 Z" fill="{fill}"/>'
            f'<path d="M50 24 L50 88" stroke="{line}" stroke-width="3"/>'
            f'<path d="M16 32 C26 30 36 31 44 35 M16 44 C26 42 36 43 44 47 M16 56 C26 54 36 55 44 59 M56 35 C64 31 74 30 84 32 '
            f'M56 47 C64 43 74 42 84 44 M56 59 C64 55 74 54 84 56" stroke="{line}" stroke-width="2.4" fill="none" opacity="0.75"/>')


def two_books(fill, line):
    return (f'<g transform="translate(6 4) scale(0.74) rotate(-14 50 50)" opacity="0.85">{book(fill, line)}</g>'
            f'<g transform="translate(20 26) scale(0.74)">{book(fill, line)}</g>'
            f'<path d="M57 44 L57 96 L63 90 L69 96 L69 44 Z" fill="{line}"/>')

def three_shields(fill, line):
    return (f'<g transform="translate(-2 22) scale(0.56)">{shield(fill, line)}</g>'
            f'<g transform="translate(46 22) scale(0.56)">{shield(fill, line)}</g>'
            f'<g transform="translate(19 6) scale(0.64)">{shield(fill, line)}</g>')


def three_stars(fill, line):
    return (star(50, 30, 24, 10, 5, fill) + star(24, 70, 18, 7.5, 5, fill) + star(76, 70, 18, 7.5, 5, fill) +
            f'<circle cx="50" cy="32" r="4" fill="{line}"/>')


def laurel(fill, line):
    leaves = []
    for side in (-1, 1):
        for i in range(7):
            theta = math.radians(100 + i * 22)
            x = 50 + side * 38 * math.cos(theta) * -1 if side == 1 else 50 + 38 * math.cos(theta)
            y = 54 + 38 * math.sin(theta)
            tangent = math.degrees(theta) + 90
            rot = tangent if side == -1 else 180 - tangent
            leaves.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="5.5" ry="11" fill="{fill}" '
                          f'transform="rotate({rot + 25 * -side:.1f} {x:.1f} {y:.1f})"/>')
    stems = (f'<path d="M46 92 C26 88 12 74 12 54 C12 40 18 28 28 20" stroke="{fill}" stroke-width="3" fill="none"/>'
             f'<path d="M54 92 C74 88 88 74 88 54 C88 40 82 28 72 20" stroke="{fill}" stroke-width="3" fill="none"/>')
    return (stems + "".join(leaves) + star(50, 50, 20, 8, 5, fill) +
            f'<circle cx="50" cy="51" r="4" fill="{line}"/>')

def banner(fill, line):
    return (f'<rect x="18" y="6" width="5" height="88" rx="2" fill="{fill}"/><circle cx="20.5" cy="6" r="5" fill="{fill}"/>'
            f'<path d="M23 12 L84 12 L74 32 L84 52 L23 52 Z" fill="{fill}"/>'
            f'<path d="M23 12 L84 12 L74 32 L84 52 L23 52 Z" fill="none" stroke="{line}" stroke-width="2.5" opacity="0.7"/>'
            f'{star(48, 32, 12, 5, 5, line)}')


def cog(fill, line):
    teeth = "".join(f'<rect x="44" y="4" width="12" height="16" rx="2" fill="{fill}" transform="rotate({i * 45} 50 50)"/>' for i in range(8))
    return (teeth + f'<circle cx="50" cy="50" r="32" fill="{fill}"/><circle cx="50" cy="50" r="14" fill="{line}"/>'
            f'<circle cx="50" cy="50" r="24" fill="none" stroke="{line}" stroke-width="2" opacity="0.6"/>')


def cross(fill, line):
    return (f'<path d="M38 10 L62 10 L62 38 L90 38 L90 62 L62 62 L62 90 L38 90 L38 62 L10 62 L10 38 L38 38 Z" fill="{fill}"/>'
            f'<path d="M44 16 L44 44 L16 44" stroke="{line}" stroke-width="3" fill="none" opacity="0.6"/>')


def spiral(fill, line):
    d = []
    for i in range(0, 200):
        t = i / 199 * 4.2 * math.pi
        r = 4 + 38 * i / 199
        d.append(f"{50 + r * math.cos(t):.2f} {50 + r * math.sin(t):.2f}")
    return (f'<path d="M{" L".join(d)}" stroke="{fill}" stroke-width="7" fill="none" stroke-linecap="round"/>'
            f'<circle cx="50" cy="50" r="5" fill="{line}"/>')


def heart_plus(fill, line):
    return heart(fill, line) + f'<path d="M50 32 L50 64 M34 48 L66 48" stroke="{line}" stroke-width="7" stroke-linecap="round"/>'


def gem(fill, line):
    return (f'<polygon points="28,14 72,14 92,38 50,92 8,38" fill="{fill}"/>'
            f'<path d="M8 38 L92 38 M28 14 L38 38 L50 92 L62 38 L72 14 M38 38 L50 14 L62 38" stroke="{line}" stroke-width="2.5" fill="none" stroke-linejoin="round"/>')


def planet(fill, line):
    return (f'<ellipse cx="50" cy="50" rx="46" ry="14" fill="none" stroke="{fill}" stroke-width="4" transform="rotate(-20 50 50)" opacity="0.8"/>'
            f'<circle cx="50" cy="50" r="24" fill="{fill}"/>'
            f'<path d="M30 44 C40 40 60 40 70 44 M28 54 C40 50 60 50 72 54" stroke="{line}" stroke-width="3" fill="none" opacity="0.6"/>'
            f'<path d="M6 64 A46 14 -20 0 0 94 36" stroke="{fill}" stroke-width="4" fill="none" transform="rotate(0 50 50)"/>'
            f'<circle cx="88" cy="22" r="4" fill="{fill}"/>')


def coin(fill, line):
    return (f'<ellipse cx="50" cy="74" rx="34" ry="10" fill="{fill}" opacity="0.6"/>'
            f'<ellipse cx="50" cy="66" rx="34" ry="10" fill="{fill}" opacity="0.8"/>'
            f'<circle cx="50" cy="42" r="34" fill="{fill}"/><circle cx="50" cy="42" r="26" fill="none" stroke="{line}" stroke-width="3"/>'
            + star(50, 42, 16, 7, 5, line))


def crown(fill, line):
    return (f'<path d="M10 76 L14 30 L32 52 L50 18 L68 52 L86 30 L90 76 Z" fill="{fill}"/>'
            f'<rect x="10" y="76" width="80" height="12" rx="3" fill="{fill}"/>'
            f'<circle cx="14" cy="28" r="5" fill="{fill}"/><circle cx="50" cy="16" r="6" fill="{fill}"/><circle cx="86" cy="28" r="5" fill="{fill}"/>'
            f'<circle cx="50" cy="62" r="6" fill="{line}"/><circle cx="28" cy="66" r="4" fill="{line}"/><circle cx="72" cy="66" r="4" fill="{line}"/>')


def prism(fill, line):
    return (f'<path d="M0 52 L40 50" stroke="{line}" stroke-width="3" opacity="0.9"/>'
            f'<polygon points="50,10 86,80 14,80" fill="{fill}"/><polygon points="50,10 50,80 14,80" fill="{line}" opacity="0.25"/>'
            f'<path d="M62 50 L100 36 M62 52 L100 52 M62 54 L100 68" stroke="{fill}" stroke-width="3" opacity="0.9"/>')


def chalice(fill, line):
    return (f'<path d="M16 12 L84 12 C84 40 70 56 56 60 L56 74 C66 76 74 80 76 90 L24 90 C26 80 34 76 44 74 L44 60 C30 56 16 40 16 12 Z" fill="{fill}"/>'
            f'<path d="M22 20 L78 20 C76 36 66 46 50 48 C34 46 24 36 22 20 Z" fill="{line}" opacity="0.75"/>'
            f'<circle cx="50" cy="66" r="4" fill="{line}"/>')


def hourglass(fill, line):
    return (f'<rect x="16" y="6" width="68" height="8" rx="3" fill="{fill}"/><rect x="16" y="86" width="68" height="8" rx="3" fill="{fill}"/>'
            f'<path d="M24 14 L76 14 C76 36 56 44 56 50 C56 56 76 64 76 86 L24 86 C24 64 44 56 44 50 C44 44 24 36 24 14 Z" fill="{fill}" opacity="0.45"/>'
            f'<path d="M32 24 L68 24 C64 34 54 40 50 46 C46 40 36 34 32 24 Z M50 58 L66 82 L34 82 Z" fill="{line}"/>'
            f'<path d="M50 46 L50 80" stroke="{line}" stroke-width="2"/>')


def mask(fill, line):
    return (f'<path d="M10 26 C30 18 70 18 90 26 C92 56 76 84 50 92 C24 84 8 56 10 26 Z" fill="{fill}"/>'
            f'<path d="M24 42 C30 36 40 36 44 44 C38 50 30 50 24 42 Z M76 42 C70 36 60 36 56 44 C62 50 70 50 76 42 Z" fill="{line}"/>'
            f'<path d="M50 48 L50 68 M40 76 C46 80 54 80 60 76" stroke="{line}" stroke-width="3" fill="none"/>')


def bell(fill, line):
    return (f'<path d="M50 8 C42 8 40 14 40 18 C26 22 20 36 20 52 C20 66 16 72 10 78 L90 78 C84 72 80 66 80 52 C80 36 74 22 60 18 C60 14 58 8 50 8 Z" fill="{fill}"/>'
            f'<circle cx="50" cy="86" r="8" fill="{fill}"/><path d="M14 72 L86 72" stroke="{line}" stroke-width="3"/>'
            f'<path d="M32 36 C30 44 30 54 32 62" stroke="{line}" stroke-width="3" fill="none" opacity="0.7"/>')


def crystals(fill, line):
    return (f'<polygon points="50,6 64,30 60,90 40,90 36,30" fill="{fill}"/>'
            f'<polygon points="24,30 36,48 34,90 18,90 14,48" fill="{fill}" opacity="0.85"/>'
            f'<polygon points="78,24 88,44 84,90 68,90 66,42" fill="{fill}" opacity="0.85"/>'
            f'<path d="M50 6 L50 90 M24 30 L26 90 M78 24 L76 90" stroke="{line}" stroke-width="2" opacity="0.6"/>')


def spool(fill, line):
    return (f'<rect x="20" y="10" width="60" height="10" rx="3" fill="{fill}"/><rect x="20" y="80" width="60" height="10" rx="3" fill="{fill}"/>'
            f'<rect x="30" y="20" width="40" height="60" fill="{line}"/>'
            + "".join(f'<path d="M30 {26 + i * 8} L70 {24 + i * 8}" stroke="{fill}" stroke-width="3"/>' for i in range(7)) +
            f'<path d="M70 60 C84 64 90 76 96 92" stroke="{fill}" stroke-width="2.5" fill="none"/>')


def feather(fill, line):
    return (f'<path d="M82 8 C50 12 24 36 20 72 L16 92 L24 78 C56 76 80 52 82 8 Z" fill="{fill}"/>'
            f'<path d="M80 12 C60 34 40 56 18 90" stroke="{line}" stroke-width="3" fill="none"/>'
            + "".join(f'<path d="M{70 - i * 8} {24 + i * 9} L{78 - i * 6} {30 + i * 9}" stroke="{line}" stroke-width="2" opacity="0.6"/>' for i in range(5)))


def sundial(fill, line):
    ticks = "".join(f'<path d="M50 56 L{50 + 40 * math.cos(math.radians(180 + i * 22.5)):.1f} {56 + 40 * math.sin(math.radians(180 + i * 22.5)):.1f}" '
                    f'stroke="{line}" stroke-width="1.6" opacity="0.7"/>' for i in range(9))
    return (f'<ellipse cx="50" cy="64" rx="44" ry="20" fill="{fill}" opacity="0.6"/>'
            f'<path d="M6 56 A44 44 0 0 1 94 56 Z" fill="{fill}"/>' + ticks +
            f'<polygon points="50,56 50,14 70,56" fill="{line}"/>'
            f'<rect x="40" y="70" width="20" height="22" fill="{fill}"/>')


def lotus(fill, line):
    petals = []
    for a, s in [(-60, 0.8), (60, 0.8), (-30, 0.95), (30, 0.95), (0, 1.05)]:
        petals.append(f'<path d="M50 78 C36 62 38 34 50 16 C62 34 64 62 50 78 Z" fill="{fill}" transform="rotate({a} 50 78) translate(50 78) scale({s}) translate(-50 -78)" '
                      f'opacity="0.92"/>')
    return ("".join(petals) + f'<ellipse cx="50" cy="82" rx="36" ry="8" fill="{line}" opacity="0.7"/>'
            f'<circle cx="50" cy="60" r="5" fill="{line}"/>')


def shard(fill, line):
    return (f'<polygon points="56,4 76,40 62,96 32,70 36,28" fill="{fill}"/>'
            f'<path d="M56 4 L52 52 L62 96 M36 28 L52 52 L76 40 M32 70 L52 52" stroke="{line}" stroke-width="2" fill="none" opacity="0.7"/>')


def tuning_fork(fill, line):
    return (f'<path d="M30 8 L40 8 L40 50 C40 58 60 58 60 50 L60 8 L70 8 L70 52 C70 64 60 70 55 70 L55 94 L45 94 L45 70 C40 70 30 64 30 52 Z" fill="{fill}"/>'
            f'<path d="M18 24 C12 30 12 40 18 46 M82 24 C88 30 88 40 82 46 M8 18 C0 28 0 42 8 52 M92 18 C100 28 100 42 92 52" '
            f'stroke="{line}" stroke-width="3" fill="none" stroke-linecap="round"/>')


def clover(fill, line):
    leaf = f'<path d="M50 50 C38 44 28 34 30 24 C32 14 44 12 50 22 C56 12 68 14 70 24 C72 34 62 44 50 50 Z" fill="{fill}"/>'
    return ("".join(f'<g transform="rotate({a} 50 50)">{leaf}</g>' for a in (0, 90, 180, 270)) +
            f'<path d="M50 50 C56 64 60 78 70 94" stroke="{fill}" stroke-width="5" fill="none" stroke-linecap="round"/>'
            f'<circle cx="50" cy="50" r="4" fill="{line}"/>')


def boot(fill, line):
    return (f'<path d="M28 6 L62 6 L62 58 C74 60 90 64 92 78 L92 90 L24 90 L24 70 C24 50 28 30 28 6 Z" fill="{fill}"/>'
            f'<path d="M24 80 L92 80" stroke="{line}" stroke-width="3"/><rect x="26" y="6" width="38" height="12" fill="{line}" opacity="0.6"/>'
            f'<path d="M36 30 L54 26 M36 40 L54 36 M36 50 L54 46" stroke="{line}" stroke-width="2.5"/>'
            f'<path d="M62 18 L78 10 L70 28" fill="{fill}"/>')


def arrow(fill, line):
    return (f'<path d="M10 90 L78 22" stroke="{fill}" stroke-width="6" stroke-linecap="round"/>'
            f'<polygon points="92,8 84,36 64,16" fill="{fill}"/>'
            f'<polygon points="10,90 8,72 18,78 22,70 28,86 16,92" fill="{line}"/>')


def cage(fill, line):
    bars = "".join(f'<path d="M{24 + i * 13} 24 L{24 + i * 13} 86" stroke="{fill}" stroke-width="5"/>' for i in range(5))
    return (f'<path d="M18 26 C18 6 82 6 82 26" stroke="{fill}" stroke-width="6" fill="none"/>' + bars +
            f'<rect x="14" y="84" width="72" height="8" rx="3" fill="{fill}"/><rect x="14" y="24" width="72" height="6" rx="3" fill="{fill}"/>'
            f'<circle cx="50" cy="8" r="5" fill="none" stroke="{fill}" stroke-width="3"/>'
            f'<circle cx="50" cy="56" r="10" fill="{line}" opacity="0.7"/>')


def clock(fill, line):
    ticks = "".join(f'<rect x="48.5" y="12" width="3" height="8" fill="{line}" transform="rotate({i * 30} 50 50)"/>' for i in range(12))
    return (f'<circle cx="50" cy="50" r="42" fill="{fill}"/><circle cx="50" cy="50" r="35" fill="none" stroke="{line}" stroke-width="2"/>' + ticks +
            f'<path d="M50 50 L50 24 M50 50 L68 60" stroke="{line}" stroke-width="5" stroke-linecap="round"/><circle cx="50" cy="50" r="4" fill="{line}"/>')


def cobra(fill, line):
    return (f'<path d="M50 14 C30 14 22 30 24 44 C26 54 36 58 42 62 C40 72 30 76 24 82 C36 92 70 94 80 84 C70 80 58 76 58 64 '
            f'C64 60 76 54 76 42 C78 28 70 14 50 14 Z" fill="{fill}"/>'
            f'<ellipse cx="50" cy="40" rx="12" ry="16" fill="{line}" opacity="0.45"/>'
            f'<circle cx="42" cy="30" r="3" fill="{line}"/><circle cx="58" cy="30" r="3" fill="{line}"/>'
            f'<path d="M50 50 L50 58 L46 64 M50 58 L54 64" stroke="{line}" stroke-width="2" fill="none"/>')


def comet(fill, line):
    return (f'<path d="M76 24 C60 30 26 56 6 94 C34 74 62 54 82 40 Z" fill="{fill}" opacity="0.55"/>'
            f'<path d="M70 20 C52 34 34 52 18 74 C40 58 58 46 80 34 Z" fill="{fill}" opacity="0.8"/>'
            f'<circle cx="78" cy="28" r="16" fill="{fill}"/><circle cx="80" cy="26" r="8" fill="{line}"/>')


def cracks(fill, line):
    return (f'<polyline points="50,50 30,8" stroke="{fill}" stroke-width="6" fill="none"/>'
            f'<polyline points="50,50 44,30 56,16 52,2" stroke="{fill}" stroke-width="5" fill="none" stroke-linejoin="round"/>'
            f'<polyline points="50,50 72,40 84,46 98,38" stroke="{fill}" stroke-width="5" fill="none" stroke-linejoin="round"/>'
            f'<polyline points="50,50 62,70 58,84 66,98" stroke="{fill}" stroke-width="5" fill="none" stroke-linejoin="round"/>'
            f'<polyline points="50,50 30,60 16,56 2,66" stroke="{fill}" stroke-width="5" fill="none" stroke-linejoin="round"/>'
            f'<circle cx="50" cy="50" r="8" fill="{line}"/>')


def dragon(fill, line):
    # A dragon's head in profile, facing right, with horns and an open jaw.
    return (f'<path d="M14 70 C14 46 30 28 52 26 L58 10 L64 26 C70 26 76 28 80 32 L96 40 L82 46 L94 54 L78 56 '
            f'C74 64 66 68 56 68 L60 76 L48 70 C40 78 30 86 20 92 C22 84 22 78 14 70 Z" fill="{fill}"/>'
            f'<path d="M52 26 L40 6 L46 28 Z M40 30 L22 16 L32 34 Z" fill="{fill}"/>'
            f'<path d="M66 36 C70 34 74 36 74 40 C70 42 66 40 66 36 Z" fill="{line}"/>'
            f'<path d="M80 46 L62 50 M30 52 C36 46 44 44 50 46 M26 62 C34 58 42 58 48 60" stroke="{line}" stroke-width="2.4" fill="none" stroke-linecap="round"/>'
            f'<path d="M84 50 L86 46 M88 52 L90 48" stroke="{line}" stroke-width="1.6"/>')

def geyser(fill, line):
    jets = "".join(f'<path d="M50 88 C{50 + dx * 0.3:.0f} 60 {50 + dx * 0.7:.0f} 30 {50 + dx:.0f} {14 + abs(dx) * 0.6:.0f}" stroke="{fill}" '
                   f'stroke-width="{9 - abs(dx) * 0.12:.1f}" fill="none" stroke-linecap="round" opacity="{1 - abs(dx) * 0.012:.2f}"/>'
                   for dx in (-30, -14, 0, 14, 30))
    drops = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}" opacity="0.85"/>'
                    for x, y, r in ((14, 36, 4), (86, 36, 4), (26, 18, 3), (74, 18, 3), (50, 4, 3.5), (8, 56, 3), (92, 56, 3)))
    return (jets + drops + f'<ellipse cx="50" cy="90" rx="40" ry="8" fill="{fill}" opacity="0.75"/>'
            f'<ellipse cx="50" cy="90" rx="20" ry="4" fill="{line}" opacity="0.7"/>')

def glacier(fill, line):
    return (f'<polygon points="6,92 22,30 34,92" fill="{fill}" opacity="0.85"/><polygon points="28,92 48,6 66,92" fill="{fill}"/>'
            f'<polygon points="60,92 78,24 94,92" fill="{fill}" opacity="0.85"/>'
            f'<path d="M48 6 L46 92 M22 30 L22 92 M78 24 L78 92" stroke="{line}" stroke-width="2" opacity="0.6"/>')


def leaves(fill, line):
    leaf = (f'<path d="M50 92 C30 70 28 38 50 8 C72 38 70 70 50 92 Z" fill="{fill}"/>'
            f'<path d="M50 88 L50 16" stroke="{line}" stroke-width="2" opacity="0.7"/>')
    return (f'<g transform="rotate(-40 50 70) scale(0.75) translate(16 24)">{leaf}</g>'
            f'<g transform="rotate(40 50 70) scale(0.75) translate(16 24)">{leaf}</g>'
            f'<g transform="scale(0.9) translate(5 2)">{leaf}</g>')


def meteor(fill, line):
    return (f'<path d="M30 70 L4 10 M44 62 L30 4 M22 78 L2 40" stroke="{fill}" stroke-width="7" stroke-linecap="round" opacity="0.6"/>'
            f'<circle cx="52" cy="66" r="26" fill="{fill}"/>'
            f'<circle cx="44" cy="60" r="6" fill="{line}" opacity="0.7"/><circle cx="62" cy="74" r="4" fill="{line}" opacity="0.7"/>'
            f'<circle cx="60" cy="56" r="3" fill="{line}" opacity="0.7"/>')


def phoenix(fill, line):
    return (f'<path d="M50 26 C40 40 22 34 4 18 C10 40 24 56 42 60 C36 70 30 80 32 94 C40 84 46 80 50 76 C54 80 60 84 68 94 '
            f'C70 80 64 70 58 60 C76 56 90 40 96 18 C78 34 60 40 50 26 Z" fill="{fill}"/>'
            f'<path d="M50 30 C44 22 46 12 52 6 C52 14 58 18 56 26 Z" fill="{fill}"/>'
            f'<path d="M50 36 L50 70 M20 30 C30 42 40 48 48 50 M80 30 C70 42 60 48 52 50" stroke="{line}" stroke-width="2.4" fill="none" opacity="0.8"/>')


def pillar(fill, line):
    return (f'<rect x="36" y="0" width="28" height="100" fill="{fill}" opacity="0.55"/>'
            f'<rect x="43" y="0" width="14" height="100" fill="{fill}"/>'
            f'<ellipse cx="50" cy="90" rx="40" ry="8" fill="{fill}" opacity="0.7"/>'
            f'<rect x="48" y="0" width="4" height="100" fill="{line}"/>')


def raven(fill, line):
    # A raven in flight, wings raised, beak to the right.
    return (f'<path d="M50 52 C40 36 24 22 4 18 C14 30 18 40 30 48 C22 48 14 50 8 56 C22 58 34 58 42 60 '
            f'C44 70 40 82 32 92 C44 88 52 80 56 70 L66 74 L62 64 C70 62 78 58 82 52 L96 50 L84 44 C80 38 72 36 66 40 '
            f'C70 28 80 16 94 8 C74 10 58 26 50 52 Z" fill="{fill}"/>'
            f'<circle cx="76" cy="45" r="2.6" fill="{line}"/>'
            f'<path d="M20 28 C30 34 38 42 46 50 M84 14 C74 22 64 32 58 44" stroke="{line}" stroke-width="2" fill="none" opacity="0.6"/>')

def slash(fill, line):
    return (f'<path d="M8 86 C30 60 58 30 94 10 C66 36 40 62 18 92 Z" fill="{fill}"/>'
            f'<path d="M20 70 C38 48 56 30 80 16 C60 34 42 52 26 74 Z" fill="{line}" opacity="0.8"/>'
            f'<path d="M34 96 C50 74 70 54 96 40 C76 58 58 76 42 98 Z" fill="{fill}" opacity="0.6"/>')


def void(fill, line):
    arms = "".join(f'<path d="M50 50 C58 38 74 36 88 44" stroke="{fill}" stroke-width="5" fill="none" stroke-linecap="round" '
                   f'transform="rotate({i * 72} 50 50)" opacity="0.85"/>' for i in range(5))
    return (f'<circle cx="50" cy="50" r="44" fill="{fill}" opacity="0.25"/>' + arms +
            f'<circle cx="50" cy="50" r="20" fill="{line}"/><circle cx="50" cy="50" r="20" fill="none" stroke="{fill}" stroke-width="3"/>')


def wolf(fill, line):
    return (f'<path d="M18 6 L36 30 C44 28 56 28 64 30 L82 6 L84 40 C90 50 90 60 84 68 L62 94 L50 86 L38 94 L16 68 '
            f'C10 60 10 50 16 40 Z" fill="{fill}"/>'
            f'<path d="M28 50 L42 54 L36 58 Z M72 50 L58 54 L64 58 Z" fill="{line}"/>'
            f'<path d="M44 72 L50 78 L56 72 Z" fill="{line}"/>'
            f'<path d="M50 34 L50 70" stroke="{line}" stroke-width="2" opacity="0.5"/>')


def sword(fill, line):
    return (f'<g transform="rotate(35 50 50)"><path d="M46 2 L54 2 L55 66 L45 66 Z" fill="{fill}"/>'
            f'<path d="M50 6 L50 62" stroke="{line}" stroke-width="2"/>'
            f'<path d="M28 66 C36 62 64 62 72 66 L72 72 C64 70 36 70 28 72 Z" fill="{fill}"/>'
            f'<rect x="46" y="72" width="8" height="16" fill="{line}"/><circle cx="50" cy="92" r="6" fill="{fill}"/></g>')


def burst(fill, line):
    return star(50, 50, 48, 18, 8, fill) + star(50, 50, 26, 12, 8, line, 'transform="rotate(22.5 50 50)"')


def storm(fill, line):
    return (f'<path d="M22 52 C10 52 6 40 14 32 C14 20 28 14 36 20 C40 8 62 6 68 20 C80 16 94 26 88 40 C96 46 90 58 80 56 Z" fill="{fill}" opacity="0.85"/>'
            f'<polygon points="54,46 34,74 48,74 40,98 70,64 56,64 64,46" fill="{line}"/>')


def ring_bolt(fill, line):
    return (f'<circle cx="50" cy="50" r="40" fill="none" stroke="{fill}" stroke-width="5" stroke-dasharray="14 8"/>'
            f'<g transform="translate(16 16) scale(0.68)">{bolt(fill, line)}</g>')


def dawn_star(fill, line):
    return star(50, 50, 46, 18, 5, fill) + star(50, 50, 18, 8, 5, line)


def anvil(fill, line):
    return (f'<path d="M8 30 L70 30 C80 30 92 26 96 20 C96 34 86 44 70 46 L62 46 C60 54 64 60 72 62 L72 70 L28 70 L28 62 '
            f'C36 60 40 54 38 46 L24 46 C14 46 8 40 8 30 Z" fill="{fill}"/>'
            f'<rect x="20" y="70" width="60" height="10" rx="3" fill="{fill}"/><rect x="14" y="80" width="72" height="10" rx="3" fill="{fill}"/>'
            f'<path d="M14 36 L66 36" stroke="{line}" stroke-width="2.5" opacity="0.6"/>'
            + star(58, 16, 10, 2.5, 4, fill) + star(80, 8, 5, 1.2, 4, fill))


def leech(fill, line):
    d = "M20 84 C8 70 14 50 30 46 C46 42 50 30 44 20 C40 12 48 6 56 10 C70 16 70 38 56 50 C44 60 30 62 34 76 C36 84 30 88 20 84 Z"
    rings = "".join(f'<path d="M{x} {y} l{dx} {dy}" stroke="{line}" stroke-width="2.5" opacity="0.7"/>'
                    for x, y, dx, dy in ((24, 54, 6, 8), (34, 48, 4, 9), (46, 40, 8, 4), (54, 30, 10, 2), (58, 20, 9, -2), (28, 66, 9, 4)))
    return (f'<path d="{d}" fill="{fill}"/>' + rings +
            f'<circle cx="54" cy="14" r="3" fill="{line}"/><circle cx="22" cy="80" r="4" fill="{line}" opacity="0.6"/>'
            f'<circle cx="74" cy="70" r="6" fill="{fill}" opacity="0.7"/><circle cx="84" cy="84" r="4" fill="{fill}" opacity="0.6"/>')


def halo(fill, line):
    rays = "".join(f'<polygon points="48,40 52,40 50,4" fill="{fill}" opacity="0.7" transform="rotate({a} 50 56)"/>' for a in range(-80, 81, 20))
    return (rays + f'<ellipse cx="50" cy="30" rx="32" ry="10" fill="none" stroke="{fill}" stroke-width="7"/>'
            f'<circle cx="50" cy="64" r="22" fill="{fill}"/><circle cx="50" cy="64" r="14" fill="none" stroke="{line}" stroke-width="3"/>')


def rod(fill, line):
    return (f'<path d="M46 30 L54 30 L52 96 L48 96 Z" fill="{fill}"/>'
            f'<circle cx="50" cy="22" r="14" fill="none" stroke="{fill}" stroke-width="5"/>'
            f'<polygon points="54,6 40,26 50,26 44,40 62,18 52,18 58,6" fill="{line}"/>'
            f'<path d="M22 14 L32 22 M78 14 L68 22 M18 36 L32 34 M82 36 L68 34" stroke="{fill}" stroke-width="4" stroke-linecap="round"/>'
            f'<rect x="42" y="56" width="16" height="6" rx="2" fill="{fill}"/>')


def chorus(fill, line):
    return (f'<g transform="translate(-4 26) scale(0.5)">{skull(fill, line)}</g>'
            f'<g transform="translate(54 26) scale(0.5)">{skull(fill, line)}</g>'
            f'<g transform="translate(22 8) scale(0.58)">{skull(fill, line)}</g>'
            f'<path d="M14 88 C30 80 70 80 86 88" stroke="{fill}" stroke-width="4" fill="none" opacity="0.8"/>')


def vow(fill, line):
    return (f'<g transform="translate(10 14) scale(0.8)">{heart(fill, line)}</g>'
            f'<g transform="translate(50 50) rotate(-45) translate(-50 -50)"><path d="M47 0 L53 0 L54 62 L46 62 Z" fill="{line}"/>'
            f'<rect x="36" y="62" width="28" height="6" rx="3" fill="{line}"/><rect x="47" y="68" width="6" height="18" fill="{line}"/></g>')


def trap(fill, line):
    teeth_top = "".join(f'<polygon points="{x},40 {x + 6},52 {x + 12},40" fill="{fill}"/>' for x in range(14, 86, 12))
    teeth_bottom = "".join(f'<polygon points="{x},66 {x + 6},54 {x + 12},66" fill="{fill}"/>' for x in range(14, 86, 12))
    return (f'<path d="M10 40 C10 14 90 14 90 40" stroke="{fill}" stroke-width="7" fill="none"/>'
            f'<path d="M10 66 C10 92 90 92 90 66" stroke="{fill}" stroke-width="7" fill="none"/>' + teeth_top + teeth_bottom +
            f'<circle cx="10" cy="53" r="7" fill="{fill}"/><circle cx="90" cy="53" r="7" fill="{fill}"/>'
            f'<circle cx="50" cy="53" r="4" fill="{line}"/><path d="M50 82 L50 98" stroke="{fill}" stroke-width="4"/>')


MOTIFS = {name: fn for name, fn in globals().items() if callable(fn) and not name.startswith("_")
          and name not in ("star_points", "star")}
