#!/usr/bin/env python3
"""Writes the cleaning page's scripts, clean_script_1024x768.txt and clean_script_2048x976.txt.

Each script plays a first site from a fresh data folder up to the cleaning page, cleans every
piece with the three tools in turn, waits for the prize button, takes the screenshots
(the table at the start, the scalpel at work with its chips, the won page) and taps the
prize, which leads to the puzzle page. The strokes aim at the boxes the cleaning page
reports in its trace line, so this first runs the way there once per size and reads them.

    docs/screenshots/clean_scripts.py [--program build/app/dunedig]
"""
import argparse
import json
import math
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FRAME = 1.0 / 60.0

# The way to the cleaning page: the obelisk, the first site's trench on the map, then the
# forward controls of the entrance and dig pages.
WAY_THERE = {
    (1024, 768): ["12.00 down 0 512 315", "12.10 up 0", "19.00 down 0 182 140", "19.10 up 0",
                  "22.00 down 0 955 69", "22.10 up 0", "25.00 down 0 955 69", "25.10 up 0"],
    (2048, 976): ["12.00 down 0 1024 400", "12.10 up 0", "19.00 down 0 231 178", "19.10 up 0",
                  "22.00 down 0 1960 88", "22.10 up 0", "25.00 down 0 1960 88", "25.10 up 0"],
}
SEED = 1
SECONDS_PER_PIECE = 2.0  # six strokes, one after each 0.3 s fade, with time to spare
ICON_LANDS = 1.4  # the next tool's icon waits 0.2 s and flies 1.0 s after the lift


def clean_page_line(program, size, way):
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, 'way.txt')
        trace = os.path.join(tmp, 'trace.jsonl')
        with open(script, 'w') as f:
            f.write('\n'.join(way) + '\n')
        subprocess.run([program, '--headless', '--size', '%dx%d' % size, '--data', os.path.join(tmp, 'data'),
                        '--seed', str(SEED), '--script', script, '--trace', trace, '--run-for', '30'], check=True)
        with open(trace) as f:
            for line in f:
                event = json.loads(line)
                if event.get('type') == 'page' and event.get('name') == 'CleanPageLayer':
                    return event
    raise SystemExit('clean_scripts: the way there does not reach the cleaning page at %dx%d' % size)


def middle(rect):
    x, y, w, h = rect
    return x + w / 2.0, y + h / 2.0


def script_for(program, size):
    way = WAY_THERE[size]
    page = clean_page_line(program, size, way)
    layout = page['layout']
    pieces = layout['pieces']
    name = '%dx%d' % size
    lines = ['# From a fresh data folder (--seed %d): the first site up to the cleaning page, every piece' % SEED,
             '# cleaned with brush, scalpel and compressor, the prize button, the puzzle page.',
             '# Made by clean_scripts.py from the boxes of the page\'s trace line.'] + way
    t = page['t'] + 1.5  # the curtains have opened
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
    # The prize grows 2 s after the last stain and takes 1 s.
    t += 2.0
    lines.append('%.3f screenshot docs/screenshots/clean_won_%s.png' % (t, name))
    px, py = middle(layout['prize'])
    lines.append('%.3f down 0 %.0f %.0f' % (t + 0.5, px, py))
    lines.append('%.3f up 0' % (t + 0.6))
    with open(os.path.join(HERE, 'clean_script_%s.txt' % name), 'w') as f:
        f.write('\n'.join(lines) + '\n')
    return t + 4.0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--program', default=os.path.join(ROOT, 'build', 'app', 'dunedig'))
    args = ap.parse_args()
    for size in WAY_THERE:
        end = script_for(args.program, size)
        print('clean_script_%dx%d.txt: run it for %.0f s' % (size[0], size[1], math.ceil(end)))


if __name__ == '__main__':
    main()
