#pragma once

#include "event_system/event_listener.h"
#include "game/game.h"
#include "game/game_events.h"

#include <string>
#include <tuple>
#include <vector>

// Stands where the battle screen stands: listens to every game event of a
// match and writes down each one it receives, in delivery order, as a line
// (the event's name and its fields) and as the record itself, so that a
// test can compare what happened with a table of expected lines, names or
// values.
class GameEventLog : public EventListener<GameEventLog>
{
public:
    explicit GameEventLog(Game& game);

    // The lines received since the last Take or Clear, which forgets them.
    std::vector<std::string> Take();
    // The same, each line cut to the event's name.
    std::vector<std::string> TakeNames();

    // The names, and the records of one kind, received since the log was
    // made or last cleared; Take does not forget these.
    const std::vector<std::string>& Names() const { return mNames; }
    template <typename E>
    const std::vector<E>& Records() const
    {
        return std::get<std::vector<E>>(mRecords);
    }
    void Clear();

    void ReceiveEvent(const GameEvent::MissionReady& event);
    void ReceiveEvent(const GameEvent::TurnReady& event);
    void ReceiveEvent(const GameEvent::TurnStarted& event);
    void ReceiveEvent(const GameEvent::UnitRepaired& event);
    void ReceiveEvent(const GameEvent::GotMoneyFromCities& event);
    void ReceiveEvent(const GameEvent::UnitCreated& event);
    void ReceiveEvent(const GameEvent::UnitDestroyed& event);
    void ReceiveEvent(const GameEvent::UnitMoved& event);
    void ReceiveEvent(const GameEvent::UnitDoneTurn& event);
    void ReceiveEvent(const GameEvent::UnitsMerged& event);
    void ReceiveEvent(const GameEvent::UnitLoadedForTransport& event);
    void ReceiveEvent(const GameEvent::UnitUnloadedFromTransport& event);
    void ReceiveEvent(const GameEvent::BattleResult& event);
    void ReceiveEvent(const GameEvent::MoveUndone& event);
    void ReceiveEvent(const GameEvent::BuildingCaptureStart& event);
    void ReceiveEvent(const GameEvent::BuildingCaptureEnd& event);
    void ReceiveEvent(const GameEvent::BuildingCaptured& event);
    void ReceiveEvent(const GameEvent::MissionOver& event);
    void ReceiveEvent(const GameEvent::Dialog& event);
    void ReceiveEvent(const GameEvent::EndDialog& event);
    void ReceiveEvent(const GameEvent::CardPlayed& event);
    void ReceiveEvent(const GameEvent::CardReceived& event);
    void ReceiveEvent(const GameEvent::ScrollTo& event);

    // A path as its tiles, "(x,y)(x,y)...", the start first.
    static std::string PathText(const Path& path);

private:
    template <typename E>
    void Note(const E& event, const std::string& line)
    {
        mLines.push_back(line);
        mNames.push_back(line.substr(0, line.find(' ')));
        std::get<std::vector<E>>(mRecords).push_back(event);
    }

    std::vector<std::string> mLines;
    std::vector<std::string> mNames;
    std::tuple<std::vector<GameEvent::MissionReady>, std::vector<GameEvent::TurnReady>,
               std::vector<GameEvent::TurnStarted>, std::vector<GameEvent::UnitRepaired>,
               std::vector<GameEvent::GotMoneyFromCities>, std::vector<GameEvent::UnitCreated>,
               std::vector<GameEvent::UnitDestroyed>, std::vector<GameEvent::UnitMoved>,
               std::vector<GameEvent::UnitDoneTurn>, std::vector<GameEvent::UnitsMerged>,
               std::vector<GameEvent::UnitLoadedForTransport>, std::vector<GameEvent::UnitUnloadedFromTransport>,
               std::vector<GameEvent::BattleResult>, std::vector<GameEvent::MoveUndone>,
               std::vector<GameEvent::BuildingCaptureStart>, std::vector<GameEvent::BuildingCaptureEnd>,
               std::vector<GameEvent::BuildingCaptured>, std::vector<GameEvent::MissionOver>,
               std::vector<GameEvent::Dialog>, std::vector<GameEvent::EndDialog>,
               std::vector<GameEvent::CardPlayed>, std::vector<GameEvent::CardReceived>,
               std::vector<GameEvent::ScrollTo>>
        mRecords;
};

// Updates the match until it has applied every queued command and shown
// every event and waits for a command (or the mission is over); gives the
// lines logged meanwhile.
std::vector<std::string> Settle(Game& game, GameEventLog& log);

// Adds the command and settles the match.
template <typename C>
std::vector<std::string> Apply(Game& game, GameEventLog& log, const C& command)
{
    game.AddCommand(command);
    return Settle(game, log);
}

// Updates the match once and gives the names of the game events delivered.
std::vector<std::string> UpdateAndTake(Game& game, GameEventLog& log, bool advance = true);

// Updates the match often enough for it to apply and show everything that
// is waiting; with people playing both teams nothing happens after that.
void RunUpdates(Game& game, int updateCount = 30);
