#include "event_recorder.h"

EventRecorder::EventRecorder(Game& game)
{
    EventQueue* queue = game.GetOutgoingEventQueue();
    ListenToEvent<GameEvent::MissionReady>(this, queue);
    ListenToEvent<GameEvent::TurnReady>(this, queue);
    ListenToEvent<GameEvent::TurnStarted>(this, queue);
    ListenToEvent<GameEvent::UnitRepaired>(this, queue);
    ListenToEvent<GameEvent::GotMoneyFromCities>(this, queue);
    ListenToEvent<GameEvent::UnitCreated>(this, queue);
    ListenToEvent<GameEvent::UnitDestroyed>(this, queue);
    ListenToEvent<GameEvent::UnitMoved>(this, queue);
    ListenToEvent<GameEvent::UnitDoneTurn>(this, queue);
    ListenToEvent<GameEvent::UnitsMerged>(this, queue);
    ListenToEvent<GameEvent::UnitLoadedForTransport>(this, queue);
    ListenToEvent<GameEvent::UnitUnloadedFromTransport>(this, queue);
    ListenToEvent<GameEvent::BattleResult>(this, queue);
    ListenToEvent<GameEvent::MoveUndone>(this, queue);
    ListenToEvent<GameEvent::BuildingCaptureStart>(this, queue);
    ListenToEvent<GameEvent::BuildingCaptureEnd>(this, queue);
    ListenToEvent<GameEvent::BuildingCaptured>(this, queue);
    ListenToEvent<GameEvent::MissionOver>(this, queue);
    ListenToEvent<GameEvent::Dialog>(this, queue);
    ListenToEvent<GameEvent::EndDialog>(this, queue);
    ListenToEvent<GameEvent::CardPlayed>(this, queue);
    ListenToEvent<GameEvent::CardReceived>(this, queue);
    ListenToEvent<GameEvent::ScrollTo>(this, queue);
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
