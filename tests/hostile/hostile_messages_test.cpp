#include "hostile_host.h"

#include "event_system/event_type_id.h"
#include "support/raw_peer.h"

#include <climits>
#include <ostream>

// Whatever the other computer sends after the start, the hosting match
// either drops the message, leaving no trace, or ends the connection; it
// never stops, asserts or takes a command that is not the peer's to give.

namespace
{
    enum Turn
    {
        HOSTS_TURN,
        PEERS_TURN
    };

    enum Outcome
    {
        DROPPED,     // read whole and thrown away; the connection stays in step
        DISCONNECTS  // the connection ends; the match goes on without the peer
    };

    struct HostileCase
    {
        const char* mName;
        Turn mTurn;
        // The bytes the peer sends, given the host's units and its own.
        std::string (*mBytes)(const SideUnits& host, const SideUnits& peer);
        Outcome mOutcome;
        // The peer hangs up after the bytes instead of holding the line open.
        bool mHangUp = false;
    };

    const unsigned int END_TURN_ID = HashDjb2("GameCommand::EndTurn");
    const unsigned int MOVE_UNIT_ID = HashDjb2("GameCommand::MoveUnit");
    const unsigned int CHAT_ID = HashDjb2("ChatEvent::Say");

    std::string Header(int channel, unsigned int typeId, unsigned int size)
    {
        return RawPeer::Word(static_cast<unsigned int>(channel)) + RawPeer::Word(typeId) + RawPeer::Word(size);
    }

    // Names the case in a failure report instead of its bytes.
    void PrintTo(const HostileCase& hostile, std::ostream* out)
    {
        *out << hostile.mName;
    }

    using namespace GameCommand;
    typedef const SideUnits& S;

    const HostileCase CASES[] = {
        // Commands out of the peer's turn, each one the peer could give in its own.
        {"EndTurnOutOfTurn", HOSTS_TURN, [](S, S) { return PeerCommand(EndTurn()); }, DROPPED},
        {"MoveOutOfTurn", HOSTS_TURN, [](S, S p) { return PeerCommand(MoveUnit(p.mFront, 4, 2)); }, DROPPED},
        {"AttackOutOfTurn", HOSTS_TURN, [](S h, S p) { return PeerCommand(Attack(p.mFront, h.mFront)); }, DROPPED},
        {"WaitOutOfTurn", HOSTS_TURN, [](S, S p) { return PeerCommand(Wait(p.mFront)); }, DROPPED},
        {"UndoOutOfTurn", HOSTS_TURN, [](S, S) { return PeerCommand(UndoMove()); }, DROPPED},
        {"BuyOutOfTurn", HOSTS_TURN,
         [](S, S p) { return PeerCommand(BuyUnit(p.mFactoryX, p.mFactoryY, UNIT_TYPE_INFANTRY)); }, DROPPED},
        {"MergeOutOfTurn", HOSTS_TURN, [](S, S p) { return PeerCommand(MergeUnits(p.mSecond, p.mFront)); }, DROPPED},
        {"BoardOutOfTurn", HOSTS_TURN,
         [](S, S p) { return PeerCommand(LoadUnitForTransport(p.mSecond, p.mTruck)); }, DROPPED},
        {"UnloadOutOfTurn", HOSTS_TURN,
         [](S, S p) { return PeerCommand(UnloadUnitFromTransport(p.mTruck, 0, DIRECTION_UP_LEFT)); }, DROPPED},
        {"UnfreezeOutOfTurn", HOSTS_TURN, [](S, S p) { return PeerCommand(UnfreezeUnit(p.mFront)); }, DROPPED},
        {"CardOutOfTurn", HOSTS_TURN, [](S, S) { return PeerCommand(PlayCard(0)); }, DROPPED},
        // In the host's turn the host's own units pass every check; only the
        // origin of the command tells that the peer may not give it.
        {"HostsUnitMovedByThePeer", HOSTS_TURN, [](S h, S) { return PeerCommand(MoveUnit(h.mFront, 2, 3)); },
         DROPPED},
        {"HostsUnitFiresAtThePeersWord", HOSTS_TURN,
         [](S h, S p) { return PeerCommand(Attack(h.mFront, p.mFront)); }, DROPPED},
        {"HostBuysAtThePeersWord", HOSTS_TURN,
         [](S h, S) { return PeerCommand(BuyUnit(h.mFactoryX, h.mFactoryY, UNIT_TYPE_INFANTRY)); }, DROPPED},

        // The map editor's commands never travel.
        {"EditorCreatesAUnit", PEERS_TURN,
         [](S, S) { return PeerCommand(CreateUnit(UNIT_TYPE_TANK, TEAM_AXIS, 7, 3)); }, DROPPED},
        {"EditorDestroysAHostUnit", PEERS_TURN, [](S h, S) { return PeerCommand(DestroyUnit(h.mFront, true)); },
         DROPPED},
        {"EditorDestroysAPeerUnit", PEERS_TURN, [](S, S p) { return PeerCommand(DestroyUnit(p.mFront, false)); },
         DROPPED},

        // In the peer's turn, commands for the host's units.
        {"MovesAHostUnit", PEERS_TURN, [](S h, S) { return PeerCommand(MoveUnit(h.mFront, 2, 3)); }, DROPPED},
        {"FiresWithAHostUnit", PEERS_TURN, [](S h, S p) { return PeerCommand(Attack(h.mFront, p.mFront)); },
         DROPPED},
        {"HostUnitWaits", PEERS_TURN, [](S h, S) { return PeerCommand(Wait(h.mFront)); }, DROPPED},
        {"BuysAtTheHostsFactory", PEERS_TURN,
         [](S h, S) { return PeerCommand(BuyUnit(h.mFactoryX, h.mFactoryY, UNIT_TYPE_INFANTRY)); }, DROPPED},
        {"MergesHostUnits", PEERS_TURN, [](S h, S) { return PeerCommand(MergeUnits(h.mSecond, h.mFront)); },
         DROPPED},
        {"BoardsAHostTruck", PEERS_TURN,
         [](S h, S) { return PeerCommand(LoadUnitForTransport(h.mSecond, h.mTruck)); }, DROPPED},
        {"BoardsTheHostsTruck", PEERS_TURN,
         [](S h, S p) { return PeerCommand(LoadUnitForTransport(p.mFront, h.mTruck)); }, DROPPED},
        {"UnloadsAHostTruck", PEERS_TURN,
         [](S h, S) { return PeerCommand(UnloadUnitFromTransport(h.mTruck, 0, DIRECTION_LEFT)); }, DROPPED},
        {"UnfreezesAHostUnit", PEERS_TURN, [](S h, S) { return PeerCommand(UnfreezeUnit(h.mFront)); }, DROPPED},

        // In the peer's turn, values out of every range.
        {"MovesNoUnit", PEERS_TURN, [](S, S) { return PeerCommand(MoveUnit(-1, 4, 2)); }, DROPPED},
        {"MovesOffTheBoard", PEERS_TURN, [](S, S p) { return PeerCommand(MoveUnit(p.mFront, 1000, -5)); }, DROPPED},
        {"MovesToTheLargestTile", PEERS_TURN,
         [](S, S p) { return PeerCommand(MoveUnit(p.mFront, INT_MAX, INT_MIN)); }, DROPPED},
        {"FiresAtNoUnit", PEERS_TURN, [](S, S p) { return PeerCommand(Attack(p.mFront, 9999)); }, DROPPED},
        {"FiresAtItself", PEERS_TURN, [](S, S p) { return PeerCommand(Attack(p.mFront, p.mFront)); }, DROPPED},
        {"BuysNoKindOfUnit", PEERS_TURN,
         [](S, S p) { return PeerCommand(BuyUnit(p.mFactoryX, p.mFactoryY, static_cast<UnitType>(99))); }, DROPPED},
        {"BuysANegativeKindOfUnit", PEERS_TURN,
         [](S, S p) { return PeerCommand(BuyUnit(p.mFactoryX, p.mFactoryY, static_cast<UnitType>(-1))); },
         DROPPED},
        {"BuysOffTheBoard", PEERS_TURN, [](S, S) { return PeerCommand(BuyUnit(-3, 100, UNIT_TYPE_INFANTRY)); },
         DROPPED},
        {"MergesAUnitWithItself", PEERS_TURN, [](S, S p) { return PeerCommand(MergeUnits(p.mFront, p.mFront)); },
         DROPPED},
        {"BoardsItsOwnPassenger", PEERS_TURN,
         [](S, S p) { return PeerCommand(LoadUnitForTransport(p.mPassenger, p.mTruck)); }, DROPPED},
        {"UnloadsASlotBeyondTheCargo", PEERS_TURN,
         [](S, S p) { return PeerCommand(UnloadUnitFromTransport(p.mTruck, 7, DIRECTION_LEFT)); }, DROPPED},
        {"UnloadsANegativeSlot", PEERS_TURN,
         [](S, S p) { return PeerCommand(UnloadUnitFromTransport(p.mTruck, -1, DIRECTION_LEFT)); }, DROPPED},
        {"UnloadsTowardsNoDirection", PEERS_TURN,
         [](S, S p) { return PeerCommand(UnloadUnitFromTransport(p.mTruck, 0, static_cast<Direction>(9))); },
         DROPPED},
        {"UnloadsFromAPassenger", PEERS_TURN,
         [](S, S p) { return PeerCommand(UnloadUnitFromTransport(p.mPassenger, 0, DIRECTION_LEFT)); }, DROPPED},
        {"PlaysACardItDoesNotHold", PEERS_TURN, [](S, S) { return PeerCommand(PlayCard(0)); }, DROPPED},
        {"PlaysANegativeCard", PEERS_TURN, [](S, S) { return PeerCommand(PlayCard(-1)); }, DROPPED},
        {"PlaysTheLargestCard", PEERS_TURN, [](S, S) { return PeerCommand(PlayCard(INT_MAX)); }, DROPPED},
        {"WaitsWithTheSmallestId", PEERS_TURN, [](S, S) { return PeerCommand(Wait(INT_MIN)); }, DROPPED},
        {"UndoesNothing", PEERS_TURN, [](S, S) { return PeerCommand(UndoMove()); }, DROPPED},

        // Chat lines no window can show, and records on the wrong channel.
        {"ChatOfTeam2", PEERS_TURN, [](S, S) { return PeerChat("hello", 2); }, DROPPED},
        {"ChatOfTeamMinus1", HOSTS_TURN, [](S, S) { return PeerChat("hello", 0xFFFFFFFFu); }, DROPPED},
        {"ChatOfTheSmallestTeam", HOSTS_TURN, [](S, S) { return PeerChat("hello", 0x80000000u); }, DROPPED},
        {"ChatOfTeamNobody", PEERS_TURN, [](S, S) { return PeerChat("hello", TEAM_NOBODY); }, DROPPED},
        {"ChatOnTheCommandChannel", PEERS_TURN, [](S, S) { return PeerChat("hello", 1, 0); }, DROPPED},
        {"CommandOnTheChatChannel", PEERS_TURN, [](S, S) { return PeerCommand(EndTurn(), 1); }, DROPPED},
        {"CommandOnChannel5", PEERS_TURN, [](S, S) { return PeerCommand(EndTurn(), 5); }, DROPPED},
        {"CommandOnChannelMinus1", PEERS_TURN, [](S, S) { return PeerCommand(EndTurn(), -1); }, DROPPED},
        {"SizeOfAnotherCommand", PEERS_TURN,
         [](S, S p) { return Header(0, MOVE_UNIT_ID, 8) + RawPeer::Word(p.mFront) + RawPeer::Word(4); }, DROPPED},
        {"UnknownTypeId", PEERS_TURN, [](S, S) { return Header(0, 0x12345678, 4) + RawPeer::Word(0); }, DROPPED},
        {"EmptyPayload", PEERS_TURN, [](S, S) { return Header(0, END_TURN_ID, 0); }, DROPPED},
        {"LargestSizeOnAnUnknownChannel", PEERS_TURN,
         [](S, S) { return Header(3, CHAT_ID, 516) + std::string(516, '\xff'); }, DROPPED},

        // Sizes that cannot be skipped: the stream is out of step for good.
        {"Size517", PEERS_TURN, [](S, S) { return Header(0, END_TURN_ID, 517) + std::string(517, '\0'); },
         DISCONNECTS},
        {"Size600OnTheChatChannel", PEERS_TURN,
         [](S, S) { return Header(1, CHAT_ID, 600) + std::string(600, 'a'); }, DISCONNECTS},
        {"SizeMinus1", HOSTS_TURN, [](S, S) { return Header(0, END_TURN_ID, 0xFFFFFFFFu); }, DISCONNECTS},
        {"SizeOfTheLargestInt", PEERS_TURN, [](S, S) { return Header(0, END_TURN_ID, 0x7FFFFFFFu); }, DISCONNECTS},
        {"SizeOfTheSmallestInt", PEERS_TURN, [](S, S) { return Header(0, END_TURN_ID, 0x80000000u); }, DISCONNECTS},
        {"HugeSizeOnAnUnknownChannel", PEERS_TURN, [](S, S) { return Header(9, END_TURN_ID, 0x7FFFFFFFu); },
         DISCONNECTS},
        // A message that is good up to the broken size is not applied.
        {"GoodCommandThenHugeSize", PEERS_TURN,
         [](S, S) { return Header(0, END_TURN_ID, 1 << 20) + PeerCommand(EndTurn()); }, DISCONNECTS},

        // The peer stops in the middle of a message and holds the line open.
        {"StallsInsideTheChannel", PEERS_TURN, [](S, S) { return std::string(2, '\0'); }, DISCONNECTS},
        {"StallsInsideTheTypeId", PEERS_TURN, [](S, S) { return PeerCommand(EndTurn()).substr(0, 6); },
         DISCONNECTS},
        {"StallsBeforeThePayload", HOSTS_TURN, [](S, S) { return Header(0, MOVE_UNIT_ID, 12); }, DISCONNECTS},
        {"StallsInsideACommand", PEERS_TURN,
         [](S, S p) { return PeerCommand(MoveUnit(p.mFront, 4, 2)).substr(0, 17); }, DISCONNECTS},
        {"StallsInsideAChatLine", PEERS_TURN, [](S, S) { return PeerChat("almost", 1).substr(0, 112); },
         DISCONNECTS},
        // The same with the connection closed.
        {"HangsUpInsideACommand", PEERS_TURN,
         [](S, S p) { return PeerCommand(MoveUnit(p.mFront, 4, 2)).substr(0, 20); }, DISCONNECTS, true},
        {"HangsUpInsideAChatLine", HOSTS_TURN, [](S, S) { return PeerChat("almost", 1).substr(0, 300); },
         DISCONNECTS, true},
    };

    class HostilePeerTest : public HostileHostTest, public ::testing::WithParamInterface<HostileCase>
    {
    };
}

TEST_P(HostilePeerTest, LeavesTheMatchSound)
{
    const HostileCase& hostile = GetParam();
    if (hostile.mTurn == PEERS_TURN)
        PassTurnToPeer();
    mLog->Take();
    const std::string before = Snapshot();
    const int turnNumber = Host().GetCurrentTurnNumber();

    SendFromPeer(hostile.mBytes(mAllies, mAxis));
    if (hostile.mHangUp)
        ClosePeer();
    ReceiveFromPeer(3);

    // Nothing of the message reached the match or the chat window.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(mLog->Take(), std::vector<std::string>());
    EXPECT_TRUE(mChatLines.empty());
    EXPECT_EQ(Host().IsDisconnected(), hostile.mOutcome == DISCONNECTS);
    EXPECT_TRUE(Host().IsNetworkGame());

    if (hostile.mOutcome == DROPPED)
    {
        // The stream is still in step: the next turns pass as ever.
        if (hostile.mTurn == HOSTS_TURN)
            PassTurnToPeer();
        PeerEndsTurn();
        EXPECT_EQ(Host().GetCurrentTeam(), TEAM_ALLIES);
        EXPECT_EQ(Host().GetCurrentTurnNumber(), turnNumber + 1);
        EXPECT_FALSE(Host().IsDisconnected());
    }
    else if (hostile.mTurn == HOSTS_TURN)
    {
        // The host's person plays on alone; sending to the lost peer fails
        // quietly.
        Host().AddChatEvent(ChatEvent::Say("anyone there?", TEAM_ALLIES));
        Host().AddCommand(GameCommand::EndTurn());
        Settle(Host(), *mLog);
        EXPECT_EQ(Host().GetCurrentTeam(), TEAM_AXIS);
        ASSERT_EQ(mChatLines.size(), 1u);
        EXPECT_EQ(mChatLines[0].GetMsg(), "anyone there?");
    }
    else
    {
        // Nobody is left to end the peer's turn; the match waits, sound.
        for (int frame = 0; frame < 10; ++frame)
            Host().Update(true);
        EXPECT_EQ(Snapshot(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostilePeerTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.mName; });

// The checks above would pass on a match that ignores its peer: the peer's
// well-formed chat line, move and end of turn are taken.
TEST_F(HostileHostTest, APeerThatKeepsToTheRulesIsHeard)
{
    PassTurnToPeer();
    const std::string before = Snapshot();
    SendFromPeer(PeerChat("my turn", TEAM_AXIS));
    ReceiveFromPeer(1);
    ASSERT_EQ(mChatLines.size(), 1u);
    EXPECT_EQ(mChatLines[0].GetMsg(), "my turn");
    EXPECT_EQ(mChatLines[0].GetTeam(), TEAM_AXIS);
    EXPECT_EQ(Snapshot(), before);

    SendFromPeer(PeerCommand(GameCommand::MoveUnit(mAxis.mFront, 5, 3)));
    ReceiveFromPeer(1);
    EXPECT_EQ(Host().GetUnit(mAxis.mFront)->GetTileX(), 5);
    EXPECT_EQ(Host().GetUnit(mAxis.mFront)->GetTileY(), 3);
    EXPECT_NE(Snapshot(), before);

    PeerEndsTurn();
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_FALSE(Host().IsDisconnected());
}
