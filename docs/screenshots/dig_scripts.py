#!/usr/bin/env python3
"""Writes the dig page's scripts, dig_<scenery>_script_<size>.txt, for the pyramid and the sphinx.

Each script plays from the main menu across the map and the entrance page (site_route.py walks
them) to the dig page, digs out every trench, taps the prize button and ends on the cleaning page,
with three screenshots of the dig page: at its start, in mid-dig with a find flying into the
backpack while a creature is about, and won with the prize button. The pyramid's is the first
site from a fresh data folder; the sphinx's the second site, from a copy of
dig_sfinge_data_<size>, in which the first site is complete.

The taps aim at the trenches and the prize of the dig page's trace line; the mid-dig moment
comes from the trace of a run of the whole script (the finds dug out and the creatures'
appearances). The same --seed gives the same run.

    docs/screenshots/dig_scripts.py [--program build/app/dunedig]
"""
import argparse
import math
import os

import site_route

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SEED = 1
SIZES = [(1024, 768), (2048, 976)]
LEFT = 3.0  # after the prize tap: the cleaning page has come

# A find pulses for 2.4 s after it is dug out, then flies into the backpack for 2.0 s.
FLIGHT = (2.4, 4.4)
# Seconds after its pause that a creature is well in view: walkers and the Egyptian cross in
# 10 s, the crocodile and the mummy peek for 5 s and 3.5 s, the snake rises and sinks in 6 s.
IN_VIEW = {'scorpion': (1.0, 9.0), 'scarab': (1.0, 9.0), 'spider': (1.0, 9.0), 'egyptian': (1.0, 9.0),
           'crocodile': (1.0, 4.0), 'mummy': (1.0, 2.5), 'snake': (1.5, 4.5)}

# scenery, entrance page, data folder to copy (None: a fresh one), the way to the entrance page
SITES = [
    ('piramide', 'PiramidePageLayer', None, site_route.TO_THE_ENTRANCE),
    ('sfinge', 'SfingePageLayer', 'dig_sfinge_data_%dx%d', {
        (1024, 768): ['12.00 down 0 512 315', '12.10 up 0', '19.00 down 0 436 213', '19.10 up 0'],
        (2048, 976): ['12.00 down 0 1024 400', '12.10 up 0', '19.00 down 0 555 271', '19.10 up 0'],
    }),
]


def mid_dig(events, dig_start):
    """The moment nearest the middle of a find's flight into the backpack when a creature is in
    view; None when no flight meets a creature."""
    flights = [(e['t'] + FLIGHT[0], e['t'] + FLIGHT[1]) for e in events
               if e.get('type') == 'dug-out' and e.get('find') and e['t'] > dig_start]
    creatures = [(e['t'] + e['pause'] + IN_VIEW[e['kind']][0], e['t'] + e['pause'] + IN_VIEW[e['kind']][1])
                 for e in events if e.get('type') == 'creature' and e['t'] > dig_start]
    best = None
    for flight in flights:
        halfway = (flight[0] + flight[1]) / 2.0
        for view in creatures:
            start, end = max(flight[0], view[0]), min(flight[1], view[1])
            if end - start < 0.2:
                continue
            t = min(max(halfway, start + 0.1), end - 0.1)
            if best is None or abs(t - halfway) < best[0]:
                best = (abs(t - halfway), t)
    return best[1] if best else None


def script_for(program, size, word, entrance_page, data, way):
    name = '%dx%d' % size
    way, dig = site_route.walk(program, size, SEED, way, 'DigPageLayer', data)
    start = dig['t'] + site_route.OPENED
    taps = site_route.taps_digging_out(dig['layout'], start)
    prize_tap = site_route.line_time(taps[-2])
    end = prize_tap + LEFT
    events = site_route.run(program, size, SEED, way + taps, end, data)
    pages = [e['name'] for e in site_route.pages(events)]
    if pages[-2:] != ['DigPageLayer', 'CleanPageLayer']:
        raise SystemExit('dig_scripts: the %s script at %s does not end on the cleaning page (%s)' % (word, name, pages))
    middle = mid_dig(events, dig['t'])
    if middle is None:
        raise SystemExit('dig_scripts: no find flies while a creature is about on the %s page at %s' % (word, name))
    shots = [(start - 0.2, 'start'), (middle, 'middle'), (prize_tap - 0.5, 'won')]
    lines = way + taps + ['%.3f screenshot docs/screenshots/dig_%s_%s_%s.png' % (t, word, what, name) for t, what in shots]
    lines.sort(key=site_route.line_time)  # stable: a screenshot stays after a tap of the same time
    origin = 'a copy of %s' % os.path.basename(data) if data else 'a fresh data folder'
    header = ['# From %s (--seed %d): the main menu, the map, %s won, then the dig page:' % (origin, SEED, entrance_page),
              '# its start, a find in flight while a creature is about, every trench dug out, won, and the',
              '# prize button to the cleaning page. Made by dig_scripts.py; run it for %d s.' % math.ceil(end)]
    with open(os.path.join(HERE, 'dig_%s_script_%s.txt' % (word, name)), 'w') as f:
        f.write('\n'.join(header + lines) + '\n')
    return math.ceil(end)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--program', default=os.path.join(ROOT, 'build', 'app', 'dunedig'))
    args = ap.parse_args()
    for word, entrance_page, data, ways in SITES:
        for size in SIZES:
            folder = os.path.join(HERE, data % size) if data else None
            seconds = script_for(args.program, size, word, entrance_page, folder, ways[size])
            print('dig_%s_script_%dx%d.txt: run it for %d s' % (word, size[0], size[1], seconds))


if __name__ == '__main__':
    main()
