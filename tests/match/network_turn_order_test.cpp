#include "network_match.h"

// Each computer's commands count only in the turn of its own person, on
// both computers alike, however quickly a person clicks.

TEST_F(NetworkMatchTest, ACommandAddedAfterTheEndOfTurnIsDroppedAsTheOtherComputerDropsIt)
{
    mStart = RawPeer::Drain(Guest());
    SettleHost();
    // A double click on the end of turn: the second comes up in the other
    // person's turn. Sent, it could reach the other computer after that
    // person's first commands and end their turn there.
    Host().AddCommand(GameCommand::EndTurn());
    Host().AddCommand(GameCommand::EndTurn());
    Host().AddCommand(GameCommand::Wait(0));
    EXPECT_EQ(SettleHost(), Names({"TurnReady", "TurnStarted"}));
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_AXIS);
    EXPECT_EQ(Host().GetCurrentTurnNumber(), 1);

    std::string bytes;
    ASSERT_TRUE(RawPeer::Receive(Guest(), 13, bytes));
    EXPECT_EQ(bytes, EndTurnMessage());
    EXPECT_EQ(RawPeer::Drain(Guest(), 50), "");

    // The other person's turn goes on as that computer plays it.
    SendFromGuest(EndTurnMessage());
    EXPECT_EQ(ReceiveMessages(1), Names({"TurnReady", "TurnStarted"}));
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_EQ(Host().GetCurrentTurnNumber(), 2);
}

TEST_F(NetworkMatchTest, ACommandAddedInTheOtherPersonsTurnIsNeitherAppliedNorSent)
{
    PassTurnToGuest();
    // It could reach the other computer after commands of its person that
    // this computer has not yet read, and be applied there.
    Host().AddCommand(GameCommand::EndTurn());
    Host().AddCommand(GameCommand::Wait(0));
    EXPECT_EQ(SettleHost(), Names());
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_AXIS);
    EXPECT_EQ(RawPeer::Drain(Guest(), 50), "");

    // The other person's own end of turn still comes through.
    SendFromGuest(EndTurnMessage());
    EXPECT_EQ(ReceiveMessages(1), Names({"TurnReady", "TurnStarted"}));
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_ALLIES);
}
