"""Writing music down and playing it: notes, chords, parts and the mix.

A piece is a Score: parts (an instrument with its level, place in the
stereo field and share of the hall), and notes placed in beats. Melodies are
written as text, one token a note:

    c5:1   a C in octave 5 held one beat    eb4:1/2   E flat, half a beat
    r:2    a rest of two beats              [c4e4g4]:4  a chord
    g4     the same length as the note before
    suffixes: '.' short (staccato), '>' accented, '-' held full length

Bar lines '|' are for the reader only. Chord progressions are written
"Bb:2 F7:2 | Eb/G:4", a chord symbol and its length in beats.
"""

import re
import zlib

import numpy as np

import synth
from instruments import UNPITCHED, VOICES

NOTE_STEPS = {'c': 0, 'd': 2, 'e': 4, 'f': 5, 'g': 7, 'a': 9, 'b': 11}


def pitch(name):
    """'c4' is middle C (60); 'f#3', 'bb5' have a sharp or flat."""
    match = re.fullmatch(r'([a-g])(#|b)?(-?\d)', name)
    if not match:
        raise ValueError('not a note: %r' % name)
    step = NOTE_STEPS[match.group(1)]
    step += {'#': 1, 'b': -1, None: 0}[match.group(2)]
    return 12 * (int(match.group(3)) + 1) + step


def frequency(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def _length(text):
    if '/' in text:
        top, bottom = text.split('/')
        return float(top or 1) / float(bottom)
    return float(text)


CHORDS = {
    '': (0, 4, 7), 'm': (0, 3, 7), '7': (0, 4, 7, 10), 'm7': (0, 3, 7, 10),
    'maj7': (0, 4, 7, 11), 'dim': (0, 3, 6), 'dim7': (0, 3, 6, 9), 'sus4': (0, 5, 7),
    'sus2': (0, 2, 7), 'aug': (0, 4, 8), '6': (0, 4, 7, 9), 'm6': (0, 3, 7, 9),
    '5': (0, 7), 'm9': (0, 3, 7, 10, 14), 'add9': (0, 4, 7, 14),
}


class Chord:
    def __init__(self, symbol, transpose=0):
        match = re.fullmatch(r'([A-G])(#|b)?([a-z0-9]*)(?:/([A-G])(#|b)?)?', symbol)
        if not match or match.group(3) not in CHORDS:
            raise ValueError('not a chord: %r' % symbol)
        self.root = (NOTE_STEPS[match.group(1).lower()] + {'#': 1, 'b': -1, None: 0}[match.group(2)]) % 12
        self.intervals = CHORDS[match.group(3)]
        if match.group(4):
            self.bass = (NOTE_STEPS[match.group(4).lower()] + {'#': 1, 'b': -1, None: 0}[match.group(5)]) % 12
        else:
            self.bass = self.root
        self.root = (self.root + transpose) % 12
        self.bass = (self.bass + transpose) % 12
        self.tones = sorted({(self.root + i) % 12 for i in self.intervals})

    def degree(self, index):
        """Chord tone by index over the root: 0 root, 1 third, 2 fifth..."""
        octave, position = divmod(index, len(self.intervals))
        return self.root + self.intervals[position] + 12 * octave

    def below(self, ceiling, pitch_class=None):
        """The highest note of the given pitch class (the bass by default)
        at or under ceiling."""
        pitch_class = self.bass if pitch_class is None else pitch_class
        return ceiling - ((ceiling - pitch_class) % 12)

    def voicing(self, low, count, previous=None):
        """count chord tones from low upwards, in the inversion nearest to the
        previous voicing, so that the inner voices move little."""
        candidates = [m for m in range(low, low + 36) if m % 12 in self.tones]
        best = None
        for start in range(len(self.tones)):
            notes = candidates[start:start + count]
            if previous is None:
                return notes
            cost = sum(abs(a - b) for a, b in zip(notes, previous))
            if best is None or cost < best[0]:
                best = (cost, notes)
        return best[1]


def progression(text, transpose=0):
    """[(beat, beats, Chord)] from 'C:2 G7:2 | C:4', moved up by transpose
    semitones."""
    beat = 0.0
    out = []
    for token in text.replace('|', ' ').split():
        symbol, length = token.split(':')
        length = _length(length)
        out.append((beat, length, Chord(symbol, transpose)))
        beat += length
    return out


class Part:
    def __init__(self, voice, volume, pan, reverb, gate):
        self.voice = voice
        self.volume = volume
        self.pan = pan
        self.reverb = reverb
        self.gate = gate


class Score:
    def __init__(self, tempo, seed):
        self.tempo = tempo
        self.rng = np.random.default_rng(seed)
        self.parts = {}
        self.notes = []

    def part(self, name, voice, volume=1.0, pan=0.0, reverb=0.25, gate=0.92):
        self.parts[name] = Part(voice, volume, pan, reverb, gate)

    def play(self, part, beat, midi, beats, velocity=0.8, gate=None):
        self.notes.append((beat, part, midi, beats, velocity, gate))

    def melody(self, part, beat, text, velocity=0.8, transpose=0, swell=None):
        """Plays a melody written as text from beat on; returns the beat
        after its last note. swell=(from, to) ramps the velocity."""
        tokens = text.replace('|', ' ').split()
        events = []
        length = 1.0
        for token in tokens:
            match = re.fullmatch(r'(\[[a-g#0-9\-]+\]|[a-g][#b]?-?\d|r)(?::([\d./]+))?([.>\-]*)', token)
            if not match:
                raise ValueError('not a note token: %r' % token)
            if match.group(2):
                length = _length(match.group(2))
            events.append((beat, match.group(1), length, match.group(3)))
            beat += length
        first = events[0][0] if events else beat
        for start, name, beats, marks in events:
            if name == 'r':
                continue
            level = velocity
            if swell:
                progress = (start - first) / max(beat - first, 1e-9)
                level = swell[0] + (swell[1] - swell[0]) * progress
            if '>' in marks:
                level = min(1.0, level + 0.15)
            gate = 0.5 if '.' in marks else (1.0 if '-' in marks else None)
            names = re.findall(r'[a-g][#b]?-?\d', name)
            for one in names:
                self.play(part, start, pitch(one) + transpose, beats, level, gate)
        return beat

    def together(self, beat, lines):
        """Several parts' lines from one beat, each (part, text, velocity):
        a chord for the whole band. Drums take any note."""
        for part, text, velocity in lines:
            self.melody(part, beat, text, velocity)

    def rhythm(self, part, beat, pattern, step, velocity=0.8, midi=60, accent=0.2):
        """Drum pattern: one character a step of step beats; 'x' a hit, 'X'
        an accented one, 'o' a soft one, anything else a rest."""
        for index, mark in enumerate(pattern.replace('|', '').replace(' ', '')):
            level = {'x': velocity, 'X': min(1.0, velocity + accent), 'o': velocity * 0.45}.get(mark)
            if level is not None:
                self.play(part, beat + index * step, midi, step, level)
        return beat + len(pattern.replace('|', '').replace(' ', '')) * step

    def roll(self, part, beat, beats, start_velocity, end_velocity, stroke=1 / 8, midi=60):
        count = int(round(beats / stroke))
        for index in range(count):
            level = start_velocity + (end_velocity - start_velocity) * index / max(count - 1, 1)
            self.play(part, beat + index * stroke, midi, stroke, level)

    def chords(self, part, beat, changes, low, count, velocity=0.7, rhythm=None, gate=None):
        """Block chords over a progression: held through each chord, or
        struck on each (offset, length) of rhythm within every chord."""
        previous = None
        for offset, beats, chord in changes:
            notes = chord.voicing(low, count, previous)
            previous = notes
            hits = rhythm(beats) if rhythm else [(0.0, beats)]
            for at, length in hits:
                for midi in notes:
                    self.play(part, beat + offset + at, midi, length, velocity, gate)

    def bass(self, part, beat, changes, ceiling, pattern, velocity=0.8, gate=None):
        """A bass line: pattern(beats) gives (offset, length, degree) for each
        chord, degree 0 the chord's bass note, 'fifth' / 'octave' / an int
        chord-tone index."""
        for offset, beats, chord in changes:
            bottom = chord.below(ceiling)
            for at, length, degree in pattern(beats):
                if degree == 0:
                    midi = bottom
                elif degree == 'fifth':
                    midi = chord.below(ceiling, (chord.root + 7) % 12)
                    if midi > bottom + 7:
                        midi -= 12
                elif degree == 'octave':
                    midi = bottom + 12
                else:
                    midi = chord.below(ceiling, chord.degree(degree) % 12)
                self.play(part, beat + offset + at, midi, length, velocity, gate)

    # --- rendering ---------------------------------------------------------

    def seconds_per_beat(self, total_beats):
        """The beat length that makes the whole piece a number of MP3 frames
        long (see synth.MP3_FRAME): the tempo moves by a hair."""
        ideal = 60.0 / self.tempo * total_beats * synth.SR
        frames = max(1, int(round(ideal / synth.MP3_FRAME)))
        return frames * synth.MP3_FRAME / synth.SR / total_beats

    def render(self, total_beats, room_size=0.8, wet=0.35, humanise=0.006):
        """Plays every note into a stereo mix exactly total_beats long (the
        tails of the last notes and of the hall are cut at the end)."""
        beat_length = self.seconds_per_beat(total_beats)
        length = int(round(total_beats * beat_length * synth.SR))
        dry = np.zeros((length, 2))
        send = np.zeros((length, 2))
        cache = {}
        for index, (beat, name, midi, beats, velocity, gate) in enumerate(
                sorted(self.notes, key=lambda note: (note[0], note[1], note[2]))):
            part = self.parts[name]
            # Levels in steps of 1/20, so that repeated notes share one rendering.
            velocity = float(np.clip(round((velocity + self.rng.normal(0, 0.02)) * 20) / 20, 0.05, 1.0))
            held = beats * beat_length * (gate if gate is not None else part.gate)
            drum = part.voice in UNPITCHED
            key = (part.voice, 0 if drum else midi, index % 4 if drum else synth.samples(held), velocity)
            sound = cache.get(key)
            if sound is None:
                rng = np.random.default_rng(zlib.crc32(repr(key).encode()))
                # Ringing voices (drums, bells) stop where their buffer ends,
                # still faintly sounding: a short fade keeps that from ticking.
                sound = synth.fade(VOICES[part.voice](frequency(midi), held, velocity, rng), fade_out=0.03)
                cache[key] = sound
            start = beat * beat_length + (self.rng.normal(0, humanise) if beat > 0 else 0.0)
            start_sample = max(0, int(round(start * synth.SR)))
            placed = synth.pan(sound * part.volume, part.pan)
            synth.add_at(dry, placed, start_sample)
            if part.reverb:
                synth.add_at(send, placed * part.reverb, start_sample)
        return dry + wet * synth.reverb(send, size=room_size)


def finish_loop(mix, breath=0.3, peak_db=-1.5):
    """Readies a rendered loop for MP3: the decoder plays one frame of
    silence where the piece joins itself, so the music must arrive there at
    silence; the last breath seconds fade out and the frame is taken off the
    end, so that the decoded loop keeps the piece's exact length."""
    body = synth.fade(mix[:len(mix) - synth.MP3_FRAME], fade_out=breath)
    return synth.normalise(np.tanh(body / np.max(np.abs(body)) * 1.2), peak_db)


def finish_once(mix, fade_in=0.005, fade_out=0.3, peak_db=-1.5):
    """A piece played once: faded at both ends."""
    body = synth.fade(mix, fade_in, fade_out)
    return synth.normalise(np.tanh(body / np.max(np.abs(body)) * 1.2), peak_db)


# --- accompaniment figures shared by the pieces ------------------------------

def offbeats(step=0.5, length=0.5, start=0.5):
    """A chord on every off-beat: the 'pah' of a march's oom-pah."""
    return lambda beats: [(at, length) for at in np.arange(start, beats, step)]


def alternate_bass(step=1.0, length=None):
    """Root and fifth in turn: the 'oom' of a march."""
    return lambda beats: [(at, length or step, 0 if index % 2 == 0 else 'fifth')
                          for index, at in enumerate(np.arange(0.0, beats, step))]


def held_bass(length=None):
    return lambda beats: [(0.0, length or beats, 0)]


def figure(pattern, step):
    """Chord tones in a repeating figure: pattern lists chord-tone indices
    (0 root, 1 third...) or None for a rest, one per step."""
    def notes(beats):
        out = []
        for index, at in enumerate(np.arange(0.0, beats, step)):
            degree = pattern[index % len(pattern)]
            if degree is not None:
                out.append((at, step, degree))
        return out
    return notes


def arpeggio(score, part, beat, changes, low, pattern, step, velocity=0.6, gate=None):
    """Plays figure(pattern, step) over each chord, counted up from the
    chord's lowest root at or above low."""
    for offset, beats, chord in changes:
        root = low + (chord.root - low) % 12
        for at, length, degree in figure(pattern, step)(beats):
            score.play(part, beat + offset + at, root + chord.degree(degree) - chord.root, length, velocity, gate)
