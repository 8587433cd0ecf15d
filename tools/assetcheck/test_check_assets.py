"""Unit tests of the asset check on small broken fixtures (stdlib unittest).

    python3 -m unittest discover -s tools/assetcheck
"""
import os
import shutil
import struct
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_assets  # noqa: E402
import lang_files  # noqa: E402
import map_view  # noqa: E402
import media  # noqa: E402
from pack import Pack  # noqa: E402


def png(w, h, rows=None):
    def chunk(t, body):
        return struct.pack(">I", len(body)) + t + body + struct.pack(">I", zlib.crc32(t + body) & 0xFFFFFFFF)
    raw = rows if rows is not None else b"".join(b"\x00" + b"\x00" * (4 * w) for _ in range(h))
    return (media.PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def jpeg(w, h):
    """A grey baseline JPEG of one component: every block a DC of 0 and an end of block, each
    coded by the one 1-bit code of its table."""
    def segment(marker, body):
        return b"\xff" + bytes([marker]) + struct.pack(">H", len(body) + 2) + body
    blocks = ((w + 7) // 8) * ((h + 7) // 8)
    bits = "00" * blocks
    bits += "1" * (-len(bits) % 8)
    scan = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8)).replace(b"\xff", b"\xff\x00")
    one_code = bytes([1] + [0] * 15) + b"\x00"
    return (b"\xff\xd8" + segment(0xDB, b"\x00" + b"\x01" * 64)
            + segment(0xC0, struct.pack(">BHHB", 8, h, w, 1) + b"\x01\x11\x00")
            + segment(0xC4, b"\x00" + one_code) + segment(0xC4, b"\x10" + one_code)
            + segment(0xDA, b"\x01\x01\x00\x00\x3f\x00") + scan + b"\xff\xd9")


def mp3(frames):
    # MPEG-1 layer III, 64 kbit/s, 44.1 kHz, no padding: 208-byte frames.
    header = struct.pack(">I", 0xFFFB5000)
    return (header + b"\x00" * 204) * frames


class MediaTest(unittest.TestCase):
    def test_png_faults(self):
        good = png(3, 2)
        bad_crc = bytearray(good)
        bad_crc[30] ^= 0xFF  # inside IHDR's CRC
        cases = [
            ("good", good, None),
            ("truncated", good[:-20], "truncated"),
            ("bad crc", bytes(bad_crc), "CRC"),
            ("short data", png(3, 2, rows=b"\x00" * 5), "needs"),
            ("not png", b"GIF89a" + good[6:], "signature"),
        ]
        for label, data, fault in cases:
            with self.subTest(label):
                info, err = media.check_png(data)
                if fault is None:
                    self.assertIsNone(err)
                    self.assertEqual((info["width"], info["height"]), (3, 2))
                else:
                    self.assertIn(fault, err)

    def test_jpeg_faults(self):
        self.assertEqual(media.check_jpeg(jpeg(5, 7))[0], {"width": 5, "height": 7})
        self.assertIn("EOI", media.check_jpeg(jpeg(5, 7)[:-2])[1])
        self.assertIn("SOF", media.check_jpeg(b"\xff\xd8\xff\xda\x00\x02\xff\xd9")[1])

    def test_mp3_frames_and_duration(self):
        info, err = media.check_mp3(mp3(40))
        self.assertIsNone(err)
        self.assertAlmostEqual(info["duration"], 39 * 1152 / 44100.0)
        self.assertIn("not audio", media.check_mp3(mp3(10) + b"garbage!")[1])
        self.assertIn("truncated", media.check_mp3(mp3(10)[:-50])[1])
        self.assertIsNotNone(media.check_mp3(b"\x00" * 1000)[1])


class DamagedPackTest(unittest.TestCase):
    """A copy of the real pack with files cut at half, bytes changed or lengths disagreeing."""

    PACK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    NAMES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "asset-names.txt")

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.assets = os.path.join(self.tmp.name, "assets")
        shutil.copytree(self.PACK, self.assets)

    def tearDown(self):
        self.tmp.cleanup()

    def problems(self, reader=None):
        return check_assets.run(self.assets, self.NAMES, reader).problems

    def test_the_pack_passes_as_it_is(self):
        self.assertEqual(self.problems(), [])

    def damage(self, name, change):
        path = os.path.join(self.assets, name)
        with open(path, "rb") as f:
            whole = f.read()
        with open(path, "wb") as f:
            f.write(change(whole))

    def test_a_file_cut_at_half_fails_naming_the_file(self):
        cut = ("images/bg_map.jpg", "sheets/Cammello_Sheet.png", "sounds/maintheme2.mp3", "fonts/Trebuchet MS.ttf")
        for name in cut:
            self.damage(name, lambda d: d[:len(d) // 2])
        probs = self.problems()
        for name in cut:
            self.assertEqual(len([p for p in probs if os.path.basename(name) + ":" in p]), 1, (name, probs))

    def test_damage_that_headers_do_not_show_is_decoded_and_found(self):
        cases = [
            # A JPEG whose scan stops short of its MCUs, the end marker put back.
            ("images/Sfondo_Puzzle.jpg", lambda d: d[:len(d) // 2] + b"\xff\xd9", "block"),
            # An MP3 cut on a frame boundary: whole frames, fewer than its encoder wrote.
            ("sounds/Cammello.mp3", lambda d: d[:len(d) - 4 * 418], "frames"),
            # A font with one byte of a table changed.
            ("fonts/LuckiestGuy.ttf", lambda d: d[:len(d) // 2] + bytes([d[len(d) // 2] ^ 1]) + d[len(d) // 2 + 1:],
             "checksum"),
        ]
        for name, change, _ in cases:
            self.damage(name, change)
        probs = self.problems()
        for name, _, words in cases:
            named = [p for p in probs if os.path.basename(name) + ":" in p]
            self.assertTrue(named and words in named[0], (name, probs))

    def test_sound_lengths_are_held_against_the_engines_reader(self):
        reader = os.path.join(self.tmp.name, "reader.py")
        with open(reader, "w") as f:
            f.write("#!/usr/bin/env python3\nimport sys\n"
                    "for p in sys.argv[1:]:\n"
                    "    print('%f\\t%s' % (12.5 if p.endswith('Cammello.mp3') else -1, p))\n")
        os.chmod(reader, 0o755)
        probs = [p for p in self.problems(reader) if p.startswith("lengths:")]
        self.assertTrue(any("Cammello.mp3: lasts 0.940 s here, 12.500 s to the engine" in p for p in probs), probs)
        self.assertTrue(any("cannot measure" in p for p in probs))
        self.assertTrue(any("cannot run" in p for p in self.problems(os.path.join(self.tmp.name, "none"))))


class LanguageReaderTest(unittest.TestCase):
    def test_reads_lines_as_the_game_does(self):
        text = ('// "exit" = "commented";\n"exit" = "Really sure to quit?";\n'
                '"exit" = "second";\n"two" = "a\\nb";\nno equals here\n')
        table = lang_files.parse(text)
        self.assertEqual(table["exit"], "Really sure to quit?")
        self.assertEqual(table["two"], "a\nb")
        self.assertEqual(len(table), 2)


class PackTest(unittest.TestCase):
    """Whole-pack runs on a tiny pack: each fault must be named on its own line."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.names = os.path.join(self.root, "names.txt")

    def tearDown(self):
        self.tmp.cleanup()

    def put(self, rel, data):
        path = os.path.join(self.root, "assets", rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data.encode("utf-8") if isinstance(data, str) else data)

    def problems(self, names):
        with open(self.names, "w") as f:
            f.write("# header\n" + "\n".join(names) + "\n")
        return check_assets.run(os.path.join(self.root, "assets"), self.names).problems

    def test_missing_names_and_frames_outside_texture(self):
        self.put("sheets/s.png", png(10, 10))
        self.put("sheets/s.plist", """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>in.png</key><dict><key>frame</key><string>{{0,0},{5,5}}</string><key>rotated</key><false/></dict>
<key>out.png</key><dict><key>frame</key><string>{{8,0},{5,5}}</string><key>rotated</key><false/></dict>
</dict><key>metadata</key><dict><key>textureFileName</key><string>s.png</string></dict></dict></plist>""")
        probs = self.problems(["in.png", "out.png", "absent.png"])
        self.assertTrue(any(p.startswith("sheets:") and "out.png" in p for p in probs))
        self.assertTrue(any(p.startswith("names:") and "absent.png" in p for p in probs))
        self.assertFalse(any("in.png" in p and p.startswith("names") for p in probs))

    def test_piece_outside_its_outline(self):
        self.put("images/sagoma_1.png", png(20, 20))
        for n in (1, 2, 3):
            self.put("images/1_%d.png" % n, png(10, 10))
        self.put("data/imageData.xml", """<?xml version="1.0"?>
<configuration id="1"><pack id="10"><character id="1">
<category id="0" type="body" level="0" x="0" y="0"><object id="1" file1="sagoma_1.png" level1="0"/></category>
<category id="1" type="dress" level="1" x="0" y="0" onlyone="false">
<object id="1" file1="1_1.png" offsetx="0" offsety="0"/><object id="2" file1="1_2.png" offsetx="10" offsety="10"/>
<object id="3" file1="1_3.png" offsetx="15" offsety="0"/></category></character></pack></configuration>""")
        probs = [p for p in self.problems([]) if "imageData.xml: site 1 " in p]
        self.assertEqual(len(probs), 1, probs)
        self.assertIn("1_3.png", probs[0])

    def test_garbage_numbers_are_reported_not_raised(self):
        self.put("images/sagoma_1.png", png(20, 20))
        self.put("images/1_1.png", png(10, 10))
        self.put("data/imageData.xml", """<configuration id="1"><pack id="10"><character id="1">
<category id="zero" type="body"><object id="1" file1="sagoma_1.png"/></category>
<category id="1" type="dress" onlyone="false"><object id="1" file1="1_1.png" offsetx="left"/></category>
</character></pack></configuration>""")
        self.put("data/MapPositions.xml", "<positions><key id='one'><order>x</order></key></positions>")
        probs = self.problems([])
        self.assertTrue(any("1_1.png has an offset" in p for p in probs), probs)
        self.assertTrue(any(p.startswith("data: MapPositions.xml: site keys") for p in probs))
        self.assertFalse(any("unexpected fault" in p for p in probs), probs)

    def test_language_file_lacking_a_key(self):
        self.put("lang/Localized_en", "\n".join('"%s" = "x";' % k for k in lang_files.required_keys()[1:]))
        probs = self.problems(["Localized_en"])
        self.assertIn("lang: Localized_en: lacks key exit", probs)

    def test_missing_pack_fails(self):
        report = check_assets.run(os.path.join(self.root, "nowhere"), self.names)
        self.assertEqual(report.failed, 1)


class MapViewTest(unittest.TestCase):
    """The map's visibility rule, on the real pack's pictures."""

    ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

    def setUp(self):
        pack = Pack(self.ASSETS)
        self.sizes, missing = map_view.pack_sizes(pack)
        self.assertIsNone(missing)
        doc = ET.parse(os.path.join(self.ASSETS, "data", "MapPositions.xml")).getroot()
        self.sites = [(k.get("id"), int(k.find("xValue").text), int(k.find("yValue").text)) for k in doc.findall("key")]

    def test_every_site_of_the_pack_shows_whole(self):
        self.assertEqual(len(self.sites), 14)
        self.assertEqual(map_view.problems(self.sites, self.sizes), [])

    def test_a_site_under_the_logo_or_past_an_edge_is_named(self):
        planted = self.sites[:12] + [("13", 2048, 500), ("14", 60, 1200)]
        probs = map_view.problems(planted, self.sizes, [(2048, 976)])
        self.assertTrue(any(p.startswith("site 13 at (2048, 500) on a 2048x976 screen") and "title logo" in p
                            for p in probs), probs)
        self.assertTrue(any(p.startswith("site 14 at (60, 1200)") and "leaves the screen" in p for p in probs), probs)
        self.assertFalse(any(p.startswith("site 1 ") for p in probs), probs)
        # The screen of the smallest ratio too.
        self.assertTrue(any("site 13" in p and "1024x768" in p for p in map_view.problems(planted, self.sizes)))


if __name__ == "__main__":
    unittest.main()
