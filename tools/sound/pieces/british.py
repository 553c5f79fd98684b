"""The menu theme: a quick march for military band in B flat.

Form of a regimental march: a fanfare, the first strain twice (the second
time with a piccolo descant and bells), a second strain in G minor led by
the low brass, a lyrical trio in E flat, a stormy break, and the trio again
in full band. The last chord leaves a breath before the fanfare returns.
"""

from score import Score, alternate_bass, offbeats, progression

TEMPO = 116
BAR = 2  # beats: a march in 2/4
LOOPS = True
HALL = dict(room_size=0.75, wet=0.3)

FANFARE = "bb4:1/2. bb4:1/2. d5:1> | f5:3/2 d5:1/2 | eb5:1 c5:1 | f5:1> r:1"
FANFARE_HARMONY = "f4:1/2. f4:1/2. bb4:1> | d5:3/2 bb4:1/2 | c5:1 a4:1 | c5:1> r:1"
FANFARE_CHORDS = "Bb:2 Bb:2 F7:2 F7:2"

FIRST = ("d5:1 bb4:1/2 c5:1/2 | d5:1 f5:1 | eb5:1/2 d5:1/2 c5:1/2 a4:1/2 | bb4:2 |"
         " g5:1 g5:1/2 f5:1/2 | d5:1 bb4:1 | c5:1/2 d5:1/2 e5:1/2 g5:1/2 | f5:2 |"
         " d5:1 bb4:1/2 c5:1/2 | d5:1 f5:1 | eb5:1/2 d5:1/2 c5:1/2 a4:1/2 | bb4:1 d5:1 |"
         " g5:1 bb5:1 | f5:1/2 d5:1/2 c5:1/2 a4:1/2 | bb4:1 f4:1 | bb4:2 |")
FIRST_CHORDS = ("Bb:2 Bb:2 F7:2 Bb:2 Eb:2 Bb:2 C7:2 F7:2 "
                "Bb:2 Bb:2 F7:2 Bb:2 Eb:2 Bb/F:1 F7:1 Bb:2 Bb:2")
DESCANT = ("f5:2 | f5:1 bb5:1 | a5:2 | bb5:1 f5:1 | bb5:1 g5:1 | f5:2 | e5:1 g5:1 | a5:2 |"
           " f5:2 | f5:1 bb5:1 | a5:1 c6:1 | bb5:1 f5:1 | g5:1 bb5:1 | bb5:1 a5:1 |"
           " bb5:1 f5:1 | d5:2 |")

SECOND = ("g3:1 d3:1/2 g3:1/2 | bb3:1 a3:1/2 g3:1/2 | f#3:1 a3:1 | g3:2 |"
          " eb3:1 g3:1/2 c4:1/2 | bb3:1 g3:1 | a3:1/2 f#3:1/2 d3:1/2 e3:1/2 | f#3:1 d3:1 |"
          " g3:1 d3:1/2 g3:1/2 | bb3:1 d4:1 | c4:1/2 bb3:1/2 a3:1/2 g3:1/2 | bb3:1 g3:1 |"
          " eb4:1 bb3:1 | bb3:1 a3:1 | g3:2 | bb2:1/2 d3:1/2 f3:1/2 ab3:1/2 |")
SECOND_CHORDS = ("Gm:2 Gm:2 D7:2 Gm:2 Cm:2 Gm:2 D7:2 D7:2 "
                 "Gm:2 Gm:2 Cm:2 Gm:2 Eb:2 Gm/D:1 D7:1 Gm:2 Bb7:2")
# The trumpets answer the low brass in the bars where the tune holds.
SECOND_CALLS = {3: "r:1 d5:1/4. d5:1/4. g5:1/2>", 7: "r:1 a4:1/4. a4:1/4. d5:1/2>",
                11: "r:1 g5:1/4. g5:1/4. d5:1/2>", 15: "r:1 d5:1/4. d5:1/4. g5:1/2>"}

TRIO = ("g4:2 | bb4:3/2 g4:1/2 | f4:1 ab4:1 | g4:2 | c5:2 | bb4:1 g4:1 | a4:1 c5:1 | bb4:2 |"
        " g4:2 | bb4:3/2 eb5:1/2 | d5:1 f5:1 | eb5:2 | c5:3/2 eb5:1/2 | bb4:1 d5:1 | eb5:2 | eb5:2 |")
TRIO_PICKUP = "bb4:1/2 c5:1/2 d5:1/2"
TRIO_CHORDS = ("Eb:2 Eb:2 Bb7:2 Eb:2 Ab:2 Eb:2 F7:2 Bb7:2 "
               "Eb:2 Eb:2 Bb7:2 Eb:2 Ab:2 Eb/Bb:1 Bb7:1 Eb:2 Eb:2")
TRIO_COUNTER = ("eb4:2 | d4:1 ab3:1 | g3:2 | bb3:1 c4:1 | eb4:2 | d4:1 c4:1 | bb3:2 |"
                " eb4:2 | g3:1 bb3:1 | ab3:1 f3:1 | g3:2 | ab3:1 c4:1 | bb3:1 ab3:1 | g3:2 |")

BREAK_LOW = ("c3:1/2 d3:1/2 eb3:1/2 e3:1/2 | f3:1/2 f#3:1/2 g3:1> | c3:1/2 d3:1/2 eb3:1/2 e3:1/2 |"
             " f3:1/2 f#3:1/2 g3:1> | ab3:1/2 g3:1/2 f3:1/2 eb3:1/2 | g3:1 bb3:1 | a3:1 c4:1 | d4:1> f4:1> |")
BREAK_HIGH = ("r:1 g5:1/2. g5:1/2. | g5:1> r:1 | r:1 g5:1/2. ab5:1/2. | b5:1> r:1 |"
              " c6:1> r:1 | bb5:1> r:1 | a5:1> c6:1> | bb5:2> |")
BREAK_CHORDS = "Cm:2 G7:2 Cm:2 G7:2 Ab:2 Eb/G:2 F7:2 Bb7:2"

OBBLIGATO = ("bb5:1/2 g5:1/2 eb5:1/2 g5:1/2 | bb5:1/2 eb6:1/2 bb5:1/2 g5:1/2 | ab5:1/2 f5:1/2 d5:1/2 f5:1/2 |"
             " g5:1/2 bb5:1/2 eb6:1/2 bb5:1/2 | c6:1/2 ab5:1/2 eb5:1/2 ab5:1/2 | bb5:1/2 g5:1/2 eb5:1/2 g5:1/2 |"
             " a5:1/2 f5:1/2 c6:1/2 a5:1/2 | bb5:1/2 f5:1/2 d5:1/2 f5:1/2 |")


def compose():
    score = Score(TEMPO, seed=1914)
    score.part('cornet', 'cornet', volume=0.5, pan=-0.15, reverb=0.25)
    score.part('trumpet', 'trumpet', volume=0.42, pan=0.2, reverb=0.3)
    score.part('horns', 'horn', volume=0.26, pan=0.35, reverb=0.35, gate=0.8)
    score.part('trombone', 'trombone', volume=0.45, pan=-0.3, reverb=0.3)
    score.part('tuba', 'tuba', volume=0.45, pan=0.0, reverb=0.15, gate=0.7)
    score.part('clarinet', 'clarinet', volume=0.35, pan=-0.4, reverb=0.3)
    score.part('piccolo', 'piccolo', volume=0.22, pan=0.45, reverb=0.3)
    score.part('bells', 'glockenspiel', volume=0.12, pan=0.5, reverb=0.3)
    score.part('snare', 'snare', volume=0.3, pan=0.1, reverb=0.15)
    score.part('bass_drum', 'bass_drum', volume=0.45, pan=0.0, reverb=0.2)
    score.part('cymbal', 'cymbal', volume=0.15, pan=-0.1, reverb=0.2)

    def band(beat, chords, loud, horns_low=55, tuba_ceiling=46):
        changes = progression(chords)
        score.chords('horns', beat, changes, horns_low, 3, 0.45 + 0.3 * loud, rhythm=offbeats())
        score.bass('tuba', beat, changes, tuba_ceiling, alternate_bass(), 0.6 + 0.3 * loud)
        end = beat + sum(length for _, length, _ in changes)
        return end

    def drums(beat, bars, snare, bass='x...x...', cymbal_every=2, level=0.7):
        for bar in range(bars):
            at = beat + bar * BAR
            score.rhythm('snare', at, snare, 0.25, level)
            score.rhythm('bass_drum', at, bass, 0.25, level + 0.1)
            if cymbal_every and bar % cymbal_every == 0:
                score.play('cymbal', at, 60, 1, level - 0.1)

    beat = 0.0
    # Fanfare: trumpets in thirds over a snare roll.
    score.melody('trumpet', beat, FANFARE, 0.85)
    score.melody('cornet', beat, FANFARE_HARMONY, 0.75)
    band(beat, FANFARE_CHORDS, 0.8)
    score.roll('snare', beat, 1.5, 0.3, 0.8, stroke=1 / 8)
    score.play('cymbal', beat + 1.5, 60, 1, 0.9)
    score.play('bass_drum', beat + 1.5, 60, 1, 0.9)
    score.roll('snare', beat + 4, 3.5, 0.3, 0.85, stroke=1 / 8)
    score.play('cymbal', beat + 6.5, 60, 1, 1.0)
    beat += 4 * BAR

    # First strain, then again with the descant and bells.
    for time in range(2):
        score.melody('cornet', beat, FIRST, 0.78 + 0.08 * time)
        if time:
            score.melody('piccolo', beat, DESCANT, 0.7)
            score.melody('bells', beat, FIRST, 0.6, transpose=12)
            score.melody('clarinet', beat, FIRST, 0.6)
        band(beat, FIRST_CHORDS, 0.5 + 0.3 * time)
        drums(beat, 16, 'x..x x.x.', cymbal_every=4 if time == 0 else 2, level=0.6 + 0.1 * time)
        beat += 16 * BAR

    # Second strain: the low brass carry the tune, the trumpets answer.
    score.melody('trombone', beat, SECOND, 0.85)
    score.melody('tuba', beat, SECOND, 0.55, transpose=-12)
    score.melody('clarinet', beat, SECOND, 0.45, transpose=12)
    changes = progression(SECOND_CHORDS)
    score.chords('horns', beat, changes, 55, 3, 0.6, rhythm=offbeats())
    for bar, call in SECOND_CALLS.items():
        score.melody('trumpet', beat + (bar - 1) * BAR, call, 0.8)
    drums(beat, 16, 'x.xx x.x.', cymbal_every=2, level=0.7)
    beat += 16 * BAR

    # Trio: softer, in E flat; clarinets and horns sing, the snare rests.
    score.melody('clarinet', beat - 1.5, TRIO_PICKUP, 0.55)
    score.melody('clarinet', beat, TRIO, 0.62)
    score.melody('horns', beat, TRIO, 0.5, transpose=-12)
    score.melody('trombone', beat + BAR, TRIO_COUNTER, 0.4)
    changes = progression(TRIO_CHORDS)
    score.chords('horns', beat, changes, 58, 2, 0.35, rhythm=offbeats())
    score.bass('tuba', beat, changes, 46, alternate_bass(), 0.5)
    for bar in range(16):
        score.rhythm('snare', beat + bar * BAR, 'o...o.o.', 0.25, 0.5)
        score.rhythm('bass_drum', beat + bar * BAR, 'x.......', 0.25, 0.55)
    beat += 16 * BAR

    # The break: low brass climb, trumpets fire back, a roll leads on.
    score.melody('trombone', beat, BREAK_LOW, 0.9)
    score.melody('tuba', beat, BREAK_LOW, 0.7, transpose=-12)
    score.melody('trumpet', beat, BREAK_HIGH, 0.9, transpose=-12)
    score.melody('cornet', beat, BREAK_HIGH, 0.8, transpose=-12)
    score.chords('horns', beat, progression(BREAK_CHORDS), 55, 3, 0.7, rhythm=offbeats(1.0, 0.5, 0.5))
    for bar in range(6):
        score.rhythm('snare', beat + bar * BAR, 'x.x.x.xx', 0.25, 0.7)
        score.rhythm('bass_drum', beat + bar * BAR, 'x...x...', 0.25, 0.8)
    score.roll('snare', beat + 12, 4, 0.35, 0.95, stroke=1 / 8)
    score.play('cymbal', beat + 8, 60, 1, 0.8)
    beat += 8 * BAR

    # Grandioso: the trio tune in full band, piccolo running above.
    score.play('cymbal', beat, 60, 1, 1.0)
    score.melody('trumpet', beat - 1.5, TRIO_PICKUP, 0.8)
    score.melody('trumpet', beat, TRIO, 0.92)
    score.melody('cornet', beat, TRIO, 0.85)
    score.melody('trombone', beat, TRIO, 0.85, transpose=-12)
    score.melody('clarinet', beat, TRIO, 0.7, transpose=12)
    score.melody('bells', beat, TRIO, 0.55, transpose=24)
    score.melody('piccolo', beat, OBBLIGATO + OBBLIGATO, 0.6)
    band(beat, TRIO_CHORDS, 1.0, horns_low=58)
    drums(beat, 15, 'x.xx x.xX', cymbal_every=1, level=0.78)
    beat += 15 * BAR
    # The final bar: one full chord, then a breath before the fanfare.
    score.together(beat, (('trumpet', "[eb5g5]:1/4>", 1.0), ('cornet', "[bb4eb5]:1/4>", 0.95),
                          ('trombone', "[eb3g3bb3]:1/4>", 0.95), ('horns', "[g4bb4]:1/4>", 0.9),
                          ('tuba', "eb2:1/4>", 1.0), ('clarinet', "eb5:1/4>", 0.8),
                          ('piccolo', "eb6:1/4>", 0.7), ('cymbal', "c4:1", 1.0),
                          ('bass_drum', "c4:1", 1.0), ('snare', "c4:1", 1.0)))
    beat += BAR
    return score, beat
