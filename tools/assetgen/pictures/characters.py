"""The archaeologist, the camel, the obelisk and other props of the pages."""
import math

import cairo

from draw import *  # noqa: F401,F403
from objects import PICS, pic, gear

SKIN = (0.96, 0.76, 0.58)
KHAKI = (0.80, 0.70, 0.45)
CAMEL = (0.86, 0.64, 0.38)


# ---------------------------------------------------------------- the archaeologist

def archaeologist(ctx, eyes_closed=False, cheer=False):
    """Drawn in a 500 x 860 box, feet at the bottom."""
    L = LINE * 1.2
    # legs and boots
    for x in (200, 300):
        blob(ctx, [('rrect', x - 36, 600, 72, 180, 26)], KHAKI, L)
        blob(ctx, [('smooth', [(x - 50, 770), (x + 46, 770), (x + 60, 830), (x - 56, 832)], 0.3)], BROWN, L)
    # body
    blob(ctx, [('smooth', [(150, 420), (350, 420), (380, 560), (360, 650), (140, 650), (120, 560)], 0.35)], KHAKI, L)
    blob(ctx, [('rrect', 140, 590, 220, 34, 12)], BROWN, L, highlight=False)
    blob(ctx, [('rrect', 232, 588, 36, 38, 8)], GOLD, L * 0.8, highlight=False)
    # scarf
    blob(ctx, [('smooth', [(190, 410), (310, 410), (290, 470), (250, 480), (210, 470)], 0.4)], RED, L)
    # arms
    if cheer:
        blob(ctx, [('smooth', [(150, 440), (110, 330), (70, 220), (110, 210), (160, 320), (190, 450)], 0.3)], KHAKI, L)
        blob(ctx, [('circle', 88, 205, 34)], SKIN, L)
        blob(ctx, [('smooth', [(350, 440), (390, 330), (430, 220), (390, 210), (340, 320), (310, 450)], 0.3)], KHAKI, L)
        blob(ctx, [('circle', 412, 205, 34)], SKIN, L)
    else:
        blob(ctx, [('smooth', [(150, 440), (100, 540), (110, 620), (150, 610), (150, 540), (185, 460)], 0.3)], KHAKI, L)
        blob(ctx, [('circle', 128, 630, 32)], SKIN, L)
        # the other hand holds a brush
        blob(ctx, [('smooth', [(350, 440), (400, 520), (420, 600), (384, 610), (360, 540), (318, 460)], 0.3)], KHAKI, L)
        blob(ctx, [('rrect', 392, 520, 22, 130, 8)], WOOD, L * 0.8, highlight=False)
        blob(ctx, [('rrect', 384, 470, 38, 60, 10)], OCHRE, L * 0.8, highlight=False)
        blob(ctx, [('circle', 402, 612, 32)], SKIN, L)
    # head
    blob(ctx, [('ellipse', 250, 300, 120, 125)], SKIN, L)
    for x in (128, 372):
        blob(ctx, [('ellipse', x, 310, 20, 30)], SKIN, L, highlight=False)
    eye(ctx, 205, 290, 24, eyes_closed, L)
    eye(ctx, 295, 290, 24, eyes_closed, L)
    blob(ctx, [('ellipse', 250, 335, 22, 17)], darker(SKIN, 0.1), L * 0.8, highlight=False)
    line(ctx, [(205, 370), (250, 392), (295, 370)], L, INK, smooth=True)
    for x in (170, 330):
        ctx.new_path(); ellipse_path(ctx, x, 345, 20, 12); ctx.set_source_rgba(0.95, 0.45, 0.4, 0.45); ctx.fill()
    # hair tuft and the explorer's hat
    blob(ctx, [('smooth', [(60, 222), (440, 222), (420, 252), (80, 252)], 0.2)], OCHRE, L)
    blob(ctx, [('smooth', [(140, 226), (150, 140), (250, 100), (350, 140), (360, 226)], 0.4)], OCHRE, L)
    blob(ctx, [('rrect', 142, 196, 216, 30, 10)], BROWN, L, highlight=False)


@pic('main_archeologo.png')
def _():
    s, ctx = surface(500, 860)
    archaeologist(ctx)
    return s


@pic('main_archeologo_occhi_chiusi.png')
def _():
    s, ctx = surface(500, 860)
    archaeologist(ctx, eyes_closed=True)
    return s


@pic('prof_win.png')
def _():
    s, ctx = surface(500, 860)
    archaeologist(ctx, cheer=True)
    return s


@pic('map_miniatura_archeologo.png')
def _():
    s, ctx = surface(150, 258)
    ctx.scale(0.3, 0.3)
    archaeologist(ctx)
    return s


# ---------------------------------------------------------------- the camel

CAMEL_SCALE = 0.85
# Drawn at 620 x 900, scaled, and set at the bottom of a taller canvas: the menu centres the camel
# at 0.56 of the screen height, so the empty top puts its feet on the sand beside the obelisk.
CAMEL_SIZE = (527, 1060)
CAMEL_DROP = CAMEL_SIZE[1] - 900 * CAMEL_SCALE


def camel(ctx, jaw=0.0, surprise=0.0, blink=False):
    """620 x 900; the body leaves through the right edge, the head looks left.
    jaw 0..1 opens the chewing mouth; surprise 0..1 lifts ears and widens eyes."""
    ctx.save()
    ctx.translate(0, CAMEL_DROP)
    ctx.scale(CAMEL_SCALE, CAMEL_SCALE)
    _camel(ctx, jaw, surprise, blink)
    ctx.restore()


def _camel(ctx, jaw, surprise, blink):
    L = LINE * 1.6
    # legs
    for x in (330, 470):
        blob(ctx, [('rrect', x, 640, 70, 250, 30)], darker(CAMEL, 0.08), L)
    # body and hump
    blob(ctx, [('smooth', [(250, 520), (330, 400), (430, 330), (560, 380), (640, 420), (660, 700),
                           (300, 700), (230, 620)], 0.35)], CAMEL, L)
    # saddle blanket
    blob(ctx, [('smooth', [(400, 430), (560, 420), (600, 560), (420, 600)], 0.3)], RED, L)
    for i in range(5):
        dot(ctx, 430 + i * 34, 575 - i * 6, 9, GOLD)
    # neck
    blob(ctx, [('smooth', [(200, 300), (260, 280), (320, 440), (330, 600), (250, 600), (200, 460), (150, 330)], 0.35)], CAMEL, L)
    # head
    hy = 230 - 20 * surprise
    blob(ctx, [('smooth', [(60, hy + 10), (120, hy - 70), (220, hy - 80), (270, hy - 20), (260, hy + 70),
                           (180, hy + 100), (80, hy + 100), (30, hy + 60)], 0.4)], CAMEL, L)
    # ears
    ea = 25 * surprise
    for ex in (200, 240):
        ctx.save(); ctx.translate(ex, hy - 70); ctx.rotate(math.radians(-20 + ea * (1 if ex == 240 else -1)))
        blob(ctx, [('ellipse', 0, -22, 16, 30)], darker(CAMEL, 0.1), L)
        ctx.restore()
    # snout and mouth
    blob(ctx, [('ellipse', 70, hy + 60, 58, 46)], lighter(CAMEL, 0.2), L)
    dot(ctx, 40, hy + 44, 8, INK)
    mouth_open = jaw * 22 + surprise * 26
    ctx.new_path()
    ctx.move_to(30, hy + 80)
    ctx.curve_to(60, hy + 90 + mouth_open, 100, hy + 90 + mouth_open, 120, hy + 78)
    ctx.set_source_rgb(*darker(RED, 0.4)) if mouth_open > 6 else ctx.set_source_rgb(*INK)
    if mouth_open > 6:
        ctx.close_path(); ctx.fill_preserve()
    ctx.set_source_rgb(*INK); ctx.set_line_width(L); ctx.stroke()
    # lower jaw chewing sideways
    jx = (jaw - 0.5) * 14
    line(ctx, [(40 + jx, hy + 104 + mouth_open * 0.6), (110 + jx, hy + 104 + mouth_open * 0.6)], L, darker(CAMEL, 0.35), smooth=False)
    # eye with long lashes
    r = 22 + 10 * surprise
    if blink:
        eye(ctx, 170, hy - 10, r, True, L)
    else:
        eye(ctx, 170, hy - 10, r, False, L)
        if surprise < 0.5:
            ctx.new_path(); ellipse_path(ctx, 170, hy - 10 - r * 0.55, r * 1.1, r * 0.6)
            ctx.set_source_rgb(*darker(CAMEL, 0.05)); ctx.fill()
            line(ctx, [(170 - r * 1.05, hy - 10 - r * 0.1), (170 + r * 1.05, hy - 10 - r * 0.1)], L, INK, smooth=False)
    for i in range(3):
        line(ctx, [(150 + i * 18, hy - 12 - r), (144 + i * 20, hy - 30 - r)], L * 0.7, INK)
    # tassel halter
    line(ctx, [(110, hy + 30), (250, hy + 20)], L * 1.4, TURQUOISE)
    dot(ctx, 250, hy + 20, 12, GOLD)


def camel_frames():
    chew = [dict(jaw=j) for j in (0.0, 0.35, 0.7, 1.0, 0.7, 0.35)] + [dict(jaw=0.0, blink=True)]
    surprise = [dict(surprise=v) for v in (0.3, 0.7, 1.0, 1.0, 1.0, 0.8, 0.5, 0.2)]
    return chew, surprise


@pic('main_cammello.png')
def _():
    s, ctx = surface(*CAMEL_SIZE)
    camel(ctx)
    return s


# ---------------------------------------------------------------- the obelisk

OB = (760, 1000)   # every obelisk picture shares this canvas; the obelisk's centre is the canvas centre


def _ob_shapes():
    cx = OB[0] / 2
    base = [('rrect', cx - 230, 860, 460, 110, 20)]
    body = [(cx - 150, 860), (cx - 110, 250), (cx + 110, 250), (cx + 150, 860)]
    left_top = [(cx - 110, 250), (cx - 8, 250), (cx - 8, 70), (cx - 40, 90)]
    right_top = [(cx + 8, 250), (cx + 110, 250), (cx + 40, 90), (cx + 8, 70)]
    return base, body, left_top, right_top


def _glyphs(ctx, cx, y0, y1):
    for i, y in enumerate(range(int(y0), int(y1), 110)):
        k = i % 4
        if k == 0:
            eye(ctx, cx, y + 40, 22, False, LINE)
        elif k == 1:
            line(ctx, [(cx - 34, y + 40), (cx + 34, y + 40)], LINE * 1.3, darker(SAND_DARK, 0.45))
            for dx in (-24, 0, 24):
                dot(ctx, cx + dx, y + 62, 7, darker(SAND_DARK, 0.45))
        elif k == 2:
            ctx.new_path(); ctx.arc(cx, y + 40, 26, 0, 2 * math.pi); ctx.set_source_rgb(*darker(SAND_DARK, 0.45)); ctx.set_line_width(LINE * 1.3); ctx.stroke()
        else:
            line(ctx, [(cx - 30, y + 30), (cx + 30, y + 30), (cx + 30, y + 60)], LINE * 1.3, darker(SAND_DARK, 0.45))


def obelisk_piece(which):
    s, ctx = surface(*OB)
    base, body, lt, rt = _ob_shapes()
    cx = OB[0] / 2
    if which == 1:      # base and shaft: they stay put
        blob(ctx, base, STONE_DARK, LINE * 1.2)
        blob(ctx, [('poly', body)], SAND, LINE * 1.2)
        ctx.save(); ctx.new_path(); poly_path(ctx, body); ctx.clip()
        _glyphs(ctx, cx, 300, 820)
        ctx.restore()
    elif which == 2:    # left half of the pyramidion
        blob(ctx, [('poly', lt)], GOLD, LINE * 1.2)
    elif which == 3:    # right half of the pyramidion
        blob(ctx, [('poly', rt)], GOLD, LINE * 1.2)
    elif which == 4:    # the whole obelisk as one button, with a play mark in the shaft
        blob(ctx, base, STONE_DARK, LINE * 1.2)
        blob(ctx, [('poly', body)], SAND, LINE * 1.2)
        blob(ctx, [('poly', [(cx - 110, 250), (cx, 60), (cx + 110, 250)])], GOLD, LINE * 1.2)
        ctx.save(); ctx.new_path(); poly_path(ctx, body); ctx.clip()
        _glyphs(ctx, cx, 300, 500)
        ctx.restore()
        blob(ctx, [('circle', cx, 650, 92)], TURQUOISE, LINE * 1.2)
        blob(ctx, [('smooth', [(cx - 30, 600), (cx + 52, 650), (cx - 30, 700)], 0.15)], WHITE, LINE)
    return s


def glow(ctx, shapes, color, radius):
    """A soft light around shapes: stacked translucent strokes."""
    for i in range(10, 0, -1):
        ctx.new_path(); shapes_path(ctx, shapes)
        ctx.set_source_rgba(*color, 0.06)
        ctx.set_line_width(radius * i / 5.0)
        ctx.stroke()
    ctx.new_path(); shapes_path(ctx, shapes)
    ctx.set_source_rgba(*lighter(color, 0.6), 0.8); ctx.fill()


for _i in (1, 2, 3, 4):
    PICS['main_obelisco%d.png' % _i] = (lambda i: (lambda: obelisk_piece(i)))(_i)


@pic('main_obelisco_luce_ob2.png')
def _():
    s, ctx = surface(*OB)
    glow(ctx, [('poly', _ob_shapes()[2])], (1.0, 0.92, 0.5), 14)
    return s


@pic('main_obelisco_luce_ob3.png')
def _():
    s, ctx = surface(*OB)
    glow(ctx, [('poly', _ob_shapes()[3])], (1.0, 0.92, 0.5), 14)
    return s


@pic('main_obelisco_luceplay.png')
def _():
    s, ctx = surface(*OB)
    cx = OB[0] / 2
    g = cairo.RadialGradient(cx, 650, 40, cx, 650, 170)
    g.add_color_stop_rgba(0, 1, 1, 0.8, 0.7)
    g.add_color_stop_rgba(1, 1, 1, 0.8, 0)
    ctx.set_source(g); ctx.arc(cx, 650, 170, 0, 2 * math.pi); ctx.fill()
    g = cairo.RadialGradient(cx, 150, 10, cx, 150, 130)
    g.add_color_stop_rgba(0, 1, 1, 0.8, 0.6)
    g.add_color_stop_rgba(1, 1, 1, 0.8, 0)
    ctx.set_source(g); ctx.arc(cx, 150, 130, 0, 2 * math.pi); ctx.fill()
    return s


# ---------------------------------------------------------------- map pawns

@pic('map_pedina.png')
def _():
    # a little dig site: a pit with a spade stuck in its heap
    s, ctx = surface(200, 140)
    blob(ctx, [('ellipse', 100, 92, 92, 40)], SAND_DARK, LINE)
    blob(ctx, [('ellipse', 100, 92, 60, 22)], darker(SAND_DARK, 0.5), LINE, highlight=False)
    for x in (18, 182):
        blob(ctx, [('rrect', x - 6, 40, 12, 60, 5)], WOOD, LINE * 0.8, highlight=False)
    line(ctx, [(18, 48), (182, 48)], LINE * 0.8, RED)
    return s


@pic('map_pedina_selected.png')
def _():
    s, ctx = surface(200, 140)
    blob(ctx, [('ellipse', 100, 92, 92, 40)], GOLD, LINE)
    blob(ctx, [('ellipse', 100, 92, 60, 22)], darker(SAND_DARK, 0.5), LINE, highlight=False)
    for x in (18, 182):
        blob(ctx, [('rrect', x - 6, 36, 12, 64, 5)], WOOD, LINE * 0.8, highlight=False)
    line(ctx, [(18, 44), (182, 44)], LINE, TURQUOISE)
    for x in (40, 70, 100, 130, 160):
        ctx.new_path(); poly_path(ctx, [(x - 12, 44), (x + 12, 44), (x, 66)]); ctx.set_source_rgb(*RED); ctx.fill_preserve()
        ctx.set_source_rgb(*INK); ctx.set_line_width(3); ctx.stroke()
    return s


# ---------------------------------------------------------------- cleaning tools

def tool_icon(kind, on):
    s, ctx = surface(190, 190)
    blob(ctx, [('circle', 95, 95, 86)], GOLD if on else SAND_LIGHT, LINE)
    ctx.save(); ctx.translate(95, 95); ctx.scale(0.36, 0.36); ctx.translate(-170, -220)
    hand_tool(ctx, kind)
    ctx.restore()
    if on:
        ctx.new_path(); ctx.arc(95, 95, 88, 0, 2 * math.pi); ctx.set_source_rgb(*WHITE); ctx.set_line_width(LINE * 1.2); ctx.stroke()
    return s


def hand_tool(ctx, kind):
    """In a 340 x 440 box; the working end at the upper left (brush, scalpel) or the top-right corner (compressor)."""
    L = LINE * 1.2
    if kind == 'pennello':
        ctx.save(); ctx.translate(170, 220); ctx.rotate(math.radians(-35)); ctx.translate(-170, -220)
        blob(ctx, [('rrect', 140, 200, 60, 230, 26)], RED, L)
        blob(ctx, [('rrect', 130, 150, 80, 60, 10)], STONE, L)
        blob(ctx, [('smooth', [(126, 155), (214, 155), (230, 40), (170, 10), (110, 40)], 0.35)], OCHRE, L)
        for x in (146, 170, 194):
            line(ctx, [(x, 140), (x + (x - 170) * 0.3, 40)], L * 0.6, darker(OCHRE, 0.35))
        ctx.restore()
    elif kind == 'bisturi':
        ctx.save(); ctx.translate(170, 220); ctx.rotate(math.radians(-35)); ctx.translate(-170, -220)
        blob(ctx, [('rrect', 146, 180, 48, 250, 20)], TURQUOISE, L)
        blob(ctx, [('smooth', [(150, 186), (190, 186), (196, 90), (170, 20), (150, 90)], 0.4)], lighter(STONE, 0.4), L)
        ctx.restore()
    else:
        # The air leaves at the top-right corner of the box, where the page puts its puffs:
        # the barrel runs along the top edge to the nozzle, the grip hangs below it.
        blob(ctx, [('rrect', 110, 100, 110, 250, 30)], LAPIS, L)
        blob(ctx, [('smooth', [(30, 84), (230, 30), (282, 20), (286, 84), (40, 152)], 0.4)], STONE_DARK, L)
        blob(ctx, [('rrect', 250, 8, 86, 32, 12)], STONE, L)
        blob(ctx, [('circle', 165, 240, 32)], GOLD, L)


_TOOL_BOX = (340, 440)
for _k in ('pennello', 'bisturi', 'compressore'):
    PICS['clean_icon_%s_off.png' % _k] = (lambda k: (lambda: tool_icon(k, False)))(_k)
    PICS['clean_icon_%s_on.png' % _k] = (lambda k: (lambda: tool_icon(k, True)))(_k)

    def _mk(k):
        def f():
            s, ctx = surface(*_TOOL_BOX)
            hand_tool(ctx, k)
            return s
        return f
    PICS['clean_strumento_%s.png' % _k] = _mk(_k)


@pic('clean_pannellostrumenti.png')
def _():
    w, h = 900, 280
    s, ctx = surface(w, h)
    blob(ctx, [('smooth', [(10, -40), (890, -40), (880, 200), (800, 270), (100, 270), (20, 200)], 0.25)], WOOD, LINE)
    for i in range(3):
        blob(ctx, [('circle', w * (0.2 + 0.3 * i), h * 0.5, 100)], darker(WOOD, 0.3), LINE, highlight=False)
    return s


def stain(seed, color, blobs, alpha):
    r = rng(seed)
    S = 400
    s, ctx = surface(S, S)
    for _ in range(blobs):
        x, y = r.uniform(40, 360), r.uniform(40, 360)
        rad = r.uniform(60, 150)
        g = cairo.RadialGradient(x, y, rad * 0.2, x, y, rad)
        c = mix(color, (0, 0, 0), r.uniform(0, 0.15))
        g.add_color_stop_rgba(0, *c, alpha)
        g.add_color_stop_rgba(0.75, *c, alpha * 0.9)
        g.add_color_stop_rgba(1, *c, 0)
        ctx.set_source(g); ctx.arc(x, y, rad, 0, 2 * math.pi); ctx.fill()
    for _ in range(blobs * 6):
        x, y = r.uniform(10, 390), r.uniform(10, 390)
        dot(ctx, x, y, r.uniform(3, 10), darker(color, 0.3))
    return s


PICS['macchia1.png'] = lambda: stain(11, (0.85, 0.70, 0.48), 26, 0.95)   # loose sand, brushed off
PICS['macchia3.png'] = lambda: stain(13, (0.55, 0.38, 0.24), 22, 0.95)   # hard crust, scraped off
PICS['macchia2.png'] = lambda: stain(12, (0.70, 0.68, 0.62), 24, 0.9)    # fine dust, blown off


# ---------------------------------------------------------------- puzzle and notebook

@pic('spugna.png')
def _():
    s, ctx = surface(280, 210)
    blob(ctx, [('rrect', 14, 30, 252, 160, 50)], GOLD, LINE * 1.2)
    r = rng(5)
    for _ in range(14):
        dot(ctx, r.uniform(50, 230), r.uniform(60, 170), r.uniform(6, 14), darker(GOLD, 0.25))
    for (x, y, rr) in ((60, 30, 22), (120, 16, 16), (220, 26, 20)):
        ctx.new_path(); ctx.arc(x, y, rr, 0, 2 * math.pi); ctx.set_source_rgba(1, 1, 1, 0.85); ctx.fill_preserve()
        ctx.set_source_rgb(*LAPIS); ctx.set_line_width(3); ctx.stroke()
    return s


@pic('spugna_icon.png')
def _():
    s, ctx = surface(220, 220)
    blob(ctx, [('circle', 110, 110, 100)], TURQUOISE, LINE)
    blob(ctx, [('rrect', 40, 75, 140, 90, 28)], GOLD, LINE)
    for (x, y) in ((70, 110), (110, 130), (150, 105)):
        dot(ctx, x, y, 8, darker(GOLD, 0.25))
    return s


@pic('Win_raggi.png')
def _():
    S = 1024
    s, ctx = surface(S, S)
    c = S / 2
    for i in range(16):
        a0 = i * 2 * math.pi / 16
        a1 = a0 + math.pi / 16
        ctx.new_path(); ctx.move_to(c, c)
        ctx.arc(c, c, c, a0, a1); ctx.close_path()
        g = cairo.RadialGradient(c, c, 0, c, c, c)
        g.add_color_stop_rgba(0, 1, 0.95, 0.6, 0.9)
        g.add_color_stop_rgba(1, 1, 0.85, 0.3, 0)
        ctx.set_source(g); ctx.fill()
    return s


def star_path(ctx, cx, cy, r1, r2, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(n * 2):
        a = rot + i * math.pi / n
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


@pic('stars.png')
def _():
    s, ctx = surface(64, 64)
    g = cairo.RadialGradient(32, 32, 0, 32, 32, 32)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.8); g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g); ctx.paint()
    ctx.new_path(); smooth_path(ctx, star_path(ctx, 32, 32, 30, 7, 4, 0), True, 0.1)
    ctx.set_source_rgb(1, 1, 1); ctx.fill()
    return s


@pic('pannellino.png')
def _():
    s, ctx = surface(300, 1536)
    vgradient_rect(ctx, 0, 0, 300, 1536, [(0, lighter(WOOD, 0.1)), (1, darker(WOOD, 0.2))])
    for x in (40, 130, 220):
        line(ctx, [(x, 0), (x + 10, 1536)], 4, darker(WOOD, 0.15))
    line(ctx, [(6, 0), (6, 1536)], 12, INK)
    line(ctx, [(20, 0), (20, 1536)], 10, GOLD)
    return s


@pic('taccuino_big.png')
def _():
    w, h = 900, 1200
    s, ctx = surface(w, h)
    blob(ctx, [('rrect', 20, 20, w - 40, h - 40, 40)], BROWN, LINE * 1.2, highlight=False)
    blob(ctx, [('rrect', 50, 40, w - 90, h - 90, 24)], IVORY, LINE, light=0.1, dark=0.06, highlight=False)
    for i in range(9):
        y = 110 + i * 120
        blob(ctx, [('ellipse', 50, y, 24, 14)], STONE, LINE * 0.8, highlight=False)
    # corner doodles: a pyramid and a sun
    blob(ctx, [('poly', [(650, 1090), (740, 980), (830, 1090)])], SAND_DARK, LINE * 0.8, highlight=False)
    blob(ctx, [('circle', 790, 120, 40)], GOLD, LINE * 0.8, highlight=False)
    return s


@pic('taccuino_barre.png')
def _():
    w, h = 900, 1200
    s, ctx = surface(w, h)
    # The notebook writes its text on these lines: it takes their spacing (0.045 of the
    # height) and the top one at its text view's top edge (0.30 of the height from the top).
    for y in range(int(0.30 * h), int(0.86 * h), 54):
        line(ctx, [(0.1 * w, y), (0.9 * w, y)], 3, (0.55, 0.7, 0.85))
    line(ctx, [(0.16 * w, 0.12 * h), (0.16 * w, 0.9 * h)], 3, (0.85, 0.45, 0.45))
    return s


# ---------------------------------------------------------------- paint brushes

def soft_brush(hard):
    s, ctx = surface(128, 128)
    g = cairo.RadialGradient(64, 64, 64 * hard, 64, 64, 62)
    g.add_color_stop_rgba(0, 1, 1, 1, 1); g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g); ctx.arc(64, 64, 63, 0, 2 * math.pi); ctx.fill()
    return s


PICS['Brush_1.png'] = lambda: soft_brush(0.55)
PICS['Brush_3.png'] = lambda: soft_brush(0.85)


@pic('Brush_2.png')
def _():
    s, ctx = surface(128, 128)
    r = rng(2)
    for _ in range(18):
        x, y, rad = r.uniform(30, 98), r.uniform(30, 98), r.uniform(8, 22)
        dot(ctx, x, y, rad, WHITE)
    return s
