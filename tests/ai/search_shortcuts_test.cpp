/*
 * Checks three shortcuts of the opponent's search against the full work on seeded random boards.
 * For every tile, stop distance and unit, Reachability::MayReach is compared with a
 * PathFinderAStar search. A DangerMap asked tile by tile is compared with every threatening
 * enemy's attackable tiles marked at once. One DangerMap reused for several units is compared with
 * a fresh map per unit, also after an enemy is destroyed. LayOutMixedBoard gives each seed its own
 * board, so a failure message names the seed that rebuilds it.
 */
#include "ai_board.h"

#include "ai/danger_map.h"
#include "ai/reachability.h"
#include "game/game.h"
#include "game/map.h"
#include "game/path.h"
#include "game/path_finder_a_star.h"
#include "game/tile_list.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

// The opponent spares itself work in three places: it skips way searches
// that cannot succeed, it marks an enemy's reach only when a tile near that
// enemy is asked about, and it keeps the danger worked out for one unit for
// the next of its type. None may change an answer; each is checked against
// the full work on mixed boards.

namespace
{
    // Eight entries to match the draw from 0 to 7; grass is listed three times, so it is drawn
    // three times as often as any other terrain.
    const TerrainType MIXED[] = {TERRAIN_TYPE_GRASS, TERRAIN_TYPE_GRASS,     TERRAIN_TYPE_GRASS, TERRAIN_TYPE_FOREST,
                                 TERRAIN_TYPE_LAKE,  TERRAIN_TYPE_MOUNTAINS, TERRAIN_TYPE_RIVER, TERRAIN_TYPE_ROAD};

    void LayOutMixedBoard(AiBoard& board, unsigned seed, int tileCountX, int tileCountY)
    {
        // Every tile takes one draw, row by row, from an engine seeded with the given seed, so a
        // seed lays the same board each time within one build.
        std::mt19937 engine(seed);
        std::uniform_int_distribution<int> terrain(0, 7);
        for (int y = 0; y < tileCountY; ++y)
        {
            for (int x = 0; x < tileCountX; ++x)
                board.SetTerrain(x, y, MIXED[terrain(engine)]);
        }
    }

    TEST(SearchShortcutsTest, AWaySearchIsSkippedOnlyWhenItWouldFail)
    {
        const UnitType types[] = {UNIT_TYPE_TANK, UNIT_TYPE_INFANTRY, UNIT_TYPE_CRUISER};
        int skipped = 0;
        int found = 0;
        for (unsigned seed = 1; seed <= 3; ++seed)
        {
            AiBoard board(12, 10);
            LayOutMixedBoard(board, seed, 12, 10);
            // The units stand wherever the seed put them, passable or not.
            std::vector<UnitId> units;
            // Three kinds of unit, one of them a ship, with the cruiser on the axis side so both
            // teams are covered.
            units.push_back(board.Add(types[0], TEAM_ALLIES, 3, 4));
            units.push_back(board.Add(types[1], TEAM_ALLIES, 8, 5));
            units.push_back(board.Add(types[2], TEAM_AXIS, 5, 2));
            std::unique_ptr<Game> game = board.Load();
            ASSERT_TRUE(game);
            Reachability reachability(game.get());
            for (const UnitId unitId : units)
            {
                const Unit* unit = game->GetUnit(unitId);
                for (int stopDistance = 0; stopDistance <= 1; ++stopDistance)
                {
                    for (int y = 0; y < 10; ++y)
                    {
                        for (int x = 0; x < 12; ++x)
                        {
                            // A fresh path from the unit's tile and a fresh finder for every
                            // target, so no search leaves state for the next.
                            Path path(unit->GetTileX(), unit->GetTileY());
                            PathFinderAStar finder;
                            const bool way = finder.FindPath(path, x, y, *game, unit, nullptr, stopDistance);
                            // The check runs one way only: MayReach may say yes where no way
                            // exists, but a no must never meet a found way, since skipping that
                            // search would lose a move.
                            const bool mayReach = reachability.MayReach(unit, x, y, stopDistance);
                            EXPECT_TRUE(mayReach || !way) << "seed " << seed << " unit " << unitId << " to " << x
                                                          << "," << y << " stop " << stopDistance;
                            skipped += mayReach ? 0 : 1;
                            found += way ? 1 : 0;
                        }
                    }
                }
            }
        }
        // The boards leave both kinds of answer.
        EXPECT_GT(skipped, 0);
        EXPECT_GT(found, 0);
    }

    TEST(SearchShortcutsTest, DangerAskedTileByTileEqualsEveryThreatMarkedAtOnce)
    {
        const UnitType enemies[] = {UNIT_TYPE_TANK,    UNIT_TYPE_ARTILLERY, UNIT_TYPE_MACHINE_GUN, UNIT_TYPE_INFANTRY,
                                    UNIT_TYPE_FIGHTER, UNIT_TYPE_SNIPER,    UNIT_TYPE_ANTI_AIR};
        for (unsigned seed = 1; seed <= 3; ++seed)
        {
            AiBoard board(20, 16);
            LayOutMixedBoard(board, seed, 20, 16);
            std::mt19937 engine(seed + 100);
            std::uniform_int_distribution<int> column(1, 18);
            std::uniform_int_distribution<int> row(1, 14);
            // The handled unit is an allied tank at (2, 8). The enemies are drawn inside the
            // border, and a drawn tile that already holds a unit is redrawn by column only, so no
            // two units share a tile.
            const UnitId handled = board.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 8);
            for (const UnitType type : enemies)
            {
                int x = column(engine);
                int y = row(engine);
                while (board.GetMap().GetUnitId(x, y) != INVALID_UNIT_ID)
                    x = column(engine);
                // The enemy's tile is made grass so it can stand there whatever the seed laid.
                board.SetTerrain(x, y, TERRAIN_TYPE_GRASS);
                board.Add(type, TEAM_AXIS, x, y);
            }
            std::unique_ptr<Game> game = board.Load();
            ASSERT_TRUE(game);
            const Unit* unit = game->GetUnit(handled);

            // Every threat's tiles, straight from the match.
            std::vector<int> expected(20 * 16, 0);
            for (int index = 0; index < game->GetUnitCount(); ++index)
            {
                const Unit* enemy = game->GetUnitByIndex(index);
                if (enemy->GetTeam() == unit->GetTeam())
                    continue;
                // An enemy threatens the handled unit when its first gun hurts that unit's type
                // and it still has ammo, or when its second gun hurts it regardless of ammo. Only
                // threats have their attackable tiles marked, each stored at index y * 20 + x.
                const UnitType type = unit->GetUnitType();
                const bool threat =
                    (!enemy->IsOutOfAmmo() &&
                     Unit::GetDamage(enemy->GetUnitType(), type, Unit::GUN_1, enemy->GetDamageMultiplier()) != 0) ||
                    Unit::GetDamage(enemy->GetUnitType(), type, Unit::GUN_2, enemy->GetDamageMultiplier()) != 0;
                if (!threat)
                    continue;
                TileList tiles;
                game->GetListOfTilesThatUnitCanPotentiallyAttack(enemy, tiles, true);
                for (const Tile& tile : tiles)
                    expected[static_cast<size_t>(tile.y * 20 + tile.x)] = 1;
            }

            int dangerous = 0;
            for (const int danger : expected)
                dangerous += danger;
            // Neither no danger nor danger everywhere: either board would let a wrong map pass.
            ASSERT_GT(dangerous, 0);
            ASSERT_LT(dangerous, 20 * 16);

            // Asked in two orders: far corner first, and row by row.
            for (int order = 0; order < 2; ++order)
            {
                // A new map for each order, so marking starts from nothing; the answers must not
                // depend on which tile first caused an enemy's reach to be marked.
                DangerMap dangerMap(game.get());
                dangerMap.Allocate();
                dangerMap.MarkDangerousTiles(unit);
                for (int step = 0; step < 20 * 16; ++step)
                {
                    // Order 0 starts at index 319, tile (19, 15), and walks back to (0, 0); order
                    // 1 walks forward. The tile is x = index % 20, y = index / 20.
                    const int index = order == 0 ? 20 * 16 - 1 - step : step;
                    EXPECT_EQ(dangerMap.GetDanger(index % 20, index / 20), expected[static_cast<size_t>(index)])
                        << "seed " << seed << " tile " << index % 20 << "," << index / 20;
                }
            }
        }
    }

    // Marks the unit's danger on the map it is given, then reads every tile row by row into one
    // vector; the map keeps whatever it held from earlier units.
    std::vector<int> KeptDanger(DangerMap& dangerMap, const Game& game, const Unit* unit)
    {
        const Map* map = game.GetMap();
        dangerMap.MarkDangerousTiles(unit);
        std::vector<int> danger;
        for (int y = 0; y < map->GetTileCountY(); ++y)
        {
            for (int x = 0; x < map->GetTileCountX(); ++x)
                danger.push_back(dangerMap.GetDanger(x, y));
        }
        return danger;
    }

    // Every tile's danger for the unit from a map that has seen nothing else.
    std::vector<int> FreshDanger(const Game& game, const Unit* unit)
    {
        DangerMap dangerMap(&game);
        dangerMap.Allocate();
        return KeptDanger(dangerMap, game, unit);
    }

    // One map serves a tank, an infantry, then after the enemy tank is shot
    // down another tank: each must see what a map of its own would, the last
    // tank no longer the fallen enemy's reach.
    TEST(SearchShortcutsTest, DangerKeptForAUnitTypeFollowsTheEnemiesLeft)
    {
        for (unsigned seed = 1; seed <= 3; ++seed)
        {
            AiBoard board(20, 16);
            LayOutMixedBoard(board, seed, 20, 16);
            // The six tiles the units stand on are made grass, whatever the seed laid there.
            const int places[][2] = {{2, 8}, {3, 12}, {4, 3}, {12, 5}, {15, 10}, {9, 13}};
            for (const auto& place : places)
                board.SetTerrain(place[0], place[1], TERRAIN_TYPE_GRASS);
            const UnitId firstTank = board.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 8);
            const UnitId infantry = board.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 12);
            const UnitId secondTank = board.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 4, 3);
            const UnitId enemyTank = board.Add(UNIT_TYPE_TANK, TEAM_AXIS, 12, 5);
            board.Add(UNIT_TYPE_ARTILLERY, TEAM_AXIS, 15, 10);
            board.Add(UNIT_TYPE_MACHINE_GUN, TEAM_AXIS, 9, 13);
            std::unique_ptr<Game> game = board.Load();
            ASSERT_TRUE(game);

            // Allocated once, the kept map serves all three allied units in turn; the first and
            // last are both tanks.
            DangerMap kept(game.get());
            kept.Allocate();
            EXPECT_EQ(KeptDanger(kept, *game, game->GetUnit(firstTank)), FreshDanger(*game, game->GetUnit(firstTank)))
                << "seed " << seed;
            EXPECT_EQ(KeptDanger(kept, *game, game->GetUnit(infantry)), FreshDanger(*game, game->GetUnit(infantry)))
                << "seed " << seed;

            // Taken before the enemy tank is destroyed. The ASSERT_NE below makes sure the loss
            // changes the danger; without that, a map that kept its first tank answer would pass.
            const std::vector<int> before = FreshDanger(*game, game->GetUnit(secondTank));
            game->ReceiveEvent(GameCommand::DestroyUnit(enemyTank, false));
            ASSERT_EQ(game->GetUnit(enemyTank), nullptr);
            const std::vector<int> after = FreshDanger(*game, game->GetUnit(secondTank));
            ASSERT_NE(before, after) << "seed " << seed << ": the fallen tank threatened nothing of its own";
            // The kept map must match the danger after the loss, not what it worked out for the
            // first tank.
            EXPECT_EQ(KeptDanger(kept, *game, game->GetUnit(secondTank)), after) << "seed " << seed;
        }
    }
}
