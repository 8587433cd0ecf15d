"""The fourteen finds: geometry of their pieces, piece art, outlines, manifest.

A find is drawn once as a whole figure in its own coordinate space (y down);
each piece is the part of that drawing inside the piece's shapes, cropped to
the piece's bounding box. Piece sizes therefore depend only on the shapes
below: change the shapes and the manifest (and the catalogue built from it)
changes with them, change only the painting and nothing moves.
"""
import json
import math
import os

import cairo

from draw import (INK, GOLD, LAPIS, TURQUOISE, TERRACOTTA, OCHRE, RED, GREEN, IVORY,
                  SAND, SAND_DARK, WOOD, BROWN, WHITE, STONE, STONE_DARK,
                  lighter, darker, mix, surface, shapes_path, shapes_extents,
                  soft_fill, blob_highlight, line, dot, save_png, smooth_path,
                  poly_path, ellipse_path, rrect_path, to_image)

W = 7.0           # outline width inside a find (finds are drawn large, shown at ~1/7 screen height)
MARGIN = 6        # transparent border around each piece, beyond half the outline


def mirror(pts, cx):
    return [(2 * cx - x, y) for (x, y) in reversed(pts)]


def zig(x0, y0, x1, y1, n=6, amp=14):
    """A jagged break line from (x0,y0) to (x1,y1)."""
    pts = []
    for i in range(n + 1):
        t = i / n
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t
        if 0 < i < n:
            dx, dy = (y1 - y0), -(x1 - x0)
            L = math.hypot(dx, dy) or 1
            s = amp if i % 2 else -amp
            x += dx / L * s
            y += dy / L * s
        pts.append((x, y))
    return pts


# Each find: name, and pieces as (shapes, colour). Pieces are numbered 1.. in order.
FINDS = {}

# 1 golden mask
_flap = [(120, 290), (245, 300), (232, 520), (200, 690), (70, 690), (100, 520)]
FINDS[1] = ('golden mask', [
    ([('smooth', [(350, 40), (470, 70), (560, 160), (592, 300), (108, 300), (140, 160), (230, 70)])], GOLD),
    ([('poly', _flap)], LAPIS),
    ([('poly', mirror(_flap, 350))], LAPIS),
    ([('ellipse', 350, 405, 118, 148)], GOLD),
    ([('smooth', [(322, 548), (378, 548), (392, 640), (350, 684), (308, 640)], 0.4)], LAPIS),
    ([('smooth', [(60, 700), (640, 700), (610, 800), (350, 850), (90, 800)], 0.45)], TURQUOISE),
])

# 2 scarab amulet (winged)
_wing = [(382, 300), (200, 240), (50, 230), (28, 290), (90, 350), (200, 400), (380, 430)]
_body = [(496, 228), (496, 520), (430, 545), (385, 450), (388, 300), (432, 238)]
FINDS[2] = ('scarab amulet', [
    ([('circle', 500, 68, 54)], RED),
    ([('ellipse', 500, 178, 78, 50)], TURQUOISE),
    ([('smooth', _body, 0.45)], TURQUOISE),
    ([('smooth', mirror(_body, 500), 0.45)], TURQUOISE),
    ([('smooth', _wing, 0.4)], LAPIS),
    ([('smooth', mirror(_wing, 500), 0.4)], LAPIS),
])

# 3 painted clay jar
FINDS[3] = ('painted clay jar', [
    ([('poly', [(200, 40), (400, 40), (382, 92), (372, 182), (228, 182), (218, 92)])], TERRACOTTA),
    ([('poly', [(228, 182), (372, 182), (470, 230), (530, 300)] + zig(530, 300, 70, 300, 7, 12) + [(130, 230)])], TERRACOTTA),
    ([('poly', zig(70, 300, 530, 300, 7, 12) + [(555, 400), (540, 480)] + zig(540, 480, 60, 480, 7, 12) + [(45, 400)])], TERRACOTTA),
    ([('poly', zig(60, 480, 540, 480, 7, 12) + [(500, 570), (420, 690), (180, 690), (100, 570)])], TERRACOTTA),
    ([('poly', [(190, 690), (410, 690), (440, 770), (160, 770)])], TERRACOTTA),
])

# 4 cat statue
FINDS[4] = ('cat statue', [
    ([('poly', [(168, 170), (150, 40), (222, 112), (278, 112), (350, 40), (332, 170),
                (322, 232), (250, 272), (178, 232)])], STONE_DARK),
    ([('smooth', [(192, 262), (250, 282), (308, 262), (332, 400), (250, 420), (168, 400)], 0.4)], STONE_DARK),
    ([('smooth', [(170, 405), (250, 425), (330, 405), (398, 600), (410, 760), (100, 760), (108, 600)], 0.35)], STONE_DARK),
    ([('smooth', [(396, 690), (462, 640), (488, 700), (440, 790), (400, 770)], 0.5)], STONE_DARK),
    ([('rrect', 70, 762, 380, 90, 16)], GOLD),
])

# 5 canopic jar with jackal lid
FINDS[5] = ('canopic jar', [
    ([('poly', [(150, 335), (160, 210), (192, 60), (232, 160), (268, 160), (308, 60), (340, 210), (350, 335)])], STONE_DARK),
    ([('smooth', [(110, 340), (390, 340), (424, 480), (76, 480)], 0.2)], IVORY),
    ([('smooth', [(76, 484), (424, 484), (402, 700), (330, 778), (170, 778), (98, 700)], 0.35)], IVORY),
    ([('rrect', 148, 776, 204, 62, 10)], TURQUOISE),
])

# 6 papyrus scroll
_e1 = zig(410, 90, 410, 530, 7, 14)
_e2 = zig(650, 90, 650, 530, 7, 14)
FINDS[6] = ('papyrus scroll', [
    ([('rrect', 40, 60, 112, 500, 50)], OCHRE),
    ([('poly', [(150, 90)] + [(410, 90)] + _e1[1:] + [(150, 530)])], SAND),
    ([('poly', _e1 + list(reversed(_e2)))], SAND),
    ([('poly', [(650, 90), (862, 90), (862, 530)] + list(reversed(_e2))[:-1])], SAND),
    ([('rrect', 858, 60, 112, 500, 50)], OCHRE),
])

# 7 eye of Horus amulet
FINDS[7] = ('eye of Horus amulet', [
    ([('smooth', [(150, 128), (450, 62), (790, 112), (780, 168), (450, 126), (160, 188)], 0.35)], LAPIS),
    ([('smooth', [(170, 300), (330, 200), (560, 200), (722, 290), (560, 382), (330, 392)], 0.45)], IVORY),
    ([('circle', 450, 295, 86)], LAPIS),
    ([('poly', [(700, 276), (866, 298), (866, 342), (690, 330)])], LAPIS),
    ([('poly', [(400, 384), (452, 384), (440, 548), (388, 548)])], LAPIS),
    ([('smooth', [(500, 384), (566, 384), (626, 470), (596, 556), (514, 566), (484, 506), (540, 486)], 0.45)], LAPIS),
])

# 8 pharaoh's crown (double crown)
FINDS[8] = ('pharaoh\'s crown', [
    ([('smooth', [(262, 40), (318, 40), (356, 200), (378, 384), (196, 384), (214, 200)], 0.4)], IVORY),
    ([('poly', [(378, 190), (462, 190), (462, 610), (378, 610)])], RED),
    ([('smooth', [(118, 388), (376, 388), (376, 610), (100, 610)], 0.15)], RED),
    ([('smooth', [(112, 428), (66, 336), (96, 280), (150, 300), (152, 428)], 0.45)], GOLD),
    ([('smooth', [(226, 392), (166, 304), (150, 236), (176, 222), (196, 290), (256, 392)], 0.4)], GOLD),
    ([('rrect', 88, 610, 404, 72, 22)], GOLD),
])

# 9 ankh
_arm = [(40, 342), (196, 334), (196, 432), (40, 424)]
FINDS[9] = ('ankh', [
    ([('ring', 250, 182, 132, 160, 68, 100)], GOLD),
    ([('smooth', _arm, 0.2)], GOLD),
    ([('smooth', mirror(_arm, 250), 0.2)], GOLD),
    ([('poly', [(188, 330), (312, 330)] + zig(320, 560, 180, 560, 5, 10))], GOLD),
    ([('poly', zig(180, 560, 320, 560, 5, 10) + [(342, 782), (158, 782)])], GOLD),
])

# 10 painted sarcophagus
FINDS[10] = ('painted sarcophagus', [
    ([('smooth', [(122, 210), (150, 84), (250, 30), (350, 84), (378, 210), (370, 332), (130, 332)], 0.4)], GOLD),
    ([('poly', [(110, 334)] + zig(110, 334, 390, 334, 1, 0)[1:] + [(420, 520)] + zig(420, 520, 80, 520, 6, 12))], LAPIS),
    ([('poly', zig(80, 520, 420, 520, 6, 12) + [(392, 720)] + zig(392, 720, 108, 720, 6, 12))], GOLD),
    ([('poly', zig(108, 720, 392, 720, 6, 12) + [(352, 900), (148, 900)])], TURQUOISE),
    ([('smooth', [(150, 902), (350, 902), (372, 982), (128, 982)], 0.15)], GOLD),
])

# 11 wooden boat model
_prow = [(40, 150), (92, 138), (150, 260), (212, 380), (262, 476), (150, 476), (66, 300)]
FINDS[11] = ('wooden boat model', [
    ([('smooth', _prow, 0.4)], WOOD),
    ([('poly', [(250, 380), (750, 380), (722, 482), (278, 482)])], WOOD),
    ([('smooth', mirror(_prow, 500), 0.4)], WOOD),
    ([('rrect', 380, 262, 240, 118, 16)], OCHRE),
    ([('poly', [(352, 70), (648, 70), (620, 252), (380, 252)])], IVORY),
])

# 12 falcon statue
FINDS[12] = ('falcon statue', [
    ([('smooth', [(220, 172), (250, 92), (330, 70), (392, 110), (402, 180), (362, 252), (262, 262)], 0.45)], LAPIS),
    ([('smooth', [(232, 256), (380, 256), (430, 400), (420, 560), (222, 560), (200, 400)], 0.4)], GOLD),
    ([('smooth', [(302, 282), (482, 322), (522, 500), (472, 642), (382, 600)], 0.45)], LAPIS),
    ([('poly', [(250, 562), (420, 562), (442, 700), (228, 700)])], GOLD),
    ([('rrect', 150, 702, 330, 120, 16)], STONE_DARK),
])

# 13 golden necklace (broad collar), six arc segments
_segs = []
for i in range(6):
    a0 = 18 + i * 24
    _segs.append(([('arcseg', 450, 60, 200, 430, a0, a0 + 24)], [GOLD, TURQUOISE, LAPIS, LAPIS, TURQUOISE, GOLD][i]))
FINDS[13] = ('golden necklace', _segs)

# 14 sphinx statuette
FINDS[14] = ('sphinx statuette', [
    ([('smooth', [(700, 60), (800, 60), (862, 160), (862, 300), (660, 300), (650, 160)], 0.4)], GOLD),
    ([('poly', [(640, 462), (962, 462), (962, 542), (640, 542)])], SAND_DARK),
    ([('smooth', [(622, 252), (760, 300), (782, 462), (602, 472)], 0.3)], SAND_DARK),
    ([('smooth', [(150, 302), (620, 262), (600, 472), (140, 472), (112, 382)], 0.3)], SAND_DARK),
    ([('rrect', 80, 542, 900, 62, 12)], STONE),
    ([('smooth', [(116, 384), (58, 300), (80, 276), (134, 350)], 0.5)], SAND_DARK),
])


# ---------------------------------------------------------------- geometry

def piece_rect(shapes):
    x0, y0, x1, y1 = shapes_extents(shapes)
    pad = W / 2 + MARGIN
    x0 = math.floor(x0 - pad)
    y0 = math.floor(y0 - pad)
    x1 = math.ceil(x1 + pad)
    y1 = math.ceil(y1 + pad)
    return x0, y0, x1 - x0, y1 - y0


def find_layout(key):
    """Rectangles (figure space) of the outline and of every piece."""
    _, pieces = FINDS[key]
    rects = [piece_rect(sh) for sh, _ in pieces]
    ox0 = min(r[0] for r in rects) - 4
    oy0 = min(r[1] for r in rects) - 4
    ox1 = max(r[0] + r[2] for r in rects) + 4
    oy1 = max(r[1] + r[3] for r in rects) + 4
    return (ox0, oy0, ox1 - ox0, oy1 - oy0), rects


def outline_name(key):
    return 'sagoma_%d.png' % key


def manifest():
    out = {
        'description': 'Finds: outline and pieces of each site key. Offsets are the piece centre minus the '
                       'outline centre, in pixels of the pictures, x to the right, y downwards. '
                       'topLeft is the piece top-left corner relative to the outline top-left corner (y down).',
        'finds': {}}
    for key in sorted(FINDS):
        name, pieces = FINDS[key]
        orect, rects = find_layout(key)
        ocx = orect[0] + orect[2] / 2.0
        ocy = orect[1] + orect[3] / 2.0
        entry = {'name': name, 'outline': {'file': outline_name(key), 'width': orect[2], 'height': orect[3]},
                 'pieces': []}
        for i, r in enumerate(rects):
            entry['pieces'].append({
                'file': '%d_%d.png' % (key, i + 1), 'width': r[2], 'height': r[3],
                'offsetX': r[0] + r[2] / 2.0 - ocx, 'offsetY': r[1] + r[3] / 2.0 - ocy,
                'topLeftX': r[0] - orect[0], 'topLeftY': r[1] - orect[1]})
        out['finds'][str(key)] = entry
    return out


# ---------------------------------------------------------------- art

def details(ctx, key, idx):
    """Painted decoration of the whole figure; the caller clips to one piece."""
    lw = W * 0.7
    if key == 1:
        for y in range(90, 300, 34):
            line(ctx, [(130, y), (570, y)], lw * 1.6, darker(LAPIS, 0.1))
        for y in range(330, 700, 40):
            line(ctx, [(60, y), (640, y)], lw * 2.2, GOLD)
        # face
        for s in (-1, 1):
            cx = 350 + s * 48
            ctx.new_path(); ellipse_path(ctx, cx, 385, 30, 17)
            ctx.set_source_rgb(*WHITE); ctx.fill_preserve(); ctx.set_source_rgb(*INK); ctx.set_line_width(lw); ctx.stroke()
            dot(ctx, cx, 386, 11, INK)
            line(ctx, [(cx - 36, 352), (cx + 34, 350)], lw * 2, LAPIS)
            line(ctx, [(cx + s * 30, 388), (cx + s * 56, 396)], lw * 1.5, LAPIS)
        line(ctx, [(350, 400), (342, 452), (358, 458)], lw, darker(GOLD, 0.4))
        line(ctx, [(318, 492), (350, 504), (382, 492)], lw * 1.2, darker(RED, 0.1), smooth=True)
        dot(ctx, 350, 122, 22, RED)
        line(ctx, [(350, 145), (350, 180)], lw * 2, RED)
        for y in range(560, 690, 22):
            line(ctx, [(300, y), (400, y)], lw, GOLD)
        for i, c in enumerate([GOLD, RED, LAPIS, GOLD]):
            ctx.new_path(); smooth_path(ctx, [(70 + i * 8, 712 + i * 30), (350, 740 + i * 30), (630 - i * 8, 712 + i * 30)], False)
            ctx.set_source_rgb(*c); ctx.set_line_width(14); ctx.stroke()
    elif key == 2:
        for s in (-1, 1):
            for j in range(5):
                x = 500 + s * (130 + j * 70)
                line(ctx, [(x, 260 + j * 6), (500 + s * (150 + j * 68), 400 - j * 14)], lw, lighter(LAPIS, 0.45))
        line(ctx, [(500, 230), (500, 530)], lw, INK)
        for s in (-1, 1):
            dot(ctx, 500 + s * 32, 168, 10, INK)
        dot(ctx, 482, 52, 14, lighter(RED, 0.5))
    elif key == 3:
        for y, c in ((120, INK), (230, IVORY), (420, IVORY), (600, INK)):
            line(ctx, [(40, y), (560, y)], lw * 2.2, c)
        for i in range(6):
            x = 90 + i * 84
            ctx.new_path(); poly_path(ctx, [(x, 380), (x + 40, 330), (x + 80, 380)], False)
            ctx.set_source_rgb(*INK); ctx.set_line_width(lw * 1.4); ctx.stroke()
            dot(ctx, x + 40, 455, 12, IVORY)
        for i in range(5):
            dot(ctx, 150 + i * 75, 640, 10, IVORY)
    elif key == 4:
        for s in (-1, 1):
            ctx.new_path(); ellipse_path(ctx, 250 + s * 36, 175, 16, 12)
            ctx.set_source_rgb(*GOLD); ctx.fill()
            dot(ctx, 250 + s * 36, 175, 6, INK)
            line(ctx, [(250 + s * 14, 222), (250 + s * 70, 212)], lw * 0.8, lighter(STONE_DARK, 0.4))
        dot(ctx, 250, 205, 9, INK)
        ctx.new_path(); ctx.arc(250, 330, 22, 0, 2 * math.pi); ctx.set_source_rgb(*GOLD); ctx.fill()
        line(ctx, [(190, 300), (250, 320), (310, 300)], lw * 2, GOLD, smooth=True)
        line(ctx, [(160, 560), (200, 700)], lw, lighter(STONE_DARK, 0.3))
        line(ctx, [(340, 560), (300, 700)], lw, lighter(STONE_DARK, 0.3))
        for i in range(6):
            dot(ctx, 110 + i * 56, 806, 10, LAPIS)
    elif key == 5:
        for s in (-1, 1):
            dot(ctx, 250 + s * 40, 250, 10, GOLD)
        line(ctx, [(228, 300), (250, 320), (272, 300)], lw, INK)
        for y in range(520, 740, 46):
            line(ctx, [(120, y), (300, y)], lw, BROWN)
        for i in range(4):
            ctx.new_path(); rrect_path(ctx, 320, 510 + i * 50, 40, 30, 6); ctx.set_source_rgb(*TURQUOISE); ctx.fill()
        line(ctx, [(80, 470), (420, 470)], lw * 2, TURQUOISE)
    elif key == 6:
        import random as _r
        r = _r.Random(6)
        for row in range(6):
            y = 140 + row * 66
            x = 180
            while x < 830:
                k = r.randint(0, 3)
                c = [INK, RED, INK, darker(OCHRE, 0.3)][k]
                if k == 0:
                    ctx.new_path(); ellipse_path(ctx, x + 14, y, 12, 18); ctx.set_source_rgb(*c); ctx.set_line_width(lw); ctx.stroke()
                elif k == 1:
                    line(ctx, [(x, y + 16), (x + 14, y - 16), (x + 28, y + 16)], lw, c)
                elif k == 2:
                    line(ctx, [(x, y - 14), (x + 28, y - 14), (x + 28, y + 14)], lw, c)
                else:
                    line(ctx, [(x, y), (x + 10, y - 14), (x + 20, y + 14), (x + 30, y)], lw, c)
                x += 50 + r.randint(0, 20)
        for x in (96, 914):
            for y in (60, 560):
                pass
    elif key == 7:
        dot(ctx, 450, 295, 40, INK)
        dot(ctx, 470, 275, 14, WHITE)
    elif key == 8:
        for y in range(420, 600, 40):
            line(ctx, [(110, y), (470, y)], lw, lighter(RED, 0.25))
        for i in range(7):
            dot(ctx, 120 + i * 56, 646, 12, LAPIS)
        dot(ctx, 108, 320, 8, INK)
    elif key == 9:
        for y in (388, 560, 700):
            line(ctx, [(150, y), (350, y)], lw * 1.3, darker(GOLD, 0.25))
        dot(ctx, 250, 382, 16, TURQUOISE)
    elif key == 10:
        for s in (-1, 1):
            ctx.new_path(); ellipse_path(ctx, 250 + s * 40, 210, 22, 14)
            ctx.set_source_rgb(*WHITE); ctx.fill_preserve(); ctx.set_source_rgb(*INK); ctx.set_line_width(lw); ctx.stroke()
            dot(ctx, 250 + s * 40, 211, 8, INK)
            line(ctx, [(250 + s * 14, 186), (250 + s * 66, 182)], lw * 1.6, LAPIS)
        line(ctx, [(226, 280), (250, 290), (274, 280)], lw, RED, smooth=True)
        for s in (-1, 1):
            for x in range(150, 360, 26):
                line(ctx, [(x, 90 + abs(x - 250) * 0.3), (x + s * 0, 330)], lw * 0.8, darker(GOLD, 0.18))
        line(ctx, [(140, 430), (360, 470)], lw * 3, GOLD)
        line(ctx, [(360, 430), (140, 470)], lw * 3, GOLD)
        for y in range(560, 720, 36):
            line(ctx, [(90, y), (410, y)], lw * 1.6, LAPIS)
        for y in range(750, 900, 40):
            line(ctx, [(120, y), (380, y)], lw * 1.6, GOLD)
    elif key == 11:
        for x in range(280, 740, 40):
            line(ctx, [(x, 392), (x + 6, 472)], lw * 0.8, darker(WOOD, 0.25))
        line(ctx, [(260, 420), (740, 420)], lw * 1.4, RED)
        line(ctx, [(500, 74), (500, 250)], lw * 1.5, BROWN)
        for i in range(4):
            ctx.new_path(); rrect_path(ctx, 402 + i * 54, 290, 36, 56, 8); ctx.set_source_rgb(*darker(OCHRE, 0.35)); ctx.fill()
        for x in (70, 930):
            dot(ctx, x, 160, 14, TURQUOISE)
    elif key == 12:
        ctx.new_path(); ellipse_path(ctx, 350, 150, 18, 18); ctx.set_source_rgb(*WHITE); ctx.fill()
        dot(ctx, 354, 152, 9, INK)
        ctx.new_path(); poly_path(ctx, [(392, 140), (430, 170), (392, 196)]); ctx.set_source_rgb(*GOLD); ctx.fill_preserve()
        ctx.set_source_rgb(*INK); ctx.set_line_width(lw); ctx.stroke()
        line(ctx, [(330, 180), (310, 240)], lw * 1.6, INK)
        for j in range(5):
            line(ctx, [(330 + j * 30, 340 + j * 30), (400 + j * 20, 600)], lw, lighter(LAPIS, 0.4))
        for y in range(300, 560, 36):
            line(ctx, [(230, y), (300, y + 10)], lw, darker(GOLD, 0.2))
        for i in range(5):
            dot(ctx, 190 + i * 64, 760, 12, GOLD)
    elif key == 13:
        for r in range(230, 430, 40):
            ctx.new_path(); ctx.arc(450, 60, r, math.radians(16), math.radians(164))
            ctx.set_source_rgb(*darker(GOLD, 0.3)); ctx.set_line_width(lw); ctx.stroke()
        for a in range(20, 162, 6):
            t = math.radians(a)
            dot(ctx, 450 + math.cos(t) * 410, 60 + math.sin(t) * 410, 9, RED)
            dot(ctx, 450 + math.cos(t) * 250, 60 + math.sin(t) * 250, 6, IVORY)
    elif key == 14:
        for y in range(90, 300, 30):
            line(ctx, [(650, y), (870, y)], lw * 1.6, LAPIS)
        ctx.new_path(); ellipse_path(ctx, 756, 190, 62, 80); ctx.set_source_rgb(*SAND_DARK); ctx.fill()
        for s in (-1, 1):
            dot(ctx, 756 + s * 26, 180, 10, INK)
        line(ctx, [(740, 234), (756, 242), (772, 234)], lw, INK, smooth=True)
        line(ctx, [(300, 320), (300, 470)], lw, darker(SAND_DARK, 0.2))
        line(ctx, [(700, 470), (700, 540)], lw, darker(SAND_DARK, 0.25))
        line(ctx, [(800, 470), (800, 540)], lw, darker(SAND_DARK, 0.25))
        line(ctx, [(90, 573), (970, 573)], lw, darker(STONE, 0.2))


def render_piece(ctx, key, idx, shapes, color, fill_only=False):
    ctx.save()
    ctx.new_path()
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    shapes_path(ctx, shapes)
    x0, y0, x1, y1 = ctx.path_extents()
    soft_fill(ctx, color, x0, y0, x1, y1, 0.3, 0.25)
    ctx.clip()
    details(ctx, key, idx)
    blob_highlight(ctx, x0 + (x1 - x0) * 0.3, y0 + (y1 - y0) * 0.25, (x1 - x0) * 0.3, (y1 - y0) * 0.2, 0.3)
    ctx.restore()
    ctx.new_path()
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    shapes_path(ctx, shapes)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(W)
    ctx.stroke()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def render_figure(key, ctx):
    """Whole find in figure space (caller sets the transform)."""
    _, pieces = FINDS[key]
    for i, (sh, col) in enumerate(pieces):
        render_piece(ctx, key, i, sh, col)


def render_outline(key, ctx):
    """The place where the pieces go: a dusty silhouette with dashed joints."""
    _, pieces = FINDS[key]
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    for sh, _ in pieces:
        ctx.new_path(); shapes_path(ctx, sh)
        ctx.set_source_rgb(*darker(SAND_DARK, 0.45)); ctx.set_line_width(W * 2.2); ctx.stroke()
    for sh, _ in pieces:
        ctx.new_path(); shapes_path(ctx, sh)
        ctx.set_source_rgb(*mix(SAND_DARK, BROWN, 0.25)); ctx.fill()
    for sh, _ in pieces:
        ctx.new_path(); shapes_path(ctx, sh)
        ctx.set_source_rgba(*lighter(SAND, 0.2), 0.9); ctx.set_line_width(W * 0.7)
        ctx.set_dash([W * 2.5, W * 2])
        ctx.stroke()
    ctx.set_dash([])
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def build(out_images, manifest_path):
    for key in sorted(FINDS):
        _, pieces = FINDS[key]
        orect, rects = find_layout(key)
        s, ctx = surface(orect[2], orect[3])
        ctx.translate(-orect[0], -orect[1])
        render_outline(key, ctx)
        save_png(s, os.path.join(out_images, outline_name(key)))
        for i, (sh, col) in enumerate(pieces):
            r = rects[i]
            s, ctx = surface(r[2], r[3])
            ctx.translate(-r[0], -r[1])
            render_piece(ctx, key, i, sh, col)
            save_png(s, os.path.join(out_images, '%d_%d.png' % (key, i + 1)))
    with open(manifest_path, 'w') as f:
        json.dump(manifest(), f, indent=1, sort_keys=True)
        f.write('\n')


def figure_image(key, size, black=False):
    """The assembled find fitted into a size x size square (map pawns)."""
    orect, _ = find_layout(key)
    s, ctx = surface(size, size)
    k = min(size / orect[2], size / orect[3]) * 0.92
    ctx.translate(size / 2, size / 2)
    ctx.scale(k, k)
    ctx.translate(-(orect[0] + orect[2] / 2), -(orect[1] + orect[3] / 2))
    if black:
        _, pieces = FINDS[key]
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        for sh, _ in pieces:
            ctx.new_path(); shapes_path(ctx, sh)
            ctx.set_source_rgb(0.12, 0.08, 0.06); ctx.set_line_width(W * 1.6); ctx.stroke_preserve(); ctx.fill()
    else:
        render_figure(key, ctx)
    return s
