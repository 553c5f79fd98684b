#pragma once

#include "data_stream/memory_data_stream.h"
#include "data_stream/socket_data_stream.h"
#include "event_system/event_queue.h"
#include "game/chat_events.h"
#include "game/game.h"
#include "support/game_event_log.h"
#include "support/loopback.h"
#include "support/match_builder.h"
#include "support/shipped_content.h"
#include "support/step_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A command framed as the game itself writes it, on any channel.
template <typename C>
std::string PeerCommand(const C& command, int channel = 0)
{
    MemoryDataStream stream;
    stream.Write(&channel);
    EventQueue::WriteEvent(command, stream);
    return stream.GetBytes();
}

// A chat line of any team, on any channel.
std::string PeerChat(const std::string& text, unsigned int team, int channel = 1);

// The units and the factory of one side.
struct SideUnits
{
    int mFactoryX;
    int mFactoryY;
    UnitId mFront;
    UnitId mSecond;
    UnitId mTruck;
    UnitId mPassenger;
};

// A network match hosted on a loopback connection whose other end the test
// plays by hand, as a hostile computer would: it sends whatever bytes it
// likes, stops in the middle of a message or goes quiet. The host's person
// plays the allies, the peer the axis. Both sides own a factory, a truck
// with a passenger and two infantry, and the fronts touch, so that every
// command the peer could send has a unit, a tile or a neighbour to name.
class HostileHostTest : public ::testing::Test
{
protected:

    HostileHostTest();
    ~HostileHostTest() override;
    void SetUp() override;

    Game& Host() { return *mHost; }
    // The host's end of the connection; the match owns it.
    SocketDataStream& HostStream() { return *mHostStream; }
    TcpSocket* Peer() { return mSockets->Guest(); }

    // Everything a save game would keep of the match: players, statistics,
    // map, units and turn state.
    std::string Snapshot() const;

    // The host's person ends the turn and the peer hears of it.
    void PassTurnToPeer();
    // The peer sends the bytes, and they arrive at the host before its
    // next update.
    void SendFromPeer(const std::string& bytes);
    // The peer hangs up, and the host sees it at its next update.
    void ClosePeer();
    // The peer hangs up behind bytes the host has not yet taken in: it sees
    // the close only once it has read them.
    void ClosePeerBehindFlood() { mSockets->CloseGuest(); }
    // Lets the host read what the peer sent and apply it, over as many
    // updates as messages (each may raise events to be shown first); then
    // the time-out passes, ending a message that never came whole.
    void ReceiveFromPeer(int messageCount);
    // The peer ends its turn well formed; the host must apply it.
    void PeerEndsTurn();

    std::unique_ptr<Game> mHost;
    std::unique_ptr<GameEventLog> mLog;
    std::vector<ChatEvent::Say> mChatLines;
    StepClock mClock;
    SideUnits mAllies;
    SideUnits mAxis;

private:
    class ChatLines;

    Loopback::NetSession mNet;
    std::unique_ptr<Loopback::SocketPair> mSockets;
    SocketDataStream* mHostStream = nullptr;
    std::unique_ptr<ChatLines> mChat;
};
