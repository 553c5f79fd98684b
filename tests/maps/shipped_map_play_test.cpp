/*
 * Checks that the shipped versus maps give each kind of unit play. SetUp parses every .txt map
 * under content/maps/versus in sorted path order. The tests combine FindBuildings, which lists
 * tiles of one terrain and owner row by row, with Reach, a flood fill from a start tile across the
 * text map's terrain. SCOPED_TRACE with each path names the failing map.
 */
#include "game/game_tables.h"
#include "game/map.h"
#include "game/unit_type_info.h"
#include "mapc/map_text.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

// Whether the shipped versus maps give every kind of unit something to do:
// armies can march on the enemy capital, fleets can meet, and some maps have
// airfields and ports.
namespace
{
    typedef std::pair<int, int> Tile;

    class ShippedMapPlayTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(GameTables::CreateSingleton(TestPaths::Source("data/tables.txt")));
            std::vector<std::string> paths;
            // Directory order is unspecified, so sorting keeps test order stable and keeps
            // mMaps[i] paired with mPaths[i].
            for (const auto& entry : std::filesystem::directory_iterator(TestPaths::Source("content/maps/versus")))
            {
                if (entry.path().extension() == ".txt")
                {
                    paths.push_back(entry.path().string());
                }
            }
            std::sort(paths.begin(), paths.end());
            for (const std::string& path : paths)
            {
                mMaps.emplace_back();
                MapTextError error;
                ASSERT_TRUE(mMaps.back().Parse(TestPaths::ReadWholeFile(path), error))
                    << FormatMapTextError(path, error);
                mPaths.push_back(path);
            }
            // With no maps, every test would pass without checking anything.
            ASSERT_FALSE(mMaps.empty());
        }

        void TearDown() override { GameTables::DestroySingleton(); }

        std::vector<MapText> mMaps;
        std::vector<std::string> mPaths;
    };

    // Every tile that a unit of the type can reach from `start` over any
    // number of turns, ignoring other units.
    std::set<Tile> Reach(const MapText& text, UnitType type, const Tile& start)
    {
        // The Map is built only for its size, so IsOffLimits can be asked; all terrain comes from
        // the text.
        Map map(text.GetTileCountX(), text.GetTileCountY());
        std::set<Tile> reached;
        // open is used as a stack, and tiles are marked when they are pushed, so each tile is
        // expanded at most once whatever the order.
        std::vector<Tile> open(1, start);
        reached.insert(start);
        while (!open.empty())
        {
            Tile tile = open.back();
            open.pop_back();
            for (int direction = 0; direction < DIRECTION_COUNT; ++direction)
            {
                Tile next;
                Map::GetNextTile(tile.first, tile.second, static_cast<Direction>(direction), next.first, next.second);
                // The limits test runs first, so terrain is only looked up for tiles within
                // limits; a cost below 1 means the type cannot enter. The start tile itself is
                // never checked.
                if (map.IsOffLimits(next.first, next.second) || reached.count(next) ||
                    UnitTypeInfo::GetMovementCost(type, text.GetTerrainType(next.first, next.second)) < 1)
                {
                    continue;
                }
                reached.insert(next);
                open.push_back(next);
            }
        }
        return reached;
    }

    std::vector<Tile> FindBuildings(const MapText& text, TerrainType terrain, Team owner)
    {
        std::vector<Tile> tiles;
        for (int y = 0; y < text.GetTileCountY(); ++y)
        {
            for (int x = 0; x < text.GetTileCountX(); ++x)
            {
                if (text.GetTerrainType(x, y) == terrain && text.GetOwner(x, y) == owner)
                {
                    tiles.push_back(Tile(x, y));
                }
            }
        }
        return tiles;
    }
}

TEST_F(ShippedMapPlayTest, EachSideHasFactoriesCitiesAndAWayToTheEnemyCapital)
{
    for (size_t i = 0; i < mMaps.size(); ++i)
    {
        SCOPED_TRACE(mPaths[i]);
        const MapText& map = mMaps[i];
        for (Team team : {TEAM_ALLIES, TEAM_AXIS})
        {
            EXPECT_FALSE(FindBuildings(map, TERRAIN_TYPE_FACTORY, team).empty());
            EXPECT_FALSE(FindBuildings(map, TERRAIN_TYPE_CITY, team).empty());
        }
        EXPECT_FALSE(FindBuildings(map, TERRAIN_TYPE_CITY, TEAM_NOBODY).empty());
        // at(0) throws if a side has no capital, and gtest reports that as a failure; only the
        // first capital found is used.
        Tile allies = FindBuildings(map, TERRAIN_TYPE_CAPITAL_CITY, TEAM_ALLIES).at(0);
        Tile axis = FindBuildings(map, TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS).at(0);
        // Infantry and tanks must both reach the axis capital from the allied one.
        EXPECT_EQ(1u, Reach(map, UNIT_TYPE_INFANTRY, allies).count(axis));
        EXPECT_EQ(1u, Reach(map, UNIT_TYPE_TANK, allies).count(axis));
    }
}

TEST_F(ShippedMapPlayTest, FleetsOfBothSidesShareTheirWater)
{
    int mapsWithPortsAndAirfields = 0;
    for (size_t i = 0; i < mMaps.size(); ++i)
    {
        SCOPED_TRACE(mPaths[i]);
        const MapText& map = mMaps[i];
        std::vector<Tile> alliedPorts = FindBuildings(map, TERRAIN_TYPE_SEAPORT, TEAM_ALLIES);
        std::vector<Tile> axisPorts = FindBuildings(map, TERRAIN_TYPE_SEAPORT, TEAM_AXIS);
        EXPECT_EQ(alliedPorts.size(), axisPorts.size());
        for (const Tile& port : alliedPorts)
        {
            // The water a battleship can cover from the allied port must hold at least 30 tiles
            // and at least one axis port.
            std::set<Tile> water = Reach(map, UNIT_TYPE_BATTLESHIP, port);
            EXPECT_GE(water.size(), 30u) << "too little water for a fleet at " << port.first << "," << port.second;
            bool enemyPortOnIt = false;
            for (const Tile& enemy : axisPorts)
            {
                // Once an enemy port is found the result stays true.
                enemyPortOnIt = enemyPortOnIt || water.count(enemy) == 1;
            }
            EXPECT_TRUE(enemyPortOnIt) << "no enemy fleet can reach " << port.first << "," << port.second;
        }
        bool airfields = !FindBuildings(map, TERRAIN_TYPE_AIRPORT, TEAM_ALLIES).empty() &&
                         !FindBuildings(map, TERRAIN_TYPE_AIRPORT, TEAM_AXIS).empty();
        // A map counts when both sides have an airport and the allies have at least one port.
        if (airfields && !alliedPorts.empty())
        {
            ++mapsWithPortsAndAirfields;
        }
    }
    // At least two shipped maps must have both airfields and ports.
    EXPECT_GE(mapsWithPortsAndAirfields, 2);
}
