"""Copies free fonts from Debian font packages under the names the game's font records use.

Each font travels with its package's copyright file. The CJK face in fallback/ stands in for
the platform's system font, which labels use for Chinese, Japanese, Korean and Russian.
"""
import os
import shutil
import sys

# game name -> (Debian package, installed file)
FONTS = {
    "LuckiestGuy.ttf": ("fonts-leckerli-one", "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf"),
    "billabong.ttf": ("fonts-lobster", "/usr/share/fonts/opentype/lobster/lobster.otf"),
    "Trebuchet MS.ttf": ("fonts-open-sans", "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf"),
    "Trebuchet MS Bold.ttf": ("fonts-open-sans", "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf"),
}
FALLBACK = ("fonts-wqy-microhei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "wqy-microhei.ttc")

PACKAGES = sorted({p for p, _ in FONTS.values()} | {FALLBACK[0]})


def missing_packages():
    return [p for p, f in list(FONTS.values()) + [FALLBACK[:2]] if not os.path.exists(f)]


def copy_licence(package, dest_dir):
    with open("/usr/share/doc/%s/copyright" % package, encoding="utf-8") as f:
        text = f.read()
    # Debian points at a shared copy of the Apache licence; the pack must carry the full text.
    if "common-licenses/Apache-2.0" in text:
        with open("/usr/share/common-licenses/Apache-2.0", encoding="utf-8") as f:
            text += "\n\n" + f.read()
    with open(os.path.join(dest_dir, "LICENSE-%s.txt" % package), "w", encoding="utf-8") as f:
        f.write(text)


def write_all(out_dir):
    missing = missing_packages()
    if missing:
        raise SystemExit("fonts: install the Debian packages %s" % " ".join(sorted(set(missing))))
    fallback_dir = os.path.join(out_dir, "fallback")
    os.makedirs(fallback_dir, exist_ok=True)
    for name, (package, src) in sorted(FONTS.items()):
        shutil.copyfile(src, os.path.join(out_dir, name))
    for package in sorted({p for p, _ in FONTS.values()}):
        copy_licence(package, out_dir)
    shutil.copyfile(FALLBACK[1], os.path.join(fallback_dir, FALLBACK[2]))
    copy_licence(FALLBACK[0], fallback_dir)


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--packages":
        print(" ".join(PACKAGES))
    else:
        write_all(sys.argv[1] if len(sys.argv) > 1 else "assets/fonts")
