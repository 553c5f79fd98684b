/*
 * Drives a NetworkStartReader from a socket stream one non-blocking step at a time, then hands the
 * stream and the leftover bytes to the finished match.
 */
#include "game/network_start_receiver.h"

#include "data_stream/socket_data_stream.h"
#include "game/game.h"

NetworkStartReceiver::NetworkStartReceiver(SocketDataStream& stream)
    : mStream(stream), mResult(RECEIVING), mStartTicks(stream.GetTicks())
{
}

NetworkStartReceiver::~NetworkStartReceiver() = default;

NetworkStartReceiver::Result NetworkStartReceiver::Step()
{
    if (mResult != RECEIVING)
        return mResult;
    mStream.Pump();
    mReader.Add(mStream.TakeUnread());
    // Completion is checked before failure, so a start that arrives whole together with the host's
    // close still counts.
    if (mReader.GetResult() == NetworkStartReader::COMPLETE)
        mResult = COMPLETE;
    else if (mReader.GetResult() == NetworkStartReader::INVALID || !mStream.IsGood() || mStream.HasPeerClosed() ||
             GetTimeLeft() <= 0)
        mResult = FAILED;
    return mResult;
}

int NetworkStartReceiver::GetTimeLeft() const
{
    // Unsigned subtraction keeps the waited time right across a wrap of the tick counter.
    const Uint32 waited = mStream.GetTicks() - mStartTicks;
    const Uint32 timeOut = static_cast<Uint32>(mStream.GetTimeOut());
    return waited >= timeOut ? 0 : static_cast<int>(timeOut - waited);
}

Game* NetworkStartReceiver::TakeGame()
{
    Game* game = mResult == COMPLETE ? mReader.TakeGame() : nullptr;
    if (!game)
        return nullptr;
    // The host's first messages may have come with the start.
    mStream.PutBack(mReader.GetRest());
    // PutBack comes first, so the match reads those bytes before any new ones.
    game->StartNetworkMatch(mReader.GetSeed(), &mStream);
    return game;
}
