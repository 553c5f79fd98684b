/*
 * Registers the recorders with a game's queues: EventRecorder for every game event, ChatRecorder
 * for spoken chat.
 */
#include "event_recorder.h"
#include "support/every_game_event.h"

EventRecorder::EventRecorder(Game& game)
{
    ListenToEveryGameEvent(this, game.GetOutgoingEventQueue());
}

std::vector<std::string> EventRecorder::Take()
{
    std::vector<std::string> names;
    names.swap(mNames);
    return names;
}

ChatRecorder::ChatRecorder(Game& game)
{
    ListenToEvent<ChatEvent::Say>(this, game.GetChatEventQueue());
}
