/*
 * Packs chat lines into fixed-size wire records and screens raw records that arrive from the
 * network. A line is copied zero-padded into the record and read back up to its first zero. A raw
 * record is accepted only when its byte-swapped team word names one of the two armies.
 */
#include "game/chat_events.h"

#include "event_system/event_filter.h"
#include "utils/assert.h"

#include <cstddef>
#include <cstring>

namespace ChatEvent
{
    Say::Say(const std::string& msg, Team team) : mTeam(team)
    {
        const int len = static_cast<int>(msg.size());
        ASSERT(len <= MAX_MESSAGE_LEN);
        // Unused bytes are zero so that nothing stale goes on the wire.
        std::memset(mMsg, 0, sizeof(mMsg));
        std::memcpy(mMsg, msg.data(), len);
    }

    std::string Say::GetMsg() const
    {
        const void* end = std::memchr(mMsg, 0, MAX_MESSAGE_LEN);
        // Example: the bytes "hi" followed by zeros give length 2; with no zero byte, the first
        // 511 bytes are taken.
        const size_t length = end ? static_cast<const char*>(end) - mMsg : MAX_MESSAGE_LEN;
        return std::string(mMsg, length);
    }

    bool Say::HasPlayingTeam(const char* rawData)
    {
        Team team;
        std::memcpy(&team, rawData + offsetof(Say, mTeam), sizeof(team));
        SWAP32ENUM(&team);
        return team == TEAM_ALLIES || team == TEAM_AXIS;
    }

    const EventFilter& GetNetworkFilter()
    {
        static const EventFilter filter = []
        {
            EventFilter chatLines;
            chatLines.Accept<Say>(&Say::HasPlayingTeam);
            return chatLines;
        }();
        return filter;
    }
}
