/*
 * Drives a host match over a loopback socket pair and checks, byte by byte, what crosses the wire:
 * the start record, commands, chat lines and the end of turn. Commands and chat are framed as
 * four-byte words: a channel word (0 for commands, 1 for chat), the kind, and the payload length,
 * then the payload. Commands leave only as the host applies them, so a pause holds them back in
 * their order. Chat leaves at once and is also shown locally. Bytes from the guest side are all
 * read in the host's next update, in the order sent. Two full matches, one on each end, must keep
 * equal state, events and chat. A start with a computer player is refused by the receiver.
 */
#include "network_match.h"
#include "pausing_stand_in.h"

#include "data_stream/memory_data_stream.h"

#include <SDL.h>

namespace
{
    // Concatenates RawPeer::Word for each value. The tests count each word as four bytes, so
    // Bytes({0, WireId::WAIT, 4, 2}) is 16 bytes.
    std::string Bytes(std::initializer_list<unsigned int> words)
    {
        std::string bytes;
        for (unsigned int word : words)
            bytes += RawPeer::Word(word);
        return bytes;
    }
}

TEST_F(NetworkMatchTest, TheStartHoldsTheSeedThenTheWholeMatch)
{
    // Everything the host sent since SetUp is the start. Its first four bytes are not compared.
    // The rest must equal the mission, the players, the options, and the map, units and game
    // state, saved in that order.
    mStart = RawPeer::Drain(Guest());
    MemoryDataStream expected;
    MissionInfo mission(*Host().GetMissionInfo());
    mission.Save(expected);
    Host().SavePlayers(expected);
    GameOptions options(Host().GetGameOptions());
    options.Save(expected);
    Host().SaveMapUnitAndGamestate(expected);
    ASSERT_EQ(mStart.size(), 4 + expected.GetBytes().size());
    EXPECT_EQ(mStart.substr(4), expected.GetBytes());
}

TEST_F(NetworkMatchTest, CommandsLeaveInTheWireFormat)
{
    mStart = RawPeer::Drain(Guest());
    // Settles the start first so the host is in its own person's turn before the commands are
    // queued.
    SettleHost();
    Host().AddCommand(GameCommand::MoveUnit(7, 3, 5));
    Host().AddCommand(GameCommand::Wait(2));
    Host().AddCommand(GameCommand::EndTurn());
    // A command leaves when it is applied.
    EXPECT_EQ(RawPeer::Drain(Guest(), 50), "");
    SettleHost();

    std::string bytes;
    // 24 + 16 + 13: the move is six words (channel 0, the kind, payload length 12, then 7, 3, 5),
    // the wait is four words with a 4-byte payload, and the end of turn is 13 bytes.
    ASSERT_TRUE(RawPeer::Receive(Guest(), 24 + 16 + 13, bytes));
    const std::string expected = Bytes({0, WireId::MOVE_UNIT, 12, 7, 3, 5}) + Bytes({0, WireId::WAIT, 4, 2}) +
                                 std::string("\x00\x00\x00\x00\x6A\x10\xC0\xBB\x00\x00\x00\x01\x00", 13);
    EXPECT_EQ(bytes, expected);
    // Nothing else follows: an applied command is sent once.
    SettleHost();
    EXPECT_EQ(RawPeer::Drain(Guest(), 50), "");
}

// The other computer applies commands in the order they arrive: a pause
// may only hold this computer's commands back, all of them, in order.
TEST_F(NetworkMatchTest, APausedMatchSendsItsCommandsOnlyAsItAppliesThemInTheirOrder)
{
    mStart = RawPeer::Drain(Guest());
    // Settling the start's turn events first leaves only the move's events to be seen.
    SettleHost();
    // The unit's walk stops the match.
    PausingStandIn<GameEvent::UnitMoved> walk(Host());
    Host().AddCommand(GameCommand::MoveUnit(0, 3, 2));
    Host().AddCommand(GameCommand::Wait(0));
    Host().AddCommand(GameCommand::EndTurn());

    // Flushing applies the move, whose UnitMoved pauses the match. The wait and the end of turn
    // stay queued, so only the move's 24 bytes are on the wire and the allies keep the turn.
    Host().FlushCommands();
    EXPECT_EQ(HostEvents().TakeNames(), Names({"UnitMoved"}));
    std::string bytes;
    ASSERT_TRUE(RawPeer::Receive(Guest(), 24, bytes));
    EXPECT_EQ(bytes, Bytes({0, WireId::MOVE_UNIT, 12, 0, 3, 2}));
    // Settling while paused neither applies the queued wait nor sends it.
    EXPECT_EQ(SettleHost(), Names());
    EXPECT_EQ(RawPeer::Drain(Guest(), 50), "");
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_ALLIES);

    // Unpaused, the wait is applied first (its UnitDoneTurn is the first event), then the end of
    // turn gives the turn to the axis. Both leave in that order after the move.
    Host().SetPaused(false);
    const Names names = SettleHost();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "UnitDoneTurn");
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_AXIS);
    ASSERT_TRUE(RawPeer::Receive(Guest(), 16 + 13, bytes));
    EXPECT_EQ(bytes, Bytes({0, WireId::WAIT, 4, 0}) + EndTurnMessage());
}

TEST_F(NetworkMatchTest, ChatLinesLeaveInTheWireFormatAndAreShownHereToo)
{
    mStart = RawPeer::Drain(Guest());
    // The recorder is attached before the line is added, so the line shown at the next update is
    // caught.
    ChatRecorder chat(Host());
    Host().AddChatEvent(ChatEvent::Say("hi", TEAM_AXIS));

    std::string bytes;
    // AddChatEvent sends at once, before any update. The 528 bytes are three header words (channel
    // 1, the kind, payload length 516), the text padded with zero bytes to 512, and the team word,
    // 1 for TEAM_AXIS.
    ASSERT_TRUE(RawPeer::Receive(Guest(), 528, bytes));
    std::string text("hi");
    text.resize(512, '\0');
    EXPECT_EQ(bytes, Bytes({1, WireId::CHAT_SAY, 516}) + text + RawPeer::Word(1));

    // An update without advance is enough to show the line here as well.
    Host().Update(false);
    ASSERT_EQ(chat.GetLines().size(), 1u);
    EXPECT_EQ(chat.GetLines()[0].mText, "hi");
}

TEST_F(NetworkMatchTest, ACommandFromThePeerIsAppliedInItsTurn)
{
    // The end of turn comes from the guest's side, whose person plays the axis. Its end gives the
    // turn back to the allies and raises the turn number to 2, and the connection stays up.
    PassTurnToGuest();
    SendFromGuest(EndTurnMessage());
    EXPECT_EQ(ReceiveMessages(1), Names({"TurnReady", "TurnStarted"}));
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_EQ(Host().GetCurrentTurnNumber(), 2);
    EXPECT_FALSE(Host().IsDisconnected());
}

// Whatever has arrived is taken in one update, so that nothing the other
// computer sent waits behind the frames; it stays in the order sent.
TEST_F(NetworkMatchTest, MessagesThatArriveTogetherAreReadInOneUpdateInTheOrderSent)
{
    mStart = RawPeer::Drain(Guest());
    ChatRecorder chat(Host());
    // Three framed chat lines in one send. Team word 1 is TEAM_AXIS and 0 is TEAM_ALLIES, as the
    // last checks show.
    SendFromGuest(ChatMessage("one", 1) + ChatMessage("two", 1) + ChatMessage("three", 0));
    // A single update without advance takes in all three.
    Host().Update(false);
    ASSERT_EQ(chat.GetLines().size(), 3u);
    EXPECT_EQ(chat.GetLines()[0].mText, "one");
    EXPECT_EQ(chat.GetLines()[1].mText, "two");
    EXPECT_EQ(chat.GetLines()[1].mTeam, TEAM_AXIS);
    EXPECT_EQ(chat.GetLines()[2].mText, "three");
    EXPECT_EQ(chat.GetLines()[2].mTeam, TEAM_ALLIES);
}

// Two whole matches, one on each end of a real connection, play two turns
// and talk.
TEST_F(NetworkMatchTest, TwoMatchesStayInStep)
{
    // The guest match is built from the start bytes read from the guest end of the connection.
    SocketDataStream* guestStream = TakeGuestStream();
    std::unique_ptr<Game> guest(Game::ReceiveOverNetwork(guestStream));
    ASSERT_TRUE(guest);
    GameEventLog guestEvents(*guest);
    ChatRecorder hostChat(Host());
    ChatRecorder guestChat(*guest);

    // Each side sees its own person as the local user.
    EXPECT_EQ(guest->GetPlayer(TEAM_ALLIES)->GetType(), Player::TYPE_REMOTE_USER);
    EXPECT_EQ(guest->GetPlayer(TEAM_AXIS)->GetType(), Player::TYPE_LOCAL_USER);
    EXPECT_TRUE(guest->IsNetworkGame());
    // Both sides save their map, units and game state. Equal bytes show that the start carried the
    // whole match.
    MemoryDataStream hostBlock;
    MemoryDataStream guestBlock;
    Host().SaveMapUnitAndGamestate(hostBlock);
    guest->SaveMapUnitAndGamestate(guestBlock);
    EXPECT_EQ(hostBlock.GetBytes(), guestBlock.GetBytes());
    EXPECT_EQ(guest->GetTeamMoney(TEAM_ALLIES), 5000);

    // Thirty frames, each after a 1 ms SDL_Delay, update the host and then the guest, giving bytes
    // time to cross the socket both ways before the checks.
    auto settleBoth = [&] {
        for (int frame = 0; frame < 30; ++frame)
        {
            SDL_Delay(1);
            Host().Update(true);
            guest->Update(true);
        }
    };
    settleBoth();
    EXPECT_EQ(HostEvents().TakeNames(), Names({"TurnReady", "TurnStarted"}));
    EXPECT_EQ(guestEvents.TakeNames(), Names({"TurnReady", "TurnStarted"}));
    EXPECT_TRUE(Host().IsCurrentTeamLocalUser());
    EXPECT_FALSE(guest->IsCurrentTeamLocalUser());

    // Only the host may end the allies' turn. The guest learns of it over the wire, and the axis
    // turn then belongs to the guest's local user.
    Host().AddCommand(GameCommand::EndTurn());
    settleBoth();
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_AXIS);
    EXPECT_EQ(guest->GetCurrentTeam(), TEAM_AXIS);
    EXPECT_TRUE(guest->IsCurrentTeamLocalUser());

    // The guest chats and ends the axis turn. The host chats after that, so both logs must list
    // the two lines in that order.
    guest->AddChatEvent(ChatEvent::Say("your move was good", TEAM_AXIS));
    guest->AddCommand(GameCommand::EndTurn());
    settleBoth();
    Host().AddChatEvent(ChatEvent::Say("thanks", TEAM_ALLIES));
    settleBoth();
    EXPECT_EQ(Host().GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_EQ(guest->GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_EQ(Host().GetCurrentTurnNumber(), 2);
    EXPECT_EQ(guest->GetCurrentTurnNumber(), 2);
    // Since the first settle, both matches delivered the same events in the same order.
    EXPECT_EQ(HostEvents().TakeNames(), guestEvents.TakeNames());

    ASSERT_EQ(hostChat.GetLines().size(), 2u);
    ASSERT_EQ(guestChat.GetLines().size(), 2u);
    EXPECT_EQ(hostChat.GetLines()[0].mText, "your move was good");
    EXPECT_EQ(hostChat.GetLines()[1].mText, "thanks");
    EXPECT_EQ(guestChat.GetLines()[0].mText, "your move was good");
    EXPECT_EQ(guestChat.GetLines()[1].mText, "thanks");
    EXPECT_EQ(guestChat.GetLines()[1].mTeam, TEAM_ALLIES);
    EXPECT_FALSE(Host().IsDisconnected());
    EXPECT_FALSE(guest->IsDisconnected());
}

TEST(NetworkStartTest, AStartWithAComputerPlayerIsRefused)
{
    Loopback::NetSession net;
    ASSERT_TRUE(net.IsUp());
    Loopback::SocketPair sockets;
    ASSERT_TRUE(sockets.IsConnected());
    std::unique_ptr<MissionInfo> mission = LoadFixtureMission("match/versus.mis");
    ASSERT_TRUE(mission);
    MatchBuilder block(10, 8);
    // Same loopback set-up as the fixture, but the axis is TYPE_CPU.
    std::unique_ptr<Game> host = StartMission(*mission, Player::TYPE_LOCAL_USER, Player::TYPE_CPU, block.BlockBytes());
    ASSERT_TRUE(host);
    ASSERT_TRUE(host->SendOverNetwork(new SocketDataStream(sockets.TakeHost())));

    SocketDataStream guestStream(sockets.TakeGuest());
    // The receiver refuses this start and returns nullptr.
    Game* guest = Game::ReceiveOverNetwork(&guestStream);
    EXPECT_EQ(guest, nullptr);
    delete guest;
}
