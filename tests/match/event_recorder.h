/*
 * Declares two test listeners. EventRecorder registers for every game event on the game's outgoing
 * queue and keeps only the name of each event it receives. ChatRecorder keeps spoken chat lines
 * together with their teams. A test drives the game and then calls Take to get the names delivered
 * since the previous Take. Each step of a match can then be compared with the exact list of events
 * it produced.
 */
#pragma once

#include "event_system/event_listener.h"
#include "game/chat_events.h"
#include "game/game.h"
#include "game/game_events.h"

#include <string>
#include <vector>

// Stands where the battle screen stands: listens to every game event of a
// match and notes, in delivery order, the name of each one it receives.
class EventRecorder : public EventListener<EventRecorder>
{
public:
    // Registers for every game event on the game's outgoing queue.
    explicit EventRecorder(Game& game);

    // The names received since the last call, which forgets them.
    std::vector<std::string> Take();

    // There is one overload per event type, each noting the type's name; the event's contents are
    // not kept.
    void ReceiveEvent(const GameEvent::MissionReady&) { Note("MissionReady"); }
    void ReceiveEvent(const GameEvent::TurnReady&) { Note("TurnReady"); }
    void ReceiveEvent(const GameEvent::TurnStarted&) { Note("TurnStarted"); }
    void ReceiveEvent(const GameEvent::UnitRepaired&) { Note("UnitRepaired"); }
    void ReceiveEvent(const GameEvent::GotMoneyFromCities&) { Note("GotMoneyFromCities"); }
    void ReceiveEvent(const GameEvent::UnitCreated&) { Note("UnitCreated"); }
    void ReceiveEvent(const GameEvent::UnitDestroyed&) { Note("UnitDestroyed"); }
    void ReceiveEvent(const GameEvent::UnitMoved&) { Note("UnitMoved"); }
    void ReceiveEvent(const GameEvent::UnitDoneTurn&) { Note("UnitDoneTurn"); }
    void ReceiveEvent(const GameEvent::UnitsMerged&) { Note("UnitsMerged"); }
    void ReceiveEvent(const GameEvent::UnitLoadedForTransport&) { Note("UnitLoadedForTransport"); }
    void ReceiveEvent(const GameEvent::UnitUnloadedFromTransport&) { Note("UnitUnloadedFromTransport"); }
    void ReceiveEvent(const GameEvent::BattleResult&) { Note("BattleResult"); }
    void ReceiveEvent(const GameEvent::MoveUndone&) { Note("MoveUndone"); }
    void ReceiveEvent(const GameEvent::BuildingCaptureStart&) { Note("BuildingCaptureStart"); }
    void ReceiveEvent(const GameEvent::BuildingCaptureEnd&) { Note("BuildingCaptureEnd"); }
    void ReceiveEvent(const GameEvent::BuildingCaptured&) { Note("BuildingCaptured"); }
    void ReceiveEvent(const GameEvent::MissionOver&) { Note("MissionOver"); }
    void ReceiveEvent(const GameEvent::Dialog&) { Note("Dialog"); }
    void ReceiveEvent(const GameEvent::EndDialog&) { Note("EndDialog"); }
    void ReceiveEvent(const GameEvent::CardPlayed&) { Note("CardPlayed"); }
    void ReceiveEvent(const GameEvent::CardReceived&) { Note("CardReceived"); }
    void ReceiveEvent(const GameEvent::ScrollTo&) { Note("ScrollTo"); }

private:
    void Note(const char* name) { mNames.push_back(name); }

    // Holds the names received since the last Take; Take empties it by swapping it with a fresh
    // vector.
    std::vector<std::string> mNames;
};

// Stands where the chat window stands.
class ChatRecorder : public EventListener<ChatRecorder>
{
public:
    explicit ChatRecorder(Game& game);

    struct Line
    {
        std::string mText;
        Team mTeam;
    };
    const std::vector<Line>& GetLines() const { return mLines; }

    // Copies the message and team, so a line outlives the event.
    void ReceiveEvent(const ChatEvent::Say& say) { mLines.push_back(Line{say.GetMsg(), say.GetTeam()}); }

private:
    std::vector<Line> mLines;
};
