#!/usr/bin/env python3
"""Every file of the asset pack removed in turn, then cut to half its length in turn, each on a
whole autoplayed expedition (bench_players_nodraw: the program's player on the null backend,
from a fresh data folder). A run must end by itself, without a crash, with every live object
gone after shutting down; the page concerned either shows what it can (the player gets through)
or the page that says it could not be opened (the player stops there with status 1).

    bench/asset_sweep.py [--jobs 6] [--modes remove,half] [--only SUBSTRING] [--table FILE]

Prints one line per damaged file that did not play through, then a table of outcomes by asset
kind (folder and extension) in Markdown. Exit status 1 when a run crashed, hung or left objects.
"""

import argparse
import collections
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NOTHING_LEFT = "live objects after shutting down: nodes 0, textures 0, touch objects 0, layers 0, actions 0, timers 0, sounds 0"
BAD = ("crash", "hang", "objects left")
SITES = 14


def pack_files(assets):
    files = []
    for folder, _, names in os.walk(assets):
        for name in names:
            files.append(os.path.relpath(os.path.join(folder, name), assets))
    return sorted(files)


def kind_of(relative):
    folder = relative.split(os.sep)[0] if os.sep in relative else "(top)"
    ext = os.path.splitext(relative)[1].lower() or "(none)"
    return f"{folder} {ext}"


def damaged_copy(assets, relative, mode, into):
    """A copy of the pack in `into` (hard links: nothing is written to the real pack) with
    `relative` removed or replaced by its first half; the pack as it is for no `relative`."""
    pack = os.path.join(into, "assets")
    shutil.copytree(assets, pack, copy_function=os.link)
    if relative is None:
        return pack
    target = os.path.join(pack, relative)
    os.unlink(target)
    if mode == "half":
        with open(os.path.join(assets, relative), "rb") as original:
            data = original.read()
        with open(target, "wb") as half:
            half.write(data[: len(data) // 2])
    return pack


def outcome(returncode, out, err):
    if returncode is None:
        return "hang", ""
    if returncode < 0:
        return "crash", f"signal {-returncode}"
    if "runtime error:" in err or "ERROR: AddressSanitizer" in err:
        return "crash", "sanitizer report"
    if returncode == 2:
        return "refused at start", err.strip().splitlines()[-1] if err.strip() else ""
    if NOTHING_LEFT not in out:
        return "objects left", next((l for l in out.splitlines() if l.startswith("live objects after")), "")
    if returncode == 0:
        found = re.search(r"autoplay: (\d+) of (\d+) sites found", out)
        if found and found.group(1) == found.group(2) == str(SITES):
            return "played through", ""
        return "played fewer sites", found.group(0) if found else out.strip()[:200]
    held = re.search(r"dunedig: autoplay: (.*)", err)
    reason = held.group(1) if held else err.strip()[-200:]
    if "could not be opened" in reason:
        return "page could not be opened", reason
    return "held up", reason


def run_one(program, assets, relative, mode, timeout):
    with tempfile.TemporaryDirectory(prefix="asset_sweep_") as tmp:
        pack = damaged_copy(assets, relative, mode, tmp)
        args = [program, "--autoplay", "--seed", "1", "--assets", pack, "--data", os.path.join(tmp, "data")]
        try:
            done = subprocess.run(args, capture_output=True, text=True, errors="replace", timeout=timeout)
            return relative, mode, outcome(done.returncode, done.stdout, done.stderr)
        except subprocess.TimeoutExpired:
            return relative, mode, outcome(None, "", "")


def table(results, modes):
    kinds = collections.defaultdict(collections.Counter)
    names = []
    for relative, mode, (what, _) in results:
        kinds[(kind_of(relative), mode)][what] += 1
        if what not in names:
            names.append(what)
    names.sort(key=lambda n: (n != "played through", n))
    lines = ["| asset kind | damage | files | " + " | ".join(names) + " |",
             "|---|---|---|" + "---|" * len(names)]
    for (kind, mode) in sorted(kinds, key=lambda k: (k[0], modes.index(k[1]))):
        counts = kinds[(kind, mode)]
        cells = [str(counts[n]) if counts[n] else "" for n in names]
        lines.append(f"| {kind} | {mode} | {sum(counts.values())} | " + " | ".join(cells) + " |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "bench", "bench_players_nodraw"))
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--modes", default="remove,half")
    parser.add_argument("--only", default="", help="only the files whose path holds this")
    parser.add_argument("--timeout", type=float, default=300.0, help="wall seconds before a run counts as hung")
    parser.add_argument("--table", default="", help="also write the table to this file")
    a = parser.parse_args()
    modes = [m for m in a.modes.split(",") if m]
    if any(m not in ("remove", "half") for m in modes) or not os.access(a.program, os.X_OK):
        parser.error("modes are remove and half; the program must be built (cmake --build build --target bench_players_nodraw)")
    assets = os.path.abspath(a.assets)
    files = [f for f in pack_files(assets) if a.only in f]
    _, _, (intact, detail) = run_one(a.program, assets, None, "none", a.timeout)
    if intact != "played through":
        print(f"asset_sweep: the intact pack does not play through: {intact} {detail}", file=sys.stderr)
        return 1
    jobs = [(f, m) for m in modes for f in files]
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for relative, mode, (what, detail) in pool.map(lambda j: run_one(a.program, assets, j[0], j[1], a.timeout), jobs):
            results.append((relative, mode, (what, detail)))
            if what != "played through":
                print(f"{mode} {relative}: {what}{': ' + detail if detail else ''}", flush=True)
    text = table(results, modes)
    print(text)
    if a.table:
        with open(a.table, "w") as out:
            out.write(text + "\n")
    bad = [r for r in results if r[2][0] in BAD]
    print(f"asset_sweep runs={len(results)} files={len(files)} crashes_hangs_leaks={len(bad)}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
