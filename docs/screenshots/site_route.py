"""The way a script takes from the main menu through a site's pages, page by page.

Every page reports where its targets are in its trace line: the entrance page the hole it hides
at a random place (fixed by --seed), the dig page its trenches and its prize button. So the walk
grows the script one page at a time: it runs what it has, reads the line of the page reached,
adds the taps that win that page, and runs again, until the page it aims at comes; the taps
meant for a page are cut off where the next one begins.

    import site_route
    lines, dig_page = site_route.walk(program, (1024, 768), 1, site_route.TO_THE_ENTRANCE[(1024, 768)], 'DigPageLayer')
    lines += site_route.taps_digging_out(dig_page['layout'], dig_page['t'] + site_route.OPENED)
"""
import json
import os
import shutil
import subprocess
import tempfile

# The obelisk of the main menu, and the first site's trench where the map settles.
TO_THE_ENTRANCE = {
    (1024, 768): ["12.00 down 0 512 315", "12.10 up 0", "19.00 down 0 182 140", "19.10 up 0"],
    (2048, 976): ["12.00 down 0 1024 400", "12.10 up 0", "19.00 down 0 231 178", "19.10 up 0"],
}
OPENED = 1.5  # after a page's line: its curtains have opened and it takes input
TAP_EVERY = 0.4  # the pickaxe swings for 0.3 s
TAPPING_FOR = 45.0
DIG_EVERY = 0.36  # on the dig page, just past the shared gap of the digging sounds
TAPS_PER_TRENCH = 11  # the most a trench can take
PRIZE_AFTER = 10.0  # after the taps: the last find caught (4.9 s) and the prize grown (3 s)


def run(program, size, seed, lines, run_for, data=None):
    """The trace events of one headless run of `lines` (their screenshots left out, which would
    write into the source tree), from a fresh data folder, or from a copy of the folder `data`
    (which the run leaves as it was)."""
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, 'script.txt')
        trace = os.path.join(tmp, 'trace.jsonl')
        folder = os.path.join(tmp, 'data')
        if data:
            shutil.copytree(data, folder)
        with open(script, 'w') as f:
            f.write('\n'.join(line for line in lines if 'screenshot' not in line) + '\n')
        subprocess.run([program, '--headless', '--size', '%dx%d' % size, '--data', folder,
                        '--seed', str(seed), '--script', script, '--trace', trace, '--run-for', '%.2f' % run_for],
                       check=True)
        with open(trace) as f:
            return [json.loads(line) for line in f if line.strip()]


def line_time(line):
    return float(line.split()[0])


def pages(events):
    return [e for e in events if e.get('type') == 'page']


def page_line(events, name):
    for event in events:
        if event.get('type') == 'page' and event.get('name') == name:
            return event
    return None


def taps_over_hole_core(hole, start, end, every=TAP_EVERY):
    """Taps in turn on the middle, the corners and the edge middles of the hole's core."""
    x, y, w, h = hole
    cx, cy = x + w / 2.0, y + h / 2.0
    dx, dy = w / 4.0 - 1, h / 4.0 - 1
    points = [(cx, cy), (cx - dx, cy - dy), (cx + dx, cy - dy), (cx + dx, cy + dy), (cx - dx, cy + dy),
              (cx, cy - dy), (cx + dx, cy), (cx, cy + dy), (cx - dx, cy)]
    lines = []
    t, i = start, 0
    while t < end:
        px, py = points[i % len(points)]
        lines += ['%.2f down 0 %.0f %.0f' % (t, px, py), '%.2f up 0' % (t + 0.05)]
        t += every
        i += 1
    return lines


def tap(t, point):
    return ['%.3f down 0 %.0f %.0f' % (t, point[0], point[1]), '%.3f up 0' % (t + 0.05)]


def middle(rect):
    x, y, w, h = rect
    return x + w / 2.0, y + h / 2.0


def taps_digging_out(layout, start):
    """Taps from `start` on the dig page described by `layout` (its page line's): each trench in
    the order they were made until it is dug out, then the prize button once it has grown.
    Where trenches overlap the first made takes the tap, and it is dug out first."""
    lines, t = [], start
    for trench in layout['trenches']:
        for _ in range(TAPS_PER_TRENCH):
            lines += tap(t, middle(trench['rect']))
            t += DIG_EVERY
    return lines + tap(t + PRIZE_AFTER, middle(layout['prize']))


def taps_for(page, t):
    """Taps from `t` that win `page` (an entrance or the dig page) and lead on."""
    layout = page.get('layout') or {}
    if layout.get('trenches') is not None:
        return taps_digging_out(layout, t)
    if layout.get('hole') is not None:
        # The blocks over the entrance's core, which the page checks, then the entrance itself.
        return taps_over_hole_core(layout['hole'], t, t + TAPPING_FOR)
    raise SystemExit('site_route: no way on from %s' % page.get('name'))


def walk(program, size, seed, start, until, data=None, taps_for=taps_for):
    """`start` (up to the tap that opens a site) followed by `taps_for` each page reached, until
    the page named `until` comes; those lines and that page's line."""
    lines = list(start)
    for _ in range(8):
        page = pages(run(program, size, seed, lines, line_time(lines[-1]) + 30.0, data))[-1]
        # Taps meant for the page before end where this one begins.
        lines = [line for line in lines if line_time(line) < page['t']]
        if page['name'] == until:
            return lines, page
        lines += taps_for(page, page['t'] + OPENED)
    raise SystemExit('site_route: no %s at %dx%d' % (until, *size))
