#include "game/network_start_reader.h"

#include "data_stream/memory_data_stream.h"
#include "game/game.h"

namespace
{
    // The bytes received so far, read as the front of a longer stream: a
    // text whose length reaches past them is not refused as damaged (as it
    // would be at the end of a file) but only runs short, so that the
    // reader waits for its rest.
    class ReceivedBytesStream : public MemoryDataStream
    {
    public:
        explicit ReceivedBytesStream(std::string bytes) : MemoryDataStream(std::move(bytes)) {}

    protected:
        long RemainingReadBytes() const override { return -1; }
    };
}

NetworkStartReader::NetworkStartReader() : mResult(NEED_MORE), mSeed(0)
{
}

NetworkStartReader::~NetworkStartReader() = default;

NetworkStartReader::Result NetworkStartReader::Add(const std::string& bytes)
{
    if (mResult == COMPLETE)
        mRest += bytes;
    if (mResult != NEED_MORE || bytes.empty())
        return mResult;
    mBytes += bytes;
    TryRead();
    return mResult;
}

void NetworkStartReader::TryRead()
{
    ReceivedBytesStream stream(mBytes);
    int seed = 0;
    std::unique_ptr<Game> game(Game::ReadNetworkStart(stream, seed));
    if (game)
    {
        mResult = COMPLETE;
        mGame = std::move(game);
        mSeed = seed;
        mRest = mBytes.substr(stream.GetReadPosition());
        mBytes.clear();
        return;
    }
    if (!stream.IsGood() || !stream.HadShortRead() || mBytes.size() > MAX_START_BYTES)
    {
        mResult = INVALID;
        mBytes.clear();
    }
}

Game* NetworkStartReader::TakeGame()
{
    return mGame.release();
}
