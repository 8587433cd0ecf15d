"""Site list, trench layouts and entrance block positions, all in the pixel space of their pictures.

Points are kept as fractions of the picture so that a redrawn picture of another size still gets
points in the same places; the picture sizes are read from the pack when it holds them.
"""
import json
import os

from imagesize import image_size
import xmlout

HERE = os.path.dirname(os.path.abspath(__file__))

# Used only while the picture is not in the pack yet.
ASSUMED_SIZES = {
    "bg_map.jpg": (4096, 2048),
    "montagna_base.jpg": (2048, 1536),
    "terreno_base.jpg": (2048, 1536),
    "bg_clean.jpg": (2048, 1536),
    "bg_piramide_scavo_4_3.jpg": (2048, 1536),
    "bg_sfinge_scavo_4_3.jpg": (2048, 1536),
    "bg_terreno_scavo_4_3.jpg": (2048, 1536),
    "bg_montagna_scavo_4_3.jpg": (2048, 1536),
}


def picture_size(assets, name):
    for sub in ("images", "sheets", "logo"):
        size = image_size(os.path.join(assets, sub, name))
        if size:
            return size
    return ASSUMED_SIZES[name]


def write_map_positions(assets, out):
    w, h = picture_size(assets, "bg_map.jpg")
    with open(os.path.join(HERE, "map_sites.json")) as f:
        sites = json.load(f)["sites"]
    root = xmlout.Element("positions")
    for order, (fx, fy) in enumerate(sites):
        key = root.add("key", {"id": order + 1})
        key.add("order", text=order)
        key.add("xValue", text=round(fx * w))
        key.add("yValue", text=round(fy * h))
    xmlout.write(os.path.join(out, "MapPositions.xml"), root)


# Nine trench points per scenery as fractions of the design space, y upwards. They keep clear of
# the arrows and the progress bar at the top and of the backpack in the lower right corner.
TRENCHES = {
    "Piramide": [(0.16, 0.20), (0.40, 0.17), (0.61, 0.22), (0.22, 0.44), (0.47, 0.41),
                 (0.72, 0.45), (0.14, 0.66), (0.40, 0.64), (0.66, 0.68)],
    "Sfinge": [(0.18, 0.18), (0.43, 0.21), (0.62, 0.17), (0.13, 0.43), (0.38, 0.45),
               (0.63, 0.42), (0.24, 0.67), (0.50, 0.66), (0.75, 0.64)],
    "Terreno": [(0.14, 0.22), (0.38, 0.18), (0.62, 0.20), (0.25, 0.45), (0.50, 0.43),
                (0.76, 0.47), (0.15, 0.68), (0.42, 0.69), (0.68, 0.67)],
    "Montagna": [(0.20, 0.17), (0.45, 0.20), (0.63, 0.16), (0.16, 0.42), (0.41, 0.44),
                 (0.66, 0.41), (0.27, 0.66), (0.52, 0.68), (0.77, 0.65)],
}


def write_trench_layouts(assets, out):
    for scenery, points in TRENCHES.items():
        w, h = picture_size(assets, "bg_%s_scavo_4_3.jpg" % scenery.lower())
        sfondo = xmlout.Element("sfondo")
        sfondo.add("width", text=w)
        sfondo.add("height", text=h)
        cunette = xmlout.Element("cunette")
        for fx, fy in points:
            c = cunette.add("cunetta")
            c.add("xValue", text=round(fx * w))
            c.add("yValue", text=round(fy * h))
        xmlout.write(os.path.join(out, "Cunette_%s.xml" % scenery), sfondo, cunette)


# Mountain: the top-left corners of eight rocks, two rows of four that together cover the band
# where the entrance may lie (x 0.1..0.9, y 0.25..0.85 of the screen). y upwards.
MOUNTAIN_ROCKS = [(0.05, 0.93), (0.27, 0.95), (0.49, 0.93), (0.71, 0.95),
                  (0.06, 0.58), (0.28, 0.60), (0.50, 0.58), (0.72, 0.60)]

# Ground: centres of stones; eight of these ten are dealt at random on every visit.
GROUND_STONES = [(0.32, 0.30), (0.50, 0.28), (0.68, 0.30), (0.30, 0.50), (0.50, 0.52),
                 (0.70, 0.50), (0.32, 0.71), (0.50, 0.72), (0.68, 0.71), (0.50, 0.40)]


def write_block_positions(assets, out):
    for name, picture, points in (("MontagnaPosition.xml", "montagna_base.jpg", MOUNTAIN_ROCKS),
                                  ("TerrenoPosition.xml", "terreno_base.jpg", GROUND_STONES)):
        w, h = picture_size(assets, picture)
        root = xmlout.Element("blocchi")
        for fx, fy in points:
            b = root.add("blocco")
            b.add("xValue", text=round(fx * w))
            b.add("yValue", text=round(fy * h))
        xmlout.write(os.path.join(out, name), root)
