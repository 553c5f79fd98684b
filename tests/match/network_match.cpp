/*
 * Runs a match host over a loopback socket pair while the test plays the guest by writing raw
 * bytes to the guest socket. SetUp starts the mission with a remote axis player and hands the host
 * its socket stream. The helpers then feed bytes, wait for them to arrive, and update the host for
 * a fixed number of frames. Host and guest streams share mClock, so time-outs follow the test's
 * clock.
 */
#include "network_match.h"

void NetworkMatchTest::SetUp()
{
    ASSERT_TRUE(mNet.IsUp());
    mSockets.reset(new Loopback::SocketPair());
    ASSERT_TRUE(mSockets->IsConnected());

    mMission = LoadFixtureMission("match/versus.mis");
    ASSERT_TRUE(mMission);
    MatchBuilder block(10, 8);
    block.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
    block.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 6, 5);
    mHost = StartMission(*mMission, Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER, block.BlockBytes());
    ASSERT_TRUE(mHost);
    mHostEvents.reset(new GameEventLog(*mHost));

    mHostStream = new SocketDataStream(mSockets->TakeHost());
    mHostStream->SetClock(mClock.Get());
    ASSERT_TRUE(mHost->SendOverNetwork(mHostStream));
    EXPECT_TRUE(mHost->IsNetworkGame());
    EXPECT_FALSE(mHost->IsDisconnected());
}

SocketDataStream* NetworkMatchTest::TakeGuestStream()
{
    SocketDataStream* stream = new SocketDataStream(mSockets->TakeGuest());
    stream->SetClock(mClock.Get());
    return stream;
}

NetworkMatchTest::Names NetworkMatchTest::SettleHost()
{
    // Commands that are dropped show nothing, so a quiet frame does not
    // mean that nothing is left: run a fixed number of frames.
    for (int frame = 0; frame < 20; ++frame)
        mHost->Update(true);
    return mHostEvents->TakeNames();
}

void NetworkMatchTest::SendFromGuest(const std::string& bytes)
{
    // Waits until the host stream has buffered everything sent, so the next Update sees the whole
    // message rather than part of it.
    const size_t unread = mHostStream->GetUnreadCount();
    ASSERT_TRUE(Loopback::SendAll(Guest(), bytes.data(), static_cast<int>(bytes.size())));
    ASSERT_TRUE(Loopback::AwaitUnread(*mHostStream, unread + bytes.size()));
}

void NetworkMatchTest::CloseGuest()
{
    mSockets->CloseGuest();
    ASSERT_TRUE(Loopback::AwaitPeerClose(*mHostStream));
}

void NetworkMatchTest::PassTurnToGuest()
{
    // Discards the bytes the host sent at the start, so the next read gets the end-of-turn echo.
    mStart = RawPeer::Drain(Guest());
    SettleHost();
    mHost->AddCommand(GameCommand::EndTurn());
    SettleHost();
    ASSERT_EQ(mHost->GetCurrentTeam(), TEAM_AXIS);
    // The guest hears of the end of turn like any other command.
    std::string bytes;
    // 13 bytes: three header words plus the one payload byte of an end-of-turn message.
    ASSERT_TRUE(RawPeer::Receive(Guest(), 13, bytes));
    ASSERT_EQ(bytes, EndTurnMessage());
}

NetworkMatchTest::Names NetworkMatchTest::ReceiveMessages(int messageCount)
{
    // One non-advancing update per message to read, then the usual fixed-frame settle.
    for (int read = 0; read < messageCount; ++read)
        mHost->Update(false);
    return SettleHost();
}

std::string NetworkMatchTest::EndTurnMessage(int channel)
{
    return RawPeer::Message(channel, WireId::END_TURN, 1, std::string(1, '\0'));
}

std::string NetworkMatchTest::ChatMessage(const std::string& text, unsigned int team)
{
    std::string payload = text;
    // The text is padded with zeros or cut to 512 bytes; with the 4-byte team word the payload is
    // 516 bytes.
    payload.resize(512, '\0');
    return RawPeer::Message(1, WireId::CHAT_SAY, 516, payload + RawPeer::Word(team));
}
