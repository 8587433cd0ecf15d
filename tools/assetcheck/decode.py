"""Decoding all the way through, with the standard library only: every Huffman code of a JPEG's
scans, every row filter of a PNG's passes, the frame count an MP3's encoder wrote, the tables of
a font as a font reader opens them. A file damaged anywhere (cut short, bytes changed) fails here
even where its headers still look right.

Each function returns an error text, or None when the file decodes.
"""
import struct

PNG_CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
JPEG_SEQUENTIAL = (0xC0, 0xC1)  # baseline and extended sequential, Huffman coded
PNG_DEPTHS = {0: (1, 2, 4, 8, 16), 2: (8, 16), 3: (1, 2, 4, 8), 4: (8, 16), 6: (8, 16)}


# --- PNG ------------------------------------------------------------------------------------

def png_rows(raw, w, h, colour_type, depth, interlaced):
    """Checks what inflating cannot: the depth suits the colour type, and every row of every
    pass starts with a filter the format knows (0..4). The rest of unfiltering cannot fail."""
    if depth not in PNG_DEPTHS.get(colour_type, ()):
        return "bit depth %d is not allowed for colour type %d" % (depth, colour_type)
    bits = PNG_CHANNELS[colour_type] * depth
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    pos = 0
    for x0, y0, dx, dy in passes:
        pw, ph = (w - x0 + dx - 1) // dx, (h - y0 + dy - 1) // dy
        if pw == 0 or ph == 0:
            continue
        stride = 1 + (pw * bits + 7) // 8
        for row in range(ph):
            if raw[pos] > 4:
                return "row %d has an unknown filter %d" % (row, raw[pos])
            pos += stride
    return None


# --- JPEG -----------------------------------------------------------------------------------

class _Huffman:
    """A Huffman table as a 16-bit lookahead: entry = (code length, symbol), or None."""

    def __init__(self, counts, symbols):
        self.lookup = [None] * 65536
        code, k = 0, 0
        for length in range(1, 17):
            for _ in range(counts[length - 1]):
                if k >= len(symbols) or code >= (1 << length):
                    raise ValueError("the table's codes do not fit")
                start = code << (16 - length)
                span = 1 << (16 - length)
                self.lookup[start:start + span] = [(length, symbols[k])] * span
                code += 1
                k += 1
            code <<= 1


def _segments(data, start):
    """The entropy-coded bytes after SOS at `start`, unstuffed, split at restart markers, and
    the offset of the marker that ends the scan."""
    segments, current, pos, n = [], bytearray(), start, len(data)
    while pos < n:
        byte = data[pos]
        if byte != 0xFF:
            current.append(byte)
            pos += 1
            continue
        if pos + 1 >= n:
            break
        marker = data[pos + 1]
        if marker == 0x00:
            current.append(0xFF)
            pos += 2
        elif 0xD0 <= marker <= 0xD7:
            segments.append((bytes(current), marker))
            current = bytearray()
            pos += 2
        elif marker == 0xFF:
            pos += 1
        else:
            segments.append((bytes(current), None))
            return segments, pos
    segments.append((bytes(current), None))
    return segments, n


def _decode_blocks(seg, count, tables, state):
    """Decodes `count` blocks of the segment, cycling through the MCU's components; returns the
    number of bits used, or an error text."""
    padded = seg + b"\xff\xff\xff"
    limit = len(seg) * 8
    pos = 0
    layout = state["layout"]
    per_mcu = len(layout)
    for block in range(count):
        comp = layout[block % per_mcu]
        dc, ac = tables[comp]
        # DC: a category, then that many bits.
        i = pos >> 3
        entry = dc[((padded[i] << 16 | padded[i + 1] << 8 | padded[i + 2]) >> (8 - (pos & 7))) & 0xFFFF]
        if entry is None:
            return "a bad DC code in block %d" % block
        pos += entry[0] + entry[1]
        if entry[1] > 11:
            return "a DC difference of %d bits in block %d" % (entry[1], block)
        k = 1
        while k < 64:
            i = pos >> 3
            entry = ac[((padded[i] << 16 | padded[i + 1] << 8 | padded[i + 2]) >> (8 - (pos & 7))) & 0xFFFF]
            if entry is None:
                return "a bad AC code in block %d" % block
            symbol = entry[1]
            size = symbol & 15
            pos += entry[0] + size
            if size == 0:
                if symbol == 0xF0:
                    k += 16
                    continue
                if symbol != 0:
                    return "a bad AC symbol in block %d" % block
                break
            k += (symbol >> 4) + 1
        if k > 64:
            return "block %d runs past its 64 coefficients" % block
        if pos > limit:
            return "the scan ends inside block %d (truncated)" % block
    return pos


def jpeg_scan(data):
    """Decodes every Huffman code of a sequential JPEG: each block of each MCU, across restart
    intervals, with the scan ending exactly where its data does."""
    try:
        return _jpeg_scan(data)
    except (IndexError, struct.error, ValueError, ZeroDivisionError):
        return "a segment is too short for what it declares"


def _jpeg_scan(data):
    pos, huff, frame, restart, scanned = 2, {}, None, 0, False
    n = len(data)
    while pos + 4 <= n:
        if data[pos] != 0xFF:
            return "broken marker at byte %d" % pos
        marker = data[pos + 1]
        if marker == 0xFF:
            pos += 1
            continue
        if marker == 0xD9:
            break
        length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
        body = data[pos + 4:pos + 2 + length]
        if len(body) != length - 2:
            return "segment %02X runs past the end" % marker
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            if marker not in JPEG_SEQUENTIAL:
                return "SOF%X: only sequential Huffman JPEG is allowed in the pack" % (marker - 0xC0)
            h, w, count = struct.unpack(">HHB", body[1:6])
            comps = {}
            for c in range(count):
                cid, sampling, _ = body[6 + 3 * c:9 + 3 * c]
                comps[cid] = (sampling >> 4, sampling & 15)
            frame = (w, h, comps)
        elif marker == 0xC4:
            at = 0
            try:
                while at < len(body):
                    cls_id = body[at]
                    counts = body[at + 1:at + 17]
                    total = sum(counts)
                    symbols = body[at + 17:at + 17 + total]
                    if len(counts) != 16 or len(symbols) != total:
                        return "a Huffman table runs past its segment"
                    huff[cls_id] = _Huffman(counts, symbols).lookup
                    at += 17 + total
            except ValueError as e:
                return "a Huffman table is malformed (%s)" % e
        elif marker == 0xDD:
            restart = struct.unpack(">H", body[:2])[0]
        elif marker == 0xDA:
            if frame is None:
                return "a scan before the frame header"
            err, pos = _scan(data, pos + 2 + length, body, frame, huff, restart)
            if err:
                return err
            scanned = True
            continue
        pos += 2 + length
    if not scanned:
        return "no scan"
    return None


def _scan(data, start, header, frame, huff, restart):
    w, h, comps = frame
    count = header[0]
    ids = [header[1 + 2 * i] for i in range(count)]
    tables = {}
    for i, cid in enumerate(ids):
        selectors = header[2 + 2 * i]
        dc, ac = huff.get(selectors >> 4), huff.get(0x10 | (selectors & 15))
        if cid not in comps or dc is None or ac is None:
            return "the scan names a component or table the file lacks", start
        tables[cid] = (dc, ac)
    hmax = max(s[0] for s in comps.values())
    vmax = max(s[1] for s in comps.values())
    def ceil(a, b):
        return -(-a // b)
    if count == 1:
        hs, vs = comps[ids[0]]
        layout = [ids[0]]
        units = ceil(ceil(w * hs, hmax), 8) * ceil(ceil(h * vs, vmax), 8)
    else:
        layout = [cid for cid in ids for _ in range(comps[cid][0] * comps[cid][1])]
        units = ceil(w, 8 * hmax) * ceil(h, 8 * vmax)
    segments, end = _segments(data, start)
    state = {"layout": layout}
    per_segment = restart if restart else units
    remaining = units
    for index, (seg, marker) in enumerate(segments):
        if remaining <= 0:
            return "data after the last MCU", end
        take = min(per_segment, remaining)
        used = _decode_blocks(seg, take * len(layout), tables, state)
        if isinstance(used, str):
            return used, end
        if (used + 7) // 8 < len(seg):
            return "%d bytes after the MCUs of a restart interval" % (len(seg) - (used + 7) // 8), end
        remaining -= take
        if marker is not None and marker != 0xD0 + index % 8:
            return "restart markers out of order", end
    if remaining > 0:
        return "the scan stops %d MCUs short (truncated)" % remaining, end
    return None, end


# --- MP3 ------------------------------------------------------------------------------------

def mp3_summary_frames(first_frame):
    """The audio frames a "Xing"/"Info" summary frame says follow it, or None without one."""
    header = struct.unpack(">I", first_frame[:4])[0]
    mpeg1 = (header >> 19) & 3 == 3
    mono = (header >> 6) & 3 == 3
    crc = not header & (1 << 16)
    at = 4 + (2 if crc else 0) + ((17 if mono else 32) if mpeg1 else (9 if mono else 17))
    tag = first_frame[at:at + 4]
    if tag not in (b"Xing", b"Info") or len(first_frame) < at + 12:
        return None
    flags = struct.unpack(">I", first_frame[at + 4:at + 8])[0]
    if not flags & 1:
        return None
    return struct.unpack(">I", first_frame[at + 8:at + 12])[0]


# --- fonts ----------------------------------------------------------------------------------

def _checksum(block):
    block += b"\0" * (-len(block) % 4)
    return sum(struct.unpack(">%dI" % (len(block) // 4), block)) & 0xFFFFFFFF


def font_tables(data, offset):
    """Opens the font at `offset` as a reader does: every table whole and matching its checksum,
    a "head" with its magic number, glyph locations inside "glyf", a Unicode character map."""
    try:
        return _font_tables(data, offset)
    except (IndexError, struct.error):
        return "a table is too short for what it declares"


def _font_tables(data, offset):
    num = struct.unpack(">H", data[offset + 4:offset + 6])[0]
    tables = {}
    for i in range(num):
        rec = data[offset + 12 + 16 * i:offset + 28 + 16 * i]
        if len(rec) < 16:
            return "truncated table directory"
        tag, checksum, toff, tlen = struct.unpack(">4sIII", rec)
        block = data[toff:toff + tlen]
        if len(block) != tlen:
            return "table %s runs past the end" % tag.decode("latin-1")
        # The head table is summed without its checkSumAdjustment, though some fonts sum it whole.
        sums = {_checksum(block)}
        if tag == b"head":
            sums.add(_checksum(block[:8] + b"\0\0\0\0" + block[12:]))
        if checksum not in sums:
            return "table %s does not match its checksum" % tag.decode("latin-1")
        tables[tag] = (toff, tlen)
    for need in (b"cmap", b"head", b"name", b"maxp"):
        if need not in tables:
            return "no %s table" % need.decode()
    head = data[tables[b"head"][0]:tables[b"head"][0] + 54]
    if len(head) < 54 or struct.unpack(">I", head[12:16])[0] != 0x5F0F3CF5:
        return "the head table has no magic number"
    glyphs = struct.unpack(">H", data[tables[b"maxp"][0] + 4:tables[b"maxp"][0] + 6])[0]
    if b"loca" in tables and b"glyf" in tables:
        long_offsets = struct.unpack(">h", head[50:52])[0] == 1
        loff, llen = tables[b"loca"]
        size = 4 if long_offsets else 2
        if llen < (glyphs + 1) * size:
            return "the loca table holds fewer glyphs than maxp counts"
        fmt = ">%d%s" % (glyphs + 1, "I" if long_offsets else "H")
        offsets = struct.unpack(fmt, data[loff:loff + (glyphs + 1) * size])
        scale = 1 if long_offsets else 2
        glyf_len = tables[b"glyf"][1]
        if any(b < a for a, b in zip(offsets, offsets[1:])) or offsets[-1] * scale > glyf_len:
            return "glyph locations run outside the glyf table"
    coff = tables[b"cmap"][0]
    subtables = struct.unpack(">H", data[coff + 2:coff + 4])[0]
    unicode_map = False
    for i in range(subtables):
        platform, encoding, sub = struct.unpack(">HHI", data[coff + 4 + 8 * i:coff + 12 + 8 * i])
        if platform == 0 or (platform == 3 and encoding in (1, 10)):
            fmt = struct.unpack(">H", data[coff + sub:coff + sub + 2])[0]
            unicode_map = unicode_map or fmt in (4, 12)
    if not unicode_map:
        return "no Unicode character map (format 4 or 12)"
    return None
