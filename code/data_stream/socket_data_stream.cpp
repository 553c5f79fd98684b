/*
 * Keeps each write as an Outgoing record, and each received batch as an Arrival beside the mUnread
 * buffer. Pump pushes waiting writes through TcpSocket::Send, then fills mUnread from
 * TcpSocket::Receive. Consume trims the arrivals in step with reads, so the oldest unread byte's
 * arrival time drives the time-out in HasArrived. Every failure sets mGood false, and nothing sets
 * it true again.
 */
#include "data_stream/socket_data_stream.h"

#include "utils/assert.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
    const size_t RECEIVE_STEP_BYTES = 64 * 1024;
}

// mGood starts false when no socket is given, and every path that touches mSocket checks mGood
// first.
SocketDataStream::SocketDataStream(std::unique_ptr<TcpSocket> socket)
    : mSocket(std::move(socket)), mGood(mSocket != nullptr), mPeerClosed(false), mTimeOutMs(TIME_OUT_MS),
      mClock(SDL_GetTicks), mReadPosition(0)
{
}

SocketDataStream::~SocketDataStream() = default;

bool SocketDataStream::IsGood() const
{
    return mGood;
}

void SocketDataStream::Fail()
{
    mGood = false;
}

void SocketDataStream::SetTimeOut(int milliseconds)
{
    ASSERT(milliseconds > 0);
    mTimeOutMs = milliseconds;
}

void SocketDataStream::SetClock(NetworkClock clock)
{
    mClock = std::move(clock);
}

size_t SocketDataStream::Pump()
{
    SendWaiting();
    return ReceiveWaiting();
}

void SocketDataStream::SendWaiting()
{
    while (mGood && !mOutgoing.empty())
    {
        Outgoing& first = mOutgoing.front();
        const long sent = mSocket->Send(first.mBytes.data() + first.mSent, first.mBytes.size() - first.mSent);
        if (sent < 0)
        {
            std::printf("socket send failed\n");
            std::printf("length = %zu\n", first.mBytes.size());
            std::printf("totalBytesSent = %zu\n", first.mSent);
            std::printf("bytesSent = 0\n");
            std::fflush(stdout);
            mGood = false;
            return;
        }
        // 0 means the connection takes nothing now; the rest waits for a later Pump.
        if (sent == 0)
            break;
        // A partial send leaves the record at the front with mSent advanced: 100 bytes with 60
        // sent go on from byte 60 next time.
        first.mSent += static_cast<size_t>(sent);
        if (first.mSent == first.mBytes.size())
            mOutgoing.pop_front();
    }
    // A peer that stops reading fills the connection; what we wrote then
    // waits here, and not for ever.
    if (mGood && !mOutgoing.empty() &&
        mClock() - mOutgoing.front().mWrittenAt >= static_cast<Uint32>(mTimeOutMs))
    {
        // The time counts from when the oldest waiting write was made, and the unsigned
        // subtraction still gives the elapsed milliseconds across a wrap of the clock.
        std::printf("socket send timed out\n");
        std::printf("length = %zu\n", mOutgoing.front().mBytes.size());
        std::printf("totalBytesSent = %zu\n", mOutgoing.front().mSent);
        std::fflush(stdout);
        mGood = false;
    }
}

size_t SocketDataStream::ReceiveWaiting()
{
    if (!mGood || mPeerClosed)
        return 0;
    // Bytes already read are dropped from the front first, so mUnread holds only unread bytes and
    // the MAX_UNREAD_BYTES cap counts only those.
    if (mReadPosition > 0)
    {
        mUnread.erase(0, mReadPosition);
        mReadPosition = 0;
    }
    size_t total = 0;
    while (mUnread.size() < MAX_UNREAD_BYTES)
    {
        const size_t before = mUnread.size();
        // Grows in steps of at most 64 KiB up to the cap: with 250 KiB unread, room is 6 KiB.
        const size_t room = std::min<size_t>(MAX_UNREAD_BYTES - before, RECEIVE_STEP_BYTES);
        mUnread.resize(before + room);
        const long received = mSocket->Receive(&mUnread[before], room);
        mUnread.resize(before + static_cast<size_t>(std::max(received, 0L)));
        if (received < 0)
        {
            // A closed or broken connection stops receiving for good but leaves mGood set, so
            // bytes already in mUnread can still be read.
            mPeerClosed = true;
            mPeerClosedReason = mSocket->GetLastError();
            break;
        }
        if (received == 0)
            break;
        mArrivals.push_back(Arrival{static_cast<size_t>(received), mClock()});
        total += static_cast<size_t>(received);
    }
    return total;
}

bool SocketDataStream::HasArrived(size_t count)
{
    if (!mGood)
        return false;
    if (GetUnreadCount() >= count)
        return true;
    // After the peer closed, the missing bytes can never come, so the stream fails at once.
    // Otherwise it fails only when some bytes wait and the oldest has waited the time-out; an
    // empty buffer never times out.
    if (mPeerClosed)
        FailReceive(count, false);
    else if (GetUnreadCount() > 0 && mClock() - mArrivals.front().mArrivedAt >= static_cast<Uint32>(mTimeOutMs))
        FailReceive(count, true);
    return false;
}

void SocketDataStream::FailReceive(size_t length, bool timedOut)
{
    if (timedOut)
    {
        std::printf("socket recv timed out\n");
    }
    else
    {
        // The lines keep the form that the game has always printed.
        std::printf("socket recv failed\n");
        std::printf("SDLNet_GetError(): %s\n", mPeerClosed ? mPeerClosedReason.c_str() : "the bytes had not arrived");
    }
    std::printf("length = %zu\n", length);
    std::printf("totalBytesReceived = %zu\n", GetUnreadCount());
    if (!timedOut)
        std::printf("bytesReceived = 0\n");
    std::fflush(stdout);
    mGood = false;
}

void SocketDataStream::Peek(char* data, size_t count) const
{
    ASSERT(count <= GetUnreadCount());
    std::memcpy(data, mUnread.data() + mReadPosition, count);
}

void SocketDataStream::Consume(size_t count)
{
    // Arrival counts are cut from the front in step: arrivals of 3 and 5 bytes with 4 consumed
    // leave one arrival of 4 bytes.
    mReadPosition += count;
    while (count > 0 && !mArrivals.empty())
    {
        Arrival& first = mArrivals.front();
        const size_t taken = std::min(count, first.mCount);
        first.mCount -= taken;
        count -= taken;
        if (first.mCount == 0)
            mArrivals.pop_front();
    }
}

std::string SocketDataStream::TakeUnread()
{
    // The taken bytes stay in mUnread until ReceiveWaiting erases them at the next receive.
    std::string bytes = mUnread.substr(mReadPosition);
    Consume(bytes.size());
    return bytes;
}

void SocketDataStream::PutBack(const std::string& bytes)
{
    if (bytes.empty())
        return;
    // Put-back bytes go in front of the unread ones and count as just arrived, so their time-out
    // starts afresh.
    mUnread = bytes + mUnread.substr(mReadPosition);
    mReadPosition = 0;
    mArrivals.push_front(Arrival{bytes.size(), mClock()});
}

bool SocketDataStream::WaitForBytes(int milliseconds) const
{
    return mGood && !mPeerClosed && mSocket->WaitUntil(TcpSocket::READABLE, milliseconds);
}

size_t SocketDataStream::GetUnsentCount() const
{
    size_t count = 0;
    for (const Outgoing& outgoing : mOutgoing)
        count += outgoing.mBytes.size() - outgoing.mSent;
    return count;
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
        // The connection is gone: nothing more moves.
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
    mOutgoing.push_back(Outgoing{std::string(data, static_cast<size_t>(length)), 0, mClock()});
    SendWaiting();
}

void SocketDataStream::Receive(char* data, int length)
{
    const size_t wanted = static_cast<size_t>(length);
    // One receive that does not wait is tried before the read is judged short.
    if (GetUnreadCount() < wanted)
        ReceiveWaiting();
    if (GetUnreadCount() < wanted)
    {
        // Bytes that have not come are not waited for.
        FailReceive(wanted, false);
        MarkShortRead();
        return;
    }
    Peek(data, wanted);
    Consume(wanted);
}
