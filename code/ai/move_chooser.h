#pragma once

#include "ai/ai_move.h"
#include "ai/battle_result_analysis.h"
#include "ai/proximity.h"
#include "ai/unit_distance_sums.h"
#include "game/game_types.h"
#include "game/tile_list.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class DangerMap;
class Game;
class Map;
class Path;
class Unit;

// Ranks the moves of one unit by an ordered list of criteria: first stay out
// of the way of captures, of attacks on enemies holding buildings and of
// production, then follow the rally point for infantry, then the predicted
// battle, danger, the rally path, the pull of cargo, buildings and units,
// the terrain and the length of the trip. The first criterion that tells two
// moves apart decides.
class MoveChooser
{
public:
    MoveChooser(const Game* game, const DangerMap* dangerMap);

    // Decided once a turn: with it set, danger no longer counts.
    void SetIgnoreDanger(bool ignoreDanger) { mIgnoreDanger = ignoreDanger; }

    // The index of the best move; of equally good ones the first listed.
    // The rally path may be null.
    int ChooseBestMove(const Unit* unit, const std::vector<AiMove>& moves, const Path* rallyPath) const;
    // Whether `a` is better than `b`; false when nothing tells them apart.
    bool IsMoveBetter(const Unit* unit, const AiMove& a, const AiMove& b, const Path* rallyPath) const;
    // Whether a's battle is better than b's, either possibly no battle.
    bool IsBattleResultBetter(const Unit* unit, const AiMove& a, const AiMove& b) const;
    // The predicted battle of a move that attacks, fought from its
    // destination.
    BattleResultAnalysis GetBattleResultAnalysis(const Unit* unit, const AiMove& move) const;

    // Whether the unit, unable to capture the tile itself, would stand on a
    // building that an own capturer could reach this turn.
    bool IsCloggingBuildingThatCanBeCaptured(const Unit* unit, int tileX, int tileY) const;
    // Whether the unit would stand next to an enemy holding a building that
    // its team does not own, an enemy the unit cannot hit from any distance,
    // while an own unit that can hit it could come next to it this turn.
    bool IsCrowdingBuildingHolder(const Unit* unit, int tileX, int tileY) const;
    // Whether the unit would block an own factory, airport or seaport
    // without needing its repair.
    bool IsCloggingOwnFactory(const Unit* unit, int tileX, int tileY) const;

    // The first index of the tile on the path, the start being 0; -1 when
    // the path does not pass it.
    static int GetIndexOnPath(const Path& path, int tileX, int tileY);
    // 0 without a move; else the distance from the unit to the destination.
    int GetTravelDistance(const Unit* unit, const AiMove& move) const;
    // How much standing on a building matters: more for the team's own.
    static int GetCaptureImportance(TerrainType terrainType, bool ownedByOwnTeam);

private:
    // What the criteria work out about one unit's destinations and battles,
    // kept while its moves are ranked: the match does not change meanwhile,
    // and the best move so far is compared with every other.
    struct Memo
    {
        struct Destination
        {
            signed char cloggingCapture = -1; // -1 not worked out yet
            signed char crowdingHolder = -1;
            bool hasTransportDistance = false;
            int transportDistance = 0;
        };

        Destination& At(const Map& map, int tileX, int tileY);

        std::unordered_map<int, Destination> destinations;
        // Per team, whether the distance sums have been given the units of
        // this unit's ranking.
        bool hasUnitTiles[TEAM_COUNT] = {false, false};
        // By destination tile and defender.
        std::unordered_map<uint64_t, BattleResultAnalysis> battles;
    };

    bool IsMoveBetter(const Unit* unit, const AiMove& a, const AiMove& b, const Path* rallyPath, Memo& memo) const;
    bool IsBattleResultBetter(const Unit* unit, const AiMove& a, const AiMove& b, Memo& memo) const;
    const BattleResultAnalysis& GetBattleResultAnalysis(const Unit* unit, const AiMove& move, Memo& memo) const;
    bool IsCloggingBuildingThatCanBeCaptured(const Unit* unit, int tileX, int tileY, Memo& memo) const;
    bool IsCrowdingBuildingHolder(const Unit* unit, int tileX, int tileY, Memo& memo) const;
    // Whether the unit could hit a unit of the type from some distance.
    static bool CanHitFromAnyDistance(const Unit* unit, UnitType targetType);
    // Whether an own unit other than `unit` could hit the enemy from a tile
    // next to it this turn.
    bool CanOwnUnitComeToHit(const Unit* unit, const Unit* enemy) const;
    // Criterion 7's distance for a transport: to the nearest capturable
    // building when loaded, to the nearest cargo when empty.
    int GetTransportDistance(const Unit* unit, int tileX, int tileY, Memo& memo) const;
    uint32_t GetSummedDistanceToUnits(const Unit* unit, int tileX, int tileY, Team team, Memo& memo) const;
    bool StopsCapture(const BattleResultAnalysis& analysis, Team enemyTeam) const;

    const Game* mGame;
    const DangerMap* mDangerMap;
    Proximity mProximity;
    // Per team: the summed distances to its units (criterion 8).
    mutable UnitDistanceSums mDistanceSums[TEAM_COUNT];
    bool mIgnoreDanger;
};
