/*
 * Reads and writes the match options through one shared ReadOrWrite body, so loading and saving
 * keep one field order.
 */
#include "game/game_options.h"

GameOptions::GameOptions() : mFogOfWar(false)
{
}

GameOptions::GameOptions(DataStream& stream) : mFogOfWar(false)
{
    Load(stream);
}

bool GameOptions::Load(DataStream& stream)
{
    ReadOrWrite(DataStream::READ, stream);
    // A record cut short fails the load even when the stream itself stays good.
    return stream.IsGood() && !stream.HadShortRead();
}

bool GameOptions::Save(DataStream& stream)
{
    ReadOrWrite(DataStream::WRITE, stream);
    return stream.IsGood();
}

void GameOptions::ReadOrWrite(DataStream::Op op, DataStream& stream)
{
    stream.ReadOrWrite(op, &mFogOfWar);
}
