"""The music: two themes that loop seamlessly and the short logo jingle.

The themes are written in bars of four beats. Notes whose tail runs past the end of the loop
are wrapped round to its start, and the echo is computed around the loop as well, so the last
sample flows into the first.
"""
import math

from synth import RATE, length, mix_into
import instruments as ins

# MIDI notes. The dig theme uses the "hijaz" colour (D Eb F# G A Bb C) for a desert flavour.
HIJAZ_A = [[(69, 1), (70, .5), (69, .5), (67, .5), (66, .5), (67, 1)],
           [(69, 1.5), (67, .5), (66, .5), (63, .5), (62, 1)]]
HIJAZ_A2 = [[(69, 1), (70, .5), (69, .5), (72, 1), (70, 1)],
            [(69, .5), (70, .5), (69, .5), (67, .5), (66, 2)]]
HIJAZ_B = [[(74, 1), (72, .5), (70, .5), (72, 1), (69, 1)],
           [(70, .5), (69, .5), (67, .5), (66, .5), (67, 2)]]
HIJAZ_B2 = [[(74, .5), (75, .5), (74, .5), (72, .5), (70, 1), (72, 1)],
            [(69, 1), (66, .5), (63, .5), (62, 2)]]
# Chord of each bar as (root, third, fifth).
D_MAJ, G_MIN, EB_MAJ = (50, 54, 57), (55, 58, 62), (51, 55, 58)
HIJAZ_CHORDS = {"A": [D_MAJ, D_MAJ], "A2": [G_MIN, D_MAJ], "B": [G_MIN, EB_MAJ], "B2": [EB_MAJ, D_MAJ]}
HIJAZ_PHRASES = {"A": HIJAZ_A, "A2": HIJAZ_A2, "B": HIJAZ_B, "B2": HIJAZ_B2}

# The map and menu theme: calmer, in D minor with a drone.
CALM_P1 = [[(69, 2), (67, 1), (65, 1)], [(67, 1.5), (65, .5), (64, 1), (62, 1)]]
CALM_P2 = [[(62, 1), (65, 1), (67, 1), (69, 1)], [(72, 2), (69, 2)]]
CALM_P3 = [[(74, 1.5), (72, .5), (69, 1), (67, 1)], [(69, 1), (67, .5), (65, .5), (64, 2)]]
CALM_P4 = [[(65, 1), (67, 1), (69, 1.5), (67, .5)], [(65, 1), (64, 1), (62, 2)]]
D_MIN, BB_MAJ, F_MAJ, A_MAJ = (50, 53, 57), (46, 50, 53), (53, 57, 60), (45, 49, 52)
CALM_CHORDS = {"P1": [D_MIN, D_MIN], "P2": [BB_MAJ, F_MAJ], "P3": [G_MIN, A_MAJ], "P4": [F_MAJ, D_MIN]}
CALM_PHRASES = {"P1": CALM_P1, "P2": CALM_P2, "P3": CALM_P3, "P4": CALM_P4}

LOUDNESS = -16.0


class Score:
    def __init__(self, bpm, bars):
        self.spb = 60.0 / bpm
        self.n = length(bars * 4 * self.spb)
        self.bus = {"dry": [0.0] * self.n, "wet": [0.0] * self.n}
        self.seed = 1000

    def next_seed(self):
        self.seed += 1
        return self.seed

    def add(self, buf, beat, gain, send=0.3):
        at = beat * self.spb
        mix_into(self.bus["dry"], buf, at=at, gain=gain, wrap=True)
        if send:
            mix_into(self.bus["wet"], buf, at=at, gain=gain * send, wrap=True)

    def melody(self, bars, first_bar, instrument, gain, transpose=0, send=0.35):
        beat = first_bar * 4
        for bar in bars:
            for note, dur in bar:
                if note is not None:
                    self.add(instrument(note + transpose, dur, self.spb, self.next_seed()), beat, gain, send)
                beat += dur

    def render(self, echo_beats, feedback):
        """Dry mix plus a circular echo of the send bus (three times round the loop is enough for
        the feedback to die away below hearing)."""
        d = int(round(echo_beats * self.spb * RATE))
        wet = self.bus["wet"]
        y = [0.0] * self.n
        for _ in range(3):
            for i in range(self.n):
                y[i] = wet[i] + feedback * y[i - d]
        return [a + 0.5 * (b - w) + 0.25 * w for a, b, w in zip(self.bus["dry"], y, wet)]


def arpeggio(score, chord, bar, gain, pattern=(0, 2, 1, 2, 0, 2, 1, 2)):
    for k, idx in enumerate(pattern):
        note = chord[idx] + (12 if k in (2, 6) else 0)
        score.add(ins.lute(note, 0.5, score.spb, score.next_seed()), bar * 4 + k * 0.5, gain, 0.2)


def bass_line(score, chord, bar, gain):
    root = chord[0] - 12
    score.add(ins.bass(root, 1.5, score.spb), bar * 4, gain, 0.0)
    score.add(ins.bass(root + 7, 1.0, score.spb), bar * 4 + 2, gain * 0.8, 0.0)


def drums(score, bar, gain, busy):
    score.add(ins.doum(score.next_seed()), bar * 4, gain, 0.1)
    score.add(ins.tek(score.next_seed()), bar * 4 + 0.5, gain * 0.6, 0.1)
    score.add(ins.tek(score.next_seed()), bar * 4 + 1.5, gain * 0.6, 0.1)
    score.add(ins.doum(score.next_seed()), bar * 4 + 2, gain * 0.9, 0.1)
    score.add(ins.tek(score.next_seed()), bar * 4 + 3, gain * 0.6, 0.1)
    if busy:
        for b in (2.5, 3.5):
            score.add(ins.tek(score.next_seed(), soft=0.45), bar * 4 + b, gain * 0.6, 0.1)


def maintheme():
    """The dig page: lively, 100 beats a minute, 24 bars (57.6 s)."""
    s = Score(100, 24)
    form = ["A", "A2", "B", "B2"] * 3
    for p, name in enumerate(form):
        bar = p * 2
        section = p // 4
        phrase, chords = HIJAZ_PHRASES[name], HIJAZ_CHORDS[name]
        if section == 0:
            s.melody(phrase, bar, ins.lute, 0.9)
        elif section == 1:
            s.melody(phrase, bar, ins.flute, 0.25)
        else:
            lead = ins.flute if p % 2 else ins.lute
            s.melody(phrase, bar, lead, 0.25 if p % 2 else 0.9, transpose=12 if name.startswith("B") and lead is ins.flute else 0)
        for k in range(2):
            arpeggio(s, chords[k], bar + k, 0.16 if section else 0.12)
            bass_line(s, chords[k], bar + k, 0.35)
            drums(s, bar + k, 0.5, busy=section > 0)
    return s.render(echo_beats=0.75, feedback=0.3)


def maintheme2():
    """The menu and the map: calm, 84 beats a minute, 20 bars (57.1 s), over a drone."""
    s = Score(84, 20)
    form = ["P1", "P2", "P3", "P4", "P1", "P2", "P3", "P4", "P1", "P4"]
    for p, name in enumerate(form):
        bar = p * 2
        section = 0 if p < 4 else (1 if p < 8 else 2)
        phrase, chords = CALM_PHRASES[name], CALM_CHORDS[name]
        if section == 0:
            s.melody(phrase, bar, ins.flute, 0.22)
        elif section == 1:
            s.melody(phrase, bar, ins.lute, 1.0)
        else:
            s.melody(phrase, bar, ins.flute, 0.16)
            s.melody(phrase, bar, ins.lute, 0.6, transpose=-12)
        for k in range(2):
            arpeggio(s, chords[k], bar + k, 0.11, pattern=(0, 1, 2, 1, 0, 1, 2, 1))
            s.add(ins.bass(chords[k][0] - 12, 3.5, s.spb), (bar + k) * 4, 0.28, 0.0)
            s.add(ins.doum(s.next_seed()), (bar + k) * 4, 0.3, 0.1)
            s.add(ins.tek(s.next_seed(), soft=0.6), (bar + k) * 4 + 2, 0.25, 0.1)
    # The drone is constant over the loop, so it needs no wrapping of its own.
    drone = ins.drone(s.n, (38, 45), 1)
    swell = [0.75 + 0.25 * math.sin(2 * math.pi * i / s.n * 4) for i in range(s.n)]
    s.add([d * w for d, w in zip(drone, swell)], 0, 0.09, 0.0)
    return s.render(echo_beats=1.0, feedback=0.35)


def logoSoundTrack():
    """A short rising flourish for the animated logo (not looped). The logo animation lasts
    2.6 s and the menu theme replaces this track one second later, so it has died away by 3.4 s."""
    spb = 60.0 / 110
    out = [0.0] * length(3.4)
    mix_into(out, ins.doum(7), at=0.0, gain=0.5)
    for k, note in enumerate((50, 54, 57, 62, 66, 69)):
        mix_into(out, ins.lute(note, 1.5, spb, 50 + k), at=0.08 + k * 0.11, gain=0.45)
    mix_into(out, ins.flute(74, 3.2, spb, 60), at=0.75, gain=0.3)
    mix_into(out, ins.bell(86, 61), at=0.75, gain=0.25)
    mix_into(out, ins.bell(93, 62), at=1.1, gain=0.18)
    mix_into(out, ins.doum(8), at=2.55, gain=0.45)
    mix_into(out, ins.bell(81, 63), at=2.55, gain=0.2)
    n = len(out)
    fade = int(0.8 * RATE)
    for i in range(fade):
        out[n - fade + i] *= (1.0 - i / fade) ** 2
    return out


TRACKS = {"maintheme": maintheme, "maintheme2": maintheme2, "logoSoundTrack": logoSoundTrack}
