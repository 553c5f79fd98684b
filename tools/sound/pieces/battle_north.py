"""The northern front: grey seas around the island. A broad 3/4 in D
Dorian: the strings rise and fall like a swell, a foghorn of low brass
holds beneath, the ship's bell tolls, and the horns call across the water.
A storm breaks in the middle before the tune returns in full sail."""

from score import Score, held_bass, progression

TEMPO = 132
BAR = 3
LOOPS = True
HALL = dict(room_size=0.8, wet=0.42)

A_CHORDS = ("Dm:3 Dm:3 C:3 C:3 Bb:3 F:3 Gm:3 A:3 "
            "Dm:3 Dm:3 C:3 G/B:3 Bb:3 Gm:3 A:3 A:3")
A_TUNE = ("d4:2 a4:1 | a4:3 | g4:2 e4:1 | c5:3 | bb4:2 a4:1 | f4:3 | g4:1 a4:1 bb4:1 | a4:3 |"
          " d5:2 a4:1 | f4:2 d4:1 | e4:2 g4:1 | b4:2 d5:1 | d5:2 c5:1 | bb4:2 g4:1 | e4:1 f4:1 g4:1 | a4:3")
B_CHORDS = "F:3 C/E:3 Dm:3 Am:3 Bb:3 F/A:3 Gm:3 A7:3"
B_TUNE = ("c5:2 f5:1 | e5:2 g5:1 | f5:2 d5:1 | c5:2 a4:1 | bb4:2 d5:1 | c5:2 a4:1 | bb4:1 a4:1 g4:1 | a4:2 c#5:1")
STORM_CHORDS = "Dm:3 Eb:3 Dm:3 Eb:3 Bb:3 C:3 A:3 A7:3"
STORM_LOW = "d2:3 | eb2:3 | d2:3 | eb2:3 | bb1:3 | c2:3 | a1:3 | a1:3"


def compose():
    score = Score(TEMPO, seed=1919)
    score.part('swell', 'strings', volume=0.26, pan=-0.25, reverb=0.45)
    score.part('tremolo', 'strings_short', volume=0.2, pan=0.25, reverb=0.45)
    score.part('basses', 'strings', volume=0.3, pan=0.0, reverb=0.35)
    score.part('horns', 'horn', volume=0.5, pan=0.3, reverb=0.45)
    score.part('trumpet', 'trumpet', volume=0.38, pan=-0.2, reverb=0.4)
    score.part('trombone', 'trombone', volume=0.35, pan=-0.35, reverb=0.4)
    score.part('tuba', 'tuba', volume=0.35, pan=0.0, reverb=0.3)
    score.part('flute', 'flute', volume=0.28, pan=0.45, reverb=0.5)
    score.part('celesta', 'celesta', volume=0.14, pan=0.5, reverb=0.55)
    score.part('bell', 'tubular_bell', volume=0.2, pan=-0.45, reverb=0.55)
    score.part('timpani', 'timpani', volume=0.45, pan=0.0, reverb=0.4)
    score.part('cymbal', 'suspended_cymbal', volume=0.15, pan=0.15, reverb=0.45)
    score.part('snare', 'field_drum', volume=0.2, pan=0.2, reverb=0.35)

    def waves(beat, changes, level=0.55):
        """Each bar a wave: the chord climbs in quarter notes and falls."""
        for index, (offset, beats, chord) in enumerate(changes):
            low = 50 + (2 if index % 2 else 0)
            notes = chord.voicing(low, 5)
            climb = notes[:3] if index % 2 == 0 else notes[2:5]
            for step, midi in enumerate(climb):
                score.play('swell', beat + offset + step, midi, 1.5, level + 0.08 * step)

    def foghorn(beat, changes, level=0.55):
        score.bass('basses', beat, changes, 50, held_bass(), level)
        score.bass('tuba', beat, changes, 38, held_bass(), level - 0.1)

    def sea_drums(beat, bars, level=0.6):
        for bar in range(bars):
            at = beat + bar * BAR
            score.rhythm('snare', at, 'x.o.o.', 0.5, level)
            if bar % 4 == 0:
                score.play('timpani', at, 38, 3, level)
            if bar % 8 == 4:
                score.play('cymbal', at, 60, 3, level - 0.2)

    beat = 0.0
    # The sea before the fleet: swells, the foghorn, the bell, ice on the wind.
    intro = progression("Dm:3 C:3 Dm:3 C:3 Bb:3 C:3 Dm:3 A:3")
    waves(beat, intro, 0.45)
    foghorn(beat, intro, 0.45)
    score.play('bell', beat, 62, 3, 0.7)
    score.play('bell', beat + 4 * BAR, 57, 3, 0.6)
    score.melody('celesta', beat + 2 * BAR, "a5:1 d6:1 e6:1 | f6:3 | e6:1 d6:1 c6:1 | a5:3", 0.5)
    score.roll('timpani', beat + 6 * BAR, 6, 0.1, 0.7, stroke=1 / 6, midi=45)
    beat += 8 * BAR

    changes = progression(A_CHORDS)
    waves(beat, changes)
    foghorn(beat, changes)
    score.melody('horns', beat, A_TUNE, 0.75)
    sea_drums(beat, 16, 0.5)
    score.play('bell', beat + 8 * BAR, 62, 3, 0.5)
    beat += 16 * BAR

    changes = progression(B_CHORDS)
    waves(beat, changes, 0.6)
    foghorn(beat, changes, 0.55)
    score.melody('trumpet', beat, B_TUNE, 0.75)
    score.melody('flute', beat, B_TUNE, 0.55, transpose=12)
    sea_drums(beat, 8, 0.55)
    beat += 8 * BAR

    waves(beat, changes, 0.65)
    foghorn(beat, changes, 0.6)
    score.melody('horns', beat, B_TUNE, 0.85)
    score.melody('trumpet', beat, B_TUNE, 0.75, transpose=12)
    score.melody('celesta', beat, B_TUNE, 0.5, transpose=12)
    sea_drums(beat, 8, 0.65)
    beat += 8 * BAR

    # The storm: tremolo strings, thunder on the timpani, brass against it.
    changes = progression(STORM_CHORDS)
    score.chords('tremolo', beat, changes, 57, 3, 0.65, rhythm=lambda beats: [(at / 4, 0.25) for at in range(int(beats * 4))])
    score.melody('basses', beat, STORM_LOW, 0.75, transpose=12)
    score.melody('tuba', beat, STORM_LOW, 0.7, transpose=12)
    score.melody('trombone', beat, "d3:2 f3:1 | g3:3 | f3:2 d3:1 | g3:3 | f3:2 bb3:1 | c4:2 e4:1 | c#4:3 | e4:3", 0.8)
    score.melody('trumpet', beat + 4 * BAR, "f5:2 d5:1 | g5:3 | e5:2 c#5:1 | a5:3", 0.85)
    for bar in (0, 2, 4, 6):
        score.roll('timpani', beat + bar * BAR, 2, 0.4, 0.9, stroke=1 / 6, midi=38 if bar < 6 else 45)
        score.play('cymbal', beat + bar * BAR + 2, 60, 2, 0.6)
    beat += 8 * BAR

    # Full sail: the tune with the whole band.
    changes = progression(A_CHORDS)
    waves(beat, changes, 0.7)
    foghorn(beat, changes, 0.7)
    score.melody('horns', beat, A_TUNE, 0.95)
    score.melody('trumpet', beat, A_TUNE, 0.8, transpose=12)
    score.melody('trombone', beat, A_TUNE, 0.75, transpose=-12)
    score.melody('flute', beat, A_TUNE, 0.5, transpose=24)
    sea_drums(beat, 16, 0.75)
    score.play('cymbal', beat, 60, 3, 0.8)
    score.play('bell', beat, 62, 3, 0.6)
    beat += 16 * BAR

    # The fleet sails on: the swell alone, the bell, and a calm last chord.
    ending = progression("Dm:3 C:3 Bb:3 A:3")
    waves(beat, ending, 0.55)
    foghorn(beat, ending, 0.55)
    score.melody('horns', beat, "d4:2 a4:1 | g4:3 | f4:2 e4:1 | c#4:3", 0.65)
    beat += 4 * BAR
    score.melody('swell', beat, "[d4f4a4]:2", 0.5)
    score.melody('basses', beat, "d3:2", 0.55)
    score.melody('horns', beat, "d4:2", 0.6)
    score.play('bell', beat, 62, 3, 0.5)
    beat += BAR
    return score, beat
