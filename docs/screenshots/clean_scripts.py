#!/usr/bin/env python3
"""Writes the cleaning page's scripts, clean_script_1024x768.txt and clean_script_2048x976.txt.

Each script plays the first site from a fresh data folder: the obelisk, the site's trench on
the map, the entrance page, the dig page, then on the cleaning page every piece with the three
tools in turn, the prize button and the puzzle page, with three screenshots of the cleaning
page (the table at the start, the scalpel at work with its chips, the won page). Every tap
aims at the boxes a page reports in its trace line: the script grows one page at a time, each
step run once (--seed 1) to read the next page's line, and the taps meant for a page are cut
off where the next page begins.

    docs/screenshots/clean_scripts.py [--program build/app/dunedig]
"""
import argparse
import json
import math
import os
import subprocess
import tempfile

import site_route

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FRAME = 1.0 / 60.0
SEED = 1
OPENED = 1.5  # after a page's line: its curtains have opened and it takes input

# The obelisk of the main menu and the first site's trench where the map settles.
WAY_TO_THE_SITE = {
    (1024, 768): ['12.00 down 0 512 315', '12.10 up 0', '19.00 down 0 182 140', '19.10 up 0'],
    (2048, 976): ['12.00 down 0 1024 400', '12.10 up 0', '19.00 down 0 231 178', '19.10 up 0'],
}
SECONDS_PER_PIECE = 2.0  # six strokes, one after each 0.3 s fade, with time to spare
ICON_LANDS = 1.4  # the next tool's icon waits 0.2 s and flies 1.0 s after the lift


def run(program, size, lines, seconds):
    """The trace of `lines` as page lines and sounds, in order."""
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, 'script.txt')
        trace = os.path.join(tmp, 'trace.jsonl')
        with open(script, 'w') as f:
            f.write('\n'.join(l for l in lines if 'screenshot' not in l) + '\n')
        subprocess.run([program, '--headless', '--size', '%dx%d' % size, '--data', os.path.join(tmp, 'data'),
                        '--seed', str(SEED), '--script', script, '--trace', trace, '--run-for', '%.0f' % seconds],
                       check=True)
        with open(trace) as f:
            return [json.loads(line) for line in f]


def pages(events):
    return [e for e in events if e.get('type') == 'page']


def middle(rect):
    x, y, w, h = rect
    return x + w / 2.0, y + h / 2.0


def tap(t, rect):
    x, y = middle(rect)
    return ['%.3f down 0 %.0f %.0f' % (t, x, y), '%.3f up 0' % (t + 0.05)]


def taps_for(page, t):
    """Taps that move `page` (an entrance or the dig page) on, from `t`."""
    layout = page.get('layout') or {}
    if layout.get('trenches') is not None:
        # Each trench until it is dug out (at most eleven taps, one per pickaxe swing), then
        # the prize once the last find has flown into the backpack.
        lines = []
        for trench in layout['trenches']:
            for _ in range(11):
                lines += tap(t, trench['rect'])
                t += 0.36
        return lines + tap(t + 10.0, layout['prize'])
    if layout.get('hole') is not None:
        # The blocks over the entrance's core, which the page checks, then the entrance itself.
        return site_route.taps_over_hole_core(layout['hole'], t, t + site_route.TAPPING_FOR)
    raise SystemExit('clean_scripts: no way on from %s' % page.get('name'))


def line_time(line):
    return float(line.split()[0])


def way_to_the_cleaning_page(program, size):
    lines = list(WAY_TO_THE_SITE[size])
    for _ in range(6):
        events = run(program, size, lines, line_time(lines[-1]) + 30.0)
        shown = pages(events)
        page = shown[-1]
        if page['name'] == 'CleanPageLayer':
            return lines, page
        entered = [p for p in shown if p['name'] == page['name']][-1]['t']
        # Taps meant for the page before end where this one begins.
        lines = [l for l in lines if line_time(l) < entered] + taps_for(page, entered + OPENED)
    raise SystemExit('clean_scripts: no cleaning page at %dx%d' % size)


def cleaning(page, name):
    layout = page['layout']
    pieces = layout['pieces']
    lines = []
    t = page['t'] + OPENED
    lines.append('%.3f screenshot docs/screenshots/clean_start_%s.png' % (t - 0.2, name))
    for tool in range(3):
        for index, rect in enumerate(pieces):
            cx, cy = middle(rect)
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
    return lines + tap(t + 0.5, layout['prize']), t + 4.0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--program', default=os.path.join(ROOT, 'build', 'app', 'dunedig'))
    args = ap.parse_args()
    for size in WAY_TO_THE_SITE:
        name = '%dx%d' % size
        way, page = way_to_the_cleaning_page(args.program, size)
        strokes, end = cleaning(page, name)
        header = ['# From a fresh data folder (--seed %d): the first site, from the map to the puzzle page, with' % SEED,
                  '# every piece cleaned with brush, scalpel and compressor on the cleaning page.',
                  '# Made by clean_scripts.py from the boxes of the pages\' trace lines; run it for %.0f s.' % math.ceil(end)]
        with open(os.path.join(HERE, 'clean_script_%s.txt' % name), 'w') as f:
            f.write('\n'.join(header + way + strokes) + '\n')
        print('clean_script_%s.txt: run it for %.0f s' % (name, math.ceil(end)))


if __name__ == '__main__':
    main()
