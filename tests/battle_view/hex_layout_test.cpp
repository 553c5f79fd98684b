/*
 * Checks the hex grid's pixel geometry: tile centres and map sizes, turning world points back into
 * tiles, and whether picking agrees with the centres on a real mission map. The first two tests
 * need no game data. The third loads a mission through the game's tables and then checks every
 * tile of it.
 */
#include "game/deck.h"
#include "game/game.h"
#include "game/game_tables.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game_view/hex_layout.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <memory>

TEST(HexLayoutTest, TileCentresAndMapSize)
{
    struct Case
    {
        int tileX;
        int tileY;
        int x;
        int y;
    };
    // The expected centres fit a 78 px column step, a 64 px row step and a 39 px shift on odd
    // rows: (2, 3) gives 40 + 2 * 78 + 39 = 235 and 42 + 3 * 64 = 234.
    const Case cases[] = {{0, 0, 40, 42}, {0, 1, 79, 106}, {2, 3, 235, 234}, {1, 0, 118, 42}};
    for (const Case& c : cases)
    {
        int x = 0;
        int y = 0;
        HexLayout::GetTileCenter(c.tileX, c.tileY, x, y);
        EXPECT_EQ(x, c.x) << c.tileX << "," << c.tileY;
        EXPECT_EQ(y, c.y) << c.tileX << "," << c.tileY;
    }
    // This matches 14 columns of 78 px plus the 39 px odd-row shift: 1092 + 39 = 1131.
    EXPECT_EQ(HexLayout::GetMapSizeX(14), 1131);
    EXPECT_EQ(HexLayout::GetMapSizeY(12), 789);
}

TEST(HexLayoutTest, PickWorldPoints)
{
    struct Case
    {
        const char* what;
        int worldX;
        int worldY;
        int tileX;
        int tileY;
        bool onMap; // on a 14 x 12 map
    };
    const Case cases[] = {
        {"centre of (0, 0)", 40, 42, 0, 0, true},
        {"centre of (0, 1)", 79, 106, 0, 1, true},
        {"slanted corner above (0, 0)", 2, 2, -1, -1, false},
        {"upper right corner of (0, 0)", 76, 1, 0, -1, false},
        {"left half of odd row 1", 5, 70, -1, 1, false},
        {"between (0, 0) and (0, 1)", 60, 75, 0, 1, true},
        // Left of and above the map is off it, not column or row 0.
        {"just left of the map", -5, 42, -1, 0, false},
        {"just above the map", 40, -1, 0, -1, false},
        {"far up and left", -200, -200, -3, -4, false},
        {"last tile", 78 * 13 + 79, 64 * 11 + 42, 13, 11, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starting at 99 makes a pick that leaves the outputs unset fail the checks.
        int tileX = 99;
        int tileY = 99;
        HexLayout::PickWorld(c.worldX, c.worldY, tileX, tileY);
        EXPECT_EQ(tileX, c.tileX);
        EXPECT_EQ(tileY, c.tileY);
        // Points above or left of the map come back as negative indices, not clamped to 0, so
        // IsOnMap is what rejects them.
        EXPECT_EQ(HexLayout::IsOnMap(tileX, tileY, 14, 12), c.onMap);
    }
}

TEST(HexLayoutTest, PickFindsEveryTileOfTheLargestShippedMapAtItsCentre)
{
    ScopedWorkingFolder folder(TestPaths::Built(""));
    ASSERT_TRUE(GameTables::CreateSingleton());
    std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile("data/missions/versus/grand_front.mis"));
    ASSERT_TRUE(mission);
    Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    std::unique_ptr<Game> game(Game::LoadMap(mission.get(), types, decks, GameOptions(), nullptr));
    // The tables are destroyed as soon as the map is loaded and before the result is checked, so
    // they are torn down even when the load fails.
    GameTables::DestroySingleton();
    ASSERT_TRUE(game);

    const Map* map = game->GetMap();
    EXPECT_EQ(map->GetTileCountX(), 40);
    EXPECT_EQ(map->GetTileCountY(), 30);
    for (int y = 0; y < map->GetTileCountY(); ++y)
    {
        for (int x = 0; x < map->GetTileCountX(); ++x)
        {
            int centreX = 0;
            int centreY = 0;
            HexLayout::GetTileCenter(x, y, centreX, centreY);
            // The centre and a point a little inside each of its six corners.
            const int offsets[][2] = {{0, 0}, {0, -38}, {0, 38}, {-35, -18}, {35, -18}, {-35, 18}, {35, 18}};
            // ASSERT stops the test at the first wrong pick, so one error doesn't flood the output
            // across 1200 tiles times seven points.
            for (const auto& offset : offsets)
            {
                int tileX = -1;
                int tileY = -1;
                HexLayout::PickWorld(centreX + offset[0], centreY + offset[1], tileX, tileY);
                ASSERT_EQ(tileX, x) << "tile " << x << "," << y << " offset " << offset[0] << "," << offset[1];
                ASSERT_EQ(tileY, y) << "tile " << x << "," << y << " offset " << offset[0] << "," << offset[1];
            }
        }
    }
}
