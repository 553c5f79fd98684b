/*
 * Builds and reads the raw bytes of a connection so a test can play the other computer itself.
 * Word and Message produce big-endian framed bytes, and Receive and Drain read from a TcpSocket
 * with time limits.
 */
#include "support/raw_peer.h"

#include "data_stream/tcp_socket.h"

#include <SDL.h>

#include <algorithm>

namespace RawPeer
{
    std::string Word(unsigned int value)
    {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<char>(value >> (24 - 8 * i));
        return bytes;
    }

    std::string Message(int channel, unsigned int typeId, int size, const std::string& payload)
    {
        // Channel and size are cast to unsigned, so a negative value keeps its bit pattern: -1
        // becomes FF FF FF FF.
        return Word(static_cast<unsigned int>(channel)) + Word(typeId) + Word(static_cast<unsigned int>(size)) +
               payload;
    }

    bool Receive(TcpSocket* socket, int length, std::string& bytes, int waitMs)
    {
        bytes.clear();
        const Uint32 deadline = SDL_GetTicks() + static_cast<Uint32>(waitMs);
        while (static_cast<int>(bytes.size()) < length)
        {
            const int remainingMs = static_cast<int>(deadline - SDL_GetTicks());
            // Each wait is given only the time left before the shared deadline.
            if (remainingMs <= 0 || !socket->WaitUntil(TcpSocket::READABLE, remainingMs))
                return false;
            char buffer[1024];
            // The request is capped at what is still missing, so no bytes past `length` are taken
            // from the socket.
            const size_t wanted = std::min(sizeof(buffer), static_cast<size_t>(length) - bytes.size());
            const long received = socket->Receive(buffer, wanted);
            if (received < 0)
                return false;
            // A receive of zero bytes adds nothing, and the loop goes on until the deadline.
            bytes.append(buffer, static_cast<size_t>(received));
        }
        return true;
    }

    std::string Drain(TcpSocket* socket, int quietMs)
    {
        std::string all;
        // Reading stops at the first wait that sees no byte for `quietMs`.
        while (socket->WaitUntil(TcpSocket::READABLE, quietMs))
        {
            char buffer[4096];
            const long received = socket->Receive(buffer, sizeof(buffer));
            if (received < 0)
                break;
            all.append(buffer, static_cast<size_t>(received));
        }
        return all;
    }
}
