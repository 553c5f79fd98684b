/*
 * Records the events a match sends out. The constructor subscribes the log to every event of the
 * game's outgoing queue. Each ReceiveEvent overload formats its event with Line into a line whose
 * first word is the event's name. Note then stores the line, the name and a copy of the event in
 * the vector for its type. Take hands over and forgets only the lines, while Names and Records
 * keep growing until Clear.
 */
#include "support/game_event_log.h"

#include "support/every_game_event.h"

#include <sstream>

GameEventLog::GameEventLog(Game& game)
{
    ListenToEveryGameEvent(this, game.GetOutgoingEventQueue());
}

std::vector<std::string> GameEventLog::Take()
{
    std::vector<std::string> lines;
    // Swapping leaves mLines empty for the next batch and hands back the old lines without copying
    // each one.
    lines.swap(mLines);
    return lines;
}

std::vector<std::string> GameEventLog::TakeNames()
{
    std::vector<std::string> names;
    // Going through Take forgets the lines here too. A line with no space, such as "TurnReady", is
    // kept whole, because find gives npos and substr then takes the whole string.
    for (const std::string& line : Take())
        names.push_back(line.substr(0, line.find(' ')));
    return names;
}

void GameEventLog::Clear()
{
    mLines.clear();
    mNames.clear();
    // Only Clear empties the names and records; the fold calls clear on each of the tuple's
    // vectors in turn.
    std::apply([](auto&... records) { (records.clear(), ...); }, mRecords);
}

namespace
{
    // Joins the words with single spaces.
    template <typename... Words>
    std::string Line(const Words&... words)
    {
        std::ostringstream line;
        const char* separator = "";
        ((line << separator << words, separator = " "), ...);
        return line.str();
    }
}

std::string GameEventLog::PathText(const Path& path)
{
    std::ostringstream text;
    for (int index = 0; index < path.GetPathLength(); ++index)
        text << "(" << path.GetX(index) << "," << path.GetZ(index) << ")";
    return text.str();
}

void GameEventLog::ReceiveEvent(const GameEvent::MissionReady& event)
{
    Note(event, "MissionReady");
}
void GameEventLog::ReceiveEvent(const GameEvent::TurnReady& event)
{
    Note(event, "TurnReady");
}
void GameEventLog::ReceiveEvent(const GameEvent::TurnStarted& event)
{
    Note(event, "TurnStarted");
}

void GameEventLog::ReceiveEvent(const GameEvent::UnitRepaired& event)
{
    Note(event, Line("UnitRepaired", event.GetUnitId(), event.GetHealthGained(), event.GetMoneyCost()));
}

void GameEventLog::ReceiveEvent(const GameEvent::GotMoneyFromCities& event)
{
    Note(event, Line("GotMoneyFromCities", event.GetTotalMoney()));
}

void GameEventLog::ReceiveEvent(const GameEvent::UnitCreated& event)
{
    Note(event, Line("UnitCreated", event.GetUnitId()));
}

void GameEventLog::ReceiveEvent(const GameEvent::UnitDestroyed& event)
{
    Note(event, Line("UnitDestroyed", event.GetUnitId()));
}

void GameEventLog::ReceiveEvent(const GameEvent::UnitMoved& event)
{
    Note(event,
         Line("UnitMoved", event.GetUnitId(), PathText(event.GetPath()), event.GetAmbushed() ? "ambushed" : "free"));
}

void GameEventLog::ReceiveEvent(const GameEvent::UnitDoneTurn& event)
{
    Note(event, Line("UnitDoneTurn", event.GetUnitId(), event.IsDoneTurn() ? "done" : "active"));
}

void GameEventLog::ReceiveEvent(const GameEvent::UnitsMerged& event)
{
    Note(event, Line("UnitsMerged", event.GetFromUnitId(), event.GetToUnitId(), PathText(event.GetPath())));
}

void GameEventLog::ReceiveEvent(const GameEvent::UnitLoadedForTransport& event)
{
    Note(event,
         Line("UnitLoadedForTransport", event.GetFromUnitId(), event.GetToUnitId(), PathText(event.GetPath())));
}

void GameEventLog::ReceiveEvent(const GameEvent::UnitUnloadedFromTransport& event)
{
    Note(event,
         Line("UnitUnloadedFromTransport", event.GetUnitId(), event.GetFromUnitId(), PathText(event.GetPath())));
}

void GameEventLog::ReceiveEvent(const GameEvent::BattleResult& event)
{
    Note(event, Line("BattleResult", event.GetAttackerUnitId(), event.GetDefenderUnitId(), event.GetAttackerEndHealth(),
                     event.GetDefenderEndHealth()));
}

void GameEventLog::ReceiveEvent(const GameEvent::MoveUndone& event)
{
    Note(event, Line("MoveUndone", event.GetUnitId(), event.GetTileX(), event.GetTileY()));
}

void GameEventLog::ReceiveEvent(const GameEvent::BuildingCaptureStart& event)
{
    Note(event, Line("BuildingCaptureStart", event.GetTileX(), event.GetTileY(), event.GetCapturingTeam()));
}

void GameEventLog::ReceiveEvent(const GameEvent::BuildingCaptureEnd& event)
{
    Note(event, Line("BuildingCaptureEnd", event.GetTileX(), event.GetTileY()));
}

void GameEventLog::ReceiveEvent(const GameEvent::BuildingCaptured& event)
{
    Note(event, Line("BuildingCaptured", event.GetTileX(), event.GetTileY(), event.GetNewHealth(), event.GetMaxHealth(),
                     event.GetCapturer()));
}

void GameEventLog::ReceiveEvent(const GameEvent::MissionOver& event)
{
    Note(event, Line("MissionOver", event.GetWinner(), event.GetSpeedStars(), event.GetTechniqueStars(),
                     event.GetTotalStars(), event.GetNumTurns(), event.GetNumKills(), event.GetNumLosses()));
}

void GameEventLog::ReceiveEvent(const GameEvent::Dialog& event)
{
    // Dialog text may itself hold spaces, so only the line's first word can be read as a field;
    // the words after it are not split by field.
    Note(event, Line("Dialog", event.GetPortrait(), event.GetDialog()));
}

void GameEventLog::ReceiveEvent(const GameEvent::EndDialog& event)
{
    Note(event, "EndDialog");
}

void GameEventLog::ReceiveEvent(const GameEvent::CardPlayed& event)
{
    Note(event, Line("CardPlayed", event.GetIndex()));
}

void GameEventLog::ReceiveEvent(const GameEvent::CardReceived& event)
{
    Note(event, Line("CardReceived", event.GetIndex()));
}

void GameEventLog::ReceiveEvent(const GameEvent::ScrollTo& event)
{
    Note(event, Line("ScrollTo", event.GetTileX(), event.GetTileY()));
}

std::vector<std::string> Settle(Game& game, GameEventLog& log)
{
    game.FlushCommands();
    // Turn phases and battles run on later updates, each once the events
    // before it have been shown.
    for (int frame = 0; frame < 1000; ++frame)
    {
        const int state = game.GetCurrentState();
        const bool waitsForCommand = state == Game::STATE_TURN_IN_PROGRESS || state == Game::STATE_MISSION_OVER;
        // The loop stops only when the match waits for a command or is over and its outgoing queue
        // is empty. A waiting match with events still queued gets more updates, so those events
        // are delivered. The cap of 1000 updates ends a match that never settles, and the lines
        // logged so far are still returned.
        if (waitsForCommand && game.GetOutgoingEventQueue()->IsEmpty())
            break;
        game.Update(true);
    }
    return log.Take();
}

void RunUpdates(Game& game, int updateCount)
{
    for (int update = 0; update < updateCount; ++update)
        game.Update(true);
}

std::vector<std::string> UpdateAndTake(Game& game, GameEventLog& log, bool advance)
{
    // Unlike Settle, this runs exactly one update and returns names only, so a test can see which
    // events each single update delivers.
    game.Update(advance);
    return log.TakeNames();
}
