"""Composes and renders one of the game's pieces of music to an MP3.

    make_music.py PIECE --out DATA_FOLDER --manifest FILE

writes DATA_FOLDER/music/PIECE.mp3 (44.1 kHz stereo, 160 kbit/s) from the
Score that pieces/PIECE.py composes, then the manifest: the one relative
path it wrote. The same piece gives the same bytes on every run.
"""

import argparse
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import synth  # noqa: E402
from score import finish_loop, finish_once  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('piece')
    parser.add_argument('--out', required=True)
    parser.add_argument('--manifest', required=True)
    args = parser.parse_args()

    synth.keep_freed_memory()
    piece = importlib.import_module('pieces.' + args.piece)
    score, beats = piece.compose()
    mix = score.render(beats, **piece.HALL)
    if piece.LOOPS:
        finished = finish_loop(mix)
    else:
        finished = finish_once(mix, fade_out=piece.FADE_OUT)
    name = 'music/%s.mp3' % args.piece
    synth.write_mp3(os.path.join(args.out, name), finished)
    synth.write_manifest(args.manifest, [name])
    return 0


if __name__ == '__main__':
    sys.exit(main())
