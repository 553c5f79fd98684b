/*
 * Records, in arrival order, each chat line that the game's chat event queue delivers to it, with
 * its text and team, for a test to read back through GetLines.
 */
#pragma once

#include "event_system/event_listener.h"
#include "game/chat_events.h"
#include "game/game.h"

#include <string>
#include <vector>

// Stands where the chat window stands.
class ChatRecorder : public EventListener<ChatRecorder>
{
public:
    explicit ChatRecorder(Game& game) { ListenToEvent<ChatEvent::Say>(this, game.GetChatEventQueue()); }

    struct Line
    {
        std::string mText;
        Team mTeam;
    };
    const std::vector<Line>& GetLines() const { return mLines; }

    void ReceiveEvent(const ChatEvent::Say& say) { mLines.push_back(Line{say.GetMsg(), say.GetTeam()}); }

private:
    std::vector<Line> mLines;
};
