"""Tests of the include check on small planted trees, and on the project itself.

    python3 tools/check_layers_test.py
"""
import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

ORDER = """# Lowest first.
#
#   base
#   scene, audio
#   runtime
#
engine_module(base)
engine_module(scene MODULES base LIBS Threads::Threads)
engine_module(audio MODULES base)
engine_module(runtime
  MODULES scene audio)
"""

# A tree that holds the layers: every include runs down or stays at home.
SOUND_TREE = {
    "engine/base/Ref.h": "",
    "engine/scene/Node.h": '#include "engine/base/Ref.h"\n',
    "engine/scene/Node.cpp": '#include "engine/scene/Node.h"\n#include "Node.h"\n#include <vector>\n',
    "engine/audio/Sound.h": '#include "engine/base/Ref.h"\n',
    "engine/runtime/Director.cpp": '#include "engine/scene/Node.h"\n#include "engine/base/Ref.h"\n',
    "framework/Widget.h": '#include "engine/runtime/Director.cpp"\n',
    "game/Game.h": '#include "framework/Widget.h"\n',
    "pages/PageTable.cpp": '#include "pages/menu/Menu.h"\n#include "pages/map/Map.h"\n',
    "pages/menu/Menu.h": '#include "game/Game.h"\n#include "pages/menu/Parts.h"\n',
    "pages/menu/Parts.h": "",
    "pages/map/Map.h": '#include "framework/Widget.h"\n',
    "app/Main.cpp": '#include "pages/PageTable.cpp"\n',
    "tests/pages/menu_test.cpp": '#include "pages/map/Map.h"\n#include "app/Main.cpp"\n',
}


def write_tree(root, files, order=ORDER):
    for rel, text in {"engine/CMakeLists.txt": order, **files}.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def run(root, *extra):
    out, err = io.StringIO(), io.StringIO()
    with redirect_stdout(out), redirect_stderr(err):
        status = check_layers.main(["--root", root, *extra])
    return status, out.getvalue(), err.getvalue()


class CheckLayersTest(unittest.TestCase):
    def test_a_tree_that_holds_the_layers_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, SOUND_TREE)
            status, out, err = run(root, "--report")
            self.assertEqual(status, 0, err)
            self.assertIn("runtime", out)
            self.assertRegex(out, r"runtime\s+includes base, scene")

    def test_planted_includes_fail_naming_file_and_line(self):
        cases = [
            # (file, text, the fault's start, why)
            ("engine/scene/Sprite.cpp", '#include <map>\n\n#include "engine/runtime/Director.cpp"\n',
             "engine/scene/Sprite.cpp:3:", "does not link"),
            ("engine/scene/Mixer.cpp", '#include "engine/audio/Sound.h"\n', "engine/scene/Mixer.cpp:1:", "sideways"),
            ("engine/base/Log.cpp", '#include "../scene/Node.h"\n', "engine/base/Log.cpp:1:", "does not link"),
            ("engine/base/Up.cpp", '#include "framework/Widget.h"\n', "engine/base/Up.cpp:1:", "stands on it"),
            ("engine/Loose.cpp", '#include "engine/base/Ref.h"\n', "engine/Loose.cpp:1:", "no engine module"),
            ("framework/Knows.h", '#include "pages/menu/Menu.h"\n', "framework/Knows.h:1:", "stands on it"),
            ("framework/Game.h", '#include "game/Game.h"\n', "framework/Game.h:1:", "stands on it"),
            ("game/Start.cpp", '#include "app/Main.cpp"\n', "game/Start.cpp:1:", "stands on it"),
            ("pages/menu/Opens.cpp", '#include "pages/map/Map.h"\n', "pages/menu/Opens.cpp:1:", "page menu includes pages/map"),
            ("pages/map/Table.cpp", '#include "pages/PageTable.cpp"\n', "pages/map/Table.cpp:1:", "the page table"),
        ]
        for rel, text, where, why in cases:
            with self.subTest(rel=rel), tempfile.TemporaryDirectory() as root:
                write_tree(root, {**SOUND_TREE, rel: text})
                status, _, err = run(root)
                self.assertEqual(status, 1)
                faults = [line for line in err.splitlines() if line.startswith(where)]
                self.assertEqual(len(faults), 1, err)
                self.assertIn(why, faults[0])

    def test_a_link_that_runs_up_or_an_unlisted_module_fails(self):
        cases = [
            (ORDER.replace("engine_module(audio MODULES base)", "engine_module(audio MODULES runtime)"),
             "engine/CMakeLists.txt:9: audio links runtime, which is not below it"),
            (ORDER.replace("engine_module(audio MODULES base)", "engine_module(audio MODULES scene)"),
             "engine/CMakeLists.txt:9: audio links scene, which is not below it"),
            (ORDER + "engine_module(extra MODULES base)\n", "module extra is missing from the order"),
            (ORDER.replace("engine_module(audio MODULES base)\n", ""), "module audio of the order has no engine_module"),
            ("engine_module(base)\n", "no module order"),
        ]
        for order, expected in cases:
            with self.subTest(expected=expected), tempfile.TemporaryDirectory() as root:
                write_tree(root, {"engine/base/Ref.h": ""}, order)
                status, _, err = run(root)
                self.assertEqual(status, 1)
                self.assertIn(expected, err)

    def test_the_project_holds_its_layers(self):
        status, _, err = run(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
        self.assertEqual(status, 0, err)


if __name__ == "__main__":
    unittest.main()
