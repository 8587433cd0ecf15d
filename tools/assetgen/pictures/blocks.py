"""Rocks, stones and bricks in their crack stages; earth mounds and entrance holes."""
import math

import cairo

from draw import *  # noqa: F401,F403
import layout
from objects import PICS

FRAMES = {}   # sheet name -> {frame name: surface factory}


def _irregular(r, w, h, n=11, jitter=0.12, pad=16):
    pts = []
    for i in range(n):
        a = i * 2 * math.pi / n + r.uniform(-0.12, 0.12)
        k = 1 - r.uniform(0, jitter)
        pts.append((w / 2 + math.cos(a) * (w / 2 - pad) * k, h / 2 + math.sin(a) * (h / 2 - pad) * k))
    return pts


def cracked(shape, color, w, h, stage, stages, seed, light_lines=True):
    """One crack stage: stage 1 intact, each later stage adds cracks, the last chips away corners."""
    r = rng(seed)
    s, ctx = surface(w, h)
    blob(ctx, [shape], color, LINE * 1.3)
    # a few painted speckles give the surface texture (same for every stage)
    ctx.save(); ctx.new_path(); shape_path(ctx, shape); ctx.clip()
    for _ in range(14):
        dot(ctx, r.uniform(0, w), r.uniform(0, h), r.uniform(4, 12), darker(color, 0.12))
    for _ in range(8):
        dot(ctx, r.uniform(0, w), r.uniform(0, h), r.uniform(3, 8), lighter(color, 0.25))
    # cracks: every stage adds one branching crack from the middle outwards
    rc = rng(seed * 31 + 7)
    cracks = []
    for i in range(stages):
        a = rc.uniform(0, 2 * math.pi)
        pts = [(w / 2 + rc.uniform(-w * 0.08, w * 0.08), h / 2 + rc.uniform(-h * 0.08, h * 0.08))]
        L = min(w, h) * (0.30 + rc.random() * 0.25)
        for j in range(4):
            a += rc.uniform(-0.6, 0.6)
            x, y = pts[-1]
            pts.append((x + math.cos(a) * L / 4, y + math.sin(a) * L / 4))
        cracks.append(pts)
    for i in range(stage - 1):
        line(ctx, cracks[i], LINE * 1.4, darker(color, 0.6))
        if light_lines:
            line(ctx, [(x + 3, y + 3) for (x, y) in cracks[i]], LINE * 0.5, lighter(color, 0.35))
    ctx.restore()
    # the last stages lose chips at the rim
    if stage >= stages - 1 and stages >= 4:
        nchips = 1 if stage == stages - 1 else 3
        rch = rng(seed * 17 + 3)
        for k in range(nchips):
            a = rch.uniform(0, 2 * math.pi)
            cx, cy = w / 2 + math.cos(a) * w * 0.42, h / 2 + math.sin(a) * h * 0.42
            rad = min(w, h) * 0.13
            chip = [(cx + math.cos(a + t) * rad * (1 if t % 2 else 0.7), cy + math.sin(a + t) * rad) for t in range(5)]
            ctx.save()
            ctx.new_path(); poly_path(ctx, chip)
            ctx.set_operator(cairo.OPERATOR_CLEAR); ctx.fill_preserve()
            ctx.restore()
            ctx.save(); ctx.new_path(); shape_path(ctx, shape); ctx.clip()
            ctx.new_path(); poly_path(ctx, chip)
            ctx.set_source_rgb(*INK); ctx.set_line_width(LINE * 2.6); ctx.stroke()
            ctx.restore()
    return s


# mountain rocks: 8 rocks x 5 stages
_mont = {}
for k in range(1, 9):
    w, h = layout.ROCK_SIZES[k - 1]
    shape = ('smooth', _irregular(rng(100 + k), w, h, 10, 0.14), 0.55)
    col = mix(STONE, TERRACOTTA, 0.15 + 0.08 * (k % 3))
    for st in range(1, 6):
        _mont['montagna_roccia%d_%d.png' % (k, st)] = (lambda sh, c, w, h, st, k: (lambda: cracked(sh, c, w, h, st, 5, 100 + k)))(shape, col, w, h, st, k)
FRAMES['Montagna'] = _mont

# ground stones: 4 kinds x 5 stages
_terr = {}
for k in range(1, 5):
    w, h = layout.STONE_SIZES[k - 1]
    shape = ('smooth', _irregular(rng(200 + k), w, h, 9, 0.1), 0.6)
    col = mix(SAND_DARK, STONE, 0.3 + 0.12 * k)
    for st in range(1, 6):
        _terr['terreno_sasso%d_%d.png' % (k, st)] = (lambda sh, c, w, h, st, k: (lambda: cracked(sh, c, w, h, st, 5, 200 + k)))(shape, col, w, h, st, k)
FRAMES['Terreno'] = _terr


def brick(w, h, color, stage, seed, sloped=False):
    # Just room for the outline: the pages draw a brick 2.05 times its body's half-extents, a
    # little larger than the body, so a wall shows no gaps for the hidden entrance to peep through.
    pad = 4
    if sloped:
        shape = ('poly', [(pad, h - pad), (w - pad, h - pad), (w - pad, pad), (w * 0.525, pad)])
    else:
        shape = ('rrect', pad, pad, w - 2 * pad, h - 2 * pad, 22)
    return cracked(shape, color, w, h, stage, 4, seed)


_pir = {}
for k in range(1, 5):
    col = [SAND, mix(SAND, OCHRE, 0.4), mix(SAND, STONE, 0.4), lighter(SAND_DARK, 0.1)][k - 1]
    for st in range(1, 5):
        _pir['piramide_mattone_%d_%d.png' % (k, st)] = (lambda c, st, k: (lambda: brick(240, 240, c, st, 300 + k)))(col, st, k)
for k in range(1, 4):
    col = [SAND, mix(SAND, OCHRE, 0.4), mix(SAND, STONE, 0.4)][k - 1]
    for st in range(1, 5):
        _pir['piramide_mattone_obliquo_%d_%d.png' % (k, st)] = (lambda c, st, k: (lambda: brick(240, 240, c, st, 320 + k, True)))(col, st, k)
FRAMES['Piramide'] = _pir

_sf = {}
for k in range(1, 5):
    col = [OCHRE, mix(OCHRE, SAND, 0.5), mix(OCHRE, TERRACOTTA, 0.35), mix(OCHRE, STONE, 0.4)][k - 1]
    for st in range(1, 5):
        _sf['sfinge_mattone%d_%d.png' % (k, st)] = (lambda c, st, k: (lambda: brick(360, 210, c, st, 400 + k)))(col, st, k)
FRAMES['Sfinge'] = _sf


# ---------------------------------------------------------------- earth mounds and holes

_SOIL = {'piramide': SAND, 'sfinge': OCHRE, 'terreno': SAND_DARK, 'montagna': mix(STONE, SAND_DARK, 0.5)}


# The dig page scales a mound so that its top square is 1.45 times the larger side of the find
# beneath, centred on it: a find reaches anywhere in the middle 276 of the 400 pixels each way
# (a tall statue's head, a wide tablet's corners), so the heaps are broad at the base and
# round-shouldered, and stand nearly the whole square high (tests/pages/dig/mound_cover_test.cpp
# holds every find of the pack against every hole frame).
_HEAPS = {
    1: [(4, 330), (16, 196), (52, 76), (140, 22), (260, 22), (348, 76), (384, 196), (396, 330), (340, 388), (60, 388)],
    2: [(4, 326), (20, 186), (68, 58), (200, 6), (332, 58), (380, 186), (396, 326), (310, 390), (90, 390)],
}


def mound(scenery, style, stage):
    """400 x 440 (only the top 400 x 400 square is used): a heap, then an ever deeper hole."""
    w, h = 400, 440
    col = _SOIL[scenery]
    s, ctx = surface(w, h)
    r = rng(len(scenery) * 10 + style)
    heap = [('smooth', _HEAPS[style], 0.5)]
    blob(ctx, heap, col, LINE * 1.3)
    ctx.save(); ctx.new_path(); shapes_path(ctx, heap); ctx.clip()
    for _ in range(18):
        dot(ctx, r.uniform(30, 370), r.uniform(50, 370), r.uniform(4, 10), darker(col, 0.15))
    ctx.restore()
    if stage > 0:
        k = stage / 5.0
        rx = 60 + 80 * k
        ry = 30 + 45 * k
        cy = 250 - 20 * k
        # the ring of dug-out earth, then the hole getting darker with depth
        blob(ctx, [('ellipse', 200, cy, rx + 26, ry + 18)], lighter(col, 0.12), LINE, highlight=False)
        ctx.new_path()
        if style == 1:
            ellipse_path(ctx, 200, cy, rx, ry)
        else:
            rrect_path(ctx, 200 - rx, cy - ry, 2 * rx, 2 * ry, ry * 0.6)
        g = cairo.RadialGradient(200, cy + ry * 0.3, 0, 200, cy, rx)
        g.add_color_stop_rgb(0, *darker(col, 0.45 + 0.4 * k))
        g.add_color_stop_rgb(1, *darker(col, 0.25))
        ctx.set_source(g); ctx.fill_preserve()
        ctx.set_source_rgb(*INK); ctx.set_line_width(LINE); ctx.stroke()
        for i in range(stage):
            a = r.uniform(0, 2 * math.pi)
            dot(ctx, 200 + math.cos(a) * (rx + 40), cy + math.sin(a) * (ry + 30), 9, darker(col, 0.2))
    return s


for _sc in ('piramide', 'sfinge', 'terreno', 'montagna'):
    for _st in (1, 2):
        for _k in range(6):
            PICS['bg_%s_buco%02d_%02d.png' % (_sc, _st, _k)] = (lambda a, b, c: (lambda: mound(a, b, c)))(_sc, _st, _k)


def entrance(kind):
    if kind == 'montagna':      # a cave mouth with timber frame
        w, h = 420, 340
        s, ctx = surface(w, h)
        blob(ctx, [('smooth', [(30, 320), (40, 140), (120, 40), (300, 40), (380, 140), (390, 320)], 0.5)], mix(STONE, BROWN, 0.4), LINE * 1.3)
        ctx.new_path(); smooth_path(ctx, [(80, 320), (90, 170), (150, 90), (270, 90), (330, 170), (340, 320)], True, 0.5)
        g = cairo.LinearGradient(0, 90, 0, 320); g.add_color_stop_rgb(0, 0.08, 0.05, 0.04); g.add_color_stop_rgb(1, 0.25, 0.16, 0.1)
        ctx.set_source(g); ctx.fill_preserve(); ctx.set_source_rgb(*INK); ctx.set_line_width(LINE); ctx.stroke()
        for x in (70, 330):
            blob(ctx, [('rrect', x, 120, 24, 200, 6)], WOOD, LINE, highlight=False)
        blob(ctx, [('rrect', 60, 104, 300, 30, 6)], WOOD, LINE, highlight=False)
    elif kind == 'terreno':     # stairs down into the ground
        w, h = 340, 260
        s, ctx = surface(w, h)
        blob(ctx, [('ellipse', 170, 130, 160, 118)], SAND_DARK, LINE * 1.3)
        ctx.new_path(); rrect_path(ctx, 70, 50, 200, 160, 20)
        ctx.set_source_rgb(0.12, 0.08, 0.05); ctx.fill_preserve(); ctx.set_source_rgb(*INK); ctx.set_line_width(LINE); ctx.stroke()
        for i in range(4):
            blob(ctx, [('rrect', 80 + i * 8, 60 + i * 36, 180 - i * 16, 26, 6)], darker(STONE, i * 0.15), LINE * 0.8, highlight=False)
    else:                       # a stone doorway
        w, h = 360, 420
        s, ctx = surface(w, h)
        blob(ctx, [('rrect', 20, 20, 320, 390, 20)], mix(STONE, OCHRE, 0.3), LINE * 1.3)
        blob(ctx, [('rrect', 36, 36, 288, 60, 10)], GOLD, LINE, highlight=False)
        eye(ctx, 180, 66, 18, False, LINE)
        ctx.new_path(); poly_path(ctx, [(80, 410), (100, 120), (260, 120), (280, 410)])
        g = cairo.LinearGradient(0, 120, 0, 410); g.add_color_stop_rgb(0, 0.08, 0.05, 0.04); g.add_color_stop_rgb(1, 0.28, 0.18, 0.1)
        ctx.set_source(g); ctx.fill_preserve(); ctx.set_source_rgb(*INK); ctx.set_line_width(LINE); ctx.stroke()
    return s


PICS['montagna_buco.png'] = lambda: entrance('montagna')
PICS['buco_terreno.png'] = lambda: entrance('terreno')
PICS['piramide_buco.png'] = lambda: entrance('piramide')
PICS['sfinge_buco.png'] = lambda: entrance('sfinge')
