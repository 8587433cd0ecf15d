"""Minimal XML writing with one tab per level, so the data files read well and diff cleanly."""
from xml.sax.saxutils import escape, quoteattr


class Element:
    def __init__(self, tag, attrs=None, text=None):
        self.tag, self.attrs, self.text, self.children = tag, attrs or {}, text, []

    def add(self, tag, attrs=None, text=None):
        child = Element(tag, attrs, text)
        self.children.append(child)
        return child

    def lines(self, depth=0):
        pad = "\t" * depth
        attrs = "".join(" %s=%s" % (k, quoteattr(str(v))) for k, v in self.attrs.items())
        if self.children:
            yield "%s<%s%s>" % (pad, self.tag, attrs)
            for c in self.children:
                yield from c.lines(depth + 1)
            yield "%s</%s>" % (pad, self.tag)
        elif self.text is not None:
            yield "%s<%s%s>%s</%s>" % (pad, self.tag, attrs, escape(str(self.text)), self.tag)
        else:
            yield "%s<%s%s />" % (pad, self.tag, attrs)


def write(path, *roots):
    """Writes one or more top-level elements (the trench files have two and no common root)."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>']
    for r in roots:
        out.extend(r.lines())
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")
