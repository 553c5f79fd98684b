/*
 * Tests SocketDataStream over a loopback connection, with the raw host socket standing in for the
 * peer. Bytes come in only when the stream is pumped and wait unread up to a bound, to be read,
 * peeked or put back. Writes keep what the peer does not take at once. Time-outs run on a stepped
 * clock, and each failure prints lines to standard output that the tests capture and match. A
 * failed stream stays failed and moves no more bytes.
 */
#include "data_stream/socket_data_stream.h"
#include "streams/hex_bytes.h"
#include "support/loopback.h"
#include "support/raw_peer.h"
#include "support/step_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
    // A socket stream on the guest side, and the raw host socket acting as
    // the peer. The stream's time-outs run on a clock the test steps.
    class SocketDataStreamTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mPair = std::make_unique<Loopback::SocketPair>();
            ASSERT_TRUE(mPair->IsConnected());
            mStream = std::make_unique<SocketDataStream>(mPair->TakeGuest());
            // With the step clock in place, time passes only when a test calls Advance, so
            // time-outs fall at exact steps.
            mStream->SetClock(mClock.Get());
            ASSERT_TRUE(mStream->IsGood());
        }

        TcpSocket* Peer() const { return mPair->Host(); }

        void PeerSends(const std::string& bytes)
        {
            // The peer's bytes go straight out of the host socket, not through the stream under
            // test.
            ASSERT_TRUE(Loopback::SendAll(Peer(), bytes.data(), static_cast<int>(bytes.size())));
        }

        std::string PeerReceives(int length)
        {
            std::string bytes;
            RawPeer::Receive(Peer(), length, bytes, 3000);
            return bytes;
        }

        // Asserting on this stops a test when the bytes never show up, instead of going on to read
        // from a stream that lacks them.
        bool PumpUntilUnread(size_t count) { return Loopback::AwaitUnread(*mStream, count); }

        StepClock mClock;
        std::unique_ptr<Loopback::SocketPair> mPair;
        std::unique_ptr<SocketDataStream> mStream;
    };

    TEST_F(SocketDataStreamTest, ValuesArriveAtExactBytes)
    {
        int number = -2;
        bool flag = true;
        std::string text = "abc";
        float real = 1.0f;
        mStream->Write(&number);
        mStream->Write(&flag);
        mStream->Write(&text);
        mStream->ReadOrWrite(DataStream::WRITE, &real);
        EXPECT_TRUE(mStream->IsGood());
        EXPECT_EQ(0u, mStream->GetUnsentCount());
        // -2 is FF FF FF FE in big-endian two's complement, true takes a full four bytes as 00 00
        // 00 01, "abc" is its length 3 then 61 62 63, and 1.0f is the IEEE-754 word 3F 80 00 00:
        // 19 bytes in all.
        EXPECT_EQ(ToHex(PeerReceives(19)), "FF FF FF FE 00 00 00 01 00 00 00 03 61 62 63 3F 80 00 00");
    }

    TEST_F(SocketDataStreamTest, ValuesAreReadFromExactBytes)
    {
        // 42 is 00 00 00 2A; the bool word 00 00 01 00 must read as false; the string has length 3
        // and bytes 61 00 62 yet reads as "a", with all three consumed; C0 20 00 00 is -2.5f.
        PeerSends(HexBytes("00 00 00 2A 00 00 01 00 00 00 00 03 61 00 62 C0 20 00 00"));
        ASSERT_TRUE(PumpUntilUnread(19));
        int number = 0;
        bool flag = true;
        std::string text;
        float real = 0.0f;
        mStream->Read(&number);
        mStream->Read(&flag);
        mStream->Read(&text);
        mStream->ReadOrWrite(DataStream::READ, &real);
        EXPECT_EQ(number, 42);
        EXPECT_FALSE(flag);
        EXPECT_EQ(text, "a");
        EXPECT_EQ(real, -2.5f);
        EXPECT_TRUE(mStream->IsGood());
        EXPECT_FALSE(mStream->HadShortRead());
        EXPECT_EQ(0u, mStream->GetUnreadCount());
    }

    TEST_F(SocketDataStreamTest, AMessageInPiecesIsWholeOnlyOnceItsLastPieceCame)
    {
        PeerSends("abc");
        ASSERT_TRUE(PumpUntilUnread(3));
        // Three of eight bytes is not yet a whole message, and an incomplete one is no failure
        // while its time-out has not passed.
        EXPECT_FALSE(mStream->HasArrived(8));
        EXPECT_TRUE(mStream->IsGood());
        PeerSends("defgh");
        ASSERT_TRUE(PumpUntilUnread(8));
        ASSERT_TRUE(mStream->HasArrived(8));
        char peeked[3] = {};
        // Peek copies without consuming: the read below still starts at "a".
        mStream->Peek(peeked, 3);
        EXPECT_EQ(std::string(peeked, 3), "abc");
        char data[8] = {};
        mStream->Read(data, 8);
        EXPECT_EQ(std::string(data, 8), "abcdefgh");
        EXPECT_TRUE(mStream->IsGood());
    }

    // A message is given up once the time-out has passed since its first
    // byte came, however its later bytes trickle in: a peer that sends one
    // byte at a time cannot keep the match waiting for ever.
    TEST_F(SocketDataStreamTest, TheTimeOutCountsFromTheFirstByteNotTheLast)
    {
        mStream->SetTimeOut(1000);
        // Each check comes one step after its byte, so the first byte is 300, 600, 900 and then
        // 1200 ms old at the checks; counted from the latest byte the age would never pass 300 and
        // the loop would end without a failure.
        const int stepMs = 300;
        bool failedInTime = false;
        for (char byte : std::string("abcdefgh"))
        {
            PeerSends(std::string(1, byte));
            // The stream keeps every earlier byte unread, so one more than it holds waits for just
            // the byte sent now.
            ASSERT_TRUE(PumpUntilUnread(mStream->GetUnreadCount() + 1));
            mClock.Advance(stepMs);
            ::testing::internal::CaptureStdout();
            const bool whole = mStream->HasArrived(12);
            const std::string printed = ::testing::internal::GetCapturedStdout();
            EXPECT_FALSE(whole);
            if (!mStream->IsGood())
            {
                // The fourth byte came 900 ms after the first; the clock now
                // stands 1200 ms after it.
                EXPECT_EQ(mStream->GetUnreadCount(), 4u);
                EXPECT_EQ(printed, "socket recv timed out\nlength = 12\ntotalBytesReceived = 4\n");
                failedInTime = true;
                break;
            }
            // No line is printed while the message is still within its time.
            EXPECT_EQ(printed, "");
        }
        EXPECT_TRUE(failedInTime);
        EXPECT_FALSE(mStream->IsGood());
    }

    TEST_F(SocketDataStreamTest, ASilentPeerIsNoFault)
    {
        // A hundred full time-outs pass with nothing sent; with no first byte there is no message
        // whose time could run out.
        for (int frame = 0; frame < 100; ++frame)
        {
            mStream->Pump();
            EXPECT_FALSE(mStream->HasArrived(12));
            mClock.Advance(SocketDataStream::TIME_OUT_MS);
        }
        EXPECT_TRUE(mStream->IsGood());
    }

    TEST_F(SocketDataStreamTest, BytesThatCameBeforeThePeerClosedAreStillRead)
    {
        PeerSends("abcd");
        mPair->CloseHost();
        // The close must have been seen before the checks below, so the four bytes are known to
        // have come ahead of it.
        ASSERT_TRUE(Loopback::AwaitPeerClose(*mStream));
        ASSERT_TRUE(mStream->HasArrived(4));
        char data[4] = {};
        mStream->Read(data, 4);
        EXPECT_EQ(std::string(data, 4), "abcd");
        EXPECT_TRUE(mStream->IsGood());
        // Nothing more can come.
        ::testing::internal::CaptureStdout();
        // Asking for a byte that can no longer come fails at once, with the recv failure lines,
        // and no clock step is needed.
        EXPECT_FALSE(mStream->HasArrived(1));
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(mStream->IsGood());
        // The SDLNet error text varies, so only the first line is matched as a prefix (rfind at 0)
        // and the counts as a substring.
        EXPECT_EQ(printed.rfind("socket recv failed\nSDLNet_GetError(): ", 0), 0u) << printed;
        EXPECT_NE(printed.find("\nlength = 1\ntotalBytesReceived = 0\nbytesReceived = 0\n"), std::string::npos)
            << printed;
    }

    TEST_F(SocketDataStreamTest, AReadOfBytesThatHaveNotComeFailsAtOnceAndKeepsTheValue)
    {
        PeerSends(HexBytes("00 00"));
        ASSERT_TRUE(PumpUntilUnread(2));
        int number = 17;
        ::testing::internal::CaptureStdout();
        // Unlike the memory stream, a socket read that is short of bytes fails the stream as well
        // as raising the short-read flag; 2 of the 4 bytes had come and number keeps 17.
        mStream->Read(&number);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(number, 17);
        EXPECT_FALSE(mStream->IsGood());
        EXPECT_TRUE(mStream->HadShortRead());
        EXPECT_NE(printed.find("\nlength = 4\ntotalBytesReceived = 2\nbytesReceived = 0\n"), std::string::npos)
            << printed;
    }

    TEST_F(SocketDataStreamTest, TheUnreadBytesAreBoundedAndTheRestWaitsInTheConnection)
    {
        // More than the stream keeps: the peer's send stops while the
        // stream's share sits unread, and goes on as it is read.
        const size_t total = SocketDataStream::MAX_UNREAD_BYTES * 3;
        std::string sent(total, '\0');
        for (size_t i = 0; i < total; ++i)
            sent[i] = static_cast<char>(i * 7);
        size_t peerSent = 0;
        std::string received;
        for (int frame = 0; frame < 10000 && received.size() < total; ++frame)
        {
            // Send may take fewer bytes than offered, or none once the connection is full;
            // peerSent marks where the next frame goes on.
            const long now = Peer()->Send(sent.data() + peerSent, total - peerSent);
            ASSERT_GE(now, 0);
            peerSent += static_cast<size_t>(now);
            mStream->Pump();
            // The bound holds after every pump, even while the peer still has bytes waiting to go.
            EXPECT_LE(mStream->GetUnreadCount(), SocketDataStream::MAX_UNREAD_BYTES);
            // Read only every other frame, so that the bound is met.
            if (frame % 2 == 1)
                received += mStream->TakeUnread();
            else
                mStream->WaitForBytes(1);
        }
        EXPECT_TRUE(received == sent) << received.size();
        EXPECT_TRUE(mStream->IsGood());
    }

    TEST_F(SocketDataStreamTest, PutBackBytesAreReadFirst)
    {
        PeerSends("cd");
        ASSERT_TRUE(PumpUntilUnread(2));
        // Put-back bytes go ahead of what is already unread, and TakeUnread hands over everything
        // and leaves nothing.
        mStream->PutBack("ab");
        EXPECT_EQ(mStream->TakeUnread(), "abcd");
        EXPECT_EQ(mStream->GetUnreadCount(), 0u);
    }

    TEST_F(SocketDataStreamTest, ZeroLengthTransferDoesNothingEvenOnABrokenConnection)
    {
        mPair->CloseHost();
        char data[1] = {'z'};
        ::testing::internal::CaptureStdout();
        mStream->Read(data, 0);
        mStream->Write(data, 0);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(mStream->IsGood());
        // Zero-byte transfers print nothing, leave the stream good and leave data unwritten even
        // though the peer is closed.
        EXPECT_EQ(data[0], 'z');
    }

    TEST_F(SocketDataStreamTest, SendingToAClosedPeerFailsWithItsLines)
    {
        mPair->CloseHost();
        // The first bytes may still leave before the system learns that the
        // peer is gone; the failure must come soon after.
        char data[4] = {1, 2, 3, 4};
        std::string printed;
        // Each attempt that leaves the stream good waits briefly so the close can reach this end;
        // if it never does, the cap of 100 attempts ends the loop and the checks below fail.
        for (int attempt = 0; attempt < 100 && mStream->IsGood(); ++attempt)
        {
            ::testing::internal::CaptureStdout();
            mStream->Write(data, 4);
            printed = ::testing::internal::GetCapturedStdout();
            if (mStream->IsGood())
                mStream->WaitForBytes(10);
        }
        EXPECT_FALSE(mStream->IsGood());
        // printed holds only the last attempt's output, the one that failed, with none of its four
        // bytes sent.
        EXPECT_EQ(printed, "socket send failed\nlength = 4\ntotalBytesSent = 0\nbytesSent = 0\n");
    }

    TEST_F(SocketDataStreamTest, FailedStreamMovesNoMoreBytes)
    {
        // Once failed, pumping, reading and writing print nothing: the read leaves 3 and only sets
        // the short-read flag, and the write leaves nothing unsent.
        mStream->Fail();
        EXPECT_FALSE(mStream->IsGood());
        PeerSends(HexBytes("00 00 00 09"));
        int number = 3;
        ::testing::internal::CaptureStdout();
        mStream->Pump();
        mStream->Read(&number);
        mStream->Write(&number);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(number, 3);
        EXPECT_TRUE(mStream->HadShortRead());
        EXPECT_FALSE(mStream->IsGood());
        EXPECT_EQ(mStream->GetUnsentCount(), 0u);
    }

    // Writes never wait: what the peer does not take waits in the stream,
    // and fails it once it has waited for the time-out.
    TEST_F(SocketDataStreamTest, APeerThatStopsReadingFailsTheWriteAfterTheTimeOut)
    {
        // Far more than the system buffers of both ends can hold while the
        // peer reads nothing.
        std::vector<char> data(64 * 1024 * 1024, 'x');
        // 64 MiB is 67108864 bytes, the length the time-out message reports.
        mStream->Write(data.data(), static_cast<int>(data.size()));
        EXPECT_TRUE(mStream->IsGood());
        const size_t unsent = mStream->GetUnsentCount();
        EXPECT_GT(unsent, 0u);
        // One millisecond short of the time-out the write still stands and the next millisecond
        // fails it, so the failure falls at exactly TIME_OUT_MS on this clock.
        mClock.Advance(SocketDataStream::TIME_OUT_MS - 1);
        mStream->Pump();
        EXPECT_TRUE(mStream->IsGood());
        mClock.Advance(1);
        ::testing::internal::CaptureStdout();
        mStream->Pump();
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(mStream->IsGood());
        EXPECT_EQ(printed.rfind("socket send timed out\nlength = 67108864\ntotalBytesSent = ", 0), 0u) << printed;
    }

    TEST_F(SocketDataStreamTest, WrittenBytesLeaveInOrderAsThePeerReads)
    {
        std::string sent;
        // The values cycle every 251 bytes, which does not divide the 3 MiB split, so a chunk sent
        // twice, dropped or out of order shows in the comparison.
        for (int i = 0; i < 4 * 1024 * 1024; ++i)
            sent.push_back(static_cast<char>(i % 251));
        mStream->Write(&sent[0], 3 * 1024 * 1024);
        // The second write waits behind what is left of the first; the bytes must still leave in
        // order.
        mStream->Write(&sent[3 * 1024 * 1024], 1024 * 1024);
        std::string received;
        for (int frame = 0; frame < 10000 && received.size() < sent.size(); ++frame)
        {
            mStream->Pump();
            char buffer[64 * 1024];
            const long now = Peer()->Receive(buffer, sizeof(buffer));
            ASSERT_GE(now, 0);
            received.append(buffer, static_cast<size_t>(now));
            if (now == 0)
                Peer()->WaitUntil(TcpSocket::READABLE, 1);
        }
        EXPECT_TRUE(received == sent) << received.size();
        EXPECT_EQ(mStream->GetUnsentCount(), 0u);
        EXPECT_TRUE(mStream->IsGood());
    }

    struct SocketDamagedLength
    {
        const char* name;
        const char* bytes;
    };

    TEST_F(SocketDataStreamTest, DamagedStringLengthsFailTheStreamWithoutWaitingForTheBytes)
    {
        // Only the four length bytes are sent: each of these lengths is rejected from the prefix
        // alone, without waiting for text that never comes.
        const SocketDamagedLength cases[] = {
            {"minus one", "FF FF FF FF"},
            {"bound plus one", "00 10 00 01"},
            {"largest int", "7F FF FF FF"},
        };
        for (const SocketDamagedLength& c : cases)
        {
            SCOPED_TRACE(c.name);
            // A fresh pair for each case, since a stream failed by one case would stay failed for
            // the next.
            Loopback::SocketPair pair;
            ASSERT_TRUE(pair.IsConnected());
            SocketDataStream stream(pair.TakeGuest());
            ASSERT_TRUE(Loopback::SendAll(pair.Host(), HexBytes(c.bytes).data(), 4));
            ASSERT_TRUE(Loopback::AwaitUnread(stream, 4));
            std::string text = "stale";
            ::testing::internal::CaptureStdout();
            stream.Read(&text);
            ::testing::internal::GetCapturedStdout();
            EXPECT_EQ(text, "");
            EXPECT_FALSE(stream.IsGood());
        }
    }

    TEST_F(SocketDataStreamTest, NegativeRawLengthFailsTheStream)
    {
        char data[1] = {'q'};
        ::testing::internal::CaptureStdout();
        // A negative length fails the stream without printing any of the send-failure lines.
        mStream->Write(data, -1);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_FALSE(mStream->IsGood());
    }

    TEST(SocketDataStreamWithoutSocketTest, NullSocketIsNotGood)
    {
        SocketDataStream stream(nullptr);
        EXPECT_FALSE(stream.IsGood());
        // A stream without a socket pumps nothing, never reports a message as arrived, and leaves
        // read targets as they were.
        EXPECT_EQ(stream.Pump(), 0u);
        EXPECT_FALSE(stream.HasArrived(1));
        int number = 5;
        stream.Read(&number);
        EXPECT_EQ(number, 5);
    }

    TEST(SocketDataStreamWithoutSocketTest, TimeOutDefaultsToTenSeconds)
    {
        SocketDataStream stream(nullptr);
        EXPECT_EQ(stream.GetTimeOut(), 10000);
        EXPECT_EQ(SocketDataStream::TIME_OUT_MS, 10000);
    }
}
