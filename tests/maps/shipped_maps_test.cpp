/*
 * Loads every built versus mission through Game::LoadMap, the way a match starts, and checks that
 * the board, the units and the opening state match the mission's source text map. Before each test
 * the fixture moves the working directory into the built game folder and creates the game tables
 * singleton. After each test it undoes both steps in reverse order. LoadMission supplies a local
 * player for the allies and a computer player for the axis. Each mission is checked under a trace
 * of its path, so a failure names the file.
 */
#include "game/deck.h"
#include "game/game.h"
#include "game/game_tables.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "mapc/map_text.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unistd.h>

// The map files that the build writes, loaded the way the versus screen
// loads them, hold exactly what their text maps say.
namespace
{
    class ShippedMapsTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // Missions name their maps relative to the game's folder.
            mOldFolder = std::filesystem::current_path();
            std::filesystem::current_path(TestPaths::Built(""));
            // The test body loads missions only after this succeeds; if creation fails, the test
            // ends before any load.
            ASSERT_TRUE(GameTables::CreateSingleton());
        }

        void TearDown() override
        {
            // Undoes SetUp in reverse order: the tables first, then the working directory.
            GameTables::DestroySingleton();
            std::filesystem::current_path(mOldFolder);
        }

        std::filesystem::path mOldFolder;
    };

    // Starts a game of the mission with the allies played by the local user and the axis by the
    // computer, each with a newly constructed Deck. The returned pointer is empty when LoadMap
    // yields null.
    std::unique_ptr<Game> LoadMission(const MissionInfo& mission)
    {
        Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
        Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
        return std::unique_ptr<Game>(Game::LoadMap(&mission, types, decks, GameOptions(), nullptr));
    }
}

TEST_F(ShippedMapsTest, EveryVersusMissionLoadsTheMapOfItsText)
{
    std::vector<std::filesystem::path> missions;
    // This is a relative path: SetUp has made the built folder current, so it lists the built
    // mission files.
    for (const auto& entry : std::filesystem::directory_iterator("data/missions/versus"))
    {
        if (entry.path().extension() == ".mis")
        {
            missions.push_back(entry.path());
        }
    }
    // Sorting keeps the order, and so the failure output, the same from run to run.
    std::sort(missions.begin(), missions.end());
    // An empty folder would pass every check below without testing anything.
    ASSERT_FALSE(missions.empty());

    for (const std::filesystem::path& path : missions)
    {
        SCOPED_TRACE(path.string());
        std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(path.string()));
        ASSERT_TRUE(mission);
        std::unique_ptr<Game> game = LoadMission(*mission);
        ASSERT_TRUE(game) << mission->GetMapFileName() << " does not load";

        MapText text;
        MapTextError error;
        // The text map shares the mission file's stem, so a mission X.mis is checked against
        // content/maps/versus/X.txt in the source tree.
        std::string textPath = TestPaths::Source("content/maps/versus/" + path.stem().string() + ".txt");
        ASSERT_TRUE(text.Parse(TestPaths::ReadWholeFile(textPath), error)) << FormatMapTextError(textPath, error);

        const Map* map = game->GetMap();
        ASSERT_EQ(text.GetTileCountX(), map->GetTileCountX());
        ASSERT_EQ(text.GetTileCountY(), map->GetTileCountY());
        // Counted per owning team. Neutral capitals are skipped, so only the two sides are
        // counted, and each side must own exactly one capital.
        int capitals[TEAM_COUNT] = {0, 0};
        for (int y = 0; y < map->GetTileCountY(); ++y)
        {
            for (int x = 0; x < map->GetTileCountX(); ++x)
            {
                TerrainType terrain = map->GetTerrainType(x, y);
                EXPECT_EQ(text.GetTerrainType(x, y), terrain) << x << "," << y;
                EXPECT_EQ(text.GetOwner(x, y), map->GetOwner(x, y)) << x << "," << y;
                // Every tile starts at the full health of its terrain.
                EXPECT_EQ(Map::GetMaxHealth(terrain), map->GetHealth(x, y)) << x << "," << y;
                if (terrain == TERRAIN_TYPE_CAPITAL_CITY && map->GetOwner(x, y) != TEAM_NOBODY)
                {
                    ++capitals[map->GetOwner(x, y)];
                }
            }
        }
        EXPECT_EQ(1, capitals[TEAM_ALLIES]);
        EXPECT_EQ(1, capitals[TEAM_AXIS]);

        // Equal counts, together with a unit found at each text position, show that the game has
        // the text's units.
        ASSERT_EQ(static_cast<int>(text.GetUnits().size()), game->GetUnitCount());
        for (const MapTextUnit& expected : text.GetUnits())
        {
            const Unit* unit = game->GetUnit(expected.mTileX, expected.mTileY);
            ASSERT_TRUE(unit) << "no unit at " << expected.mTileX << "," << expected.mTileY;
            EXPECT_EQ(expected.mType, unit->GetUnitType());
            EXPECT_EQ(expected.mTeam, unit->GetTeam());
            // Each unit must stand on a tile it can occupy: one that is not off limits and has a
            // positive movement cost for its terrain.
            EXPECT_FALSE(map->IsOffLimits(unit->GetTileX(), unit->GetTileY()));
            EXPECT_GT(unit->GetMovementCost(map->GetTerrainType(unit->GetTileX(), unit->GetTileY())), 0);
        }

        // Every match on the map starts with the allies' first turn.
        EXPECT_EQ(1, game->GetCurrentTurnNumber());
        EXPECT_EQ(TEAM_ALLIES, game->GetCurrentTeam());
        // It is turn 1 with the allies to move, so the axis has not played yet and must still hold
        // the mission's starting money.
        EXPECT_EQ(mission->GetStartingMoney(TEAM_AXIS), game->GetTeamMoney(TEAM_AXIS));
    }
}
