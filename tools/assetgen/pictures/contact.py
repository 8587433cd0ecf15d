"""One small overview picture of every picture in the pack, each with its name."""
import os

from PIL import Image, ImageDraw, ImageFont

CELL = (132, 120)
THUMB = 92
COLS = 20


def _font():
    for p in ('/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',):
        if os.path.exists(p):
            return ImageFont.truetype(p, 9)
    return ImageFont.load_default()


def build(assets, out_path):
    names = []
    for sub in ('images', 'logo', 'sheets'):
        d = os.path.join(assets, sub)
        if not os.path.isdir(d):
            continue
        for n in sorted(os.listdir(d)):
            if n.lower().endswith(('.png', '.jpg')):
                names.append(os.path.join(d, n))
    rows = (len(names) + COLS - 1) // COLS
    sheet = Image.new('RGB', (COLS * CELL[0], rows * CELL[1]), (250, 246, 236))
    dr = ImageDraw.Draw(sheet)
    font = _font()
    for i, path in enumerate(names):
        x, y = (i % COLS) * CELL[0], (i // COLS) * CELL[1]
        # a checker behind each thumbnail shows which parts are transparent
        for cy in range(0, THUMB, 8):
            for cx in range(0, THUMB, 8):
                if (cx + cy) // 8 % 2:
                    dr.rectangle([x + 20 + cx, y + 4 + cy, x + 27 + cx, y + 11 + cy], fill=(226, 220, 208))
        im = Image.open(path).convert('RGBA')
        im.thumbnail((THUMB, THUMB))
        sheet.paste(im, (x + 20 + (THUMB - im.width) // 2, y + 4 + (THUMB - im.height) // 2), im)
        name = os.path.basename(path)
        if len(name) > 26:
            name = name[:12] + '..' + name[-12:]
        dr.text((x + CELL[0] // 2, y + THUMB + 10), name, fill=(60, 40, 25), font=font, anchor='mt')
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    sheet = sheet.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    sheet.save(out_path, 'PNG', optimize=True)
