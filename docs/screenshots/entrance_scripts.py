#!/usr/bin/env python3
"""Writes the entrance pages' screenshot scripts, entrance_<page>_script_<size>.txt, and the data
folders the later sites start from, entrance_<page>_data/.

Each script plays from the main menu to one site's entrance page (the pyramid of the first site
from a fresh data folder; the sphinx, the ground and the mountain of sites 2, 3 and 4 from a copy
of their data folder, in which the sites before them are complete and the pawn stands on them),
takes a screenshot of the page at its start, then one in mid-play: on the mountain and the ground
a few seconds of taps over the hole, with the blocks cracked and the debris of the last tap in
the air; on the pyramid and the sphinx two neighbouring bricks of the bottom row broken, taken
while the bricks above fall into the gap. The hole's place comes from the page's trace line of a
first run with the same seed (site_route.py); the bricks stand where their page builds them.

    docs/screenshots/entrance_scripts.py [--program build/app/dunedig]
"""
import argparse
import math
import os

import site_route

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SEED = 1
SIZES = [(1024, 768), (2048, 976)]
OPENED = 1.5       # after the page's line: its curtains have opened
TAP_EVERY = 0.4    # the pickaxe swings for 0.3 s
DEBRIS = 0.1       # after a tap: its dust and debris in the air

# page, word, sites complete before it, its site's trench where the map settles on the pawn
PAGES = [
    ('PiramidePageLayer', 'piramide', 0, {(1024, 768): (182, 140), (2048, 976): (231, 178)}),
    ('SfingePageLayer', 'sfinge', 1, {(1024, 768): (436, 132), (2048, 976): (554, 168)}),
    ('TerrenoPageLayer', 'terreno', 2, {(1024, 768): (317, 225), (2048, 976): (403, 286)}),
    ('MontagnaPageLayer', 'montagna', 3, {(1024, 768): (512, 267), (2048, 976): (726, 339)}),
]
OBELISK = {(1024, 768): (512, 315), (2048, 976): (1024, 400)}

# Where a wall's bricks stand (fractions of the screen, widths of a brick): the middle of the
# bottom row's first brick, the brick's half-extents, and which two bottom bricks to break.
WALLS = {
    'piramide': {'first_x': (0.005, 0.0), 'half': (0.075, 0.1), 'pair': (3, 4)},
    'sfinge': {'first_x': (0.0, -1.0), 'half': (0.1225, 0.0936), 'pair': (2, 3)},
}
BOTTOM_ROW_Y = 0.1
PICTURE_OVER_BODY = 2.05


def data_folder(word, completed):
    """The data folder of a game with sites 1..completed complete, as the game stores it."""
    folder = os.path.join(HERE, 'entrance_%s_data' % word)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'found_file.xml'), 'w') as f:
        f.write('<?xml version="1.0"?>\n<oggetti>\n')
        for key in range(1, 15):
            f.write('\t<obj id="%d" found="%d" />\n' % (key, 1 if key <= completed else 0))
        f.write('</oggetti>\n')
    with open(os.path.join(folder, 'UserDefault.xml'), 'w') as f:
        f.write('<?xml version="1.0"?>\n<userDefault version="1">\n'
                '  <entry key="LAST_VERSION_INSTALLED" type="string" value="0.1.0" />\n'
                '  <entry key="POS_PEDINA" type="int" value="%d" />\n'
                '  <entry key="UDEF_FIRSTRUN" type="bool" value="false" />\n'
                '</userDefault>\n' % completed)
    return folder


def tap(t, x, y):
    return ['%.2f down 0 %.0f %.0f' % (t, x, y), '%.2f up 0' % (t + 0.05)]


def bottom_brick(word, size, j):
    W, H = size
    wall = WALLS[word]
    width = PICTURE_OVER_BODY * wall['half'][0] * W
    fraction, widths = wall['first_x']
    return fraction * W + (widths + j) * width, BOTTOM_ROW_Y * H


def breaking_the_pair(program, size, word, way, start, data):
    """Taps on the two bottom bricks, each until it breaks (a first run's trace tells when), and
    the time the second one broke."""
    first, second = (bottom_brick(word, size, j) for j in WALLS[word]['pair'])
    taps = []
    t = start
    for target in (first, second):
        for _ in range(7):  # a brick of four stages breaks after at most 7 taps
            taps += tap(t, *target)
            t += TAP_EVERY
        events = site_route.run(program, size, SEED, way + taps, t + 1.0, data)
        broken = [e['t'] for e in events if e.get('type') == 'block-broken']
        if not broken:
            raise SystemExit('entrance_scripts: a bottom brick did not break at %dx%d' % size)
        # The taps after the break would land in the gap: leave them out.
        taps = [l for l in taps if float(l.split()[0]) <= broken[-1]]
        t = broken[-1] + TAP_EVERY
    return taps, broken[-1]


def script_for(program, size, page, word, completed, trench):
    name = '%dx%d' % size
    data = data_folder(word, completed) if completed else None
    way = tap(12.0, *OBELISK[size]) + tap(19.0, *trench)
    events = site_route.run(program, size, SEED, way, 21.5, data)
    entrance = site_route.page_line(events, page)
    if not entrance:
        raise SystemExit('entrance_scripts: no %s at %s' % (page, name))
    start = entrance['t'] + OPENED
    lines = way + ['%.2f screenshot docs/screenshots/entrance_%s_start_%s.png' % (start - 0.2, word, name)]
    if word in WALLS:
        taps, broke = breaking_the_pair(program, size, word, way, start, data)
        shot = broke + 0.25  # the bricks above on their way down, the last debris still flying
    else:
        taps = site_route.taps_over_hole_core(entrance['layout']['hole'], start, start + 6.0)
        shot = float(taps[-2].split()[0]) + DEBRIS
    lines += taps + ['%.2f screenshot docs/screenshots/entrance_%s_play_%s.png' % (shot, word, name)]
    header = ['# From %s (--seed %d): the main menu, the map, the entrance page at its start and in mid-play.'
              % ('a fresh data folder' if not data else 'a copy of entrance_%s_data' % word, SEED),
              '# Made by entrance_scripts.py; run it for %.0f s.' % math.ceil(shot + 1.0)]
    with open(os.path.join(HERE, 'entrance_%s_script_%s.txt' % (word, name)), 'w') as f:
        f.write('\n'.join(header + lines) + '\n')
    return math.ceil(shot + 1.0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--program', default=os.path.join(ROOT, 'build', 'app', 'dunedig'))
    args = ap.parse_args()
    for page, word, completed, trenches in PAGES:
        for size in SIZES:
            seconds = script_for(args.program, size, page, word, completed, trenches[size])
            print('entrance_%s_script_%dx%d.txt: run it for %d s' % (word, size[0], size[1], seconds))


if __name__ == '__main__':
    main()
