/*
 * Checks the game's two path finders against slower, independent computations on random boards.
 * RandomMaps builds each board from one fixed-seed engine, which also picks the A* queries, so a
 * change in the order of draws changes every later board. The first test compares each tile's
 * reachability and cost from the Dijkstra finder with a full relaxation (ReferenceCosts) plus
 * CanStopOn, then replays every returned path one step at a time. The second test asks A* to stop
 * a given distance from a target and checks the answer against the step counts from
 * PathRules::StepCounts, replaying each walk it returns.
 */
#include "game/game.h"
#include "game/map.h"
#include "game/path.h"
#include "game/path_finder_a_star.h"
#include "game/path_finder_dijkstra.h"
#include "path_rules.h"
#include "support/match_builder.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    // The test's own generator, with a fixed seed: the game's shared one is
    // kept for the match.
    class RandomMaps
    {
    public:
        // The same seed gives the same series of boards, so a failure can be rebuilt from the
        // description in its trace message.
        explicit RandomMaps(unsigned seed) : mEngine(seed) {}

        // Both bounds are included: Between(5, 14) gives one of ten values.
        int Between(int min, int max) { return std::uniform_int_distribution<int>(min, max)(mEngine); }

        // A board with terrain weighted towards open land, units of both
        // teams scattered over it (off-limits tiles included), and the first
        // unit the one to move.
        struct Match
        {
            std::unique_ptr<Game> mGame;
            bool mIgnoreUnits;
            std::string mDescription;
        };

        // The draws come in a fixed order, and the description records each of them, so the text
        // alone rebuilds the board.
        Match Make()
        {
            const int width = Between(5, 14);
            const int height = Between(5, 14);
            MatchBuilder board(width, height);
            std::ostringstream description;
            description << width << " x " << height << " board:";
            for (int z = 0; z < height; ++z)
            {
                for (int x = 0; x < width; ++x)
                    board.SetTerrain(x, z, RandomTerrain());
            }

            // Holds tile indices z * width + x; on a 7-wide board, (3, 2) is 17.
            std::vector<int> taken;
            const int unitCount = Between(1, 10);
            for (int unit = 0; unit < unitCount; ++unit)
            {
                const int x = Between(0, width - 1);
                const int z = Between(0, height - 1);
                // A repeated tile drops that unit rather than drawing again, so fewer than
                // unitCount units may be placed. The first draw cannot collide, so there is always
                // at least one unit.
                if (std::find(taken.begin(), taken.end(), z * width + x) != taken.end())
                    continue;
                taken.push_back(z * width + x);
                const UnitType type = RandomType();
                const Team team = Between(0, 1) ? TEAM_AXIS : TEAM_ALLIES;
                board.AddUnit(type, team, x, z);
                description << " " << Unit::GetUnitTypeText(type) << "/" << team << "@(" << x << "," << z << ")";
            }
            // One board in four (a draw of 0 from 0..3) gives the first unit a range of 1 to 12 in
            // place of its own.
            if (Between(0, 3) == 0)
            {
                const int range = Between(1, 12);
                board.GetUnit(0).SetMovementRangeOverride(range);
                description << " range " << range;
            }
            const Team currentTeam = Between(0, 1) ? TEAM_AXIS : TEAM_ALLIES;
            board.SetCurrentTeam(currentTeam);
            const bool fogOfWar = Between(0, 1) != 0;
            Match match;
            // One board in four lets the search pass through and stop on any unit's tile.
            match.mIgnoreUnits = Between(0, 3) == 0;
            description << " turn of " << currentTeam << (fogOfWar ? ", fog" : "")
                        << (match.mIgnoreUnits ? ", units ignored" : "");
            // Called only after the terrain, units and current team are all set.
            match.mGame = board.StartVersus(fogOfWar);
            match.mDescription = description.str();
            return match;
        }

    private:
        TerrainType RandomTerrain()
        {
            static const TerrainType WEIGHTED[] = {
                TERRAIN_TYPE_GRASS,  TERRAIN_TYPE_GRASS,     TERRAIN_TYPE_GRASS,  TERRAIN_TYPE_GRASS,
                TERRAIN_TYPE_GRASS,  TERRAIN_TYPE_GRASS,     TERRAIN_TYPE_ROAD,   TERRAIN_TYPE_ROAD,
                TERRAIN_TYPE_FOREST, TERRAIN_TYPE_FOREST,    TERRAIN_TYPE_MOUNTAINS, TERRAIN_TYPE_RIVER,
                TERRAIN_TYPE_LAKE,   TERRAIN_TYPE_LAKE,      TERRAIN_TYPE_CITY,   TERRAIN_TYPE_FACTORY,
                TERRAIN_TYPE_BRIDGE, TERRAIN_TYPE_SEAPORT,   TERRAIN_TYPE_AIRPORT, TERRAIN_TYPE_CAPITAL_CITY,
            };
            // Weighting comes from repetition: grass fills 6 of the 20 slots, so 30% of tiles are
            // grass.
            return WEIGHTED[Between(0, static_cast<int>(sizeof(WEIGHTED) / sizeof(WEIGHTED[0])) - 1)];
        }

        UnitType RandomType()
        {
            // Mostly land units, which meet the most varied terrain.
            static const UnitType WEIGHTED[] = {
                UNIT_TYPE_INFANTRY, UNIT_TYPE_INFANTRY, UNIT_TYPE_TANK,        UNIT_TYPE_TANK,
                UNIT_TYPE_ARTILLERY, UNIT_TYPE_SNIPER,  UNIT_TYPE_TRUCK,       UNIT_TYPE_FLAMETHROWER,
                UNIT_TYPE_ZEPPELIN, UNIT_TYPE_FIGHTER,  UNIT_TYPE_ANTI_AIR,    UNIT_TYPE_BATTLESHIP,
                UNIT_TYPE_CRUISER,  UNIT_TYPE_BOMBER,   UNIT_TYPE_MACHINE_GUN, UNIT_TYPE_TORPEDO_BOAT,
            };
            // Sixteen slots, with infantry and tank two each, so each of those two has a 1 in 8
            // chance.
            return WEIGHTED[Between(0, static_cast<int>(sizeof(WEIGHTED) / sizeof(WEIGHTED[0])) - 1)];
        }

        // Shared by Make and by the tests' own calls to Between.
        std::mt19937 mEngine;
    };

    // The A* test seeds with SEED + 1, so it sees different boards.
    const unsigned SEED = 20240611u;
    const int MAP_COUNT = 300;

    // The least cost of every tile of the search window by plain relaxation
    // until nothing changes, under the rules of one turn's move.
    std::vector<int> ReferenceCosts(const Game& game, const Unit& unit, bool ignoreUnits)
    {
        const Map& map = *game.GetMap();
        const int width = map.GetTileCountX();
        const int height = map.GetTileCountY();
        const int range = unit.GetMovementRange();
        // The window is the range-sized square around the unit, clipped to the board. A unit at
        // (2, 3) with range 4 on a 10 x 8 board gets x 0..6 and z 0..7.
        const int minX = Max(0, unit.GetTileX() - range);
        const int maxX = Min(width - 1, unit.GetTileX() + range);
        const int minZ = Max(0, unit.GetTileY() - range);
        const int maxZ = Min(height - 1, unit.GetTileY() + range);
        auto inWindow = [&](int x, int z) { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; };
        auto passable = [&](int x, int z) {
            // A unit's tile blocks movement only if it is an enemy that the current team can see.
            // Friendly units, and enemies hidden in fog, can be passed through.
            if (!inWindow(x, z) || !PathRules::IsEnterable(map, unit, x, z))
                return false;
            const Unit* standing = game.GetUnit(map.GetUnitId(x, z));
            return ignoreUnits || !standing || standing->GetTeam() == unit.GetTeam() ||
                   game.IsInFogOfWar(x, z, game.GetCurrentTeam());
        };

        // Covers the whole board, but only tiles inside the window are ever lowered from
        // UNREACHED.
        std::vector<int> costs(static_cast<size_t>(width * height), PathRules::UNREACHED);
        costs[unit.GetTileY() * width + unit.GetTileX()] = 0;
        // Full sweeps repeat until one sweep lowers nothing, so the result does not depend on the
        // order tiles are visited in.
        for (bool changed = true; changed;)
        {
            changed = false;
            for (int z = minZ; z <= maxZ; ++z)
            {
                for (int x = minX; x <= maxX; ++x)
                {
                    const int spent = costs[z * width + x];
                    // Only a tile that can itself be entered spreads its cost to its neighbours.
                    if (spent == PathRules::UNREACHED || !passable(x, z))
                        continue;
                    for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
                    {
                        int nextX = 0;
                        int nextZ = 0;
                        Map::GetNextTile(x, z, static_cast<Direction>(direction), nextX, nextZ);
                        if (!passable(nextX, nextZ))
                            continue;
                        // The cost spent so far is passed in, so a step's cost may depend on it.
                        // The last argument says whether units count.
                        const int cost = spent + PathRules::StepCost(game, unit, x, z, nextX, nextZ, spent, !ignoreUnits);
                        int& known = costs[nextZ * width + nextX];
                        // Sums above the range are dropped, and an equal cost does not count as a
                        // change, which is what lets the loop end.
                        if (cost <= range && (known == PathRules::UNREACHED || cost < known))
                        {
                            known = cost;
                            changed = true;
                        }
                    }
                }
            }
        }
        return costs;
    }

    // A unit may end its move on an empty tile or its own tile. It may also end on any tile when
    // units are ignored, or on an enemy the current team cannot see. A friend's tile can be
    // crossed but not stopped on.
    bool CanStopOn(const Game& game, const Unit& unit, int x, int z, bool ignoreUnits)
    {
        const UnitId standing = game.GetMap()->GetUnitId(x, z);
        if (ignoreUnits || standing == INVALID_UNIT_ID || standing == unit.GetUnitId())
            return true;
        const Unit* other = game.GetUnit(standing);
        return other->GetTeam() != unit.GetTeam() && game.IsInFogOfWar(x, z, game.GetCurrentTeam());
    }

    TEST(RandomMaps, ReachablesAreTheCheapestLegalWalks)
    {
        RandomMaps maps(SEED);
        for (int mapNumber = 0; mapNumber < MAP_COUNT; ++mapNumber)
        {
            RandomMaps::Match match = maps.Make();
            ASSERT_TRUE(match.mGame) << match.mDescription;
            const Game& game = *match.mGame;
            const Map& map = *game.GetMap();
            const Unit& unit = *game.GetUnitByIndex(0);
            // Built once per board and then queried for every tile.
            const PathFinderDijkstra finder(&unit, game, match.mIgnoreUnits);
            const std::vector<int> reference = ReferenceCosts(game, unit, match.mIgnoreUnits);

            for (int z = 0; z < map.GetTileCountY(); ++z)
            {
                for (int x = 0; x < map.GetTileCountX(); ++x)
                {
                    SCOPED_TRACE(::testing::Message() << "map " << mapNumber << ", tile (" << x << ", " << z << "), "
                                                      << match.mDescription);
                    const int expected = reference[z * map.GetTileCountX() + x];
                    const bool stoppable = CanStopOn(game, unit, x, z, match.mIgnoreUnits);
                    // Starts at -1 so that an unset cost fails the comparison below.
                    int cost = -1;
                    const bool reached = finder.CanReach(x, z, &cost);
                    // A tile counts as reached only if the reference reaches it within range and
                    // the unit may stop there.
                    ASSERT_EQ(reached, expected != PathRules::UNREACHED && stoppable);
                    if (!reached)
                        continue;
                    ASSERT_EQ(cost, expected);

                    Path path;
                    finder.GetPath(x, z, path);
                    ASSERT_EQ(path.GetStartX(), unit.GetTileX());
                    ASSERT_EQ(path.GetStartZ(), unit.GetTileY());
                    ASSERT_EQ(path.GetEndX(), x);
                    ASSERT_EQ(path.GetEndZ(), z);
                    // Walks the path again from its start entry, adding each step's cost with the
                    // spent total up to that step, exactly as the reference does.
                    int spent = 0;
                    for (int entry = 1; entry < path.GetPathLength(); ++entry)
                    {
                        const int fromX = path.GetX(entry - 1);
                        const int fromZ = path.GetZ(entry - 1);
                        const int toX = path.GetX(entry);
                        const int toZ = path.GetZ(entry);
                        ASSERT_EQ(Map::GetDirection(fromX, fromZ, toX, toZ), path.GetDirection(entry));
                        ASSERT_TRUE(PathRules::IsEnterable(map, unit, toX, toZ));
                        const Unit* standing = game.GetUnit(map.GetUnitId(toX, toZ));
                        // An enemy the current team can see must never be on the path.
                        if (!match.mIgnoreUnits && standing && standing->GetTeam() != unit.GetTeam())
                        {
                            ASSERT_TRUE(game.IsInFogOfWar(toX, toZ, game.GetCurrentTeam()));
                        }
                        spent += PathRules::StepCost(game, unit, fromX, fromZ, toX, toZ, spent, !match.mIgnoreUnits);
                    }
                    ASSERT_EQ(spent, cost);
                    // The reference keeps costs within range, so a cost equal to the reference is
                    // also within range.
                    ASSERT_LE(spent, unit.GetMovementRange());
                }
            }
        }
    }

    TEST(RandomMaps, AStarWalksAreLegalAndFoundWhereverAWayExists)
    {
        RandomMaps maps(SEED + 1);
        for (int mapNumber = 0; mapNumber < MAP_COUNT; ++mapNumber)
        {
            RandomMaps::Match match = maps.Make();
            ASSERT_TRUE(match.mGame) << match.mDescription;
            const Game& game = *match.mGame;
            const Map& map = *game.GetMap();
            const Unit& unit = *game.GetUnitByIndex(0);
            // A step count per tile, indexed z * width + x, from the unit's tile. It gives the
            // ground truth for whether any way exists at all.
            const std::vector<int> steps = PathRules::StepCounts(map, unit, unit.GetTileX(), unit.GetTileY());

            // The queries draw from the same engine after Make, so they also shift every later
            // board.
            for (int query = 0; query < 8; ++query)
            {
                const int targetX = maps.Between(0, map.GetTileCountX() - 1);
                const int targetZ = maps.Between(0, map.GetTileCountY() - 1);
                // A stop distance of 0 means the target tile itself.
                const int stopDistance = maps.Between(0, 2);
                SCOPED_TRACE(::testing::Message() << "map " << mapNumber << ", to (" << targetX << ", " << targetZ
                                                  << ") stopping " << stopDistance << " away, "
                                                  << match.mDescription);
                bool wayExists = false;
                for (int z = 0; z < map.GetTileCountY(); ++z)
                {
                    for (int x = 0; x < map.GetTileCountX(); ++x)
                    {
                        // A way exists when some reachable tile lies exactly stopDistance from the
                        // target by the map's distance. For example, with a stop distance of 2,
                        // any reachable tile two away will do.
                        if (steps[z * map.GetTileCountX() + x] != PathRules::UNREACHED &&
                            map.GetDistance(x, z, targetX, targetZ) == stopDistance)
                            wayExists = true;
                    }
                }

                // The path starts as the single entry at the unit's tile. A failed search must
                // leave it that way and must not touch the cost.
                Path path(unit.GetTileX(), unit.GetTileY());
                int cost = -1;
                PathFinderAStar finder;
                const bool found = finder.FindPath(path, targetX, targetZ, game, &unit, &cost, stopDistance);
                ASSERT_EQ(found, wayExists);
                if (!found)
                {
                    ASSERT_EQ(path.GetPathLength(), 1);
                    ASSERT_EQ(cost, -1);
                    continue;
                }

                // A found path must end exactly the asked distance from the target, not nearer.
                ASSERT_EQ(map.GetDistance(path.GetEndX(), path.GetEndZ(), targetX, targetZ), stopDistance);
                int spent = 0;
                for (int entry = 1; entry < path.GetPathLength(); ++entry)
                {
                    const int fromX = path.GetX(entry - 1);
                    const int fromZ = path.GetZ(entry - 1);
                    const int toX = path.GetX(entry);
                    const int toZ = path.GetZ(entry);
                    ASSERT_EQ(Map::GetDirection(fromX, fromZ, toX, toZ), path.GetDirection(entry));
                    ASSERT_TRUE(PathRules::IsEnterable(map, unit, toX, toZ));
                    // Units always count here, since the A* finder is given no way to ignore them.
                    spent += PathRules::StepCost(game, unit, fromX, fromZ, toX, toZ, spent, true);
                }
                ASSERT_EQ(spent, cost);
            }
        }
    }
}
