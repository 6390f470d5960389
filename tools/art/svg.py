"""A tiny SVG writer for the game's flat art.

Only what SDL2_image's SVG loader draws: rect, circle, ellipse, path, polygon, polyline, line,
groups with transforms, linear and radial gradients, fill, stroke and opacity. Numbers are written
with at most two decimals, so the same drawing always gives the same bytes.
"""
import math

# What the loader draws; the checker rejects any other element.
ELEMENTS = {"svg", "defs", "g", "rect", "circle", "ellipse", "path", "polygon", "polyline", "line",
            "linearGradient", "radialGradient", "stop"}


def num(x):
    text = f"{x:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def points(pts):
    return " ".join(f"{num(x)},{num(y)}" for x, y in pts)


def attrs(values):
    out = []
    for key, value in values.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        out.append(f'{name}="{num(value) if isinstance(value, (int, float)) else value}"')
    return (" " + " ".join(out)) if out else ""


class Svg:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self._defs, self._body, self._stack, self._ids = [], [], [], 0

    # ---- paint servers
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        """stops: [(offset, colour)] or [(offset, colour, opacity)]; the default runs top to bottom."""
        gid = self._next_id("lg")
        self._defs.append(f'<linearGradient id="{gid}"{attrs(dict(x1=x1, y1=y1, x2=x2, y2=y2))}>'
                          + "".join(self._stop(s) for s in stops) + "</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = self._next_id("rg")
        self._defs.append(f'<radialGradient id="{gid}"{attrs(dict(cx=cx, cy=cy, r=r))}>'
                          + "".join(self._stop(s) for s in stops) + "</radialGradient>")
        return f"url(#{gid})"

    # ---- shapes
    def rect(self, x, y, w, h, rx=0, **style):
        self._add("rect", dict(x=x, y=y, width=w, height=h, rx=rx or None, **style))

    def circle(self, cx, cy, r, **style):
        self._add("circle", dict(cx=cx, cy=cy, r=r, **style))

    def ellipse(self, cx, cy, rx, ry, **style):
        self._add("ellipse", dict(cx=cx, cy=cy, rx=rx, ry=ry, **style))

    def path(self, d, **style):
        self._add("path", dict(d=d, **style))

    def polygon(self, pts, **style):
        self._add("polygon", dict(points=points(pts), **style))

    def polyline(self, pts, **style):
        self._add("polyline", dict(points=points(pts), fill=style.pop("fill", "none"), **style))

    def line(self, x1, y1, x2, y2, **style):
        self._add("line", dict(x1=x1, y1=y1, x2=x2, y2=y2, **style))

    # ---- groups
    def group(self, transform=None, **style):
        svg = self

        class _Group:
            def __enter__(self):
                svg._body.append(f"<g{attrs(dict(transform=transform, **style))}>")
                svg._stack.append(transform)
                return svg

            def __exit__(self, *exc):
                svg._stack.pop()
                svg._body.append("</g>")

        return _Group()

    def text(self):
        defs = f"<defs>{''.join(self._defs)}</defs>" if self._defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">{defs}\n' + "\n".join(self._body) + "\n</svg>\n")

    # ---- helpers
    def _add(self, tag, values):
        self._body.append(f"<{tag}{attrs(values)}/>")

    def _stop(self, stop):
        offset, colour = stop[0], stop[1]
        opacity = stop[2] if len(stop) > 2 else None
        return f"<stop{attrs({'offset': offset, 'stop-color': colour, 'stop-opacity': opacity})}/>"

    def _next_id(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"


# ---- path builders

def star_points(cx, cy, outer, inner, count=5, start=-90):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(start + i * 180 / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_path(cx, cy, s):
    """A heart about 2s wide, its dip at (cx, cy - 0.45s)."""
    return (f"M{num(cx)},{num(cy + 0.85 * s)} "
            f"C{num(cx - 1.25 * s)},{num(cy + 0.05 * s)} {num(cx - 1.05 * s)},{num(cy - 1.05 * s)} "
            f"{num(cx)},{num(cy - 0.45 * s)} "
            f"C{num(cx + 1.05 * s)},{num(cy - 1.05 * s)} {num(cx + 1.25 * s)},{num(cy + 0.05 * s)} "
            f"{num(cx)},{num(cy + 0.85 * s)}Z")


def rounded_polygon_path(pts, r):
    """A closed path through pts with each corner rounded by r."""
    out = []
    n = len(pts)
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        a = _toward(p1, p0, r)
        b = _toward(p1, p2, r)
        out.append(("M" if i == 0 else "L") + f"{num(a[0])},{num(a[1])}")
        out.append(f"Q{num(p1[0])},{num(p1[1])} {num(b[0])},{num(b[1])}")
    return " ".join(out) + "Z"


def _toward(p, q, r):
    dx, dy = q[0] - p[0], q[1] - p[1]
    d = math.hypot(dx, dy) or 1
    k = min(r, d / 2) / d
    return p[0] + dx * k, p[1] + dy * k


def arc_band(cx, cy, r_outer, r_inner, start, end):
    """A ring segment between two radii, angles in degrees (0 = right, clockwise on screen)."""
    def at(r, a):
        t = math.radians(a)
        return cx + r * math.cos(t), cy + r * math.sin(t)
    large = 1 if (end - start) % 360 > 180 else 0
    p1, p2, p3, p4 = at(r_outer, start), at(r_outer, end), at(r_inner, end), at(r_inner, start)
    return (f"M{num(p1[0])},{num(p1[1])} A{num(r_outer)},{num(r_outer)} 0 {large} 1 {num(p2[0])},{num(p2[1])} "
            f"L{num(p3[0])},{num(p3[1])} A{num(r_inner)},{num(r_inner)} 0 {large} 0 {num(p4[0])},{num(p4[1])}Z")


def shade(colour, factor):
    """colour darkened (factor < 1) or lightened toward white (factor > 1)."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor <= 1:
        r, g, b = (round(c * factor) for c in (r, g, b))
    else:
        t = min(factor - 1, 1)
        r, g, b = (round(c + (255 - c) * t) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"
