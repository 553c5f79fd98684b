#include "driver_runs.h"

#include "battle_matches/driver/scenario_values.h"

#include "data_stream/memory_data_stream.h"
#include "game/campaign_progress.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/team.h"
#include "game/unit.h"
#include "support/scoped_working_folder.h"
#include "support/screen/game_folder.h"
#include "support/shipped_content.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The scenarios around a match that the driver plays by real clicks and
// keys (driver/scenarios.h), each program on an X server of its own, and
// what they leave behind: the save and the map read back headless here.
namespace
{
    namespace fs = std::filesystem;

    ::testing::Environment* const tables = ::testing::AddGlobalTestEnvironment(new ShippedTablesEnvironment());

    // A driver's folder whose missions folder is a real one, where the
    // editor writes.
    std::string MakeEditorFolder(const std::string& name)
    {
        const std::string folder = MakeDriverFolder(name);
        fs::remove(folder + "/data/missions");
        LinkBuiltEntries(TestPaths::Built("data/missions"), folder + "/data/missions");
        return folder;
    }

    // Until the driver ends; every step met. Its standard error names the
    // step that was not, and out/failed.png shows the screen then.
    void ExpectEveryStepMet(ScreenProgram& program, const std::string& folder, const std::string& run)
    {
        ASSERT_TRUE(program.WaitForExit(300000)) << "the scenario never ended";
        EXPECT_EQ(0, program.GetExitStatus()) << program.GetErrorOutput();
        KeepScreenshots(folder, run);
    }

    std::string Bytes(const std::function<bool(MemoryDataStream&)>& write)
    {
        MemoryDataStream stream;
        EXPECT_TRUE(write(stream));
        return stream.GetBytes();
    }
}

// Escape, "Intel", Escape, "Save", the new row, a title, Enter, "Ok",
// "Continue", the winning attack, the mission's end and its "Ok".
TEST(BattleScenarioTest, APausedMatchIsSavedWholeAndItsEndLeadsToTheMainMenu)
{
    const char* const RUN = "pause";
    const std::string folder = MakeDriverFolder(RUN);
    std::unique_ptr<ScreenProgram> program = StartDriver(folder, {"pause", folder + "/out"});
    ASSERT_TRUE(program->IsStarted());
    ExpectEveryStepMet(*program, folder, RUN);

    const std::string save = folder + "/data/savegames/versus/game-0.sav";
    std::string title;
    std::string mission;
    std::string gameType;
    ASSERT_TRUE(Game::GetSaveGameHeader(save, title, mission, gameType));
    EXPECT_EQ(ScenarioValues::SAVE_TITLE, title);
    EXPECT_EQ(ScenarioValues::ENDGAME_MISSION, mission);
    EXPECT_EQ("vs cpu", gameType);
    EXPECT_FALSE(fs::exists(folder + "/data/savegames/versus/game-1.sav"));

    // Read back without a screen, it is the match as it stood when saved.
    CampaignProgress* progress = nullptr;
    std::unique_ptr<Game> loaded(Game::LoadGame(save, &progress));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(nullptr, progress);
    EXPECT_TRUE(Bytes([&](MemoryDataStream& s) { return loaded->SaveMapUnitAndGamestate(s); }) ==
                TestPaths::ReadWholeFile(folder + "/out/saved-match.bin"))
        << "the board, units or turn differ";
    EXPECT_TRUE(Bytes([&](MemoryDataStream& s) { return loaded->SavePlayers(s); }) ==
                TestPaths::ReadWholeFile(folder + "/out/saved-players.bin"))
        << "the players differ";
    EXPECT_EQ(1, loaded->GetCurrentTurnNumber());
    EXPECT_EQ(TEAM_ALLIES, loaded->GetCurrentTeam());
    EXPECT_EQ(4, loaded->GetUnitCount());
}

// The host leaves a network match by its pause menu; the guest is told,
// cannot continue, and quits to the main menu.
TEST(BattleScenarioTest, TheSideLeftInANetworkMatchIsToldTheOtherHasDisconnected)
{
    const std::string hostFolder = MakeDriverFolder("leave-host");
    const std::string guestFolder = MakeDriverFolder("left-guest");
    const std::string portFile = hostFolder + "/port.txt";
    std::unique_ptr<ScreenProgram> host = StartDriver(hostFolder, {"leave-host", hostFolder + "/out", portFile});
    std::unique_ptr<ScreenProgram> guest = StartDriver(guestFolder, {"left-guest", guestFolder + "/out", portFile});
    ASSERT_TRUE(host->IsStarted());
    ASSERT_TRUE(guest->IsStarted());
    ExpectEveryStepMet(*host, hostFolder, "leave-host");
    ExpectEveryStepMet(*guest, guestFolder, "left-guest");
}

// A new map painted by clicks, mirrored by `m`, saved; the save where
// nothing can be written is told and the editor stays; exit plays it.
TEST(BattleScenarioTest, TheEditorSavesThePaintedMapAndStaysWhenItCannot)
{
    const char* const RUN = "editor";
    const std::string folder = MakeEditorFolder(RUN);
    std::unique_ptr<ScreenProgram> program = StartDriver(folder, {"editor", folder + "/out"});
    ASSERT_TRUE(program->IsStarted());
    ExpectEveryStepMet(*program, folder, RUN);
    EXPECT_TRUE(fs::is_directory(folder + "/data/missions/new.map")) << "the failed save touched the folder";

    // The first save, which the driver kept, starts a match as painted.
    ScopedWorkingFolder inFolder(folder);
    TestPaths::WriteWholeFile("out/new.mis", std::string("type=versus\nname=New\nmap=") + ScenarioValues::KEPT_MAP_FILE + "\n");
    std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile("out/new.mis"));
    ASSERT_TRUE(mission);
    Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER};
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    std::unique_ptr<Game> saved(Game::LoadMap(mission.get(), types, decks, GameOptions(), nullptr));
    ASSERT_TRUE(saved);
    const Map* map = saved->GetMap();
    ASSERT_EQ(ScenarioValues::MAP_WIDTH, map->GetTileCountX());
    ASSERT_EQ(ScenarioValues::MAP_HEIGHT, map->GetTileCountY());
    for (const ScenarioValues::Paint& paint : ScenarioValues::PAINTS)
    {
        SCOPED_TRACE(std::to_string(paint.tileX) + "," + std::to_string(paint.tileY));
        EXPECT_EQ(paint.terrain, map->GetTerrainType(paint.tileX, paint.tileY));
        EXPECT_EQ(paint.team, map->GetOwner(paint.tileX, paint.tileY));
        const int mirroredX = map->GetTileCountX() - 1 - paint.tileX;
        const int mirroredY = map->GetTileCountY() - 1 - paint.tileY;
        EXPECT_EQ(paint.terrain, map->GetTerrainType(mirroredX, mirroredY));
        EXPECT_EQ(paint.team == TEAM_NOBODY ? TEAM_NOBODY : GetOppositeTeam(paint.team),
                  map->GetOwner(mirroredX, mirroredY));
    }
    ASSERT_EQ(1, saved->GetUnitCount());
    const Unit* tank = saved->GetUnit(ScenarioValues::TANK_X, ScenarioValues::TANK_Y);
    ASSERT_TRUE(tank);
    EXPECT_EQ(UNIT_TYPE_TANK, tank->GetUnitType());
    EXPECT_EQ(TEAM_ALLIES, tank->GetTeam());
    EXPECT_EQ(1, saved->GetCurrentTurnNumber());
    EXPECT_EQ(TEAM_ALLIES, saved->GetCurrentTeam());
}
