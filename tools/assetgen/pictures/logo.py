"""The splash logo (our small skeletal format, see LOGO_FORMAT.md) and the localised title pictures."""
import json
import math
import os

import cairo

from draw import *  # noqa: F401,F403
import draw

LETTERS = 'DUNEDIG'


def _regions():
    """name -> (w, h, painter(ctx, w, h))."""
    regs = {}

    def sun_p(ctx, w, h):
        blob(ctx, [('circle', w / 2, h / 2, w / 2 - 8)], (1.0, 0.84, 0.3), LINE * 1.4)
        eye(ctx, w * 0.38, h * 0.45, 16, False, LINE)
        eye(ctx, w * 0.62, h * 0.45, 16, False, LINE)
        line(ctx, [(w * 0.36, h * 0.64), (w * 0.5, h * 0.72), (w * 0.64, h * 0.64)], LINE * 1.2, INK, smooth=True)
    regs['sun'] = (260, 260, sun_p)

    def rays_p(ctx, w, h):
        c = w / 2
        for i in range(12):
            a = i * math.pi / 6
            pts = [(c + math.cos(a - 0.12) * 150, c + math.sin(a - 0.12) * 150), (c + math.cos(a) * 236, c + math.sin(a) * 236),
                   (c + math.cos(a + 0.12) * 150, c + math.sin(a + 0.12) * 150)]
            blob(ctx, [('poly', pts)], OCHRE, LINE, highlight=False)
    regs['rays'] = (480, 480, rays_p)

    def dune_p(ctx, w, h):
        blob(ctx, [('smooth', [(10, h - 10), (150, 60), (420, 20), (700, 70), (w - 10, h - 10)], 0.5)], SAND, LINE * 1.4)
        blob(ctx, [('poly', [(560, h - 40), (660, 90), (760, h - 40)])], SAND_LIGHT, LINE, highlight=False)
    regs['dune'] = (900, 260, dune_p)

    def pick_p(ctx, w, h):
        blob(ctx, [('rrect', w / 2 - 14, 40, 28, h - 50, 12)], WOOD, LINE)
        blob(ctx, [('smooth', [(10, 60), (w / 2, 20), (w - 10, 60), (w / 2, 56)], 0.3)], STONE, LINE)
    regs['pickaxe'] = (220, 300, pick_p)

    cols = [TERRACOTTA, OCHRE, TURQUOISE, LAPIS, TERRACOTTA, OCHRE, TURQUOISE]
    for i, ch in enumerate(LETTERS):
        def letter_p(ctx, w, h, ch=ch, c=cols[i]):
            text(ctx, ch, w / 2, h / 2, 170, 'Leckerli One', c, INK, LINE * 2.4)
        regs['letter%d' % i] = (150, 190, letter_p)
    return regs


def _atlas(regs):
    """Shelf layout of the regions in one picture."""
    order = sorted(regs, key=lambda n: (-regs[n][1], n))
    W = 1024
    x = y = 2
    shelf = 0
    place = {}
    for n in order:
        w, h, _ = regs[n]
        if x + w + 2 > W:
            x, y, shelf = 2, y + shelf + 2, 0
        place[n] = (x, y, w, h)
        x += w + 2
        shelf = max(shelf, h)
    return W, (y + shelf + 2 + 3) // 4 * 4, place


def build(out_logo):
    os.makedirs(out_logo, exist_ok=True)
    regs = _regions()
    W, H, place = _atlas(regs)
    s, ctx = surface(W, H)
    for n, (x, y, w, h) in place.items():
        ctx.save(); ctx.rectangle(x, y, w, h); ctx.clip(); ctx.translate(x, y)
        regs[n][2](ctx, w, h)
        ctx.restore()
    draw.save_png(s, os.path.join(out_logo, 'LogoSpine.png'))
    with open(os.path.join(out_logo, 'LogoSpine.atlas'), 'w') as f:
        f.write('LogoSpine.png\nsize %d %d\n' % (W, H))
        for n in sorted(place):
            f.write('%s %d %d %d %d\n' % ((n,) + place[n]))

    # Skeleton: y upwards, origin at the logo's centre.
    bones = [dict(name='root', parent=None, x=0, y=0, rotation=0, scaleX=1, scaleY=1),
             dict(name='dune', parent='root', x=0, y=-150, rotation=0, scaleX=1, scaleY=1),
             dict(name='sunrise', parent='root', x=0, y=60, rotation=0, scaleX=1, scaleY=1),
             dict(name='rays', parent='sunrise', x=0, y=0, rotation=0, scaleX=1, scaleY=1),
             dict(name='sun', parent='sunrise', x=0, y=0, rotation=0, scaleX=1, scaleY=1),
             dict(name='pickaxe', parent='root', x=330, y=-60, rotation=0, scaleX=1, scaleY=1)]
    for i in range(len(LETTERS)):
        x = -420 + i * 122 + (40 if i >= 4 else 0)
        bones.append(dict(name='letter%d' % i, parent='root', x=x, y=-250, rotation=0, scaleX=1, scaleY=1))
    slots = [dict(name='rays', bone='rays', region='rays'), dict(name='sun', bone='sun', region='sun'),
             dict(name='dune', bone='dune', region='dune'), dict(name='pickaxe', bone='pickaxe', region='pickaxe')]
    slots += [dict(name='letter%d' % i, bone='letter%d' % i, region='letter%d' % i) for i in range(len(LETTERS))]
    anim = {
        'dune': {'translate': [dict(time=0, x=0, y=-300), dict(time=0.4, x=0, y=0)],
                 'scale': [dict(time=0, x=0.6, y=0.2), dict(time=0.4, x=1.05, y=1.05), dict(time=0.55, x=1, y=1)]},
        'sunrise': {'translate': [dict(time=0, x=0, y=-260), dict(time=0.3, x=0, y=-260), dict(time=0.9, x=0, y=20),
                                  dict(time=1.05, x=0, y=0)],
                    'scale': [dict(time=0, x=0, y=0), dict(time=0.3, x=0, y=0), dict(time=0.9, x=1.1, y=1.1), dict(time=1.05, x=1, y=1)]},
        'rays': {'rotate': [dict(time=0, angle=0), dict(time=2.6, angle=-90)]},
        'pickaxe': {'rotate': [dict(time=0, angle=0), dict(time=1.0, angle=0), dict(time=1.2, angle=50), dict(time=1.4, angle=-10),
                               dict(time=1.6, angle=40), dict(time=1.8, angle=0)],
                    'scale': [dict(time=0, x=0, y=0), dict(time=0.8, x=0, y=0), dict(time=1.0, x=1, y=1)]},
    }
    for i in range(len(LETTERS)):
        t0 = 1.1 + i * 0.12
        anim['letter%d' % i] = {
            'translate': [dict(time=0, x=0, y=700), dict(time=t0, x=0, y=700), dict(time=t0 + 0.25, x=0, y=-20),
                          dict(time=t0 + 0.35, x=0, y=0)],
            'scale': [dict(time=t0 + 0.25, x=1.15, y=0.85), dict(time=t0 + 0.4, x=1, y=1)]}
    doc = {'skeleton': {'width': 1000, 'height': 760, 'atlas': 'LogoSpine.atlas'},
           'bones': bones, 'slots': slots,
           'animations': {'animation': {'duration': 2.6, 'bones': anim}}}
    with open(os.path.join(out_logo, 'LogoSpine.json'), 'w') as f:
        json.dump(doc, f, indent=1, sort_keys=True)
        f.write('\n')


TITLES = {
    'en': ('Little Archaeologist', 'Leckerli One'),
    'it': ('Piccolo Archeologo', 'Leckerli One'),
    'de': ('Kleiner Archäologe', 'Leckerli One'),
    'es': ('Pequeño Arqueólogo', 'Leckerli One'),
    'fr': ('Petit Archéologue', 'Leckerli One'),
    'pt': ('Pequeno Arqueólogo', 'Leckerli One'),
    'ru': ('Юный археолог', 'DejaVu Sans'),
    'ja': ('ちいさな考古学者', 'WenQuanYi Micro Hei'),
    'ko': ('꼬마 고고학자', 'WenQuanYi Micro Hei'),
    'zh': ('小小考古学家', 'WenQuanYi Micro Hei'),
}


def title_picture(code):
    """A cartouche with the game's name: shown on the menu and the map."""
    label, family = TITLES[code]
    w, h = 1400, 520
    s, ctx = surface(w, h)
    blob(ctx, [('rrect', 30, 120, w - 60, 360, 180)], darker(TERRACOTTA, 0.35), LINE * 1.4, highlight=False)
    blob(ctx, [('rrect', 30, 100, w - 60, 360, 180)], GOLD, LINE * 1.4)
    blob(ctx, [('rrect', 70, 136, w - 140, 288, 144)], TERRACOTTA, LINE)
    # the little pyramid and sun crest over the cartouche
    blob(ctx, [('circle', w / 2 + 90, 70, 50)], (1.0, 0.84, 0.3), LINE)
    blob(ctx, [('poly', [(w / 2 - 130, 112), (w / 2 - 20, 8), (w / 2 + 90, 112)])], SAND, LINE, highlight=False)
    bold = family == 'DejaVu Sans'
    size = 150
    tmp, tctx = surface(4, 4)
    tctx.select_font_face(family, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    tctx.set_font_size(size)
    tw = tctx.text_extents(label)[2]
    if tw > w - 220:
        size = size * (w - 220) / tw
    text(ctx, label, w / 2, 284, size, family, IVORY, INK, LINE * 2.2, bold=bold, shadow=(0, 8))
    return s


def build_titles(out_logo):
    for code in TITLES:
        draw.save_png(title_picture(code), os.path.join(out_logo, 'logo_%s.png' % code))
