/*
 * Wraps one IPv4 TCP descriptor opened non-blocking and close-on-exec, and turns the system's
 * results into the counts the stream layer uses: bytes moved, 0 when nothing can move now, -1 when
 * the connection is closed or broken. Connect returns while the connection may still be under way,
 * and GetConnectState later polls for writability and reads SO_ERROR to settle it. The destructor
 * closes the descriptor, so each object owns exactly one.
 */
#include "data_stream/tcp_socket.h"

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
    const int LISTEN_BACKLOG = 5;

    sockaddr_in SystemAddress(const IPaddress& address)
    {
        sockaddr_in system;
        std::memset(&system, 0, sizeof(system));
        system.sin_family = AF_INET;
        // Host and port are copied unchanged, since both are already in network byte order.
        system.sin_addr.s_addr = address.host;
        system.sin_port = address.port;
        return system;
    }

    bool GetAddress(int descriptor, bool peer, IPaddress& address)
    {
        sockaddr_in system;
        std::memset(&system, 0, sizeof(system));
        socklen_t length = sizeof(system);
        const int result = peer ? getpeername(descriptor, reinterpret_cast<sockaddr*>(&system), &length)
                                : getsockname(descriptor, reinterpret_cast<sockaddr*>(&system), &length);
        // Only IPv4 addresses succeed; anything else gives false and leaves address untouched.
        if (result != 0 || system.sin_family != AF_INET)
            return false;
        address.host = system.sin_addr.s_addr;
        address.port = system.sin_port;
        return true;
    }

    // Commands are a few bytes each and must leave at once, not wait to be
    // gathered with later ones.
    void SendAtOnce(int descriptor)
    {
        const int yes = 1;
        setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
    }

    int NewDescriptor()
    {
        return socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    }
}

TcpSocket::TcpSocket(int descriptor, ConnectState state)
    : mDescriptor(descriptor), mConnectState(state), mLastError(0)
{
}

TcpSocket::~TcpSocket()
{
    close(mDescriptor);
}

std::unique_ptr<TcpSocket> TcpSocket::Connect(const IPaddress& address)
{
    const int descriptor = NewDescriptor();
    if (descriptor < 0)
        return nullptr;
    SendAtOnce(descriptor);
    const sockaddr_in host = SystemAddress(address);
    ConnectState state = CONNECTING;
    // A non-blocking connect usually fails with EINPROGRESS, which means the connection has
    // started. Only other errors mark it FAILED, and the object is returned even then, so the
    // caller learns the outcome through GetConnectState.
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&host), sizeof(host)) == 0)
        state = CONNECTED;
    else if (errno != EINPROGRESS)
        state = FAILED;
    return std::unique_ptr<TcpSocket>(new TcpSocket(descriptor, state));
}

std::unique_ptr<TcpSocket> TcpSocket::Listen(const IPaddress& address)
{
    const int descriptor = NewDescriptor();
    if (descriptor < 0)
        return nullptr;
    // A port that a match closed moments ago can be taken again at once.
    const int yes = 1;
    setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    const sockaddr_in local = SystemAddress(address);
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0 ||
        listen(descriptor, LISTEN_BACKLOG) != 0)
    {
        close(descriptor);
        return nullptr;
    }
    // A listening socket never reports CONNECTING, so GetConnectState returns at once for it.
    return std::unique_ptr<TcpSocket>(new TcpSocket(descriptor, CONNECTED));
}

TcpSocket::ConnectState TcpSocket::GetConnectState()
{
    if (mConnectState != CONNECTING)
        return mConnectState;
    pollfd waiting = {mDescriptor, POLLOUT, 0};
    // The zero time-out means no waiting. When the socket is not yet writable, or poll fails, the
    // state stays CONNECTING for a later call.
    if (poll(&waiting, 1, 0) <= 0)
        return mConnectState;
    int error = 0;
    socklen_t length = sizeof(error);
    // Writability alone does not mean success: SO_ERROR holds the outcome of the connect, such as
    // a refused connection.
    const bool connected = getsockopt(mDescriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    mConnectState = connected ? CONNECTED : FAILED;
    return mConnectState;
}

std::unique_ptr<TcpSocket> TcpSocket::Accept()
{
    // The new descriptor gets the same non-blocking and close-on-exec flags. When none is waiting,
    // accept4 fails and null is returned.
    const int descriptor = accept4(mDescriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    SendAtOnce(descriptor);
    return std::unique_ptr<TcpSocket>(new TcpSocket(descriptor, CONNECTED));
}

template <typename SystemCall>
long TcpSocket::Transfer(SystemCall call)
{
    for (;;)
    {
        const ssize_t count = call();
        if (count >= 0)
            return static_cast<long>(count);
        // A signal that broke the call off says nothing about the connection.
        if (errno == EINTR)
            continue;
        // The non-blocking descriptor reports EAGAIN when nothing can move now; this becomes 0, so
        // callers try again later.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        mLastError = errno;
        return -1;
    }
}

long TcpSocket::Send(const char* data, size_t length)
{
    // A vanished peer must fail the send, not end the program.
    return Transfer([&] { return send(mDescriptor, data, length, MSG_NOSIGNAL); });
}

long TcpSocket::Receive(char* data, size_t length)
{
    bool closed = false;
    const long received = Transfer([&] {
        const ssize_t count = recv(mDescriptor, data, length, 0);
        // recv giving 0 for a non-empty buffer is the peer's orderly close. It must become -1
        // here, because Transfer would otherwise return it as the 0 that means nothing is waiting;
        // mLastError 0 makes GetLastError describe the close.
        closed = count == 0 && length > 0;
        return count;
    });
    if (!closed)
        return received;
    mLastError = 0;
    return -1;
}

const char* TcpSocket::GetLastError() const
{
    return mLastError == 0 ? "the other computer closed the connection" : std::strerror(mLastError);
}

bool TcpSocket::WaitUntil(Readiness readiness, int milliseconds) const
{
    pollfd waiting = {mDescriptor, static_cast<short>(readiness == READABLE ? POLLIN : POLLOUT), 0};
    for (;;)
    {
        const int result = poll(&waiting, 1, milliseconds);
        // A signal restarts the wait with the full time again; a time-out or any other error gives
        // false.
        if (result >= 0 || errno != EINTR)
            return result > 0;
    }
}

bool TcpSocket::GetLocalAddress(IPaddress& address) const
{
    return GetAddress(mDescriptor, false, address);
}

bool TcpSocket::GetPeerAddress(IPaddress& address) const
{
    return GetAddress(mDescriptor, true, address);
}
