#!/usr/bin/env python3
"""Writes the puzzle page's scripts: a whole site played from the map back to the map.

puzzle_script_<size>_<lang>.txt (both sizes, two languages) play the first site from a fresh data
folder; puzzle_last_site_script_<size>.txt play the last site from a copy of
map_thirteen_sites_data (thirteen finds, the pawn on the last site). Each goes from the main
menu through the map, the site's pages up to the puzzle page (the same walk as the cleaning
page's scripts, by the boxes each page reports in its trace line), then pulls every piece out
of the strip and carries it to where it snaps (the strip scrolled once for the pieces that start
out of view), washes the find clean with the sponge, waits for the notebook and taps the back
button to the map. The first site's scripts take the screenshots of the puzzle page: at its
start, half assembled, during the washing, and the notebook open; the English ones also the
map after the first site.

The taps and drags aim at what the pages report: the puzzle page's icons, targets and outline in
its page line, and its icons again in the layout line written when the strip comes to rest. So
this runs the walk page by page (--seed 1), reads those lines and writes the scripts.

    docs/screenshots/puzzle_scripts.py [--program build/app/dunedig]
"""
import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import clean_scripts  # noqa: E402  the cleaning strokes
import site_route  # noqa: E402  the walk through the site's pages

FRAME = 1.0 / 60.0
SEED = 1
SIZES = [(1024, 768), (2048, 976)]
LANGUAGES = ['en', 'it']
PIECE_SECONDS = 0.6  # pulling a piece out and carrying it, one move a frame, then a pause
SPONGE_READY = 1.3   # the sponge's icon grows for 1 s after the last piece
NOTEBOOK = 5.0       # after the find comes clean
NOTEBOOK_IN = 2.0    # the notebook slides in with a spring
MAP_SETTLED = 6.0     # after the back button: the map has opened and glided to the pawn
THIRTEEN_SITES = os.path.join(HERE, 'map_thirteen_sites_data')
# The obelisk, then the last site's trench once the map has glided to the pawn on it.
WAY_TO_THE_LAST_SITE = {
    (1024, 768): ['12.00 down 0 512 315', '12.10 up 0', '21.00 down 0 640 423', '21.10 up 0'],
    (2048, 976): ['12.00 down 0 1024 400', '12.10 up 0', '21.00 down 0 1561 530', '21.10 up 0'],
}


def way_to_the_puzzle(program, size, start, data=None):
    """`start` (up to the tap that opens a site) followed by what wins each page up to the puzzle
    page, and the puzzle page's line."""
    def taps_for(page, t):
        if page['name'] == 'CleanPageLayer':
            strokes, _ = clean_scripts.cleaning(page, '')
            return [line for line in strokes if 'screenshot' not in line]
        return site_route.taps_for(page, t)
    return site_route.walk(program, size, SEED, start, 'BonesPageLayer', data, taps_for)


def in_view(rect, height):
    return rect[1] >= 0 and rect[1] + rect[3] <= height


def carry(icon_rect, target, t):
    """Down on the icon, two moves to the left (the second takes the piece), five to the target, up."""
    x, y = site_route.middle(icon_rect)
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
    x, _ = site_route.middle(strip)
    bottom = strip[1] + 0.2 * strip[3]
    lines = ['%.3f down 0 %.0f %.0f' % (t, x, bottom)]
    for step in range(1, 21):
        lines.append('%.3f move 0 %.0f %.0f' % (t + step * FRAME, x, bottom + step * 0.03 * strip[3]))
    lines.append('%.3f up 0' % (t + 40 * FRAME))
    return lines, t + 1.0


def assemble(program, size, way, page, data):
    """Every piece carried to its place, from the puzzle page's start; the marks of the half way."""
    layout = page['layout']
    targets = {t['piece']: (t['x'], t['y']) for t in layout['targets']}
    t = page['t'] + site_route.OPENED
    marks = {'start': t - 0.1}
    lines, placed = [], set()
    for icon in layout['icons']:
        if icon['piece'] in placed or not in_view(icon['rect'], size[1]):
            continue
        lines += carry(icon['rect'], targets[icon['piece']], t)
        placed.add(icon['piece'])
        t += PIECE_SECONDS
        if len(placed) == len(targets) // 2:
            marks['half'] = t
    if len(placed) < len(targets):
        scroll, t = scroll_up(layout['strip'], t)
        lines += scroll
        rested = [e for e in site_route.run(program, size, SEED, way + lines, t + 1, data) if e.get('type') == 'layout']
        if not rested:
            raise SystemExit('puzzle_scripts: the strip did not come to rest at %dx%d' % size)
        for icon in rested[-1]['icons']:
            if icon['piece'] in placed or not in_view(icon['rect'], size[1]):
                continue
            lines += carry(icon['rect'], targets[icon['piece']], t)
            placed.add(icon['piece'])
            t += PIECE_SECONDS
    if placed != set(targets):
        raise SystemExit('puzzle_scripts: pieces %s never came into view' % sorted(set(targets) - placed))
    marks.setdefault('half', t)
    return lines, marks, t + SPONGE_READY


def wash(outline, side, t):
    """Rows half a cell apart over the outline, one move a frame, through every cell."""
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
    halfway = t + moves * FRAME / 2
    t += (moves + 1) * FRAME
    lines.append('%.3f up 0' % t)
    return lines, halfway, t


def play(program, size, start, data=None):
    """The whole loop: the way in, the puzzle played, the notebook, back to the map."""
    way, page = way_to_the_puzzle(program, size, start, data)
    layout = page['layout']
    lines, marks, t = assemble(program, size, way, page, data)
    washing, marks['washing'], t = wash(layout['outline'], 0.1 * size[1], t)
    lines += washing
    # The clean check runs every second; the notebook comes 5 s after the find comes clean.
    marks['notebook'] = t + 1.0 + NOTEBOOK + NOTEBOOK_IN
    bx, by = site_route.middle(layout['back'])
    lines += ['%.3f down 0 %.0f %.0f' % (marks['notebook'] + 0.5, bx, by), '%.3f up 0' % (marks['notebook'] + 0.6)]
    # The map back: its curtains open and it glides to the pawn on the next site.
    marks['map'] = marks['notebook'] + 0.5 + MAP_SETTLED
    return way, lines, marks, math.ceil(marks['map'] + 0.5)


def write(name, header, lines):
    with open(os.path.join(HERE, name), 'w') as f:
        f.write('\n'.join(header + sorted(lines, key=site_route.line_time)) + '\n')


def first_site(program, size):
    way, lines, marks, end = play(program, size, site_route.TO_THE_ENTRANCE[size])
    for lang in LANGUAGES:
        name = '%dx%d_%s' % (size[0], size[1], lang)
        shots = ['%.3f screenshot docs/screenshots/puzzle_%s_%s.png' % (marks[m], m, name)
                 for m in ('start', 'half', 'washing')]
        shots.append('%.3f screenshot docs/screenshots/notebook_%s.png' % (marks['notebook'], name))
        if lang == 'en':
            # The map's own picture after the first site (its scripts stop at the first entry).
            shots.append('%.3f screenshot docs/screenshots/map_after_first_site_%dx%d.png' % (marks['map'], size[0], size[1]))
        write('puzzle_script_%s.txt' % name,
              ['# From a fresh data folder (--seed %d --lang %s): the first site from the map through its pages' % (SEED, lang),
               '# to the puzzle page, every piece put in place, the find washed clean, the notebook, back to',
               '# the map. Made by puzzle_scripts.py from the pages\' trace lines; run it for %d s.' % end],
              way + lines + shots)
    print('puzzle_script_%dx%d_*.txt: run it for %d s' % (size[0], size[1], end))


def last_site(program, size):
    way, lines, _, end = play(program, size, WAY_TO_THE_LAST_SITE[size], THIRTEEN_SITES)
    write('puzzle_last_site_script_%dx%d.txt' % size,
          ['# From a copy of map_thirteen_sites_data (--seed %d): the last site from the map through its pages' % SEED,
           '# to the puzzle page, its find assembled and washed, the notebook, back to the map with every',
           '# site found. Made by puzzle_scripts.py from the pages\' trace lines; run it for %d s.' % end],
          way + lines)
    print('puzzle_last_site_script_%dx%d.txt: run it for %d s' % (size[0], size[1], end))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--program', default=os.path.join(ROOT, 'build', 'app', 'dunedig'))
    args = ap.parse_args()
    for size in SIZES:
        first_site(args.program, size)
        last_site(args.program, size)


if __name__ == '__main__':
    main()
