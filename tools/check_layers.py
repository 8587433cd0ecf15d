#!/usr/bin/env python3
"""Fails on an #include "..." that runs up the project's layers or sideways between pages.

The layers, lowest first: the engine's modules, framework/, game/, pages/, app/.
The engine's modules and the modules each one links come from engine/CMakeLists.txt:
its opening comment lists them lowest first (one line a level, peers on one line), and
each engine_module(<folder> MODULES ...) call names what that module links. A module may
include itself and what it links, directly or through those; a module may link only
modules of lower levels. A page folder (pages/<page>/) includes the engine, framework/,
game/ and itself; only the files directly in pages/ (the page table) know every page.
tests/, bench/ and fuzz/ stand on everything and are not checked.

  python3 tools/check_layers.py [--root DIR] [--report]

Prints one line per fault, "file:line: what is wrong", and exits 1 when there is any.
--report also prints, for each engine module, the modules its files include.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".hh", ".inl", ".c", ".cc", ".cpp")
CHECKED_TOPS = ("engine", "framework", "game", "pages", "app")
KNOWN_TOPS = CHECKED_TOPS + ("tests", "bench", "fuzz", "tools", "cmake")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
LEVEL_LINE = re.compile(r"^#\s{2,}([a-z0-9_/]+(?:\s*,\s*[a-z0-9_/]+)*)\s*$")
MODULE_CALL = re.compile(r"^[ \t]*engine_module\s*\(([^)]*)\)", re.M)
# What each layer above the engine may include: the tops it may name.
ALLOWED_TOPS = {
    "framework": {"engine", "framework"},
    "game": {"engine", "framework", "game"},
    "pages": {"engine", "framework", "game", "pages"},
    "app": {"engine", "framework", "game", "pages", "app"},
}


class Fault(Exception):
    pass


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def read_module_order(root):
    """(levels, links, faults): levels maps module -> level index, links module -> set of linked modules."""
    path = os.path.join(root, "engine", "CMakeLists.txt")
    rel = os.path.relpath(path, root)
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        raise Fault(f"{rel}: cannot read the module order: {e.strerror}")

    levels = {}
    for number, line in enumerate(text.splitlines(), 1):
        if not line.startswith("#"):
            break
        match = LEVEL_LINE.match(line)
        if match:
            level = len(set(levels.values()))
            for name in re.split(r"\s*,\s*", match.group(1)):
                levels[name] = level
    if not levels:
        raise Fault(f"{rel}:1: no module order in the opening comment")

    faults = []
    links = {}
    for call in MODULE_CALL.finditer(text):
        number = line_of(text, call.start())
        words = call.group(1).split()
        if not words:
            continue
        name, section, linked = words[0], None, set()
        for word in words[1:]:
            if word in ("MODULES", "LIBS"):
                section = word
            elif section == "MODULES":
                linked.add(word)
        if name not in levels:
            faults.append(f"{rel}:{number}: module {name} is missing from the order at the top")
            continue
        for other in sorted(linked):
            if other not in levels:
                faults.append(f"{rel}:{number}: {name} links {other}, which is not in the order at the top")
            elif levels[other] >= levels[name]:
                faults.append(f"{rel}:{number}: {name} links {other}, which is not below it in the order")
        links[name] = linked
    for name in sorted(set(levels) - set(links)):
        faults.append(f"{rel}:1: module {name} of the order has no engine_module() call")
    return levels, links, faults


def reachable(links):
    """module -> every module it may include: itself and what it links, transitively."""
    closure = {}
    for start in links:
        seen, todo = {start}, [start]
        while todo:
            for other in links.get(todo.pop(), ()):
                if other not in seen:
                    seen.add(other)
                    todo.append(other)
        closure[start] = seen
    return closure


def engine_module_of(rel, modules):
    """The module an engine path belongs to: the deepest module folder holding it."""
    parts = rel.split("/")[1:-1]
    for depth in range(len(parts), 0, -1):
        folder = "/".join(parts[:depth])
        if folder in modules:
            return folder
    return None


def unit_of(rel, modules):
    """(top, unit): the layer of a repository path and the part of it that must not be left."""
    top = rel.split("/", 1)[0]
    if top == "engine":
        return top, engine_module_of(rel, modules)
    if top == "pages":
        parts = rel.split("/")
        return top, parts[1] if len(parts) > 2 else ""
    return top, top


def resolve(root, including_rel, target):
    """The repository path an include names, or None for one outside the project."""
    if target.split("/", 1)[0] in KNOWN_TOPS and os.path.exists(os.path.join(root, target)):
        return os.path.normpath(target).replace(os.sep, "/")
    beside = os.path.normpath(os.path.join(os.path.dirname(including_rel), target))
    if not beside.startswith("..") and os.path.exists(os.path.join(root, beside)):
        return beside.replace(os.sep, "/")
    return None


def source_files(root):
    for top in CHECKED_TOPS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/")


def include_fault(rel, target_rel, modules, closure):
    """Why `rel` may not include `target_rel`, or None."""
    top, unit = unit_of(rel, modules)
    target_top, target_unit = unit_of(target_rel, modules)
    if top == "engine":
        if unit is None:
            return "this file is in no engine module"
        if target_top != "engine":
            return f"the engine ({unit}) includes {target_top}/, which stands on it"
        if target_unit is None:
            return f"{target_rel} is in no engine module"
        if target_unit not in closure.get(unit, {unit}):
            return f"engine module {unit} includes {target_unit}, which it does not link (up or sideways)"
        return None
    if target_top not in ALLOWED_TOPS[top]:
        return f"{top}/ includes {target_top}/, which stands on it"
    if top == "pages" and target_top == "pages" and unit and target_unit != unit:
        other = f"pages/{target_unit}" if target_unit else "the page table"
        return f"page {unit} includes {other}: a page leaves through the scene catalogue"
    return None


def check(root):
    """(faults, edges): fault lines, and module -> modules its files include."""
    levels, links, faults = read_module_order(root)
    closure = reachable(links)
    modules = set(levels)
    edges = {name: set() for name in sorted(modules)}
    for rel in source_files(root):
        try:
            with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
        except OSError as e:
            faults.append(f"{rel}: cannot read: {e.strerror}")
            continue
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target_rel = resolve(root, rel, match.group(1))
            if target_rel is None:
                continue
            why = include_fault(rel, target_rel, modules, closure)
            if why:
                faults.append(f'{rel}:{number}: #include "{match.group(1)}": {why}')
            top, unit = unit_of(rel, modules)
            target_top, target_unit = unit_of(target_rel, modules)
            if top == "engine" == target_top and unit and target_unit and unit != target_unit:
                edges[unit].add(target_unit)
    return faults, edges, levels


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--report", action="store_true", help="print the include edges between engine modules")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    try:
        faults, edges, levels = check(root)
    except Fault as e:
        print(e, file=sys.stderr)
        return 1
    if args.report:
        for name in sorted(edges, key=lambda n: (levels[n], n)):
            below = ", ".join(sorted(edges[name], key=lambda n: (levels[n], n))) or "-"
            print(f"level {levels[name]}  {name:<14} includes {below}")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check_layers: {len(faults)} include(s) or link(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
