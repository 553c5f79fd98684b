// The framed messages of a network match, read off a stream one after the
// other as the match's receive step does: a channel, then the record's type
// id, size and payload. Any bytes must give queued records of the right
// type and size, dropped messages that leave the stream in step, or a
// stream that is failed; listeners must only ever see records they accept.
#include "data_stream/memory_data_stream.h"
#include "event_system/byte_order.h"
#include "event_system/event_filter.h"
#include "event_system/event_listener.h"
#include "event_system/event_queue.h"
#include "support/fuzz_require.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
    // Records shaped like the ones that travel: one without fields, one of
    // three words, and a chat-sized one with a team word checked on arrival.
    struct Empty
    {
        static const char* GetEventTypeName() { return "FuzzRecord::Empty"; }
        char mUnused;
        void Swap() {}
    };

    struct ThreeWords
    {
        static const char* GetEventTypeName() { return "FuzzRecord::ThreeWords"; }
        int32_t mA;
        int32_t mB;
        int32_t mC;
        void Swap()
        {
            SWAP32INT(&mA);
            SWAP32INT(&mB);
            SWAP32INT(&mC);
        }
    };

    struct Line
    {
        static const char* GetEventTypeName() { return "FuzzRecord::Line"; }
        char mText[512];
        int32_t mTeam;
        void Swap() { SWAP32INT(&mTeam); }
    };

    bool IsTeamWordValid(const char* rawData)
    {
        int32_t team;
        std::memcpy(&team, rawData + offsetof(Line, mTeam), sizeof(team));
        SWAP32INT(&team);
        return team == 0 || team == 1;
    }

    class Receiver : public EventListener<Receiver>
    {
    public:
        void ReceiveEvent(const Empty&) { ++mCount; }
        void ReceiveEvent(const ThreeWords& record) { mSum += record.mA + int64_t(record.mB) + record.mC; }
        void ReceiveEvent(const Line& record)
        {
            FUZZ_REQUIRE(record.mTeam == 0 || record.mTeam == 1);
            mSum += static_cast<int64_t>(strnlen(record.mText, sizeof(record.mText)));
        }

        int64_t mCount = 0;
        int64_t mSum = 0;
    };

    const int MAX_MESSAGES = 256;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EventQueue commands;
    EventQueue chat;
    EventQueue unused;
    EventFilter commandFilter;
    commandFilter.Accept<Empty>();
    commandFilter.Accept<ThreeWords>();
    EventFilter chatFilter;
    chatFilter.Accept<Line>(IsTeamWordValid);
    const EventFilter nothing;

    Receiver receiver;
    receiver.ListenToEvent<Empty>(&receiver, &commands);
    receiver.ListenToEvent<ThreeWords>(&receiver, &commands);
    receiver.ListenToEvent<Line>(&receiver, &chat);

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MemoryDataStream stream(bytes);
    for (int message = 0; message < MAX_MESSAGES && stream.IsGood() && stream.GetReadPosition() < bytes.size();
         ++message)
    {
        int channel = 2;
        stream.Read(&channel);
        if (stream.HadShortRead())
            break;
        const size_t start = stream.GetReadPosition();
        EventQueue& queue = channel == 0 ? commands : channel == 1 ? chat : unused;
        const EventFilter& filter = channel == 0 ? commandFilter : channel == 1 ? chatFilter : nothing;
        const EventQueue::ReadResult result = queue.ReadRawEvent(stream, filter);
        if (result == EventQueue::READ_BROKEN)
        {
            FUZZ_REQUIRE(!stream.IsGood());
            break;
        }
        // Every message that is not broken is consumed whole.
        int announced;
        std::memcpy(&announced, bytes.data() + start + 4, sizeof(announced));
        SWAP32INT(&announced);
        FUZZ_REQUIRE(announced >= 0 && announced <= EventQueue::MAX_READ_EVENT_SIZE);
        FUZZ_REQUIRE(stream.GetReadPosition() == start + 8 + static_cast<size_t>(announced));
        FUZZ_REQUIRE(result == EventQueue::READ_DROPPED || channel == 0 || channel == 1);
        commands.DispatchEvents(1);
        chat.DispatchEvents(0);
    }
    commands.DispatchEvents(0);
    chat.DispatchEvents(0);
    unused.DispatchEvents(0);
    FUZZ_REQUIRE(commands.IsEmpty() && chat.IsEmpty());
    FUZZ_REQUIRE(unused.IsEmpty());
    return 0;
}
