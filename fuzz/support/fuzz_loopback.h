#pragma once

#include "data_stream/tcp_socket.h"

#include <memory>
#include <string>

// The loopback connection through which the network fuzzers hand their input
// to the game's reader: a real TcpSocket, read through a real
// SocketDataStream, that meets the end of the connection after the input's
// last byte.
//
// A connection can end only once, so every input has one of its own. Ended
// the usual way, each would leave a socket on the machine in TIME_WAIT for a
// minute, and at hundreds of inputs a second the fuzzer would use up the
// machine's ports, failing its own connections and anyone else's. So the
// listening socket stays for the whole run, and once the input is done the
// sending end resets the connection, which leaves nothing behind.
//
// Making a connection depends on the machine, not on the input: when it
// fails, the run ends as a harness failure (support/fuzz_harness.h).
namespace FuzzLoopback
{
    class SentInput
    {
    public:
        // Connects, sends the bytes and ends the sending side.
        explicit SentInput(const std::string& bytes);
        // Resets the connection. The reading end must still be open then (it
        // may be owned by a stream or a match that is destroyed later):
        // closed first, it would leave the sending end in TIME_WAIT.
        ~SentInput();

        SentInput(const SentInput&) = delete;
        SentInput& operator=(const SentInput&) = delete;

        // The reading end, for a SocketDataStream.
        std::unique_ptr<TcpSocket> TakeReader();

    private:
        int mSender;
        std::unique_ptr<TcpSocket> mReader;
    };
}
