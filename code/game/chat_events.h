#pragma once

#include "event_system/byte_order.h"
#include "event_system/event_queue.h"
#include "game/game_types.h"

#include <string>

class EventFilter;

namespace ChatEvent
{
    const int MAX_MESSAGE_LEN = 511;

    // One line of the network chat and the team of its writer. It travels as
    // 512 text bytes (the line, a zero byte, zeros) and the team as a
    // big-endian word; Swap() turns the team only.
    class Say
    {
    public:
        static const int TEXT_SIZE = MAX_MESSAGE_LEN + 1;

        static const char* GetEventTypeName() { return "ChatEvent::Say"; }

        // `msg` must fit: the chat window keeps its lines far shorter.
        Say(const std::string& msg, Team team);

        // The line up to its first zero byte, and never more than
        // MAX_MESSAGE_LEN characters, even when a damaged record from the
        // network holds no zero byte.
        std::string GetMsg() const;
        Team GetTeam() const { return mTeam; }

        void Swap() { SWAP32ENUM(&mTeam); }

        // Whether a chat record in raw form, as it came from the network,
        // belongs to one of the two armies. Any other team is dropped on
        // arrival: the chat window has no colour for it.
        static bool HasPlayingTeam(const char* rawData);

    private:
        char mMsg[TEXT_SIZE];
        Team mTeam;
    };

    static_assert(sizeof(Say) == 516, "wire size");
    static_assert(sizeof(Say) <= EventQueue::MAX_READ_EVENT_SIZE, "the largest record read from the network");

    // The records that the other computer of a network match may send on
    // the chat channel: a chat line of one of the two armies.
    const EventFilter& GetNetworkFilter();
}
