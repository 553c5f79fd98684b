#include "data_stream/socket_data_stream.h"

#include "data_stream/tcp_descriptor.h"
#include "utils/assert.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/time.h>

SocketDataStream::SocketDataStream(TCPsocket socket)
    : mSocket(socket), mGood(true), mSocketSet(nullptr), mStallTimeOutMs(STALL_TIME_OUT_MS),
      mDescriptor(-1), mPutBackPosition(0)
{
    if (!mSocket)
    {
        mGood = false;
        return;
    }
    mSocketSet = SDLNet_AllocSocketSet(1);
    if (!mSocketSet || SDLNet_TCP_AddSocket(mSocketSet, mSocket) != 1)
    {
        mGood = false;
        return;
    }
    mDescriptor = TcpDescriptor::Find(mSocket);
    ApplySendTimeOut();
}

SocketDataStream::~SocketDataStream()
{
    if (mSocketSet)
        SDLNet_FreeSocketSet(mSocketSet);
    if (mSocket)
        SDLNet_TCP_Close(mSocket);
}

bool SocketDataStream::IsGood() const
{
    return mGood;
}

bool SocketDataStream::IsDataReady() const
{
    return mPutBack.size() > mPutBackPosition || (mSocketSet && SDLNet_CheckSockets(mSocketSet, 0) > 0);
}

void SocketDataStream::PutBack(const std::string& bytes)
{
    mPutBack = mPutBack.substr(mPutBackPosition) + bytes;
    mPutBackPosition = 0;
}

void SocketDataStream::Fail()
{
    mGood = false;
}

void SocketDataStream::SetStallTimeOut(int milliseconds)
{
    ASSERT(milliseconds > 0);
    mStallTimeOutMs = milliseconds;
    ApplySendTimeOut();
}

void SocketDataStream::ApplySendTimeOut()
{
    if (mDescriptor < 0)
        return;
    timeval timeOut;
    timeOut.tv_sec = mStallTimeOutMs / 1000;
    timeOut.tv_usec = (mStallTimeOutMs % 1000) * 1000;
    setsockopt(mDescriptor, SOL_SOCKET, SO_SNDTIMEO, &timeOut, sizeof(timeOut));
}

void SocketDataStream::ReadOrWrite(Op op, char* data, int length)
{
    if (length < 0)
    {
        mGood = false;
        return;
    }
    if (length == 0 || (op != READ && op != WRITE))
        return;
    if (!mGood)
    {
        // The connection is gone; waiting on it again could only stall the
        // game once more.
        if (op == READ)
            MarkShortRead();
        return;
    }
    if (op == WRITE)
        Send(data, length);
    else
        Receive(data, length);
}

void SocketDataStream::Send(const char* data, int length)
{
    int totalBytesSent = 0;
    while (totalBytesSent < length)
    {
        const int bytesSent = SDLNet_TCP_Send(mSocket, data + totalBytesSent, length - totalBytesSent);
        if (bytesSent <= 0)
        {
            std::printf("socket send failed\n");
            std::printf("length = %d\n", length);
            std::printf("totalBytesSent = %d\n", totalBytesSent);
            std::printf("bytesSent = %d\n", bytesSent);
            std::fflush(stdout);
            mGood = false;
            return;
        }
        totalBytesSent += bytesSent;
    }
}

void SocketDataStream::Receive(char* data, int length)
{
    int totalBytesReceived = 0;
    if (mPutBackPosition < mPutBack.size())
    {
        const size_t taken = std::min(mPutBack.size() - mPutBackPosition, static_cast<size_t>(length));
        std::memcpy(data, mPutBack.data() + mPutBackPosition, taken);
        mPutBackPosition += taken;
        totalBytesReceived = static_cast<int>(taken);
    }
    while (totalBytesReceived < length)
    {
        if (!WaitUntilReadable())
        {
            std::printf("socket recv timed out\n");
            std::printf("length = %d\n", length);
            std::printf("totalBytesReceived = %d\n", totalBytesReceived);
            std::fflush(stdout);
            MarkShortRead();
            mGood = false;
            return;
        }
        const int bytesReceived = SDLNet_TCP_Recv(mSocket, data + totalBytesReceived, length - totalBytesReceived);
        if (bytesReceived <= 0)
        {
            std::printf("socket recv failed\n");
            std::printf("SDLNet_GetError(): %s\n", SDLNet_GetError());
            std::printf("length = %d\n", length);
            std::printf("totalBytesReceived = %d\n", totalBytesReceived);
            std::printf("bytesReceived = %d\n", bytesReceived);
            std::fflush(stdout);
            MarkShortRead();
            mGood = false;
            return;
        }
        totalBytesReceived += bytesReceived;
        ASSERT(totalBytesReceived <= length);
    }
}

bool SocketDataStream::WaitUntilReadable()
{
    // A closed connection counts as readable too: the receive then reports it.
    return SDLNet_CheckSockets(mSocketSet, static_cast<Uint32>(mStallTimeOutMs)) > 0;
}
