#!/usr/bin/python3
"""Draws every picture of the default pack: images, sprite sheets, animations, particles, logo.

    /usr/bin/python3 tools/assetgen/pictures/generate.py --out assets

Needs python3-cairo, python3-pil, pngquant and the fonts fonts-leckerli-one, fonts-dejavu and
fonts-wqy-microhei (Debian packages). The output is byte-identical from run to run.
"""
import argparse
import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import draw  # noqa: E402
import objects  # noqa: E402,F401
import characters  # noqa: E402,F401
import blocks  # noqa: E402
import creatures  # noqa: E402
import sceneries  # noqa: E402
import finds  # noqa: E402
import logo  # noqa: E402
import particles  # noqa: E402
import sheets  # noqa: E402
import contact  # noqa: E402

PICS = objects.PICS
OUT = {}


def _pedina(key, black):
    return finds.figure_image(key, 170, black)


for _k in finds.FINDS:
    PICS['pedina_%d.png' % _k] = (lambda k: (lambda: _pedina(k, False)))(_k)
    PICS['pedina_black_%d.png' % _k] = (lambda k: (lambda: _pedina(k, True)))(_k)


def _sparkle(i):
    import math
    s, ctx = draw.surface(96, 96)
    r = 20 + i * 12
    ctx.new_path()
    draw.smooth_path(ctx, characters.star_path(ctx, 48, 48, r, r * 0.25, 4, i * 0.3), True, 0.1)
    ctx.set_source_rgba(1, 1, 0.85, 0.9 - i * 0.2)
    ctx.fill()
    return s


SHEETS = {
    'Montagna': blocks.FRAMES['Montagna'],
    'Terreno': blocks.FRAMES['Terreno'],
    'Piramide': blocks.FRAMES['Piramide'],
    'Sfinge': blocks.FRAMES['Sfinge'],
    'DigAnimEgypt_Sheet': blocks.FRAMES['DigAnimEgypt'],
    'Cammello_Sheet': blocks.FRAMES['Cammello_Sheet'],
    'brovine_animazioni': {'brovine_scintilla_%02d.png' % (i + 1): (lambda i: (lambda: _sparkle(i)))(i) for i in range(3)},
}


def task(job):
    try:
        return _task(job)
    except Exception as e:  # report every broken picture in one run, then fail
        import traceback
        return 'FAILED %s: %s\n%s' % (job[1], e, traceback.format_exc(limit=-2))


def _task(job):
    kind, name = job
    d = OUT['dir']
    if kind == 'png':
        draw.save_png(PICS[name](), os.path.join(d, 'images', name))
    elif kind == 'jpg':
        draw.save_jpg(sceneries.JPG[name](), os.path.join(d, 'images', name), 85)
    elif kind == 'sheet':
        frames = {k: f() for k, f in SHEETS[name].items()}
        sheets.write_sheet(os.path.join(d, 'sheets'), name, frames)
    elif kind == 'finds':
        finds.build(os.path.join(d, 'images'), os.path.join(HERE, 'finds_manifest.json'))
    elif kind == 'logo':
        logo.build(os.path.join(d, 'logo'))
        logo.build_titles(os.path.join(d, 'logo'))
    return name


def write_animation_files(d):
    sd = os.path.join(d, 'sheets')
    sheets.write_animations(os.path.join(sd, 'DigAnimEgypt_SheetAnimations.plist'), creatures.DIG_ANIMATIONS,
                            ['DigAnimEgypt_Sheet.plist'])
    for fname, anims in creatures.CAMEL_ANIMATIONS.items():
        sheets.write_animations(os.path.join(sd, fname), anims, ['Cammello_Sheet.plist'])
    # idle animations of puzzle pieces: none of the finds has one; the file names the sparkle frames
    sheets.write_animations(os.path.join(sd, 'animazioni.plist'),
                            {'brovine_scintilla_anim': (['brovine_scintilla_%02d.png' % i for i in (1, 2, 3, 2)], 0.1, 1)},
                            ['brovine_animazioni.plist'])
    particles.build(sd)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', default='assets')
    ap.add_argument('--jobs', type=int, default=os.cpu_count() or 4)
    ap.add_argument('--only', default='', help='comma-separated picture names (for quick looks)')
    args = ap.parse_args()
    OUT['dir'] = args.out
    for sub in ('images', 'sheets', 'logo'):
        os.makedirs(os.path.join(args.out, sub), exist_ok=True)
    jobs = [('sheet', n) for n in SHEETS] + [('finds', 'finds'), ('logo', 'logo')]
    jobs += [('jpg', n) for n in sorted(sceneries.JPG)] + [('png', n) for n in sorted(PICS)]
    if args.only:
        want = set(args.only.split(','))
        jobs = [j for j in jobs if j[1] in want]
    with multiprocessing.get_context('fork').Pool(args.jobs) as pool:
        failed = [r for r in pool.imap_unordered(task, jobs) if r.startswith('FAILED')]
    for f in failed:
        print(f, file=sys.stderr)
    if failed:
        sys.exit(1)
    if not args.only:
        write_animation_files(args.out)
        contact.build(args.out, os.path.join(args.out, '..', 'docs', 'contact-sheet.png'))


if __name__ == '__main__':
    main()
