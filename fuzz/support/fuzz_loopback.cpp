#include "support/fuzz_loopback.h"

#include "support/fuzz_harness.h"
#include "support/loopback.h"

#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
    // On the loopback a connection stands at once; a busy machine may have
    // no port free for a moment. All attempts together stay well inside
    // libFuzzer's time-out for one input (tools/fuzz.sh), so that a harness
    // failure is never kept as a hang.
    const int CONNECT_ATTEMPTS = 3;
    const int WAIT_MS = 1000;
    const int RETRY_DELAY_MS = 200;

    // Closes with a reset instead of the usual ending, which would leave the
    // socket in TIME_WAIT on the machine.
    void Reset(int descriptor)
    {
        const linger immediately = {1, 0};
        setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &immediately, sizeof(immediately));
        close(descriptor);
    }

    bool WaitFor(int descriptor, short events)
    {
        pollfd waiting = {descriptor, events, 0};
        for (;;)
        {
            const int result = poll(&waiting, 1, WAIT_MS);
            if (result >= 0 || errno != EINTR)
                return result > 0;
        }
    }

    // The listening socket of the whole run, on a port that the system
    // picked on 127.0.0.1.
    class Listener
    {
    public:
        Listener() : mDescriptor(-1), mAddress() {}
        ~Listener() { Close(); }

        Listener(const Listener&) = delete;
        Listener& operator=(const Listener&) = delete;

        bool Open()
        {
            if (mDescriptor >= 0)
                return true;
            mDescriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in local = {};
            local.sin_family = AF_INET;
            local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof(local);
            if (mDescriptor < 0 || bind(mDescriptor, reinterpret_cast<sockaddr*>(&local), length) != 0 ||
                listen(mDescriptor, 1) != 0 ||
                getsockname(mDescriptor, reinterpret_cast<sockaddr*>(&local), &length) != 0)
            {
                Close();
                return false;
            }
            mAddress = Loopback::Address(ntohs(local.sin_port));
            return true;
        }

        // Also drops any connection still waiting to be taken, so that a
        // failed attempt leaves nothing for the next one to take by mistake.
        void Close()
        {
            if (mDescriptor >= 0)
                close(mDescriptor);
            mDescriptor = -1;
        }

        int GetDescriptor() const { return mDescriptor; }
        const IPaddress& GetAddress() const { return mAddress; }

    private:
        int mDescriptor;
        IPaddress mAddress;
    };

    Listener& RunListener()
    {
        static Listener listener;
        return listener;
    }

    // The sending end that the listener took, if it is the reader's other
    // end; -1 otherwise.
    int AcceptPeerOf(const TcpSocket& reader)
    {
        Listener& listener = RunListener();
        IPaddress readerAddress;
        if (!WaitFor(listener.GetDescriptor(), POLLIN) || !reader.GetLocalAddress(readerAddress))
            return -1;
        sockaddr_in peer = {};
        socklen_t length = sizeof(peer);
        const int sender =
            accept4(listener.GetDescriptor(), reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (sender >= 0 && (peer.sin_addr.s_addr != readerAddress.host || peer.sin_port != readerAddress.port))
        {
            Reset(sender);
            return -1;
        }
        return sender;
    }

    bool SendAll(int sender, const std::string& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size())
        {
            const ssize_t now = send(sender, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (now > 0)
                sent += static_cast<size_t>(now);
            else if (now == 0 || (errno != EINTR && (errno != EAGAIN || !WaitFor(sender, POLLOUT))))
                return false;
        }
        return true;
    }
}

namespace FuzzLoopback
{
    SentInput::SentInput(const std::string& bytes) : mSender(-1)
    {
        for (int attempt = 0; attempt < CONNECT_ATTEMPTS; ++attempt)
        {
            if (attempt > 0)
                poll(nullptr, 0, RETRY_DELAY_MS);
            Listener& listener = RunListener();
            if (!listener.Open())
                continue;
            mReader = TcpSocket::Connect(listener.GetAddress());
            if (mReader)
                mSender = AcceptPeerOf(*mReader);
            if (mSender >= 0 && mReader->WaitUntil(TcpSocket::WRITABLE, WAIT_MS) &&
                mReader->GetConnectState() == TcpSocket::CONNECTED)
                break;
            if (mSender >= 0)
                Reset(mSender);
            mSender = -1;
            mReader.reset();
            listener.Close();
        }
        if (mSender < 0)
            FuzzHarness::Fail("no loopback connection can be made");
        // The reader meets the end of the connection after the last byte.
        if (!SendAll(mSender, bytes) || shutdown(mSender, SHUT_WR) != 0)
            FuzzHarness::Fail("the loopback connection does not take the input's bytes");
    }

    SentInput::~SentInput()
    {
        Reset(mSender);
    }

    std::unique_ptr<TcpSocket> SentInput::TakeReader()
    {
        return std::move(mReader);
    }
}
