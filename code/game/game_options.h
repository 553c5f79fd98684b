#pragma once

#include "data_stream/data_stream.h"

// The options chosen for one match. The match keeps its own copy, so the
// screens that set a match up may let theirs go.
class GameOptions
{
public:
    GameOptions();
    explicit GameOptions(DataStream& stream);

    bool GetFogOfWar() const { return mFogOfWar; }
    void SetFogOfWar(bool fogOfWar) { mFogOfWar = fogOfWar; }

    // Both give whether the whole record went through.
    bool Load(DataStream& stream);
    bool Save(DataStream& stream);

    void ReadOrWrite(DataStream::Op op, DataStream& stream);

private:
    bool mFogOfWar;
};
