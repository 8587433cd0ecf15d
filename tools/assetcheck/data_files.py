"""The XML and JSON data files, checked for what the pages rely on."""
import json
import re
import xml.etree.ElementTree as ET

import map_view

SITE_KEYS = list(range(1, 15))
DECL = re.compile(rb"^\s*<\?xml[^>]*\?>")


def parse_xml(pack, name, report):
    """Root element holding the document's top-level elements (the trench files have two)."""
    if not report.ok(pack.has(name), "data", "%s is missing" % name):
        return None
    body = DECL.sub(b"", pack.read(name))
    try:
        return ET.fromstring(b"<document>" + body + b"</document>")
    except ET.ParseError as e:
        report.fail("data", "%s does not parse (%s)" % (name, e))
        return None


def attr(el, name, default, cast=int):
    """An attribute as a number; None when it is there but not a number."""
    try:
        return cast(el.get(name, default))
    except (TypeError, ValueError):
        return None


def num(el, child, cast=int):
    """Text of a child as a number, or None."""
    c = el.find(child) if el is not None else None
    try:
        return cast(c.text.strip())
    except (AttributeError, ValueError):
        return None


def inside(x, y, w, h, size):
    return size is None or (x >= 0 and y >= 0 and x + w <= size[0] and y + h <= size[1])


def size_of(pack, picture):
    info = pack.image_info(picture)
    return (info["width"], info["height"]) if info else None


def check_map(pack, report):
    doc = parse_xml(pack, "MapPositions.xml", report)
    if doc is None:
        return
    keys = doc.findall("positions/key")
    ids = sorted(attr(k, "id", 0) or 0 for k in keys)
    orders = sorted(num(k, "order") for k in keys if num(k, "order") is not None)
    report.ok(ids == SITE_KEYS, "data", "MapPositions.xml: site keys are %s, not 1..14" % ids)
    report.ok(orders == list(range(14)), "data", "MapPositions.xml: orders are %s, not 0..13" % orders)
    size = size_of(pack, "bg_map.jpg")
    placed = []
    for k in keys:
        x, y = num(k, "xValue"), num(k, "yValue")
        ok = x is not None and y is not None and (size is None or (50 <= x <= size[0] - 50 and 50 <= y <= size[1] - 50))
        if report.ok(ok, "data", "MapPositions.xml: site %s at (%s, %s) is off the map %s" % (k.get("id"), x, y, size)):
            placed.append((k.get("id"), x, y))
    sizes, missing = map_view.pack_sizes(pack)
    if report.ok(sizes is not None, "map", "cannot judge the sites' view without %s" % missing):
        found = map_view.problems(placed, sizes)
        for problem in found:
            report.fail("map", "MapPositions.xml: " + problem)
        report.ok(True, "map", "")


def check_trenches(pack, report):
    for scenery in ("Piramide", "Sfinge", "Terreno", "Montagna"):
        name = "Cunette_%s.xml" % scenery
        doc = parse_xml(pack, name, report)
        if doc is None:
            continue
        w, h = num(doc, "sfondo/width"), num(doc, "sfondo/height")
        if not report.ok(w and h and w > 0 and h > 0, "data", "%s: no design size in sfondo" % name):
            continue
        points = doc.findall("cunette/cunetta")
        report.ok(len(points) >= 9, "data", "%s: %d trench points, the page needs nine" % (name, len(points)))
        for i, p in enumerate(points[:9]):
            x, y = num(p, "xValue"), num(p, "yValue")
            report.ok(x is not None and y is not None and 0 <= x <= w and 0 <= y <= h, "data",
                      "%s: point %d (%s, %s) lies outside %dx%d" % (name, i, x, y, w, h))


def check_blocks(pack, report):
    for name, picture in (("MontagnaPosition.xml", "montagna_base.jpg"), ("TerrenoPosition.xml", "terreno_base.jpg")):
        doc = parse_xml(pack, name, report)
        if doc is None:
            continue
        points = doc.findall("blocchi/blocco")
        report.ok(len(points) >= 8, "data", "%s: %d block points, the page needs eight" % (name, len(points)))
        size = size_of(pack, picture)
        for i, p in enumerate(points):
            x, y = num(p, "xValue"), num(p, "yValue")
            report.ok(x is not None and y is not None and inside(x, y, 0, 0, size), "data",
                      "%s: point %d (%s, %s) lies outside %s %s" % (name, i, x, y, picture, size))


def vec(v):
    if isinstance(v, dict):
        return float(v.get("x", 0)), float(v.get("y", 0))
    return 0.0, 0.0


def check_physics(pack, report):
    name = "Piramide.json"
    if not report.ok(pack.has(name), "data", "%s is missing" % name):
        return
    try:
        scene = json.loads(pack.read(name).decode("utf-8"))
    except (ValueError, UnicodeDecodeError) as e:
        report.fail("data", "%s does not parse (%s)" % (name, e))
        return
    bodies = scene.get("body", []) if isinstance(scene, dict) else []
    for b in bodies:
        for fx in b.get("fixture", []):
            poly = (fx.get("polygon") or {}).get("vertices") or {}
            xs, ys = poly.get("x", []), poly.get("y", [])
            report.ok(3 <= len(xs) <= 8 and len(xs) == len(ys), "data",
                      "%s: fixture of body %s is not a polygon of 3 to 8 vertices" % (name, b.get("name")))
    floors = [b for b in bodies if b.get("name") == "bodyPavimento"]
    if not report.ok(len(floors) == 1, "data", "%s: needs exactly one body named bodyPavimento" % name):
        return
    floor = floors[0]
    report.ok(floor.get("type", 0) == 0, "data", "%s: bodyPavimento must be static" % name)
    px, py = vec(floor.get("position"))
    xs, ys = [], []
    for fx in floor.get("fixture", []):
        poly = (fx.get("polygon") or {}).get("vertices") or {}
        xs += [px + v for v in poly.get("x", [])]
        ys += [py + v for v in poly.get("y", [])]
    if report.ok(xs, "data", "%s: bodyPavimento has no polygon fixture" % name):
        # Bricks stand from the bottom of the screen (world y 0); the widest screen spans -6..6.
        report.ok(-0.05 <= max(ys) <= 0.6, "data", "%s: the floor's top (y %.2f) is not where the bricks rest (0..0.6)" % (name, max(ys)))
        report.ok(min(xs) <= -8 and max(xs) >= 8, "data", "%s: the floor (x %.1f..%.1f) does not span the screen" % (name, min(xs), max(xs)))


def check_finds(pack, report):
    """Piece catalogue, cleaning table and find sizes; returns nothing, reports everything."""
    pieces_of = {}
    for key in SITE_KEYS:
        n = 0
        while pack.has("%d_%d.png" % (key, n + 1)):
            n += 1
        report.ok(3 <= n <= 9, "finds", "site %d has %d find pictures %d_1.png..., needs 3 to 9" % (key, n, key))
        pieces_of[key] = n
    check_catalogue(pack, report, pieces_of)
    check_clean(pack, report, pieces_of)
    doc = parse_xml(pack, "DinoData.xml", report)
    if doc is not None:
        ids = sorted(attr(k, "id", 0) or 0 for k in doc.findall("dinoData/key"))
        report.ok(ids == SITE_KEYS, "data", "DinoData.xml: keys are %s, not 1..14" % ids)
        for k in doc.findall("dinoData/key"):
            report.ok((num(k, "width", float) or 0) > 0 and (num(k, "height", float) or 0) > 0, "data",
                      "DinoData.xml: key %s lacks a size" % k.get("id"))


def check_catalogue(pack, report, pieces_of):
    doc = parse_xml(pack, "imageData.xml", report)
    if doc is None:
        return
    for key in SITE_KEYS:
        ch = doc.find("configuration[@id='1']/pack[@id='10']/character[@id='%d']" % key)
        if not report.ok(ch is not None, "finds", "imageData.xml: no figure for site %d" % key):
            continue
        cats = sorted(ch.findall("category"), key=lambda c: attr(c, "id", 0) or 0)
        if not report.ok(cats and cats[0].get("type") == "body" and cats[0].findall("object"), "finds",
                         "imageData.xml: site %d: the lowest category must be the body holding the outline" % key):
            continue
        body = cats[0]
        outline = sorted(body.findall("object"), key=lambda o: attr(o, "id", -1) or 0)[0]
        dress = [c for c in cats if c.get("id") == "1"]
        if not report.ok(dress and dress[0].get("type") == "dress" and dress[0].get("onlyone") == "false", "finds",
                         "imageData.xml: site %d: category 1 must be a dress category with onlyone false" % key):
            continue
        objects = dress[0].findall("object")
        files = [o.get("file1", "") for o in objects]
        report.ok(len(objects) == pieces_of[key], "finds", "imageData.xml: site %d names %d pieces, the pack has %d pictures" % (key, len(objects), pieces_of[key]))
        report.ok(len(set(files)) == len(files), "finds", "imageData.xml: site %d uses a piece picture twice" % key)
        ofile = outline.get("file1", "")
        oinfo = pack.image_info(ofile)
        if not report.ok(oinfo is not None, "finds", "imageData.xml: site %d outline %r is not a picture of the pack" % (key, ofile)):
            continue
        ox = (attr(body, "x", 0, float) or 0) + (attr(outline, "offsetx", 0) or 0)
        oy = (attr(body, "y", 0, float) or 0) + (attr(outline, "offsety", 0) or 0)
        body_level = attr(outline, "level1", body.get("level", 1)) or 0
        dx, dy = attr(dress[0], "x", 0, float), attr(dress[0], "y", 0, float)
        for o in objects:
            values = (attr(o, "offsetx", 0), attr(o, "offsety", 0), attr(o, "level1", dress[0].get("level", 1)))
            if not report.ok(None not in values and dx is not None and dy is not None, "finds",
                             "imageData.xml: site %d piece %s has an offset or layer that is not a whole number" % (key, o.get("file1"))):
                continue
            info = pack.image_info(o.get("file1", ""))
            if not report.ok(info is not None, "finds", "imageData.xml: site %d piece %r is not a picture of the pack" % (key, o.get("file1"))):
                continue
            report.ok(values[2] > body_level, "finds",
                      "imageData.xml: site %d piece %s lies in a layer below the outline" % (key, o.get("file1")))
            x = dx + values[0] - ox
            y = dy + values[1] - oy
            report.ok(inside(x, y, info["width"], info["height"], (oinfo["width"], oinfo["height"])), "finds",
                      "imageData.xml: site %d piece %s (%g,%g %dx%d) does not land inside its %dx%d outline"
                      % (key, o.get("file1"), x, y, info["width"], info["height"], oinfo["width"], oinfo["height"]))


def check_clean(pack, report, pieces_of):
    doc = parse_xml(pack, "CleanPositions.xml", report)
    if doc is None:
        return
    size = size_of(pack, "bg_clean.jpg")
    for key in SITE_KEYS:
        entries = doc.findall("positions/key[@id='%d']" % key)
        if not report.ok(len(entries) == 1, "finds", "CleanPositions.xml: %d entries for site %d, needs one" % (len(entries), key)):
            continue
        positions = entries[0].findall("position")
        scale = num(entries[0], "scale", float) or 0.0
        report.ok(scale > 0, "finds", "CleanPositions.xml: site %d has no scale" % key)
        report.ok(len(positions) == pieces_of[key], "finds", "CleanPositions.xml: site %d lays %d pieces, the pack has %d" % (key, len(positions), pieces_of[key]))
        for n, p in enumerate(positions, start=1):
            info = pack.image_info("%d_%d.png" % (key, n))
            x, y = num(p, "xValue"), num(p, "yValue")
            if info is None or x is None or y is None:
                report.fail("finds", "CleanPositions.xml: site %d piece %d has no picture or no point" % (key, n))
                continue
            w, h = info["width"] * scale, info["height"] * scale
            # y is the top edge, counted upwards.
            report.ok(inside(x, y - h, w, h, size), "finds", "CleanPositions.xml: site %d piece %d leaves the table" % (key, n))


def check_all(pack, report):
    check_map(pack, report)
    check_trenches(pack, report)
    check_blocks(pack, report)
    check_physics(pack, report)
    check_finds(pack, report)
