#include "support/raw_peer.h"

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
        return Word(static_cast<unsigned int>(channel)) + Word(typeId) + Word(static_cast<unsigned int>(size)) +
               payload;
    }

    bool Receive(TCPsocket socket, int length, std::string& bytes, int waitMs)
    {
        bytes.clear();
        SDLNet_SocketSet set = SDLNet_AllocSocketSet(1);
        SDLNet_TCP_AddSocket(set, socket);
        const Uint32 deadline = SDL_GetTicks() + static_cast<Uint32>(waitMs);
        bool ok = true;
        while (static_cast<int>(bytes.size()) < length)
        {
            const int remainingMs = static_cast<int>(deadline - SDL_GetTicks());
            if (remainingMs <= 0 || SDLNet_CheckSockets(set, static_cast<Uint32>(remainingMs)) <= 0)
            {
                ok = false;
                break;
            }
            char buffer[1024];
            const int wanted = std::min(static_cast<int>(sizeof(buffer)), length - static_cast<int>(bytes.size()));
            const int received = SDLNet_TCP_Recv(socket, buffer, wanted);
            if (received <= 0)
            {
                ok = false;
                break;
            }
            bytes.append(buffer, received);
        }
        SDLNet_FreeSocketSet(set);
        return ok;
    }

    std::string Drain(TCPsocket socket, int quietMs)
    {
        std::string all;
        SDLNet_SocketSet set = SDLNet_AllocSocketSet(1);
        SDLNet_TCP_AddSocket(set, socket);
        while (SDLNet_CheckSockets(set, static_cast<Uint32>(quietMs)) > 0)
        {
            char buffer[4096];
            const int received = SDLNet_TCP_Recv(socket, buffer, sizeof(buffer));
            if (received <= 0)
                break;
            all.append(buffer, received);
        }
        SDLNet_FreeSocketSet(set);
        return all;
    }
}
