"""WAV writing, espeak-ng speech and MP3 encoding with lame (no ID3 tag, so no dates inside)."""
import os
import struct
import subprocess
import tempfile
import wave

from synth import RATE

EFFECT_BITRATE = 64
MUSIC_BITRATE = 96


def write_wav(path, buf, rate=RATE):
    frames = bytearray()
    for v in buf:
        s = int(round(max(-1.0, min(1.0, v)) * 32767))
        frames += struct.pack("<h", s)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def read_wav(path):
    with wave.open(path, "rb") as w:
        n, width, chans = w.getnframes(), w.getsampwidth(), w.getnchannels()
        data = w.readframes(n)
    assert width == 2 and chans == 1, path
    return [s / 32768.0 for s in struct.unpack("<%dh" % n, data)]


def speak(text, voice="en+f3", pitch=60, speed=150, amplitude=120):
    """Speech from espeak-ng, resampled by sox to the pack's rate; returns samples."""
    with tempfile.TemporaryDirectory() as tmp:
        raw, out = os.path.join(tmp, "raw.wav"), os.path.join(tmp, "out.wav")
        subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed),
                        "-a", str(amplitude), "-w", raw, text], check=True)
        subprocess.run(["sox", "-R", "-D", raw, "-r", str(RATE), "-c", "1", "-b", "16", out], check=True)
        return read_wav(out)


def encode_mp3(buf, path, bitrate):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        write_wav(wav, buf)
        subprocess.run(["lame", "--quiet", "-m", "m", "--cbr", "-b", str(bitrate),
                        "-q", "2", wav, path], check=True)
