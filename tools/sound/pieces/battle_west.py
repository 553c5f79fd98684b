"""The western front: trenches below, the air force above. A galloping 6/8
in G minor: strings beat out the rhythm, trumpets lead the charge, flutes
and clarinets wheel above like aircraft in B flat major, and bugle calls
echo across no man's land before the charge comes round again.

Beats are eighth notes: six to the bar."""

from score import Score, held_bass, progression

TEMPO = 246
BAR = 6
LOOPS = True
HALL = dict(room_size=0.8, wet=0.35)

A_CHORDS = "Gm:6 Gm:6 Eb:6 D:6 Gm:6 Cm:6 D7:6 Gm:6"
A_TUNE = ("g4:3 a4:1 bb4:2 | d5:3 bb4:3 | bb4:2 c5:1 eb5:3 | d5:6 |"
          " g5:3 f5:1 eb5:2 | c5:2 eb5:1 g5:3 | f#5:2 e5:1 d5:2 c5:1 | bb4:3 g4:3")
B_CHORDS = "Bb:6 F/A:6 Gm:6 Eb:6 Bb/F:6 F:6 Eb:6 D7:6"
B_TUNE = ("f5:3 bb5:3 | a5:3 f5:3 | g5:2 f5:1 d5:3 | eb5:4 g5:2 |"
          " f5:3 d5:3 | c5:2 a4:1 f4:3 | g4:2 bb4:1 eb5:3 | d5:6")
# Wheeling figures above the tune, one bar a chord.
SWIRL = ("d5:1 f5:1 bb5:1 f5:1 d5:1 f5:1 | c5:1 f5:1 a5:1 f5:1 c5:1 f5:1 | d5:1 g5:1 bb5:1 g5:1 d5:1 g5:1 |"
         " eb5:1 g5:1 bb5:1 g5:1 eb5:1 g5:1 | d5:1 f5:1 bb5:1 f5:1 d5:1 f5:1 | c5:1 f5:1 a5:1 f5:1 c5:1 f5:1 |"
         " eb5:1 g5:1 bb5:1 g5:1 eb5:1 g5:1 | d5:1 f#5:1 a5:1 c6:1 a5:1 f#5:1")
BRIDGE_CHORDS = "Cm:6 Gm:6 Ab:6 D:6 Cm:6 Gm/Bb:6 Ab:6 D7:6"
CALLS = ("r:3 g4:1 c5:1 eb5:1 | g5:6 | r:3 ab4:1 c5:1 eb5:1 | f#5:6 |"
         " r:3 g4:1 c5:1 eb5:1 | g5:3 d5:3 | r:3 ab4:1 c5:1 eb5:1 | d5:6")
BRIDGE_LOW = ("c3:6 | d3:6 | eb3:6 | d3:6 | c3:3 eb3:3 | d3:3 bb2:3 | ab2:6 | d3:6")


def compose():
    score = Score(TEMPO, seed=1917)
    score.part('gallop', 'strings_short', volume=0.28, pan=-0.25, reverb=0.25)
    score.part('basses', 'strings', volume=0.3, pan=0.0, reverb=0.3)
    score.part('pad', 'strings', volume=0.18, pan=0.2, reverb=0.45)
    score.part('trumpet', 'trumpet', volume=0.45, pan=0.15, reverb=0.35)
    score.part('cornet', 'cornet', volume=0.35, pan=-0.1, reverb=0.35)
    score.part('horns', 'horn', volume=0.35, pan=0.35, reverb=0.4)
    score.part('trombone', 'trombone', volume=0.4, pan=-0.3, reverb=0.35)
    score.part('flute', 'flute', volume=0.3, pan=0.45, reverb=0.45)
    score.part('clarinet', 'clarinet', volume=0.3, pan=-0.45, reverb=0.45)
    score.part('bells', 'glockenspiel', volume=0.1, pan=0.5, reverb=0.4)
    score.part('snare', 'snare', volume=0.2, pan=0.2, reverb=0.25)
    score.part('bass_drum', 'bass_drum', volume=0.4, pan=0.0, reverb=0.3)
    score.part('cymbal', 'cymbal', volume=0.14, pan=-0.15, reverb=0.35)
    score.part('timpani', 'timpani', volume=0.4, pan=0.0, reverb=0.35)

    def gallop(beat, changes, level=0.7):
        """Long-short, long-short: the chord on every beat of the 6/8."""
        previous = None
        for offset, beats, chord in changes:
            notes = chord.voicing(55, 3, previous)
            previous = notes
            root = 43 + (chord.bass - 43) % 12
            for at in range(0, int(beats), 3):
                for midi in notes:
                    score.play('gallop', beat + offset + at, midi, 2, level)
                    score.play('gallop', beat + offset + at + 2, midi, 1, level - 0.2)
                score.play('gallop', beat + offset + at, root, 2, level)

    def drums(beat, bars, level=0.7):
        for bar in range(bars):
            at = beat + bar * BAR
            score.rhythm('snare', at, 'x.xx.x', 1, level)
            score.rhythm('bass_drum', at, 'x..x..', 1, level + 0.1)
            if bar % 2 == 0:
                score.play('cymbal', at, 60, 3, level - 0.15)

    def harmony(beat, changes, level=0.5):
        score.chords('pad', beat, changes, 55, 3, level)
        score.bass('basses', beat, changes, 43, held_bass(), level + 0.2)

    beat = 0.0
    intro = progression("Gm:6 Gm:6 Gm:6 D7:6")
    gallop(beat, intro, 0.6)
    score.rhythm('snare', beat + 2 * BAR, 'x.xx.x x.xx.x', 1, 0.6)
    score.roll('snare', beat + 3 * BAR + 3, 3, 0.4, 0.9, stroke=1 / 4)
    score.melody('trumpet', beat + 2 * BAR, "d4:1 g4:1 bb4:1 d5:3 | r:3 d5:1 d5:1 d5:1", 0.8)
    beat += 4 * BAR

    changes = progression(A_CHORDS)
    gallop(beat, changes)
    harmony(beat, changes, 0.45)
    score.melody('trumpet', beat, A_TUNE, 0.8)
    drums(beat, 8, 0.6)
    beat += 8 * BAR

    gallop(beat, changes, 0.75)
    harmony(beat, changes, 0.5)
    score.melody('trumpet', beat, A_TUNE, 0.85)
    score.melody('cornet', beat, A_TUNE, 0.7, transpose=-12)
    score.melody('horns', beat, "d4:6 | d4:6 | eb4:6 | f#4:6 | g4:6 | g4:6 | a4:6 | g4:6", 0.6)
    drums(beat, 8, 0.7)
    beat += 8 * BAR

    # Up into the air: the woodwinds wheel, the tune in B flat.
    changes = progression(B_CHORDS)
    gallop(beat, changes, 0.6)
    harmony(beat, changes, 0.5)
    score.melody('flute', beat, B_TUNE, 0.7)
    score.melody('clarinet', beat, B_TUNE, 0.6, transpose=-12)
    score.melody('bells', beat, B_TUNE, 0.5, transpose=12)
    drums(beat, 8, 0.55)
    beat += 8 * BAR

    gallop(beat, changes, 0.75)
    harmony(beat, changes, 0.55)
    score.melody('trumpet', beat, B_TUNE, 0.85, transpose=-12)
    score.melody('flute', beat, SWIRL, 0.6)
    score.melody('clarinet', beat, SWIRL, 0.5, transpose=-12)
    drums(beat, 8, 0.7)
    beat += 8 * BAR

    # No man's land: bugle calls over a low, uneasy tread.
    changes = progression(BRIDGE_CHORDS)
    score.chords('pad', beat, changes, 55, 3, 0.45)
    score.melody('basses', beat, BRIDGE_LOW, 0.65)
    score.melody('trombone', beat, BRIDGE_LOW, 0.5, transpose=12)
    score.melody('trumpet', beat, CALLS, 0.75)
    score.melody('cornet', beat + 6, CALLS, 0.5)
    for bar in range(8):
        score.rhythm('timpani', beat + bar * BAR, 'x..x..', 1, 0.45, midi=43)
    score.roll('snare', beat + 6 * BAR, 12, 0.2, 0.9, stroke=1 / 4)
    beat += 8 * BAR

    changes = progression(A_CHORDS)
    gallop(beat, changes, 0.85)
    harmony(beat, changes, 0.6)
    score.play('cymbal', beat, 60, 3, 0.9)
    score.melody('trumpet', beat, A_TUNE, 0.95)
    score.melody('cornet', beat, A_TUNE, 0.8, transpose=-12)
    score.melody('trombone', beat, A_TUNE, 0.8, transpose=-12)
    score.melody('flute', beat, A_TUNE, 0.6, transpose=12)
    drums(beat, 8, 0.8)
    beat += 8 * BAR

    changes = progression(B_CHORDS)
    gallop(beat, changes, 0.85)
    harmony(beat, changes, 0.6)
    score.melody('trumpet', beat, B_TUNE, 0.95, transpose=-12)
    score.melody('horns', beat, B_TUNE, 0.75, transpose=-12)
    score.melody('flute', beat, SWIRL, 0.65)
    score.melody('bells', beat, B_TUNE, 0.5)
    drums(beat, 8, 0.8)
    beat += 8 * BAR

    # Coda: the charge's head once more, and a final stroke.
    changes = progression("Gm:6 Eb:6 D7:6")
    gallop(beat, changes, 0.85)
    harmony(beat, changes, 0.6)
    score.melody('trumpet', beat, "g4:3 a4:1 bb4:2 | eb5:3 g5:3 | f#5:3 d5:3", 0.95)
    score.melody('trombone', beat, "g3:3 a3:1 bb3:2 | g3:3 eb3:3 | d3:6", 0.85)
    drums(beat, 3, 0.85)
    beat += 3 * BAR
    score.together(beat, (('trumpet', "[bb4d5g5]:2>", 1.0), ('cornet', "[g4d5]:2>", 0.9),
                          ('trombone', "[g2d3g3]:2>", 1.0), ('horns', "[bb3d4]:2>", 0.9),
                          ('pad', "[g3bb3d4]:2", 0.7), ('basses', "g2:2", 0.8), ('cymbal', "c4:3", 1.0),
                          ('bass_drum', "c4:3", 1.0), ('timpani', "g2:2", 1.0)))
    # A short breath, then the gallop sets off again.
    beat += 4
    return score, beat
