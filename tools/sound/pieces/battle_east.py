"""The eastern front: wide frozen plains, a long way from home. Low strings
drive a relentless ostinato in E minor; the horns sing a stern tune, the
choir of the steppe answers it; a lament on the clarinet gives way to the
full band, and war drums carry it on."""

from score import Score, held_bass, progression

TEMPO = 132
BAR = 4
LOOPS = True
HALL = dict(room_size=0.8, wet=0.38)

A_CHORDS = "Em:4 D:4 C:4 D:4 Em:4 Am:4 B7:4 Em:4"
A_TUNE = ("e4:2 g4:1 b4:1 | a4:3/2 g4:1/2 f#4:2 | e4:1 g4:1 c5:2 | b4:1 a4:1 f#4:2 |"
          " g4:3/2 a4:1/2 b4:1 e5:1 | c5:2 a4:2 | b4:1 a4:1 f#4:1 d#4:1 | e4:4")
B_CHORDS = "C:4 G:4 D:4 Em:4 C:4 G/B:4 Am:4 B7:4"
B_TUNE = ("e5:1 d5:1 c5:1 g4:1 | b4:3 g4:1 | a4:1 b4:1 d5:1 f#5:1 | e5:4 |"
          " e5:1 f#5:1 g5:1 e5:1 | d5:2 b4:2 | c5:1 b4:1 a4:1 e4:1 | f#4:2 d#4:2")
C_CHORDS = "Am:4 Em:4 F:4 E:4 Am:4 Em/G:4 F:4 B7:4"
C_TUNE = ("a4:2 c5:1 b4:1 | g4:2 e4:2 | f4:1 a4:1 c5:1 a4:1 | g#4:4 |"
          " a4:1 b4:1 c5:1 d5:1 | e5:2 b4:2 | c5:1 a4:1 f4:1 a4:1 | f#4:2 d#4:2")
CODA_CHORDS = "Em:4 C:4 D:4"

# Eighth notes on the chord's root, its fifth and its octave: the march
# that never stops.
OSTINATO = [0, 0, 0, 2, 0, 0, 3, 2]


def compose():
    score = Score(TEMPO, seed=1915)
    score.part('ostinato', 'strings_short', volume=0.4, pan=-0.2, reverb=0.25)
    score.part('basses', 'strings', volume=0.3, pan=0.0, reverb=0.3)
    score.part('pad', 'strings', volume=0.2, pan=0.2, reverb=0.5)
    score.part('horns', 'horn', volume=0.5, pan=0.3, reverb=0.4)
    score.part('trumpet', 'trumpet', volume=0.4, pan=-0.3, reverb=0.35)
    score.part('trombone', 'trombone', volume=0.4, pan=-0.1, reverb=0.35)
    score.part('tuba', 'tuba', volume=0.4, pan=0.0, reverb=0.2)
    score.part('choir', 'choir', volume=0.3, pan=0.0, reverb=0.6)
    score.part('clarinet', 'clarinet', volume=0.4, pan=0.35, reverb=0.5)
    score.part('timpani', 'timpani', volume=0.45, pan=0.0, reverb=0.35)
    score.part('war_drum', 'war_drum', volume=0.45, pan=0.1, reverb=0.35)
    score.part('snare', 'snare', volume=0.18, pan=0.25, reverb=0.25)
    score.part('cymbal', 'suspended_cymbal', volume=0.16, pan=-0.2, reverb=0.4)

    def ostinato(beat, changes, level=0.7, low=40):
        for offset, beats, chord in changes:
            root = low + (chord.bass - low) % 12
            for step in range(int(beats * 2)):
                degree = OSTINATO[step % len(OSTINATO)]
                midi = root + {0: 0, 2: 7, 3: 12}[degree]
                score.play('ostinato', beat + offset + step / 2, midi, 0.5, level + (0.15 if step % 4 == 0 else 0.0))

    def drums(beat, bars, level=0.7, snare=True):
        for bar in range(bars):
            at = beat + bar * BAR
            score.rhythm('war_drum', at, 'x.......x...x...', 0.25, level)
            if snare:
                score.rhythm('snare', at, '....x..x....x.xx', 0.25, level - 0.1)
            if bar % 4 == 0:
                score.play('timpani', at, 40, 2, level)

    def harmony(beat, changes, pad=0.5, choir=None):
        score.chords('pad', beat, changes, 55, 3, pad)
        score.bass('basses', beat, changes, 40, held_bass(), pad + 0.15)
        if choir:
            score.chords('choir', beat, changes, 57, 3, choir)

    beat = 0.0
    intro = progression("Em:4 Em:4 Em:4 B7:4")
    ostinato(beat, intro, 0.55)
    score.roll('timpani', beat + 2 * BAR, 8, 0.1, 0.8, stroke=1 / 6, midi=40)
    score.roll('cymbal', beat + 3 * BAR, 4, 0.05, 0.5, stroke=1 / 4)
    beat += 4 * BAR

    changes = progression(A_CHORDS)
    ostinato(beat, changes)
    harmony(beat, changes, 0.45)
    score.melody('horns', beat, A_TUNE, 0.75)
    drums(beat, 8, 0.6, snare=False)
    beat += 8 * BAR

    ostinato(beat, changes, 0.75)
    harmony(beat, changes, 0.5, choir=0.55)
    score.melody('horns', beat, A_TUNE, 0.85)
    score.melody('trumpet', beat, A_TUNE, 0.7, transpose=12)
    score.bass('tuba', beat, changes, 40, held_bass(2), 0.7)
    drums(beat, 8, 0.7)
    beat += 8 * BAR

    changes = progression(B_CHORDS)
    ostinato(beat, changes, 0.75)
    harmony(beat, changes, 0.55, choir=0.5)
    score.melody('trumpet', beat, B_TUNE, 0.8)
    score.melody('trombone', beat, B_TUNE, 0.65, transpose=-12)
    drums(beat, 8, 0.75)
    score.play('cymbal', beat, 60, 2, 0.7)
    beat += 8 * BAR

    # A lament: the drums stop, the clarinet alone over the choir.
    changes = progression(C_CHORDS)
    ostinato(beat, changes, 0.4)
    harmony(beat, changes, 0.35, choir=0.4)
    score.melody('clarinet', beat, C_TUNE, 0.7)
    score.melody('horns', beat + 4 * BAR, "e4:4 | b3:4 | c4:4 | d#4:4", 0.5)
    beat += 8 * BAR

    # The drums gather again on the dominant.
    build = progression("B7:4 B7:4 B7:4 B7:4")
    ostinato(beat, build, 0.6)
    score.chords('pad', beat, build, 54, 4, 0.5)
    score.roll('snare', beat + 2 * BAR, 8, 0.2, 0.9, stroke=1 / 8)
    score.roll('timpani', beat, 16, 0.2, 0.9, stroke=1 / 4, midi=47)
    score.melody('horns', beat, "b3:2 d#4:2 | f#4:4 | a4:2 b4:2 | d#5:4", 0.6, swell=(0.5, 0.95))
    beat += 4 * BAR

    changes = progression(A_CHORDS)
    ostinato(beat, changes, 0.85)
    harmony(beat, changes, 0.6, choir=0.65)
    score.melody('horns', beat, A_TUNE, 0.95)
    score.melody('trumpet', beat, A_TUNE, 0.85, transpose=12)
    score.melody('trombone', beat, A_TUNE, 0.8, transpose=-12)
    score.bass('tuba', beat, changes, 40, held_bass(2), 0.8)
    score.play('cymbal', beat, 60, 2, 0.9)
    drums(beat, 8, 0.85)
    beat += 8 * BAR

    changes = progression(B_CHORDS)
    ostinato(beat, changes, 0.85)
    harmony(beat, changes, 0.6, choir=0.65)
    score.melody('trumpet', beat, B_TUNE, 0.9)
    score.melody('horns', beat, B_TUNE, 0.8, transpose=-12)
    score.bass('tuba', beat, changes, 40, held_bass(2), 0.8)
    drums(beat, 8, 0.85)
    beat += 8 * BAR

    # Coda: the opening of the tune, broadened, and one last blow.
    changes = progression(CODA_CHORDS)
    ostinato(beat, changes, 0.85)
    harmony(beat, changes, 0.6, choir=0.6)
    score.melody('horns', beat, "e4:2 g4:1 b4:1 | c5:4 | d5:2 f#4:2", 0.9)
    score.melody('trumpet', beat, "e5:2 g5:1 b5:1 | c6:4 | a5:2 f#5:2", 0.85)
    drums(beat, 3, 0.85)
    beat += 3 * BAR
    score.together(beat, (('horns', "[e4g4b4]:1>", 1.0), ('trumpet', "[b4e5]:1>", 1.0),
                          ('trombone', "[e3b3]:1>", 1.0), ('tuba', "e2:1>", 1.0),
                          ('pad', "[e3g3b3e4]:1", 0.8), ('basses', "e2:1", 0.8), ('choir', "[g4b4e5]:1", 0.6),
                          ('timpani', "e2:1", 1.0), ('war_drum', "c4:1", 1.0), ('cymbal', "c4:1", 0.9)))
    # A short breath, then the ostinato sets off again.
    beat += 2
    return score, beat
