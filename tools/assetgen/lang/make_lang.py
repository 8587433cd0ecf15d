"""Writes the language files Localized_<code> (UTF-8, one `"key" = "value";` a line).

The game's reader skips any line holding "//", "/*" or "*/" and splits at the first "=",
so values are checked for those before anything is written.
"""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from texts_ui import UI  # noqa: E402

CODES = ["en", "it", "fr", "de", "es", "pt", "ja", "ko", "ru", "zh"]
FIND_KEYS = range(1, 15)
UI_KEYS = ["exit", "kidscontrol_title", "btn_reset", "reset_map", "config_suoni",
           "config_musica", "titolo_setting", "are_you_sure"]


def entries(code):
    finds = importlib.import_module("texts_%s_finds" % code)
    pairs = [(k, UI[code][k]) for k in UI_KEYS]
    for key in FIND_KEYS:
        pairs.append(("dino_%d" % key, finds.NAMES[key]))
    for key in FIND_KEYS:
        pairs.append(("desc_dino_%d" % key, finds.DESCRIPTIONS[key]))
    return pairs


def line_for(key, value):
    for bad in ("//", "/*", "*/", "\r"):
        if bad in value:
            raise ValueError("%s: value holds %r, which the reader would skip" % (key, bad))
    if value.startswith('"') or value.endswith('"') or value.endswith(";") or value != value.strip():
        raise ValueError("%s: value would lose characters at its ends" % key)
    return '"%s" = "%s";\n' % (key, value.replace("\n", "\\n"))


def write_all(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for code in CODES:
        text = "/* dunedig texts, language: %s */\n" % code
        text += "".join(line_for(k, v) for k, v in entries(code))
        with open(os.path.join(out_dir, "Localized_" + code), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    write_all(sys.argv[1] if len(sys.argv) > 1 else "assets/lang")
