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
        explicit ReceivedBytesStream(std::string bytes) : MemoryDataStream(std::move(bytes)), mFirstShortEnd(0) {}

        using MemoryDataStream::ReadOrWrite;
        void ReadOrWrite(Op op, char* data, int length) override
        {
            if (op == READ && length > 0 && mFirstShortEnd == 0 &&
                GetReadPosition() + static_cast<size_t>(length) > GetBytes().size())
                mFirstShortEnd = GetReadPosition() + static_cast<size_t>(length);
            MemoryDataStream::ReadOrWrite(op, data, length);
        }

        // Where the first read that ran short would have ended: reading is
        // the same up to there whatever follows, so no attempt can succeed
        // before the bytes reach this far.
        size_t GetFirstShortEnd() const { return mFirstShortEnd; }

    protected:
        long RemainingReadBytes() const override { return -1; }

    private:
        size_t mFirstShortEnd;
    };
}

NetworkStartReader::NetworkStartReader() : mResult(NEED_MORE), mSeed(0), mNextTryAt(0)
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
    if (mBytes.size() >= mNextTryAt)
        TryRead();
    else if (mBytes.size() > MAX_START_BYTES)
        Refuse();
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
        Refuse();
    else
        mNextTryAt = stream.GetFirstShortEnd();
}

void NetworkStartReader::Refuse()
{
    mResult = INVALID;
    mBytes.clear();
}

Game* NetworkStartReader::TakeGame()
{
    return mGame.release();
}
