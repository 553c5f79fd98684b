"""The last battle: the assault on the Central Army's headquarters. The
menu's march returns, first broken into F minor under war drums and a
choir, then whole in D flat as the Allies close in, and at last in F
major, with the whole band, as the headquarters falls."""

from score import Score, held_bass, progression

from pieces.british import FIRST, FIRST_CHORDS

TEMPO = 140
BAR = 4
LOOPS = True
HALL = dict(room_size=0.8, wet=0.36)

A_CHORDS = "Fm:4 Fm:4 Db:4 Eb:4 Fm:4 Bbm:4 C7:4 Fm:4"
A_TUNE = ("ab4:2 f4:1 g4:1 | ab4:2 c5:2 | bb4:1 ab4:1 g4:1 f4:1 | g4:4 |"
          " c5:2 ab4:1 f4:1 | bb4:2 db5:2 | c5:1 bb4:1 ab4:1 g4:1 | f4:4")
C_CHORDS = "Bbm:4 Fm/Ab:4 Gdim:4 C:4 Bbm:4 Db:4 G7:4 C7:4"
C_LINE = ("f4:2 g4:2 | ab4:2 c5:2 | bb4:2 db5:2 | c5:4 | db5:2 f5:2 | ab5:2 f5:2 | g5:2 f5:2 | e5:2 g5:2")


def compose():
    score = Score(TEMPO, seed=1920)
    score.part('ostinato', 'strings_short', volume=0.36, pan=-0.2, reverb=0.25)
    score.part('basses', 'strings', volume=0.3, pan=0.0, reverb=0.3)
    score.part('pad', 'strings', volume=0.2, pan=0.2, reverb=0.5)
    score.part('choir', 'choir', volume=0.3, pan=0.0, reverb=0.6)
    score.part('horns', 'horn', volume=0.45, pan=0.3, reverb=0.4)
    score.part('trumpet', 'trumpet', volume=0.42, pan=-0.25, reverb=0.35)
    score.part('cornet', 'cornet', volume=0.35, pan=0.1, reverb=0.35)
    score.part('trombone', 'trombone', volume=0.45, pan=-0.35, reverb=0.35)
    score.part('tuba', 'tuba', volume=0.4, pan=0.0, reverb=0.2)
    score.part('piccolo', 'piccolo', volume=0.2, pan=0.45, reverb=0.4)
    score.part('bells', 'glockenspiel', volume=0.12, pan=0.5, reverb=0.4)
    score.part('timpani', 'timpani', volume=0.45, pan=0.0, reverb=0.35)
    score.part('war_drum', 'war_drum', volume=0.45, pan=0.1, reverb=0.35)
    score.part('snare', 'snare', volume=0.2, pan=0.25, reverb=0.25)
    score.part('cymbal', 'cymbal', volume=0.15, pan=-0.2, reverb=0.35)

    def ostinato(beat, changes, level=0.7):
        """Sixteenths hammered on the bass note, an accent every third."""
        for offset, beats, chord in changes:
            root = 41 + (chord.bass - 41) % 12
            for step in range(int(beats * 4)):
                accent = 0.2 if step % 3 == 0 else 0.0
                score.play('ostinato', beat + offset + step / 4, root + (12 if step % 8 == 6 else 0),
                           0.25, level + accent - 0.15)

    def drums(beat, bars, level=0.7, snare=True):
        for bar in range(bars):
            at = beat + bar * BAR
            score.rhythm('war_drum', at, 'x..x..x.x.......', 0.25, level)
            if snare:
                score.rhythm('snare', at, '....x.xx....x.xX', 0.25, level - 0.1)
            if bar % 2 == 0:
                score.play('timpani', at, 41, 2, level)
            if bar % 4 == 0:
                score.play('cymbal', at, 60, 2, level - 0.1)

    def harmony(beat, changes, level=0.5, choir=None):
        score.chords('pad', beat, changes, 55, 3, level)
        score.bass('basses', beat, changes, 41, held_bass(), level + 0.2)
        score.bass('tuba', beat, changes, 41, held_bass(2), level)
        if choir:
            score.chords('choir', beat, changes, 56, 3, choir)

    beat = 0.0
    intro = progression("Fm:4 Fm:4 Db:4 C7:4")
    ostinato(beat, intro, 0.6)
    score.melody('choir', beat, "[f4ab4c5]:8 [f4ab4db5]:4 [e4g4c5]:4", 0.5, swell=(0.3, 0.7))
    for bar in range(4):
        score.rhythm('war_drum', beat + bar * BAR, 'x..x..x.x...x.x.', 0.25, 0.5 + 0.1 * bar)
    score.roll('snare', beat + 3 * BAR, 4, 0.2, 0.85, stroke=1 / 8)
    beat += 4 * BAR

    # The march, broken into the minor: the low brass.
    changes = progression(A_CHORDS)
    ostinato(beat, changes)
    harmony(beat, changes, 0.45)
    score.melody('trombone', beat, A_TUNE, 0.85, transpose=-12)
    score.melody('horns', beat, A_TUNE, 0.7)
    drums(beat, 8, 0.65, snare=False)
    beat += 8 * BAR

    ostinato(beat, changes, 0.75)
    harmony(beat, changes, 0.55, choir=0.6)
    score.melody('trumpet', beat, A_TUNE, 0.9, transpose=12)
    score.melody('horns', beat, A_TUNE, 0.85)
    score.melody('trombone', beat, A_TUNE, 0.8, transpose=-12)
    drums(beat, 8, 0.75)
    beat += 8 * BAR

    # The Allies' march itself, whole, in D flat: the front gives way.
    # (Its two-beat bars run at this piece's pace: sixteen of them fill
    # eight bars here.)
    changes = progression(FIRST_CHORDS, transpose=3)
    ostinato(beat, changes, 0.7)
    harmony(beat, changes, 0.5, choir=0.5)
    score.melody('trumpet', beat, FIRST, 0.85, transpose=3)
    score.melody('cornet', beat, FIRST, 0.75, transpose=3 - 12)
    score.melody('bells', beat, FIRST, 0.5, transpose=3 + 12)
    drums(beat, 8, 0.7)
    beat += 8 * BAR

    # Inside the walls: the line climbs through diminished harmony.
    changes = progression(C_CHORDS)
    ostinato(beat, changes, 0.8)
    harmony(beat, changes, 0.55, choir=0.55)
    score.melody('horns', beat, C_LINE, 0.8)
    score.melody('trombone', beat, C_LINE, 0.7, transpose=-12)
    score.melody('trumpet', beat + 2, "c5:1/2. c5:1/2. f5:1 | r:2 ab4:1/2. ab4:1/2. db5:1 | r:2 g4:1/2. g4:1/2. bb4:1 | r:2 c5:1/2. c5:1/2. e5:1", 0.75)
    drums(beat, 6, 0.75)
    score.roll('snare', beat + 6 * BAR, 8, 0.3, 1.0, stroke=1 / 8)
    score.roll('timpani', beat + 6 * BAR, 8, 0.3, 0.9, stroke=1 / 6, midi=36)
    beat += 8 * BAR

    changes = progression(A_CHORDS)
    ostinato(beat, changes, 0.85)
    harmony(beat, changes, 0.6, choir=0.7)
    score.melody('trumpet', beat, A_TUNE, 0.95, transpose=12)
    score.melody('horns', beat, A_TUNE, 0.95)
    score.melody('trombone', beat, A_TUNE, 0.9, transpose=-12)
    score.melody('piccolo', beat, A_TUNE, 0.5, transpose=24)
    drums(beat, 8, 0.85)
    beat += 8 * BAR

    # Victory: the march in F major, the whole band.
    changes = progression(FIRST_CHORDS, transpose=-5)
    ostinato(beat, changes, 0.8)
    harmony(beat, changes, 0.6, choir=0.65)
    score.melody('trumpet', beat, FIRST, 0.95, transpose=-5)
    score.melody('cornet', beat, FIRST, 0.85, transpose=-5)
    score.melody('trombone', beat, FIRST, 0.85, transpose=-17)
    score.melody('piccolo', beat, FIRST, 0.6, transpose=7)
    score.melody('bells', beat, FIRST, 0.5, transpose=19)
    drums(beat, 8, 0.85)
    beat += 8 * BAR

    changes = progression("Bb:4 C7:4")
    ostinato(beat, changes, 0.85)
    harmony(beat, changes, 0.6, choir=0.65)
    score.melody('trumpet', beat, "d5:2 f5:2 | e5:2 g5:2", 0.95)
    score.melody('trombone', beat, "bb3:2 d4:2 | c4:2 bb3:2", 0.9)
    drums(beat, 2, 0.9)
    beat += 2 * BAR
    score.together(beat, (('trumpet', "[c5f5a5]:1>", 1.0), ('cornet', "[a4c5]:1>", 0.95),
                          ('trombone', "[f3a3c4]:1>", 1.0), ('horns', "[a3c4f4]:1>", 0.95),
                          ('tuba', "f2:1>", 1.0), ('pad', "[f3a3c4f4]:1", 0.8),
                          ('basses', "f2:1", 0.85), ('choir', "[a4c5f5]:1", 0.7),
                          ('timpani', "f2:1", 1.0), ('war_drum', "c4:1", 1.0), ('cymbal', "c4:1", 1.0)))
    # A short breath, then the drums set off again.
    beat += 2
    return score, beat
