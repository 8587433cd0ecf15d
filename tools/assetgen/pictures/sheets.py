"""Sprite sheets and frame animations as property lists.

Frames are trimmed to their opaque pixels and packed onto shelves; a frame much taller than
wide is stored turned a quarter turn clockwise ("rotated" true), as sheet readers expect.
"""
import os
import plistlib

from PIL import Image

import draw

PAD = 2


def _trim(img):
    box = img.getbbox() or (0, 0, 1, 1)
    return img.crop(box), box


def pack(frames, max_w=4096):
    """frames: name -> PIL RGBA image. Returns (sheet image, name -> placement)."""
    items = []
    for name in sorted(frames):
        img = frames[name]
        t, box = _trim(img)
        rot = t.height > t.width * 1.15
        stored = t.transpose(Image.ROTATE_270) if rot else t
        items.append((name, img.size, t, box, rot, stored))
    area = sum((s.width + PAD) * (s.height + PAD) for *_, s in items)
    width = 256
    while width < max_w and width * width < area * 1.15:
        width *= 2
    widest = max(s.width for *_, s in items) + 2 * PAD
    width = max(width, widest)
    order = sorted(items, key=lambda it: (-it[5].height, -it[5].width, it[0]))
    x = y = PAD
    shelf = 0
    place = {}
    for it in order:
        st = it[5]
        if x + st.width + PAD > width:
            x = PAD
            y += shelf + PAD
            shelf = 0
        place[it[0]] = (x, y)
        x += st.width + PAD
        shelf = max(shelf, st.height)
    height = y + shelf + PAD
    height = (height + 3) // 4 * 4
    sheet = Image.new('RGBA', (width, height), (0, 0, 0, 0))
    info = {}
    for name, size, t, box, rot, st in items:
        px, py = place[name]
        sheet.paste(st, (px, py))
        sw, sh = size
        ox = (box[0] + t.width / 2.0) - sw / 2.0
        oy = sh / 2.0 - (box[1] + t.height / 2.0)
        info[name] = {
            'frame': '{{%d,%d},{%d,%d}}' % (px, py, t.width, t.height),
            'offset': '{%s,%s}' % (_num(ox), _num(oy)),
            'rotated': rot,
            'sourceColorRect': '{{%d,%d},{%d,%d}}' % (box[0], box[1], t.width, t.height),
            'sourceSize': '{%d,%d}' % (sw, sh),
        }
    return sheet, info


def _num(v):
    return ('%d' % v) if float(v).is_integer() else ('%.1f' % v)


def write_sheet(out_dir, name, frames):
    """Writes name.plist and name.png; frames: frame name -> cairo surface or PIL image."""
    imgs = {k: (v if isinstance(v, Image.Image) else draw.to_image(v)) for k, v in frames.items()}
    sheet, info = pack(imgs)
    tex = name + '.png'
    draw.save_png(sheet, os.path.join(out_dir, tex))
    doc = {'frames': info,
           'metadata': {'format': 2, 'realTextureFileName': tex, 'textureFileName': tex,
                        'size': '{%d,%d}' % sheet.size, 'smartupdate': ''}}
    with open(os.path.join(out_dir, name + '.plist'), 'wb') as f:
        plistlib.dump(doc, f, fmt=plistlib.FMT_XML, sort_keys=True)
    return sheet.size


def write_animations(path, animations, sheets):
    """animations: name -> (frame names, delay per frame, loops)."""
    doc = {'animations': {}, 'properties': {'format': 1, 'spritesheets': list(sheets)}}
    for name, (frames, delay, loops) in animations.items():
        doc['animations'][name] = {'frames': list(frames), 'delay': float(delay), 'loops': int(loops),
                                   'restoreOriginalFrame': False}
    with open(path, 'wb') as f:
        plistlib.dump(doc, f, fmt=plistlib.FMT_XML, sort_keys=True)
