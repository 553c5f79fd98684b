/*
 * Reads what each side holds as the match starts, from the owners of the map's tiles and the
 * units, and lists from those holdings and the script every way the mission can end for each
 * winner, each ending with the dialog lines said as it comes. MissionEndings first gathers the
 * winner's closing lines. It then adds the capital ending and the destroy ending where the loser's
 * holdings allow them, and one ending per distinct trigger that runs the winner's result command.
 * ClaimsCapture stands apart: a pattern test on a single line.
 */
#include "mission_endings.h"

#include "game/game.h"
#include "game/map.h"
#include "game/team.h"
#include "game/unit.h"
#include "game/unit_type_info.h"

#include <regex>
#include <set>

namespace
{
    // The script command that declares each side the winner, indexed by that winner, so a trigger
    // running the axis's entry ends the mission as the user's loss.
    const char* const SET_RESULT[TEAM_COUNT] = {"set-user-wins", "set-user-loses"};

    bool TakesCapitals(UnitType type)
    {
        return UnitTypeInfo::CanCapture(type, TERRAIN_TYPE_CAPITAL_CITY);
    }

    // True as soon as one unit type able to take a capital can be built on the terrain, so a
    // factory counts only if it makes such a unit.
    bool BuildsCapitalTakers(TerrainType terrain)
    {
        for (int index = 0; index < UNIT_TYPE_COUNT; ++index)
        {
            const UnitType type = static_cast<UnitType>(index);
            if (TakesCapitals(type) && UnitTypeInfo::CanBeBuiltAt(type, terrain))
                return true;
        }
        return false;
    }

    // The triggers that the end of the mission fires for its winner.
    std::vector<std::string> ClosingTriggers(Team winner, bool campaign)
    {
        // An axis win is the user's loss. A campaign win keeps both first-time triggers, so the
        // lines of either are counted.
        if (winner == TEAM_AXIS)
            return {"user-loses"};
        if (!campaign)
            return {"user-wins"};
        return {"user-wins", "user-wins-first-time", "user-wins-not-first-time"};
    }

    // The four names that ClosingTriggers can return; they fire once the mission is over, so they
    // never count as a cause of its end.
    bool IsClosingTrigger(const std::string& trigger)
    {
        return trigger == "user-wins" || trigger == "user-loses" || trigger == "user-wins-first-time" ||
               trigger == "user-wins-not-first-time";
    }

    bool IsCitiesTrigger(const std::string& trigger)
    {
        // Static so the pattern is built once; regex_match needs the whole name to fit, e.g.
        // "user-captured-4-cities" passes and "user-captured-four-cities" does not.
        static const std::regex cities("(user|cpu)-captured-[0-9]+-cities");
        return std::regex_match(trigger, cities);
    }

    // The lines of the trigger said before its first command in `stop` (all
    // of them when `stop` is empty).
    std::vector<std::string> LinesOf(const std::vector<ScriptLine>& script, const std::string& trigger,
                                     const std::string& stop = std::string())
    {
        std::vector<std::string> lines;
        for (const ScriptLine& line : script)
        {
            if (line.mTrigger != trigger)
                continue;
            // Only a command of this same trigger stops the reading, since the lines of other
            // triggers were already skipped above.
            if (line.mCommand == stop)
                break;
            // Argument 0 is the speaker and argument 1 the said text, as a say line is laid out.
            if (line.mCommand == "say")
                lines.push_back(line.mArguments[1]);
        }
        return lines;
    }
}

SidesAtStart ReadSidesAtStart(const Game& game)
{
    SidesAtStart sides;
    const Map& map = *game.GetMap();
    for (int tileY = 0; tileY < map.GetTileCountY(); ++tileY)
    {
        for (int tileX = 0; tileX < map.GetTileCountX(); ++tileX)
        {
            const Team owner = map.GetOwner(tileX, tileY);
            // Tiles owned by nobody give neither side anything.
            if (owner != TEAM_ALLIES && owner != TEAM_AXIS)
                continue;
            const TerrainType terrain = map.GetTerrainType(tileX, tileY);
            // The flags are OR-ed, so one matching tile anywhere on the map sets them for good.
            sides.mCapital[owner] = sides.mCapital[owner] || terrain == TERRAIN_TYPE_CAPITAL_CITY;
            sides.mFactory[owner] = sides.mFactory[owner] || BuildsCapitalTakers(terrain);
            sides.mProduction[owner] = sides.mProduction[owner] || Map::CanBuyUnitAt(terrain);
        }
    }
    for (int index = 0; index < game.GetUnitCount(); ++index)
    {
        const Unit* unit = game.GetUnitByIndex(index);
        sides.mUnits[unit->GetTeam()] = true;
        sides.mInfantry[unit->GetTeam()] =
            sides.mInfantry[unit->GetTeam()] || TakesCapitals(unit->GetUnitType());
    }
    return sides;
}

std::vector<MissionEnding> MissionEndings(const std::vector<ScriptLine>& script, const SidesAtStart& sides,
                                          bool campaign)
{
    std::vector<MissionEnding> endings;
    // The allies come first, which gives the order the header promises.
    for (Team winner : {TEAM_ALLIES, TEAM_AXIS})
    {
        const Team loser = GetOppositeTeam(winner);
        std::vector<std::string> closing;
        // For a campaign win the lines run "user-wins", then "user-wins-first-time", then
        // "user-wins-not-first-time", each in script order.
        for (const std::string& trigger : ClosingTriggers(winner, campaign))
        {
            for (const std::string& line : LinesOf(script, trigger))
                closing.push_back(line);
        }
        // Only infantry captures (UnitTypeInfo::CanCapture), and a side
        // without any buys it at a factory.
        const std::string winners = GetTeamName(winner);
        const std::string losers = GetTeamName(loser);
        // A capital ending needs a capital to lose and a winner that has a capital taker or can
        // buy one.
        if (sides.mCapital[loser] && (sides.mInfantry[winner] || sides.mFactory[winner]))
            endings.push_back({winner, true, winners + " take the capital of " + losers, closing});
        // The loser can lose its last unit only if it has units or can buy them.
        if (sides.mUnits[loser] || sides.mProduction[loser])
            endings.push_back({winner, false, winners + " destroy every unit of " + losers, closing});
        // Holds one ending per trigger even when that trigger runs the command several times.
        std::set<std::string> seen;
        for (const ScriptLine& line : script)
        {
            if (line.mCommand != SET_RESULT[winner] || IsClosingTrigger(line.mTrigger) ||
                !seen.insert(line.mTrigger).second)
                continue;
            // Only a count of cities counts as a capture; the trigger's lines stop at the result
            // command, since what follows comes after the mission-over screen.
            MissionEnding ending{winner, IsCitiesTrigger(line.mTrigger), "the script's trigger " + line.mTrigger,
                                 LinesOf(script, line.mTrigger, SET_RESULT[winner])};
            // The closing lines follow the trigger's own lines, as the dialogs are queued.
            ending.mLines.insert(ending.mLines.end(), closing.begin(), closing.end());
            endings.push_back(ending);
        }
    }
    return endings;
}

bool ClaimsCapture(const std::string& line)
{
    // Case-insensitive, with whole words only: "Estrel is mine." matches through "is mine", while
    // "Holmvik stays mine." fails, since "mine" there follows neither "is" nor "are" and no
    // "again" comes after it.
    static const std::regex claim("\\b(is|are) (ours|mine)\\b|\\b(ours|mine) again\\b|\\b(taken|captured|fallen)\\b|"
                                  "\\b(fly|flies|flying) (our|my) flags?\\b",
                                  std::regex::icase);
    return std::regex_search(line, claim);
}
