"""Places in the pictures that the data files decide.

The data generator (tools/assetgen/data) owns the site points of the map, the rock and stone
places of the entrance pages and the trench points of the dig sceneries, as fractions of the
pictures. The pictures are painted around the same numbers, read from there, so art and data
agree whatever size a picture has.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, '..', 'data')

MAP_SIZE = (4096, 2048)      # wide enough to cover an 18:9 screen at the map's minimum zoom
ENTRANCE_BG = (2048, 1536)
DIG_DESIGN = (2048, 1536)
CLEAN_BG = (2048, 1536)
PUZZLE_BG = (1024, 768)      # the puzzle title sits 512 px from the left, 700 px from the top

_FALLBACK_SITES = [[0.12, 0.90], [0.27, 0.84], [0.20, 0.73], [0.35, 0.68], [0.50, 0.76],
                   [0.63, 0.87], [0.78, 0.82], [0.88, 0.71], [0.74, 0.64], [0.58, 0.58],
                   [0.42, 0.52], [0.27, 0.47], [0.50, 0.42], [0.76, 0.45]]


def _data_layouts():
    if DATA not in sys.path:
        sys.path.insert(0, DATA)
    try:
        import layouts  # the data generator's module
        return layouts
    except Exception:
        return None


def map_sites():
    """Site key -> (x, y from the top) in pixels of bg_map.jpg."""
    try:
        with open(os.path.join(DATA, 'map_sites.json')) as f:
            sites = json.load(f)['sites']
    except (OSError, ValueError, KeyError):
        sites = _FALLBACK_SITES
    return {i + 1: (fx * MAP_SIZE[0], fy * MAP_SIZE[1]) for i, (fx, fy) in enumerate(sites)}


def site_kind(key):
    return {1: 'piramide', 2: 'sfinge', 3: 'terreno', 0: 'montagna'}[key % 4]


def trench_points(scenery):
    """Nine trench points, fractions of the design space, y upwards."""
    lay = _data_layouts()
    pts = getattr(lay, 'TRENCHES', {}).get(scenery.capitalize()) if lay else None
    return pts or [(0.2 + 0.25 * (i % 3), 0.2 + 0.22 * (i // 3)) for i in range(9)]


def rock_topleft():
    lay = _data_layouts()
    return getattr(lay, 'MOUNTAIN_ROCKS', None) or [(0.05 + 0.22 * (i % 4), 0.93 - 0.35 * (i // 4)) for i in range(8)]


def stone_centres():
    lay = _data_layouts()
    return getattr(lay, 'GROUND_STONES', None) or [(0.32 + 0.18 * (i % 3), 0.3 + 0.2 * (i // 3)) for i in range(9)]


# Frame sizes of the blocks (pixels of the sheet frames).
ROCK_SIZES = [(440, 470), (430, 480), (450, 465), (440, 475),
              (435, 470), (450, 480), (430, 470), (445, 465)]
STONE_SIZES = [(430, 360), (410, 380), (440, 350), (420, 370)]
