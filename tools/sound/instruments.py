"""The voices of the band and the orchestra, made from numbers alone.

Each voice renders one note: voice(freq, gate, velocity, rng) returns a mono
array that lasts the gate (seconds the note is held) plus its release. The
timbres are harmonic spectra shaped by fixed resonances (the body of the
instrument), so that a high and a low note of one instrument differ as they
do on the real one; loudness brightens brass and reeds.
"""

import numpy as np

from synth import (bandpass, envelope, harmonic_table,
                   harmonics_below, noise, oscillate, samples, sine, times)


def _resonances(f, peaks):
    """Sum of bell-shaped resonances, each (centre Hz, width Hz, gain)."""
    total = 0.0
    for centre, width, gain in peaks:
        total += gain * np.exp(-0.5 * ((f - centre) / width) ** 2)
    return total


# Spectra: amplitude of harmonic h of a note at freq, for a dark (soft) and a
# bright (loud) reading of the instrument.
def _brass(rolloff, peaks, cutoff):
    def spectrum(h, freq):
        f = h * freq
        return (1.0 / h ** rolloff) * (0.35 + _resonances(f, peaks)) / (1.0 + (f / cutoff) ** 4)
    return spectrum


TIMBRES = {
    'trumpet': (_brass(1.5, [(1200, 500, 1.0), (2600, 900, 0.5)], 3500.0),
                _brass(0.7, [(1300, 600, 1.2), (2800, 1000, 0.8)], 7000.0)),
    'horn': (_brass(2.0, [(450, 250, 1.0), (1000, 400, 0.3)], 1600.0),
             _brass(1.2, [(500, 300, 1.2), (1200, 500, 0.5)], 3200.0)),
    'trombone': (_brass(1.7, [(600, 300, 1.0), (1500, 600, 0.4)], 2200.0),
                 _brass(0.9, [(650, 350, 1.2), (1700, 700, 0.7)], 5000.0)),
    'tuba': (_brass(2.2, [(220, 150, 1.0), (600, 300, 0.3)], 900.0),
             _brass(1.4, [(250, 180, 1.2), (700, 350, 0.5)], 2000.0)),
    'clarinet': (lambda h, f: (1.0 if h % 2 else 0.12) / h ** 1.1 / (1 + (h * f / 2500.0) ** 4),
                 lambda h, f: (1.0 if h % 2 else 0.25) / h ** 0.8 / (1 + (h * f / 5000.0) ** 4)),
    'flute': (lambda h, f: [1.0, 0.18, 0.06, 0.02][h - 1] if h <= 4 else 0.0,
              lambda h, f: [1.0, 0.3, 0.12, 0.05, 0.02][h - 1] if h <= 5 else 0.0),
    'strings': (lambda h, f: (1.0 / h) * (0.5 + _resonances(h * f, [(500, 300, 0.6), (3000, 1200, 0.4)]))
                / (1 + (h * f / 3000.0) ** 4),
                lambda h, f: (1.0 / h) * (0.5 + _resonances(h * f, [(500, 300, 0.6), (3000, 1200, 0.6)]))
                / (1 + (h * f / 6000.0) ** 4)),
    'choir': (lambda h, f: (1.0 / h) * _resonances(h * f, [(650, 120, 1.0), (1080, 150, 0.5), (2650, 250, 0.15)])
              / (1 + (h * f / 3000.0) ** 4),
              lambda h, f: (1.0 / h) * _resonances(h * f, [(700, 130, 1.0), (1150, 160, 0.6), (2800, 300, 0.25)])
              / (1 + (h * f / 4000.0) ** 4)),
}


def _tables(name, freq):
    dark, bright = TIMBRES[name]
    highest = harmonics_below(freq)
    key = round(12 * np.log2(freq / 440.0) * 4)  # quarter-semitone bands
    return (harmonic_table((name, 'dark', key), lambda h: dark(h, freq), highest),
            harmonic_table((name, 'bright', key), lambda h: bright(h, freq), highest))


def _vibrato(n, rate, depth, delay, rng):
    t = times(n)
    onset = np.clip((t - delay) / 0.3, 0.0, 1.0)
    wobble = np.sin(2 * np.pi * rate * t + rng.random() * 6.28)
    return 1.0 + depth * onset * wobble


def sustained(name, attack, release, decay=0.4, sustain=0.8, vibrato=0.004, scoop=0.0,
              flare=0.3, breath=0.0, voices=1, detune=0.0, gain=1.0):
    """A blown or bowed voice: held at a level while the gate is open."""
    def voice(freq, gate, velocity, rng):
        n = samples(gate + release)
        t = times(n)
        level = envelope(n, attack, gate, release, decay, sustain)
        # Loud notes open up; every attack has a short burst of brightness.
        brightness = np.clip(velocity * (0.55 + flare * np.exp(-t / 0.08)) * (0.6 + 0.4 * level), 0.0, 1.0)
        dark, bright = _tables(name, freq)
        out = np.zeros(n)
        for v in range(voices):
            spread = (v - (voices - 1) / 2.0) * detune
            pitch = freq * 2 ** (spread / 1200.0) * _vibrato(n, 5.0 + 0.4 * v, vibrato, 0.2, rng)
            if scoop:
                pitch = pitch * (1.0 - scoop * np.exp(-t / 0.03))
            phase = rng.random()
            soft, loud = oscillate((dark, bright), pitch, n, phase)
            out += soft + (loud - soft) * brightness
        out /= voices
        if breath:
            air = bandpass(noise(rng, n), low=freq * 0.9, high=freq * 4.0, order=1)
            out += breath * air / (np.std(air) + 1e-9) * (0.3 + np.exp(-t / 0.06))
        return gain * out * level * (0.35 + 0.65 * velocity)
    return voice


def plucked(partials=14, decay=0.8, brightness=1.2, body=0.0):
    """A struck or plucked string: every partial rings down on its own, the
    high ones first."""
    def voice(freq, gate, velocity, rng):
        ring = min(decay * (220.0 / freq) ** 0.3, 3.0 * decay)
        length = min(gate, ring * 4) + 0.25
        n = samples(length + ring * 0.5)
        t = times(n)
        out = np.zeros(n)
        for h in range(1, partials + 1):
            f = h * freq
            if f > 16000:
                break
            amplitude = (1.0 / h ** brightness) * (0.5 + 0.5 * velocity) ** (h * 0.15)
            out += amplitude * np.sin(2 * np.pi * f * t + h) * np.exp(-t * h ** 0.7 / ring)
        if body:
            out += body * np.sin(2 * np.pi * freq * t) * np.exp(-t / (ring * 1.5))
        damper = np.clip((length - t) / 0.12, 0.0, 1.0)
        attack = np.clip(t / 0.002, 0.0, 1.0)
        return out * damper * attack * (0.3 + 0.7 * velocity)
    return voice


def bell(ratios=(1.0, 2.76, 5.40, 8.93), gains=(1.0, 0.5, 0.25, 0.12), ring=1.2):
    def voice(freq, gate, velocity, rng):
        n = samples(ring * 2.5)
        t = times(n)
        out = np.zeros(n)
        for ratio, gain in zip(ratios, gains):
            if ratio * freq < 16000:
                out += gain * np.sin(2 * np.pi * ratio * freq * t) * np.exp(-t * ratio ** 0.5 / ring)
        return out * np.clip(t / 0.001, 0, 1) * (0.3 + 0.7 * velocity)
    return voice


# --- drums ----------------------------------------------------------------------

# Drums are short, so each is made louder at its peak than a held note: a
# part's volume then means about the same weight in the band for both.
def snare(tone=1.0, length=0.22, gain=2.5):
    def voice(freq, gate, velocity, rng):
        n = samples(length)
        t = times(n)
        wires = bandpass(noise(rng, n), low=1200.0 * tone, high=9000.0, order=1)
        wires *= np.exp(-t / (0.05 + 0.05 * velocity))
        shell = (np.sin(2 * np.pi * 185 * tone * t) + 0.6 * np.sin(2 * np.pi * 330 * tone * t)) * np.exp(-t / 0.035)
        hit = 0.55 * wires / (np.max(np.abs(wires)) + 1e-9) + 0.45 * shell
        return gain * hit * np.clip(t / 0.0008, 0, 1) * (0.15 + 0.85 * velocity)
    return voice


def bass_drum(pitch=55.0, length=0.9):
    def voice(freq, gate, velocity, rng):
        n = samples(length)
        t = times(n)
        f = pitch * (1.0 + 0.6 * np.exp(-t / 0.03))
        thump = sine(f, n) * np.exp(-t / (0.25 + 0.2 * velocity))
        skin = bandpass(noise(rng, n), low=60.0, high=400.0, order=1) * np.exp(-t / 0.05)
        skin /= np.max(np.abs(skin)) + 1e-9
        return (thump + 0.3 * skin) * np.clip(t / 0.002, 0, 1) * (0.2 + 0.8 * velocity)
    return voice


def cymbal(length=2.2, low=3000.0, gain=3.0):
    def voice(freq, gate, velocity, rng):
        n = samples(length)
        t = times(n)
        metal = np.zeros(n)
        for f in (293.0, 371.0, 457.0, 563.0, 687.0, 811.0):
            metal += np.sign(np.sin(2 * np.pi * f * t + rng.random() * 6.28))
        hiss = noise(rng, n)
        wash = bandpass(hiss + 0.15 * metal, low=low, high=14000.0, order=2)
        wash /= np.max(np.abs(wash)) + 1e-9
        shape = np.exp(-t / (0.35 * length)) * (0.6 + 0.4 * np.exp(-t / 0.05))
        return gain * wash * shape * np.clip(t / 0.003, 0, 1) * (0.2 + 0.8 * velocity)
    return voice


def timpani(length=2.0):
    def voice(freq, gate, velocity, rng):
        n = samples(min(length, gate + 1.2))
        t = times(n)
        out = np.zeros(n)
        for ratio, gain, ring in ((1.0, 1.0, 0.9), (1.5, 0.45, 0.6), (1.98, 0.3, 0.45), (2.44, 0.15, 0.3)):
            f = freq * ratio * (1.0 + 0.015 * np.exp(-t / 0.05))
            out += gain * sine(f, n) * np.exp(-t / ring)
        mallet = bandpass(noise(rng, n), low=100.0, high=1500.0, order=1) * np.exp(-t / 0.02)
        out += 0.4 * mallet / (np.max(np.abs(mallet)) + 1e-9)
        return out * np.clip(t / 0.002, 0, 1) * (0.2 + 0.8 * velocity)
    return voice


VOICES = {
    'trumpet': sustained('trumpet', 0.025, 0.09, decay=0.25, sustain=0.82, vibrato=0.003, scoop=0.012),
    'cornet': sustained('trumpet', 0.03, 0.1, decay=0.3, sustain=0.8, vibrato=0.004, scoop=0.01, flare=0.2),
    'horn': sustained('horn', 0.06, 0.18, decay=0.4, sustain=0.9, vibrato=0.002, scoop=0.006, flare=0.15),
    'trombone': sustained('trombone', 0.04, 0.12, decay=0.3, sustain=0.85, vibrato=0.002, scoop=0.01),
    'tuba': sustained('tuba', 0.035, 0.1, decay=0.25, sustain=0.8, vibrato=0.0, flare=0.25),
    'clarinet': sustained('clarinet', 0.04, 0.1, decay=0.5, sustain=0.9, vibrato=0.001, flare=0.1),
    'flute': sustained('flute', 0.05, 0.12, decay=0.5, sustain=0.85, vibrato=0.006, flare=0.1, breath=0.05),
    'piccolo': sustained('flute', 0.03, 0.08, decay=0.3, sustain=0.85, vibrato=0.005, flare=0.1, breath=0.04),
    'strings': sustained('strings', 0.12, 0.3, decay=0.8, sustain=0.95, vibrato=0.004, flare=0.05,
                         voices=3, detune=9.0),
    'strings_short': sustained('strings', 0.012, 0.1, decay=0.12, sustain=0.5, vibrato=0.0, flare=0.2,
                               voices=2, detune=8.0),
    'choir': sustained('choir', 0.25, 0.5, decay=1.0, sustain=0.95, vibrato=0.005, flare=0.0,
                       voices=3, detune=12.0, gain=3.0),
    'pizzicato': plucked(partials=10, decay=0.35, brightness=1.4, body=0.4),
    'harp': plucked(partials=12, decay=1.2, brightness=1.6, body=0.3),
    'glockenspiel': bell(ratios=(1.0, 2.76, 5.40), gains=(1.0, 0.25, 0.08), ring=0.9),
    'celesta': bell(ratios=(1.0, 2.0, 3.0, 4.1), gains=(1.0, 0.35, 0.12, 0.06), ring=0.7),
    'tubular_bell': bell(ratios=(1.0, 2.0, 2.4, 3.0, 4.5, 5.9), gains=(0.6, 1.0, 0.5, 0.4, 0.2, 0.1), ring=2.2),
    'snare': snare(),
    'field_drum': snare(tone=0.75, length=0.3),
    'bass_drum': bass_drum(),
    'war_drum': bass_drum(pitch=70.0, length=1.1),
    'cymbal': cymbal(),
    'suspended_cymbal': cymbal(length=3.0, low=2000.0),
    'timpani': timpani(),
}

# Drums play no pitch: the score passes any number as their frequency.
UNPITCHED = {'snare', 'field_drum', 'bass_drum', 'war_drum', 'cymbal', 'suspended_cymbal'}
