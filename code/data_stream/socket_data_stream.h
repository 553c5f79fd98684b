#pragma once

#include "data_stream/data_stream.h"

#include <SDL/SDL_net.h>

#include <cstddef>
#include <string>

// A data stream over the connected TCP socket of a network match. It owns
// the socket and closes it when destroyed.
//
// Transfers block until every byte has passed, but a peer that stops in the
// middle of one (a hung or vanished computer that never closes the
// connection) must not freeze the game: a read or write that makes no
// progress for the stall time-out fails the stream, just as a broken
// connection does. Once failed the stream stays failed and moves no more
// bytes, so later writes cannot wait out the time-out again.
class SocketDataStream : public DataStream
{
public:
    static constexpr int STALL_TIME_OUT_MS = 10000;

    explicit SocketDataStream(TCPsocket socket);
    ~SocketDataStream() override;

    bool IsGood() const override;

    // Polls without blocking: true when the peer has sent something (or
    // closed the connection) that a read would now pick up.
    bool IsDataReady() const;

    // Bytes already taken off the connection by someone else (the joining
    // screen reads the start itself) that belong to what follows: reads
    // deliver them before anything still on the connection.
    void PutBack(const std::string& bytes);

    // Keeps the typed operations of the base visible beside the override.
    using DataStream::ReadOrWrite;
    void ReadOrWrite(Op op, char* data, int length) override;

    void Fail() override;

    // How long a transfer may go without progress before it fails. Tests
    // shorten it; the game keeps STALL_TIME_OUT_MS.
    void SetStallTimeOut(int milliseconds);
    int GetStallTimeOut() const { return mStallTimeOutMs; }

private:
    void Send(const char* data, int length);
    void Receive(char* data, int length);
    bool WaitUntilReadable();
    void ApplySendTimeOut();

    TCPsocket mSocket;
    bool mGood;
    SDLNet_SocketSet mSocketSet;
    int mStallTimeOutMs;
    int mDescriptor;
    std::string mPutBack;
    size_t mPutBackPosition;
};
