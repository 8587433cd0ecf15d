"""The few instruments of the music: a plucked lute, a breathy reed flute, a soft bass, a frame
drum (low "doum", high "tek") and a drone. Each returns the samples of one note."""
import math

from synth import (RATE, TAU, length, tone, noise, lowpass, bandpass, pluck, env_ad, env_adsr,
                   apply_env, midi_hz, mix_into)


def lute(note, beats_dur, spb, seed):
    n = length(max(0.35, beats_dur * spb) + 0.4)
    raw = pluck(n, midi_hz(note), seed, brightness=0.45, decay=0.997)
    body = lowpass(raw, 3200)
    return apply_env(body, env_adsr(n, 0.002, 0.05, 0.9, 0.25))


def flute(note, beats_dur, spb, seed):
    dur = beats_dur * spb
    n = length(dur + 0.12)
    f = midi_hz(note)
    # Vibrato arrives a moment after the note starts, as a player's would.
    body = tone(n, f, ((1, 1.0), (2, 0.12), (3, 0.04)))
    vib = [1.0 + 0.03 * min(1.0, i / (0.25 * RATE)) * math.sin(TAU * 5.2 * i / RATE) for i in range(n)]
    body = [b * v for b, v in zip(body, vib)]
    breath = bandpass(noise(n, seed), f * 2, 3.0)
    mix_into(body, breath, gain=0.08)
    return apply_env(body, env_adsr(n, 0.06, 0.08, 0.8, 0.12))


def bass(note, beats_dur, spb):
    n = length(beats_dur * spb + 0.1)
    body = tone(n, midi_hz(note), ((1, 1.0), (2, 0.35), (3, 0.1)))
    return apply_env(body, env_ad(n, 0.006, 0.35))


def doum(seed):
    n = length(0.35)
    body = tone(n, lambda t: 75 * (1 + 0.8 * math.exp(-t * 30)))
    slap = lowpass(noise(n, seed), 600)
    mix_into(body, slap, gain=0.25)
    return apply_env(body, env_ad(n, 0.002, 0.09))


def tek(seed, soft=1.0):
    n = length(0.09)
    click = bandpass(noise(n, seed), 3200, 1.5)
    ring = tone(n, 820)
    mix_into(click, ring, gain=0.15)
    return [v * soft for v in apply_env(click, env_ad(n, 0.001, 0.018))]


def drone(n, notes, seed):
    out = [0.0] * n
    for k, note in enumerate(notes):
        f = midi_hz(note)
        t = tone(n, f, ((1, 1.0), (2, 0.3), (3, 0.12), (4, 0.05)))
        mix_into(out, t, gain=1.0 / len(notes))
    return out


def bell(note, seed):
    n = length(1.6)
    f = midi_hz(note)
    out = [0.0] * n
    for m, a, tau in ((1.0, 1.0, 0.6), (2.0, 0.4, 0.4), (2.76, 0.25, 0.25), (5.4, 0.1, 0.12)):
        mix_into(out, apply_env(tone(n, f * m), env_ad(n, 0.002, tau)), gain=a)
    return out
