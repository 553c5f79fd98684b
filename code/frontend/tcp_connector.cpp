#include "frontend/tcp_connector.h"

#include "data_stream/tcp_descriptor.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

TcpConnector::TcpConnector(const IPaddress& address, int timeOutMs)
    : mDescriptor(-1), mSocket(nullptr), mResult(CONNECTING), mStartTicks(SDL_GetTicks()), mTimeOutMs(timeOutMs)
{
    mDescriptor = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (mDescriptor < 0)
    {
        mResult = FAILED;
        return;
    }
    sockaddr_in host;
    std::memset(&host, 0, sizeof(host));
    host.sin_family = AF_INET;
    host.sin_addr.s_addr = address.host;
    host.sin_port = address.port;
    if (connect(mDescriptor, reinterpret_cast<const sockaddr*>(&host), sizeof(host)) == 0)
        Finish();
    else if (errno != EINPROGRESS)
        Fail();
}

TcpConnector::~TcpConnector()
{
    if (mSocket)
        SDLNet_TCP_Close(mSocket);
    if (mDescriptor >= 0)
        close(mDescriptor);
}

TcpConnector::Result TcpConnector::Step()
{
    if (mResult != CONNECTING)
        return mResult;
    pollfd waiting;
    waiting.fd = mDescriptor;
    waiting.events = POLLOUT;
    waiting.revents = 0;
    if (poll(&waiting, 1, 0) > 0)
    {
        int error = 0;
        socklen_t length = sizeof(error);
        if (getsockopt(mDescriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
            Finish();
        else
            Fail();
    }
    else if (SDL_GetTicks() - mStartTicks >= static_cast<Uint32>(mTimeOutMs))
    {
        Fail();
    }
    return mResult;
}

void TcpConnector::Finish()
{
    // From here on the connection behaves as one that SDL_net opened: its
    // transfers block (bounded by the match stream's own time-outs), and
    // short messages leave at once.
    const int flags = fcntl(mDescriptor, F_GETFL);
    const int noDelay = 1;
    if (flags < 0 || fcntl(mDescriptor, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        setsockopt(mDescriptor, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay)) != 0)
    {
        Fail();
        return;
    }
    mSocket = TcpDescriptor::Adopt(mDescriptor);
    mDescriptor = -1;
    mResult = mSocket ? CONNECTED : FAILED;
}

void TcpConnector::Fail()
{
    close(mDescriptor);
    mDescriptor = -1;
    mResult = FAILED;
}

TCPsocket TcpConnector::TakeSocket()
{
    TCPsocket socket = mSocket;
    mSocket = nullptr;
    return socket;
}
