"""The game's icons: flat, rounded SVG drawings on a 96 x 96 grid, clear at 48 px.

Each icon is a function of a palette; the "_alternative" icons (inline sprites on coloured
buttons) are the same drawings in white.
"""
import math

from svg import Svg, heart_path, num, rounded_polygon_path, shade, star_points

SIZE = 96
WHITE = {"main": "#ffffff", "dark": "#d5dde8", "light": "#ffffff", "accent": "#aab6c6", "ink": "#8d9bb0"}


def palette(main, dark=None, light=None, accent="#ffffff", ink="#3b4252"):
    return {"main": main, "dark": dark or shade(main, 0.72), "light": light or shade(main, 1.35),
            "accent": accent, "ink": ink}


GOLD = palette("#ffc234", "#e08a00", "#ffe07a", "#fff4c7", "#b86e00")
RED = palette("#ff5a6e", "#d3334a", "#ff93a0")
BLUE = palette("#3fa4ff", "#1f6fd1", "#8ccaff")
GREEN = palette("#4ccb6b", "#2a9648", "#95e6a8")
ORANGE = palette("#ff9a3c", "#d9681a", "#ffc58f")
PURPLE = palette("#9a6bff", "#6b3fd6", "#c7aeff")
TEAL = palette("#2fc6b8", "#17907f", "#87e6dc")
YELLOW = palette("#ffd43b", "#e0a800", "#ffe88f", "#ffffff", "#8a6400")
GREY = palette("#8e9aaf", "#5f6b80", "#c3cbd8")
BROWN = palette("#c47a3d", "#8c5026", "#e3a877")


def badge(s, c, r=18):
    """A rounded square with a darker foot: the booster badge."""
    s.rect(8, 12, 80, 80, r, fill=c["dark"])
    s.rect(8, 6, 80, 80, r, fill=s.linear([(0, c["light"]), (0.55, c["main"]), (1, c["main"])]))


def gloss(s, x, y, w, h):
    s.ellipse(x, y, w, h, fill="#ffffff", opacity=0.35)


# ---------------------------------------------------------------- resources and boosters

def coin(s, c):
    s.circle(48, 52, 40, fill=c["dark"])
    s.circle(48, 46, 40, fill=s.linear([(0, c["light"]), (1, c["main"])]))
    s.circle(48, 46, 29, fill="none", stroke=c["dark"], stroke_width=4, opacity=0.55)
    s.polygon(star_points(48, 47, 17, 7.5), fill=c["accent"], stroke=c["dark"], stroke_width=2,
              stroke_linejoin="round")
    gloss(s, 33, 24, 12, 6)


def skip(s, c):
    badge(s, c)
    for dx in (0, 24):
        s.path(rounded_polygon_path([(22 + dx, 26), (50 + dx, 46), (22 + dx, 66)], 5), fill=c["accent"])


def link(s, c):
    badge(s, c)
    with s.group("rotate(-45 48 46)"):
        s.rect(14, 35, 38, 22, 11, fill="none", stroke=c["accent"], stroke_width=8)
        s.rect(44, 35, 38, 22, 11, fill="none", stroke=c["accent"], stroke_width=8)


def hint(s, c):
    badge(s, c)
    bulb = c["accent"]
    s.circle(48, 38, 19, fill=bulb)
    s.path("M37,48 L59,48 L55,62 L41,62Z", fill=bulb)
    s.rect(39, 64, 18, 6, 3, fill=c["dark"] if c is not WHITE else WHITE["accent"])
    s.rect(42, 72, 12, 5, 2.5, fill=c["dark"] if c is not WHITE else WHITE["accent"])
    s.path("M41,36 Q48,28 55,36", fill="none", stroke=c["main"] if c is not WHITE else WHITE["accent"],
           stroke_width=3.5, stroke_linecap="round")


def life(s, c):
    s.path(heart_path(48, 52, 36), fill=c["dark"])
    s.path(heart_path(48, 47, 36), fill=s.linear([(0, c["light"]), (1, c["main"])]))
    gloss(s, 30, 33, 9, 6)


def noads(s, c):
    # A small screen with "AD" drawn as strokes, struck through.
    s.rect(10, 22, 76, 56, 12, fill=c["dark"] if c is not WHITE else WHITE["dark"])
    s.rect(10, 18, 76, 56, 12, fill=c["main"] if c is not WHITE else WHITE["main"])
    ink = c["accent"] if c is not WHITE else WHITE["ink"]
    s.path("M24,60 L33,32 L42,60 M27.5,50 L38.5,50", fill="none", stroke=ink, stroke_width=6,
           stroke_linecap="round", stroke_linejoin="round")
    s.path("M52,32 L52,60 L60,60 Q72,60 72,46 Q72,32 60,32Z", fill="none", stroke=ink, stroke_width=6,
           stroke_linejoin="round")
    red = "#ff4d5e" if c is not WHITE else WHITE["accent"]
    s.circle(72, 72, 17, fill="#ffffff", stroke=red, stroke_width=6)
    s.line(61, 83, 83, 61, stroke=red, stroke_width=6, stroke_linecap="round")


def gift_shape(s, c, x=0, y=0, k=1.0):
    with s.group(f"translate({num(x)} {num(y)}) scale({num(k)})"):
        s.rect(14, 40, 68, 46, 8, fill=c["dark"])
        s.rect(14, 38, 68, 44, 8, fill=c["main"])
        s.rect(9, 28, 78, 18, 7, fill=c["light"])
        ribbon = WHITE["accent"] if c is WHITE else GOLD["main"] if c is RED else c["accent"]
        s.rect(42, 28, 12, 54, 0, fill=ribbon)
        s.path("M48,28 C36,8 16,18 30,28Z", fill=ribbon)
        s.path("M48,28 C60,8 80,18 66,28Z", fill=ribbon)


def bundlenoads(s, c):
    gift_shape(s, c, 0, -2, 0.92)
    red = "#ff4d5e" if c is not WHITE else WHITE["accent"]
    s.circle(72, 72, 17, fill="#ffffff", stroke=red, stroke_width=6)
    s.line(61, 83, 83, 61, stroke=red, stroke_width=6, stroke_linecap="round")


def free(s, c):
    # A price tag with a star: costs nothing.
    s.path(rounded_polygon_path([(14, 48), (40, 16), (84, 16), (84, 80), (40, 80)], 8), fill=c["dark"])
    s.path(rounded_polygon_path([(14, 44), (40, 12), (84, 12), (84, 76), (40, 76)], 8), fill=c["main"])
    s.circle(34, 44, 6, fill="#ffffff")
    s.polygon(star_points(62, 45, 17, 7.5), fill=c["accent"])


def rewardedvideos(s, c):
    s.rect(8, 20, 80, 62, 14, fill=c["dark"] if c is not WHITE else WHITE["dark"])
    s.rect(8, 14, 80, 62, 14, fill=s.linear([(0, c["light"]), (1, c["main"])]) if c is not WHITE else "#ffffff")
    ink = c["accent"] if c is not WHITE else WHITE["ink"]
    s.path(rounded_polygon_path([(38, 30), (64, 45), (38, 60)], 5), fill=ink)
    s.rect(30, 82, 36, 6, 3, fill=c["dark"] if c is not WHITE else WHITE["dark"])


def magnifier(s, c):
    s.line(60, 62, 82, 84, stroke=c["dark"], stroke_width=14, stroke_linecap="round")
    s.circle(40, 40, 28, fill=c["light"], stroke=c["main"], stroke_width=9)
    s.circle(40, 40, 19, fill="#ffffff", opacity=0.75)
    s.path("M27,34 Q31,25 40,24", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round")


# ---------------------------------------------------------------- missions

def flag(s, c):
    s.rect(20, 10, 8, 78, 4, fill=GREY["dark"])
    s.path("M28,14 C44,6 56,22 76,14 L76,50 C56,58 44,42 28,50Z", fill=c["main"])
    s.path("M28,14 C44,6 56,22 76,14 L76,26 C56,34 44,18 28,26Z", fill=c["light"], opacity=0.6)
    s.ellipse(24, 88, 16, 4, fill=GREY["main"], opacity=0.5)


def calendar(s, c, mark="dots"):
    s.rect(10, 18, 76, 70, 12, fill=shade("#ffffff", 0.88))
    s.rect(10, 14, 76, 70, 12, fill="#ffffff")
    s.path("M10,26 Q10,14 22,14 L74,14 Q86,14 86,26 L86,34 L10,34Z", fill=c["main"])
    for x in (28, 68):
        s.rect(x - 4, 6, 8, 16, 4, fill=c["dark"])
    if mark == "dots":
        for row in range(2):
            for col in range(3):
                s.rect(22 + col * 20, 42 + row * 18, 12, 12, 3, fill=c["light"] if (row, col) != (1, 1) else c["main"])
    else:
        s.polygon(star_points(48, 59, 19, 8.5), fill=GOLD["main"], stroke=GOLD["dark"], stroke_width=2.5,
                  stroke_linejoin="round")


def bag(s, c):
    s.path("M34,34 L34,26 Q34,12 48,12 Q62,12 62,26 L62,34", fill="none", stroke=c["dark"], stroke_width=7,
           stroke_linecap="round")
    s.path(rounded_polygon_path([(18, 32), (78, 32), (84, 88), (12, 88)], 9), fill=c["dark"])
    s.path(rounded_polygon_path([(18, 30), (78, 30), (83, 84), (13, 84)], 9), fill=c["main"])
    s.polygon(star_points(48, 58, 15, 6.5), fill="#ffffff")


def coin_stack(s, c):
    for i, y in enumerate((74, 62, 50)):
        s.ellipse(42, y + 6, 28, 10, fill=GOLD["dark"])
        s.rect(14, y - 4, 56, 10, 0, fill=GOLD["dark"])
        s.ellipse(42, y - 4, 28, 10, fill=GOLD["main"] if i % 2 == 0 else GOLD["light"])
    with s.group("translate(20 -6) scale(0.62)"):
        coin(s, GOLD)


def bolt(s, c):
    badge(s, c)
    s.path(rounded_polygon_path([(54, 14), (28, 52), (46, 52), (40, 80), (68, 40), (50, 40)], 3),
           fill=YELLOW["main"], stroke=YELLOW["dark"], stroke_width=3, stroke_linejoin="round")


def tiles(s, c):
    colours = ["#ffe2c0", "#edfcb9", "#bfbfff", "#fbcadd"]
    for i, colour in enumerate(colours):
        x, y = 12 + (i % 2) * 38, 12 + (i // 2) * 38
        s.rect(x, y + 3, 34, 34, 8, fill=shade(colour, 0.8))
        s.rect(x, y, 34, 34, 8, fill=colour)
    s.circle(72, 72, 16, fill=GREEN["main"], stroke="#ffffff", stroke_width=4)
    s.path("M64,72 L70,78 L80,66", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round",
           stroke_linejoin="round")


def target(s, c):
    for r, colour in ((40, c["main"]), (30, "#ffffff"), (20, c["main"]), (10, "#ffffff")):
        s.circle(46, 50, r, fill=colour)
    s.line(46, 50, 82, 14, stroke=BROWN["dark"], stroke_width=5, stroke_linecap="round")
    s.polygon([(80, 8), (90, 6), (88, 16)], fill=GREY["dark"])
    s.circle(46, 50, 4, fill=BROWN["dark"])


def trophy(s, c):
    s.path("M26,20 Q8,20 12,36 Q16,50 32,50", fill="none", stroke=c["dark"], stroke_width=6)
    s.path("M70,20 Q88,20 84,36 Q80,50 64,50", fill="none", stroke=c["dark"], stroke_width=6)
    s.path("M24,12 L72,12 L72,34 Q72,62 48,62 Q24,62 24,34Z", fill=c["main"])
    s.path("M30,16 L42,16 L40,40 Q34,40 30,30Z", fill=c["light"], opacity=0.7)
    s.rect(42, 60, 12, 14, 0, fill=c["dark"])
    s.rect(28, 72, 40, 14, 5, fill=c["dark"])
    s.polygon(star_points(48, 34, 12, 5.5), fill="#ffffff")


# ---------------------------------------------------------------- events

def star_tile(s, c):
    s.rect(10, 14, 76, 76, 16, fill=c["dark"])
    s.rect(10, 8, 76, 76, 16, fill=s.linear([(0, c["light"]), (1, c["main"])]))
    s.polygon(star_points(48, 47, 28, 12.5), fill=GOLD["main"], stroke=GOLD["dark"], stroke_width=3,
              stroke_linejoin="round")


def flower(s, c):
    # Five petals round a gold heart: the word points event's token.
    for i in range(5):
        a = math.radians(-90 + 72 * i)
        s.circle(48 + 22 * math.cos(a), 50 + 22 * math.sin(a), 17, fill=c["main"], stroke=c["dark"], stroke_width=3)
    s.circle(48, 50, 14, fill=GOLD["main"] if c is not WHITE else c["accent"], stroke=GOLD["dark"] if c is not WHITE
             else c["ink"], stroke_width=3)


def flame(s, c):
    s.path("M48,88 C24,88 14,70 20,52 C24,40 32,36 30,18 C44,26 50,36 48,48 C54,42 56,36 56,28 "
           "C72,42 80,58 74,72 C70,82 60,88 48,88Z", fill=c["main"])
    s.path("M48,86 C36,86 30,76 34,66 C37,58 44,56 44,46 C52,52 56,60 54,66 C58,64 60,60 60,56 "
           "C66,64 66,74 62,80 C58,84 54,86 48,86Z", fill=YELLOW["main"])


def medal(s, c):
    s.polygon([(30, 8), (44, 8), (54, 40), (40, 40)], fill=BLUE["main"])
    s.polygon([(66, 8), (52, 8), (42, 40), (56, 40)], fill=RED["main"])
    s.circle(48, 60, 28, fill=c["dark"])
    s.circle(48, 58, 28, fill=c["main"])
    s.circle(48, 58, 20, fill=c["light"])
    s.polygon(star_points(48, 59, 13, 6), fill=c["dark"])


def coin_trophy(s, c):
    with s.group("translate(0 8) scale(0.82)"):
        trophy(s, c)
    with s.group("translate(48 46) scale(0.5)"):
        coin(s, GOLD)


# ---------------------------------------------------------------- chests

def chest(s, c, band):
    s.ellipse(48, 88, 38, 5, fill="#000000", opacity=0.12)
    s.rect(10, 44, 76, 42, 8, fill=c["dark"])
    s.rect(10, 42, 76, 40, 8, fill=c["main"])
    s.path("M10,42 L10,32 Q10,12 48,12 Q86,12 86,32 L86,42Z", fill=c["light"])
    s.path("M10,42 L10,32 Q10,12 48,12 Q86,12 86,32 L86,42Z", fill="none", stroke=c["dark"], stroke_width=3)
    for x in (22, 66):
        s.rect(x, 14, 8, 70, 2, fill=band)
    s.rect(8, 38, 80, 8, 3, fill=band)
    s.rect(38, 36, 20, 24, 5, fill=GOLD["main"], stroke=GOLD["dark"], stroke_width=3)
    s.circle(48, 46, 3.5, fill=GOLD["dark"])


def chest_wood(s, c):
    chest(s, BROWN, "#8a8f99")


def chest_silver(s, c):
    chest(s, palette("#b7c3d4", "#7d8ba1", "#dfe6ef"), "#5f6b80")


def chest_gold(s, c):
    chest(s, palette("#ffc234", "#d98a00", "#ffe07a"), "#b55d00")


# ---------------------------------------------------------------- marks and effects

def padlock(s, c):
    s.path("M30,44 L30,32 Q30,14 48,14 Q66,14 66,32 L66,44", fill="none", stroke=GREY["dark"], stroke_width=9)
    s.rect(18, 42, 60, 46, 10, fill=c["dark"])
    s.rect(18, 40, 60, 44, 10, fill=c["main"])
    s.circle(48, 58, 7, fill=c["dark"])
    s.rect(45, 60, 6, 12, 3, fill=c["dark"])


def check(s, c):
    s.circle(48, 50, 40, fill=c["dark"])
    s.circle(48, 46, 40, fill=c["main"])
    s.path("M28,48 L42,62 L68,32", fill="none", stroke="#ffffff", stroke_width=10, stroke_linecap="round",
           stroke_linejoin="round")


def finger(s, c):
    # A pointing hand seen from above, finger tip at the top left.
    skin, line = "#ffd8b8", "#c98a5e"
    s.path("M26,10 Q34,4 40,12 L46,40 L60,38 Q70,38 72,46 L76,44 Q86,46 84,58 L82,74 Q78,90 60,90 "
           "L46,90 Q34,90 30,78 L22,56 Q20,48 28,48 L32,52 Z", fill=skin, stroke=line, stroke_width=3,
           stroke_linejoin="round")
    s.path("M60,40 L62,54 M72,46 L72,58", fill="none", stroke=line, stroke_width=3, stroke_linecap="round")
    s.ellipse(32, 14, 4, 3, fill="#ffffff", opacity=0.6)


def gift(s, c):
    gift_shape(s, c)


def hintmark(s, c):
    s.circle(48, 48, 40, fill=c["main"])
    s.circle(48, 40, 16, fill="#ffffff")
    s.path("M40,48 L56,48 L53,60 L43,60Z", fill="#ffffff")
    s.rect(42, 64, 12, 6, 3, fill="#ffffff")


def shine(s, c):
    s.circle(48, 48, 46, fill=s.radial([(0, "#ffffff", 0.9), (0.45, "#fff3b0", 0.55), (1, "#fff3b0", 0)]))
    for i in range(12):
        a = math.radians(i * 30)
        b = math.radians(i * 30 + 9)
        s.polygon([(48, 48), (48 + 46 * math.cos(a), 48 + 46 * math.sin(a)),
                   (48 + 46 * math.cos(b), 48 + 46 * math.sin(b))], fill="#ffffff", opacity=0.35)


def heart(s, c):
    s.path(heart_path(48, 48, 38), fill=c["main"])
    gloss(s, 30, 32, 9, 6)


# ---------------------------------------------------------------- button backgrounds

def button(colour):
    c = palette(colour)

    def draw(s, _):
        s.rect(0, 8, SIZE * 2.5, SIZE - 8, 28, fill=c["dark"])
        s.rect(0, 0, SIZE * 2.5, SIZE - 8, 28, fill=s.linear([(0, c["light"]), (0.5, c["main"]), (1, c["main"])]))
        s.rect(14, 8, SIZE * 2.5 - 28, 18, 9, fill="#ffffff", opacity=0.22)
    return draw


# name -> (drawing, palette, width)
ICONS = {
    "coin": (coin, GOLD), "coin_alternative": (coin, WHITE),
    "pass": (skip, ORANGE), "skip": (skip, ORANGE), "skip_alternative": (skip, WHITE),
    "connect": (link, BLUE), "link": (link, BLUE), "link_alternative": (link, WHITE),
    "hint": (hint, GREEN), "hint_alternative": (hint, WHITE),
    "life": (life, RED), "life_alternative": (life, WHITE),
    "noads": (noads, PURPLE), "noads_alternative": (noads, WHITE),
    "bundlenoads": (bundlenoads, TEAL), "bundlenoads_alternative": (bundlenoads, WHITE),
    "free": (free, GREEN),
    "rewardedvideos": (rewardedvideos, PURPLE), "rewardedvideos_alternative": (rewardedvideos, WHITE),
    "magnifier": (magnifier, TEAL),
    "mission_level_completion": (flag, GREEN),
    "mission_daily_login": (calendar, BLUE),
    "mission_purchase": (bag, PURPLE),
    "mission_spend_coin": (coin_stack, GOLD),
    "mission_spend_booster": (bolt, ORANGE),
    "mission_complete_daily_challenge": (lambda s, c: calendar(s, c, "star"), RED),
    "mission_watch_rewarded": (rewardedvideos, BLUE),
    "mission_complete_word_group": (tiles, GREEN),
    "mission_first_try": (target, RED),
    "mission_multi_event_points": (trophy, GOLD),
    "event_word_points": (star_tile, PURPLE),
    "flower": (flower, RED), "flower_alternative": (flower, WHITE),
    "event_level_streak": (flame, ORANGE), "event_level_streak_alternative": (flame, WHITE),
    "event_daily_achievements": (medal, GOLD),
    "event_currency_challenge": (coin_trophy, TEAL),
    "chest_wood": (chest_wood, BROWN), "chest_silver": (chest_silver, GREY), "chest_gold": (chest_gold, GOLD),
    "padlock": (padlock, GREY), "check": (check, GREEN), "heart": (heart, RED), "finger": (finger, None),
    "gift": (gift, RED), "hintmark": (hintmark, GREEN), "shine": (shine, None),
}

BUTTONS = {"button_coin": "#4ccb6b", "button_rewardedvideos": "#9a6bff", "button_free": "#3fa4ff"}


def render():
    """File name (under assets/icons/) -> SVG text."""
    out = {}
    for name, (draw, colours) in ICONS.items():
        s = Svg(SIZE, SIZE)
        draw(s, colours)
        out[f"{name}.svg"] = s.text()
    for name, colour in BUTTONS.items():
        s = Svg(int(SIZE * 2.5), SIZE)
        button(colour)(s, None)
        out[f"{name}.svg"] = s.text()
    return out
