#include "data_stream/socket_data_stream.h"
#include "streams/hex_bytes.h"
#include "support/loopback.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
    // Short enough that the stall tests finish quickly, long enough that a
    // busy machine never mistakes a live peer for a stalled one.
    const int TEST_STALL_TIME_OUT_MS = 300;

    // A socket stream on the guest side, and the raw host socket acting as
    // the peer.
    class SocketDataStreamTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(mNet.IsUp());
            mPair = std::make_unique<Loopback::SocketPair>();
            ASSERT_TRUE(mPair->IsConnected());
            mStream = std::make_unique<SocketDataStream>(mPair->TakeGuest());
            ASSERT_TRUE(mStream->IsGood());
        }

        void TearDown() override
        {
            mStream.reset();
            mPair.reset();
        }

        TCPsocket Peer() const { return mPair->Host(); }

        void PeerSends(const std::string& bytes)
        {
            ASSERT_TRUE(Loopback::SendAll(Peer(), bytes.data(), static_cast<int>(bytes.size())));
        }

        // Gives up after a few seconds without data, so that a test that
        // expects more bytes than were sent fails instead of hanging.
        std::string PeerReceives(int length)
        {
            std::string bytes(static_cast<size_t>(length), '\0');
            SDLNet_SocketSet set = SDLNet_AllocSocketSet(1);
            SDLNet_TCP_AddSocket(set, Peer());
            int total = 0;
            while (total < length && SDLNet_CheckSockets(set, 3000) > 0)
            {
                const int received = SDLNet_TCP_Recv(Peer(), &bytes[static_cast<size_t>(total)], length - total);
                if (received <= 0)
                    break;
                total += received;
            }
            SDLNet_FreeSocketSet(set);
            bytes.resize(static_cast<size_t>(total));
            return bytes;
        }

        Loopback::NetSession mNet;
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
        EXPECT_EQ(ToHex(PeerReceives(19)), "FF FF FF FE 00 00 00 01 00 00 00 03 61 62 63 3F 80 00 00");
    }

    TEST_F(SocketDataStreamTest, ValuesAreReadFromExactBytes)
    {
        PeerSends(HexBytes("00 00 00 2A 00 00 01 00 00 00 00 03 61 00 62 C0 20 00 00"));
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
    }

    TEST_F(SocketDataStreamTest, IsDataReadyOnlyOnceSomethingArrived)
    {
        EXPECT_FALSE(mStream->IsDataReady());
        PeerSends("x");
        // Loopback delivery is immediate, but give the system a moment.
        bool ready = false;
        for (int attempt = 0; attempt < 100 && !ready; ++attempt)
        {
            ready = mStream->IsDataReady();
            if (!ready)
                SDL_Delay(10);
        }
        EXPECT_TRUE(ready);
        char byte = 0;
        mStream->Read(&byte, 1);
        EXPECT_EQ(byte, 'x');
        EXPECT_FALSE(mStream->IsDataReady());
    }

    TEST_F(SocketDataStreamTest, ReadWaitsForAMessageThatArrivesInPieces)
    {
        std::thread sender([this] {
            Loopback::SendAll(Peer(), "abc", 3);
            SDL_Delay(50);
            Loopback::SendAll(Peer(), "defgh", 5);
        });
        char data[8] = {};
        mStream->Read(data, 8);
        sender.join();
        EXPECT_EQ(std::string(data, 8), "abcdefgh");
        EXPECT_TRUE(mStream->IsGood());
    }

    TEST_F(SocketDataStreamTest, StallTimeOutCountsFromTheLastProgressNotTheStart)
    {
        // Twelve bytes, one every 250 ms: the whole read takes half as long
        // again as the time-out, while each wait stays far below it, so a
        // sender thread that a busy machine holds back still keeps in time.
        mStream->SetStallTimeOut(2000);
        std::thread sender([this] {
            for (char c : std::string("abcdefghijkl"))
            {
                SDL_Delay(250);
                Loopback::SendAll(Peer(), &c, 1);
            }
        });
        char data[12] = {};
        mStream->Read(data, 12);
        sender.join();
        EXPECT_EQ(std::string(data, 12), "abcdefghijkl");
        EXPECT_TRUE(mStream->IsGood());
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
        EXPECT_EQ(data[0], 'z');
    }

    TEST_F(SocketDataStreamTest, PeerClosingMidWordFailsTheReadAndKeepsTheValue)
    {
        PeerSends(HexBytes("00 00"));
        mPair->CloseHost();
        int number = 17;
        ::testing::internal::CaptureStdout();
        mStream->Read(&number);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(number, 17);
        EXPECT_FALSE(mStream->IsGood());
        EXPECT_TRUE(mStream->HadShortRead());
        EXPECT_EQ(printed.rfind("socket recv failed\nSDLNet_GetError(): ", 0), 0u) << printed;
        EXPECT_NE(printed.find("\nlength = 4\ntotalBytesReceived = 2\nbytesReceived = 0\n"), std::string::npos)
            << printed;
    }

    TEST_F(SocketDataStreamTest, SendingToAClosedPeerFailsWithItsLines)
    {
        mPair->CloseHost();
        // The first bytes may still leave before the system learns that the
        // peer is gone; the failure must come soon after.
        char data[4] = {1, 2, 3, 4};
        std::string printed;
        for (int attempt = 0; attempt < 100 && mStream->IsGood(); ++attempt)
        {
            ::testing::internal::CaptureStdout();
            mStream->Write(data, 4);
            printed = ::testing::internal::GetCapturedStdout();
            if (mStream->IsGood())
                SDL_Delay(10);
        }
        EXPECT_FALSE(mStream->IsGood());
        EXPECT_EQ(printed, "socket send failed\nlength = 4\ntotalBytesSent = 0\nbytesSent = 0\n");
    }

    TEST_F(SocketDataStreamTest, FailedStreamMovesNoMoreBytes)
    {
        mStream->Fail();
        EXPECT_FALSE(mStream->IsGood());
        PeerSends(HexBytes("00 00 00 09"));
        int number = 3;
        ::testing::internal::CaptureStdout();
        mStream->Read(&number);
        mStream->Write(&number);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(number, 3);
        EXPECT_TRUE(mStream->HadShortRead());
        EXPECT_FALSE(mStream->IsGood());
    }

    TEST_F(SocketDataStreamTest, PeerThatStopsHalfWayThroughAWordFailsTheReadAfterTheTimeOut)
    {
        mStream->SetStallTimeOut(TEST_STALL_TIME_OUT_MS);
        PeerSends(HexBytes("00 00"));
        int number = 17;
        ::testing::internal::CaptureStdout();
        mStream->Read(&number);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(number, 17);
        EXPECT_FALSE(mStream->IsGood());
        EXPECT_TRUE(mStream->HadShortRead());
        EXPECT_EQ(printed, "socket recv timed out\nlength = 4\ntotalBytesReceived = 2\n");
    }

    TEST_F(SocketDataStreamTest, PeerThatStopsReadingFailsTheWriteAfterTheTimeOut)
    {
        mStream->SetStallTimeOut(TEST_STALL_TIME_OUT_MS);
        // Far more than the system buffers of both ends can hold while the
        // peer reads nothing.
        std::vector<char> data(64 * 1024 * 1024, 'x');
        ::testing::internal::CaptureStdout();
        mStream->Write(data.data(), static_cast<int>(data.size()));
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(mStream->IsGood());
        EXPECT_EQ(printed.rfind("socket send failed\nlength = 67108864\ntotalBytesSent = ", 0), 0u) << printed;
        EXPECT_NE(printed.find("\nbytesSent = 0\n"), std::string::npos) << printed;
    }

    struct SocketDamagedLength
    {
        const char* name;
        const char* bytes;
    };

    TEST_F(SocketDataStreamTest, DamagedStringLengthsFailTheStreamWithoutWaitingForTheBytes)
    {
        const SocketDamagedLength cases[] = {
            {"minus one", "FF FF FF FF"},
            {"bound plus one", "00 10 00 01"},
            {"largest int", "7F FF FF FF"},
        };
        for (const SocketDamagedLength& c : cases)
        {
            SCOPED_TRACE(c.name);
            Loopback::SocketPair pair;
            ASSERT_TRUE(pair.IsConnected());
            SocketDataStream stream(pair.TakeGuest());
            // The default time-out stays: a stream that waited for the
            // promised bytes would hang here for ten seconds per case.
            ASSERT_TRUE(Loopback::SendAll(pair.Host(), HexBytes(c.bytes).data(), 4));
            std::string text = "stale";
            stream.Read(&text);
            EXPECT_EQ(text, "");
            EXPECT_FALSE(stream.IsGood());
        }
    }

    TEST_F(SocketDataStreamTest, NegativeRawLengthFailsTheStream)
    {
        char data[1] = {'q'};
        ::testing::internal::CaptureStdout();
        mStream->Write(data, -1);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_FALSE(mStream->IsGood());
    }

    TEST(SocketDataStreamWithoutSocketTest, NullSocketIsNotGood)
    {
        SocketDataStream stream(nullptr);
        EXPECT_FALSE(stream.IsGood());
        EXPECT_FALSE(stream.IsDataReady());
        int number = 5;
        stream.Read(&number);
        EXPECT_EQ(number, 5);
    }

    TEST(SocketDataStreamWithoutSocketTest, StallTimeOutDefaultsToTenSeconds)
    {
        SocketDataStream stream(nullptr);
        EXPECT_EQ(stream.GetStallTimeOut(), 10000);
        EXPECT_EQ(SocketDataStream::STALL_TIME_OUT_MS, 10000);
    }
}
