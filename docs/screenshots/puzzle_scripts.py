#!/usr/bin/env python3
"""Writes the puzzle page's scripts, puzzle_script_<size>_<lang>.txt for both sizes and two languages.

Each script plays the first site from a fresh data folder: the cleaning page's committed script
(clean_script_<size>.txt, its screenshots left out) leads to the puzzle page; then every piece is
pulled out of the strip and carried to where it snaps (the strip scrolled once for the pieces
that start out of view), the sponge washes the find clean, the notebook opens, and the back
button leads to the map. On the way it takes the screenshots: the page at its start, half
assembled, during the washing, and the notebook open.

The taps and drags aim at what the puzzle page reports in the trace: the icons, targets and
outline of its page line, and the icons of the layout line written when the strip comes to
rest. So this runs the way there, and the way there with the scroll, once per size, reads
those lines, and writes the scripts; the same --seed gives the same run.

    docs/screenshots/puzzle_scripts.py [--program build/app/dunedig]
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
SEED = 1
SIZES = [(1024, 768), (2048, 976)]
LANGUAGES = ['en', 'it']
CURTAINS = 1.5       # the puzzle page's curtains open and input comes back
PIECE_SECONDS = 0.6  # pulling a piece out and carrying it, one move a frame, then a pause
SPONGE_READY = 1.3   # the sponge's icon grows for 1 s after the last piece
NOTEBOOK = 5.0       # after the find comes clean
NOTEBOOK_IN = 2.0    # the notebook slides in with a spring


def way_there(size):
    """The cleaning page's script without its screenshots; it ends tapping the prize."""
    with open(os.path.join(HERE, 'clean_script_%dx%d.txt' % size)) as f:
        return [line.rstrip('\n') for line in f if line.strip() and not line.startswith('#')
                and 'screenshot' not in line]


def run(program, size, lines, seconds):
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, 'script.txt')
        trace = os.path.join(tmp, 'trace.jsonl')
        with open(script, 'w') as f:
            f.write('\n'.join(lines) + '\n')
        subprocess.run([program, '--headless', '--size', '%dx%d' % size, '--data', os.path.join(tmp, 'data'),
                        '--seed', str(SEED), '--script', script, '--trace', trace, '--run-for', '%.0f' % seconds],
                       check=True)
        with open(trace) as f:
            return [json.loads(line) for line in f]


def last_time(lines):
    return max(float(line.split()[0]) for line in lines)


def middle(rect):
    x, y, w, h = rect
    return x + w / 2.0, y + h / 2.0


def in_view(rect, height):
    return rect[1] >= 0 and rect[1] + rect[3] <= height


def carry(piece_rect, target, t):
    """Down on the icon, two moves to the left (the second takes the piece), five to the target, up."""
    x, y = middle(piece_rect)
    tx, ty = target
    lines = ['%.3f down 0 %.0f %.0f' % (t, x, y)]
    for step, dx in enumerate((10, 20), start=1):
        lines.append('%.3f move 0 %.0f %.0f' % (t + step * 3 * FRAME, x - dx, y))
    for step in range(1, 6):
        f = step / 5.0
        lines.append('%.3f move 0 %.0f %.0f' % (t + (6 + 3 * step) * FRAME, x - 20 + (tx - x + 20) * f, y + (ty - y) * f))
    lines.append('%.3f up 0' % (t + 24 * FRAME))
    return lines


def scroll_up(strip, t):
    """A slow drag up the strip that rests before it lifts, so the column does not fling on."""
    x, _ = middle(strip)
    bottom = strip[1] + 0.2 * strip[3]
    lines = ['%.3f down 0 %.0f %.0f' % (t, x, bottom)]
    for step in range(1, 21):
        lines.append('%.3f move 0 %.0f %.0f' % (t + step * FRAME, x, bottom + step * 0.03 * strip[3]))
    lines.append('%.3f up 0' % (t + 40 * FRAME))
    return lines, t + 1.0


def page_line(trace):
    for event in trace:
        if event.get('type') == 'page' and event.get('name') == 'BonesPageLayer':
            return event
    raise SystemExit('puzzle_scripts: the way there does not reach the puzzle page')


def assemble(program, size):
    """The lines from the puzzle page's start to the sponge's first touch, and their marks."""
    way = way_there(size)
    page = page_line(run(program, size, way, last_time(way) + 4))
    layout = page['layout']
    targets = {t['piece']: (t['x'], t['y']) for t in layout['targets']}
    height = size[1]
    t = page['t'] + CURTAINS
    marks = {'start': t - 0.1}
    lines, placed = [], set()
    icons = [icon for icon in layout['icons'] if in_view(icon['rect'], height)]
    for icon in icons:
        if icon['piece'] in placed:
            continue
        lines += carry(icon['rect'], targets[icon['piece']], t)
        placed.add(icon['piece'])
        t += PIECE_SECONDS
        if len(placed) == len(targets) // 2:
            marks['half'] = t
    if len(placed) < len(targets):
        scroll, t = scroll_up(layout['strip'], t)
        lines += scroll
        rested = [e for e in run(program, size, way + lines, t + 1) if e.get('type') == 'layout']
        if not rested:
            raise SystemExit('puzzle_scripts: the strip did not come to rest at %dx%d' % size)
        for icon in rested[-1]['icons']:
            if icon['piece'] in placed or not in_view(icon['rect'], height):
                continue
            lines += carry(icon['rect'], targets[icon['piece']], t)
            placed.add(icon['piece'])
            t += PIECE_SECONDS
    if placed != set(targets):
        raise SystemExit('puzzle_scripts: pieces %s never came into view' % sorted(set(targets) - placed))
    return way, lines, marks, layout, t + SPONGE_READY


def wash(outline, side, t):
    """Rows half a cell apart over the outline, one move a frame, washing every cell."""
    x0, y0, w, h = outline
    lines = ['%.3f down 0 %.0f %.0f' % (t, x0 + 4, y0 + side / 4)]
    y, row, moves = y0 + side / 4, 0, 0
    while y < y0 + h:
        xs = [x0 + 4 + k * (w - 8) / 24.0 for k in range(25)]
        for x in (xs if row % 2 == 0 else xs[::-1]):
            moves += 1
            lines.append('%.3f move 0 %.0f %.0f' % (t + moves * FRAME, x, y))
        y += side / 2
        row += 1
    middle_of_wash = t + moves * FRAME / 2
    t += (moves + 1) * FRAME
    lines.append('%.3f up 0' % t)
    return lines, middle_of_wash, t


def script_for(program, size):
    way, lines, marks, layout, t = assemble(program, size)
    washing, marks['washing'], t = wash(layout['outline'], 0.1 * size[1], t)
    lines += washing
    # The clean check runs every second; the notebook comes 5 s after the find comes clean.
    marks['notebook'] = t + 1.0 + NOTEBOOK + NOTEBOOK_IN
    bx, by = middle(layout['back'])
    end = ['%.3f down 0 %.0f %.0f' % (marks['notebook'] + 0.5, bx, by), '%.3f up 0' % (marks['notebook'] + 0.6)]
    end_time = marks['notebook'] + 4.0  # the curtains close and the map opens
    for lang in LANGUAGES:
        name = '%dx%d_%s' % (size[0], size[1], lang)
        shots = ['%.3f screenshot docs/screenshots/puzzle_%s_%s.png' % (marks[m], m, name)
                 for m in ('start', 'half', 'washing')]
        shots.append('%.3f screenshot docs/screenshots/notebook_%s.png' % (marks['notebook'], name))
        body = sorted(lines + shots + end, key=lambda line: float(line.split()[0]))
        header = ['# From a fresh data folder (--seed %d --lang %s): the first site up to the puzzle page by the' % (SEED, lang),
                  '# cleaning page\'s script, every piece put in place, the find washed clean, the notebook,',
                  '# back to the map. Made by puzzle_scripts.py from the puzzle page\'s trace lines; run it for %d s.'
                  % math.ceil(end_time)]
        with open(os.path.join(HERE, 'puzzle_script_%s.txt' % name), 'w') as f:
            f.write('\n'.join(header + way + body) + '\n')
    return end_time


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--program', default=os.path.join(ROOT, 'build', 'app', 'dunedig'))
    args = ap.parse_args()
    for size in SIZES:
        end = script_for(args.program, size)
        print('puzzle_script_%dx%d_*.txt: run each for %.0f s with --lang as named' % (size[0], size[1], math.ceil(end)))


if __name__ == '__main__':
    main()
