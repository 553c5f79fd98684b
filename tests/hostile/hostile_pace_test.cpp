#include "hostile_host.h"

#include "support/raw_peer.h"

#include <algorithm>
#include <ostream>

// However slowly or quickly the other computer sends, the host's frames go
// on. A message that has not come whole within the time-out, counted from
// its first byte, ends the connection; a flood is taken in as fast as it
// comes, so that the end of the connection behind it shows within moments,
// unless it goes past what the match may keep waiting, which ends the
// connection at once.
//
// Frames here are the battle screen's: the host's match updates, and the
// clock of the time-outs moves on by a frame's time. A host that waited on
// the peer inside a frame would hang here instead of counting frames.

namespace
{
    const Uint32 FRAME_MS = 16;
    const int TIME_OUT_FRAMES = SocketDataStream::TIME_OUT_MS / FRAME_MS + 1;
    const int NEVER = -1;

    // What the peer does before one frame.
    struct PeerStep
    {
        std::string mBytes;
        bool mHangUp = false;
    };

    PeerStep Send(const std::string& bytes)
    {
        PeerStep step;
        step.mBytes = bytes;
        return step;
    }

    PeerStep HangUp()
    {
        PeerStep step;
        step.mHangUp = true;
        return step;
    }

    std::string EndTurnMessage()
    {
        return PeerCommand(GameCommand::EndTurn());
    }

    std::string ChatMessage(const std::string& text)
    {
        return PeerChat(text, TEAM_AXIS);
    }

    struct PaceCase
    {
        const char* mName;
        // The peer's doing before the frame, frames counted from 0.
        PeerStep (*mStep)(int frame);
        int mFrames;
        // The first frame at which the disconnect may show, and the last by
        // which it must; NEVER when the connection must hold.
        int mDisconnectFrom;
        int mDisconnectBy;
        // Chat lines the host must have heard.
        size_t mChatLines;
        // Whose turn it is in the end: the peer's end of turn is applied
        // only when it came whole.
        Team mTeamAfter;
    };

    void PrintTo(const PaceCase& pace, std::ostream* out)
    {
        *out << pace.mName;
    }

    const PaceCase PACE_CASES[] = {
        // A person who thinks for half a minute is no fault; hanging up is
        // seen at once.
        {"SilentThenHangsUp", [](int frame) { return frame == 1875 ? HangUp() : PeerStep(); }, 1900, 1875, 1875, 0,
         TEAM_AXIS},
        // A byte every three seconds: each keeps coming well within the
        // time-out, yet the message does not come whole in time.
        {"OneByteEveryThreeSeconds",
         [](int frame) {
             return frame % 188 == 0 ? Send(EndTurnMessage().substr(static_cast<size_t>(frame / 188), 1)) : PeerStep();
         },
         2 * TIME_OUT_FRAMES, TIME_OUT_FRAMES - 1, TIME_OUT_FRAMES - 1, 0, TEAM_AXIS},
        {"CutShortThenSilent",
         [](int frame) { return frame == 0 ? Send(EndTurnMessage().substr(0, 7)) : PeerStep(); }, 2 * TIME_OUT_FRAMES,
         TIME_OUT_FRAMES - 1, TIME_OUT_FRAMES - 1, 0, TEAM_AXIS},
        {"CutShortThenHangsUp",
         [](int frame) {
             return frame == 0 ? Send(ChatMessage("cut").substr(0, 300)) : frame == 100 ? HangUp() : PeerStep();
         },
         2 * TIME_OUT_FRAMES, 100, 100, 0, TEAM_AXIS},
        // Slow, but whole within the time-out: the end of turn is applied.
        {"SlowButWholeInTime",
         [](int frame) {
             return frame % 40 == 0 && frame / 40 < 13 ? Send(EndTurnMessage().substr(static_cast<size_t>(frame / 40), 1))
                                                       : PeerStep();
         },
         2 * TIME_OUT_FRAMES, NEVER, NEVER, 0, TEAM_ALLIES},
        // Each message has its own time: two lines in halves, each whole
        // within the time-out, together taking longer.
        {"EachMessageCountsFromItsOwnFirstByte",
         [](int frame) {
             const std::string first = ChatMessage("first");
             const std::string second = ChatMessage("second");
             switch (frame)
             {
             case 0: return Send(first.substr(0, 200));
             case 600: return Send(first.substr(200));
             case 610: return Send(second.substr(0, 100));
             case 1200: return Send(second.substr(100));
             default: return PeerStep();
             }
         },
         1300, NEVER, NEVER, 2, TEAM_AXIS},
    };

    class HostilePaceTest : public HostileHostTest, public ::testing::WithParamInterface<PaceCase>
    {
    };
}

TEST_P(HostilePaceTest, FramesGoOnAndAMessageHasItsTimeFromItsFirstByte)
{
    const PaceCase& pace = GetParam();
    PassTurnToPeer();
    int disconnectedAt = NEVER;
    for (int frame = 0; frame < pace.mFrames && disconnectedAt == NEVER; ++frame)
    {
        const PeerStep step = pace.mStep(frame);
        if (!step.mBytes.empty())
            SendFromPeer(step.mBytes);
        if (step.mHangUp)
            ClosePeer();
        Host().Update(true);
        if (Host().IsDisconnected())
            disconnectedAt = frame;
        mClock.Advance(FRAME_MS);
    }
    RecordProperty("disconnectedAtFrame", disconnectedAt);
    if (pace.mDisconnectFrom == NEVER)
    {
        EXPECT_EQ(disconnectedAt, NEVER);
    }
    else
    {
        EXPECT_GE(disconnectedAt, pace.mDisconnectFrom);
        EXPECT_LE(disconnectedAt, pace.mDisconnectBy);
    }
    Settle(Host(), *mLog);
    EXPECT_EQ(mChatLines.size(), pace.mChatLines);
    EXPECT_EQ(Host().GetCurrentTeam(), pace.mTeamAfter);
}

INSTANTIATE_TEST_SUITE_P(Peers, HostilePaceTest, ::testing::ValuesIn(PACE_CASES),
                         [](const ::testing::TestParamInfo<PaceCase>& info) { return info.param.mName; });

namespace
{
    struct FloodCase
    {
        const char* mName;
        bool mPeersTurn;
        // The flood, given the peer's units.
        std::string (*mBytes)(const SideUnits& peer);
        // The peer hangs up once all is sent, or holds the line open.
        bool mHangsUp;
        bool mDisconnects;
        // Chat lines the host must have heard.
        size_t mChatLines;
    };

    void PrintTo(const FloodCase& flood, std::ostream* out)
    {
        *out << flood.mName;
    }

    std::string Repeated(const std::string& message, size_t count)
    {
        std::string bytes;
        bytes.reserve(message.size() * count);
        for (size_t i = 0; i < count; ++i)
            bytes += message;
        return bytes;
    }

    // 2.9 MB of the smallest messages, of a type that no queue takes.
    const size_t UNKNOWN_MESSAGES = 242000;
    const size_t CHAT_LINES = 5440;

    std::string UnknownMessages(const SideUnits&)
    {
        return Repeated(RawPeer::Message(0, 0x12345678, 0, ""), UNKNOWN_MESSAGES);
    }

    std::string ChatLines(const SideUnits&)
    {
        return Repeated(PeerChat("flood", TEAM_AXIS), CHAT_LINES);
    }

    const FloodCase FLOOD_CASES[] = {
        {"MessagesOfAnUnknownTypeThenHangsUp", true, UnknownMessages, true, true, 0},
        {"MessagesOfAnUnknownTypeHeldOpen", true, UnknownMessages, false, true, 0},
        // Lines that the match takes: every one is heard, at once.
        {"ChatLinesThenHangsUp", true, ChatLines, true, true, CHAT_LINES},
        {"ChatLinesHeldOpen", true, ChatLines, false, false, CHAT_LINES},
        {"ChatLinesOnAnUnknownChannelHeldOpen", true,
         [](const SideUnits&) { return Repeated(PeerChat("flood", TEAM_AXIS, 7), CHAT_LINES); }, false, true, 0},
        // Commands that the match must judge in turn, far more than any
        // turn holds.
        {"CommandsOfItsOwnTurnHeldOpen", true,
         [](const SideUnits& peer) {
             return Repeated(PeerCommand(GameCommand::Wait(peer.mFront)), 4 * Game::MAX_WAITING_PEER_COMMANDS);
         },
         false, true, 0},
        // Commands out of its turn, each dropped as it comes up.
        {"CommandsOutOfItsTurnHeldOpen", false,
         [](const SideUnits&) { return Repeated(EndTurnMessage(), Game::MAX_WAITING_PEER_COMMANDS / 2); }, false,
         true, 0},
    };

    class HostileFloodTest : public HostileHostTest, public ::testing::WithParamInterface<FloodCase>
    {
    };
}

// The peer sends as fast as the connection takes: the host keeps up and
// keeps no more than its bound unread; within two seconds it has heard what
// it takes and, for a peer that hung up or went past the bounds, shows the
// lost connection.
TEST_P(HostileFloodTest, TheHostKeepsUpAndMemoryStaysBounded)
{
    const FloodCase& flood = GetParam();
    if (flood.mPeersTurn)
        PassTurnToPeer();
    const std::string bytes = flood.mBytes(mAxis);
    size_t sent = 0;
    const int framesAllowed = 2 * 1000 / static_cast<int>(FRAME_MS);
    int frame = 0;
    for (; frame < framesAllowed && !Host().IsDisconnected(); ++frame)
    {
        const size_t sentBefore = sent;
        while (sent < bytes.size())
        {
            const long now = Peer()->Send(bytes.data() + sent, bytes.size() - sent);
            ASSERT_GE(now, 0);
            if (now == 0)
                break;
            sent += static_cast<size_t>(now);
        }
        if (sent == bytes.size() && flood.mHangsUp && Peer())
            ClosePeerBehindFlood();
        // What the connection took this frame has reached the host, as far
        // as it keeps unread bytes, so that the count of frames does not
        // hang on how quickly the machine passes bytes on.
        const size_t arrived = std::min(HostStream().GetUnreadCount() + (sent - sentBefore),
                                         SocketDataStream::MAX_UNREAD_BYTES);
        ASSERT_TRUE(Loopback::AwaitUnread(HostStream(), arrived));
        Host().Update(true);
        EXPECT_LE(HostStream().GetUnreadCount(), SocketDataStream::MAX_UNREAD_BYTES);
        mClock.Advance(FRAME_MS);
    }
    RecordProperty("frames", frame);
    EXPECT_EQ(Host().IsDisconnected(), flood.mDisconnects) << "after " << frame << " frames, " << sent << " bytes sent";
    EXPECT_EQ(mChatLines.size(), flood.mChatLines);
}

INSTANTIATE_TEST_SUITE_P(Floods, HostileFloodTest, ::testing::ValuesIn(FLOOD_CASES),
                         [](const ::testing::TestParamInfo<FloodCase>& info) { return info.param.mName; });

// A frame takes in what has arrived only within its read budget: a backlog
// that takes longer to read waits for the next frames instead of holding
// this one up. The clock here moves on a millisecond with every message the
// host has taken from the connection, so that the budget runs out after as
// many messages as it has milliseconds, however fast the machine.
TEST_F(HostileHostTest, AFrameReadsNoLongerThanItsBudgetAndTheRestWaits)
{
    const size_t perFrame = Game::PEER_READ_BUDGET_MS;
    const size_t lines = 2 * perFrame + 1;
    const std::string line = ChatMessage("backlog");
    const std::string bytes = Repeated(line, lines);
    ASSERT_EQ(HostStream().GetUnreadCount(), 0u);
    SendFromPeer(bytes);
    // Set once every byte is there, so that it only ever moves forwards.
    HostStream().SetClock([this, total = bytes.size(), lineSize = line.size()] {
        const size_t taken = (total - HostStream().GetUnreadCount()) / lineSize;
        return mClock.Now() + static_cast<Uint32>(taken);
    });
    for (size_t frame = 1; frame <= 3; ++frame)
    {
        Host().Update(true);
        const size_t heard = std::min(frame * perFrame, lines);
        EXPECT_EQ(mChatLines.size(), heard) << "after frame " << frame;
        EXPECT_EQ(HostStream().GetUnreadCount(), (lines - heard) * line.size()) << "after frame " << frame;
    }
    EXPECT_FALSE(Host().IsDisconnected());
}
