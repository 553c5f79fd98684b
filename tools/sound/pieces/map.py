"""The campaign map: the war room at night. Pizzicato strings tick like a
clock under a horn that weighs the next move in D minor; the clarinet
lifts the mood in F major; then the strings take the tune with a distant
drum before it all comes to rest."""

from score import Score, arpeggio, held_bass, progression

TEMPO = 76
BAR = 4
LOOPS = True
HALL = dict(room_size=0.78, wet=0.4)

A_CHORDS = "Dm:4 Bb:4 Gm:4 A:4 Dm:4 F/C:4 Gm/Bb:4 A7:4"
A_TUNE = ("d4:3/2 e4:1/2 f4:1 a4:1 | bb4:2 a4:1 g4:1 | g4:3/2 a4:1/2 bb4:1 d5:1 | c#5:3 r:1 |"
          " d5:3/2 c5:1/2 a4:1 f4:1 | g4:1 f4:1 e4:1 c4:1 | d4:1 g4:1 bb4:1 a4:1 | a4:3 r:1")
B_CHORDS = "F:4 C/E:4 Dm:4 Bb:4 Gm7:4 C:4 F:4 A7:4"
B_TUNE = ("a4:1 c5:1 f5:3/2 e5:1/2 | e5:1 d5:1 c5:2 | d5:1 f5:1 a5:3/2 g5:1/2 | f5:2 d5:2 |"
          " bb4:1 d5:1 f5:1 e5:1 | e5:2 c5:2 | c5:1 a4:1 f5:1 c5:1 | c#5:2 e5:2")
LAST_CHORDS = "Dm:4 Bb:4 Gm:4 A:4 Dm:4 F/C:4 Gm/Bb:2 A7:2"
LAST_TUNE = ("d5:3/2 e5:1/2 f5:1 a5:1 | bb5:2 a5:1 g5:1 | g5:3/2 a5:1/2 bb5:1 d6:1 | c#6:3 r:1 |"
             " d6:3/2 c6:1/2 a5:1 f5:1 | g5:1 f5:1 e5:1 c5:1 | d5:1 g5:1 a5:1/2 g5:1/2 e5:1/2 c#5:1/2 | d5:2 r:2")
HORN_COUNTER = "a3:4 | bb3:4 | d4:4 | e4:4 | f4:4 | f4:2 e4:2 | d4:2 e4:2 | f4:2 r:2"

TICK = [0, 2, 3, 2, 1, 2, 3, 2]


def compose():
    score = Score(TEMPO, seed=1916)
    score.part('pizz', 'pizzicato', volume=0.35, pan=0.25, reverb=0.35)
    score.part('strings', 'strings', volume=0.22, pan=-0.1, reverb=0.5)
    score.part('melody', 'strings', volume=0.32, pan=0.0, reverb=0.5)
    score.part('basses', 'strings', volume=0.3, pan=0.0, reverb=0.4)
    score.part('horn', 'horn', volume=0.45, pan=-0.25, reverb=0.45)
    score.part('clarinet', 'clarinet', volume=0.4, pan=0.3, reverb=0.45)
    score.part('harp', 'harp', volume=0.25, pan=0.4, reverb=0.45)
    score.part('celesta', 'celesta', volume=0.12, pan=0.45, reverb=0.5)
    score.part('drum', 'field_drum', volume=0.15, pan=-0.3, reverb=0.5)
    score.part('timpani', 'timpani', volume=0.35, pan=0.0, reverb=0.45)

    def accompany(beat, chords, pad=0.5, tick=0.55):
        changes = progression(chords)
        score.chords('strings', beat, changes, 57, 3, pad)
        score.bass('basses', beat, changes, 50, held_bass(), pad + 0.1)
        arpeggio(score, 'pizz', beat, changes, 50, TICK, 0.5, tick)
        return changes

    beat = 0.0
    # Introduction: the clock alone, then the room fills.
    intro = progression("Dm:4 Dm:4 Bb:4 A:4")
    arpeggio(score, 'pizz', beat, intro, 50, TICK, 0.5, 0.45)
    score.chords('strings', beat + 2 * BAR, intro[2:], 57, 3, 0.35)
    score.melody('celesta', beat + BAR, "a5:2 f5:2 | d5:4 | e5:4", 0.5)
    score.roll('timpani', beat + 3 * BAR, 4, 0.1, 0.5, stroke=1 / 6, midi=45)
    beat += 4 * BAR

    # The horn weighs the move.
    accompany(beat, A_CHORDS)
    score.melody('horn', beat, A_TUNE, 0.7)
    score.play('timpani', beat, 38, 2, 0.6)
    beat += 8 * BAR

    # The clarinet: a plan takes shape, over the harp.
    changes = accompany(beat, B_CHORDS, pad=0.45, tick=0.4)
    score.melody('clarinet', beat, B_TUNE, 0.7)
    arpeggio(score, 'harp', beat, changes, 53, [0, 1, 2, 3, 2, 1], 1 / 3, 0.5)
    score.melody('celesta', beat + 4 * BAR, "bb5:4 | c6:4 | a5:4 | e6:4", 0.45)
    beat += 8 * BAR

    # The strings take the tune; a drum far off; all comes to rest.
    changes = progression(LAST_CHORDS)
    score.chords('strings', beat, changes, 57, 3, 0.6)
    score.bass('basses', beat, changes, 50, held_bass(), 0.7)
    arpeggio(score, 'pizz', beat, changes, 50, TICK, 0.5, 0.55)
    score.melody('melody', beat, LAST_TUNE, 0.75)
    score.melody('horn', beat, HORN_COUNTER, 0.55)
    for bar in range(7):
        score.rhythm('drum', beat + bar * BAR, 'x..o..o.x.o.o...', 0.25, 0.55)
    score.play('timpani', beat, 38, 2, 0.7)
    score.play('timpani', beat + 4 * BAR, 38, 2, 0.65)
    score.melody('strings', beat + 7 * BAR, "[d4f4a4]:2", 0.55)
    score.melody('basses', beat + 7 * BAR, "d3:2", 0.6)
    score.melody('pizz', beat + 7 * BAR, "d3:1/2 a3:1/2 d4:1", 0.5)
    score.play('timpani', beat + 7 * BAR, 38, 2, 0.6)
    beat += 8 * BAR
    return score, beat
