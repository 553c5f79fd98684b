/*
 * Sends the host's start bytes over a non-blocking socket, one Step per frame, counting how many
 * have gone out. Empty bytes or a socket with no descriptor fail at once; otherwise Step ends SENT
 * once every byte is out.
 */
#include "frontend/network_start_sender.h"

#include "data_stream/tcp_descriptor.h"

#include <SDL.h>

#include <cerrno>
#include <sys/socket.h>

NetworkStartSender::NetworkStartSender(TCPsocket socket, const std::string& bytes, int timeOutMs)
    : mDescriptor(socket ? TcpDescriptor::Find(socket) : -1), mBytes(bytes), mSent(0),
      mResult(mBytes.empty() ? FAILED : SENDING), mLastProgressTicks(SDL_GetTicks()), mTimeOutMs(timeOutMs)
{
    if (mDescriptor < 0)
        mResult = FAILED;
}

NetworkStartSender::Result NetworkStartSender::Step()
{
    while (mResult == SENDING && mSent < mBytes.size())
    {
        const ssize_t sent = send(mDescriptor, mBytes.data() + mSent, mBytes.size() - mSent,
                                  MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent > 0)
        {
            mSent += static_cast<size_t>(sent);
            mLastProgressTicks = SDL_GetTicks();
        }
        else if (sent < 0 && errno == EINTR)
        {
            continue;
        }
        else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            // A full socket simply waits for the next Step; only a stall as long as the time-out
            // fails, e.g. 10000 ms with no byte taken.
            if (SDL_GetTicks() - mLastProgressTicks >= static_cast<Uint32>(mTimeOutMs))
                mResult = FAILED;
            return mResult;
        }
        else
        {
            mResult = FAILED;
        }
    }
    if (mResult == SENDING)
        mResult = SENT;
    return mResult;
}
