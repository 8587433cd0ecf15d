"""Piece catalogue, cleaning-table layout and find sizes, all built from the finds manifest that
the picture generator writes beside the pictures it draws, so art and data cannot drift apart.
"""
import json
import math
import os

import xmlout
from layouts import picture_size

# Where the outline's top-left corner lies in the figure's design space. Only the pieces'
# positions relative to the outline matter: the puzzle page scales and centres the outline.
FIGURE_ORIGIN = (100, 50)

# Free part of bg_clean.jpg for the pieces, as fractions (y upwards): below the tools panel that
# hangs from the top edge and clear of the arrows in the top corners.
TABLE = (0.07, 0.06, 0.93, 0.70)
CELL_FILL = 0.82


def load_manifest(path):
    with open(path, encoding="utf-8") as f:
        finds = json.load(f)["finds"]
    return {int(k): v for k, v in finds.items()}


def write_image_data(finds, out):
    ox, oy = FIGURE_ORIGIN
    root = xmlout.Element("root")
    conf = root.add("configuration", {"id": 1})
    pack = conf.add("pack", {"id": 10})
    for key in sorted(finds):
        find = finds[key]
        ch = pack.add("character", {"id": key, "name": find["name"]})
        body = ch.add("category", {"id": 0, "type": "body", "level": 0, "x": ox, "y": oy,
                                   "onlyone": "true", "difflevel": 1, "fileicon": ""})
        body.add("object", {"id": 1, "file1": find["outline"]["file"], "level1": 0,
                            "offsetx": 0, "offsety": 0, "default": "true", "idowner": -1})
        dress = ch.add("category", {"id": 1, "type": "dress", "level": 1, "x": ox, "y": oy,
                                    "onlyone": "false", "difflevel": 1, "fileicon": ""})
        for n, piece in enumerate(find["pieces"], start=1):
            dress.add("object", {"id": n, "file1": piece["file"], "level1": 1,
                                 "offsetx": int(piece["topLeftX"]), "offsety": int(piece["topLeftY"]),
                                 "default": "false", "idowner": -1, "radius": 3})
    # The game selects from the document root, so the configurations must be top-level elements.
    xmlout.write(os.path.join(out, "imageData.xml"), *root.children)


def clean_layout(pieces, bg_w, bg_h):
    """Top-left corners (y upwards) and one scale so that every piece fits its cell of a grid."""
    n = len(pieces)
    cols = math.ceil(math.sqrt(n * 1.5))
    rows = math.ceil(n / cols)
    x0, y0, x1, y1 = TABLE[0] * bg_w, TABLE[1] * bg_h, TABLE[2] * bg_w, TABLE[3] * bg_h
    cw, chh = (x1 - x0) / cols, (y1 - y0) / rows
    scale = min(min(cw * CELL_FILL / p["width"], chh * CELL_FILL / p["height"]) for p in pieces)
    scale = min(scale, 1.0)
    points = []
    for i, p in enumerate(pieces):
        r, c = divmod(i, cols)
        in_row = min(cols, n - r * cols)
        cx = x0 + (c + 0.5 + (cols - in_row) / 2.0) * cw
        cy = y1 - (r + 0.5) * chh
        points.append((round(cx - p["width"] * scale / 2), round(cy + p["height"] * scale / 2)))
    return points, scale


def write_clean_positions(finds, assets, out):
    bg_w, bg_h = picture_size(assets, "bg_clean.jpg")
    root = xmlout.Element("positions")
    for key in sorted(finds):
        points, scale = clean_layout(finds[key]["pieces"], bg_w, bg_h)
        k = root.add("key", {"id": key})
        for x, y in points:
            pos = k.add("position")
            pos.add("xValue", text=x)
            pos.add("yValue", text=y)
        k.add("scale", text="%.3f" % scale)
    xmlout.write(os.path.join(out, "CleanPositions.xml"), root)


def write_dino_data(finds, out):
    root = xmlout.Element("dinoData")
    for key in sorted(finds):
        k = root.add("key", {"id": key})
        k.add("width", text=finds[key]["outline"]["width"])
        k.add("height", text=finds[key]["outline"]["height"])
    xmlout.write(os.path.join(out, "DinoData.xml"), root)
