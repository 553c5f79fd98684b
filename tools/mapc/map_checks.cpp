/*
 * Checks a parsed map text against the game's rules before it is compiled, stopping at the first
 * fault and reporting it at the text position of the tile or unit line that caused it.
 * CheckMapText runs the building, unit and capital checks in that order. Because they are chained
 * with &&, a later check runs only when the earlier ones pass, so error holds a single message.
 */
#include "mapc/map_checks.h"

#include "game/game_tables.h"
#include "game/map.h"
#include "game/team.h"
#include "game/unit_type_info.h"

#include <memory>

namespace
{
    MapTextError ErrorAt(const TextPosition& position, const std::string& message)
    {
        MapTextError error;
        error.mPosition = position;
        error.mMessage = message;
        return error;
    }

    // Scans row by row and stops at the first ownable terrain on an off-limits tile, so of several
    // such buildings only the topmost, then leftmost, is reported.
    bool CheckBuildings(const MapText& text, const Map& map, MapTextError& error)
    {
        for (int y = 0; y < text.GetTileCountY(); ++y)
        {
            for (int x = 0; x < text.GetTileCountX(); ++x)
            {
                TerrainType terrain = text.GetTerrainType(x, y);
                if (Map::CanBeOwned(terrain) && map.IsOffLimits(x, y))
                {
                    error = ErrorAt(text.GetTilePosition(x, y),
                                    std::string(GetTerrainText(terrain)) +
                                        " on the border that no unit can enter: it could never be taken");
                    return false;
                }
            }
        }
        return true;
    }

    // Each side needs exactly one capital: taking it is how the other side
    // wins, and a neutral capital would hand the match to whoever walks in.
    bool CheckCapitals(const MapText& text, MapTextError& error)
    {
        // Indexed by owner, which relies on every owner other than TEAM_NOBODY being below
        // TEAM_COUNT; TEAM_NOBODY is rejected before the index is used.
        bool found[TEAM_COUNT] = {false, false};
        for (int y = 0; y < text.GetTileCountY(); ++y)
        {
            for (int x = 0; x < text.GetTileCountX(); ++x)
            {
                if (text.GetTerrainType(x, y) != TERRAIN_TYPE_CAPITAL_CITY)
                {
                    continue;
                }
                Team owner = text.GetOwner(x, y);
                if (owner == TEAM_NOBODY)
                {
                    error = ErrorAt(text.GetTilePosition(x, y), "a capital must belong to a side");
                    return false;
                }
                // In scan order the later tile is the one blamed: with capitals of one side at
                // (2,1) and (5,4), the error points at (5,4).
                if (found[owner])
                {
                    error = ErrorAt(text.GetTilePosition(x, y),
                                    std::string("a second capital of the ") + GetTeamName(owner));
                    return false;
                }
                found[owner] = true;
            }
        }
        for (int team = 0; team < TEAM_COUNT; ++team)
        {
            if (!found[team])
            {
                // A missing capital has no tile to point at, so the error is placed at the start
                // of the terrain section; when both sides lack one, only the first team in order
                // is named.
                error = ErrorAt(text.GetTerrainStart(),
                                std::string("no capital of the ") + GetTeamName(static_cast<Team>(team)));
                return false;
            }
        }
        return true;
    }

    bool CheckUnits(const MapText& text, const Map& map, MapTextError& error)
    {
        for (const MapTextUnit& unit : text.GetUnits())
        {
            std::string name = UnitTypeInfo::GetUnitTypeText(unit.mType);
            // The border test comes first, so a unit on the border is reported as such whatever
            // terrain lies under it.
            if (map.IsOffLimits(unit.mTileX, unit.mTileY))
            {
                error = ErrorAt(unit.mPosition, name + " on the border that no unit can enter");
                return false;
            }
            TerrainType terrain = text.GetTerrainType(unit.mTileX, unit.mTileY);
            // A movement cost below 1 is taken as terrain this type cannot enter, so the unit
            // could not stand there.
            if (UnitTypeInfo::GetMovementCost(unit.mType, terrain) < 1)
            {
                error = ErrorAt(unit.mPosition, name + " cannot stand on " + GetTerrainText(terrain));
                return false;
            }
        }
        return true;
    }
}

bool CheckMapText(const MapText& text, MapTextError& error)
{
    Map map(text.GetTileCountX(), text.GetTileCountY());
    // The Map gets only the text's dimensions, none of its terrain, so its off-limits answers rest
    // on size and tile position alone.
    return CheckBuildings(text, map, error) && CheckUnits(text, map, error) && CheckCapitals(text, error);
}
