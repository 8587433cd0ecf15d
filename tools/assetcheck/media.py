"""Structural decoding of PNG, JPEG, MP3 and font files with the standard library only.

Each function returns (info, error): info is a small dict when the file is sound, error a text
naming the first fault otherwise.
"""
import struct
import zlib

import decode
from decode import ADAM7, PNG_CHANNELS  # noqa: F401 (tests and other checks read them here)

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _png_rows_size(w, h, bits_per_pixel, interlaced):
    def size(pw, ph):
        if pw == 0 or ph == 0:
            return 0
        return ph * (1 + (pw * bits_per_pixel + 7) // 8)
    if not interlaced:
        return size(w, h), [h]
    total = 0
    for x0, y0, dx, dy in ADAM7:
        total += size((w - x0 + dx - 1) // dx, (h - y0 + dy - 1) // dy)
    return total, None


def check_png(data):
    if data[:8] != PNG_SIGNATURE:
        return None, "not a PNG (bad signature)"
    pos, idat, ihdr, seen_end = 8, [], None, False
    while pos + 8 <= len(data):
        length, ctype = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = data[pos + 8 + length:pos + 12 + length]
        if len(body) != length or len(crc) != 4:
            return None, "truncated %s chunk" % ctype.decode("latin-1")
        if zlib.crc32(ctype + body) & 0xFFFFFFFF != struct.unpack(">I", crc)[0]:
            return None, "bad CRC in %s chunk" % ctype.decode("latin-1")
        if ctype == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif ctype == b"IDAT":
            idat.append(body)
        elif ctype == b"IEND":
            seen_end = True
            break
        pos += 12 + length
    if ihdr is None:
        return None, "no IHDR chunk"
    if not seen_end:
        return None, "no IEND chunk (truncated)"
    w, h, depth, ctype, _, _, interlace = ihdr
    if w == 0 or h == 0 or ctype not in PNG_CHANNELS:
        return None, "bad header (%dx%d, colour type %d)" % (w, h, ctype)
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as e:
        return None, "image data does not inflate (%s)" % e
    expected, _ = _png_rows_size(w, h, PNG_CHANNELS[ctype] * depth, interlace == 1)
    if len(raw) != expected:
        return None, "image data holds %d bytes, %dx%d needs %d" % (len(raw), w, h, expected)
    err = decode.png_rows(raw, w, h, ctype, depth, interlace == 1)
    if err:
        return None, err
    return {"width": w, "height": h, "colour_type": ctype, "depth": depth}, None


def check_jpeg(data):
    if data[:2] != b"\xff\xd8":
        return None, "not a JPEG (no SOI marker)"
    if data[-2:] != b"\xff\xd9":
        return None, "no EOI marker at the end (truncated)"
    pos, size = 2, None
    while pos + 4 <= len(data):
        if data[pos] != 0xFF:
            return None, "broken marker at byte %d" % pos
        marker = data[pos + 1]
        if marker == 0xFF:
            pos += 1
            continue
        length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
        if length < 2 or pos + 2 + length > len(data):
            return None, "segment %02X runs past the end" % marker
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            h, w = struct.unpack(">HH", data[pos + 5:pos + 9])
            size = (w, h)
        if marker == 0xDA:
            break
        pos += 2 + length
    if size is None or 0 in size:
        return None, "no frame header (SOF) with a size"
    err = decode.jpeg_scan(data)
    if err:
        return None, err
    return {"width": size[0], "height": size[1]}, None


MP3_BITRATES = {  # (mpeg1?, layer 3) kbit/s by index
    True: [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0],
    False: [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0],
}
MP3_RATES = {3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000]}


def _mp3_frame(header):
    """(frame length, samples, rate) of a layer III frame header, or None."""
    b = struct.unpack(">I", header)[0]
    if (b >> 21) & 0x7FF != 0x7FF:
        return None
    version, layer = (b >> 19) & 3, (b >> 17) & 3
    br_idx, sr_idx, padding = (b >> 12) & 15, (b >> 10) & 3, (b >> 9) & 1
    if version == 1 or layer != 1 or br_idx in (0, 15) or sr_idx == 3:
        return None
    mpeg1 = version == 3
    bitrate = MP3_BITRATES[mpeg1][br_idx] * 1000
    rate = MP3_RATES[version][sr_idx]
    samples = 1152 if mpeg1 else 576
    return (samples // 8) * bitrate // rate + padding, samples, rate


def check_mp3(data):
    pos = 0
    if data[:3] == b"ID3" and len(data) >= 10:
        s = data[6:10]
        pos = 10 + ((s[0] << 21) | (s[1] << 14) | (s[2] << 7) | s[3])
    end = len(data) - (128 if data[-128:-125] == b"TAG" else 0)
    frames, samples, rates, start = 0, 0, set(), pos
    first = _mp3_frame(data[pos:pos + 4]) if pos + 4 <= end else None
    claimed = decode.mp3_summary_frames(data[pos:pos + first[0]]) if first else None
    while pos + 4 <= end:
        f = _mp3_frame(data[pos:pos + 4])
        if f is None:
            break
        length, n, rate = f
        if pos + length > end:
            return None, "last frame truncated at byte %d" % pos
        frames += 1
        samples += n
        rates.add(rate)
        pos += length
    if frames < 2:
        return None, "no MPEG layer III frames"
    if end - pos > 0:
        return None, "%d bytes after the last frame are not audio" % (end - pos)
    if len(rates) != 1:
        return None, "frames change sample rate"
    if claimed is not None and claimed + 1 != frames:
        return None, "its encoder wrote %d frames after the summary, %d are here (cut short?)" % (claimed, frames - 1)
    rate = rates.pop()
    # The first frame of a LAME file is its Info header and carries no audio.
    duration = (samples - (1152 if rate >= 32000 else 576)) / rate
    if duration <= 0:
        return None, "duration is zero"
    return {"frames": frames, "rate": rate, "duration": duration, "id3": start > 0}, None


SFNT_TAGS = (b"\x00\x01\x00\x00", b"true", b"OTTO")


def check_font(data):
    offset = 0
    if data[:4] == b"ttcf":
        if len(data) < 16:
            return None, "truncated collection header"
        offset = struct.unpack(">I", data[12:16])[0]
    if data[offset:offset + 4] not in SFNT_TAGS:
        return None, "not a TrueType/OpenType font"
    num = struct.unpack(">H", data[offset + 4:offset + 6])[0]
    tables = {}
    for i in range(num):
        rec = data[offset + 12 + 16 * i:offset + 28 + 16 * i]
        if len(rec) < 16:
            return None, "truncated table directory"
        tag, _, toff, tlen = struct.unpack(">4sIII", rec)
        if toff + tlen > len(data):
            return None, "table %s runs past the end" % tag.decode("latin-1")
        tables[tag] = (toff, tlen)
    for need in (b"cmap", b"head", b"name"):
        if need not in tables:
            return None, "no %s table" % need.decode()
    err = decode.font_tables(data, offset)
    if err:
        return None, err
    return {"tables": len(tables)}, None
