"""The drawing kit of the hero pictures: cel-shaded shapes in the art square.

Every hero picture is the 300 x 300 art square that the figure code stretches
over the picture, whatever its pixel size. A picture of aspect k (pixel width
over height) is shown k times as wide as the square is tall, so round things
are drawn 1/k wider than tall (`Pen.sx`) to look round on screen.

A `Pen` collects clip paths and shapes; each shape is one filled outline with
a shade crescent on the side away from the light (lower left), a rim light on
the side toward it (upper right) and one ink line around it.
"""

import math

INK = "#1a1020"
LINE = 1.7          # outline width in art units
LIGHT = (0.62, -0.78)  # toward the light: up and to the right


def rgb(color):
    color = color.lstrip("#")
    return tuple(int(color[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, ga, ba = rgb(a)
    rb, gb, bb = rgb(b)
    return hexc(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def darken(color, f):
    return mix(color, "#000000", f)


def lighten(color, f):
    return mix(color, "#ffffff", f)


def lerp(p, q, t):
    return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)


def add(p, q):
    return (p[0] + q[0], p[1] + q[1])


def fmt(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def smooth_path(points, dx=0.0, dy=0.0, closed=True):
    """A closed Catmull-Rom curve through the points as cubic Beziers."""
    pts = [(x + dx, y + dy) for x, y in points]
    n = len(pts)
    if n < 3:
        return ""
    d = "M%s,%s" % (fmt(pts[0][0]), fmt(pts[0][1]))
    count = n if closed else n - 1
    for i in range(count):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        d += " C%s,%s %s,%s %s,%s" % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]), fmt(p2[0]), fmt(p2[1]))
    return d + (" Z" if closed else "")


def poly_path(points, dx=0.0, dy=0.0):
    return "M" + " L".join("%s,%s" % (fmt(x + dx), fmt(y + dy)) for x, y in points) + " Z"


class Pen:
    """Collects the shapes of one picture; `prefix` keeps clip ids unique when
    one picture is drawn inside another (a portrait)."""

    def __init__(self, aspect, prefix="s"):
        self.sx = 1.0 / aspect
        self.prefix = prefix
        self.defs = []
        self.body = []
        self._count = 0

    # ---- geometry in screen-true units (x widened by sx) ----
    def ellipse(self, centre, r, ry=None, steps=28, turn=0.0):
        ry = r if ry is None else ry
        out = []
        for i in range(steps):
            a = 2 * math.pi * i / steps
            x, y = r * math.cos(a), ry * math.sin(a)
            c, s = math.cos(turn), math.sin(turn)
            out.append((centre[0] + (x * c - y * s) * self.sx, centre[1] + x * s + y * c))
        return out

    def tube(self, points, widths):
        """The outline of a limb along a polyline, one width per point, with
        round ends."""
        if isinstance(widths, (int, float)):
            widths = [widths] * len(points)
        true = [(x / self.sx, y) for x, y in points]
        left, right = [], []
        n = len(true)
        normals = []
        for i in range(n):
            a = true[max(0, i - 1)]
            b = true[min(n - 1, i + 1)]
            tx, ty = b[0] - a[0], b[1] - a[1]
            length = math.hypot(tx, ty) or 1.0
            normals.append((-ty / length, tx / length))
        for (x, y), (nx, ny), w in zip(true, normals, widths):
            left.append((x + nx * w / 2, y + ny * w / 2))
            right.append((x - nx * w / 2, y - ny * w / 2))

        def cap(centre, normal, w, forward):
            pts = []
            base = math.atan2(normal[1], normal[0])
            for i in range(1, 6):
                a = base + (math.pi * i / 6) * (-1 if forward else 1)
                pts.append((centre[0] + math.cos(a) * w / 2, centre[1] + math.sin(a) * w / 2))
            return pts

        outline = left + cap(true[-1], normals[-1], widths[-1], True) + right[::-1] + \
            cap(true[0], (-normals[0][0], -normals[0][1]), widths[0], True)
        return [(x * self.sx, y) for x, y in outline]

    # ---- painting ----
    def _clip(self, d):
        self._count += 1
        ident = "%s%d" % (self.prefix, self._count)
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (ident, d))
        return ident

    def clip_of(self, outlines):
        """A clip path of the union of straight-edged outlines; gives its id."""
        def clockwise(o):  # one winding for all, so that overlaps add up instead of cancelling
            area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(o, o[1:] + o[:1]))
            return o if area > 0 else o[::-1]
        self._count += 1
        ident = "%s%d" % (self.prefix, self._count)
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (
            ident, "".join('<path d="%s"/>' % poly_path(clockwise(list(o))) for o in outlines)))
        return ident

    def shape(self, points, fill, light=None, shade=None, smooth=True, line=LINE, rim=1.6, depth=4.5,
              opacity=1.0):
        """One cel-shaded shape."""
        path = smooth_path if smooth else poly_path
        d = path(points)
        light = light or lighten(fill, 0.55)
        shade = shade or darken(fill, 0.34)
        ident = self._clip(d)
        lx, ly = LIGHT[0] * self.sx, LIGHT[1]
        group = '<g opacity="%s">' % fmt(opacity) if opacity < 1 else "<g>"
        self.body.append(
            group + '<path d="%s" fill="%s"/>' % (d, fill) +
            '<g clip-path="url(#%s)">' % ident +
            '<path d="%s %s" fill="%s" fill-rule="evenodd"/>' % (d, path(points, lx * depth, ly * depth), shade) +
            '<path d="%s %s" fill="%s" fill-rule="evenodd" opacity="0.9"/>' % (
                d, path(points, -lx * rim, -ly * rim), light) +
            '</g>' +
            ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
                d, INK, fmt(line)) if line > 0 else "") +
            "</g>")

    def flat(self, points, fill, opacity=1.0, smooth=True):
        d = (smooth_path if smooth else poly_path)(points)
        self.body.append('<path d="%s" fill="%s" opacity="%s"/>' % (d, fill, fmt(opacity)))

    def stroke(self, points, color, width, opacity=1.0):
        d = "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)
        self.body.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                         'stroke-linejoin="round" opacity="%s"/>' % (d, color, fmt(width), fmt(opacity)))

    def glow(self, centre, r, color, opacity=0.45):
        ident = "%sg%d" % (self.prefix, len(self.defs))
        self.defs.append('<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
                         '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (
                             ident, color, fmt(opacity), color))
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#%s)"/>' % (
            fmt(centre[0]), fmt(centre[1]), fmt(r * self.sx), fmt(r), ident))

    def dot(self, centre, r, color, opacity=1.0):
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%s"/>' % (
            fmt(centre[0]), fmt(centre[1]), fmt(r * self.sx), fmt(r), color, fmt(opacity)))

    def raw(self, markup):
        self.body.append(markup)

    def markup(self):
        return "<defs>%s</defs>\n%s" % ("".join(self.defs), "\n".join(self.body))
