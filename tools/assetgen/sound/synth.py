"""Small sample-level synthesis toolkit (standard library only, deterministic).

Buffers are plain lists of floats in -1..1 at RATE samples per second. Every random source is a
seeded random.Random, so a sound is the same on every run.
"""
import math
import random

RATE = 44100
TAU = 2.0 * math.pi


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def length(seconds):
    return int(round(seconds * RATE))


def mix_into(dest, src, at=0.0, gain=1.0, wrap=False):
    """Adds src into dest starting at `at` seconds; with wrap, what runs past the end starts over
    at the beginning (used to make loops whose end flows into their start)."""
    start = int(round(at * RATE))
    n = len(dest)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dest[j] += v * gain
    return dest


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def scale(buf, gain):
    return [v * gain for v in buf]


def env_ad(n, attack, decay_tau, hold=0.0):
    """Attack (linear, seconds), optional hold, then exponential decay with time constant decay_tau."""
    a = max(1, int(attack * RATE))
    h = int(hold * RATE)
    out = []
    k = math.exp(-1.0 / (decay_tau * RATE))
    level = 1.0
    for i in range(n):
        if i < a:
            out.append(i / a)
        elif i < a + h:
            out.append(1.0)
        else:
            level *= k
            out.append(level)
    # Reach exactly zero at the end, so a burst cut at its buffer's end does not click.
    tail = min(n // 2, int(0.005 * RATE))
    for i in range(tail):
        out[n - 1 - i] *= i / tail
    return out


def env_adsr(n, attack, decay, sustain, release):
    a, d, r = int(attack * RATE), int(decay * RATE), int(release * RATE)
    s_end = max(a + d, n - r)
    out = []
    for i in range(n):
        if i < a:
            out.append(i / max(1, a))
        elif i < a + d:
            out.append(1.0 - (1.0 - sustain) * (i - a) / max(1, d))
        elif i < s_end:
            out.append(sustain)
        else:
            out.append(sustain * max(0.0, 1.0 - (i - s_end) / max(1, n - s_end)))
    return out


def apply_env(buf, env):
    return [v * e for v, e in zip(buf, env)]


def fade_edges(buf, fade_in=0.002, fade_out=0.01):
    """Short raised-cosine fades so a sound never starts or stops with a click."""
    n = len(buf)
    fi, fo = min(n // 2, int(fade_in * RATE)), min(n // 2, int(fade_out * RATE))
    out = list(buf)
    for i in range(fi):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return out


def tone(n, freq, partials=((1, 1.0),), vibrato=(0.0, 0.0), phase=0.0):
    """Additive tone. freq is a number or a function of time in seconds; partials are
    (multiple, amplitude) pairs; vibrato is (rate Hz, depth in semitones)."""
    out = [0.0] * n
    rate_v, depth_v = vibrato
    ph = phase
    f_of_t = freq if callable(freq) else None
    for i in range(n):
        t = i / RATE
        f = f_of_t(t) if f_of_t else freq
        if depth_v:
            f *= 2.0 ** (depth_v * math.sin(TAU * rate_v * t) / 12.0)
        ph += TAU * f / RATE
        s = 0.0
        for m, amp in partials:
            s += amp * math.sin(ph * m)
        out[i] = s
    return out


def noise(n, seed):
    rnd = random.Random(seed)
    return [rnd.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(buf, cutoff):
    """One-pole low-pass; cutoff may be a function of time."""
    out = []
    y = 0.0
    c_of_t = cutoff if callable(cutoff) else None
    a = 1.0 - math.exp(-TAU * (cutoff if not c_of_t else 1000.0) / RATE)
    for i, x in enumerate(buf):
        if c_of_t:
            a = 1.0 - math.exp(-TAU * c_of_t(i / RATE) / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(buf, cutoff):
    lp = lowpass(buf, cutoff)
    return [x - l for x, l in zip(buf, lp)]


def bandpass(buf, centre, q):
    """Two-pole resonant band-pass (biquad, constant peak gain); centre may be a function of time."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    c_of_t = centre if callable(centre) else None

    def coeffs(f):
        w = TAU * min(f, RATE * 0.45) / RATE
        alpha = math.sin(w) / (2.0 * q)
        a0 = 1.0 + alpha
        return alpha / a0, -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0

    b0, a1, a2 = coeffs(centre if not c_of_t else 1000.0)
    for i, x in enumerate(buf):
        if c_of_t and i % 32 == 0:
            b0, a1, a2 = coeffs(c_of_t(i / RATE))
        y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def pluck(n, freq, seed, brightness=0.5, decay=0.996):
    """Karplus-Strong plucked string: a noise burst circulating in a damped delay line."""
    rnd = random.Random(seed)
    period = max(2, int(round(RATE / freq)))
    line = [rnd.uniform(-1.0, 1.0) for _ in range(period)]
    # Soften the initial burst: brighter plucks keep more of the raw noise.
    for _ in range(int((1.0 - brightness) * 4)):
        line = [(line[i] + line[i - 1]) * 0.5 for i in range(period)]
    out = [0.0] * n
    idx = 0
    prev = 0.0
    for i in range(n):
        cur = line[idx]
        out[i] = cur
        line[idx] = decay * 0.5 * (cur + prev)
        prev = cur
        idx += 1
        if idx == period:
            idx = 0
    return out


def peak(buf):
    return max((abs(v) for v in buf), default=0.0)


def rms(buf):
    return math.sqrt(sum(v * v for v in buf) / len(buf)) if buf else 0.0


def level(buf, target_rms_db, peak_db=-1.0):
    """Gain to the target loudness (RMS), never letting the peak pass peak_db."""
    r, p = rms(buf), peak(buf)
    if p == 0.0:
        return buf
    gain = min(10 ** (target_rms_db / 20.0) / r, 10 ** (peak_db / 20.0) / p)
    return [v * gain for v in buf]


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def soft_limit(buf, ceiling_db=-1.5, knee_db=-4.5):
    """Memoryless soft limiter: untouched below the knee, bent smoothly towards the ceiling above
    it, so the brief attacks of plucks and drums no longer decide the loudness of a whole track."""
    c, k = 10 ** (ceiling_db / 20.0), 10 ** (knee_db / 20.0)
    span = c - k
    out = []
    for v in buf:
        a = abs(v)
        if a > k:
            a = k + span * math.tanh((a - k) / span)
            v = a if v > 0 else -a
        out.append(v)
    return out


def trim_tail(buf, threshold=0.003, keep=0.05):
    """Drops the silence after the last audible sample, keeping a short tail for the fade."""
    last = max((i for i, v in enumerate(buf) if abs(v) > threshold), default=0)
    return buf[:min(len(buf), last + length(keep))]
