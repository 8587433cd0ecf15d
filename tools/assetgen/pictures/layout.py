"""Places in the pictures that the data files must agree with.

The map's sites, the rocks and stones of the entrance pages and the trench
points of the dig sceneries are painted around these numbers; the data files
(MapPositions.xml, MontagnaPosition.xml, TerrenoPosition.xml, Cunette_*.xml)
must carry the same values, so both sides read them from layout_manifest.json.
"""
import json

MAP_SIZE = (4096, 2048)

# Site key -> (x, y from the top of bg_map.jpg); the route visits them in key order.
MAP_SITES = {
    1: (360, 1420), 2: (640, 900), 3: (930, 1390), 4: (1160, 690), 5: (1430, 1260),
    6: (1700, 800), 7: (1950, 1470), 8: (2190, 640), 9: (2460, 1220), 10: (2720, 760),
    11: (2990, 1430), 12: (3240, 680), 13: (3510, 1250), 14: (3790, 800),
}


def site_kind(key):
    return {1: 'piramide', 2: 'sfinge', 3: 'terreno', 0: 'montagna'}[key % 4]


# Entrance pages: backgrounds are 2048 x 1536 and stretched to the screen.
ENTRANCE_BG = (2048, 1536)

# Mountain rocks: top-left corner of each rock, y upwards from the bottom (block order 0..7).
ROCK_TOPLEFT = [(100, 1420), (530, 1440), (960, 1420), (1390, 1430),
                (110, 910), (540, 890), (970, 920), (1400, 900)]
# Rock frame sizes (pixels of the sheet frames; the page draws them at 1.2 x).
ROCK_SIZES = [(430, 440), (420, 450), (440, 430), (430, 445),
              (425, 440), (440, 450), (420, 440), (435, 430)]

# Ground stones: centre of each stone, y upwards from the bottom; the page deals them at random.
STONE_CENTRES = [(620, 990), (900, 1010), (1170, 975), (1440, 1000),
                 (640, 600), (910, 580), (1180, 610), (1450, 590)]
STONE_SIZES = [(470, 400), (450, 420), (480, 390), (460, 410)]

# Dig sceneries: design space and nine trench points each (y upwards).
DIG_DESIGN = (2048, 1536)
DIG_POINTS = {
    'piramide': [(430, 900), (1010, 930), (1590, 890), (300, 600), (860, 610), (1430, 590),
                 (560, 300), (1100, 280), (1500, 330)],
    'sfinge': [(420, 880), (1000, 900), (1580, 880), (330, 590), (880, 600), (1440, 610),
               (560, 300), (1090, 290), (1480, 320)],
    'terreno': [(400, 920), (980, 900), (1560, 930), (300, 610), (850, 590), (1420, 600),
                (540, 310), (1080, 290), (1490, 310)],
    'montagna': [(440, 900), (1020, 920), (1600, 900), (310, 600), (870, 610), (1450, 600),
                 (570, 290), (1110, 300), (1500, 320)],
}

# Cleaning page: bg_clean.jpg size and the table top where pieces may lie (x, y, w, h; y upwards).
CLEAN_BG = (2048, 1536)
CLEAN_TABLE = (180, 120, 1680, 1030)

# Puzzle page background (the title is painted at 512, 700 from its top-left corner).
PUZZLE_BG = (1024, 768)


def manifest():
    return {
        'description': 'Positions painted into the pictures. Map: x and y from the top-left of bg_map.jpg. '
                       'Entrance and dig: pixels of the background, y upwards from the bottom edge.',
        'map': {'file': 'bg_map.jpg', 'width': MAP_SIZE[0], 'height': MAP_SIZE[1],
                'sites': [{'key': k, 'order': k - 1, 'x': MAP_SITES[k][0], 'yFromTop': MAP_SITES[k][1],
                           'kind': site_kind(k)} for k in sorted(MAP_SITES)]},
        'montagna': {'background': 'montagna_base.jpg', 'width': ENTRANCE_BG[0], 'height': ENTRANCE_BG[1],
                     'rocksTopLeft': [{'x': x, 'y': y} for x, y in ROCK_TOPLEFT]},
        'terreno': {'background': 'terreno_base.jpg', 'width': ENTRANCE_BG[0], 'height': ENTRANCE_BG[1],
                    'stoneCentres': [{'x': x, 'y': y} for x, y in STONE_CENTRES]},
        'dig': {'width': DIG_DESIGN[0], 'height': DIG_DESIGN[1],
                'points': {k: [{'x': x, 'y': y} for x, y in v] for k, v in DIG_POINTS.items()}},
        'clean': {'background': 'bg_clean.jpg', 'width': CLEAN_BG[0], 'height': CLEAN_BG[1],
                  'tableRect': {'x': CLEAN_TABLE[0], 'y': CLEAN_TABLE[1], 'width': CLEAN_TABLE[2],
                                'height': CLEAN_TABLE[3]}},
        'puzzle': {'background': 'Sfondo_Puzzle.jpg', 'width': PUZZLE_BG[0], 'height': PUZZLE_BG[1]},
    }


def write(path):
    with open(path, 'w') as f:
        json.dump(manifest(), f, indent=1, sort_keys=True)
        f.write('\n')
