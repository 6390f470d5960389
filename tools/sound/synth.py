"""The game's sounds: a small deterministic synthesiser writing 16-bit mono WAV files.

Effects are short (under 1.5 s), fade in and out, and peak at PEAK_DBFS; the music is a seamless
loop (the tails of its last notes are folded back onto its start).
"""
import io
import math
import struct
import wave

RATE = 24000          # half the mixer's 48 kHz, so loading resamples by a clean factor of two
PEAK_DBFS = -7.0      # a little under the -6 dBFS ceiling the checker holds every file to
FADE_IN, FADE_OUT = 0.005, 0.02
TAU = 2 * math.pi


def note(name):
    """Frequency of a note such as "C5" or "F#3" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]] + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semitone + (octave - 4) * 12) / 12)


class Noise:
    """White noise from a 32-bit LCG: the same hiss on every run."""

    def __init__(self, seed):
        self.state = seed

    def sample(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2 ** 31 - 1.0


def buffer(seconds):
    return [0.0] * int(round(seconds * RATE))


def add(buf, start, samples):
    """Mix samples into buf from `start` seconds; what runs past the end is returned."""
    i0 = int(round(start * RATE))
    spill = []
    for i, v in enumerate(samples):
        j = i0 + i
        if j < len(buf):
            buf[j] += v
        else:
            spill.append(v)
    return spill


def voice(freq, seconds, partials=((1, 1.0),), attack=0.005, decay=6.0, glide=0.0, vibrato=0.0):
    """One note: a sum of sine partials under an attack and an exponential decay; glide bends the
    pitch by that ratio over the note, vibrato is its depth in semitones at 6 Hz."""
    n = int(round(seconds * RATE))
    attack_n = max(1, int(attack * RATE))
    fall = math.exp(-decay / RATE)
    env, level = [0.0] * n, 1.0
    for i in range(n):
        env[i] = level * min(1.0, i / attack_n)
        level *= fall
    if not glide and not vibrato:
        out = [0.0] * n
        for mult, amp in partials:
            step = TAU * freq * mult / RATE
            sin = math.sin
            out = [o + amp * sin(step * i) for i, o in enumerate(out)]
        return [o * e for o, e in zip(out, env)]
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + glide * t / seconds)
        if vibrato:
            f *= 2 ** (vibrato * math.sin(TAU * 6 * t) / 12)
        phase += TAU * f / RATE
        out[i] = env[i] * sum(amp * math.sin(phase * mult) for mult, amp in partials)
    return out


def hiss(seconds, seed, decay=60.0, tone=0.0):
    """A noise burst, lightly smoothed (tone 0..1) so it ticks rather than crackles."""
    noise, n, last = Noise(seed), int(round(seconds * RATE)), 0.0
    out = []
    for i in range(n):
        last = tone * last + (1 - tone) * noise.sample()
        out.append(last * math.exp(-decay * i / RATE))
    return out


def finish(buf, fade=True):
    """Fade the ends, then scale to the target peak."""
    n = len(buf)
    if fade:
        fin, fout = int(FADE_IN * RATE), int(FADE_OUT * RATE)
        for i in range(min(fin, n)):
            buf[i] *= i / fin
        for i in range(min(fout, n)):
            buf[n - 1 - i] *= i / fout
    peak = max(abs(v) for v in buf) or 1.0
    scale = 10 ** (PEAK_DBFS / 20) / peak
    return [v * scale for v in buf]


def wav_bytes(samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return out.getvalue()


BELL = ((1, 1.0), (2.0, 0.35), (3.01, 0.12), (4.2, 0.05))
PLUCK = ((1, 1.0), (2, 0.25), (4, 0.06))
SOFT = ((1, 1.0), (3, 0.11), (5, 0.04))


# ---------------------------------------------------------------- effects

def click():
    buf = buffer(0.06)
    add(buf, 0, voice(1400, 0.06, ((1, 1.0), (2.3, 0.2)), attack=0.001, decay=90, glide=-0.45))
    add(buf, 0, [v * 0.25 for v in hiss(0.02, 7, decay=300, tone=0.5)])
    return finish(buf)


def word_selection():
    buf = buffer(0.1)
    add(buf, 0, voice(note("E6"), 0.1, BELL, attack=0.002, decay=45))
    add(buf, 0.012, [v * 0.5 for v in voice(note("B6"), 0.08, PLUCK, attack=0.002, decay=60)])
    return finish(buf)


def right_grouping():
    buf = buffer(0.62)
    for i, n in enumerate(("C5", "E5", "G5", "C6")):
        add(buf, i * 0.07, [v * (0.8 + 0.1 * i) for v in voice(note(n), 0.62 - i * 0.07, BELL, decay=7)])
    return finish(buf)


def wrong_grouping():
    buf = buffer(0.38)
    for start, n in ((0, "D3"), (0.16, "C#3")):
        add(buf, start, voice(note(n), 0.2, ((1, 1.0), (2, 0.5), (3, 0.3), (5, 0.12)), attack=0.01, decay=9,
                              vibrato=0.3))
    return finish(buf)


def out_of_mistakes():
    buf = buffer(1.0)
    for i, n in enumerate(("G4", "E4", "C4")):
        add(buf, i * 0.22, voice(note(n), 1.0 - i * 0.22, SOFT, attack=0.02, decay=4.5, glide=-0.03 * (i + 1)))
    return finish(buf)


def level_success():
    buf = buffer(1.4)
    for i, n in enumerate(("C5", "E5", "G5")):
        add(buf, i * 0.12, voice(note(n), 0.3, PLUCK, decay=10))
    for n in ("C5", "E5", "G5", "C6"):
        add(buf, 0.36, [v * 0.7 for v in voice(note(n), 1.04, BELL, attack=0.01, decay=3.2)])
    add(buf, 0.36, [v * 0.15 for v in hiss(0.6, 11, decay=7, tone=0.8)])
    return finish(buf)


def coin_move():
    buf = buffer(0.26)
    add(buf, 0, voice(note("B6"), 0.1, BELL, attack=0.001, decay=35))
    add(buf, 0.07, voice(note("E7"), 0.19, BELL, attack=0.001, decay=22))
    return finish(buf)


def reward_screen():
    buf = buffer(1.25)
    for i, n in enumerate(("G4", "C5", "E5", "G5", "C6", "E6")):
        add(buf, i * 0.06, [v * 0.6 for v in voice(note(n), 1.25 - i * 0.06, BELL, decay=3.5 + i * 0.3)])
    noise = Noise(23)
    for k in range(10):
        start = 0.35 + 0.07 * k + 0.03 * noise.sample()
        add(buf, start, [v * 0.25 for v in voice(note("C7") * (1 + 0.06 * k), 0.12, BELL, attack=0.001, decay=40)])
    return finish(buf)


# ---------------------------------------------------------------- music

BPM = 100
BARS = (("C3", "C4", "E4", "G4"), ("A2", "A3", "C4", "E4"), ("F2", "F3", "A3", "C4"), ("G2", "G3", "B3", "D4"),
        ("C3", "C4", "E4", "G4"), ("A2", "A3", "C4", "E4"), ("D3", "D4", "F4", "A4"), ("G2", "G3", "B3", "D4"))
# Eighth notes of the tune, a scale step (0 = the chord's root an octave up) or None for a rest.
TUNE = ((0, None, 2, 4, None, 2, 4, 5), (4, None, 2, 0, None, 2, None, None),
        (0, 2, 4, None, 5, 4, 2, None), (4, None, 5, 4, 2, None, 1, None),
        (0, None, 2, 4, None, 2, 4, 5), (7, None, 5, 4, None, 2, None, None),
        (2, 4, 5, None, 4, 2, 1, None), (0, None, 1, 2, 4, None, None, None))
MAJOR = (0, 2, 4, 5, 7, 9, 11, 12)


def music_loop():
    beat = 60 / BPM
    bar = 4 * beat
    length = bar * len(BARS)
    buf = buffer(length)
    spill = []

    def place(start, samples):
        spill.append((start, add(buf, start, samples)))

    for b, (bass, *pad) in enumerate(BARS):
        t0 = b * bar
        for n in pad:
            place(t0, [v * 0.09 for v in voice(note(n), bar + 0.5, SOFT, attack=0.12, decay=0.9)])
        for k in (0, 2):
            place(t0 + k * beat, [v * 0.35 for v in voice(note(bass), beat * 1.6, PLUCK, attack=0.004, decay=3)])
        root = note(pad[0]) * 2
        for k, step in enumerate(TUNE[b]):
            if step is None:
                continue
            freq = root * 2 ** (MAJOR[step] / 12)
            place(t0 + k * beat / 2, [v * 0.22 for v in voice(freq, beat * 1.5, BELL, attack=0.003, decay=4)])
        for k in range(8):
            if k % 2:
                place(t0 + k * beat / 2, [v * 0.03 for v in hiss(0.05, 100 + b * 8 + k, decay=90, tone=0.3)])
    # What rang past the end continues at the start, so the loop has no seam.
    for _, tail in spill:
        for i, v in enumerate(tail):
            buf[i % len(buf)] += v
    return finish(buf, fade=False)


EFFECTS = {
    "click.wav": click,
    "word_selection.wav": word_selection,
    "right_grouping.wav": right_grouping,
    "wrong_grouping.wav": wrong_grouping,
    "out_of_mistakes.wav": out_of_mistakes,
    "level_success.wav": level_success,
    "coin_move.wav": coin_move,
    "reward_screen.wav": reward_screen,
}
MUSIC = {"music_loop.wav": music_loop}


def render():
    """File name (under assets/sounds/) -> WAV bytes."""
    return {name: wav_bytes(make()) for name, make in {**EFFECTS, **MUSIC}.items()}
