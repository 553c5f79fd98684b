"""The first four seconds of the game: a brass flourish over a timpani
roll, opening onto a bright B flat chord that fades as the title goes."""

from score import Score

TEMPO = 90
LOOPS = False
FADE_OUT = 1.3
HALL = dict(room_size=0.8, wet=0.4)


def compose():
    score = Score(TEMPO, seed=1918)
    score.part('trumpet', 'trumpet', volume=0.5, pan=-0.15, reverb=0.35)
    score.part('horns', 'horn', volume=0.35, pan=0.3, reverb=0.4)
    score.part('trombone', 'trombone', volume=0.35, pan=-0.3, reverb=0.35)
    score.part('strings', 'strings', volume=0.3, pan=0.1, reverb=0.45)
    score.part('timpani', 'timpani', volume=0.5, pan=0.0, reverb=0.35)
    score.part('cymbal', 'suspended_cymbal', volume=0.2, pan=0.2, reverb=0.4)
    score.part('bells', 'glockenspiel', volume=0.15, pan=0.4, reverb=0.4)

    score.roll('timpani', 0, 1.5, 0.15, 0.8, stroke=1 / 6, midi=41)
    score.melody('horns', 0, "[bb3d4f4]:3/2", 0.4, swell=(0.3, 0.7))
    score.melody('trumpet', 1.5, "f4:1/3. bb4:1/3. d5:1/3. f5:3-", 0.9)
    score.melody('horns', 2.5, "[d4f4bb4]:3-", 0.8)
    score.melody('trombone', 2.5, "[bb2f3d4]:3-", 0.8)
    score.melody('strings', 1.5, "[bb3d4f4]:1 [f4bb4d5]:3-", 0.6)
    score.play('timpani', 2.5, 46, 1, 1.0)
    score.play('cymbal', 2.5, 60, 3, 0.8)
    score.melody('bells', 2.5, "d6:1/2 f6:1/2 bb6:2", 0.6)
    return score, 6
