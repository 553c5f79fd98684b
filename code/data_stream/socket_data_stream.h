#pragma once

#include "data_stream/data_stream.h"
#include "data_stream/tcp_socket.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

// A data stream over the TCP connection of a network match. It owns the
// socket and closes it when destroyed.
//
// Nothing here waits inside a frame. Pump() moves what the connection can
// take or give right now: bytes written wait in order until they leave, and
// bytes that arrive wait in order until they are read. Reads take only bytes
// that have already arrived; the reader asks HasArrived() first, so that it
// acts on whole messages only. A peer can still not hold the match: a
// message that has not come whole within the time-out, counted from its
// first byte, or bytes that wait to leave for the time-out, fail the stream
// like a broken connection. Once failed the stream stays failed and moves no
// more bytes.
class SocketDataStream : public DataStream
{
public:
    // How long a message may take to arrive whole, from its first byte on,
    // and how long written bytes may wait to leave.
    static constexpr int TIME_OUT_MS = 10000;
    // The most bytes kept unread: a peer that sends faster than the match
    // reads waits in the connection, which holds it back.
    static constexpr size_t MAX_UNREAD_BYTES = 256 * 1024;

    explicit SocketDataStream(std::unique_ptr<TcpSocket> socket);
    ~SocketDataStream() override;

    bool IsGood() const override;
    void Fail() override;

    // Sends what waits to leave and takes in what has arrived, as much as
    // the connection allows without waiting; gives how many bytes came.
    size_t Pump();

    // Whether `count` unread bytes have arrived. When they have not and can
    // no longer come in time (the other computer closed the connection, or
    // the first unread byte came the time-out ago or longer), the stream
    // fails.
    bool HasArrived(size_t count);
    size_t GetUnreadCount() const { return mUnread.size() - mReadPosition; }
    // The first `count` unread bytes, left unread; they must have arrived.
    void Peek(char* data, size_t count) const;
    // Every unread byte, taken.
    std::string TakeUnread();
    // Bytes taken that belong to what follows: they are read again first.
    void PutBack(const std::string& bytes);
    // Whether the other computer has closed its end; what it sent before
    // can still be read.
    bool HasPeerClosed() const { return mPeerClosed; }
    // For programs that may wait, never a frame of the game: waits at most
    // the time given for more bytes, or for the end of the connection.
    bool WaitForBytes(int milliseconds) const;

    // Bytes written and not yet taken by the connection.
    size_t GetUnsentCount() const;

    // Reads take only bytes that have arrived: a read of more fails the
    // stream, as a message that can no longer come whole. Writes leave as
    // soon as the connection takes them.
    using DataStream::ReadOrWrite;
    void ReadOrWrite(Op op, char* data, int length) override;

    // Tests shorten the time-out and step the clock themselves; the game
    // keeps TIME_OUT_MS and SDL's millisecond clock.
    void SetTimeOut(int milliseconds);
    int GetTimeOut() const { return mTimeOutMs; }
    void SetClock(NetworkClock clock);
    Uint32 GetTicks() const { return mClock(); }

private:
    // Bytes of one write, and when they were written.
    struct Outgoing
    {
        std::string mBytes;
        size_t mSent;
        Uint32 mWrittenAt;
    };

    // Bytes that arrived together, and when.
    struct Arrival
    {
        size_t mCount;
        Uint32 mArrivedAt;
    };

    void Send(const char* data, int length);
    void SendWaiting();
    size_t ReceiveWaiting();
    void Receive(char* data, int length);
    void Consume(size_t count);
    void FailReceive(size_t length, bool timedOut);

    std::unique_ptr<TcpSocket> mSocket;
    bool mGood;
    bool mPeerClosed;
    std::string mPeerClosedReason;
    int mTimeOutMs;
    NetworkClock mClock;
    std::deque<Outgoing> mOutgoing;
    // The unread bytes are mUnread from mReadPosition on.
    std::string mUnread;
    size_t mReadPosition;
    std::deque<Arrival> mArrivals;
};
