/*
 * Builds the hostile-host fixture: a 10 by 8 board with a factory, two infantry and a loaded truck
 * per side, loaded as a match whose allies are local and whose axis is remote. The match is handed
 * the host end of a loopback socket pair. The helpers then play the peer's end by hand:
 * SendFromPeer writes bytes and waits until the host's stream holds them unread, ReceiveFromPeer
 * updates and settles the host, and ClosePeer hangs up. Each helper uses what SetUp made, so it
 * must have run first.
 */
#include "hostile_host.h"

#include "game/map.h"
#include "support/raw_peer.h"

namespace
{
    ::testing::Environment* const shippedTables =
        ::testing::AddGlobalTestEnvironment(new ShippedTablesEnvironment());
}

// Writes down the chat lines the host's chat window would show.
class HostileHostTest::ChatLines : public EventListener<ChatLines>
{
public:
    ChatLines(Game& game, std::vector<ChatEvent::Say>& lines) : mLines(lines)
    {
        ListenToEvent<ChatEvent::Say>(this, game.GetChatEventQueue());
    }

    void ReceiveEvent(const ChatEvent::Say& line) { mLines.push_back(line); }

private:
    // Refers to the fixture's mChatLines, which is declared before mChat and so outlives this
    // listener.
    std::vector<ChatEvent::Say>& mLines;
};

HostileHostTest::HostileHostTest() = default;

HostileHostTest::~HostileHostTest() = default;

void HostileHostTest::SetUp()
{
    ASSERT_TRUE(mNet.IsUp());
    mSockets.reset(new Loopback::SocketPair());
    ASSERT_TRUE(mSockets->IsConnected());

    MatchBuilder board(10, 8);
    Map& map = board.GetMap();
    mAllies.mFactoryX = 1;
    mAllies.mFactoryY = 2;
    mAxis.mFactoryX = 8;
    mAxis.mFactoryY = 5;
    for (const SideUnits* side : {&mAllies, &mAxis})
        map.SetTerrainType(side->mFactoryX, side->mFactoryY, TERRAIN_TYPE_FACTORY);
    map.SetOwner(mAllies.mFactoryX, mAllies.mFactoryY, TEAM_ALLIES);
    map.SetOwner(mAxis.mFactoryX, mAxis.mFactoryY, TEAM_AXIS);
    // The allied front at (3,3) and the axis front at (4,3) stand next to each other, so attacks
    // and merges have a neighbour to name.
    mAllies.mFront = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 3);
    mAllies.mSecond = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 4);
    mAllies.mTruck = board.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 2, 5);
    mAllies.mPassenger = board.AddCargo(UNIT_TYPE_INFANTRY, mAllies.mTruck);
    mAxis.mFront = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 3);
    mAxis.mSecond = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 4);
    mAxis.mTruck = board.AddUnit(UNIT_TYPE_TRUCK, TEAM_AXIS, 6, 5);
    mAxis.mPassenger = board.AddCargo(UNIT_TYPE_INFANTRY, mAxis.mTruck);
    board.SetMoney(TEAM_ALLIES, 5000);
    board.SetMoney(TEAM_AXIS, 5000);
    mHost = board.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER);
    ASSERT_TRUE(mHost);
    mLog.reset(new GameEventLog(*mHost));
    mChat.reset(new ChatLines(*mHost, mChatLines));

    mHostStream = new SocketDataStream(mSockets->TakeHost());
    // The stream's time-outs follow the test's step clock rather than real time, so tests can move
    // time on at will.
    mHostStream->SetClock(mClock.Get());
    ASSERT_TRUE(mHost->SendOverNetwork(mHostStream));
    Settle(*mHost, *mLog);
    ASSERT_EQ(mHost->GetCurrentTeam(), TEAM_ALLIES);
    ASSERT_EQ(mHost->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
    // The peer takes in the start; what it holds is not under test here.
    ASSERT_FALSE(RawPeer::Drain(Peer(), 100).empty());
}

std::string HostileHostTest::Snapshot() const
{
    MemoryDataStream stream;
    mHost->SavePlayers(stream);
    mHost->SaveMapUnitAndGamestate(stream);
    return stream.GetBytes();
}

void HostileHostTest::PassTurnToPeer()
{
    mHost->AddCommand(GameCommand::EndTurn());
    Settle(*mHost, *mLog);
    ASSERT_EQ(mHost->GetCurrentTeam(), TEAM_AXIS);
    std::string echoed;
    // Reads exactly as many bytes as the framed EndTurn takes, then checks they match
    // PeerCommand's framing.
    ASSERT_TRUE(RawPeer::Receive(Peer(), 13, echoed));
    ASSERT_EQ(echoed, PeerCommand(GameCommand::EndTurn()));
}

void HostileHostTest::SendFromPeer(const std::string& bytes)
{
    // Counting the unread bytes first makes the wait end only once these bytes have arrived on top
    // of any backlog.
    const size_t unread = mHostStream->GetUnreadCount();
    ASSERT_TRUE(Loopback::SendAll(Peer(), bytes.data(), static_cast<int>(bytes.size())));
    ASSERT_TRUE(Loopback::AwaitUnread(*mHostStream, unread + bytes.size()));
}

void HostileHostTest::ClosePeer()
{
    mSockets->CloseGuest();
    ASSERT_TRUE(Loopback::AwaitPeerClose(*mHostStream));
}

void HostileHostTest::ReceiveFromPeer(int messageCount)
{
    // Commands wait behind the events that earlier ones raised, so the
    // host also settles after each read.
    for (int read = 0; read < messageCount; ++read)
    {
        mHost->Update(true);
        Settle(*mHost, *mLog);
    }
    // One more update after a whole time-out ends any message that arrived only in part.
    mClock.Advance(SocketDataStream::TIME_OUT_MS);
    mHost->Update(true);
    Settle(*mHost, *mLog);
}

void HostileHostTest::PeerEndsTurn()
{
    ASSERT_EQ(mHost->GetCurrentTeam(), TEAM_AXIS);
    SendFromPeer(PeerCommand(GameCommand::EndTurn()));
    ReceiveFromPeer(1);
}

std::string PeerChat(const std::string& text, unsigned int team, int channel)
{
    std::string payload = text;
    // The text is cut or padded with zeros to TEXT_SIZE, then the team word follows.
    payload.resize(ChatEvent::Say::TEXT_SIZE, '\0');
    return RawPeer::Message(channel, GlobalGetEventTypeId<ChatEvent::Say>(), sizeof(ChatEvent::Say),
                            payload + RawPeer::Word(team));
}
