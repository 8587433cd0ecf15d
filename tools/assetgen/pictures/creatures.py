"""Frames of the dig-site creatures and of the menu camel (sheet frames, not files)."""
import math

from draw import *  # noqa: F401,F403
from blocks import FRAMES
from characters import camel, camel_frames, CAMEL_SIZE, SKIN

L = LINE * 1.2
SCORP = (0.80, 0.45, 0.20)
BEETLE = (0.15, 0.55, 0.52)
SPIDER = (0.35, 0.28, 0.40)
CROC = (0.35, 0.62, 0.30)
WRAP = (0.93, 0.89, 0.76)
SNAKE = (0.55, 0.70, 0.25)


def legs(ctx, cx, cy, n, spread, length, phase, color, width):
    for side in (-1, 1):
        for i in range(n):
            y = cy + (i - (n - 1) / 2) * spread
            sw = math.sin(phase * math.pi / 2 + i * 1.3 + (0 if side > 0 else math.pi)) * 0.35
            a = (0.15 + (i - (n - 1) / 2) * 0.35 + sw)
            x1 = cx + side * length * 0.55 * math.cos(a)
            y1 = y - length * 0.3 * math.sin(a)
            x2 = cx + side * length * math.cos(a * 0.8)
            y2 = y1 + length * 0.35
            line(ctx, [(cx, y), (x1, y1), (x2, y2)], width + LINE * 1.2, INK)
            line(ctx, [(cx, y), (x1, y1), (x2, y2)], width, color)


def scorpion(ph):
    s, ctx = surface(240, 300)
    legs(ctx, 120, 150, 4, 26, 95, ph, darker(SCORP, 0.1), 10)
    for side in (-1, 1):       # claws
        sw = math.sin(ph * math.pi / 2) * 6 * side
        line(ctx, [(120 + side * 20, 110), (120 + side * 60, 70 + sw), (120 + side * 62, 40)], 12 + LINE * 1.2, INK)
        line(ctx, [(120 + side * 20, 110), (120 + side * 60, 70 + sw), (120 + side * 62, 40)], 12, SCORP)
        blob(ctx, [('ellipse', 120 + side * 62, 34, 20, 26)], SCORP, L)
    for i, y in enumerate((200, 228, 252, 272)):  # tail segments curling back
        blob(ctx, [('circle', 120 + math.sin(ph + i) * 3, y, 20 - i * 2)], SCORP, L, highlight=False)
    blob(ctx, [('ellipse', 120, 150, 44, 62)], SCORP, L)
    eye(ctx, 104, 108, 9, False, L * 0.6)
    eye(ctx, 136, 108, 9, False, L * 0.6)
    return s


def scarab(ph):
    s, ctx = surface(200, 240)
    legs(ctx, 100, 130, 3, 34, 80, ph, INK, 8)
    blob(ctx, [('ellipse', 100, 138, 56, 70)], BEETLE, L)
    line(ctx, [(100, 80), (100, 206)], L, INK)
    blob(ctx, [('ellipse', 100, 62, 34, 24)], darker(BEETLE, 0.2), L)
    eye(ctx, 86, 56, 8, False, L * 0.6)
    eye(ctx, 114, 56, 8, False, L * 0.6)
    return s


def spider(ph):
    s, ctx = surface(240, 240)
    legs(ctx, 120, 120, 4, 18, 110, ph, SPIDER, 8)
    blob(ctx, [('circle', 120, 140, 52)], SPIDER, L)
    blob(ctx, [('circle', 120, 80, 30)], darker(SPIDER, 0.1), L)
    eye(ctx, 108, 74, 10, False, L * 0.6)
    eye(ctx, 132, 74, 10, False, L * 0.6)
    dot(ctx, 120, 150, 12, RED)
    return s


def egyptian(step, hit=False, hurry=False):
    """Side view walking to the right; 300 x 520."""
    s, ctx = surface(300, 520)
    sw = [0.35, 0.0, -0.35, 0.0][step % 4]
    if hurry:
        sw = [0.55, -0.55][step % 2]
    for k, c in ((1, darker(SKIN, 0.15)), (-1, SKIN)):
        a = sw * k
        hx, hy = 150, 330
        fx, fy = hx + math.sin(a) * 150, hy + math.cos(a) * 150
        line(ctx, [(hx, hy), (fx, fy)], 30 + L, INK)
        line(ctx, [(hx, hy), (fx, fy)], 30, c)
        blob(ctx, [('ellipse', fx + 14, fy + 8, 26, 12)], BROWN, L * 0.8, highlight=False)
    blob(ctx, [('poly', [(100, 250), (200, 250), (220, 360), (80, 360)])], IVORY, L)
    blob(ctx, [('rrect', 112, 140, 76, 120, 30)], SKIN, L)
    blob(ctx, [('smooth', [(96, 150), (204, 150), (190, 190), (110, 190)], 0.3)], TURQUOISE, L)
    for k in (1, -1):
        a = -sw * k * 0.8 + (1.9 if hit else 0)
        line(ctx, [(150, 170), (150 + math.sin(a) * 100, 170 + math.cos(a) * 100)], 22 + L, INK)
        line(ctx, [(150, 170), (150 + math.sin(a) * 100, 170 + math.cos(a) * 100)], 22, SKIN)
    blob(ctx, [('circle', 160, 92, 54)], SKIN, L)
    blob(ctx, [('smooth', [(100, 80), (150, 30), (210, 50), (200, 90), (150, 70), (120, 140), (100, 130)], 0.3)], LAPIS, L)
    eye(ctx, 182, 88, 16 if hit else 11, False, L * 0.7)
    if hit:
        blob(ctx, [('ellipse', 190, 124, 12, 16)], darker(RED, 0.3), L * 0.7, highlight=False)
    else:
        line(ctx, [(176, 122), (192, 126), (204, 118)], L * 0.8, INK, smooth=True)
    return s


def crocodile(open_, hit=False):
    """Head peeking up from the lower left; 340 x 460, snout up."""
    s, ctx = surface(340, 460)
    a = open_ * 0.35
    blob(ctx, [('smooth', [(60, 460), (70, 280), (120, 200), (230, 200), (280, 280), (290, 460)], 0.4)], CROC, L)
    # lower jaw and upper jaw open around the hinge
    for k, col in ((1, lighter(CROC, 0.15)), (-1, CROC)):
        ctx.save(); ctx.translate(175, 240); ctx.rotate(k * a * 0.5)
        jaw = [(-60, 0), (-50, -170), (-20, -200), (20, -200), (50, -170), (60, 0)]
        blob(ctx, [('smooth', jaw, 0.3)], col, L)
        for i in range(4):
            y = -40 - i * 38
            ctx.new_path(); poly_path(ctx, [(-48 + i * 2, y), (-36, y - 14), (-30 + i * 2, y)]); ctx.set_source_rgb(*WHITE); ctx.fill_preserve()
            ctx.set_source_rgb(*INK); ctx.set_line_width(3); ctx.stroke()
        ctx.restore()
    for x in (110, 240):
        blob(ctx, [('circle', x, 250, 34)], CROC, L)
        if hit:
            line(ctx, [(x - 16, 234), (x + 16, 266)], L, INK); line(ctx, [(x + 16, 234), (x - 16, 266)], L, INK)
        else:
            eye(ctx, x, 248, 20, False, L * 0.8)
    return s


def mummy(step, hit=False):
    s, ctx = surface(320, 500)
    wave = [0.0, 0.4, 0.8, 0.4][step % 4]
    for k in (1, -1):
        a = 1.4 + (wave if k > 0 else 0.2) + (0.6 if hit else 0)
        x0 = 160 + k * 70
        line(ctx, [(x0, 200), (x0 + k * math.sin(a) * 110, 200 - math.cos(a) * 110)], 40 + L, INK)
        line(ctx, [(x0, 200), (x0 + k * math.sin(a) * 110, 200 - math.cos(a) * 110)], 40, WRAP)
    blob(ctx, [('rrect', 80, 160, 160, 340, 60)], WRAP, L)
    blob(ctx, [('circle', 160, 110, 74)], WRAP, L)
    ctx.save(); ctx.new_path(); rrect_path(ctx, 80, 160, 160, 340, 60); ellipse_path(ctx, 160, 110, 74, 74); ctx.clip()
    for i in range(12):
        y = 60 + i * 38
        line(ctx, [(60, y), (260, y + 18 * (1 if i % 2 else -1))], 4, darker(WRAP, 0.25))
    ctx.restore()
    ctx.new_path(); rrect_path(ctx, 104, 88, 112, 40, 18); ctx.set_source_rgb(*darker(WRAP, 0.6)); ctx.fill()
    r = 16 if hit else 11
    for x in (136, 184):
        eye(ctx, x, 108, r, False, L * 0.7)
    if hit:
        blob(ctx, [('ellipse', 160, 150, 14, 18)], darker(RED, 0.3), L * 0.7, highlight=False)
    return s


def snake(step, hit=False):
    s, ctx = surface(220, 500)
    ph = step * math.pi / 2
    pts = [(110 + math.sin(ph + i * 0.9) * 40, 480 - i * 46) for i in range(9)]
    ctx.new_path(); smooth_path(ctx, pts, False)
    ctx.set_source_rgb(*INK); ctx.set_line_width(58 + L * 2); ctx.stroke()
    ctx.new_path(); smooth_path(ctx, pts, False)
    ctx.set_source_rgb(*SNAKE); ctx.set_line_width(58); ctx.stroke()
    ctx.new_path(); smooth_path(ctx, pts, False)
    ctx.set_source_rgb(*GOLD); ctx.set_dash([14, 30]); ctx.set_line_width(20); ctx.stroke(); ctx.set_dash([])
    hx, hy = pts[-1]
    blob(ctx, [('ellipse', hx, hy - 20, 56, 44)], SNAKE, L)
    if hit:
        for x in (hx - 22, hx + 22):
            line(ctx, [(x - 10, hy - 34), (x + 10, hy - 14)], L, INK); line(ctx, [(x + 10, hy - 34), (x - 10, hy - 14)], L, INK)
    else:
        eye(ctx, hx - 22, hy - 26, 12, False, L * 0.6)
        eye(ctx, hx + 22, hy - 26, 12, False, L * 0.6)
        if step % 2 == 0:
            line(ctx, [(hx, hy + 20), (hx, hy + 44), (hx - 8, hy + 54)], 5, RED)
            line(ctx, [(hx, hy + 44), (hx + 8, hy + 54)], 5, RED)
    return s


_dig = {}
for i in range(4):
    _dig['anim_scorpione_%02d.png' % (i + 1)] = (lambda i: lambda: scorpion(i))(i)
    _dig['anim_scarabeo_%02d.png' % (i + 1)] = (lambda i: lambda: scarab(i))(i)
    _dig['anim_ragno_%02d.png' % (i + 1)] = (lambda i: lambda: spider(i))(i)
    _dig['anim_mummia_%02d.png' % (i + 1)] = (lambda i: lambda: mummy(i))(i)
    _dig['anim_serpente_%02d.png' % (i + 1)] = (lambda i: lambda: snake(i))(i)
for i in range(3):
    _dig['anim_egiziano_%02d.png' % (i + 1)] = (lambda i: lambda: egyptian(i))(i)
    _dig['anim_coccodrillo_%02d.png' % (i + 1)] = (lambda i: lambda: crocodile(i / 2.0))(i)
_dig['anim_egiziano_04.png'] = lambda: egyptian(1, hit=True)
_dig['anim_egiziano_05.png'] = lambda: egyptian(0, hit=True, hurry=True)
_dig['anim_egiziano_06.png'] = lambda: egyptian(1, hit=True, hurry=True)
_dig['anim_coccodrillo_colpito.png'] = lambda: crocodile(1.0, hit=True)
_dig['anim_mummia_colpito.png'] = lambda: mummy(1, hit=True)
_dig['anim_serpente_colpito.png'] = lambda: snake(1, hit=True)
FRAMES['DigAnimEgypt'] = _dig

DIG_ANIMATIONS = {
    'Scorpione': (['anim_scorpione_%02d.png' % i for i in (1, 2, 3, 4)], 0.1, 1),
    'Scarabeo': (['anim_scarabeo_%02d.png' % i for i in (1, 2, 3, 4)], 0.1, 1),
    'Ragno': (['anim_ragno_%02d.png' % i for i in (1, 2, 3, 4)], 0.1, 1),
    'Egiziano': (['anim_egiziano_%02d.png' % i for i in (1, 2, 3, 2)], 0.3, 1),
    'EgizianoColpito': (['anim_egiziano_%02d.png' % i for i in (5, 6)], 0.15, 1),
    'Coccodrillo': (['anim_coccodrillo_%02d.png' % i for i in (1, 2, 3, 2, 1, 2, 3, 2, 1, 2, 3, 2, 1)], 0.3, 1),
    'Mummia': (['anim_mummia_%02d.png' % i for i in (1, 2, 3, 4, 3, 2, 1)], 0.2, 1),
    'Serpente': (['anim_serpente_%02d.png' % i for i in (1, 2, 3, 4, 3, 2)], 0.25, 1),
}

# camel frames share the picture size of main_cammello.png
_cam = {}
_chew, _sur = camel_frames()


def _camel_frame(kw):
    def f():
        s, ctx = surface(*CAMEL_SIZE)
        camel(ctx, **kw)
        return s
    return f


for i, kw in enumerate(_chew):
    _cam['cammello_mastica_%02d.png' % (i + 1)] = _camel_frame(kw)
for i, kw in enumerate(_sur):
    _cam['cammello_sorpresa_%02d.png' % (i + 1)] = _camel_frame(kw)
FRAMES['Cammello_Sheet'] = _cam

CAMEL_ANIMATIONS = {
    'Cammello_SheetAnimations.plist': {'Cammello_mastica': (
        ['cammello_mastica_%02d.png' % i for i in (1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 7, 1)], 0.1, 1)},
    'CammelloSorpresa_SheetAnimations.plist': {'Cammello_sorpresa': (
        ['cammello_sorpresa_%02d.png' % i for i in (1, 2, 3, 4, 3, 4, 3, 4, 5, 6, 7, 8)] + ['cammello_mastica_01.png'], 0.05, 1)},
}
