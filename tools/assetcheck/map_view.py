"""Whether every site of the map shows whole when the map opens on it.

The map opens at its smallest zoom and glides to centre the pawn, as far as the map's edges
let it (the page's own arithmetic, repeated here); the title logo then hangs over the top
quarter and the back button sits in the top-left corner. A site whose trench, pawn or small
archaeologist (at the top of its bounce) is under either, or past a screen edge, is a site a
child cannot find. Checked for the screens of the four picture ratios.
"""

SCREENS = [(1024, 768), (960, 640), (1136, 640), (2048, 976)]
MIN_ZOOM_FACTOR = 1.1          # the smallest zoom fills the screen height with a tenth to spare
LOGO_HEIGHT_FACTOR = 0.23      # of the screen height
BACK_HEIGHT_FACTOR = 0.16      # of the screen height, H / 100 from the corner
TRENCH_ANCHOR_Y = 0.2
FIND_LIFT = 0.15               # the find picture stands this much of a trench height above it
BOUNCE = 1.5 * 0.2             # the small archaeologist's highest jump, in pawn heights
LANGUAGES = ("en", "de", "es", "fr", "it", "ja", "ko", "pt", "ru", "zh")


def _overlaps(a, b):
    """Boxes (x0, y0, x1, y1) that share more than an edge."""
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def _inside(a, screen):
    return a[0] >= 0 and a[1] >= 0 and a[2] <= screen[0] and a[3] <= screen[1]


def site_box(point, sizes):
    """The box of a site with the pawn on it, in map units with y up from the map's bottom:
    the pawn (or trench) and the small archaeologist above it at the top of its bounce."""
    x, y = point
    pw, ph = sizes["pawn"]
    tw, th = sizes["trench"]
    aw, ah = sizes["archaeologist"]
    lift = FIND_LIFT * th
    top = y + lift + ah + BOUNCE * ph
    half = max(pw, tw, aw) / 2.0
    bottom = y - TRENCH_ANCHOR_Y * max(ph, th)
    return (x - half, bottom, x + half, top)


def view_of(point, screen, sizes):
    """(scale, top-left corner) of the map after its opening glide to a pawn at `point`."""
    w, h = screen
    mw, mh = sizes["map"]
    s = h / mh * MIN_ZOOM_FACTOR
    bw, bh = mw * s, mh * s
    px, py = w / 2.0 - point[0] * s, h / 2.0 + bh - point[1] * s
    px = min(px, 0.0)
    if px + bw < w:
        px = w - bw
    py = max(py, float(h))
    if py - bh > 0:
        py = bh
    return s, (px, py)


def covers(screen, sizes):
    """The boxes over the map on `screen` (x0, y0, x1, y1, y up), by name."""
    w, h = screen
    lw, lh = sizes["logo"]
    logo_h = h * LOGO_HEIGHT_FACTOR
    logo_w = lw * logo_h / lh
    bw, bh = sizes["back"]
    back_h = h * BACK_HEIGHT_FACTOR
    back_w = bw * back_h / bh
    margin = h / 100.0
    return {
        "the title logo": (w / 2.0 - logo_w / 2.0, h - logo_h, w / 2.0 + logo_w / 2.0, h),
        "the back button": (margin, h - margin - back_h, margin + back_w, h - margin),
    }


def problems(sites, sizes, screens=SCREENS):
    """One message for each site and screen where the site with its pawn does not show whole.
    `sites`: (key, x, y) with y down from the map picture's top, as MapPositions.xml has them."""
    found = []
    mh = sizes["map"][1]
    for screen in screens:
        over = covers(screen, sizes)
        for key, x, y in sites:
            point = (x, mh - y)
            s, (left, top) = view_of(point, screen, sizes)
            bottom = top - mh * s
            b = site_box(point, sizes)
            on_screen = (left + b[0] * s, bottom + b[1] * s, left + b[2] * s, bottom + b[3] * s)
            where = "site %s at (%d, %d) on a %dx%d screen" % (key, x, y, screen[0], screen[1])
            if not _inside(on_screen, screen):
                found.append("%s: the site with its pawn leaves the screen after the map glides to it" % where)
            for name, box in over.items():
                if _overlaps(on_screen, box):
                    found.append("%s: the site with its pawn lies under %s after the map glides to it" % (where, name))
    return found


def pack_sizes(pack):
    """Picture sizes the rule needs, or None naming the first one missing."""
    names = {"map": ["bg_map.jpg"], "trench": ["map_pedina.png"], "pawn": ["map_pedina_selected.png"],
             "archaeologist": ["map_miniatura_archeologo.png"], "back": ["btn_back.png"],
             "logo": ["logo_%s.png" % code for code in LANGUAGES]}
    sizes = {}
    for role, pictures in names.items():
        infos = [pack.image_info(p) for p in pictures if pack.image_info(p)]
        if not infos:
            return None, pictures[0]
        # The widest logo at the logo's height covers the most.
        sizes[role] = max(((i["width"], i["height"]) for i in infos), key=lambda wh: wh[0] / float(wh[1]))
    return sizes, None
