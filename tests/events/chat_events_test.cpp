/*
 * Tests the chat record: its 516-byte raw layout (a 512-byte zero-padded text field followed by a
 * 4-byte team word), the text and team getters, delivery through an event queue, where text read
 * from raw bytes is cut, and which team words the record check and the chat network filter accept.
 * RawForm and RawChat build raw byte strings that the tests compare with each other or feed to a
 * queue. ChatLog registers on a queue and records each delivered line's text and team.
 */
#include "game/chat_events.h"

#include "event_system/event_filter.h"
#include "event_system/event_listener.h"
#include "streams/hex_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ChatEvent::Say;

namespace
{
    std::string RawForm(const Say& record)
    {
        // Swap runs on a copy so the caller's record keeps its host form; the returned bytes are
        // what the queue would hold.
        Say copy(record);
        copy.Swap();
        return std::string(reinterpret_cast<const char*>(&copy), sizeof(copy));
    }

    // A chat record's raw bytes: text bytes padded with zeros to 512, then
    // the team word as given.
    std::string RawChat(const std::string& text, const std::string& teamWord)
    {
        std::string raw = text;
        raw.resize(Say::TEXT_SIZE, '\0');
        return raw + teamWord;
    }

    class ChatLog : public EventListener<ChatLog>
    {
    public:
        // Registers in the constructor, so every Say added to the queue and dispatched after this
        // lands in the two vectors.
        explicit ChatLog(EventQueue* queue) { ListenToEvent<Say>(this, queue); }
        void ReceiveEvent(const Say& line)
        {
            mMessages.push_back(line.GetMsg());
            mTeams.push_back(line.GetTeam());
        }
        std::vector<std::string> mMessages;
        std::vector<Team> mTeams;
    };
}

TEST(ChatSay, LineAndTeamLieAtTheirWireOffsets)
{
    const Say say("hi", TEAM_AXIS);
    EXPECT_EQ(say.GetMsg(), "hi");
    EXPECT_EQ(say.GetTeam(), TEAM_AXIS);

    const std::string raw = RawForm(say);
    // 512 text bytes plus the 4-byte team word.
    ASSERT_EQ(raw.size(), 516u);
    EXPECT_EQ(raw, RawChat("hi", HexBytes("00 00 00 01")));
}

TEST(ChatSay, LongestLineKeepsEveryCharacterAndItsZeroByte)
{
    const std::string longest(ChatEvent::MAX_MESSAGE_LEN, 'w');
    const Say say(longest, TEAM_ALLIES);
    EXPECT_EQ(say.GetMsg(), longest);
    const std::string raw = RawForm(say);
    // The longest line fills indices 0 to 510, which leaves index 511, the field's last byte, for
    // the terminating zero.
    EXPECT_EQ(raw[510], 'w');
    EXPECT_EQ(raw[511], '\0');
}

TEST(ChatSay, ArrivesThroughAQueueAsSent)
{
    EventQueue queue;
    ChatLog log(&queue);
    queue.AddEvent(Say("hello there", TEAM_ALLIES));
    queue.AddEvent(Say("", TEAM_AXIS));
    queue.DispatchEvents(0);
    EXPECT_EQ(log.mMessages, std::vector<std::string>({"hello there", ""}));
    EXPECT_EQ(log.mTeams, std::vector<Team>({TEAM_ALLIES, TEAM_AXIS}));
}

TEST(ChatSay, TextFromTheWireEndsAtItsFirstZeroByteAndNeverPastItsField)
{
    EventQueue queue;
    ChatLog log(&queue);
    const int typeId = GlobalGetEventTypeId<Say>();
    const std::string team0 = HexBytes("00 00 00 00");

    // A damaged line with no zero byte in all its 512 text bytes.
    const std::string unterminated = std::string(Say::TEXT_SIZE, 'x') + team0;
    // Raw bytes never pass through the Say constructor or its length assertion, so this is how a
    // record with no terminator reaches a listener.
    queue.AddRawEvent(typeId, unterminated.data(), static_cast<int>(unterminated.size()));
    // Bytes after the first zero are no part of the line.
    const std::string embedded = RawChat(std::string("ab\0cd", 5), team0);
    queue.AddRawEvent(typeId, embedded.data(), static_cast<int>(embedded.size()));
    queue.DispatchEvents(0);

    ASSERT_EQ(log.mMessages.size(), 2u);
    // Even with no zero byte, GetMsg stops at MAX_MESSAGE_LEN characters, one short of the field,
    // so it never reads into the team word.
    EXPECT_EQ(log.mMessages[0], std::string(ChatEvent::MAX_MESSAGE_LEN, 'x'));
    EXPECT_EQ(log.mMessages[1], "ab");
}

TEST(ChatSay, OnlyTheTwoArmiesMayWriteFromTheWire)
{
    struct TeamCase
    {
        const char* mWord;
        bool mAccepted;
    };
    const TeamCase cases[] = {
        {"00 00 00 00", true},  {"00 00 00 01", true},  {"00 00 00 02", false},
        {"FF FF FF FF", false}, {"01 00 00 00", false}, {"00 00 01 00", false},
    };
    for (const TeamCase& c : cases)
    {
        const std::string raw = RawChat("hi", HexBytes(c.mWord));
        // The record's own check and the network filter must agree on every word: only 0 and 1
        // written big-endian pass, while -1 or a set byte in any other position is refused.
        EXPECT_EQ(Say::HasPlayingTeam(raw.data()), c.mAccepted) << c.mWord;
        EXPECT_EQ(ChatEvent::GetNetworkFilter().Accepts(GlobalGetEventTypeId<Say>(), raw.data(), 516), c.mAccepted)
            << c.mWord;
    }
}

TEST(ChatSay, NetworkFilterTakesChatLinesOnly)
{
    const std::string raw = RawChat("hi", HexBytes("00 00 00 01"));
    const EventFilter& filter = ChatEvent::GetNetworkFilter();
    EXPECT_TRUE(filter.Accepts(GlobalGetEventTypeId<Say>(), raw.data(), 516));
    // One byte short of a whole Say record is refused even with the right type id.
    EXPECT_FALSE(filter.Accepts(GlobalGetEventTypeId<Say>(), raw.data(), 515));
    EXPECT_FALSE(filter.Accepts(static_cast<int>(HashDjb2("GameCommand::EndTurn")), raw.data(), 516));
}

namespace
{
    void SayTooMuch()
    {
        const Say say(std::string(ChatEvent::MAX_MESSAGE_LEN + 1, 'x'), TEAM_ALLIES);
        (void)say;
    }
}

TEST(ChatSayDeathTest, LineLongerThanTheFieldStops)
{
    // One character over MAX_MESSAGE_LEN trips the constructor's assertion.
    EXPECT_DEATH(SayTooMuch(), "failed assertion `len <= MAX_MESSAGE_LEN'");
}
