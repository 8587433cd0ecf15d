"""Props, buttons, panels and small pictures (everything that is not a scenery)."""
import math

import cairo

from draw import *  # noqa: F401,F403  (the drawing vocabulary)
import draw

PICS = {}


def pic(name):
    def deco(fn):
        PICS[name] = fn
        return fn
    return deco


# ---------------------------------------------------------------- buttons and icons

def round_button(size, color, glyph, ring=GOLD):
    s, ctx = surface(size, size)
    c = size / 2.0
    r = size / 2.0 - LINE * 1.2
    blob(ctx, [('circle', c, c + 4, r)], darker(color, 0.45), LINE, highlight=False)
    blob(ctx, [('circle', c, c - 2, r - 4)], ring, LINE)
    blob(ctx, [('circle', c, c - 2, r * 0.8)], color, LINE)
    glyph(ctx, c, c - 2, r * 0.8)
    return s


def g_arrow(direction):
    def g(ctx, cx, cy, r):
        k = -1 if direction == 'left' else 1
        pts = [(cx - k * r * 0.55, cy - r * 0.18), (cx + k * r * 0.05, cy - r * 0.18), (cx + k * r * 0.05, cy - r * 0.5),
               (cx + k * r * 0.6, cy), (cx + k * r * 0.05, cy + r * 0.5), (cx + k * r * 0.05, cy + r * 0.18),
               (cx - k * r * 0.55, cy + r * 0.18)]
        blob(ctx, [('poly', pts)], WHITE, LINE * 0.9, highlight=False)
    return g


def g_check(ctx, cx, cy, r):
    line(ctx, [(cx - r * 0.45, cy), (cx - r * 0.1, cy + r * 0.38), (cx + r * 0.5, cy - r * 0.4)], r * 0.32, INK)
    line(ctx, [(cx - r * 0.45, cy), (cx - r * 0.1, cy + r * 0.38), (cx + r * 0.5, cy - r * 0.4)], r * 0.18, WHITE)


def g_cross(ctx, cx, cy, r):
    for a, b in (((-1, -1), (1, 1)), ((1, -1), (-1, 1))):
        line(ctx, [(cx + a[0] * r * 0.4, cy + a[1] * r * 0.4), (cx + b[0] * r * 0.4, cy + b[1] * r * 0.4)], r * 0.32, INK)
    for a, b in (((-1, -1), (1, 1)), ((1, -1), (-1, 1))):
        line(ctx, [(cx + a[0] * r * 0.4, cy + a[1] * r * 0.4), (cx + b[0] * r * 0.4, cy + b[1] * r * 0.4)], r * 0.18, WHITE)


def g_play(ctx, cx, cy, r):
    blob(ctx, [('smooth', [(cx - r * 0.35, cy - r * 0.5), (cx + r * 0.55, cy), (cx - r * 0.35, cy + r * 0.5)], 0.15)], WHITE, LINE, highlight=False)


def g_home(ctx, cx, cy, r):
    blob(ctx, [('poly', [(cx - r * 0.5, cy - r * 0.05), (cx, cy - r * 0.55), (cx + r * 0.5, cy - r * 0.05),
                         (cx + r * 0.35, cy - r * 0.05), (cx + r * 0.35, cy + r * 0.45), (cx - r * 0.35, cy + r * 0.45),
                         (cx - r * 0.35, cy - r * 0.05)])], WHITE, LINE, highlight=False)


def g_info(ctx, cx, cy, r):
    dot(ctx, cx, cy - r * 0.42, r * 0.14, WHITE)
    line(ctx, [(cx, cy - r * 0.12), (cx, cy + r * 0.5)], r * 0.24, WHITE)


def g_digit(n):
    def g(ctx, cx, cy, r):
        text(ctx, str(n), cx, cy, r * 1.3, 'Leckerli One', WHITE, INK, LINE * 1.5)
    return g


@pic('btn_back.png')
def _():
    return round_button(220, TERRACOTTA, g_arrow('left'))


@pic('btn_forward.png')
def _():
    return round_button(220, TERRACOTTA, g_arrow('right'))


@pic('btnok.png')
def _():
    return round_button(200, GREEN, g_check)


@pic('btncancel.png')
def _():
    return round_button(200, RED, g_cross)


@pic('pause_btnPlay.png')
def _():
    return round_button(280, GREEN, g_play)


@pic('pause_btnBack.png')
def _():
    return round_button(240, TERRACOTTA, g_home)


@pic('info_close_btn.png')
def _():
    return round_button(130, RED, g_cross)


@pic('kidscontrol_btn_close.png')
def _():
    return round_button(130, RED, g_cross)


@pic('X_taccuino.png')
def _():
    return round_button(110, RED, g_cross)


@pic('info_icon.png')
def _():
    return round_button(200, LAPIS, g_info)


for _n in range(1, 10):
    PICS['kidscontrol_btn_%d.png' % _n] = (lambda n: (lambda: round_button(180, [TURQUOISE, OCHRE, LAPIS][(n - 1) % 3], g_digit(n))))(_n)


@pic('clean_check.png')
def _():
    s, ctx = surface(110, 110)
    blob(ctx, [('circle', 55, 55, 48)], GREEN, LINE)
    g_check(ctx, 55, 55, 48)
    return s


@pic('main_info.png')
def _():
    # The parents' corner button: a small gear on a sand tab.
    s, ctx = surface(170, 170)
    blob(ctx, [('rrect', -30, -30, 190, 190, 50)], SAND_DARK, LINE)
    gear(ctx, 80, 80, 50, STONE)
    return s


def gear(ctx, cx, cy, r, color):
    pts = []
    for i in range(32):
        a = i * math.pi * 2 / 32
        rr = r if (i // 2) % 2 == 0 else r * 0.78
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    blob(ctx, [('poly', pts)], color, LINE)
    blob(ctx, [('circle', cx, cy, r * 0.32)], IVORY, LINE, highlight=False)


@pic('icon_gear.png')
def _():
    s, ctx = surface(160, 160)
    gear(ctx, 80, 80, 70, STONE)
    return s


@pic('switch_off.png')
def _():
    s, ctx = surface(240, 124)
    blob(ctx, [('rrect', 6, 6, 228, 112, 56)], STONE, LINE)
    blob(ctx, [('circle', 64, 62, 46)], IVORY, LINE)
    line(ctx, [(150, 44), (190, 80)], 10, RED)
    line(ctx, [(190, 44), (150, 80)], 10, RED)
    return s


@pic('switch_on.png')
def _():
    s, ctx = surface(240, 124)
    blob(ctx, [('rrect', 6, 6, 228, 112, 56)], GREEN, LINE)
    blob(ctx, [('circle', 176, 62, 46)], IVORY, LINE)
    line(ctx, [(46, 64), (62, 80), (92, 44)], 10, WHITE)
    return s


# ---------------------------------------------------------------- panels

def panel(w, h, color=SAND, border=TERRACOTTA, r=60):
    s, ctx = surface(w, h)
    blob(ctx, [('rrect', 8, 14, w - 16, h - 20, r)], darker(border, 0.4), LINE, highlight=False)
    blob(ctx, [('rrect', 8, 6, w - 16, h - 20, r)], border, LINE, highlight=False)
    blob(ctx, [('rrect', 34, 32, w - 68, h - 72, r * 0.7)], color, LINE, light=0.2, dark=0.08)
    # a band of little triangles along the top, the house pattern
    ctx.save()
    ctx.new_path(); rrect_path(ctx, 34, 32, w - 68, h - 72, r * 0.7); ctx.clip()
    n = int((w - 68) / 40)
    for i in range(n):
        x = 34 + i * 40 + 20
        ctx.new_path(); poly_path(ctx, [(x - 14, 62), (x, 44), (x + 14, 62)])
        ctx.set_source_rgba(*TURQUOISE, 0.8); ctx.fill()
    ctx.restore()
    return s


@pic('popupmessage.png')
def _():
    # small enough that the box's fixed 36-point text stays readable at 40 % of the screen,
    # and dark enough for its white letters
    return panel(640, 400, LAPIS, GOLD)


@pic('pause_background.png')
def _():
    return panel(800, 800)


@pic('kidscontrol_panel.png')
def _():
    return panel(900, 760, IVORY, LAPIS)


@pic('back_info.png')
def _():
    return panel(1400, 1000, IVORY, TERRACOTTA, 70)


@pic('barre_info.png')
def _():
    # frame drawn over the parents' scroll view: a soft fade at its top and bottom edges
    w, h = 1400, 1000
    s, ctx = surface(w, h)
    vw, vh = 0.86 * w, 0.65 * h
    x0 = w / 2 - vw / 2
    ytop = h / 2 - 0.42 * h * -1 - vh  # not used directly; keep the fades inside the view
    yb = h / 2 + 0.42 * h
    yt = yb - vh
    vgradient_rect(ctx, x0, yt, vw, 40, [(0, IVORY + (1,)), (1, IVORY + (0,))])
    vgradient_rect(ctx, x0, yb - 40, vw, 40, [(0, IVORY + (0,)), (1, IVORY + (1,))])
    line(ctx, [(x0, yt), (x0 + vw, yt)], LINE, SAND_DARK)
    line(ctx, [(x0, yb), (x0 + vw, yb)], LINE, SAND_DARK)
    return s


@pic('cella_info.png')
def _():
    s, ctx = surface(200, 200)
    blob(ctx, [('rrect', 6, 6, 188, 188, 40)], SAND_LIGHT, LINE, highlight=False, light=0.1, dark=0.05)
    return s


@pic('infobuttonbig.png')
def _():
    s, ctx = surface(520, 150)
    blob(ctx, [('rrect', 6, 14, 508, 128, 60)], darker(RED, 0.4), LINE, highlight=False)
    blob(ctx, [('rrect', 6, 6, 508, 124, 60)], RED, LINE)
    return s


@pic('infobuttonbig_down.png')
def _():
    s, ctx = surface(520, 150)
    blob(ctx, [('rrect', 6, 14, 508, 128, 60)], darker(RED, 0.5), LINE, highlight=False)
    return s


@pic('kidscontrol_sfondo_somma.png')
def _():
    s, ctx = surface(520, 160)
    blob(ctx, [('rrect', 6, 6, 508, 148, 40)], WHITE, LINE, highlight=False)
    return s


@pic('ui_bckgrayalpha.png')
def _():
    s, ctx = surface(16, 16)
    ctx.set_source_rgba(0.1, 0.07, 0.05, 0.55); ctx.paint()
    return s


@pic('bg_white.png')
def _():
    s, ctx = surface(16, 16)
    ctx.set_source_rgb(1, 1, 1); ctx.paint()
    return s


@pic('empty.png')
def _():
    s, ctx = surface(8, 8)
    return s


# ---------------------------------------------------------------- dig tools

@pic('piccone.png')
def _():
    # Pivot (the hand) at the lower-left corner; the point of the head at the top-left corner,
    # which meets the touched point when the swing turns by -90 degrees.
    S = 320
    s, ctx = surface(S, S)
    handle = [(34, 300), (58, 312), (186, 70), (162, 58)]
    blob(ctx, [('poly', handle)], WOOD, LINE)
    for t in (0.25, 0.45):
        x = 46 + (174 - 46) * t
        y = 306 + (64 - 306) * t
        line(ctx, [(x - 14, y - 6), (x + 14, y + 6)], 5, darker(WOOD, 0.3))
    head = [(10, 10), (90, 36), (170, 46), (250, 62), (308, 104), (250, 92), (170, 88), (90, 70)]
    blob(ctx, [('smooth', head, 0.3)], STONE, LINE)
    blob(ctx, [('rrect', 150, 38, 44, 56, 10)], darker(STONE, 0.25), LINE, highlight=False)
    return s


@pic('crocetta.png')
def _():
    s, ctx = surface(200, 200)
    for a, b in (((30, 30), (170, 170)), ((170, 30), (30, 170))):
        line(ctx, [a, b], 54, INK)
    for a, b in (((30, 30), (170, 170)), ((170, 30), (30, 170))):
        line(ctx, [a, b], 36, RED)
    line(ctx, [(44, 40), (90, 86)], 8, lighter(RED, 0.5))
    return s


@pic('freccia.png')
def _():
    # Points down at the entrance; its lower middle stands on the hole.
    s, ctx = surface(240, 320)
    pts = [(80, 12), (160, 12), (160, 150), (224, 150), (120, 304), (16, 150), (80, 150)]
    blob(ctx, [('poly', pts)], GOLD, LINE * 1.4)
    return s


@pic('dig_nuvoletta.png')
def _():
    s, ctx = surface(64, 64)
    g = cairo.RadialGradient(32, 32, 0, 32, 32, 31)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.6, 1, 1, 1, 0.6)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g); ctx.paint()
    return s


@pic('dig_detrito.png')
def _():
    s, ctx = surface(32, 32)
    ctx.new_path(); poly_path(ctx, [(6, 12), (16, 4), (27, 9), (28, 22), (17, 28), (5, 23)])
    ctx.set_source_rgb(0.95, 0.95, 0.95); ctx.fill_preserve()
    ctx.set_source_rgb(0.55, 0.55, 0.55); ctx.set_line_width(3); ctx.stroke()
    return s


def pebble(seed, size, color):
    r = rng(seed)
    s, ctx = surface(size, size)
    n = 9
    pts = []
    for i in range(n):
        a = i * 2 * math.pi / n
        rr = size * (0.34 + 0.1 * r.random())
        pts.append((size / 2 + math.cos(a) * rr, size / 2 + math.sin(a) * rr * 0.85))
    blob(ctx, [('smooth', pts, 0.5)], mix(color, WHITE, r.random() * 0.2), max(2.5, size / 22))
    return s


_PEB = {'montagna': STONE, 'piramide': SAND_DARK, 'sfinge': OCHRE}
_PEB_SIZES = {'montagna': [44, 52, 38, 80, 96, 72, 110, 88, 100],
              'piramide': [96, 110, 84, 100, 90, 48, 40, 54, 76],
              'sfinge': [46, 40, 54, 84, 100, 90, 110, 76, 96]}
for _k, _c in _PEB.items():
    for _i in range(1, 10):
        PICS['%s_sassetti%d.png' % (_k, _i)] = (lambda k, i, c: (lambda: pebble(len(k) * 100 + i * 7, _PEB_SIZES[k][i - 1], c)))(_k, _i, _c)


@pic('bone_empty.png')
def _():
    # nothing in this trench: a little heap of plain stones
    s, ctx = surface(220, 200)
    for (x, y, r, c) in ((70, 130, 44, STONE), (150, 135, 40, STONE_DARK), (110, 90, 38, SAND_DARK)):
        blob(ctx, [('ellipse', x, y, r, r * 0.8)], c, LINE)
    return s


# ---------------------------------------------------------------- progress bar and backpack

@pic('bar_background2.png')
def _():
    s, ctx = surface(1000, 130)
    blob(ctx, [('rrect', 6, 6, 988, 118, 59)], BROWN, LINE, highlight=False)
    blob(ctx, [('rrect', 22, 30, 956, 70, 35)], darker(SAND_DARK, 0.3), LINE * 0.7, highlight=False)
    return s


@pic('bar_background2_ok.png')
def _():
    s, ctx = surface(1000, 130)
    blob(ctx, [('rrect', 6, 6, 988, 118, 59)], GOLD, LINE, highlight=False)
    blob(ctx, [('rrect', 22, 30, 956, 70, 35)], darker(GOLD, 0.45), LINE * 0.7, highlight=False)
    return s


@pic('bar_line2.png')
def _():
    s, ctx = surface(1000, 70)
    ctx.new_path(); rrect_path(ctx, 26, 4, 948, 62, 31)
    g = cairo.LinearGradient(0, 4, 0, 66)
    g.add_color_stop_rgb(0, *lighter(TURQUOISE, 0.5)); g.add_color_stop_rgb(0.5, *TURQUOISE); g.add_color_stop_rgb(1, *darker(TURQUOISE, 0.3))
    ctx.set_source(g); ctx.fill()
    return s


@pic('quinte_zaino.png')
def _():
    s, ctx = surface(440, 520)
    blob(ctx, [('rrect', 90, 20, 260, 90, 40)], BROWN, LINE)
    blob(ctx, [('rrect', 120, 46, 200, 50, 20)], darker(BROWN, 0.5), LINE, highlight=False)
    blob(ctx, [('smooth', [(60, 120), (380, 120), (420, 300), (400, 500), (40, 500), (20, 300)], 0.3)], TERRACOTTA, LINE)
    blob(ctx, [('smooth', [(70, 118), (370, 118), (390, 250), (220, 280), (50, 250)], 0.3)], darker(TERRACOTTA, 0.15), LINE)
    blob(ctx, [('rrect', 120, 330, 200, 140, 30)], OCHRE, LINE)
    blob(ctx, [('rrect', 198, 230, 44, 80, 10)], GOLD, LINE)
    return s


@pic('prof_win_button.png')
def _():
    # the prize: a golden medal on a ribbon; tapping it leads on
    s, ctx = surface(600, 640)
    for dx, c in ((-1, RED), (1, LAPIS)):
        blob(ctx, [('poly', [(300 + dx * 30, 300), (300 + dx * 190, 620), (300 + dx * 120, 590), (300 + dx * 90, 640), (300 + dx * 10, 330)])], c, LINE * 1.4)
    blob(ctx, [('circle', 300, 270, 250)], darker(GOLD, 0.25), LINE * 1.6)
    blob(ctx, [('circle', 300, 262, 210)], GOLD, LINE * 1.4)
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = 150 if i % 2 == 0 else 64
        pts.append((300 + math.cos(a) * rr, 268 + math.sin(a) * rr))
    blob(ctx, [('poly', pts)], (1.0, 0.93, 0.55), LINE * 1.2)
    return s
