"""Makes every sound effect of the game as a WAV file.

    make_sounds.py --out DATA_FOLDER --manifest FILE

writes the sounds (16-bit PCM, 44.1 kHz) under DATA_FOLDER and then the
manifest, the relative paths it wrote. Every sound is synthesised from
numbers with a fixed seed; nothing is recorded or sampled.

The movement sounds loop while a unit walks: each is one period of a
periodic signal. Their tones sit on whole multiples of the loop's own
frequency and their noise is made and filtered in the frequency domain of
the period, so the last sample leads into the first as any other pair does.
"""

import argparse
import os
import sys
import zlib

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import synth  # noqa: E402
from synth import (SR, add_at, band_gain, bandpass, exponential_decay, fade, noise,  # noqa: E402
                   normalise, peak_gain, samples, sine, spectral, sweep_filter, times)
from score import Score  # noqa: E402

LOOP = 1.6  # seconds of every movement loop


# --- pieces of sounds -------------------------------------------------------

def periodic_noise(rng, n, gain):
    """Noise that repeats every n samples, coloured by gain(freqs)."""
    freqs = np.fft.rfftfreq(n, 1.0 / SR)
    spectrum = (rng.standard_normal(len(freqs)) + 1j * rng.standard_normal(len(freqs))) * gain(freqs)
    spectrum[0] = 0
    out = np.fft.irfft(spectrum, n)
    return out / (np.std(out) + 1e-12)


def periodic_tone(n, freq, partials, rng=None):
    """A harmonic tone snapped to the loop: freq and its partials (a list of
    amplitudes) become whole numbers of cycles in n samples."""
    cycles = max(1, int(round(freq * n / SR)))
    t = np.arange(n) / n
    out = np.zeros(n)
    for h, amplitude in enumerate(partials, start=1):
        phase = rng.random() * 2 * np.pi if rng is not None else 0.0
        out += amplitude * np.sin(2 * np.pi * cycles * h * t + phase)
    return out


def periodic_wobble(rng, n, slowest, fastest, depth):
    """A slow random wander (between slowest and fastest Hz) that repeats."""
    wander = periodic_noise(rng, n, lambda f: band_gain(f, slowest, fastest, 2))
    return 1.0 + depth * wander / (np.max(np.abs(wander)) + 1e-12)


def click(rng, length, low, high, decay):
    """A short burst of coloured noise; even a click takes a quarter of a
    millisecond to arrive, which keeps it from being a step."""
    n = samples(length)
    onset = np.clip(times(n) / 0.00025, 0.0, 1.0)
    return bandpass(noise(rng, n), low, high, order=1) * exponential_decay(n, decay) * onset


def thump(length, start, end, decay):
    n = samples(length)
    return sine(synth.glide(start, end, n, 0.5), n) * exponential_decay(n, decay) * np.clip(times(n) / 0.002, 0, 1)


def room(x, size=0.5, wet=0.3, damp=0.5):
    """A mono sound in an open space: a short reverberation added."""
    stereo = np.stack([x, x], axis=1)
    tail = synth.reverb(np.concatenate([stereo, np.zeros((samples(1.0), 2))]), size=size, damp=damp)
    out = np.concatenate([x, np.zeros(samples(1.0))])
    return out + wet * tail.mean(axis=1)


def trim(x, seconds, fade_out=0.05):
    return fade(x[:samples(seconds)], fade_in=0.0005, fade_out=fade_out)


def explosion(rng, length, size=1.0):
    """A blast: a crack of pressure, a low thump and a rumbling tail whose
    highs die first, with debris pattering down."""
    n = samples(length)
    t = times(n)
    blast = noise(rng, n)
    blast = sweep_filter(blast, lambda at, f: band_gain(f, 30.0, 6000.0 * np.exp(-at * 5.0) + 250.0, 2))
    blast *= np.exp(-t / (0.25 * size)) * (0.35 + 0.65 * np.exp(-t / 0.03))
    low = thump(length, 70.0, 32.0, 0.35 * size)
    rumble = bandpass(noise(rng, n), 25.0, 300.0, 2) * np.exp(-t / (0.5 * size))
    rumble *= periodic_wobble(rng, n, 3.0, 12.0, 0.5)
    debris = np.zeros(n)
    for _ in range(int(40 * size)):
        at = samples(0.1 + rng.exponential(0.25 * size))
        if at < n - samples(0.02):
            add_at(debris, click(rng, 0.02, 1500.0, 7000.0, 0.003) * rng.random() * np.exp(-at / SR / 0.5), at)
    out = blast / np.max(np.abs(blast)) + 0.9 * low + 0.6 * rumble / np.max(np.abs(rumble)) + 0.25 * debris
    return synth.soft_clip(out, 2.0)


def gunshot(rng, weight=1.0):
    """A rifle-calibre shot: the crack of the bullet and the report."""
    n = samples(0.35)
    t = times(n)
    crack = click(rng, 0.35, 1500.0, 12000.0, 0.004)
    report = bandpass(noise(rng, n), 80.0, 2500.0 / weight, 2) * np.exp(-t / (0.045 * weight))
    body = thump(0.35, 180.0 / weight, 90.0 / weight, 0.03 * weight)
    out = 0.8 * crack / np.max(np.abs(crack)) + report / np.max(np.abs(report)) + 0.6 * body
    return synth.soft_clip(out, 2.5)


def score_sound(build, beats, tempo, hall=0.25, seed=1):
    """A short piece of band music (the fanfares) rendered like the music."""
    score = Score(tempo, seed)
    build(score)
    mix = score.render(beats, room_size=0.6, wet=hall, humanise=0.003)
    return mix


# --- movement (looping) -------------------------------------------------------

def footsteps(rng):
    """A squad marching on a dirt road: four steps a period, three pairs of
    boots a little out of step, and the kit rattling."""
    n = samples(LOOP)
    out = np.zeros(n)
    for step in range(4):
        for man, (delay, level) in enumerate(((0.0, 1.0), (0.028, 0.7), (0.061, 0.55))):
            at = samples(0.1 + step * LOOP / 4 + delay + rng.normal(0, 0.004))
            heel = thump(0.12, 110.0 - 12 * man, 60.0, 0.025)
            crunch = np.zeros(samples(0.12))
            for grain in range(7):
                add_at(crunch, click(rng, 0.03, 700.0, 5000.0, 0.006) * rng.random(), samples(rng.random() * 0.07))
            add_at(out, level * (0.8 * heel + 0.5 * crunch), at, wrap=True)
        if step % 2 == 0:
            jingle = np.zeros(samples(0.1))
            for ring in (3100.0, 4350.0, 5200.0):
                jingle += np.sin(2 * np.pi * ring * times(len(jingle))) * exponential_decay(len(jingle), 0.02)
            add_at(out, 0.05 * jingle, samples(0.1 + step * LOOP / 4 + 0.09), wrap=True)
    shuffle = periodic_noise(rng, n, lambda f: band_gain(f, 400.0, 4000.0, 1))
    return out + 0.01 * shuffle * periodic_wobble(rng, n, 2.0, 10.0, 0.5)


def air_vehicle(rng):
    """A biplane's rotary engine at cruise: the firing rate's buzz, the
    propeller beating the air, and the wind."""
    n = samples(LOOP)
    exhaust = periodic_tone(n, 90.0, [1.0, 0.8, 0.65, 0.5, 0.42, 0.3, 0.25, 0.18, 0.14, 0.1, 0.08, 0.06], rng)
    uneven = periodic_tone(n, 20.0, [0.0, 0.2, 0.0, 0.15, 0.1, 0.08], rng)
    engine = spectral(exhaust + uneven, lambda f: peak_gain(f, 320.0, 150.0, 6.0) * band_gain(f, 50.0, 2500.0))
    engine *= periodic_wobble(rng, n, 1.0, 6.0, 0.08)
    blade = 1.0 + 0.4 * np.sin(2 * np.pi * round(40.0 * LOOP) * np.arange(n) / n)
    air = periodic_noise(rng, n, lambda f: band_gain(f, 150.0, 1800.0, 1)) * blade
    wind = periodic_noise(rng, n, lambda f: band_gain(f, 60.0, 700.0, 1)) * periodic_wobble(rng, n, 0.6, 3.0, 0.3)
    return engine / np.std(engine) + 0.35 * air + 0.25 * wind


def ship(rng):
    """A steamship under way: the slow beat of the engine, the screw and the
    water along the hull."""
    n = samples(LOOP)
    t = np.arange(n) / n
    strokes = 0.6 + 0.4 * np.sin(2 * np.pi * 2 * t) ** 2
    engine = periodic_tone(n, 48.0, [1.0, 0.6, 0.35, 0.2, 0.1], rng) * strokes
    screw = periodic_noise(rng, n, lambda f: band_gain(f, 30.0, 180.0, 2)) * (1.0 + 0.5 * np.sin(2 * np.pi * 6 * t))
    wash = periodic_noise(rng, n, lambda f: band_gain(f, 200.0, 2500.0, 1)) * (0.7 + 0.3 * np.sin(2 * np.pi * t + 1.0))
    spray = periodic_noise(rng, n, lambda f: band_gain(f, 1500.0, 7000.0, 1)) * np.clip(np.sin(2 * np.pi * t), 0, 1) ** 3
    return 0.9 * engine / np.std(engine) + 0.7 * screw + 0.6 * wash + 0.25 * spray


def tank(rng):
    """A heavy tank: a rough, slow engine and the tracks clanking link by
    link over the sprockets, with a squeal from a dry wheel."""
    n = samples(LOOP)
    t = np.arange(n) / n
    engine = periodic_tone(n, 28.0, [1.0, 0.9, 0.7, 0.6, 0.5, 0.4, 0.3, 0.25, 0.2, 0.15, 0.1], rng)
    engine = spectral(engine, lambda f: band_gain(f, 20.0, 600.0, 2))
    engine *= periodic_wobble(rng, n, 2.0, 14.0, 0.25)
    out = 1.2 * engine / np.std(engine)
    links = 12
    for link in range(links):
        length = samples(0.09)
        clank = np.zeros(length)
        for ring in (1150.0, 1870.0, 2630.0, 3410.0):
            clank += np.sin(2 * np.pi * ring * (1 + 0.02 * rng.random()) * times(length)) * exponential_decay(length, 0.018)
        clank += 2.0 * click(rng, 0.09, 400.0, 3000.0, 0.01)
        add_at(out, (0.25 + 0.2 * (link % 2)) * clank, samples(0.05 + link * LOOP / links), wrap=True)
    squeal = 0.05 * np.sin(2 * np.pi * round(2900 * LOOP) * t + 3 * np.sin(2 * np.pi * 2 * t)) * np.sin(np.pi * t) ** 2
    rumble = periodic_noise(rng, n, lambda f: band_gain(f, 40.0, 400.0, 2))
    return out + squeal + 0.5 * rumble


def ground_vehicle(rng):
    """A lorry or a gun tractor on a dirt road: a lighter engine, gear
    whine and gravel under the tyres."""
    n = samples(LOOP)
    engine = periodic_tone(n, 46.0, [1.0, 0.7, 0.5, 0.4, 0.25, 0.18, 0.12, 0.08], rng)
    engine = spectral(engine, lambda f: peak_gain(f, 180.0, 80.0, 4.0) * band_gain(f, 30.0, 1200.0, 2))
    engine *= periodic_wobble(rng, n, 1.0, 8.0, 0.12)
    whine = 0.06 * periodic_tone(n, 640.0, [1.0, 0.3], rng)
    gravel = periodic_noise(rng, n, lambda f: band_gain(f, 300.0, 3500.0, 1)) * periodic_wobble(rng, n, 4.0, 25.0, 0.6)
    rattle = np.zeros(n)
    for at in np.linspace(0, LOOP, 7, endpoint=False):
        add_at(rattle, click(rng, 0.04, 900.0, 4000.0, 0.008), samples(0.05 + at + 0.05 * rng.random()), wrap=True)
    return engine / np.std(engine) + whine + 0.35 * gravel + 0.4 * rattle / np.max(np.abs(rattle))


# --- attacks ------------------------------------------------------------------

def rifle(rng):
    shot = np.concatenate([gunshot(rng, 1.0), np.zeros(samples(1.0))])
    out = room(shot, size=0.6, wet=0.5)
    # The bolt worked back and forward for the next round.
    for at, pitch in ((0.78, 1.0), (0.93, 1.3)):
        bolt = click(rng, 0.05, 1800.0 * pitch, 6000.0, 0.006)
        add_at(out, 0.25 * bolt / np.max(np.abs(bolt)), samples(at))
    return trim(out, 1.15, fade_out=0.08)


def shell(rng):
    out = room(explosion(rng, 1.5, size=0.9), size=0.7, wet=0.4)
    return trim(out, 1.5, fade_out=0.25)


def machine_gun(rng):
    out = np.zeros(samples(1.5))
    for shot in range(10):
        at = samples(shot * 0.085 + rng.normal(0, 0.002))
        add_at(out, (0.8 + 0.2 * rng.random()) * gunshot(rng, 0.85), at)
    out = room(out, size=0.5, wet=0.45)
    return trim(out, 1.35, fade_out=0.3)


def bomb(rng):
    fall = samples(0.6)
    pitch = synth.glide(2100.0, 750.0, fall, 1.3) * (1.0 + 0.004 * np.sin(2 * np.pi * 7 * times(fall)))
    whistle = sine(pitch, fall) * np.linspace(0.15, 0.6, fall)
    whistle += 0.08 * bandpass(noise(rng, fall), 1000.0, 5000.0, 1)
    whistle = fade(whistle, 0.05, 0.02)
    blast = explosion(rng, 0.9, size=1.1)
    out = np.zeros(samples(1.5))
    add_at(out, whistle, 0)
    add_at(out, blast, fall)
    out = room(out, size=0.7, wet=0.35)
    return trim(out, 1.48, fade_out=0.25)


def flamethrower(rng):
    n = samples(1.4)
    t = times(n)
    roar = noise(rng, n)
    roar = sweep_filter(roar, lambda at, f: band_gain(f, 80.0, 300.0 + 2200.0 * min(at / 0.25, 1.0) * np.exp(-max(at - 0.6, 0.0) * 1.5), 2))
    flutter = 1.0 + 0.5 * bandpass(noise(rng, n), 5.0, 25.0, 1) / 0.02
    roar *= np.clip(flutter, 0.2, 2.0)
    ignite = thump(1.4, 90.0, 45.0, 0.12)
    crackle = np.zeros(n)
    for _ in range(60):
        add_at(crackle, click(rng, 0.01, 2000.0, 8000.0, 0.0015) * rng.random(), samples(0.1 + 1.2 * rng.random()))
    out = roar / np.max(np.abs(roar)) + 0.6 * ignite + 0.3 * crackle / np.max(np.abs(crackle))
    out *= np.clip(t / 0.05, 0, 1)
    return fade(synth.soft_clip(out, 1.5), 0.0005, 0.45)


def torpedo(rng):
    n = samples(1.45)
    t = times(n)
    launch = thump(1.45, 120.0, 50.0, 0.06) + 0.6 * bandpass(noise(rng, n), 800.0, 6000.0, 1) * np.exp(-t / 0.08)
    splash = np.zeros(n)
    splash_part = bandpass(noise(rng, samples(0.5)), 300.0, 5000.0, 1)
    splash_part *= np.sin(np.pi * np.clip(times(len(splash_part)) / 0.5, 0, 1)) ** 0.5 * exponential_decay(len(splash_part), 0.15)
    add_at(splash, splash_part / np.max(np.abs(splash_part)), samples(0.12))
    running = np.clip((t - 0.35) / 0.2, 0, 1) * np.exp(-np.maximum(t - 0.5, 0) / 0.6)
    whirr = sine(185.0 * (1 - 0.08 * np.clip(t - 0.35, 0, None)), n) * (1 + 0.5 * np.sin(2 * np.pi * 31 * t))
    churn = bandpass(noise(rng, n), 100.0, 900.0, 2) * (1 + 0.6 * np.sin(2 * np.pi * 31 * t))
    underwater = (0.4 * whirr + churn / np.max(np.abs(churn))) * running
    out = 0.9 * launch + 0.8 * splash + 0.6 * underwater
    return fade(out, 0.0005, 0.3)


# --- events -------------------------------------------------------------------

def captured(rng):
    def build(score):
        score.part('trumpet', 'trumpet', 0.6, -0.1, 0.3)
        score.part('horn', 'horn', 0.4, 0.2, 0.3)
        score.part('snare', 'snare', 0.25, 0.0, 0.2)
        score.part('cymbal', 'cymbal', 0.2, 0.0, 0.2)
        score.melody('trumpet', 0, "g4:1/3. c5:1/3. e5:1/3. g5:2>", 0.9)
        score.melody('horn', 0, "e4:1/3. g4:1/3. c4:1/3. [c4e4g4]:2", 0.75)
        score.rhythm('snare', 0, 'xxX', 1 / 3, 0.7)
        score.play('cymbal', 1, 60, 1, 0.7)
    out = score_sound(build, 4, 150).mean(axis=1)
    return trim(out, 1.45, fade_out=0.4)


def capturing(rng):
    def build(score):
        score.part('trumpet', 'trumpet', 0.6, 0.0, 0.3)
        score.part('snare', 'snare', 0.3, 0.0, 0.2)
        score.roll('snare', 0, 0.75, 0.3, 0.8, stroke=1 / 8)
        score.melody('trumpet', 0.75, "g4:1/4. c5:1/2", 0.8)
    out = score_sound(build, 2.0, 150).mean(axis=1)
    return trim(out, 0.8, fade_out=0.2)


def heal_repair(rng):
    out = np.zeros(samples(0.6))
    for index, at in enumerate((0.0, 0.035, 0.07)):
        add_at(out, 0.35 * click(rng, 0.03, 2500.0 + 500 * index, 9000.0, 0.003), samples(at))
    for freq, at, level in ((1318.5, 0.1, 0.5), (1975.5, 0.16, 0.35)):
        n = samples(0.45)
        tone = (np.sin(2 * np.pi * freq * times(n)) + 0.2 * np.sin(2 * np.pi * 2.76 * freq * times(n)))
        add_at(out, level * tone * exponential_decay(n, 0.12), samples(at))
    return fade(out, 0.0005, 0.1)


def ambushed(rng):
    def build(score):
        score.part('trumpet', 'trumpet', 0.55, -0.2, 0.3)
        score.part('horn', 'horn', 0.5, 0.2, 0.3)
        score.part('trombone', 'trombone', 0.5, 0.0, 0.3)
        score.part('snare', 'snare', 0.35, 0.0, 0.2)
        score.part('bass_drum', 'bass_drum', 0.6, 0.0, 0.2)
        score.part('cymbal', 'cymbal', 0.25, 0.0, 0.2)
        score.melody('trumpet', 0, "[c#5g5]:1/2> r:1/4 [c#5g5]:1", 1.0)
        score.melody('horn', 0, "[d4ab4]:1/2> r:1/4 [d4ab4]:1", 0.95)
        score.melody('trombone', 0, "c#3:1/2> r:1/4 c3:1", 0.95)
        for part in ('snare', 'bass_drum', 'cymbal'):
            score.play(part, 0, 60, 1, 1.0)
        score.play('snare', 0.75, 60, 1, 0.9)
    out = score_sound(build, 3.5, 140, hall=0.35).mean(axis=1)
    return trim(out, 1.3, fade_out=0.45)


def buy(rng):
    out = np.zeros(samples(0.7))
    add_at(out, 0.6 * click(rng, 0.04, 600.0, 5000.0, 0.006), 0)
    add_at(out, 0.4 * click(rng, 0.03, 1500.0, 7000.0, 0.004), samples(0.045))
    for freq, at in ((1760.0, 0.07), (2637.0, 0.15)):
        n = samples(0.55)
        tone = sum(g * np.sin(2 * np.pi * r * freq * times(n)) for r, g in ((1.0, 1.0), (2.41, 0.3), (3.9, 0.12)))
        add_at(out, 0.45 * tone * exponential_decay(n, 0.15), samples(at))
    return fade(out, 0.0005, 0.15)


def victory(rng):
    def build(score):
        score.part('trumpet', 'trumpet', 0.5, -0.2, 0.3)
        score.part('cornet', 'cornet', 0.45, 0.2, 0.3)
        score.part('horn', 'horn', 0.35, 0.3, 0.35)
        score.part('trombone', 'trombone', 0.4, -0.3, 0.3)
        score.part('tuba', 'tuba', 0.5, 0.0, 0.2)
        score.part('snare', 'snare', 0.25, 0.1, 0.2)
        score.part('timpani', 'timpani', 0.45, 0.0, 0.3)
        score.part('cymbal', 'cymbal', 0.25, 0.0, 0.3)
        score.melody('trumpet', 0, "f4:1/3. f4:1/3. f4:1/3. bb4:1 d5:1/2 f5:1/2 | bb5:3>", 0.9)
        score.melody('cornet', 0, "d4:1/3. d4:1/3. d4:1/3. f4:1 bb4:1/2 d5:1/2 | f5:3>", 0.85)
        score.melody('horn', 0, "r:1 d4:1 f4:1 | [bb3d4f4]:3>", 0.8)
        score.melody('trombone', 0, "r:1 bb2:1 f3:1 | [bb2f3bb3]:3>", 0.85)
        score.melody('tuba', 0, "r:1 bb1:1 f2:1 | bb1:3>", 0.9)
        score.rhythm('snare', 0, 'xxx', 1 / 3, 0.7)
        score.roll('snare', 1, 2, 0.3, 0.9, stroke=1 / 8)
        score.roll('timpani', 1, 2, 0.3, 0.9, stroke=1 / 6, midi=46)
        score.play('timpani', 3, 46, 1, 1.0)
        score.play('cymbal', 3, 60, 1, 1.0)
    out = score_sound(build, 7, 132, hall=0.3)
    return fade(out[:samples(3.3)], 0.0005, 0.9)


def defeat(rng):
    def build(score):
        score.part('horn', 'horn', 0.55, -0.2, 0.4)
        score.part('strings', 'strings', 0.45, 0.2, 0.45)
        score.part('tuba', 'tuba', 0.45, 0.0, 0.3)
        score.part('drum', 'field_drum', 0.3, 0.1, 0.3)
        score.part('timpani', 'timpani', 0.4, 0.0, 0.35)
        score.melody('horn', 0, "d4:1 c4:1/2 bb3:1/2 | a3:1 f#3:1 | g3:3-", 0.75)
        score.melody('strings', 0, "[g3bb3]:1 [eb3g3]:1 | [c3eb3]:1 [d3c4]:1 | [g2d3bb3]:3-", 0.6)
        score.melody('tuba', 0, "g1:1 eb2:1 | c2:1 d2:1 | g1:3", 0.7)
        score.rhythm('drum', 0, 'x.o.x.o.xo..', 1 / 2, 0.6)
        score.roll('timpani', 4, 1.5, 0.5, 0.15, stroke=1 / 6, midi=43)
    out = score_sound(build, 8, 66, hall=0.4, seed=2)
    return fade(out[:samples(4.4)], 0.0005, 1.2)


def fireworks_rocket(rng):
    n = samples(3.6)
    t = times(n)
    pitch = 900.0 + 1700.0 * (1 - np.exp(-t / 1.2))
    pitch *= 1.0 + 0.01 * np.sin(2 * np.pi * 9 * t) + 0.004 * bandpass(noise(rng, n), 2.0, 20.0, 1) / 0.01
    whistle = sine(pitch, n) * np.clip(t / 0.3, 0, 1) * (0.8 - 0.3 * t / 3.6)
    hiss = bandpass(noise(rng, n), 2500.0, 9000.0, 1)
    hiss *= (0.3 + 0.7 * np.exp(-t / 0.25)) / np.max(np.abs(hiss))
    launch = 0.8 * thump(3.6, 160.0, 70.0, 0.04)
    return fade(0.6 * whistle + 0.35 * hiss + launch, 0.0005, 0.6)


def fireworks_explode(rng):
    n = samples(2.2)
    t = times(n)
    bang = bandpass(noise(rng, n), 60.0, 5000.0, 1) * np.exp(-t / 0.06)
    bang = bang / np.max(np.abs(bang)) + thump(2.2, 90.0, 40.0, 0.12)
    crackle = np.zeros(n)
    for _ in range(140):
        at = 0.2 + rng.exponential(0.45)
        if at < 2.0:
            pop = click(rng, 0.012, 2500.0, 10000.0, 0.0015)
            add_at(crackle, pop * (0.4 + rng.random()) * np.exp(-at / 1.2), samples(at))
    out = room(bang + 0.5 * crackle / np.max(np.abs(crackle)), size=0.8, wet=0.4)
    return trim(out, 2.2, fade_out=0.5)


# file: (maker, whether it loops, peak in dBFS)
SOUNDS = {
    'sounds/movement/footsteps.wav': (footsteps, True, -9.0),
    'sounds/movement/air_vehicle.wav': (air_vehicle, True, -9.0),
    'sounds/movement/ship.wav': (ship, True, -9.0),
    'sounds/movement/tank.wav': (tank, True, -8.0),
    'sounds/movement/ground_vehicle.wav': (ground_vehicle, True, -9.0),
    'sounds/attack/rifle.wav': (rifle, False, -2.0),
    'sounds/attack/shell.wav': (shell, False, -1.5),
    'sounds/attack/machine_gun.wav': (machine_gun, False, -2.0),
    'sounds/attack/bomb.wav': (bomb, False, -1.5),
    'sounds/attack/flamethrower.wav': (flamethrower, False, -3.0),
    'sounds/attack/torpedo.wav': (torpedo, False, -2.0),
    'sounds/captured.wav': (captured, False, -3.0),
    'sounds/capturing.wav': (capturing, False, -4.0),
    'sounds/heal_repair.wav': (heal_repair, False, -6.0),
    'sounds/ambushed.wav': (ambushed, False, -2.0),
    'sounds/buy.wav': (buy, False, -5.0),
    'sounds/victory.wav': (victory, False, -2.0),
    'sounds/defeat.wav': (defeat, False, -2.0),
    'menu_scene/sounds/fireworks_rocket.wav': (fireworks_rocket, False, -6.0),
    'menu_scene/sounds/fireworks_explode.wav': (fireworks_explode, False, -4.0),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', required=True)
    parser.add_argument('--manifest', required=True)
    args = parser.parse_args()

    synth.keep_freed_memory()
    for name, (maker, loops, peak) in sorted(SOUNDS.items()):
        rng = np.random.default_rng(zlib.crc32(name.encode()))
        sound = maker(rng)
        if loops:
            # Circular: the loop's average goes, and it still joins itself.
            sound = synth.remove_dc(sound)
        synth.write_wav(os.path.join(args.out, name), normalise(sound, peak))
    synth.write_manifest(args.manifest, sorted(SOUNDS))
    return 0


if __name__ == '__main__':
    sys.exit(main())
