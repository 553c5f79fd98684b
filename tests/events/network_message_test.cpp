/*
 * Tests the network message format and EventQueue::ReadRawEvent. A message is a 4-byte channel
 * word, then the body that WriteEvent writes: type id, payload size and payload, with words
 * big-endian. ReadRawEvent reads one body and returns READ_QUEUED if the filter accepts it and
 * READ_DROPPED if it is consumed whole but refused. It returns READ_BROKEN, leaving the stream not
 * good, when the size is out of bounds or the stream ends early. The tests run over in-memory
 * streams and a loopback socket pair, with MessageCommandLog logging what arrives.
 */
#include "event_system/event_filter.h"
#include "event_system/event_listener.h"
#include "event_system/event_queue.h"

#include "data_stream/memory_data_stream.h"
#include "data_stream/socket_data_stream.h"
#include "game/chat_events.h"
#include "game/game_commands.h"
#include "streams/hex_bytes.h"
#include "support/loopback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    // What a sender puts on the wire for one record: the channel word, then
    // the message body that WriteEvent writes.
    template <typename E>
    std::string Message(int channel, const E& record)
    {
        MemoryDataStream stream;
        // Written as an int, which comes out big-endian: channel 1 is 00 00 00 01.
        stream.Write(&channel);
        EventQueue::WriteEvent(record, stream);
        return stream.GetBytes();
    }

    // A message body (after the channel word) as a reader meets it.
    template <typename E>
    std::string Body(const E& record)
    {
        // Drops the 4-byte channel word.
        return Message(0, record).substr(4);
    }

    std::string Body(const char* typeIdAndSizeHex, const std::string& payload)
    {
        // A hand-built body of 8 hex bytes for type id and size, then any payload, to make
        // messages WriteEvent would never write.
        return HexBytes(typeIdAndSizeHex) + payload;
    }

    class MessageCommandLog : public EventListener<MessageCommandLog>
    {
    public:
        explicit MessageCommandLog(EventQueue* queue)
        {
            ListenToEvent<GameCommand::EndTurn>(this, queue);
            ListenToEvent<GameCommand::MoveUnit>(this, queue);
            ListenToEvent<GameCommand::CreateUnit>(this, queue);
            ListenToEvent<GameCommand::DestroyUnit>(this, queue);
            ListenToEvent<ChatEvent::Say>(this, queue);
        }

        void ReceiveEvent(const GameCommand::EndTurn&) { mLines.push_back("EndTurn"); }
        void ReceiveEvent(const GameCommand::MoveUnit& c)
        {
            mLines.push_back("MoveUnit " + std::to_string(c.GetUnitId()) + " " + std::to_string(c.GetDestTileX()) +
                             " " + std::to_string(c.GetDestTileY()));
        }
        void ReceiveEvent(const GameCommand::CreateUnit&) { mLines.push_back("CreateUnit"); }
        void ReceiveEvent(const GameCommand::DestroyUnit&) { mLines.push_back("DestroyUnit"); }
        void ReceiveEvent(const ChatEvent::Say& say) { mLines.push_back("Say " + say.GetMsg()); }

        std::vector<std::string> mLines;
    };

    class NetworkMessageTest : public ::testing::Test
    {
    protected:
        // mQueue is declared before mLog, so it exists when the log registers on it.
        NetworkMessageTest() : mLog(&mQueue) {}

        // Dispatches everything queued and returns the whole log so far, so each result also holds
        // the lines from earlier calls.
        std::vector<std::string> Deliver()
        {
            mQueue.DispatchEvents(0);
            return mLog.mLines;
        }

        EventQueue mQueue;
        MessageCommandLog mLog;
        // The command filter is for the game channel and the chat filter for the chat channel.
        const EventFilter& mCommands = GameCommand::GetNetworkFilter();
        const EventFilter& mChat = ChatEvent::GetNetworkFilter();
    };
}

TEST(NetworkMessageBytes, EndTurnIsThirteenBytes)
{
    // 4 channel + 4 type id + 4 size (value 1) + the 1-byte empty record = 13.
    EXPECT_EQ(ToHex(Message(0, GameCommand::EndTurn())), "00 00 00 00 6A 10 C0 BB 00 00 00 01 00");
}

TEST(NetworkMessageBytes, MoveUnitCarriesItsFieldsBigEndian)
{
    EXPECT_EQ(ToHex(Message(0, GameCommand::MoveUnit(7, 3, 5))),
              "00 00 00 00 EA 09 A7 9E 00 00 00 0C 00 00 00 07 00 00 00 03 00 00 00 05");
}

TEST(NetworkMessageBytes, ChatLineIsTheLongestMessage)
{
    const std::string bytes = Message(1, ChatEvent::Say("gg", TEAM_AXIS));
    // 12 header bytes plus the 516-byte Say record.
    ASSERT_EQ(bytes.size(), 528u);
    // The size word 00 00 02 04 is 516; "gg" and its zero byte follow.
    EXPECT_EQ(ToHex(bytes.substr(0, 15)), "00 00 00 01 25 25 6C 59 00 00 02 04 67 67 00");
    // The last four bytes are the team word, TEAM_AXIS as 1.
    EXPECT_EQ(ToHex(bytes.substr(524)), "00 00 00 01");
}

TEST(NetworkMessageBytes, WriteRawEventWritesIdSizeAndBytes)
{
    MemoryDataStream stream;
    EventQueue::WriteRawEvent(stream, -2, "abc", 3);
    // Type id -2 and size 3 as big-endian words, then the bytes unchanged.
    EXPECT_EQ(ToHex(stream.GetBytes()), "FF FF FF FE 00 00 00 03 61 62 63");
}

TEST_F(NetworkMessageTest, MessagesAreQueuedOneAtATimeInTheOrderSent)
{
    MemoryDataStream stream(Body(GameCommand::MoveUnit(7, 3, 5)) + Body(GameCommand::EndTurn()));

    // Each call reads exactly one message, so the second stays in the stream until the next call.
    EXPECT_EQ(mQueue.ReadRawEvent(stream, mCommands), EventQueue::READ_QUEUED);
    EXPECT_EQ(Deliver(), std::vector<std::string>({"MoveUnit 7 3 5"}));
    EXPECT_EQ(mQueue.ReadRawEvent(stream, mCommands), EventQueue::READ_QUEUED);
    EXPECT_EQ(Deliver(), std::vector<std::string>({"MoveUnit 7 3 5", "EndTurn"}));
    EXPECT_TRUE(stream.IsGood());
}

TEST_F(NetworkMessageTest, ChatLineFromOneOfTheArmiesIsQueued)
{
    MemoryDataStream stream(Body(ChatEvent::Say("hello", TEAM_ALLIES)));
    EXPECT_EQ(mQueue.ReadRawEvent(stream, mChat), EventQueue::READ_QUEUED);
    EXPECT_EQ(Deliver(), std::vector<std::string>({"Say hello"}));
}

namespace
{
    struct DropCase
    {
        const char* mName;
        std::string mDropped;
        bool mChatChannel;
    };

    class DroppedMessageTest : public NetworkMessageTest, public ::testing::WithParamInterface<DropCase>
    {
    };

    std::string ChatBodyOfTeam(const char* teamHex)
    {
        std::string body = Body(ChatEvent::Say("boo", TEAM_ALLIES));
        // Replaces the last 4 bytes, the team word, to give a chat line of any team.
        return body.substr(0, body.size() - 4) + HexBytes(teamHex);
    }

    std::vector<DropCase> DropCases()
    {
        const std::string moveUnitId = "EA 09 A7 9E";
        // MoveUnit's payload is 12 bytes, so a size of 8 is refused though within bounds, and
        // those 8 bytes are still skipped.
        return {
            // A size that is not the record's, though within bounds.
            {"SizeNotTheRecords", Body((moveUnitId + " 00 00 00 08").c_str(), std::string(8, '\x01')), false},
            {"UnknownTypeId", Body("12 34 56 78 00 00 00 04", "abcd"), false},
            {"EmptyPayload", Body((moveUnitId + " 00 00 00 00").c_str(), ""), false},
            {"ChatOnCommandChannel", Body(ChatEvent::Say("hi", TEAM_ALLIES)), false},
            {"CommandOnChatChannel", Body(GameCommand::EndTurn()), true},
            {"ChatOfNobody", ChatBodyOfTeam("00 00 00 02"), true},
            {"ChatOfNegativeTeam", ChatBodyOfTeam("FF FF FF FF"), true},
            // Only the map editor makes these; the other side never sends them.
            {"EditorCreateUnit", Body(GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_AXIS, 1, 1)), false},
            {"EditorDestroyUnit", Body(GameCommand::DestroyUnit(0, true)), false},
        };
    }
}

TEST_P(DroppedMessageTest, IsConsumedWholeAndTheNextMessageStillReads)
{
    // Each case is read through its channel's filter and is followed by a message that filter
    // takes.
    const EventFilter& filter = GetParam().mChatChannel ? mChat : mCommands;
    const std::string next = GetParam().mChatChannel ? Body(ChatEvent::Say("next", TEAM_AXIS))
                                                     : Body(GameCommand::EndTurn());
    MemoryDataStream stream(GetParam().mDropped + next);

    EXPECT_EQ(mQueue.ReadRawEvent(stream, filter), EventQueue::READ_DROPPED);
    EXPECT_TRUE(mQueue.IsEmpty());
    // A drop consumes header and payload exactly, so the reader stops at the start of the next
    // message.
    EXPECT_EQ(stream.GetReadPosition(), GetParam().mDropped.size());

    EXPECT_EQ(mQueue.ReadRawEvent(stream, filter), EventQueue::READ_QUEUED);
    EXPECT_EQ(Deliver(), std::vector<std::string>({GetParam().mChatChannel ? "Say next" : "EndTurn"}));
    EXPECT_TRUE(stream.IsGood());
}

INSTANTIATE_TEST_SUITE_P(Messages, DroppedMessageTest, ::testing::ValuesIn(DropCases()),
                         [](const ::testing::TestParamInfo<DropCase>& info) { return info.param.mName; });

TEST_F(NetworkMessageTest, MessageOnAChannelWithoutRecordsIsConsumedAndDropped)
{
    // A valid command on an unknown channel: read with a filter that takes
    // nothing.
    const std::string command = Body(GameCommand::MoveUnit(1, 2, 3));
    MemoryDataStream stream(command + Body(GameCommand::EndTurn()));

    // A default EventFilter takes no type.
    EXPECT_EQ(mQueue.ReadRawEvent(stream, EventFilter()), EventQueue::READ_DROPPED);
    EXPECT_EQ(stream.GetReadPosition(), command.size());
    EXPECT_EQ(mQueue.ReadRawEvent(stream, mCommands), EventQueue::READ_QUEUED);
    EXPECT_EQ(Deliver(), std::vector<std::string>({"EndTurn"}));
}

TEST_F(NetworkMessageTest, SizeOutOfBoundsBreaksTheStreamWithoutReadingFurther)
{
    // 600 and 517 exceed the largest allowed size, 516; FF FF FF FF and 80 00 00 00 are negative
    // as signed words.
    const char* const sizes[] = {"00 00 02 58", "FF FF FF FF", "80 00 00 00", "00 00 02 05"};
    for (const char* size : sizes)
    {
        MemoryDataStream stream(HexBytes("EA 09 A7 9E") + HexBytes(size) + std::string(600, '\0') +
                                Body(GameCommand::EndTurn()));
        EXPECT_EQ(mQueue.ReadRawEvent(stream, mCommands), EventQueue::READ_BROKEN) << size;
        EXPECT_FALSE(stream.IsGood()) << size;
        // Only the 8 header bytes are read; the 600 bytes behind the bad size stay unread.
        EXPECT_EQ(stream.GetReadPosition(), 8u) << size;
        EXPECT_TRUE(mQueue.IsEmpty()) << size;
    }
}

TEST_F(NetworkMessageTest, LargestAllowedSizeIsReadWhole)
{
    // 516 bytes is the largest size taken, even for an unknown type id, and the message is still
    // consumed whole.
    const std::string message = Body("12 34 56 78 00 00 02 04", std::string(516, 'z'));
    MemoryDataStream stream(message);
    EXPECT_EQ(mQueue.ReadRawEvent(stream, mCommands), EventQueue::READ_DROPPED);
    EXPECT_EQ(stream.GetReadPosition(), message.size());
    EXPECT_TRUE(stream.IsGood());
}

TEST_F(NetworkMessageTest, MessageCutShortQueuesNothingAndBreaksTheStream)
{
    const std::string whole = Body(GameCommand::MoveUnit(7, 3, 5));
    // An empty stream, a cut inside the type id (3), one right after the header (8), and one byte
    // short of the 20-byte body (19).
    for (size_t length : {size_t(0), size_t(3), size_t(8), size_t(19)})
    {
        MemoryDataStream stream(whole.substr(0, length));
        EXPECT_EQ(mQueue.ReadRawEvent(stream, mCommands), EventQueue::READ_BROKEN) << length;
        EXPECT_FALSE(stream.IsGood()) << length;
        EXPECT_TRUE(mQueue.IsEmpty()) << length;
    }
}

TEST(NetworkMessageSocket, RecordsCrossARealConnectionAndAnOversizedMessageEndsIt)
{
    Loopback::NetSession net;
    ASSERT_TRUE(net.IsUp());
    Loopback::SocketPair pair;
    ASSERT_TRUE(pair.IsConnected());

    SocketDataStream sender(pair.TakeHost());
    SocketDataStream receiver(pair.TakeGuest());
    int channel = 0;
    sender.Write(&channel);
    EventQueue::WriteEvent(GameCommand::MoveUnit(9, 8, 7), sender);
    // A second message whose size word is 517, one over the limit, sent with no payload.
    std::string oversized = HexBytes("00 00 00 00 EA 09 A7 9E 00 00 02 05");
    sender.Write(&oversized[0], static_cast<int>(oversized.size()));
    ASSERT_TRUE(sender.IsGood());

    EventQueue queue;
    MessageCommandLog log(&queue);
    const EventFilter& commands = GameCommand::GetNetworkFilter();

    // The receiver reads the channel word itself; ReadRawEvent starts at the body.
    receiver.Read(&channel);
    EXPECT_EQ(channel, 0);
    EXPECT_EQ(queue.ReadRawEvent(receiver, commands), EventQueue::READ_QUEUED);
    receiver.Read(&channel);
    // The bad size breaks the stream, yet the MoveUnit queued before it stays queued.
    EXPECT_EQ(queue.ReadRawEvent(receiver, commands), EventQueue::READ_BROKEN);
    EXPECT_FALSE(receiver.IsGood());

    queue.DispatchEvents(0);
    EXPECT_EQ(log.mLines, std::vector<std::string>({"MoveUnit 9 8 7"}));
}
