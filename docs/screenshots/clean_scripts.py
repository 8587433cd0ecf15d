#!/usr/bin/env python3
"""Writes the cleaning page's scripts, clean_script_1024x768.txt and clean_script_2048x976.txt.

Each script plays the first site from a fresh data folder: the obelisk, the site's trench on
the map, the entrance page, the dig page, then on the cleaning page every piece with the three
tools in turn, the prize button and the puzzle page, with three screenshots of the cleaning
page (the table at the start, the scalpel at work with its chips, the won page). Every tap
aims at the boxes a page reports in its trace line (site_route.py walks the pages up to the
cleaning page, --seed 1).

    docs/screenshots/clean_scripts.py [--program build/app/dunedig]
"""
import argparse
import math
import os

import site_route

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FRAME = 1.0 / 60.0
SEED = 1
SECONDS_PER_PIECE = 2.0  # six strokes, one after each 0.3 s fade, with time to spare
ICON_LANDS = 1.4  # the next tool's icon waits 0.2 s and flies 1.0 s after the lift


def cleaning(page, name):
    layout = page['layout']
    pieces = layout['pieces']
    lines = []
    t = page['t'] + site_route.OPENED
    lines.append('%.3f screenshot docs/screenshots/clean_start_%s.png' % (t - 0.2, name))
    for tool in range(3):
        for index, rect in enumerate(pieces):
            cx, cy = site_route.middle(rect)
            radius = 0.15 * min(rect[2], rect[3])
            if index == 0:
                lines.append('%.3f down 0 %.0f %.0f' % (t, cx, cy))
            frames = int(round(SECONDS_PER_PIECE / FRAME))
            for f in range(1, frames + 1):
                angle = 2 * math.pi * f / 24.0
                lines.append('%.3f move 0 %.0f %.0f' % (t + f * FRAME, cx + radius * math.cos(angle),
                                                        cy + radius * math.sin(angle)))
                # The scalpel at work on the middle piece, just after one of its strokes.
                if tool == 1 and index == len(pieces) // 2 and f == 40:
                    lines.append('%.3f screenshot docs/screenshots/clean_scalpel_%s.png' % (t + f * FRAME + 0.001, name))
            t += (frames + 1) * FRAME
        lines.append('%.3f up 0' % t)
        t += ICON_LANDS
    t += 2.0  # the prize grows 2 s after the last stain and takes 1 s
    lines.append('%.3f screenshot docs/screenshots/clean_won_%s.png' % (t, name))
    return lines + site_route.tap(t + 0.5, site_route.middle(layout['prize'])), t + 4.0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--program', default=os.path.join(ROOT, 'build', 'app', 'dunedig'))
    args = ap.parse_args()
    for size in site_route.TO_THE_ENTRANCE:
        name = '%dx%d' % size
        way, page = site_route.walk(args.program, size, SEED, site_route.TO_THE_ENTRANCE[size], 'CleanPageLayer')
        strokes, end = cleaning(page, name)
        header = ['# From a fresh data folder (--seed %d): the first site, from the map to the puzzle page, with' % SEED,
                  '# every piece cleaned with brush, scalpel and compressor on the cleaning page.',
                  '# Made by clean_scripts.py from the boxes of the pages\' trace lines; run it for %.0f s.' % math.ceil(end)]
        with open(os.path.join(HERE, 'clean_script_%s.txt' % name), 'w') as f:
            f.write('\n'.join(header + way + strokes) + '\n')
        print('clean_script_%s.txt: run it for %.0f s' % (name, math.ceil(end)))


if __name__ == '__main__':
    main()
