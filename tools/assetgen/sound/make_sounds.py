"""Renders every effect and music track and encodes them as MP3 into assets/sounds."""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import effects  # noqa: E402
import music  # noqa: E402
from encode import encode_mp3, EFFECT_BITRATE, MUSIC_BITRATE  # noqa: E402
from synth import fade_edges, level, soft_limit  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default="assets/sounds")
    ap.add_argument("--only", nargs="*", help="names (without .mp3) to render")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    wanted = set(args.only) if args.only else None
    for name, make in sorted(effects.EFFECTS.items()):
        if wanted and name not in wanted:
            continue
        buf = fade_edges(make())
        buf = level(buf, effects.LOUDNESS.get(name, effects.DEFAULT_LOUDNESS))
        encode_mp3(buf, os.path.join(args.out, name + ".mp3"), EFFECT_BITRATE)
    for name, make in sorted(music.TRACKS.items()):
        if wanted and name not in wanted:
            continue
        start = time.time()
        # Level first with room above the ceiling, then bend the few loud peaks under it.
        buf = soft_limit(level(make(), music.LOUDNESS, peak_db=3.0), ceiling_db=-1.5)
        encode_mp3(buf, os.path.join(args.out, name + ".mp3"), MUSIC_BITRATE)
        print("sound: %s rendered in %.1f s" % (name, time.time() - start))


if __name__ == "__main__":
    main()
