"""Fitting a hero picture to the pieces its performer cuts.

A performer cuts arms, hands and props out of the picture along the contours
of the figure guide, copies "+" patches of cloth over the places a moved
piece leaves, and clears "-" regions. The drawing must agree: a limb that a
performer moves runs along its contours, and a patch lies on cloth. This
module reads a contour's long axis (to route a limb through it) and lists,
per hero, the limbs routed through their pieces and the patches that need
cloth laid under them.
"""

import math

# The arms drawn through their cut pieces instead of from the joint row, as
# chains of piece names from the shoulder out.
ROUTES = {
    "slyva": {"back": ["upper", "cuff"]},
    "morwen": {"back": ["rear", "sleeve"], "front": ["upper", "cuff"]},
    "thrag": {"back": ["rear", "sleeve"], "front": ["upper", "cuff"]},
    "vlad": {"back": ["upper", "cuff"], "front": ["off_upper", "off_cuff", "palm"]},
    "elowen": {"back": ["rear", "sleeve", "hand"]},
    "rune": {"front": ["upper", "@wrist"]},
}

# Patches that lie partly off the body: cloth laid behind the figure there,
# so that what the performer copies is cloth. The tone follows the name.
BACKED = {
    "ignis": ["+cape"],
    "slyva": ["+bracer", "+backplate", "+cap", "+brass", "+mail", "+chain"],
    "morwen": ["+leaf", "+claw"],
    "kage": ["+shoulder", "+collar", "+other"],
    "volt": ["+cuff", "+belt"],
    "thrag": ["+bicep", "+leaf"],
    "bombur": ["+apron", "+bracer", "+cuff", "+sleeve", "+lining"],
    "elowen": ["+leaf"],
    "vlad": ["+edge", "+wing"],
    "rune": ["+shoulder", "+rim", "+lining"],
    "orin": ["+cord"],
    "bran": ["+trim"],
    "solan": ["+cape"],
}

# Which tone of the costume a patch shows, by the words of its name.
TONES = [
    (("cape", "cloak", "fold", "edge", "lining", "shadow", "claw"), "cape"),
    (("knee", "greave", "under"), "trousers"),
    (("cuff", "bracer", "strap", "belt", "waist", "leather", "apron"), "leather"),
    (("backplate", "brass", "cap", "chain", "mail", "rim", "shoulder", "pauldron"), "metal"),
    (("sleeve", "bicep", "biceps", "armor", "other", "collar", "wing"), "sleeve"),
    (("leaf", "frond", "sprig"), "leaf"),
]


def tone_of(name):
    word = name.lstrip("+-")
    for words, tone in TONES:
        if any(w in word for w in words):
            return tone
    return "cloth"


def inside(points, p):
    """Whether p lies inside the closed contour (even-odd)."""
    result = False
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if (ay > p[1]) != (by > p[1]) and p[0] < (bx - ax) * (p[1] - ay) / (by - ay) + ax:
            result = not result
    return result


def centroid(points):
    return (sum(p[0] for p in points) / len(points), sum(p[1] for p in points) / len(points))


def scaled(points, factor):
    c = centroid(points)
    return [(c[0] + (x - c[0]) * factor, c[1] + (y - c[1]) * factor) for x, y in points]


def axis(points):
    """The long axis of a contour: its two ends (pulled in a little from the
    contour's extremes) and the contour's width across it."""
    cx, cy = centroid(points)
    sxx = sum((x - cx) ** 2 for x, _ in points)
    syy = sum((y - cy) ** 2 for _, y in points)
    sxy = sum((x - cx) * (y - cy) for x, y in points)
    angle = 0.5 * math.atan2(2 * sxy, sxx - syy)
    u = (math.cos(angle), math.sin(angle))
    n = (-u[1], u[0])
    along = [(x - cx) * u[0] + (y - cy) * u[1] for x, y in points]
    across = [(x - cx) * n[0] + (y - cy) * n[1] for x, y in points]
    lo, hi = min(along), max(along)
    mid = (max(across) + min(across)) / 2
    ox, oy = cx + n[0] * mid, cy + n[1] * mid
    a = (ox + u[0] * lo * 0.82, oy + u[1] * lo * 0.82)
    b = (ox + u[0] * hi * 0.82, oy + u[1] * hi * 0.82)
    return a, b, max(across) - min(across)


def chain(contours, names):
    """The polyline and widths of a limb run through the named pieces in
    order: each piece's axis turned to follow on from the one before."""
    axes = [axis(contours[name]) for name in names]
    if len(axes) > 1:
        nxt = centroid(contours[names[1]])
        a, b, w = axes[0]
        if math.dist(a, nxt) < math.dist(b, nxt):
            axes[0] = (b, a, w)
    for i in range(1, len(axes)):
        a, b, w = axes[i]
        end = axes[i - 1][1]
        if math.dist(b, end) < math.dist(a, end):
            axes[i] = (b, a, w)
    points = [axes[0][0]]
    widths = [axes[0][2]]
    for i in range(len(axes) - 1):
        points.append(((axes[i][1][0] + axes[i + 1][0][0]) / 2, (axes[i][1][1] + axes[i + 1][0][1]) / 2))
        widths.append((axes[i][2] + axes[i + 1][2]) / 2)
    points.append(axes[-1][1])
    widths.append(axes[-1][2])
    return points, widths
