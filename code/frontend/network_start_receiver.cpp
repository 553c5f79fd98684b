/*
 * Receives a network match's start on the joining side without blocking. Each Step feeds whatever
 * the socket holds to the start reader and restarts the time-out clock when bytes arrive. It ends
 * COMPLETE, or FAILED on bad data, a closed connection or a silent time-out, and a failure closes
 * the socket at once. TakeGame then moves the socket into a stream.
 */
#include "frontend/network_start_receiver.h"

#include "data_stream/socket_data_stream.h"
#include "data_stream/tcp_descriptor.h"
#include "game/game.h"

#include <SDL.h>

#include <cerrno>
#include <sys/socket.h>

namespace
{
    // Enough for any start in a few frames, little enough to keep a frame
    // short whatever the host sends.
    const size_t MAX_BYTES_PER_STEP = 1024 * 1024;
}

NetworkStartReceiver::NetworkStartReceiver(TCPsocket socket, int timeOutMs)
    : mSocket(socket), mDescriptor(socket ? TcpDescriptor::Find(socket) : -1), mResult(RECEIVING),
      mLastProgressTicks(SDL_GetTicks()), mTimeOutMs(timeOutMs)
{
    // A null socket, or one with no descriptor, fails at once; Step then returns FAILED without
    // reading.
    if (mDescriptor < 0)
        mResult = FAILED;
}

NetworkStartReceiver::~NetworkStartReceiver()
{
    if (mSocket)
        SDLNet_TCP_Close(mSocket);
}

NetworkStartReceiver::Result NetworkStartReceiver::Step()
{
    if (mResult != RECEIVING)
        return mResult;
    std::string bytes;
    const bool open = ReceiveWaiting(bytes);
    if (!bytes.empty())
    {
        mLastProgressTicks = SDL_GetTicks();
        mReader.Add(bytes);
    }
    // Completion is tested first, so a start that arrives together with the host's close still
    // counts.
    if (mReader.GetResult() == NetworkStartReader::COMPLETE)
        mResult = COMPLETE;
    else if (mReader.GetResult() == NetworkStartReader::INVALID || !open ||
             SDL_GetTicks() - mLastProgressTicks >= static_cast<Uint32>(mTimeOutMs))
        mResult = FAILED;
    if (mResult == FAILED)
    {
        SDLNet_TCP_Close(mSocket);
        mSocket = nullptr;
    }
    return mResult;
}

bool NetworkStartReceiver::ReceiveWaiting(std::string& bytes)
{
    char buffer[64 * 1024];
    while (bytes.size() < MAX_BYTES_PER_STEP)
    {
        // An empty socket returns EAGAIN or EWOULDBLOCK and counts as still open; 0 means the host
        // closed.
        const ssize_t received = recv(mDescriptor, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (received > 0)
            bytes.append(buffer, static_cast<size_t>(received));
        else if (received < 0 && errno == EINTR)
            continue;
        else
            return received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

Game* NetworkStartReceiver::TakeGame()
{
    if (mResult != COMPLETE || !mSocket)
        return nullptr;
    Game* game = mReader.TakeGame();
    SocketDataStream* stream = new SocketDataStream(mSocket);
    mSocket = nullptr;
    stream->PutBack(mReader.GetRest());
    game->StartNetworkMatch(mReader.GetSeed(), stream);
    return game;
}
