"""Full-screen pictures: splash, curtains, menu, entrance and dig sceneries, map, tables."""
import math

import cairo

from draw import *  # noqa: F401,F403
import layout
from objects import PICS, pic
import characters
import finds

RATIOS = {'4_3': (2048, 1536), '16_10': (2048, 1280), '16_9': (2048, 1152), '18_9': (2048, 1024)}
# The menu's sprites take the background's vertical scale, so its pictures keep one height
# (1536) and grow in width with the screen shape; the obelisk then looks the same everywhere.
MENU = {'4_3': (2048, 1536), '16_10': (2458, 1536), '16_9': (2731, 1536), '18_9': (3072, 1536)}
# Curtain halves: each covers half the screen at the scale the page computes from its design size.
CURTAIN = {'4_3': (1024, 1536), '16_10': (960, 1280), '16_9': (1022, 1152), '18_9': (1074, 1024)}
JPG = {}


def jpg(name):
    def deco(fn):
        JPG[name] = fn
        return fn
    return deco


# ---------------------------------------------------------------- landscape pieces

def sky(ctx, w, h, horizon):
    vgradient_rect(ctx, 0, 0, w, horizon + 4, [(0, SKY_TOP), (0.75, SKY_BOTTOM), (1, lighter(SKY_BOTTOM, 0.35))])


def sun(ctx, x, y, r):
    g = cairo.RadialGradient(x, y, r * 0.8, x, y, r * 2.6)
    g.add_color_stop_rgba(0, 1, 0.95, 0.7, 0.6)
    g.add_color_stop_rgba(1, 1, 0.95, 0.7, 0)
    ctx.set_source(g); ctx.arc(x, y, r * 2.6, 0, 2 * math.pi); ctx.fill()
    blob(ctx, [('circle', x, y, r)], (1.0, 0.86, 0.35), LINE * r / 90)


def cloud(ctx, x, y, s):
    shapes = [('circle', x, y, 60 * s), ('circle', x + 70 * s, y - 25 * s, 70 * s), ('circle', x + 150 * s, y, 55 * s),
              ('rrect', x - 40 * s, y, 240 * s, 55 * s, 27 * s)]
    ctx.new_path(); shapes_path(ctx, shapes)
    ctx.set_source_rgb(*INK); ctx.set_line_width(LINE * 2 * s); ctx.stroke()
    ctx.new_path(); shapes_path(ctx, shapes)
    ctx.set_source_rgb(1, 1, 1); ctx.fill()


def dune(ctx, w, h, y, amp, color, seed, lw=LINE, n=6):
    r = rng(seed)
    pts = [(-200, y + amp * r.uniform(-1, 1))]
    for i in range(1, n + 1):
        pts.append((w * i / n + r.uniform(-40, 40), y + amp * r.uniform(-1, 1)))
    pts.append((w + 200, y))
    ctx.new_path()
    smooth_path(ctx, pts, False, 0.6)
    ctx.line_to(w + 200, h + 50)
    ctx.line_to(-200, h + 50)
    ctx.close_path()
    g = cairo.LinearGradient(0, y - amp, 0, h)
    g.add_color_stop_rgb(0, *lighter(color, 0.2)); g.add_color_stop_rgb(1, *darker(color, 0.15))
    ctx.set_source(g); ctx.fill()
    ctx.new_path(); smooth_path(ctx, pts, False, 0.6)
    ctx.set_source_rgb(*INK); ctx.set_line_width(lw); ctx.stroke()


def pyramid(ctx, cx, base, size, color=SAND, lw=LINE):
    top = (cx, base - size * 0.62)
    left, right = (cx - size * 0.62, base), (cx + size * 0.62, base)
    mid = (cx + size * 0.12, base)
    blob(ctx, [('poly', [top, left, right])], color, lw, highlight=False)
    ctx.new_path(); poly_path(ctx, [top, mid, right])
    ctx.set_source_rgba(*darker(color, 0.3), 0.55); ctx.fill()
    ctx.new_path(); poly_path(ctx, [top, left, right]); ctx.set_source_rgb(*INK); ctx.set_line_width(lw); ctx.stroke()
    for i in range(1, 6):
        t = i / 6.0
        y = top[1] + (base - top[1]) * t
        xl = cx - size * 0.62 * t
        xr = cx + size * 0.62 * t
        line(ctx, [(xl + 6, y), (xr - 6, y)], lw * 0.4, darker(color, 0.25))
    ctx.new_path(); poly_path(ctx, [top, (cx - size * 0.1, base - size * 0.5), (cx + size * 0.1, base - size * 0.5)])
    ctx.set_source_rgb(*GOLD); ctx.fill_preserve(); ctx.set_source_rgb(*INK); ctx.set_line_width(lw * 0.6); ctx.stroke()


def sphinx(ctx, x, base, size, lw=LINE):
    """Lying sphinx facing left, its paws at (x, base)."""
    k = size / 600.0
    ctx.save(); ctx.translate(x, base); ctx.scale(k, k)
    col = mix(SAND_DARK, OCHRE, 0.4)
    blob(ctx, [('smooth', [(60, -40), (200, -150), (560, -170), (640, -90), (640, 0), (60, 0)], 0.3)], col, lw / k)
    blob(ctx, [('rrect', -60, -70, 220, 70, 30)], col, lw / k)
    blob(ctx, [('smooth', [(40, -170), (60, -310), (140, -340), (220, -300), (230, -170), (140, -120)], 0.4)], col, lw / k)
    ctx.save(); ctx.new_path(); smooth_path(ctx, [(40, -170), (60, -310), (140, -340), (220, -300), (230, -170), (140, -120)], True, 0.4); ctx.clip()
    for y in range(-330, -120, 26):
        line(ctx, [(30, y), (240, y)], 8 / k * k * 1.0, LAPIS)
    ctx.restore()
    blob(ctx, [('ellipse', 110, -230, 52, 62)], col, lw / k * 0.8, highlight=False)
    eye(ctx, 92, -240, 12, False, lw / k * 0.6)
    line(ctx, [(80, -200), (100, -196)], lw / k * 0.6, INK)
    ctx.restore()


def palm(ctx, x, base, hgt, lean=0.15, lw=LINE):
    top = (x + hgt * lean, base - hgt)
    ctx.new_path(); smooth_path(ctx, [(x, base), (x + hgt * lean * 0.3, base - hgt * 0.5), top], False)
    ctx.set_source_rgb(*INK); ctx.set_line_width(hgt * 0.09 + lw * 2); ctx.stroke()
    ctx.new_path(); smooth_path(ctx, [(x, base), (x + hgt * lean * 0.3, base - hgt * 0.5), top], False)
    ctx.set_source_rgb(*WOOD); ctx.set_line_width(hgt * 0.09); ctx.stroke()
    for i in range(7):
        a = math.pi + i * math.pi / 6 + 0.0
        L = hgt * 0.45
        tip = (top[0] + math.cos(a) * L, top[1] + math.sin(a) * L * 0.6 + L * 0.35)
        midp = (top[0] + math.cos(a) * L * 0.5, top[1] - L * 0.12 + math.sin(a) * L * 0.2)
        leaf = [top, midp, tip, (midp[0], midp[1] + L * 0.12)]
        blob(ctx, [('smooth', leaf, 0.5)], GREEN, lw, highlight=False)
    for dx in (-14, 14):
        dot(ctx, top[0] + dx * hgt / 400, top[1] + 10 * hgt / 400, hgt * 0.035, BROWN)


def sand_ground(ctx, w, h, top, seed, color=SAND):
    vgradient_rect(ctx, 0, top, w, h - top, [(0, lighter(color, 0.1)), (1, darker(color, 0.12))])
    r = rng(seed)
    for _ in range(int(w * (h - top) / 9000)):
        x, y = r.uniform(0, w), r.uniform(top + 20, h)
        ctx.new_path(); ellipse_path(ctx, x, y, r.uniform(6, 18), r.uniform(2, 5))
        ctx.set_source_rgba(*darker(color, 0.18), 0.5); ctx.fill()
    for _ in range(int(w / 160)):
        x, y = r.uniform(0, w), r.uniform(top + 40, h)
        line(ctx, [(x - 40, y), (x, y - 10), (x + 40, y)], 4, darker(color, 0.12), smooth=True)


def desert_scene(ctx, w, h, horizon, seed, pyramids=True, sun_pos=None):
    sky(ctx, w, h, horizon)
    sx, sy = sun_pos or (w * 0.78, h * 0.16)
    sun(ctx, sx, sy, h * 0.07)
    cloud(ctx, w * 0.12, h * 0.13, h / 1536)
    cloud(ctx, w * 0.55, h * 0.08, h / 1536 * 0.8)
    dune(ctx, w, h, horizon - h * 0.03, h * 0.02, mix(SAND, TERRACOTTA, 0.25), seed, LINE * h / 1536)
    if pyramids:
        pyramid(ctx, w * 0.22, horizon + h * 0.01, h * 0.36, SAND, LINE * h / 1536)
        pyramid(ctx, w * 0.36, horizon + h * 0.015, h * 0.22, SAND_LIGHT, LINE * h / 1536)
        pyramid(ctx, w * 0.7, horizon + h * 0.012, h * 0.28, SAND, LINE * h / 1536)
    dune(ctx, w, h, horizon + h * 0.02, h * 0.015, SAND, seed + 1, LINE * h / 1536)


# ---------------------------------------------------------------- splash and curtains

def splash(w, h):
    s, ctx = surface(w, h)
    u = h / 1536
    desert_scene(ctx, w, h, h * 0.62, 7)
    sand_ground(ctx, w, h, h * 0.7, 8)
    dune(ctx, w, h, h * 0.74, h * 0.03, SAND_DARK, 9, LINE * u)
    ctx.save(); ctx.translate(w * 0.26 - 250 * u, h * 0.95 - 860 * u); ctx.scale(u, u)
    characters.archaeologist(ctx)
    ctx.restore()
    ctx.save(); ctx.translate(w * 0.78 - 263 * u, h * 0.99 - 1060 * u); ctx.scale(u, u)
    characters.camel(ctx)
    ctx.restore()
    for i, key in enumerate((1, 2, 4, 7)):
        im = finds.figure_image(key, int(220 * u))
        ctx.set_source_surface(im, w * 0.4 + i * 160 * u, h * 0.78)
        ctx.paint()
    return s


def curtain(w, h):
    """Left half; its right edge meets the other half in the middle of the screen."""
    s, ctx = surface(w, h)
    u = h / 1536
    folds = 7
    g = cairo.LinearGradient(0, 0, w, 0)
    for i in range(folds * 4 + 1):
        t = i / (folds * 4.0)
        v = 0.5 + 0.5 * math.cos(t * folds * 2 * math.pi)
        g.add_color_stop_rgb(t, *mix(darker(RED, 0.45), lighter(RED, 0.1), v))
    ctx.rectangle(0, 0, w, h); ctx.set_source(g); ctx.fill()
    # a pattern band of lotus triangles near the inner edge and a golden fringe
    bx = w - 120 * u
    ctx.rectangle(bx, 0, 80 * u, h); ctx.set_source_rgb(*GOLD); ctx.fill()
    for y in range(0, int(h), int(70 * u)):
        ctx.new_path(); poly_path(ctx, [(bx + 10 * u, y), (bx + 40 * u, y + 50 * u), (bx + 70 * u, y)])
        ctx.set_source_rgb(*TURQUOISE); ctx.fill_preserve(); ctx.set_source_rgb(*INK); ctx.set_line_width(3 * u); ctx.stroke()
    line(ctx, [(bx, 0), (bx, h)], LINE * u, INK)
    line(ctx, [(bx + 80 * u, 0), (bx + 80 * u, h)], LINE * u, INK)
    ctx.rectangle(w - 40 * u, 0, 40 * u, h); ctx.set_source_rgb(*darker(RED, 0.3)); ctx.fill()
    # a valance with scallops along the top
    vgradient_rect(ctx, 0, 0, w, 150 * u, [(0, darker(LAPIS, 0.3)), (1, LAPIS)])
    for x in range(0, int(w) + 1, int(120 * u)):
        ctx.new_path(); ctx.arc(x + 60 * u, 150 * u, 60 * u, 0, math.pi); ctx.set_source_rgb(*LAPIS); ctx.fill_preserve()
        ctx.set_source_rgb(*INK); ctx.set_line_width(LINE * u); ctx.stroke()
        dot(ctx, x + 60 * u, 195 * u, 12 * u, GOLD)
    line(ctx, [(0, 40 * u), (w, 40 * u)], 14 * u, GOLD)
    return s


for _r, (_w, _h) in RATIOS.items():
    JPG['splash_%s.jpg' % _r] = (lambda w, h: (lambda: splash(w, h)))(_w, _h)
for _r, (_w, _h) in CURTAIN.items():
    JPG['Transizione_sx_%s.jpg' % _r] = (lambda w, h: (lambda: curtain(w, h)))(_w, _h)


# ---------------------------------------------------------------- main menu

def menu_back(w, h):
    s, ctx = surface(w, h)
    desert_scene(ctx, w, h, h * 0.55, 21, pyramids=False, sun_pos=(w * 0.5 + 640, h * 0.2))
    u = 1.0
    pyramid(ctx, w * 0.5 - 620, h * 0.56, 520, SAND, LINE)
    pyramid(ctx, w * 0.5 + 700, h * 0.565, 640, SAND, LINE)
    pyramid(ctx, w * 0.5 + 330, h * 0.56, 300, SAND_LIGHT, LINE)
    sand_ground(ctx, w, h, h * 0.6, 22)
    dune(ctx, w, h, h * 0.66, 20, SAND_DARK, 23)
    dune(ctx, w, h, h * 0.8, 16, mix(SAND_DARK, TERRACOTTA, 0.2), 24)
    # the stage floor where the characters stand
    ctx.new_path(); ellipse_path(ctx, w / 2, h * 0.86, w * 0.42, 90)
    ctx.set_source_rgba(*darker(SAND_DARK, 0.3), 0.25); ctx.fill()
    return s


def menu_wings(w, h):
    s, ctx = surface(w, h)
    # one palm at the far left edge; the right edge stays free for the camel
    palm(ctx, -200, h + 20, 900, 0.07)
    tuft(ctx, 260, h - 30, 200)
    # an awning along the top, like a tent over a stage
    stripes = int(w / 160) + 1
    for i in range(stripes):
        ctx.new_path(); ctx.rectangle(i * 160, 0, 160, 110)
        ctx.set_source_rgb(*(TERRACOTTA if i % 2 == 0 else IVORY)); ctx.fill()
        ctx.new_path(); ctx.arc(i * 160 + 80, 110, 80, 0, math.pi)
        ctx.set_source_rgb(*(TERRACOTTA if i % 2 == 0 else IVORY)); ctx.fill_preserve()
        ctx.set_source_rgb(*INK); ctx.set_line_width(LINE); ctx.stroke()
    line(ctx, [(0, 4), (w, 4)], 14, INK)
    # sand lip at the bottom
    dune(ctx, w, h, h - 70, 16, SAND_DARK, 31)
    return s


for _r, (_w, _h) in MENU.items():
    JPG['main_back_%s.jpg' % _r] = (lambda w, h: (lambda: menu_back(w, h)))(_w, _h)
    PICS['main_quinta_%s.png' % _r] = (lambda w, h: (lambda: menu_wings(w, h)))(_w, _h)


# ---------------------------------------------------------------- dig sceneries

def dig_back(scenery, w, h):
    s, ctx = surface(w, h)
    u = h / 1536.0
    hz = h * 0.2
    sky(ctx, w, h, hz + 40 * u)
    sun(ctx, w * 0.85, h * 0.07, 70 * u)
    cloud(ctx, w * 0.1, h * 0.06, u * 0.7)
    if scenery == 'piramide':
        pyramid(ctx, w * 0.5, hz + 30 * u, 620 * u, SAND, LINE * u)
        pyramid(ctx, w * 0.15, hz + 30 * u, 300 * u, SAND_LIGHT, LINE * u)
    elif scenery == 'sfinge':
        sphinx(ctx, w * 0.3, hz + 30 * u, 520 * u, LINE * u)
        pyramid(ctx, w * 0.78, hz + 30 * u, 380 * u, SAND, LINE * u)
    elif scenery == 'montagna':
        pts = [(-100, hz + 40 * u), (w * 0.1, hz - 150 * u), (w * 0.25, hz - 60 * u), (w * 0.4, hz - 230 * u),
               (w * 0.6, hz - 90 * u), (w * 0.78, hz - 200 * u), (w + 100, hz - 40 * u), (w + 100, hz + 40 * u)]
        blob(ctx, [('poly', pts)], mix(STONE, TERRACOTTA, 0.35), LINE * u, highlight=False)
    else:
        for i, x in enumerate((0.08, 0.2, 0.7, 0.9)):
            palm(ctx, w * x, hz + 40 * u, (260 + 60 * (i % 2)) * u, 0.1 if i % 2 else -0.1, LINE * u)
    soil = {'piramide': SAND, 'sfinge': mix(SAND, OCHRE, 0.3), 'terreno': mix(SAND, SAND_DARK, 0.5),
            'montagna': mix(SAND_DARK, STONE, 0.35)}[scenery]
    dune(ctx, w, h, hz + 30 * u, 10 * u, soil, 40 + len(scenery), LINE * u)
    sand_ground(ctx, w, h, hz + 60 * u, 41 + len(scenery), soil)
    # the excavation grid: strings between pegs
    gx0, gx1, gy0, gy1 = w * 0.06, w * 0.94, hz + 120 * u, h * 0.97
    for i in range(7):
        x = gx0 + (gx1 - gx0) * i / 6
        line(ctx, [(x, gy0), (x, gy1)], 3 * u, (0.95, 0.93, 0.85))
    for j in range(5):
        y = gy0 + (gy1 - gy0) * j / 4
        line(ctx, [(gx0, y), (gx1, y)], 3 * u, (0.95, 0.93, 0.85))
    for i in range(7):
        for j in (0, 4):
            x = gx0 + (gx1 - gx0) * i / 6
            y = gy0 + (gy1 - gy0) * j / 4
            blob(ctx, [('rrect', x - 8 * u, y - 30 * u, 16 * u, 36 * u, 4 * u)], WOOD, LINE * 0.6 * u, highlight=False)
    return s


def dig_front(scenery, w, h):
    s, ctx = surface(w, h)
    u = h / 1536.0
    r = rng(len(scenery))
    # stones and tufts along the bottom edge, a sandbag heap at the left, a bucket and a sieve
    for i in range(int(w / 130)):
        x = i * 130 + r.uniform(-30, 30)
        y = h - r.uniform(5, 40) * u
        blob(ctx, [('ellipse', x, y, r.uniform(40, 80) * u, r.uniform(25, 45) * u)], mix(STONE, SAND_DARK, r.random()), LINE * u, highlight=False)
    for (x, y) in ((60, h - 120 * u), (150, h - 90 * u), (100, h - 200 * u)):
        blob(ctx, [('rrect', x * u - 70 * u, y - 45 * u, 140 * u, 90 * u, 40 * u)], mix(IVORY, SAND_DARK, 0.3), LINE * u)
    bx = w * 0.78
    blob(ctx, [('poly', [(bx - 60 * u, h - 170 * u), (bx + 60 * u, h - 170 * u), (bx + 45 * u, h - 30 * u), (bx - 45 * u, h - 30 * u)])], LAPIS, LINE * u)
    if scenery in ('terreno', 'sfinge'):
        for x in (w * 0.02, w * 0.98):
            tuft(ctx, x, h - 20 * u, 160 * u)
    if scenery == 'montagna':
        blob(ctx, [('smooth', [(w - 300 * u, h), (w - 260 * u, h - 380 * u), (w - 120 * u, h - 520 * u), (w + 40, h - 560 * u), (w + 40, h)], 0.4)],
             mix(STONE, TERRACOTTA, 0.3), LINE * u)
        blob(ctx, [('smooth', [(-40, h - 500 * u), (120 * u, h - 420 * u), (200 * u, h - 250 * u), (240 * u, h), (-40, h)], 0.4)],
             mix(STONE, TERRACOTTA, 0.3), LINE * u)
    if scenery == 'piramide':
        for x in (-30, w + 30):
            blob(ctx, [('rrect', x - 70 * u, h - 700 * u, 140 * u, 700 * u, 10 * u)], SAND, LINE * u)
            blob(ctx, [('rrect', x - 100 * u, h - 740 * u, 200 * u, 60 * u, 10 * u)], GOLD, LINE * u)
    return s


def tuft(ctx, x, y, size):
    for i in range(7):
        a = math.pi * (0.15 + 0.7 * i / 6)
        tip = (x - math.cos(a) * size * 0.6, y - math.sin(a) * size)
        blob(ctx, [('smooth', [(x - size * 0.06, y), tip, (x + size * 0.06, y)], 0.3)], GREEN, LINE * size / 160, highlight=False)


for _sc in ('piramide', 'sfinge', 'terreno', 'montagna'):
    for _r, (_w, _h) in RATIOS.items():
        JPG['bg_%s_scavo_%s.jpg' % (_sc, _r)] = (lambda a, w, h: (lambda: dig_back(a, w, h)))(_sc, _w, _h)
        PICS['bg_%s_scavo_quinta_%s.png' % (_sc, _r)] = (lambda a, w, h: (lambda: dig_front(a, w, h)))(_sc, _w, _h)


# ---------------------------------------------------------------- entrance sceneries

@jpg('montagna_base.jpg')
def _():
    w, h = layout.ENTRANCE_BG
    s, ctx = surface(w, h)
    sky(ctx, w, h, 300)
    sun(ctx, w * 0.85, 120, 70)
    rock = mix(STONE, TERRACOTTA, 0.3)
    blob(ctx, [('smooth', [(-50, 400), (300, 180), (700, 240), (1100, 120), (1500, 220), (1900, 160), (2100, 300), (2100, 1600), (-50, 1600)], 0.4)],
         rock, LINE, highlight=False)
    r = rng(51)
    for _ in range(40):
        x, y = r.uniform(0, w), r.uniform(300, h)
        line(ctx, [(x, y), (x + r.uniform(-80, 80), y + r.uniform(30, 120))], 5, darker(rock, 0.25))
    for _ in range(30):
        dot(ctx, r.uniform(0, w), r.uniform(300, h), r.uniform(8, 20), lighter(rock, 0.15))
    return s


@jpg('terreno_base.jpg')
def _():
    w, h = layout.ENTRANCE_BG
    s, ctx = surface(w, h)
    sky(ctx, w, h, 260)
    for i, x in enumerate((0.1, 0.3, 0.75, 0.92)):
        palm(ctx, w * x, 270, 230 + 40 * (i % 2), 0.1 if i % 2 else -0.1)
    dune(ctx, w, h, 250, 10, SAND_DARK, 61)
    sand_ground(ctx, w, h, 280, 62, mix(SAND, SAND_DARK, 0.5))
    r = rng(63)
    for _ in range(26):
        x, y = r.uniform(0, w), r.uniform(320, h)
        blob(ctx, [('ellipse', x, y, r.uniform(10, 26), r.uniform(7, 16))], STONE, 3, highlight=False)
    for _ in range(8):
        tuft(ctx, r.uniform(0, w), r.uniform(400, h), r.uniform(60, 100))
    return s


@jpg('piramide_bg_4_3.jpg')
def _():
    w, h = layout.ENTRANCE_BG
    s, ctx = surface(w, h)
    sky(ctx, w, h, h * 0.9)
    sun(ctx, w * 0.15, h * 0.12, 80)
    ctx.new_path(); poly_path(ctx, [(w * 0.05, h * 0.9), (w * 1.2, -h * 0.3), (w * 1.2, h), (w * 0.05, h)])
    g = cairo.LinearGradient(0, 0, w, h); g.add_color_stop_rgb(0, *darker(SAND, 0.15)); g.add_color_stop_rgb(1, *darker(SAND, 0.35))
    ctx.set_source(g); ctx.fill()
    for j in range(14):
        y = h * 0.9 - j * 110
        line(ctx, [(w * 0.05 + j * 100, y), (w, y)], 4, darker(SAND, 0.45))
    sand_ground(ctx, w, h, h * 0.9, 71)
    return s


@pic('piramide_quinte_4_3.png')
def _():
    w, h = layout.ENTRANCE_BG
    s, ctx = surface(w, h)
    dune(ctx, w, h, h * 0.93, 10, SAND_DARK, 72)
    palm(ctx, 80, h + 10, 700, 0.12)
    return s


@jpg('sfinge_base.jpg')
def _():
    w, h = layout.ENTRANCE_BG
    s, ctx = surface(w, h)
    sky(ctx, w, h, h * 0.75)
    sun(ctx, w * 0.85, h * 0.1, 80)
    pyramid(ctx, w * 0.15, h * 0.75, 500, SAND_LIGHT)
    sphinx(ctx, w * 0.25, h * 0.8, 1500)
    sand_ground(ctx, w, h, h * 0.8, 81)
    return s


def _sf_front():
    w, h = layout.ENTRANCE_BG
    s, ctx = surface(w, h)
    dune(ctx, w, h, h * 0.93, 10, SAND_DARK, 82)
    tuft(ctx, 60, h - 10, 200)
    tuft(ctx, w - 60, h - 10, 180)
    return s


PICS['sfinge_quinte.png'] = _sf_front


def _mont_wing(kind):
    rock = mix(STONE, TERRACOTTA, 0.2)
    if kind == 'front':
        w, h = 2048, 300
        s, ctx = surface(w, h)
        blob(ctx, [('smooth', [(-40, 120), (300, 60), (700, 130), (1100, 70), (1500, 140), (1900, 80), (2090, 120), (2090, 340), (-40, 340)], 0.4)], rock, LINE)
    elif kind == 'up':
        w, h = 900, 420
        s, ctx = surface(w, h)
        blob(ctx, [('smooth', [(0, -40), (940, -40), (940, 400), (700, 300), (450, 200), (200, 120), (60, 40)], 0.4)], rock, LINE)
    elif kind == 'dx':
        w, h = 420, 1536
        s, ctx = surface(w, h)
        blob(ctx, [('smooth', [(460, -40), (300, 200), (200, 600), (250, 1000), (120, 1400), (160, 1580), (460, 1580)], 0.4)], rock, LINE)
    else:
        w, h = 560, 1536
        s, ctx = surface(w, h)
        blob(ctx, [('smooth', [(-40, -40), (300, 150), (420, 500), (330, 900), (450, 1300), (400, 1580), (-40, 1580)], 0.4)], rock, LINE)
    r = rng(len(kind))
    ctx.save()
    for _ in range(12):
        x, y = r.uniform(0, w), r.uniform(0, h)
        line(ctx, [(x, y), (x + r.uniform(-40, 40), y + r.uniform(20, 80))], 4, darker(rock, 0.3))
    ctx.restore()
    return s


for _k in ('front', 'up', 'dx', 'sx'):
    PICS['montagna_quinta_%s.png' % _k] = (lambda k: (lambda: _mont_wing(k)))(_k)


# ---------------------------------------------------------------- map

@jpg('bg_map.jpg')
def _():
    w, h = layout.MAP_SIZE
    s, ctx = surface(w, h)
    vgradient_rect(ctx, 0, 0, w, h, [(0, lighter(SAND, 0.15)), (1, SAND)])
    r = rng(91)
    for _ in range(220):
        x, y = r.uniform(0, w), r.uniform(0, h)
        line(ctx, [(x - 50, y), (x, y - 14), (x + 50, y)], 5, darker(SAND, 0.12), smooth=True)
    # the sea in the north and the great river winding south
    ctx.new_path(); smooth_path(ctx, [(-50, 160), (700, 120), (1500, 200), (2300, 110), (3200, 190), (4150, 130)], False)
    ctx.line_to(4150, -50); ctx.line_to(-50, -50); ctx.close_path()
    ctx.set_source_rgb(*TURQUOISE); ctx.fill_preserve(); ctx.set_source_rgb(*INK); ctx.set_line_width(LINE * 1.5); ctx.stroke()
    river = [(2100, 150), (2000, 500), (2250, 900), (2050, 1300), (2200, 1700), (2080, 2100)]
    for wdt, col in ((110, INK), (96, LAPIS), (40, lighter(LAPIS, 0.35))):
        ctx.new_path(); smooth_path(ctx, river, False); ctx.set_source_rgb(*col); ctx.set_line_width(wdt); ctx.stroke()
    for (x, y) in river[1:-1]:
        for dx in (-120, 110):
            palm(ctx, x + dx, y + 40, 160, 0.1 if dx > 0 else -0.1, LINE * 0.6)
    sites = layout.map_sites()
    # the dotted road from site to site
    pts = [sites[k] for k in sorted(sites)]
    ctx.new_path(); smooth_path(ctx, pts, False, 0.5)
    ctx.set_source_rgb(*darker(TERRACOTTA, 0.2)); ctx.set_line_width(22); ctx.set_dash([2, 46]); ctx.stroke(); ctx.set_dash([])
    # a landmark beside each site
    for k, (x, y) in sites.items():
        kind = layout.site_kind(k)
        lx, ly = x - 190, y - 30
        if kind == 'piramide':
            pyramid(ctx, lx, ly, 230, SAND_LIGHT)
        elif kind == 'sfinge':
            sphinx(ctx, lx - 120, ly, 280)
        elif kind == 'montagna':
            blob(ctx, [('poly', [(lx - 150, ly), (lx - 40, ly - 200), (lx + 30, ly - 120), (lx + 80, ly - 170), (lx + 170, ly)])],
                 mix(STONE, TERRACOTTA, 0.35), LINE, highlight=False)
        else:
            palm(ctx, lx, ly, 220, 0.1, LINE * 0.6)
            palm(ctx, lx + 70, ly + 10, 170, -0.1, LINE * 0.6)
        ctx.new_path(); ellipse_path(ctx, x, y + 10, 120, 40); ctx.set_source_rgba(*darker(SAND, 0.3), 0.35); ctx.fill()
    # compass rose
    cx, cy = 3800, 1800
    blob(ctx, [('circle', cx, cy, 150)], IVORY, LINE)
    for a in range(4):
        t = a * math.pi / 2
        tip = (cx + math.cos(t) * 140, cy + math.sin(t) * 140)
        l1 = (cx + math.cos(t + 0.5) * 40, cy + math.sin(t + 0.5) * 40)
        l2 = (cx + math.cos(t - 0.5) * 40, cy + math.sin(t - 0.5) * 40)
        blob(ctx, [('poly', [l1, tip, l2, (cx, cy)])], RED if a == 3 else LAPIS, LINE * 0.8, highlight=False)
    # frame
    ctx.rectangle(0, 0, w, h); ctx.set_source_rgb(*BROWN); ctx.set_line_width(60); ctx.stroke()
    ctx.rectangle(30, 30, w - 60, h - 60); ctx.set_source_rgb(*GOLD); ctx.set_line_width(14); ctx.stroke()
    return s


# ---------------------------------------------------------------- tables

@jpg('bg_clean.jpg')
def _():
    w, h = layout.CLEAN_BG
    s, ctx = surface(w, h)
    vgradient_rect(ctx, 0, 0, w, h, [(0, lighter(WOOD, 0.1)), (1, darker(WOOD, 0.15))])
    r = rng(101)
    for i in range(16):
        y = i * 100 + r.uniform(-10, 10)
        line(ctx, [(0, y), (w, y + r.uniform(-20, 20))], 4, darker(WOOD, 0.25))
        for _ in range(3):
            x = r.uniform(0, w)
            ctx.new_path(); ellipse_path(ctx, x, y + 50, 40, 12); ctx.set_source_rgba(*darker(WOOD, 0.3), 0.5); ctx.set_line_width(3); ctx.stroke()
    # the cloth mat the pieces lie on
    blob(ctx, [('rrect', 100, 420, w - 200, h - 500, 50)], mix(IVORY, SAND, 0.4), LINE, highlight=False, light=0.1, dark=0.08)
    ctx.rectangle(150, 470, w - 300, h - 600); ctx.set_source_rgb(*TERRACOTTA); ctx.set_line_width(10); ctx.set_dash([30, 20]); ctx.stroke(); ctx.set_dash([])
    return s


@jpg('Sfondo_Puzzle.jpg')
def _():
    w, h = layout.PUZZLE_BG
    s, ctx = surface(w, h)
    vgradient_rect(ctx, 0, 0, w, h, [(0, lighter(SAND, 0.15)), (1, SAND)])
    r = rng(111)
    for _ in range(260):
        ctx.new_path(); ellipse_path(ctx, r.uniform(0, w), r.uniform(0, h), r.uniform(3, 9), r.uniform(1, 3))
        ctx.set_source_rgba(*darker(SAND, 0.2), 0.4); ctx.fill()
    ctx.new_path(); ellipse_path(ctx, w * 0.42, h * 0.47, w * 0.38, h * 0.4)
    g = cairo.RadialGradient(w * 0.42, h * 0.47, 10, w * 0.42, h * 0.47, w * 0.4)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.35); g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g); ctx.fill()
    # the wooden plaque under the title (512, 700 from the top-left, turned like the title)
    ctx.save(); ctx.translate(512, 700); ctx.rotate(math.radians(-3.5))
    blob(ctx, [('rrect', -300, -44, 600, 88, 22)], darker(WOOD, 0.35), 4)
    for x in (-280, 280):
        dot(ctx, x, 0, 7, GOLD)
    ctx.restore()
    return s
