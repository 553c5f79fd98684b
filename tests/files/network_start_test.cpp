#include "file_helpers.h"
#include "laid_out.h"

#include "data_stream/socket_data_stream.h"
#include "support/loopback.h"
#include "support/raw_peer.h"
#include "support/test_paths.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
    // Up to `length` bytes from a raw socket; fewer when it closes first.
    std::string ReceiveRaw(TcpSocket* socket, size_t length)
    {
        std::string bytes;
        RawPeer::Receive(socket, static_cast<int>(length), bytes, 5000);
        return bytes;
    }

    int WordAt(const std::string& bytes, size_t offset)
    {
        unsigned int word = 0;
        for (size_t index = 0; index < 4; ++index)
            word = (word << 8) | static_cast<unsigned char>(bytes[offset + index]);
        return static_cast<int>(word);
    }
}

TEST(NetworkStartTest, TheHostSendsItsSeedAndThenTheWholeMatchInItsLayout)
{
    ScratchWorkingFolder folder("files-host-start");
    const LaidMatch match = FixtureVersusMatch(Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER);
    TestPaths::WriteWholeFile("net.sav", VersusSaveBytes(match));
    LoadedSave host = LoadSave("net.sav");
    ASSERT_TRUE(host.mGame);

    Loopback::NetSession net;
    ASSERT_TRUE(net.IsUp());
    Loopback::SocketPair sockets;
    ASSERT_TRUE(sockets.IsConnected());
    ASSERT_TRUE(host.mGame->SendOverNetwork(new SocketDataStream(sockets.TakeHost())));
    EXPECT_TRUE(host.mGame->IsNetworkGame());
    std::vector<int> hostDraws;
    for (int draw = 0; draw < 8; ++draw)
        hostDraws.push_back(RandomBetween(0, 1000000));

    Words expected;
    LayWholeMatch(expected, match);
    const std::string start = ReceiveRaw(sockets.Guest(), 4 + expected.Bytes().size());
    ASSERT_EQ(start.size(), 4 + expected.Bytes().size());
    EXPECT_EQ(start.substr(4), expected.Bytes());

    // The seed on the wire is the one the host drew from.
    SeedRandom(static_cast<unsigned int>(WordAt(start, 0)));
    for (int draw = 0; draw < 8; ++draw)
        EXPECT_EQ(RandomBetween(0, 1000000), hostDraws[static_cast<size_t>(draw)]) << draw;

    // Nothing follows the start: once the host's match (and with it the
    // connection) is gone, the guest reads the end.
    host.mGame.reset();
    EXPECT_EQ(ReceiveRaw(sockets.Guest(), 1), "");
}

// A start that the other computer could not read back is not sent at all;
// the connection is of no further use.
TEST(NetworkStartTest, AMatchThatCannotBeSentEndsTheConnection)
{
    ScratchWorkingFolder folder("files-unsendable-start");
    std::unique_ptr<Game> host = LoadUnsavableMission();
    ASSERT_TRUE(host);

    Loopback::NetSession net;
    ASSERT_TRUE(net.IsUp());
    Loopback::SocketPair sockets;
    ASSERT_TRUE(sockets.IsConnected());
    EXPECT_FALSE(host->SendOverNetwork(new SocketDataStream(sockets.TakeHost())));
    EXPECT_TRUE(host->IsDisconnected());
    host.reset();
    EXPECT_EQ(ReceiveRaw(sockets.Guest(), 1), "");
}
