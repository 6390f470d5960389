"""Month pictures of the daily puzzles, January 2025 to December 2028.

Each month has a theme of its own, drawn flat and rounded on a 600 x 600 square that the game cuts
into a grid of pieces (COLUMNS x ROWS, piece p is the (p - 1)-th cell, row by row). Titles are not
drawn: the game shows each picture's title, from the puzzle table, with its own text.
"""
import math

from svg import Svg, arc_band, heart_path, num, rounded_polygon_path, shade, star_points

SIZE = 600
COLUMNS = ROWS = 6
FIRST_YEAR, LAST_YEAR = 2025, 2028


class Lcg:
    """Numerical Recipes' 32-bit LCG: placement jitter that never changes between runs."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def unit(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2 ** 32

    def between(self, a, b):
        return a + (b - a) * self.unit()

    def pick(self, items):
        return items[int(self.unit() * len(items)) % len(items)]


# ---------------------------------------------------------------- backgrounds

def sky(s, top, bottom):
    s.rect(0, 0, SIZE, SIZE, 0, fill=s.linear([(0, top), (1, bottom)]))


def wave_points(y, amp, waves, phase, step=15):
    pts = [(0, SIZE)]
    for i in range(0, SIZE + step, step):
        pts.append((i, y + amp * math.sin(2 * math.pi * (i / SIZE * waves + phase))))
    pts.append((SIZE, SIZE))
    return pts


def hills(s, y, amp, colour, waves=1.2, phase=0.0, top=None):
    fill = s.linear([(0, top), (1, colour)]) if top else colour
    s.polygon(wave_points(y, amp, waves, phase), fill=fill)


def sea(s, y, colour, waves=3, amp=6, phase=0.0):
    s.polygon(wave_points(y, amp, waves, phase, 10), fill=s.linear([(0, shade(colour, 1.25)), (1, colour)]))
    for k in range(3):
        yy = y + 50 + k * 60
        s.polyline([(x, yy + 5 * math.sin(x / 30 + k)) for x in range(40 + k * 60, 260 + k * 60, 10)],
                   stroke="#ffffff", stroke_width=4, stroke_linecap="round", opacity=0.35)


def ground(s, y, colour):
    s.rect(0, y, SIZE, SIZE - y, 0, fill=colour)


def sun(s, cx, cy, r, colour="#ffd23f", rays=True):
    s.circle(cx, cy, r * 1.6, fill=s.radial([(0, colour, 0.5), (1, colour, 0)]))
    if rays:
        for i in range(12):
            a = math.radians(i * 30)
            s.line(cx + math.cos(a) * r * 1.2, cy + math.sin(a) * r * 1.2, cx + math.cos(a) * r * 1.45,
                   cy + math.sin(a) * r * 1.45, stroke=colour, stroke_width=r * 0.12, stroke_linecap="round")
    s.circle(cx, cy, r, fill=colour)


def moon(s, cx, cy, r, colour="#fff4c2"):
    s.circle(cx, cy, r * 1.7, fill=s.radial([(0, colour, 0.35), (1, colour, 0)]))
    s.path(f"M{num(cx)},{num(cy - r)} A{num(r)},{num(r)} 0 1 0 {num(cx)},{num(cy + r)} "
           f"A{num(r * 1.25)},{num(r * 1.25)} 0 0 1 {num(cx)},{num(cy - r)}Z", fill=colour)


def full_moon(s, cx, cy, r, colour="#ffe9a8"):
    s.circle(cx, cy, r * 1.6, fill=s.radial([(0, colour, 0.45), (1, colour, 0)]))
    s.circle(cx, cy, r, fill=colour)
    for dx, dy, rr in ((-0.3, -0.2, 0.18), (0.25, 0.15, 0.12), (0.05, 0.4, 0.1)):
        s.circle(cx + dx * r, cy + dy * r, rr * r, fill=shade(colour, 0.9))


def stars(s, rng, n, y_max, colour="#fff7d1"):
    for _ in range(n):
        x, y, k = rng.between(15, 585), rng.between(15, y_max), rng.between(3, 8)
        s.polygon(star_points(x, y, k, k * 0.45), fill=colour)


def cloud(s, x, y, k=1.0, colour="#ffffff", opacity=1.0):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})", opacity=opacity if opacity < 1 else None):
        s.rect(-60, -10, 120, 34, 17, fill=colour)
        s.circle(-25, -12, 26, fill=colour)
        s.circle(15, -22, 32, fill=colour)


def rainbow(s, cx, cy, r, width=16):
    for i, colour in enumerate(["#ff6b6b", "#ffa94d", "#ffd43b", "#69db7c", "#4dabf7", "#9775fa"]):
        s.path(arc_band(cx, cy, r - i * width, r - (i + 1) * width, 180, 360), fill=colour)


def mountain(s, x, base, w, h, colour, snow=True):
    s.path(rounded_polygon_path([(x - w / 2, base), (x, base - h), (x + w / 2, base)], 14), fill=colour)
    s.path(rounded_polygon_path([(x, base - h), (x + w / 2, base), (x + w * 0.1, base)], 10),
           fill=shade(colour, 0.85))
    if snow:
        t = 0.3
        yt = base - h * (1 - t)
        s.polygon([(x - w / 2 * t, yt), (x, base - h), (x + w / 2 * t, yt), (x + w * 0.07, yt + 12), (x, yt - 2),
                   (x - w * 0.08, yt + 14)], fill="#ffffff")


# ---------------------------------------------------------------- plants

def pine(s, x, y, k=1.0, colour="#2f9e6a", snow=False):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.rect(-8, -24, 16, 26, 4, fill="#8c5a33")
        for i, (w, top) in enumerate(((56, -110), (46, -140), (34, -165))):
            s.path(rounded_polygon_path([(-w, top + 70 - i * 8), (0, top), (w, top + 70 - i * 8)], 8),
                   fill=shade(colour, 1 + 0.08 * i))
            if snow:
                s.path(rounded_polygon_path([(-w * 0.45, top + 32), (0, top + 2), (w * 0.45, top + 32)], 6),
                       fill="#ffffff")


def round_tree(s, x, y, k=1.0, leaf="#58b368", trunk="#8c5a33", fruit=(), fruit_colour="#ff5a5f"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.rect(-9, -60, 18, 62, 6, fill=trunk)
        s.circle(0, -95, 52, fill=leaf)
        s.circle(-34, -72, 32, fill=shade(leaf, 0.9))
        s.circle(34, -72, 32, fill=shade(leaf, 0.9))
        s.circle(-14, -112, 20, fill=shade(leaf, 1.18))
        for dx, dy in fruit:
            s.circle(dx, dy, 8, fill=fruit_colour)


def flower(s, x, y, k=1.0, petal="#ff8fab", centre="#ffd43b", stem=True):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        if stem:
            s.path("M0,0 Q-4,-30 0,-60", fill="none", stroke="#3d9a50", stroke_width=5, stroke_linecap="round")
            s.ellipse(-12, -26, 12, 6, fill="#4cb35f", transform="rotate(-30 -12 -26)")
        for i in range(5):
            a = math.radians(i * 72 - 90)
            s.circle(math.cos(a) * 13, -62 + math.sin(a) * 13, 11, fill=petal)
        s.circle(0, -62, 8, fill=centre)


def tulip(s, x, y, k=1.0, colour="#ff6b8b"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.path("M0,0 L0,-55", stroke="#3d9a50", stroke_width=5, stroke_linecap="round")
        s.ellipse(8, -22, 12, 5, fill="#4cb35f", transform="rotate(-50 8 -22)")
        s.path("M-16,-70 L-16,-84 L-8,-76 L0,-88 L8,-76 L16,-84 L16,-70 Q16,-54 0,-54 Q-16,-54 -16,-70Z",
               fill=colour)


def sunflower(s, x, y, k=1.0):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.path("M0,0 Q6,-50 0,-100", fill="none", stroke="#3d9a50", stroke_width=7, stroke_linecap="round")
        s.ellipse(14, -50, 16, 7, fill="#4cb35f", transform="rotate(-25 14 -50)")
        for i in range(12):
            a = math.radians(i * 30)
            s.ellipse(math.cos(a) * 22, -110 + math.sin(a) * 22, 13, 7, fill="#ffc41a",
                      transform=f"rotate({num(i * 30)} {num(math.cos(a) * 22)} {num(-110 + math.sin(a) * 22)})")
        s.circle(0, -110, 17, fill="#8a5a2b")


def mushroom(s, x, y, k=1.0, cap="#ff6b5e"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.rect(-12, -40, 24, 42, 10, fill="#fff1dc")
        s.path("M-42,-36 Q-42,-80 0,-80 Q42,-80 42,-36Z", fill=cap)
        for dx, dy, r in ((-18, -56, 7), (10, -66, 6), (24, -46, 5)):
            s.circle(dx, dy, r, fill="#ffffff")


def leaf(s, x, y, k=1.0, angle=0, colour="#f08c2e"):
    with s.group(f"translate({num(x)} {num(y)}) rotate({num(angle)}) scale({num(k)})"):
        s.path("M0,-30 Q22,-10 0,30 Q-22,-10 0,-30Z", fill=colour)
        s.path("M0,-26 L0,36", stroke=shade(colour, 0.7), stroke_width=2.5, stroke_linecap="round")


def grass(s, x, y, k=1.0, colour="#4cb35f"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        for dx, h, lean in ((-10, 26, -8), (0, 34, 0), (10, 24, 8)):
            s.path(f"M{dx - 4},0 Q{dx + lean},{-h} {dx + lean * 1.5},{-h - 4} Q{dx + 2},{-h / 2} {dx + 4},0Z",
                   fill=colour)


def bush(s, x, y, k=1.0, colour="#4cb35f"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.circle(-26, -18, 24, fill=shade(colour, 0.9))
        s.circle(26, -18, 24, fill=shade(colour, 0.9))
        s.circle(0, -30, 30, fill=colour)
        s.rect(-50, -20, 100, 20, 10, fill=shade(colour, 0.9))


def palm(s, x, y, k=1.0):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.path("M-6,0 Q-2,-90 22,-170 L34,-166 Q12,-90 10,0Z", fill="#b07a45")
        for angle in (-150, -110, -70, -30, 10):
            with s.group(f"translate(28 -170) rotate({angle})"):
                s.path("M0,0 Q40,-22 86,6 Q40,-6 0,0Z", fill="#3fae5a")
        s.circle(22, -160, 8, fill="#7a4b25")
        s.circle(34, -158, 8, fill="#7a4b25")


def seaweed(s, x, y, k=1.0, colour="#3fae7a"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.path("M0,0 Q-20,-40 0,-80 Q20,-120 0,-160", fill="none", stroke=colour, stroke_width=12,
               stroke_linecap="round")


# ---------------------------------------------------------------- animals

def fish(s, x, y, k=1.0, colour="#ff9f43", flip=False):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(-k if flip else k)} {num(k)})"):
        s.path("M-36,0 Q-10,-26 22,-10 L40,-24 L36,0 L40,24 L22,10 Q-10,26 -36,0Z", fill=colour)
        s.circle(-20, -4, 4.5, fill="#ffffff")
        s.circle(-21, -4, 2.2, fill="#2b2d42")
        s.path("M-4,-12 Q2,0 -4,12", fill="none", stroke=shade(colour, 0.75), stroke_width=3)


def bird(s, x, y, k=1.0, colour="#4a4e69"):
    s.path(f"M{num(x - 16 * k)},{num(y)} Q{num(x - 8 * k)},{num(y - 10 * k)} {num(x)},{num(y)} "
           f"Q{num(x + 8 * k)},{num(y - 10 * k)} {num(x + 16 * k)},{num(y)}", fill="none", stroke=colour,
           stroke_width=3.5 * k, stroke_linecap="round", stroke_linejoin="round")


def bee(s, x, y, k=1.0):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.ellipse(-8, -16, 12, 9, fill="#ffffff", opacity=0.85)
        s.ellipse(8, -16, 12, 9, fill="#ffffff", opacity=0.85)
        s.ellipse(0, 0, 20, 14, fill="#ffd43b")
        s.rect(-6, -13, 6, 26, 2, fill="#343a40")
        s.rect(6, -12, 5, 24, 2, fill="#343a40")
        s.circle(-16, -2, 2.5, fill="#343a40")


def butterfly(s, x, y, k=1.0, colour="#b197fc"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        for sx in (-1, 1):
            s.ellipse(sx * 16, -10, 17, 14, fill=colour)
            s.ellipse(sx * 12, 12, 11, 10, fill=shade(colour, 0.85))
            s.circle(sx * 17, -11, 5, fill="#ffffff", opacity=0.7)
        s.rect(-3, -20, 6, 40, 3, fill="#495057")


def duck(s, x, y, k=1.0, colour="#ffd43b"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.path("M-34,-4 Q-34,-30 0,-28 L18,-28 Q34,-28 34,-4 Q20,12 0,12 Q-26,12 -34,-4Z", fill=colour)
        s.circle(20, -42, 15, fill=colour)
        s.path("M32,-44 L46,-40 L32,-36Z", fill="#ff922b")
        s.circle(23, -46, 3, fill="#343a40")
        s.path("M-14,-16 Q0,-4 12,-18", fill="none", stroke=shade(colour, 0.8), stroke_width=4, stroke_linecap="round")


# ---------------------------------------------------------------- buildings and things

def house(s, x, y, k=1.0, wall="#ffe8cc", roof="#e8590c", lit=False, snow=False):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.rect(-50, -70, 100, 70, 6, fill=wall)
        s.path(rounded_polygon_path([(-64, -64), (0, -120), (64, -64)], 8), fill=roof)
        if snow:
            s.path(rounded_polygon_path([(-58, -70), (0, -118), (58, -70), (40, -66), (0, -98), (-40, -66)], 6),
                   fill="#ffffff")
        window = "#ffd43b" if lit else "#a5d8ff"
        s.rect(-36, -52, 24, 22, 4, fill=window)
        s.rect(12, -52, 24, 22, 4, fill=window)
        s.rect(-10, -40, 20, 40, 5, fill=shade(roof, 0.75))
        s.rect(24, -118, 14, 30, 3, fill=shade(wall, 0.8))


def snowman(s, x, y, k=1.0, scarf="#e03131"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.circle(0, -40, 42, fill="#ffffff")
        s.circle(0, -104, 30, fill="#ffffff")
        s.circle(0, -40, 42, fill="none", stroke="#a5d8ff", stroke_width=3)
        s.circle(0, -104, 30, fill="none", stroke="#a5d8ff", stroke_width=3)
        s.rect(-32, -82, 64, 12, 6, fill=scarf)
        s.rect(14, -80, 12, 30, 6, fill=scarf)
        s.circle(-10, -110, 4, fill="#343a40")
        s.circle(10, -110, 4, fill="#343a40")
        s.path("M0,-102 L22,-98 L0,-94Z", fill="#ff922b")
        s.rect(-24, -140, 48, 8, 3, fill="#343a40")
        s.rect(-16, -166, 32, 28, 4, fill="#343a40")
        for dy in (-54, -34):
            s.circle(0, dy, 4, fill="#343a40")


def snowflakes(s, rng, n, colour="#ffffff"):
    for _ in range(n):
        x, y, r = rng.between(10, 590), rng.between(10, 560), rng.between(3, 7)
        s.circle(x, y, r, fill=colour, opacity=0.9)


def heart(s, x, y, k, colour):
    s.path(heart_path(x, y, k), fill=colour)
    s.ellipse(x - 0.5 * k, y - 0.45 * k, 0.18 * k, 0.12 * k, fill="#ffffff", opacity=0.45)


def envelope(s, x, y, k=1.0, colour="#ffffff", flap="#ffb3c1"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.rect(-60, -36, 120, 80, 10, fill=shade(flap, 0.8))
        s.rect(-60, -40, 120, 80, 10, fill=colour)
        s.path("M-56,-36 L0,8 L56,-36Z", fill=flap, stroke=shade(flap, 0.85), stroke_width=4,
               stroke_linejoin="round")
        heart(s, 0, 8, 14, "#ff4d6d")


def party_balloon(s, x, y, k=1.0, colour="#ff6b6b", heart_shaped=False):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.path("M0,40 Q-10,80 6,120", fill="none", stroke="#868e96", stroke_width=2.5)
        if heart_shaped:
            heart(s, 0, 0, 36, colour)
        else:
            s.ellipse(0, 0, 30, 38, fill=colour)
            s.ellipse(-10, -14, 7, 11, fill="#ffffff", opacity=0.4)
        s.path("M-6,40 L6,40 L0,32Z", fill=colour)


def hot_air_balloon(s, x, y, k=1.0, colours=("#ff6b6b", "#ffd43b")):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.path("M-60,0 Q-60,-70 0,-70 Q60,-70 60,0 Q60,40 14,70 L-14,70 Q-60,40 -60,0Z", fill=colours[0])
        s.path("M-20,-68 Q-34,0 -8,70 L8,70 Q34,0 20,-68 Q0,-72 -20,-68Z", fill=colours[1])
        s.line(-12, 72, -10, 96, stroke="#6c4a2b", stroke_width=3)
        s.line(12, 72, 10, 96, stroke="#6c4a2b", stroke_width=3)
        s.rect(-16, 94, 32, 24, 5, fill="#a9713f")


def kite(s, x, y, k=1.0, colours=("#ff6b6b", "#4dabf7")):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.polyline([(0, 60), (-20, 100), (10, 140), (-10, 180), (20, 230)], stroke="#495057", stroke_width=3,
                   stroke_linecap="round", stroke_linejoin="round")
        for i, dy in enumerate((100, 140, 180)):
            s.path(f"M-10,{dy - 8} L10,{dy + 8} M10,{dy - 8} L-10,{dy + 8}", stroke=colours[i % 2], stroke_width=6,
                   stroke_linecap="round")
        s.polygon([(0, -60), (42, 0), (0, 60), (-42, 0)], fill=colours[0])
        s.polygon([(0, -60), (42, 0), (0, 0)], fill=colours[1])
        s.polygon([(0, 60), (-42, 0), (0, 0)], fill=colours[1])


def umbrella(s, x, y, k=1.0, colour="#ff6b6b", stripe="#ffffff"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.path("M0,-6 L0,80 Q0,96 -14,96 Q-26,96 -26,84", fill="none", stroke="#495057", stroke_width=7,
               stroke_linecap="round")
        s.path("M-90,0 Q-90,-90 0,-90 Q90,-90 90,0 Q75,-16 60,0 Q45,-16 30,0 Q15,-16 0,0 Q-15,-16 -30,0 "
               "Q-45,-16 -60,0 Q-75,-16 -90,0Z", fill=colour)
        s.path("M-30,0 Q-34,-70 0,-90 Q-14,-40 -30,0Z", fill=stripe, opacity=0.35)
        s.path("M30,0 Q34,-70 0,-90 Q14,-40 30,0Z", fill=stripe, opacity=0.35)


def raindrops(s, rng, n, colour="#74c0fc"):
    for _ in range(n):
        x, y, k = rng.between(10, 590), rng.between(10, 420), rng.between(0.7, 1.2)
        s.path(f"M{num(x)},{num(y - 12 * k)} Q{num(x + 7 * k)},{num(y)} {num(x)},{num(y + 5 * k)} "
               f"Q{num(x - 7 * k)},{num(y)} {num(x)},{num(y - 12 * k)}Z", fill=colour)


def sailboat(s, x, y, k=1.0, sail="#ffffff", hull="#e8590c"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.rect(-3, -130, 6, 130, 3, fill="#6c4a2b")
        s.path("M6,-126 Q60,-60 66,-14 L6,-14Z", fill=sail)
        s.path("M-6,-100 Q-44,-50 -48,-14 L-6,-14Z", fill=shade(sail, 0.9))
        s.path("M-70,-8 L70,-8 Q58,22 40,22 L-40,22 Q-58,22 -70,-8Z", fill=hull)


def lighthouse(s, x, y, k=1.0):
    def half(yy):
        return 34 - 12 * (-yy / 200)

    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.polygon([(-34, 0), (-22, -200), (22, -200), (34, 0)], fill="#ffffff")
        for y0, y1 in ((-40, -80), (-120, -160)):
            s.polygon([(-half(y0), y0), (-half(y1), y1), (half(y1), y1), (half(y0), y0)], fill="#e03131")
        s.rect(-30, -236, 60, 38, 6, fill="#343a40")
        s.rect(-20, -230, 40, 26, 4, fill="#ffe066")
        s.path("M-34,-236 L0,-262 L34,-236Z", fill="#e03131")
        s.path("M20,-222 L140,-260 L140,-184Z", fill="#fff3bf", opacity=0.45)


def beach_umbrella(s, x, y, k=1.0, colours=("#ff6b6b", "#ffffff")):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)}) rotate(-12)"):
        s.rect(-3, -120, 6, 124, 3, fill="#868e96")
        for i in range(6):
            a0, a1 = 180 + i * 30, 180 + (i + 1) * 30
            s.path(arc_band(0, -110, 90, 0.01, a0, a1), fill=colours[i % 2])


def watermelon(s, x, y, k=1.0, angle=0):
    with s.group(f"translate({num(x)} {num(y)}) rotate({num(angle)}) scale({num(k)})"):
        s.path("M-60,0 A60,60 0 0 0 60,0Z", fill="#2f9e44")
        s.path("M-52,0 A52,52 0 0 0 52,0Z", fill="#f1f3f5")
        s.path("M-46,0 A46,46 0 0 0 46,0Z", fill="#ff6b6b")
        for dx, dy in ((-22, 14), (0, 24), (22, 14), (-10, 32), (12, 34)):
            s.ellipse(dx, dy, 3, 5, fill="#343a40")


def tent(s, x, y, k=1.0, colour="#ff922b"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.path(rounded_polygon_path([(-100, 0), (0, -130), (100, 0)], 10), fill=colour)
        s.path(rounded_polygon_path([(-30, 0), (0, -90), (30, 0)], 6), fill=shade(colour, 0.6))
        s.path("M0,-130 L0,-150", stroke="#6c4a2b", stroke_width=5, stroke_linecap="round")


def campfire(s, x, y, k=1.0):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.circle(0, -30, 70, fill=s.radial([(0, "#ffd43b", 0.5), (1, "#ffd43b", 0)]))
        s.rect(-40, -14, 80, 14, 7, fill="#8c5a33", transform="rotate(12)")
        s.rect(-40, -14, 80, 14, 7, fill="#a9713f", transform="rotate(-12)")
        s.path("M0,-10 C-30,-10 -30,-40 -14,-56 C-10,-44 -4,-44 0,-70 C14,-52 30,-40 20,-18 C16,-12 8,-10 0,-10Z",
               fill="#ff6b2b")
        s.path("M0,-12 C-14,-12 -16,-26 -6,-36 C-2,-30 2,-30 4,-44 C12,-34 16,-24 10,-16 C8,-13 4,-12 0,-12Z",
               fill="#ffd43b")


def firework(s, x, y, r, colour):
    for i in range(14):
        a = math.radians(i * 360 / 14)
        s.line(x + math.cos(a) * r * 0.25, y + math.sin(a) * r * 0.25, x + math.cos(a) * r, y + math.sin(a) * r,
               stroke=colour, stroke_width=5, stroke_linecap="round")
        s.circle(x + math.cos(a) * r * 1.12, y + math.sin(a) * r * 1.12, 4, fill=colour)
    s.circle(x, y, r * 0.12, fill="#ffffff")


def ice_cream(s, x, y, k=1.0, scoops=("#ffc9de", "#a5e8c6")):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.path(rounded_polygon_path([(-34, -60), (34, -60), (0, 40)], 6), fill="#e8b36b")
        s.path("M-22,-40 L14,-4 M-4,-58 L22,-32 M22,-52 L-12,-18", stroke="#c98f45", stroke_width=3,
               stroke_linecap="round")
        for i, colour in enumerate(scoops):
            s.circle(0, -74 - i * 44, 36, fill=colour)
            s.path(f"M-36,{-70 - i * 44} Q-24,{-52 - i * 44} -12,{-66 - i * 44} Q0,{-50 - i * 44} 12,{-66 - i * 44} "
                   f"Q24,{-52 - i * 44} 36,{-70 - i * 44}", fill=colour)
        s.circle(0, -150 - (len(scoops) - 2) * 44, 9, fill="#e03131")


def pumpkin(s, x, y, k=1.0, colour="#ff922b"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.rect(-6, -92, 12, 22, 4, fill="#5c940d")
        s.ellipse(-30, -40, 30, 40, fill=shade(colour, 0.88))
        s.ellipse(30, -40, 30, 40, fill=shade(colour, 0.88))
        s.ellipse(0, -40, 32, 42, fill=colour)
        s.path("M6,-86 Q24,-100 34,-88", fill="none", stroke="#5c940d", stroke_width=4, stroke_linecap="round")


def apple(s, x, y, k=1.0, colour="#e03131"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.path("M0,-30 C-30,-44 -40,-4 -26,16 C-16,30 -6,26 0,22 C6,26 16,30 26,16 C40,-4 30,-44 0,-30Z",
               fill=colour)
        s.path("M0,-30 Q2,-42 8,-48", fill="none", stroke="#6c4a2b", stroke_width=4, stroke_linecap="round")
        s.ellipse(14, -42, 10, 5, fill="#5c940d", transform="rotate(-20 14 -42)")
        s.ellipse(-14, -14, 5, 8, fill="#ffffff", opacity=0.4)


def pencil(s, x, y, k=1.0, colour="#ffd43b", angle=0):
    with s.group(f"translate({num(x)} {num(y)}) rotate({num(angle)}) scale({num(k)})"):
        s.rect(-14, -120, 28, 110, 4, fill=colour)
        s.rect(-14, -120, 9, 110, 0, fill=shade(colour, 1.2))
        s.rect(-14, -136, 28, 18, 5, fill="#ff8fab")
        s.rect(-14, -124, 28, 6, 0, fill="#adb5bd")
        s.polygon([(-14, -10), (14, -10), (0, 22)], fill="#ffe8cc")
        s.polygon([(-5, 10), (5, 10), (0, 22)], fill="#343a40")


def book(s, x, y, k=1.0, colour="#4dabf7", w=120, h=26):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.rect(-w / 2, -h, w, h, 5, fill=colour)
        s.rect(-w / 2 + 8, -h + 5, w - 16, 5, 2, fill="#ffffff", opacity=0.6)
        s.rect(w / 2 - 10, -h, 10, h, 0, fill="#fff9db")


def paper_lantern(s, x, y, k=1.0, colour="#ff6b6b"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.line(0, -80, 0, -44, stroke="#495057", stroke_width=2.5)
        s.circle(0, 0, 70, fill=s.radial([(0, "#ffe066", 0.55), (1, "#ffe066", 0)]))
        s.rect(-16, -48, 32, 10, 4, fill="#495057")
        s.ellipse(0, 0, 38, 42, fill=colour)
        for dx in (-18, 0, 18):
            s.ellipse(dx * 0.9, 0, 6 if dx else 4, 42, fill="none", stroke=shade(colour, 0.8), stroke_width=2.5)
        s.rect(-16, 38, 32, 10, 4, fill="#495057")
        s.line(0, 48, 0, 66, stroke="#ffd43b", stroke_width=4, stroke_linecap="round")


def teacup(s, x, y, k=1.0, colour="#ffffff", accent="#ff8fab"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.ellipse(0, 0, 110, 18, fill="#dee2e6")
        s.path("M70,-80 Q112,-80 104,-48 Q96,-20 62,-24", fill="none", stroke=colour, stroke_width=14)
        s.path("M-76,-100 L76,-100 Q76,-10 0,-10 Q-76,-10 -76,-100Z", fill=colour)
        s.rect(-76, -100, 152, 14, 7, fill=accent)
        heart(s, 0, -52, 16, accent)
        for dx in (-30, 0, 30):
            s.path(f"M{dx},-118 Q{dx - 14},-140 {dx},-160 Q{dx + 14},-180 {dx},-200", fill="none",
                   stroke="#ffffff", stroke_width=6, stroke_linecap="round", opacity=0.7)


def windmill(s, x, y, k=1.0, angle=15):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.polygon([(-40, 0), (-24, -150), (24, -150), (40, 0)], fill="#fff4e6")
        s.path("M-28,-150 Q0,-190 28,-150Z", fill="#e8590c")
        s.rect(-12, -40, 24, 40, 10, fill="#a9713f")
        with s.group(f"translate(0 -150) rotate({num(angle)})"):
            for a in range(4):
                with s.group(f"rotate({a * 90})"):
                    s.rect(-8, -120, 16, 118, 4, fill="#e9ecef")
                    s.rect(8, -116, 26, 90, 3, fill="#ffffff", stroke="#ced4da", stroke_width=2)
            s.circle(0, 0, 10, fill="#495057")


def gift_box(s, x, y, k=1.0, colour="#ff6b6b", ribbon="#ffd43b"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.rect(-44, -70, 88, 70, 8, fill=colour)
        s.rect(-50, -86, 100, 22, 7, fill=shade(colour, 1.2))
        s.rect(-8, -86, 16, 86, 0, fill=ribbon)
        s.path("M0,-86 C-14,-114 -42,-104 -22,-86Z", fill=ribbon)
        s.path("M0,-86 C14,-114 42,-104 22,-86Z", fill=ribbon)


def candle(s, x, y, k=1.0, colour="#ff6b6b"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.circle(0, -140, 70, fill=s.radial([(0, "#ffe066", 0.6), (1, "#ffe066", 0)]))
        s.rect(-24, -110, 48, 110, 10, fill=colour)
        s.path("M-24,-100 Q-14,-84 -4,-100 Q4,-80 14,-100 L24,-100 L24,-110 L-24,-110Z", fill="#ffffff",
               opacity=0.85)
        s.line(0, -110, 0, -124, stroke="#343a40", stroke_width=3)
        s.path("M0,-122 C-12,-134 -6,-150 0,-162 C6,-150 12,-134 0,-122Z", fill="#ffa94d")
        s.path("M0,-124 C-5,-132 -3,-140 0,-146 C3,-140 5,-132 0,-124Z", fill="#fff3bf")


def string_lights(s, y, sag, colours, count=9):
    pts = [(x, y + sag * math.sin(math.pi * x / SIZE)) for x in range(0, SIZE + 1, 20)]
    s.polyline(pts, stroke="#495057", stroke_width=3)
    for i in range(count):
        x = (i + 0.5) * SIZE / count
        yy = y + sag * math.sin(math.pi * x / SIZE)
        colour = colours[i % len(colours)]
        s.circle(x, yy + 18, 22, fill=s.radial([(0, colour, 0.6), (1, colour, 0)]))
        s.rect(x - 5, yy - 2, 10, 10, 2, fill="#495057")
        s.ellipse(x, yy + 18, 9, 13, fill=colour)


def blanket(s, x, y, w, h, colour="#ff6b6b"):
    s.rect(x, y, w, h, 10, fill="#ffffff")
    for i in range(0, int(w), 40):
        s.rect(x + i + 8, y, 20, h, 0, fill=colour, opacity=0.7)
    for j in range(0, int(h), 40):
        s.rect(x, y + j + 8, w, 20, 0, fill=colour, opacity=0.45)


def basket(s, x, y, k=1.0):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.path("M-50,-50 Q0,-120 50,-50", fill="none", stroke="#a9713f", stroke_width=8)
        apple(s, -18, -62, 0.6)
        apple(s, 16, -60, 0.55, "#82c91e")
        s.path("M-60,-50 L60,-50 L48,0 L-48,0Z", fill="#d9a066")
        for yy in (-36, -20):
            s.line(-56, yy, 56, yy, stroke="#a9713f", stroke_width=3)


def dune(s, y, colour, phase):
    hills(s, y, 26, colour, 0.8, phase)


def bubble(s, x, y, r):
    s.circle(x, y, r, fill="#ffffff", opacity=0.25)
    s.circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill="#ffffff", opacity=0.6)


def rose(s, x, y, k=1.0, colour="#e64980"):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.path("M0,0 Q-6,-40 0,-70", fill="none", stroke="#2b8a3e", stroke_width=5)
        s.ellipse(12, -30, 12, 5, fill="#40c057", transform="rotate(-30 12 -30)")
        s.circle(0, -82, 20, fill=colour)
        s.path("M-12,-84 Q0,-100 12,-84 Q0,-72 -12,-84Z", fill=shade(colour, 0.8))
        s.path("M-20,-80 Q-20,-62 0,-62 Q20,-62 20,-80", fill="none", stroke=shade(colour, 0.8), stroke_width=3)


def cabin(s, x, y, k=1.0, lit=True):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.rect(-70, -80, 140, 80, 6, fill="#a9713f")
        for yy in (-62, -42, -22):
            s.line(-70, yy, 70, yy, stroke="#8c5a33", stroke_width=4)
        s.path(rounded_polygon_path([(-86, -74), (0, -140), (86, -74)], 10), fill="#6c4a2b")
        s.rect(-48, -60, 30, 26, 4, fill="#ffd43b" if lit else "#a5d8ff")
        s.rect(14, -56, 28, 56, 4, fill="#5c3b1e")
        s.rect(36, -150, 18, 44, 3, fill="#868e96")
        s.circle(50, -170, 12, fill="#ffffff", opacity=0.6)
        s.circle(62, -192, 16, fill="#ffffff", opacity=0.45)


# ---------------------------------------------------------------- the months' scenes

def snowy_village(s, r):
    sky(s, "#7ec8f2", "#d6efff")
    cloud(s, 140, 110, 0.9)
    cloud(s, 460, 170, 0.7, opacity=0.9)
    hills(s, 400, 24, "#e7f5ff", 1.3, 0.1)
    for x, k in ((70, 1.3), (530, 1.4)):
        pine(s, x, 540, k, "#2f9e6a", snow=True)
    house(s, 210, 550, 1.6, "#ffe8cc", "#d9480f", lit=True, snow=True)
    house(s, 400, 540, 1.3, "#e7f5ff", "#1971c2", lit=True, snow=True)
    ground(s, 545, "#ffffff")
    snowflakes(s, r, 40)


def snowman_friends(s, r):
    sky(s, "#4dabf7", "#bde0fe")
    cloud(s, 120, 110, 0.8, opacity=0.9)
    cloud(s, 470, 80, 0.6, opacity=0.9)
    hills(s, 400, 22, "#d0ebff", 1.0, 0.3)
    ground(s, 540, "#e7f5ff")
    snowman(s, 180, 540, 1.5, "#e03131")
    snowman(s, 420, 550, 1.2, "#1c7ed6")
    pine(s, 540, 470, 0.7, "#2b8a3e", snow=True)
    snowflakes(s, r, 30)


def winter_peaks(s, r):
    sky(s, "#a5d8ff", "#e7f5ff")
    sun(s, 470, 110, 40, "#ffe066", rays=False)
    mountain(s, 170, 460, 420, 330, "#748ffc")
    mountain(s, 430, 460, 460, 280, "#5c7cfa")
    hills(s, 450, 14, "#f8f9fa", 1.5)
    for x in (60, 130, 470, 540):
        pine(s, x, 560, 0.75, "#2f9e6a", snow=True)
    snowflakes(s, r, 20)


def frosty_night(s, r):
    sky(s, "#1b2a4a", "#3b5b92")
    stars(s, r, 30, 300)
    moon(s, 460, 120, 50)
    hills(s, 420, 20, "#dbe4ff", 1.1, 0.6)
    for x, k in ((80, 1.0), (170, 0.8), (520, 0.9)):
        pine(s, x, 520, k, "#1e6b52", snow=True)
    house(s, 340, 520, 1.2, "#ffe8cc", "#c92a2a", lit=True, snow=True)
    ground(s, 515, "#edf2ff")
    snowflakes(s, r, 25)


def sweet_hearts(s, r):
    sky(s, "#ffc9d6", "#fff0f3")
    for x, y, k, c in ((150, 180, 60, "#ff4d6d"), (420, 150, 48, "#ff758f"), (300, 330, 90, "#e5383b"),
                       (110, 430, 40, "#ff8fa3"), (480, 420, 54, "#c9184a")):
        heart(s, x, y, k, c)
    for _ in range(14):
        heart(s, r.between(20, 580), r.between(20, 580), r.between(8, 14), "#ffffff")


def love_letters(s, r):
    sky(s, "#ffd6e0", "#ffe5ec")
    envelope(s, 300, 320, 2.2)
    envelope(s, 130, 140, 0.9, "#fff9db", "#ffc9c9")
    envelope(s, 470, 480, 1.0, "#fff9db", "#ff8fa3")
    for _ in range(12):
        heart(s, r.between(30, 570), r.between(30, 570), r.between(10, 20), r.pick(["#ff4d6d", "#ff8fa3", "#c9184a"]))


def heart_balloons(s, r):
    sky(s, "#8ecae6", "#e0f4ff")
    cloud(s, 460, 500, 1.0)
    cloud(s, 120, 540, 0.8)
    for x, y, k, c in ((160, 200, 1.3, "#ff4d6d"), (300, 150, 1.5, "#ff758f"), (440, 220, 1.2, "#c9184a"),
                       (230, 330, 1.0, "#ff8fa3"), (380, 360, 1.1, "#e5383b")):
        party_balloon(s, x, y, k, c, heart_shaped=True)


def rose_garden(s, r):
    sky(s, "#ffe3e3", "#fff5f5")
    heart(s, 300, 170, 80, "#ffa8a8")
    hills(s, 430, 12, "#69db7c", 1.4, 0.2)
    for i, x in enumerate(range(60, 600, 80)):
        rose(s, x, 560 - (i % 2) * 30, 1.3, ["#e64980", "#f03e3e", "#ff8787"][i % 3])
    ground(s, 560, "#51cf66")


def spring_kites(s, r):
    sky(s, "#74c0fc", "#d0ebff")
    cloud(s, 470, 110, 0.9)
    cloud(s, 130, 260, 0.6, opacity=0.8)
    kite(s, 180, 150, 1.1, ("#ff6b6b", "#ffd43b"))
    kite(s, 420, 230, 0.9, ("#845ef7", "#63e6be"))
    hills(s, 470, 24, "#69db7c", 1.0, 0.2)
    hills(s, 520, 18, "#40c057", 1.4, 0.7)
    for x in (80, 300, 520):
        flower(s, x, 580, 0.8, "#ffa8a8")


def cherry_blossom(s, r):
    sky(s, "#d0ebff", "#fff0f6")
    hills(s, 480, 14, "#8ce99a", 1.1)
    round_tree(s, 300, 520, 2.2, "#fcc2d7", "#8c5a33", [(-40, -110), (30, -90), (0, -60), (-20, -80)], "#f783ac")
    for _ in range(24):
        x, y = r.between(20, 580), r.between(40, 540)
        s.ellipse(x, y, 6, 4, fill="#f783ac", transform=f"rotate({num(r.between(0, 180))} {num(x)} {num(y)})")


def green_meadow(s, r):
    sky(s, "#a5d8ff", "#e7f5ff")
    sun(s, 100, 100, 45)
    hills(s, 350, 30, "#8ce99a", 0.9, 0.1)
    hills(s, 420, 24, "#69db7c", 1.3, 0.5)
    hills(s, 500, 18, "#40c057", 1.6, 0.2)
    for i in range(9):
        flower(s, 40 + i * 65, 560 + (i % 3) * 10, 0.7, ["#ffd43b", "#ffffff", "#ff8fab"][i % 3], "#f08c00")
    butterfly(s, 420, 260, 1.2, "#ffa94d")


def windmill_hill(s, r):
    sky(s, "#99e9f2", "#e3fafc")
    cloud(s, 140, 120, 0.8)
    hills(s, 420, 40, "#94d82d", 0.6, 0.0)
    windmill(s, 320, 400, 1.2, 20)
    hills(s, 500, 16, "#74b816", 1.3, 0.4)
    kite(s, 110, 250, 0.6, ("#ff6b6b", "#4dabf7"))
    for x in (60, 200, 460, 560):
        tulip(s, x, 580, 0.9, "#ff6b6b")


def april_showers(s, r):
    sky(s, "#91a7ff", "#dbe4ff")
    cloud(s, 170, 90, 1.3, "#f8f9fa")
    cloud(s, 430, 70, 1.1, "#f1f3f5")
    raindrops(s, r, 40)
    hills(s, 500, 12, "#51cf66", 1.2)
    umbrella(s, 300, 400, 1.4, "#fa5252", "#ffffff")
    s.ellipse(460, 560, 70, 12, fill="#74c0fc", opacity=0.8)
    s.ellipse(140, 570, 50, 9, fill="#74c0fc", opacity=0.8)


def rainbow_hills(s, r):
    sky(s, "#74c0fc", "#e7f5ff")
    rainbow(s, 300, 460, 260, 20)
    cloud(s, 90, 440, 1.0)
    cloud(s, 510, 440, 1.0)
    hills(s, 460, 26, "#8ce99a", 1.0, 0.3)
    hills(s, 520, 20, "#51cf66", 1.5, 0.6)
    for x in (120, 300, 480):
        bush(s, x, 590, 0.8, "#2f9e44")


def tulip_fields(s, r):
    sky(s, "#ffe8cc", "#fff9db")
    sun(s, 480, 110, 46, "#ffa94d")
    windmill(s, 130, 330, 0.7, 35)
    hills(s, 320, 10, "#94d82d", 0.8)
    for row, (y, colour) in enumerate(((380, "#f03e3e"), (450, "#ffd43b"), (520, "#e64980"), (590, "#ff922b"))):
        for i in range(8):
            tulip(s, 20 + i * 80 + (row % 2) * 40, y, 0.9 + row * 0.08, colour)


def puddle_ducks(s, r):
    sky(s, "#bac8ff", "#edf2ff")
    cloud(s, 140, 100, 1.0, "#ffffff")
    raindrops(s, r, 18, "#91a7ff")
    hills(s, 380, 10, "#69db7c", 1.0)
    s.ellipse(300, 470, 260, 80, fill="#74c0fc")
    s.ellipse(300, 460, 230, 64, fill="#a5d8ff")
    duck(s, 230, 470, 1.3)
    duck(s, 380, 490, 0.9, "#fff3bf")
    for x in (40, 560):
        grass(s, x, 560, 1.6, "#40c057")


def busy_bees(s, r):
    sky(s, "#fff3bf", "#fffbe6")
    sun(s, 500, 90, 40)
    hills(s, 450, 16, "#8ce99a", 1.2)
    for i, x in enumerate((80, 200, 330, 460, 560)):
        flower(s, x, 580, 1.4 - (i % 2) * 0.3, ["#ff8fab", "#b197fc", "#ffa94d"][i % 3])
    for x, y in ((150, 220), (330, 160), (440, 300), (250, 340)):
        bee(s, x, y, 1.3)
        s.path(f"M{x - 30},{y + 6} Q{x - 60},{y - 20} {x - 90},{y + 10}", fill="none", stroke="#495057",
               stroke_width=2, opacity=0.4)


def butterfly_garden(s, r):
    sky(s, "#e5dbff", "#f8f0fc")
    hills(s, 470, 20, "#8ce99a", 1.0, 0.4)
    for x in range(30, 600, 70):
        flower(s, x, 580, 1.0, r.pick(["#ffa8a8", "#ffd43b", "#ffffff", "#74c0fc"]))
    for x, y, c in ((150, 180, "#f783ac"), (400, 140, "#4dabf7"), (300, 320, "#ffa94d"), (480, 300, "#9775fa")):
        butterfly(s, x, y, 1.6, c)


def flower_pots(s, r):
    sky(s, "#d3f9d8", "#f4fce3")
    s.rect(0, 440, SIZE, 160, 0, fill="#e8d5b5")
    s.rect(0, 430, SIZE, 20, 0, fill="#c9a97c")
    for i, x in enumerate((110, 300, 490)):
        colour = ["#ff6b6b", "#ffd43b", "#b197fc"][i]
        for dx in (-30, 0, 30):
            flower(s, x + dx, 360, 1.0 + (dx == 0) * 0.3, colour, "#fff3bf")
        s.path(rounded_polygon_path([(x - 70, 340), (x + 70, 340), (x + 52, 450), (x - 52, 450)], 10),
               fill="#e8590c")
        s.rect(x - 78, 330, 156, 28, 8, fill="#d9480f")


def picnic_day(s, r):
    sky(s, "#a5d8ff", "#e7f5ff")
    cloud(s, 450, 100, 0.9)
    sun(s, 110, 100, 40)
    hills(s, 330, 20, "#8ce99a", 0.9)
    round_tree(s, 480, 420, 1.3, "#51cf66")
    s.polygon([(60, 470), (420, 440), (540, 560), (120, 590)], fill="#ffffff")
    for i in range(5):
        t = i / 5
        s.polygon([(60 + 360 * t, 470 - 30 * t), (60 + 360 * (t + 0.1), 470 - 30 * (t + 0.1)),
                   (120 + 420 * (t + 0.1), 590 - 30 * (t + 0.1)), (120 + 420 * t, 590 - 30 * t)],
                  fill="#ff6b6b", opacity=0.75)
    basket(s, 250, 520, 1.2)


def beach_day(s, r):
    sky(s, "#66d9e8", "#e3fafc")
    sun(s, 470, 110, 50)
    sea(s, 330, "#1c7ed6")
    hills(s, 470, 16, "#ffe8a3", 0.8, 0.1)
    beach_umbrella(s, 190, 520, 1.2, ("#ff6b6b", "#ffffff"))
    s.circle(430, 520, 30, fill="#ffffff")
    s.path(arc_band(430, 520, 30, 0.01, 0, 120), fill="#ff6b6b")
    s.path(arc_band(430, 520, 30, 0.01, 120, 240), fill="#4dabf7")
    s.polygon(star_points(520, 570, 18, 8), fill="#ff922b")


def sailing_away(s, r):
    sky(s, "#74c0fc", "#e7f5ff")
    cloud(s, 140, 100, 0.9)
    cloud(s, 470, 160, 0.7)
    sea(s, 360, "#1971c2", 2.5, 8)
    sailboat(s, 210, 420, 1.4, "#ffffff", "#e8590c")
    sailboat(s, 440, 390, 0.8, "#ffe066", "#1864ab")
    for x, y in ((360, 140), (400, 120), (320, 120)):
        bird(s, x, y, 1.2)


def lighthouse_bay(s, r):
    sky(s, "#ffc078", "#ffe8cc")
    sun(s, 150, 250, 56, "#ff922b", rays=False)
    sea(s, 360, "#1864ab", 3, 6)
    s.path("M330,600 L330,440 Q400,380 600,400 L600,600Z", fill="#868e96")
    s.path("M360,440 Q420,410 600,420 L600,460 Q440,440 360,470Z", fill="#adb5bd")
    lighthouse(s, 470, 440, 1.1)
    sailboat(s, 150, 420, 0.7, "#ffffff", "#c92a2a")


def summer_fruits(s, r):
    sky(s, "#fff3bf", "#ffec99")
    s.circle(300, 300, 250, fill="#ffffff", opacity=0.5)
    watermelon(s, 180, 230, 1.6, 10)
    watermelon(s, 420, 380, 1.4, -15)
    apple(s, 430, 170, 1.5, "#e03131")
    apple(s, 170, 440, 1.3, "#82c91e")
    for x, y in ((310, 130), (300, 480), (520, 520), (80, 80)):
        s.circle(x, y, 18, fill="#ff922b")
        s.ellipse(x + 6, y - 18, 8, 4, fill="#5c940d")


def starry_camp(s, r):
    sky(s, "#1b2a4a", "#364fc7")
    stars(s, r, 40, 320)
    moon(s, 480, 110, 44)
    mountain(s, 150, 420, 360, 200, "#3b5bdb", snow=False)
    mountain(s, 450, 420, 400, 160, "#4263eb", snow=False)
    ground(s, 410, "#2b8a3e")
    tent(s, 220, 540, 1.3, "#ff922b")
    campfire(s, 430, 560, 1.1)
    for x in (40, 560):
        pine(s, x, 480, 0.8, "#1e6b52")


def palm_island(s, r):
    sky(s, "#3bc9db", "#c5f6fa")
    sun(s, 120, 110, 44)
    sea(s, 380, "#1098ad", 3, 6)
    s.ellipse(320, 470, 230, 60, fill="#ffe8a3")
    palm(s, 270, 470, 1.4)
    palm(s, 400, 470, 1.0)
    cloud(s, 470, 120, 0.8)
    fish(s, 120, 540, 0.9, "#ff922b")


def fireworks_night(s, r):
    sky(s, "#1a1b41", "#3f37c9")
    stars(s, r, 20, 400)
    for x, y, rr, c in ((160, 150, 80, "#ff6b6b"), (420, 120, 70, "#ffd43b"), (300, 280, 90, "#63e6be"),
                        (490, 330, 50, "#f783ac"), (110, 360, 45, "#74c0fc")):
        firework(s, x, y, rr, c)
    hills(s, 500, 10, "#212529", 2)
    for i, x in enumerate(range(30, 600, 90)):
        s.rect(x, 470 - (i % 3) * 40, 60, 130 + (i % 3) * 40, 6, fill="#343a40")
        s.rect(x + 12, 490 - (i % 3) * 40, 12, 14, 2, fill="#ffe066")


def ice_cream_treats(s, r):
    sky(s, "#c5f6fa", "#fff0f6")
    for i in range(0, SIZE, 60):
        s.rect(i, 0, 30, SIZE, 0, fill="#ffffff", opacity=0.35)
    ice_cream(s, 180, 470, 1.3, ("#ffc9de", "#a5e8c6"))
    ice_cream(s, 420, 500, 1.1, ("#ffe066", "#d0bfff", "#ffa8a8"))
    for _ in range(20):
        s.rect(r.between(20, 580), r.between(20, 580), 14, 5, 2.5, fill=r.pick(["#ff6b6b", "#ffd43b", "#4dabf7"]))


def hot_air_balloons(s, r):
    sky(s, "#ffa94d", "#ffe8cc")
    sun(s, 300, 520, 80, "#ffd43b", rays=False)
    hills(s, 500, 20, "#e8590c", 1.1, 0.2)
    cloud(s, 470, 120, 0.7, opacity=0.85)
    hot_air_balloon(s, 180, 200, 1.3, ("#e03131", "#ffd43b"))
    hot_air_balloon(s, 420, 280, 1.0, ("#1c7ed6", "#ffffff"))
    hot_air_balloon(s, 320, 110, 0.6, ("#37b24d", "#ffe066"))


def under_the_sea(s, r):
    sky(s, "#1c7ed6", "#0b3d91")
    for x, y, rr in ((100, 100, 14), (140, 60, 8), (480, 200, 18), (520, 150, 10), (300, 80, 12)):
        bubble(s, x, y, rr)
    hills(s, 520, 18, "#f6d365", 1.3)
    for x in (60, 130, 480, 550):
        seaweed(s, x, 560, 1.0 + (x % 3) * 0.1, "#37b24d")
    fish(s, 220, 240, 1.5, "#ff922b")
    fish(s, 400, 340, 1.2, "#ffd43b", flip=True)
    fish(s, 300, 440, 1.0, "#f783ac")
    s.polygon(star_points(300, 560, 26, 11), fill="#ff6b6b")


def sunflower_field(s, r):
    sky(s, "#4dabf7", "#d0ebff")
    sun(s, 480, 100, 44)
    cloud(s, 150, 110, 0.8)
    hills(s, 380, 14, "#94d82d", 1.0)
    for row, (y, k) in enumerate(((420, 0.8), (500, 1.0), (600, 1.3))):
        for i in range(6):
            sunflower(s, 40 + i * 105 + (row % 2) * 50, y, k)


def sunset_dunes(s, r):
    sky(s, "#ff8787", "#ffd8a8")
    sun(s, 300, 330, 90, "#ffe066", rays=False)
    dune(s, 380, "#f08c00", 0.1)
    dune(s, 450, "#e8590c", 0.5)
    dune(s, 520, "#d9480f", 0.3)
    for x, y in ((140, 140), (180, 170), (460, 120)):
        bird(s, x, y, 1.3, "#862e9c")


def falling_leaves(s, r):
    sky(s, "#ffd8a8", "#fff4e6")
    round_tree(s, 300, 540, 2.1, "#f76707", "#8c5a33")
    ground(s, 540, "#e8590c")
    for _ in range(22):
        leaf(s, r.between(20, 580), r.between(20, 580), r.between(0.5, 0.9), r.between(0, 360),
             r.pick(["#f08c00", "#e8590c", "#fab005", "#c92a2a"]))


def apple_orchard(s, r):
    sky(s, "#a5d8ff", "#e7f5ff")
    hills(s, 420, 20, "#8ce99a", 1.0, 0.2)
    for x, k in ((130, 1.3), (300, 1.6), (470, 1.3)):
        round_tree(s, x, 540, k, "#40c057", "#8c5a33", [(-30, -100), (20, -80), (-10, -130), (36, -110)], "#e03131")
    ground(s, 540, "#51cf66")
    basket(s, 300, 590, 0.9)


def back_to_school(s, r):
    sky(s, "#e7f5ff", "#d0ebff")
    s.rect(40, 60, 520, 300, 18, fill="#2f9e44")
    s.rect(52, 72, 496, 276, 12, fill="#2b8a3e")
    s.path("M100,150 L160,120 L220,170 M300,140 Q340,100 380,150 T460,150", fill="none", stroke="#ffffff",
           stroke_width=6, stroke_linecap="round", opacity=0.8)
    s.path("M110,260 L250,260 M110,300 L320,300", stroke="#ffffff", stroke_width=6, stroke_linecap="round",
           opacity=0.6)
    s.rect(0, 470, SIZE, 130, 0, fill="#c98f45")
    for i, (c, w) in enumerate((("#4dabf7", 200), ("#ff6b6b", 180), ("#ffd43b", 210))):
        book(s, 190, 560 - i * 30, 1.0, c, w, 30)
    pencil(s, 430, 560, 1.1, "#ffd43b", 20)
    apple(s, 520, 520, 0.9)


def harvest_moon(s, r):
    sky(s, "#2b2d5c", "#6741d9")
    stars(s, r, 25, 300)
    full_moon(s, 300, 190, 110)
    hills(s, 440, 18, "#5f3dc4", 1.0, 0.4)
    ground(s, 470, "#862e9c")
    for x in (110, 300, 490):
        s.path(f"M{x - 40},540 L{x},420 L{x + 40},540Z", fill="#fab005")
        s.path(f"M{x - 20},540 L{x},460 L{x + 20},540Z", fill="#f08c00")


def pumpkin_patch(s, r):
    sky(s, "#ffc078", "#fff4e6")
    sun(s, 470, 110, 40, "#ff922b")
    hills(s, 420, 16, "#a9713f", 1.0)
    for x, y, k in ((150, 500, 1.4), (330, 540, 1.7), (500, 500, 1.2), (250, 590, 1.0), (460, 600, 1.1)):
        pumpkin(s, x, y, k)
    for x in (50, 570):
        grass(s, x, 470, 1.5, "#5c940d")


def mushroom_forest(s, r):
    sky(s, "#d3f9d8", "#ebfbee")
    for x in (60, 540):
        pine(s, x, 400, 1.3, "#2b8a3e")
    hills(s, 420, 12, "#69db7c", 1.2)
    ground(s, 440, "#51cf66")
    mushroom(s, 200, 540, 2.0, "#ff6b5e")
    mushroom(s, 400, 520, 1.6, "#ffa94d")
    mushroom(s, 310, 580, 1.0, "#e64980")
    for _ in range(8):
        leaf(s, r.between(30, 570), r.between(460, 590), 0.5, r.between(0, 360), "#f08c00")


def autumn_lake(s, r):
    sky(s, "#ffd8a8", "#fff4e6")
    mountain(s, 300, 330, 520, 200, "#e8590c", snow=False)
    for x, c in ((60, "#f76707"), (140, "#fab005"), (460, "#e03131"), (540, "#f08c00")):
        round_tree(s, x, 360, 0.9, c)
    s.rect(0, 350, SIZE, 250, 0, fill=s.linear([(0, "#74c0fc"), (1, "#1c7ed6")]))
    for y in (400, 460, 520):
        s.line(120, y, 480, y, stroke="#ffffff", stroke_width=4, stroke_linecap="round", opacity=0.35)
    duck(s, 300, 470, 1.0, "#ffffff")


def paper_lanterns(s, r):
    sky(s, "#2b2d5c", "#7048e8")
    stars(s, r, 24, 300)
    for x, y, k, c in ((130, 180, 1.1, "#ff6b6b"), (300, 120, 1.3, "#ffa94d"), (470, 200, 1.0, "#f783ac"),
                       (220, 350, 0.9, "#ffd43b"), (410, 380, 1.1, "#ff922b")):
        paper_lantern(s, x, y, k, c)
    hills(s, 520, 14, "#3b2f7a", 1.4)


def cozy_tea(s, r):
    sky(s, "#f3d9fa", "#fff0f6")
    s.rect(0, 430, SIZE, 170, 0, fill="#c98f45")
    s.rect(0, 420, SIZE, 20, 0, fill="#a9713f")
    teacup(s, 300, 430, 1.5, "#ffffff", "#f783ac")
    for x, y in ((90, 470), (510, 480)):
        s.circle(x, y, 32, fill="#d9a066")
        s.circle(x, y, 24, fill="#e8b36b")
    for i in range(3):
        leaf(s, 70 + i * 40, 120 + i * 30, 0.8, 30 + i * 50, "#f08c00")


def misty_mountains(s, r):
    sky(s, "#dee2e6", "#f8f9fa")
    mountain(s, 160, 400, 380, 280, "#868e96")
    mountain(s, 430, 420, 440, 320, "#495057")
    s.rect(0, 300, SIZE, 80, 40, fill="#ffffff", opacity=0.55)
    hills(s, 440, 16, "#69db7c", 1.1, 0.2, top="#8ce99a")
    for x in (90, 200, 520):
        pine(s, x, 560, 0.9, "#2b8a3e")
    s.rect(0, 480, SIZE, 60, 30, fill="#ffffff", opacity=0.4)


def flying_south(s, r):
    sky(s, "#ffc078", "#e7f5ff")
    sun(s, 480, 420, 70, "#ff922b", rays=False)
    cloud(s, 140, 160, 0.8, opacity=0.8)
    for i in range(9):
        bird(s, 160 + i * 40, 220 + abs(i - 4) * 26, 1.6, "#343a40")
    hills(s, 480, 20, "#e8590c", 1.2, 0.1)
    hills(s, 530, 16, "#a9713f", 1.5, 0.5)


def woodland_cabin(s, r):
    sky(s, "#748ffc", "#dbe4ff")
    moon(s, 480, 100, 40)
    for x, k in ((60, 1.1), (150, 0.9), (470, 1.0), (560, 1.2)):
        pine(s, x, 470, k, "#2b8a3e")
    hills(s, 460, 12, "#2f9e44", 1.0)
    cabin(s, 300, 520, 1.4)
    ground(s, 520, "#2f9e44")
    for _ in range(10):
        leaf(s, r.between(20, 580), r.between(530, 590), 0.5, r.between(0, 360), "#e8590c")


def winter_lights(s, r):
    sky(s, "#1b2a4a", "#364fc7")
    string_lights(s, 60, 50, ["#ff6b6b", "#ffd43b", "#63e6be", "#74c0fc"])
    string_lights(s, 220, 40, ["#f783ac", "#ffa94d", "#b197fc"], 7)
    hills(s, 460, 16, "#e7f5ff", 1.2)
    house(s, 300, 560, 1.3, "#ffe8cc", "#c92a2a", lit=True, snow=True)
    ground(s, 555, "#ffffff")
    snowflakes(s, r, 30)


def gift_parade(s, r):
    sky(s, "#e03131", "#ff8787")
    for _ in range(20):
        x, y = r.between(20, 580), r.between(20, 580)
        s.polygon(star_points(x, y, 8, 3.5), fill="#ffe066", opacity=0.7)
    s.rect(0, 500, SIZE, 100, 0, fill="#f8f9fa")
    gift_box(s, 150, 520, 1.4, "#2f9e44", "#ffd43b")
    gift_box(s, 320, 520, 1.8, "#1c7ed6", "#ffffff")
    gift_box(s, 480, 520, 1.2, "#ffd43b", "#e03131")
    gift_box(s, 240, 600, 0.9, "#9775fa", "#ffffff")


def snowy_pines(s, r):
    sky(s, "#4dabf7", "#e7f5ff")
    sun(s, 110, 110, 40, "#fff3bf", rays=False)
    hills(s, 380, 20, "#f1f3f5", 1.0, 0.4)
    for x, y, k in ((100, 480, 1.1), (220, 440, 0.8), (330, 500, 1.4), (460, 450, 0.9), (550, 500, 1.1)):
        pine(s, x, y, k, "#2b8a3e", snow=True)
    ground(s, 500, "#ffffff")
    snowflakes(s, r, 35)


def candle_glow(s, r):
    sky(s, "#2b2d42", "#5c3b6e")
    stars(s, r, 15, 250)
    s.rect(0, 470, SIZE, 130, 0, fill="#8d5b4c")
    candle(s, 180, 480, 1.2, "#e03131")
    candle(s, 300, 480, 1.6, "#fff3bf")
    candle(s, 420, 480, 1.1, "#2f9e44")
    for x in (90, 510):
        s.circle(x, 490, 14, fill="#ffd43b")
        s.path(f"M{x - 30},500 Q{x},470 {x + 30},500", fill="none", stroke="#2b8a3e", stroke_width=10,
               stroke_linecap="round")


# month -> four themes, one for each year from 2025
THEMES = {
    1: [("Snowy Village", snowy_village), ("Snowman Friends", snowman_friends), ("Winter Peaks", winter_peaks),
        ("Frosty Night", frosty_night)],
    2: [("Sweet Hearts", sweet_hearts), ("Love Letters", love_letters), ("Heart Balloons", heart_balloons),
        ("Rose Garden", rose_garden)],
    3: [("Spring Kites", spring_kites), ("Cherry Blossom", cherry_blossom), ("Green Meadow", green_meadow),
        ("Windmill Hill", windmill_hill)],
    4: [("April Showers", april_showers), ("Rainbow Hills", rainbow_hills), ("Tulip Fields", tulip_fields),
        ("Puddle Ducks", puddle_ducks)],
    5: [("Busy Bees", busy_bees), ("Butterfly Garden", butterfly_garden), ("Flower Pots", flower_pots),
        ("Picnic Day", picnic_day)],
    6: [("Beach Day", beach_day), ("Sailing Away", sailing_away), ("Lighthouse Bay", lighthouse_bay),
        ("Summer Fruits", summer_fruits)],
    7: [("Starry Camp", starry_camp), ("Palm Island", palm_island), ("Fireworks Night", fireworks_night),
        ("Ice Cream Treats", ice_cream_treats)],
    8: [("Hot Air Balloons", hot_air_balloons), ("Under the Sea", under_the_sea),
        ("Sunflower Field", sunflower_field), ("Sunset Dunes", sunset_dunes)],
    9: [("Falling Leaves", falling_leaves), ("Apple Orchard", apple_orchard), ("Back to School", back_to_school),
        ("Harvest Moon", harvest_moon)],
    10: [("Pumpkin Patch", pumpkin_patch), ("Mushroom Forest", mushroom_forest), ("Autumn Lake", autumn_lake),
         ("Paper Lanterns", paper_lanterns)],
    11: [("Cozy Tea", cozy_tea), ("Misty Mountains", misty_mountains), ("Flying South", flying_south),
         ("Woodland Cabin", woodland_cabin)],
    12: [("Winter Lights", winter_lights), ("Gift Parade", gift_parade), ("Snowy Pines", snowy_pines),
         ("Candle Glow", candle_glow)],
}


def months():
    """(month key, title, drawing) from January of the first year to December of the last."""
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        for month in range(1, 13):
            title, draw = THEMES[month][year - FIRST_YEAR]
            yield f"{year}{month:02d}", title, draw


def render():
    """File name (under assets/pictures/) -> SVG text, and month key -> title."""
    files, titles = {}, {}
    for key, title, draw in months():
        s = Svg(SIZE, SIZE)
        draw(s, Lcg(int(key)))
        files[f"{key}.svg"] = s.text()
        titles[key] = title
    return files, titles
