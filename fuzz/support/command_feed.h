#pragma once

class DataStream;
class Game;

// Plays framed commands read from a stream (channel word, type id, size and
// payload, as the network carries them) into a match, adding each through
// Game::AddCommand as the battle screen's states add theirs. A damaged
// record is dropped by the queue's own reader, so every command that
// reaches the match is one the player could have given; the match judges
// each, and the computer takes its turns in the updates between them.
namespace CommandFeed
{
    void Play(Game& game, DataStream& commands);
}
