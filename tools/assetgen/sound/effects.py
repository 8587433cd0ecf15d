"""The game's sound effects, each a function returning samples. Names are the pack's file names
without ".mp3"; LOUDNESS gives the RMS target (dBFS) of the few that must sit lower or higher."""
import math
import random

from synth import (RATE, TAU, length, silence, mix_into, concat, scale, env_ad, env_adsr,
                   apply_env, tone, noise, lowpass, highpass, bandpass, pluck, midi_hz, trim_tail)
from encode import speak
from synth import fade_edges


def blip(freq, dur, tau, partials=((1, 1.0), (2, 0.25)), glide=0.0):
    n = length(dur)
    f = (lambda t: freq * (1.0 + glide * t / dur)) if glide else freq
    return apply_env(tone(n, f, partials), env_ad(n, 0.002, tau))


def noise_burst(dur, seed, centre, q, tau, attack=0.002):
    n = length(dur)
    return apply_env(bandpass(noise(n, seed), centre, q), env_ad(n, attack, tau))


def thud(freq, dur, tau):
    n = length(dur)
    return apply_env(tone(n, lambda t: freq * (1.0 + 1.5 * math.exp(-t * 40.0))), env_ad(n, 0.001, tau))


def clink(base, dur, seed):
    rnd = random.Random(seed)
    n = length(dur)
    parts = [(1.0, 1.0), (2.76, 0.5), (5.40, 0.3), (8.93, 0.15)]
    out = [0.0] * n
    for m, a in parts:
        mix_into(out, apply_env(tone(n, base * m * rnd.uniform(0.98, 1.02)), env_ad(n, 0.0005, 0.06 / m ** 0.5)), gain=a)
    return out


# --- interface ---------------------------------------------------------------------------

def tap2_fase1():
    return mix_into(blip(1250, 0.07, 0.018), noise_burst(0.01, 1, 3000, 1.0, 0.002), gain=0.3)


def tap2_fase2():
    return blip(880, 0.08, 0.022, glide=-0.1)


def pong():
    return blip(1568, 0.06, 0.012, partials=((1, 1.0), (3, 0.2)))


def boing():
    n = length(0.55)
    f = lambda t: 180 + 140 * math.exp(-t * 5.0) * (1 + 0.35 * math.sin(TAU * 13 * t))
    return apply_env(tone(n, f, ((1, 1.0), (2, 0.3), (3, 0.1))), env_ad(n, 0.003, 0.18))


def transition():
    n = length(1.0)
    sweep = lambda t: 300 + 2600 * math.sin(math.pi * t / 1.0) ** 2
    whoosh = bandpass(noise(n, 7), sweep, 1.3)
    env = [math.sin(math.pi * i / n) ** 1.5 for i in range(n)]
    return apply_env(whoosh, env)


# --- digging -------------------------------------------------------------------------------

def _dig(seed, clink_hz):
    out = silence(0.35)
    mix_into(out, thud(110, 0.3, 0.06), gain=0.9)
    mix_into(out, noise_burst(0.3, seed, 1800, 0.9, 0.05), gain=0.8)
    mix_into(out, clink(clink_hz, 0.3, seed), gain=0.35)
    return out


def dig1():
    return _dig(11, 1320)


def dig2():
    return _dig(12, 1175)


def dig3():
    out = silence(0.3)
    mix_into(out, thud(85, 0.25, 0.05))
    mix_into(out, lowpass(noise_burst(0.3, 13, 700, 0.7, 0.07), 1200), gain=1.2)
    return out


def cunetta_up(i):
    notes = [72, 74, 76, 79]
    n = length(0.22)
    f0 = midi_hz(notes[i])
    pop = apply_env(tone(n, lambda t: f0 * (0.6 + 0.4 * min(1.0, t * 25)), ((1, 1.0), (2, 0.2))), env_ad(n, 0.002, 0.05))
    return mix_into(pop, noise_burst(0.05, 20 + i, 900, 0.8, 0.01), gain=0.4)


def pedina_molla():
    n = length(0.7)
    f = lambda t: 330 * (1 + 0.12 * math.sin(TAU * 9 * t) * math.exp(-t * 3))
    return apply_env(tone(n, f, ((1, 1.0), (2, 0.2))), env_ad(n, 0.004, 0.22))


# --- fanfares ------------------------------------------------------------------------------

def brass(n, freq, seed=0):
    partials = tuple((k, 1.0 / k ** 1.1) for k in range(1, 9))
    raw = tone(n, freq, partials, vibrato=(5.5, 0.08))
    # A filter that opens with the attack gives the brassy "blat".
    env = env_adsr(n, 0.03, 0.1, 0.75, 0.12)
    bright = lowpass(raw, lambda t: 900 + 2500 * min(1.0, t * 12) * math.exp(-t * 1.5))
    return apply_env(bright, env)


def chord(notes, dur, gain=1.0):
    n = length(dur)
    out = [0.0] * n
    for k, m in enumerate(notes):
        mix_into(out, brass(n, midi_hz(m)), gain=gain / len(notes))
    return out


def Tada3():
    out = silence(1.5)
    mix_into(out, chord([60, 64, 67, 72], 0.16), at=0.0)
    mix_into(out, chord([60, 64, 67, 72, 76], 1.3), at=0.2)
    return out


def trombe():
    out = silence(2.2)
    tune = [(67, 0.0, 0.14), (67, 0.16, 0.14), (67, 0.32, 0.14), (72, 0.48, 0.5), (71, 1.0, 0.14),
            (72, 1.16, 0.9)]
    for m, at, d in tune:
        mix_into(out, chord([m, m - 12, m + 7 - 12], d), at=at)
    return out


def applausi():
    dur = 2.6
    out = silence(dur)
    rnd = random.Random(31)
    t = 0.0
    while t < dur - 0.1:
        density = 1.0 if t < 1.6 else max(0.05, 1.0 - (t - 1.6))
        clap = noise_burst(0.05, rnd.randrange(1 << 30), rnd.uniform(900, 2400), 1.2, 0.012)
        mix_into(out, clap, at=t, gain=rnd.uniform(0.3, 1.0) * density)
        t += rnd.uniform(0.004, 0.02) / max(density, 0.2)
    return out


def wow():
    return trim_tail(speak("Wow!", voice="en+f4", pitch=80, speed=130))


def yeah():
    return trim_tail(speak("Yeah!", voice="en+f4", pitch=80, speed=140))


# --- main menu -----------------------------------------------------------------------------

def Cammello():
    n = length(0.9)
    f = lambda t: 95 + 25 * math.sin(TAU * 1.3 * t) + 8 * math.sin(TAU * 23 * t)
    raw = tone(n, f, tuple((k, 1.0 / k) for k in range(1, 16)))
    vowel = [a + b for a, b in zip(bandpass(raw, 600, 4), bandpass(raw, 1000, 5))]
    return apply_env(vowel, env_adsr(n, 0.06, 0.2, 0.7, 0.35))


def Masticazione3():
    # One chewing loop of the camel lasts 1.5 s; five chews leave a breath before the next.
    out = silence(1.4)
    rnd = random.Random(41)
    for k in range(5):
        at = 0.05 + k * 0.26
        for j in range(6):
            mix_into(out, noise_burst(0.04, rnd.randrange(1 << 30), rnd.uniform(1200, 3000), 1.5, 0.01),
                     at=at + j * 0.012, gain=rnd.uniform(0.3, 0.7))
        mix_into(out, thud(140, 0.1, 0.03), at=at, gain=0.4)
    return out


def Obelisco():
    out = silence(1.3)
    n = length(0.6)
    grind = apply_env(lowpass(noise(n, 51), 500), env_adsr(n, 0.05, 0.1, 0.8, 0.3))
    mix_into(out, grind, gain=1.2)
    for k, m in enumerate([72, 76, 79, 84, 88]):
        mix_into(out, blip(midi_hz(m), 0.6, 0.18, partials=((1, 1.0), (2.01, 0.3), (3.0, 0.1))), at=0.25 + k * 0.08, gain=0.5)
    return out


# --- creatures -----------------------------------------------------------------------------

def _growl(dur, base, seed):
    n = length(dur)
    rnd = random.Random(seed)
    jit = [rnd.uniform(-1, 1) for _ in range(64)]
    f = lambda t: base * (1 + 0.06 * jit[int(t * 40) % 64])
    raw = tone(n, f, tuple((k, 1.0 / k) for k in range(1, 12)))
    return apply_env(lowpass(raw, 700), env_adsr(n, 0.05, 0.1, 0.8, 0.2))


def Coccodrillo():
    out = silence(1.1)
    for at in (0.0, 0.22):
        mix_into(out, clink(420, 0.12, 61), at=at, gain=0.6)
        mix_into(out, noise_burst(0.06, 62, 1500, 1.0, 0.01), at=at, gain=0.8)
    mix_into(out, _growl(0.65, 70, 63), at=0.42, gain=1.0)
    return out


def Mummia():
    n = length(1.5)
    f = lambda t: 150 - 35 * t / 1.5 + 6 * math.sin(TAU * 4 * t)
    raw = tone(n, f, tuple((k, 1.0 / k) for k in range(1, 14)))
    vowel = [a + 0.6 * b for a, b in zip(bandpass(raw, 320, 5), bandpass(raw, 800, 6))]
    return apply_env(vowel, env_adsr(n, 0.15, 0.2, 0.8, 0.5))


def serpente():
    n = length(1.2)
    hiss = highpass(bandpass(noise(n, 71), 5500, 1.2), 2500)
    trem = [0.75 + 0.25 * math.sin(TAU * 7 * i / RATE) for i in range(n)]
    return apply_env(apply_env(hiss, trem), env_adsr(n, 0.08, 0.1, 0.8, 0.4))


def Egiziano1():
    # A cheerful whistled tune as he strolls along.
    out = silence(1.6)
    for m, at, d in [(79, 0.0, 0.18), (81, 0.2, 0.18), (83, 0.4, 0.18), (86, 0.6, 0.35), (83, 1.0, 0.5)]:
        n = length(d)
        w = apply_env(tone(n, midi_hz(m), ((1, 1.0), (2, 0.05)), vibrato=(6, 0.15)), env_adsr(n, 0.03, 0.05, 0.8, 0.06))
        mix_into(out, w, at=at)
    mix_into(out, scale(highpass(noise(len(out), 81), 3000), 0.02))
    return out


def Egiziano2():
    return trim_tail(speak("Oh oh!", voice="en+m3", pitch=55, speed=150))


def _squeak(f0, f1, dur):
    n = length(dur)
    return apply_env(tone(n, lambda t: f0 + (f1 - f0) * t / dur, ((1, 1.0), (2, 0.2))), env_adsr(n, 0.005, 0.03, 0.7, 0.05))


def _bonk(freq):
    out = silence(0.3)
    mix_into(out, thud(freq, 0.25, 0.05))
    mix_into(out, clink(freq * 4.1, 0.2, int(freq)), gain=0.3)
    return out


def colpito_1():   # scorpion
    return concat(_squeak(1400, 2200, 0.12), _squeak(2200, 1500, 0.1))


def colpito_3():   # scarab
    return concat(_squeak(1800, 2600, 0.09), silence(0.03), _squeak(1800, 2600, 0.09))


def colpito_5():   # spider
    return _squeak(2600, 1300, 0.22)


def colpito_6():   # mummy
    out = _bonk(180)
    return concat(out, _squeak(500, 300, 0.25))


def colpito_7():   # crocodile
    out = _bonk(120)
    mix_into(out, _growl(0.3, 90, 91), at=0.0, gain=0.5)
    return out


def colpito_4():   # snake
    n = length(0.6)
    f = lambda t: 700 * math.exp(-t * 2.5) * (1 + 0.2 * math.sin(TAU * 16 * t))
    return apply_env(tone(n, f, ((1, 1.0), (2, 0.3))), env_ad(n, 0.003, 0.2))


def colpito_10():  # Egyptian
    n = length(0.45)
    slide = apply_env(tone(n, lambda t: 1200 * math.exp(-t * 3.0), ((1, 1.0), (2, 0.1))), env_adsr(n, 0.01, 0.05, 0.8, 0.1))
    # The bonk is cut short under the slide; the fade keeps the cut from clicking.
    return concat(fade_edges(_bonk(200)[:length(0.12)], 0.0005, 0.02), slide)


# --- cleaning ------------------------------------------------------------------------------

def pennello():
    n = length(0.35)
    sweep = lambda t: 2500 + 2500 * t / 0.35
    return apply_env(bandpass(noise(n, 101), sweep, 0.9), [math.sin(math.pi * i / n) for i in range(n)])


def bisturi():
    out = silence(0.42)
    rnd = random.Random(111)
    for k in range(5):
        mix_into(out, noise_burst(0.06, rnd.randrange(1 << 30), rnd.uniform(4000, 6500), 3.0, 0.02), at=k * 0.075, gain=rnd.uniform(0.6, 1.0))
    return out


def compressore(i):
    dur = 0.24 + 0.02 * (i % 3)
    n = length(dur)
    centre = 1400 + 350 * i
    puff = bandpass(noise(n, 120 + i), lambda t: centre * (1.2 - 0.4 * t / dur), 0.8)
    return apply_env(puff, env_adsr(n, 0.01, 0.05, 0.7, dur * 0.6))


def Clean_macchia():
    n = length(0.18)
    return apply_env(tone(n, lambda t: 500 + 1800 * t / 0.18, ((1, 1.0), (2, 0.15))), env_ad(n, 0.003, 0.05))


def StrumentoEnd():
    out = silence(0.8)
    mix_into(out, blip(midi_hz(84), 0.5, 0.15, partials=((1, 1.0), (2.0, 0.2), (3.0, 0.08))), at=0.0)
    mix_into(out, blip(midi_hz(91), 0.6, 0.2, partials=((1, 1.0), (2.0, 0.2), (3.0, 0.08))), at=0.13)
    return out


def _glitter(seed, dur, count, low, high):
    out = silence(dur)
    rnd = random.Random(seed)
    for _ in range(count):
        f = rnd.uniform(low, high)
        at = rnd.uniform(0.0, dur - 0.25)
        mix_into(out, blip(f, 0.25, rnd.uniform(0.04, 0.09), partials=((1, 1.0), (2.0, 0.1))), at=at, gain=rnd.uniform(0.3, 0.8))
    return out


def glitter(i):
    return _glitter(130 + i, 0.9, 14, 2500, 6000)


def Glitter_soft():
    return _glitter(140, 0.7, 7, 2200, 4500)


def spugna(i):
    n = length(0.5)
    rnd = random.Random(150 + i)
    wob = rnd.uniform(5, 9)
    squish = bandpass(noise(n, 151 + i), lambda t: 900 + 500 * math.sin(TAU * wob * t), 2.0)
    out = apply_env(squish, [math.sin(math.pi * k / n) for k in range(n)])
    for _ in range(3):
        mix_into(out, blip(rnd.uniform(700, 1300), 0.05, 0.01, glide=0.8), at=rnd.uniform(0.05, 0.4), gain=0.25)
    return out


# --- puzzle --------------------------------------------------------------------------------

def attach():
    out = blip(700, 0.16, 0.035, partials=((1, 1.0), (2.7, 0.3)))
    return mix_into(out, noise_burst(0.02, 161, 2500, 1.0, 0.004), gain=0.5)


def detach():
    n = length(0.14)
    return apply_env(tone(n, lambda t: 400 + 900 * t / 0.14, ((1, 1.0), (2, 0.2))), env_ad(n, 0.003, 0.04))


def baloonOut():
    n = length(0.8)
    f = lambda t: 300 + 900 * t / 0.8 + 30 * math.sin(TAU * 18 * t)
    squeal = apply_env(tone(n, f, ((1, 1.0), (2, 0.4), (3, 0.2))), env_adsr(n, 0.03, 0.1, 0.7, 0.1))
    out = concat(squeal, silence(0.15))
    mix_into(out, noise_burst(0.12, 171, 1200, 0.6, 0.03), at=0.78, gain=1.2)
    return out


EFFECTS = {
    "tap2_fase1": tap2_fase1, "tap2_fase2": tap2_fase2, "pong": pong, "boing": boing,
    "transition": transition, "dig1": dig1, "dig2": dig2, "dig3": dig3,
    "pedina_molla": pedina_molla, "Tada3": Tada3, "trombe": trombe, "applausi": applausi,
    "wow": wow, "yeah": yeah, "Cammello": Cammello, "Masticazione3": Masticazione3,
    "Obelisco": Obelisco, "Coccodrillo": Coccodrillo, "Mummia": Mummia, "serpente": serpente,
    "Egiziano1": Egiziano1, "Egiziano2": Egiziano2, "colpito_1": colpito_1, "colpito_3": colpito_3,
    "colpito_4": colpito_4, "colpito_5": colpito_5, "colpito_6": colpito_6, "colpito_7": colpito_7,
    "colpito_10": colpito_10, "pennello": pennello, "bisturi": bisturi,
    "Clean_macchia": Clean_macchia, "StrumentoEnd": StrumentoEnd, "Glitter_soft": Glitter_soft,
    "attach": attach, "detach": detach, "baloonOut": baloonOut,
}
for _i in range(4):
    EFFECTS["cunetta_up_%d" % _i] = (lambda i: lambda: cunetta_up(i))(_i)
    EFFECTS["Glitter%d" % (_i + 1)] = (lambda i: lambda: glitter(i))(_i)
    EFFECTS["Spugna%d" % (_i + 1)] = (lambda i: lambda: spugna(i))(_i)
for _i in range(7):
    EFFECTS["compressore%d" % _i] = (lambda i: lambda: compressore(i))(_i)

# RMS targets in dBFS; everything else uses DEFAULT_LOUDNESS.
DEFAULT_LOUDNESS = -16.0
LOUDNESS = {"Glitter_soft": -24.0, "pong": -20.0, "pennello": -20.0, "Masticazione3": -22.0,
            "serpente": -20.0, "transition": -19.0, "applausi": -18.0}
