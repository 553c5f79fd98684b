#include "network_match.h"

// The other computer may send anything. Whatever it sends, the match either
// drops the message or ends the connection, and goes on sound.

namespace
{
    std::string CreateUnitMessage()
    {
        return RawPeer::Message(0, WireId::CREATE_UNIT, 16,
                                RawPeer::Word(UNIT_TYPE_TANK) + RawPeer::Word(1) + RawPeer::Word(4) +
                                    RawPeer::Word(4));
    }

    std::string DestroyUnitMessage()
    {
        return RawPeer::Message(0, WireId::DESTROY_UNIT, 8, RawPeer::Word(0) + RawPeer::Word(1));
    }
}

TEST_F(NetworkMatchTest, ACommandFromThePeerOutOfItsTurnIsDropped)
{
    mStart = RawPeer::Drain(Guest());
    SettleHost();
    SendFromGuest(EndTurnMessage());
    EXPECT_EQ(ReceiveMessages(1), Names());
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_ALLIES);

    // The host's own end of turn is applied as ever, and only once.
    Host().AddCommand(GameCommand::EndTurn());
    EXPECT_EQ(SettleHost(), Names({"TurnReady", "TurnStarted"}));
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_AXIS);
    EXPECT_EQ(SettleHost(), Names());
    EXPECT_FALSE(Host().IsDisconnected());
}

TEST_F(NetworkMatchTest, ACommandQueuedBehindTheLastCommandOfTheHostsTurnIsJudgedInTheGuestsTurn)
{
    mStart = RawPeer::Drain(Guest());
    SettleHost();
    // The guest answers the end of turn before the host has applied it: the
    // host's command is still waiting behind an event.
    Host().AddCommand(GameCommand::EndTurn());
    SendFromGuest(EndTurnMessage());
    Host().Update(false);
    EXPECT_EQ(SettleHost(), Names({"TurnReady", "TurnStarted", "TurnReady", "TurnStarted"}));
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_EQ(Host().GetCurrentTurnNumber(), 2);
}

struct EditorCommandCase
{
    const char* mName;
    std::string (*mMessage)();
};

class EditorCommandTest : public NetworkMatchTest, public ::testing::WithParamInterface<EditorCommandCase>
{
};

// The map editor's commands never travel; one that arrives is dropped as it
// is read, so the end of turn behind it is the first command applied.
TEST_P(EditorCommandTest, IsDroppedOnArrivalEvenInThePeersTurn)
{
    PassTurnToGuest();
    SendFromGuest(GetParam().mMessage() + EndTurnMessage());
    Host().Update(false);
    Host().Update(false);
    Host().Update(true);
    EXPECT_EQ(HostEvents().TakeNames(), Names({"TurnReady"}));
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_FALSE(Host().IsDisconnected());
}

INSTANTIATE_TEST_SUITE_P(Commands, EditorCommandTest,
                         ::testing::Values(EditorCommandCase{"CreateUnit", CreateUnitMessage},
                                           EditorCommandCase{"DestroyUnit", DestroyUnitMessage}),
                         [](const ::testing::TestParamInfo<EditorCommandCase>& info) { return info.param.mName; });

struct DroppedMessageCase
{
    const char* mName;
    std::string mMessage;
};

class DroppedMessageTest : public NetworkMatchTest, public ::testing::WithParamInterface<DroppedMessageCase>
{
};

// Each of these is read to its end and dropped; the end of turn sent right
// after it is read from its first byte and applied, once.
TEST_P(DroppedMessageTest, IsConsumedWholeAndTheNextMessageStillArrives)
{
    PassTurnToGuest();
    ChatRecorder chat(Host());
    SendFromGuest(GetParam().mMessage + EndTurnMessage());
    EXPECT_EQ(ReceiveMessages(2), Names({"TurnReady", "TurnStarted"}));
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_EQ(Host().GetCurrentTurnNumber(), 2);
    EXPECT_TRUE(chat.GetLines().empty());
    EXPECT_FALSE(Host().IsDisconnected());
}

INSTANTIATE_TEST_SUITE_P(
    Messages, DroppedMessageTest,
    ::testing::Values(
        DroppedMessageCase{"CommandOnChannel5", RawPeer::Message(5, WireId::END_TURN, 1, std::string(1, '\0'))},
        DroppedMessageCase{"ChannelMinus1", RawPeer::Message(-1, WireId::END_TURN, 1, std::string(1, '\0'))},
        DroppedMessageCase{"SizeOfAnotherCommand",
                           RawPeer::Message(0, WireId::MOVE_UNIT, 8, RawPeer::Word(1) + RawPeer::Word(2))},
        DroppedMessageCase{"UnknownTypeId", RawPeer::Message(0, 0x12345678, 4, RawPeer::Word(0))},
        DroppedMessageCase{"ChatOnTheCommandChannel",
                           RawPeer::Message(0, WireId::CHAT_SAY, 516, std::string(512, 'a') + RawPeer::Word(0))},
        DroppedMessageCase{"CommandOnTheChatChannel", RawPeer::Message(1, WireId::END_TURN, 1, std::string(1, '\0'))},
        DroppedMessageCase{"ChatOfTeam2", RawPeer::Message(1, WireId::CHAT_SAY, 516, std::string(512, '\0') +
                                                                                         RawPeer::Word(2))},
        DroppedMessageCase{"ChatOfTeamMinus1",
                           RawPeer::Message(1, WireId::CHAT_SAY, 516, std::string(512, 'x') + RawPeer::Word(~0u))},
        DroppedMessageCase{"EmptyPayload", RawPeer::Message(0, WireId::END_TURN, 0, "")}),
    [](const ::testing::TestParamInfo<DroppedMessageCase>& info) { return info.param.mName; });

TEST_F(NetworkMatchTest, AChatTextIsCutAtItsFirstZeroByteAndAt511Characters)
{
    mStart = RawPeer::Drain(Guest());
    ChatRecorder chat(Host());
    std::string zeroInside = std::string("short") + '\0' + std::string(506, 'z');
    SendFromGuest(RawPeer::Message(1, WireId::CHAT_SAY, 516, zeroInside + RawPeer::Word(1)));
    SendFromGuest(RawPeer::Message(1, WireId::CHAT_SAY, 516, std::string(512, 'n') + RawPeer::Word(0)));
    ReceiveMessages(2);
    ASSERT_EQ(chat.GetLines().size(), 2u);
    EXPECT_EQ(chat.GetLines()[0].mText, "short");
    EXPECT_EQ(chat.GetLines()[1].mText, std::string(511, 'n'));
    EXPECT_EQ(chat.GetLines()[1].mTeam, TEAM_ALLIES);
}

struct BrokenSizeCase
{
    const char* mName;
    unsigned int mSize;
};

class BrokenSizeTest : public NetworkMatchTest, public ::testing::WithParamInterface<BrokenSizeCase>
{
};

// A size out of bounds cannot be skipped: the connection ends, nothing is
// queued, and the match goes on without the other computer.
TEST_P(BrokenSizeTest, EndsTheConnection)
{
    PassTurnToGuest();
    SendFromGuest(RawPeer::Word(0) + RawPeer::Word(WireId::END_TURN) + RawPeer::Word(GetParam().mSize) +
                  std::string(1, '\0') + EndTurnMessage());
    EXPECT_EQ(ReceiveMessages(3), Names());
    EXPECT_TRUE(Host().IsDisconnected());
    EXPECT_TRUE(Host().IsNetworkGame());
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_AXIS);

    // Local commands are still applied.
    Host().AddCommand(GameCommand::EndTurn());
    EXPECT_EQ(SettleHost(), Names({"TurnReady", "TurnStarted"}));
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_ALLIES);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BrokenSizeTest,
                         ::testing::Values(BrokenSizeCase{"Size600", 600}, BrokenSizeCase{"Size517", 517},
                                           BrokenSizeCase{"SizeMinus1", 0xFFFFFFFF},
                                           BrokenSizeCase{"SizeHuge", 0x7FFFFFFF}),
                         [](const ::testing::TestParamInfo<BrokenSizeCase>& info) { return info.param.mName; });

TEST_F(NetworkMatchTest, APeerThatStopsInsideAMessageEndsTheConnection)
{
    PassTurnToGuest();
    // The channel and half of the type id, then silence with the
    // connection held open.
    SendFromGuest(RawPeer::Word(0) + RawPeer::Word(WireId::END_TURN).substr(0, 2));
    Host().Update(true);
    // The rest may still come until the time-out has passed since the
    // message began.
    mClock.Advance(SocketDataStream::TIME_OUT_MS - 1);
    Host().Update(true);
    EXPECT_FALSE(Host().IsDisconnected());
    mClock.Advance(1);
    Host().Update(true);
    EXPECT_TRUE(Host().IsDisconnected());
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_AXIS);
}

TEST_F(NetworkMatchTest, APeerThatStopsInsideAPayloadEndsTheConnection)
{
    PassTurnToGuest();
    SendFromGuest(RawPeer::Message(1, WireId::CHAT_SAY, 516, std::string(100, 'a')));
    ChatRecorder chat(Host());
    Host().Update(true);
    mClock.Advance(SocketDataStream::TIME_OUT_MS);
    Host().Update(true);
    EXPECT_TRUE(Host().IsDisconnected());
    EXPECT_TRUE(chat.GetLines().empty());
}

TEST_F(NetworkMatchTest, AClosedConnectionIsReportedAndTheMatchGoesOn)
{
    PassTurnToGuest();
    CloseGuest();
    SettleHost();
    EXPECT_TRUE(Host().IsDisconnected());
    // Writing to the lost connection does not stop the local side.
    Host().AddChatEvent(ChatEvent::Say("anyone there?", TEAM_ALLIES));
    Host().AddCommand(GameCommand::EndTurn());
    EXPECT_EQ(SettleHost(), Names({"TurnReady", "TurnStarted"}));
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_ALLIES);
}

// A scripted peer that mixes every kind of bad message with good ones: the
// good ones in its turn are applied, everything else leaves no trace.
TEST_F(NetworkMatchTest, AMixOfBadMessagesLeavesTheMatchSound)
{
    mStart = RawPeer::Drain(Guest());
    SettleHost();
    ChatRecorder chat(Host());
    // Out of turn: dropped.
    SendFromGuest(EndTurnMessage() + CreateUnitMessage() +
                  RawPeer::Message(0, WireId::MOVE_UNIT, 12, RawPeer::Word(0) + RawPeer::Word(3) + RawPeer::Word(3)));
    ReceiveMessages(3);
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_ALLIES);

    Host().AddCommand(GameCommand::EndTurn());
    SettleHost();
    ASSERT_EQ(Host().GetCurrentTeam(), TEAM_AXIS);
    std::string echoed;
    ASSERT_TRUE(RawPeer::Receive(Guest(), 13, echoed));

    SendFromGuest(DestroyUnitMessage() + ChatMessage("still here", 1) +
                  RawPeer::Message(7, WireId::END_TURN, 1, std::string(1, '\0')) +
                  RawPeer::Message(1, WireId::CHAT_SAY, 516, std::string(512, 'q') + RawPeer::Word(5)) +
                  RawPeer::Message(0, WireId::WAIT, 4, RawPeer::Word(0xFFFFFFFF)) + EndTurnMessage());
    EXPECT_EQ(ReceiveMessages(6), Names({"TurnReady", "TurnStarted"}));
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_EQ(Host().GetCurrentTurnNumber(), 2);
    ASSERT_EQ(chat.GetLines().size(), 1u);
    EXPECT_EQ(chat.GetLines()[0].mText, "still here");
    EXPECT_FALSE(Host().IsDisconnected());
}
