"""The way a script takes from a fresh data folder through the first site's entrance page.

The entrance page hides its hole at a random place (fixed by --seed), so the taps that break
the bricks over it are aimed from the page's trace line: a first run goes as far as the
entrance page and reads the hole's rectangle, a second taps the hole's core (the middle half
of its rectangle each way, which the page checks for covering bricks) until the page is won
and a tap lands on the hole, and reads when the dig page came.

    import site_route
    lines, dig_page_time = site_route.through_first_entrance(program, (1024, 768), seed=1)
"""
import json
import os
import subprocess
import tempfile

# The obelisk of the main menu, and the first site's trench where the map settles.
TO_THE_ENTRANCE = {
    (1024, 768): ["12.00 down 0 512 315", "12.10 up 0", "19.00 down 0 182 140", "19.10 up 0"],
    (2048, 976): ["12.00 down 0 1024 400", "12.10 up 0", "19.00 down 0 231 178", "19.10 up 0"],
}
TAP_EVERY = 0.4  # the pickaxe swings for 0.3 s
TAPPING_FOR = 45.0


def run(program, size, seed, lines, run_for, data=None):
    """The trace events of one headless run of `lines`, from a fresh data folder unless `data` is given."""
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, 'script.txt')
        trace = os.path.join(tmp, 'trace.jsonl')
        with open(script, 'w') as f:
            f.write('\n'.join(lines) + '\n')
        subprocess.run([program, '--headless', '--size', '%dx%d' % size, '--data', data or os.path.join(tmp, 'data'),
                        '--seed', str(seed), '--script', script, '--trace', trace, '--run-for', '%.2f' % run_for],
                       check=True)
        with open(trace) as f:
            return [json.loads(line) for line in f if line.strip()]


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


def entrance_line(program, size, seed, way, entrance_page):
    events = run(program, size, seed, way, 21.5)
    line = page_line(events, entrance_page)
    if not line:
        raise SystemExit('site_route: the way there does not reach %s at %dx%d' % (entrance_page, *size))
    return line


def through_entrance(program, size, seed, way, entrance_page, data=None):
    """`way` (up to the tap that opens the entrance page) followed by the taps that win the page
    and open the hole, and the time the dig page comes. Taps are kept only up to the page change."""
    entrance = entrance_line(program, size, seed, way, entrance_page)
    start = entrance['t'] + 1.5  # its curtains have opened
    taps = taps_over_hole_core(entrance['layout']['hole'], start, start + TAPPING_FOR)
    events = run(program, size, seed, way + taps, start + TAPPING_FOR + 3.0, data)
    dig = page_line(events, 'DigPageLayer')
    if not dig:
        raise SystemExit('site_route: %s was not won within %.0f s of taps at %dx%d' % (entrance_page, TAPPING_FOR, *size))
    # Taps after the one on the hole meet closed curtains and do nothing; leave them out.
    kept = [line for line in taps if float(line.split()[0]) < dig['t'] - 1.0]
    return way + kept, dig['t']


def through_first_entrance(program, size, seed):
    return through_entrance(program, size, seed, TO_THE_ENTRANCE[size], 'PiramidePageLayer')
