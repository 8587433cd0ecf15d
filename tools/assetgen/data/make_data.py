"""Writes every data file of the pack into assets/data.

Run after the pictures: picture sizes and the finds manifest come from the picture generator.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import finds_data  # noqa: E402
import layouts  # noqa: E402
import physics_scene  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_MANIFEST = os.path.join(HERE, "..", "pictures", "finds_manifest.json")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default="assets")
    ap.add_argument("--manifest", default=DEFAULT_MANIFEST)
    args = ap.parse_args()
    out = os.path.join(args.assets, "data")
    os.makedirs(out, exist_ok=True)
    layouts.write_map_positions(args.assets, out)
    layouts.write_trench_layouts(args.assets, out)
    layouts.write_block_positions(args.assets, out)
    physics_scene.write_physics_scene(out)
    if not os.path.exists(args.manifest):
        sys.exit("data: no finds manifest at %s; run the picture generator first" % args.manifest)
    finds = finds_data.load_manifest(args.manifest)
    finds_data.write_image_data(finds, out)
    finds_data.write_clean_positions(finds, args.assets, out)
    finds_data.write_dino_data(finds, out)


if __name__ == "__main__":
    main()
