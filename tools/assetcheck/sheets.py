"""Sprite sheets, animation lists and particle definitions (property lists)."""
import os
import plistlib
import re

NUM = r"\s*(-?[\d.]+)\s*"
RECT = re.compile(r"^\{\{" + NUM + "," + NUM + r"\},\{" + NUM + "," + NUM + r"\}\}$")
SIZE = re.compile(r"^\{" + NUM + "," + NUM + r"\}$")


def parse_rect(text):
    m = RECT.match(str(text).replace(" ", ""))
    return tuple(float(v) for v in m.groups()) if m else None


def parse_size(text):
    m = SIZE.match(str(text).replace(" ", ""))
    return tuple(float(v) for v in m.groups()) if m else None


def load_plist(path):
    try:
        with open(path, "rb") as f:
            return plistlib.load(f), None
    except Exception as e:  # plistlib raises several kinds on garbage
        return None, "does not parse as a property list (%s)" % e.__class__.__name__


def kind(plist):
    if not isinstance(plist, dict):
        return None
    if "frames" in plist:
        return "sheet"
    if "animations" in plist:
        return "animation"
    if "maxParticles" in plist or "emitterType" in plist:
        return "particle"
    return None


def frame_rect(info):
    """(x, y, w, h in the texture, rotated) of a frame in the formats sheet tools write."""
    rect = info.get("frame") or info.get("textureRect")
    rotated = bool(info.get("rotated", info.get("textureRotated", False)))
    if rect is None and {"x", "y", "width", "height"} <= set(info):
        return (info["x"], info["y"], info["width"], info["height"]), rotated
    r = parse_rect(rect) if rect is not None else None
    return r, rotated


# Pixel formats sheet tools write, and whether the texture must carry alpha for them.
ALPHA_FORMATS = {"RGBA8888": True, "RGBA4444": True, "RGBA5551": True, "RGB888": False, "RGB565": False}
ALPHA_COLOUR_TYPES = (4, 6)


def check_texture_matches(name, meta, texture, tex, report):
    """The decoded texture is what the sheet says: its "size", and alpha when its "pixelFormat" has it."""
    size = parse_size(meta.get("size", "")) if meta.get("size") else None
    if size is not None:
        report.ok(size == (tex["width"], tex["height"]), "sheets",
                  "%s: says %s is %gx%g, it decodes as %dx%d" % (name, texture, size[0], size[1], tex["width"], tex["height"]))
    wants_alpha = ALPHA_FORMATS.get(str(meta.get("pixelFormat", "")))
    if wants_alpha and "colour_type" in tex:
        report.ok(tex["colour_type"] in ALPHA_COLOUR_TYPES, "sheets",
                  "%s: says %s holds %s, it decodes without alpha (colour type %d)"
                  % (name, texture, meta["pixelFormat"], tex["colour_type"]))


def check_sheet(name, plist, pack, report, frames_out):
    meta = plist.get("metadata", {})
    texture = meta.get("realTextureFileName") or meta.get("textureFileName")
    if not report.ok(texture and pack.has(texture), "sheets", "%s: texture %r is not in the pack" % (name, texture)):
        return
    tex = pack.image_info(texture)
    if tex is None:
        return
    check_texture_matches(name, meta, texture, tex, report)
    tw, th = tex["width"], tex["height"]
    frames = plist.get("frames", {})
    report.ok(len(frames) > 0, "sheets", "%s: lists no frames" % name)
    for fname, info in sorted(frames.items()):
        frames_out[fname] = name
        rect, rotated = frame_rect(info if isinstance(info, dict) else {})
        if not report.ok(rect is not None, "sheets", "%s: frame %s has no readable rectangle" % (name, fname)):
            continue
        x, y, w, h = rect
        if rotated:
            w, h = h, w
        report.ok(x >= 0 and y >= 0 and w > 0 and h > 0 and x + w <= tw and y + h <= th, "sheets",
                  "%s: frame %s (%g,%g %gx%g) lies outside its %dx%d texture" % (name, fname, x, y, w, h, tw, th))


def animation_frames(plist):
    """{animation name: [frame names]} for both animation-list formats."""
    out = {}
    for aname, anim in (plist.get("animations") or {}).items():
        names = []
        for f in (anim.get("frames") or []) if isinstance(anim, dict) else []:
            names.append(f.get("spriteframe") if isinstance(f, dict) else f)
        out[aname] = names
    return out


def check_animation(name, plist, frames, report):
    anims = animation_frames(plist)
    report.ok(len(anims) > 0, "animations", "%s: defines no animation" % name)
    for aname, names in sorted(anims.items()):
        report.ok(len(names) > 0, "animations", "%s: animation %s has no frames" % (name, aname))
        for f in names:
            report.ok(f in frames, "animations", "%s: animation %s uses frame %s, which no sheet holds" % (name, aname, f))


def check_particle(name, plist, pack, report):
    for key in ("maxParticles", "duration", "particleLifespan", "emitterType"):
        report.ok(key in plist, "particles", "%s: lacks %s" % (name, key))
    tex = plist.get("textureFileName", "")
    embedded = bool(plist.get("textureImageData"))
    report.ok(embedded or (tex and pack.has(tex)), "particles", "%s: texture %r is not in the pack" % (name, tex))


def check_all(pack, report):
    """Returns the set of every sprite-frame name found in the pack's sheets."""
    frames, loaded = {}, {}
    for name in pack.names_with_ext(".plist"):
        plist, err = load_plist(pack.path(name))
        if report.ok(err is None, "plists", "%s: %s" % (name, err)):
            k = kind(plist)
            if report.ok(k is not None, "plists", "%s: neither a sheet, an animation list nor a particle file" % name):
                loaded[name] = (k, plist)
    for name, (k, plist) in sorted(loaded.items()):
        if k == "sheet":
            check_sheet(name, plist, pack, report, frames)
    for name, (k, plist) in sorted(loaded.items()):
        if k == "animation":
            check_animation(name, plist, frames, report)
        elif k == "particle":
            check_particle(name, plist, pack, report)
    return frames
