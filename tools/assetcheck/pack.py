"""Index of the asset pack: every file by its bare name, as the engine finds them."""
import os

import media


class Pack:
    def __init__(self, root):
        self.root = root
        self.files = {}
        self.duplicates = []
        self._images = {}
        for folder, _, names in sorted(os.walk(root)):
            for n in sorted(names):
                full = os.path.join(folder, n)
                if n in self.files:
                    self.duplicates.append((n, self.files[n], full))
                else:
                    self.files[n] = full

    def has(self, name):
        return name in self.files

    def path(self, name):
        return self.files.get(name)

    def read(self, name):
        with open(self.files[name], "rb") as f:
            return f.read()

    def names_with_ext(self, ext):
        return sorted(n for n in self.files if n.lower().endswith(ext))

    def image_info(self, name):
        """(decoded) size of a PNG or JPEG of the pack, or None; decoded once."""
        if name not in self._images:
            info = None
            if self.has(name):
                data = self.read(name)
                check = media.check_png if name.lower().endswith(".png") else media.check_jpeg
                info, _ = check(data)
            self._images[name] = info
        return self._images[name]

    def total_bytes(self):
        return sum(os.path.getsize(p) for p in self.files.values())
