/*
 * Subscribes one listener to twenty-three kinds of game event on one queue with a single call,
 * each through the listener's own ListenToEvent; the listener needs a ReceiveEvent for every one
 * of these kinds.
 */
#pragma once

#include "event_system/event_listener.h"
#include "event_system/event_queue.h"
#include "game/game_events.h"

// Subscribes a stand-in for the battle screen to every kind of game event a
// match sends, so that a test notices an event nobody expected.
template <typename Listener>
void ListenToEveryGameEvent(Listener* listener, EventQueue* queue)
{
    // The template keyword is needed because Listener is a template parameter: without it the <
    // after ListenToEvent would be parsed as less-than.
    listener->template ListenToEvent<GameEvent::MissionReady>(listener, queue);
    listener->template ListenToEvent<GameEvent::TurnReady>(listener, queue);
    listener->template ListenToEvent<GameEvent::TurnStarted>(listener, queue);
    listener->template ListenToEvent<GameEvent::UnitRepaired>(listener, queue);
    listener->template ListenToEvent<GameEvent::GotMoneyFromCities>(listener, queue);
    listener->template ListenToEvent<GameEvent::UnitCreated>(listener, queue);
    listener->template ListenToEvent<GameEvent::UnitDestroyed>(listener, queue);
    listener->template ListenToEvent<GameEvent::UnitMoved>(listener, queue);
    listener->template ListenToEvent<GameEvent::UnitDoneTurn>(listener, queue);
    // UnitsMerged, the two transport events, MoveUndone and the dialog, card and scroll events
    // below are the nine kinds that BattleEventLog does not listen to.
    listener->template ListenToEvent<GameEvent::UnitsMerged>(listener, queue);
    listener->template ListenToEvent<GameEvent::UnitLoadedForTransport>(listener, queue);
    listener->template ListenToEvent<GameEvent::UnitUnloadedFromTransport>(listener, queue);
    listener->template ListenToEvent<GameEvent::BattleResult>(listener, queue);
    listener->template ListenToEvent<GameEvent::MoveUndone>(listener, queue);
    listener->template ListenToEvent<GameEvent::BuildingCaptureStart>(listener, queue);
    listener->template ListenToEvent<GameEvent::BuildingCaptureEnd>(listener, queue);
    listener->template ListenToEvent<GameEvent::BuildingCaptured>(listener, queue);
    listener->template ListenToEvent<GameEvent::MissionOver>(listener, queue);
    listener->template ListenToEvent<GameEvent::Dialog>(listener, queue);
    listener->template ListenToEvent<GameEvent::EndDialog>(listener, queue);
    listener->template ListenToEvent<GameEvent::CardPlayed>(listener, queue);
    listener->template ListenToEvent<GameEvent::CardReceived>(listener, queue);
    listener->template ListenToEvent<GameEvent::ScrollTo>(listener, queue);
}
