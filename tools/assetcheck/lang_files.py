"""Language files, read exactly as the game reads them."""

UI_KEYS = ["exit", "kidscontrol_title", "btn_reset", "reset_map", "config_suoni", "config_musica",
           "titolo_setting", "are_you_sure"]
FIND_KEYS = range(1, 15)


def required_keys():
    return UI_KEYS + ["dino_%d" % k for k in FIND_KEYS] + ["desc_dino_%d" % k for k in FIND_KEYS]


def parse(text):
    """The game's line reader: skip comment lines and lines without "=", the first definition wins."""
    table = {}
    for line in text.split("\n"):
        if "/*" in line or "//" in line or "*/" in line or "=" not in line:
            continue
        p = line.index("=")
        key = line[:p][:-1].strip(" \t").strip('"')
        value = line[p + 1:].strip(" \t").lstrip('"').rstrip(";").rstrip('"')
        value = value.replace("\\n", "\n")
        table.setdefault(key, value)
    return table


def check_file(name, data, report):
    if not report.ok(not data.startswith(b"\xef\xbb\xbf"), "lang", "%s: starts with a byte-order mark, which breaks its first key" % name):
        return
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        report.fail("lang", "%s: is not UTF-8" % name)
        return
    table = parse(text)
    for key in required_keys():
        if report.ok(key in table, "lang", "%s: lacks key %s" % (name, key)):
            report.ok(table[key].strip() != "", "lang", "%s: key %s is empty" % (name, key))


def check_all(pack, names, report):
    for name in names:
        if name.startswith("Localized_") and pack.has(name):
            check_file(name, pack.read(name), report)
