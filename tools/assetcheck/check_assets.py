#!/usr/bin/env python3
"""Checks that the asset pack holds every file the game names, that each decodes, and that the
files fit together (sheets and their frames, data files and the pictures they place, texts).

Standard library only, so it runs on a fresh machine. Prints one line per problem, prefixed by
its category, and a closing summary; exits 1 when anything failed.

    python3 tools/assetcheck/check_assets.py --assets assets [--names asset-names.txt]
                                             [--length-reader build/tools/soundlength/sound_length]

With --length-reader, every sound's length is also measured by that program (the engine's own
reader) and the two must agree.
"""
import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import data_files  # noqa: E402
import lang_files  # noqa: E402
import media  # noqa: E402
import sheets  # noqa: E402
from pack import Pack  # noqa: E402
from report import Report  # noqa: E402

PACK_LIMIT = 40 * 1024 * 1024
MUSIC = ("maintheme.mp3", "maintheme2.mp3")
FONT_EXTS = (".ttf", ".ttc", ".otf")
LENGTH_TOLERANCE = 0.002  # seconds: both read whole frames


def load_names(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def check_media(pack, report):
    for name in sorted(pack.files):
        low = name.lower()
        if low.endswith(".png"):
            info, err = media.check_png(pack.read(name))
            report.ok(err is None, "png", "%s: %s" % (name, err))
        elif low.endswith((".jpg", ".jpeg")):
            info, err = media.check_jpeg(pack.read(name))
            report.ok(err is None, "jpeg", "%s: %s" % (name, err))
        elif low.endswith(".mp3"):
            info, err = media.check_mp3(pack.read(name))
            if report.ok(err is None, "mp3", "%s: %s" % (name, err)):
                report.ok(not info["id3"], "mp3", "%s: carries an ID3 tag (dates break byte-identical rebuilds)" % name)
                if name in MUSIC:
                    report.ok(info["duration"] <= 61, "mp3", "%s: a %.0f s loop is longer than the pack allows" % (name, info["duration"]))
        elif low.endswith(FONT_EXTS):
            info, err = media.check_font(pack.read(name))
            report.ok(err is None, "fonts", "%s: %s" % (name, err))


def check_sound_lengths(pack, reader, report):
    """Each sound's length as this check reads it against the engine's reader's."""
    sounds = pack.names_with_ext(".mp3")
    try:
        out = subprocess.run([reader] + [pack.path(n) for n in sounds], capture_output=True, text=True,
                             timeout=120, check=False)
    except OSError as e:
        report.fail("lengths", "cannot run the length reader %s (%s)" % (reader, e.strerror))
        return
    engine = {}
    for line in out.stdout.splitlines():
        seconds, _, path = line.partition("\t")
        try:
            engine[path] = float(seconds)
        except ValueError:
            pass
    for name in sounds:
        info, _ = media.check_mp3(pack.read(name))
        theirs = engine.get(pack.path(name))
        if not report.ok(theirs is not None and theirs >= 0, "lengths",
                         "%s: the engine's length reader cannot measure it" % name):
            continue
        if info is not None:
            report.ok(abs(info["duration"] - theirs) <= LENGTH_TOLERANCE, "lengths",
                      "%s: lasts %.3f s here, %.3f s to the engine" % (name, info["duration"], theirs))


def check_names(pack, names, frames, report):
    for name in names:
        report.ok(pack.has(name) or name in frames, "names",
                  "%s is neither a file of the pack nor a frame of a sheet" % name)


def check_fonts(pack, names, report):
    for name in names:
        if name.lower().endswith(FONT_EXTS) and pack.has(name):
            folder = os.path.dirname(pack.path(name))
            report.ok(any(f.startswith("LICENSE") for f in os.listdir(folder)), "fonts",
                      "%s has no licence file beside it" % name)
    fallback = os.path.join(pack.root, "fonts", "fallback")
    fonts = [f for f in os.listdir(fallback)] if os.path.isdir(fallback) else []
    report.ok(any(f.lower().endswith(FONT_EXTS) for f in fonts), "fonts", "fonts/fallback holds no system-fallback font")
    report.ok(any(f.startswith("LICENSE") for f in fonts), "fonts", "fonts/fallback has no licence file")


def check_logo(pack, report):
    if pack.has("LogoSpine.json"):
        try:
            json.loads(pack.read("LogoSpine.json").decode("utf-8"))
            report.ok(True, "logo", "")
        except (ValueError, UnicodeDecodeError):
            report.fail("logo", "LogoSpine.json does not parse")
    if pack.has("LogoSpine.atlas"):
        lines = pack.read("LogoSpine.atlas").decode("utf-8", "replace").splitlines()
        pages = [l.strip() for l in lines if l.strip().lower().endswith(".png")]
        if report.ok(pages, "logo", "LogoSpine.atlas names no page picture"):
            for p in pages:
                report.ok(pack.has(p), "logo", "LogoSpine.atlas page %s is not in the pack" % p)


def check_pack(pack, report):
    for name, first, second in pack.duplicates:
        report.fail("pack", "%s exists twice (%s and %s); the engine finds files by bare name" % (name, first, second))
    total = pack.total_bytes()
    report.ok(total <= PACK_LIMIT, "pack", "the pack is %.1f MB, above the 40 MB limit" % (total / 1048576.0))


def run(assets, names_path, length_reader=None):
    report = Report()
    if not os.path.isdir(assets):
        report.fail("pack", "no asset folder at %s" % assets)
        return report
    pack = Pack(assets)
    try:
        names = load_names(names_path)
    except OSError as e:
        report.fail("names", "cannot read the name list %s (%s)" % (names_path, e.strerror))
        names = []
    frames = {}
    steps = [
        ("pack", lambda: check_pack(pack, report)),
        ("media", lambda: check_media(pack, report)),
        ("lengths", lambda: check_sound_lengths(pack, length_reader, report) if length_reader else None),
        ("sheets", lambda: frames.update(sheets.check_all(pack, report))),
        ("names", lambda: check_names(pack, names, frames, report)),
        ("fonts", lambda: check_fonts(pack, names, report)),
        ("logo", lambda: check_logo(pack, report)),
        ("lang", lambda: lang_files.check_all(pack, names, report)),
        ("data", lambda: data_files.check_all(pack, report)),
    ]
    for category, step in steps:
        # A file malformed in a way no check foresaw must still end as one reported problem.
        try:
            step()
        except Exception as e:  # noqa: BLE001
            report.fail(category, "the check stopped on an unexpected fault: %s: %s" % (e.__class__.__name__, e))
    return report


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default="assets", help="the pack's root folder")
    ap.add_argument("--names", default=os.path.join(HERE, "asset-names.txt"), help="list of the names the game uses")
    ap.add_argument("--length-reader", help="the engine's sound-length program, to compare every sound's length with")
    args = ap.parse_args(argv)
    report = run(args.assets, args.names, args.length_reader)
    for line in report.problems:
        print(line)
    print("asset check: %d passed, %d failed" % (report.passed, report.failed))
    return 0 if report.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
