#pragma once

#include "chat_recorder.h"
#include "support/game_event_log.h"
#include "support/match_builder.h"
#include "support/raw_peer.h"

#include "data_stream/socket_data_stream.h"
#include "support/loopback.h"
#include "support/step_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A hosted network match on a loopback connection. The host's person plays
// the allies (team 0); the guest side of the connection is left to the test,
// either raw or as a second match.
class NetworkMatchTest : public ::testing::Test
{
protected:
    typedef std::vector<std::string> Names;

    void SetUp() override;

    // The host's match, already sent over the connection.
    Game& Host() { return *mHost; }
    GameEventLog& HostEvents() { return *mHostEvents; }
    TcpSocket* Guest() { return mSockets->Guest(); }
    SocketDataStream* TakeGuestStream();

    // Updates the host until it has surely applied and shown everything.
    Names SettleHost();
    // Sends raw bytes from the guest side; they reach the host before its
    // next update.
    void SendFromGuest(const std::string& bytes);
    // The guest side hangs up; the host sees it at its next update.
    void CloseGuest();
    // The guest's turn: the host's person ends theirs.
    void PassTurnToGuest();
    // Updates the host over as many frames as messages, then settles it.
    Names ReceiveMessages(int messageCount);

    static std::string EndTurnMessage(int channel = 0);
    static std::string ChatMessage(const std::string& text, unsigned int team);

    // The clock of both sides' time-outs.
    StepClock mClock;
    Loopback::NetSession mNet;
    std::unique_ptr<Loopback::SocketPair> mSockets;
    std::unique_ptr<MissionInfo> mMission;
    std::unique_ptr<Game> mHost;
    // The host's end of the connection; the match owns it.
    SocketDataStream* mHostStream = nullptr;
    std::unique_ptr<GameEventLog> mHostEvents;
    // The bytes of the network start, as the guest received them.
    std::string mStart;
};
