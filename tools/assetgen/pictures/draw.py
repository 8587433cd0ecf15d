"""Shared drawing vocabulary of the picture generator.

Every picture of the pack is drawn with the same few ingredients so that the
whole game reads as one style: a warm palette, soft two-tone gradients, a
highlight blob and a dark outline whose width depends only on the "design
scale" of the picture (not on the shape), so outlines look alike on screen.
"""
import io
import math
import os
import random
import subprocess

import cairo
from PIL import Image

# Palette: sand, terracotta, ochre, turquoise and a deep blue sky.
INK = (0.22, 0.13, 0.08)
SAND = (0.93, 0.79, 0.55)
SAND_DARK = (0.82, 0.62, 0.38)
SAND_LIGHT = (0.98, 0.89, 0.69)
TERRACOTTA = (0.78, 0.39, 0.24)
OCHRE = (0.85, 0.60, 0.20)
GOLD = (0.97, 0.77, 0.25)
TURQUOISE = (0.17, 0.70, 0.66)
LAPIS = (0.18, 0.35, 0.68)
SKY_TOP = (0.12, 0.36, 0.72)
SKY_BOTTOM = (0.55, 0.80, 0.95)
RED = (0.80, 0.25, 0.22)
GREEN = (0.36, 0.66, 0.28)
IVORY = (0.97, 0.94, 0.84)
WHITE = (1, 1, 1)
STONE = (0.74, 0.66, 0.56)
STONE_DARK = (0.55, 0.47, 0.40)
BROWN = (0.55, 0.33, 0.18)
WOOD = (0.68, 0.44, 0.24)

LINE = 6.0  # outline width at design scale 1 (2048-wide screen)


def rgb(hexstr):
    hexstr = hexstr.lstrip('#')
    return tuple(int(hexstr[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1), t)


def darker(c, t=0.3):
    return mix(c, (0, 0, 0), t)


def rng(seed):
    """Deterministic random source; every picture seeds its own."""
    return random.Random(seed)


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(s)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return s, ctx


# ---------------------------------------------------------------- paths

def smooth_path(ctx, pts, closed=True, tension=0.5):
    """Catmull-Rom curve through the points, as cubic Beziers."""
    n = len(pts)
    if n < 3:
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        if closed:
            ctx.close_path()
        return
    ctx.move_to(*pts[0])
    last = n if closed else n - 1
    for i in range(last):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3.0, p1[1] + (p2[1] - p0[1]) * tension / 3.0)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3.0, p2[1] - (p3[1] - p1[1]) * tension / 3.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        ctx.close_path()


def poly_path(ctx, pts, closed=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if closed:
        ctx.close_path()


def rrect_path(ctx, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def ellipse_path(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.close_path()


def shape_path(ctx, sh):
    """Shapes are small tuples so that piece geometry can live in data."""
    kind = sh[0]
    if kind == 'poly':
        poly_path(ctx, sh[1])
    elif kind == 'smooth':
        smooth_path(ctx, sh[1], True, sh[2] if len(sh) > 2 else 0.5)
    elif kind == 'ellipse':
        ellipse_path(ctx, *sh[1:5])
    elif kind == 'circle':
        ellipse_path(ctx, sh[1], sh[2], sh[3], sh[3])
    elif kind == 'rrect':
        rrect_path(ctx, *sh[1:6])
    elif kind == 'ring':
        cx, cy, rx, ry, irx, iry = sh[1:7]
        ellipse_path(ctx, cx, cy, rx, ry)
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(irx, iry)
        ctx.new_sub_path()
        ctx.arc_negative(0, 0, 1, 2 * math.pi, 0)
        ctx.restore()
        ctx.close_path()
    elif kind == 'arcseg':
        cx, cy, r1, r2, a0, a1 = sh[1:7]
        a0, a1 = math.radians(a0), math.radians(a1)
        ctx.new_sub_path()
        ctx.arc(cx, cy, r2, a0, a1)
        ctx.arc_negative(cx, cy, r1, a1, a0)
        ctx.close_path()
    else:
        raise ValueError(kind)


def shapes_path(ctx, shapes):
    for sh in shapes:
        shape_path(ctx, sh)


def shapes_extents(shapes):
    s = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    ctx = cairo.Context(s)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    shapes_path(ctx, shapes)
    return ctx.path_extents()


# ---------------------------------------------------------------- paint

def soft_fill(ctx, color, x0, y0, x1, y1, light=0.28, dark=0.22):
    """Fill the current path with a top-left light to bottom-right dark ramp."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgb(0, *lighter(color, light))
    g.add_color_stop_rgb(0.55, *color)
    g.add_color_stop_rgb(1, *darker(color, dark))
    ctx.set_source(g)
    ctx.fill_preserve()


def blob_highlight(ctx, cx, cy, rx, ry, alpha=0.35):
    ctx.save()
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, max(rx, ry))
    g.add_color_stop_rgba(0, 1, 1, 1, alpha)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.translate(cx, cy)
    ctx.scale(1, ry / max(rx, 0.01))
    ctx.arc(0, 0, rx, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def outline(ctx, width, color=INK):
    ctx.set_source_rgb(*color)
    ctx.set_line_width(width)
    ctx.stroke_preserve()


def blob(ctx, shapes, color, width=LINE, light=0.28, dark=0.22, highlight=True, even_odd=False):
    """The house style in one call: gradient fill, highlight, outline."""
    ctx.new_path()
    if even_odd:
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    shapes_path(ctx, shapes)
    x0, y0, x1, y1 = ctx.path_extents()
    soft_fill(ctx, color, x0, y0, x1, y1, light, dark)
    if highlight:
        ctx.save()
        ctx.clip_preserve()
        blob_highlight(ctx, x0 + (x1 - x0) * 0.33, y0 + (y1 - y0) * 0.28,
                       (x1 - x0) * 0.32, (y1 - y0) * 0.22)
        ctx.restore()
    outline(ctx, width)
    ctx.new_path()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    return (x0, y0, x1, y1)


def line(ctx, pts, width, color=INK, smooth=False):
    ctx.new_path()
    if smooth:
        smooth_path(ctx, pts, False)
    else:
        poly_path(ctx, pts, False)
    ctx.set_source_rgb(*color)
    ctx.set_line_width(width)
    ctx.stroke()


def dot(ctx, x, y, r, color=INK):
    ctx.new_path()
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.set_source_rgb(*color)
    ctx.fill()


def vgradient_rect(ctx, x, y, w, h, stops):
    g = cairo.LinearGradient(0, y, 0, y + h)
    for t, c in stops:
        if len(c) == 4:
            g.add_color_stop_rgba(t, *c)
        else:
            g.add_color_stop_rgb(t, *c)
    ctx.rectangle(x, y, w, h)
    ctx.set_source(g)
    ctx.fill()


def eye(ctx, x, y, r, closed=False, width=LINE):
    """Friendly cartoon eye: white ball, big dark pupil, shine."""
    if closed:
        line(ctx, [(x - r, y), (x, y + r * 0.45), (x + r, y)], width, INK, smooth=True)
        return
    ctx.new_path()
    ellipse_path(ctx, x, y, r, r * 1.15)
    ctx.set_source_rgb(*WHITE)
    ctx.fill_preserve()
    outline(ctx, width * 0.7)
    ctx.new_path()
    dot(ctx, x + r * 0.15, y + r * 0.1, r * 0.6, INK)
    dot(ctx, x + r * 0.32, y - r * 0.15, r * 0.2, WHITE)


def text(ctx, s, x, y, size, family='Leckerli One', color=WHITE, stroke=None,
         stroke_w=0, anchor=(0.5, 0.5), bold=False, shadow=None):
    """Outlined display text; returns its ink width."""
    ctx.save()
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    xb, yb, tw, th, xa, ya = ctx.text_extents(s)
    px = x - xb - tw * anchor[0]
    py = y - yb - th * anchor[1]
    if shadow:
        ctx.new_path()
        ctx.move_to(px + shadow[0], py + shadow[1])
        ctx.text_path(s)
        ctx.set_source_rgba(0, 0, 0, 0.35)
        if stroke:
            ctx.set_line_width(stroke_w)
            ctx.stroke_preserve()
        ctx.fill()
    ctx.new_path()
    ctx.move_to(px, py)
    ctx.text_path(s)
    if stroke:
        ctx.set_source_rgb(*stroke)
        ctx.set_line_width(stroke_w)
        ctx.stroke_preserve()
    ctx.set_source_rgb(*color)
    ctx.fill()
    ctx.restore()
    return tw


# ---------------------------------------------------------------- output

def to_image(s):
    """Cairo ARGB (premultiplied) surface to a PIL RGBA image."""
    s.flush()
    w, h = s.get_width(), s.get_height()
    img = Image.frombuffer('RGBA', (w, h), bytes(s.get_data()), 'raw', 'BGRa', s.get_stride(), 1)
    return img.copy()


def from_image(img):
    img = img.convert('RGBA')
    w, h = img.size
    data = bytearray(img.tobytes('raw', 'BGRa'))
    s = cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, w, h, w * 4)
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    c = cairo.Context(out)
    c.set_source_surface(s, 0, 0)
    c.paint()
    return out


def save_png(img_or_surface, path, quantize=True):
    """Palette PNG when it stays faithful, plain PNG otherwise; no metadata."""
    img = img_or_surface if isinstance(img_or_surface, Image.Image) else to_image(img_or_surface)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    buf = io.BytesIO()
    img.save(buf, 'PNG', optimize=False, compress_level=9)
    raw = buf.getvalue()
    data = raw
    if quantize:
        try:
            p = subprocess.run(['pngquant', '--quality=70-100', '--speed', '3', '--strip', '-'],
                               input=raw, capture_output=True, check=False)
            if p.returncode == 0 and p.stdout and len(p.stdout) < len(raw):
                data = p.stdout
        except FileNotFoundError:
            pass
    with open(path, 'wb') as f:
        f.write(data)


def save_jpg(img_or_surface, path, quality=85):
    img = img_or_surface if isinstance(img_or_surface, Image.Image) else to_image(img_or_surface)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bg = Image.new('RGB', img.size, (255, 255, 255))
    bg.paste(img, mask=img.split()[3] if img.mode == 'RGBA' else None)
    bg.save(path, 'JPEG', quality=quality, optimize=True, progressive=False)
