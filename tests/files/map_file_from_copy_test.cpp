#include "file_helpers.h"

#include "game/map.h"
#include "game/terrain_painter.h"
#include "support/match_builder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

// The map editor saves while its match runs on. Game::SaveMap sets the match
// it writes up for the allies' first turn (and announces that turn), which
// would throw the editor's match back to its start; the editor writes from
// a copy instead, and the file must be the one SaveMap would have written.
namespace
{
    struct CopyCase
    {
        const char* mName;
        const char* mMapFile;
        std::function<std::unique_ptr<Game>()> mMakeMatch;
    };

    // Turn 4 of the axis, a unit done and suppressed, a building owned.
    std::unique_ptr<Game> MissionMatchInTurn()
    {
        MatchBuilder board(8, 6);
        board.SetTerrain(1, 1, TERRAIN_TYPE_CITY, TEAM_AXIS);
        board.SetTerrain(6, 4, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
        const UnitId tank = board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 2);
        board.GetUnit(tank).SetIsDoneTurn(true);
        board.GetUnit(tank).SetSuppression(2);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 3);
        board.SetState(Game::STATE_TURN_IN_PROGRESS);
        board.SetTurn(4);
        board.SetCurrentTeam(TEAM_AXIS);
        return board.Load(*MakeTestMission(TestMissionValues()));
    }

    std::unique_ptr<Game> PaintedEditorMatch()
    {
        std::unique_ptr<Game> game(Game::CreateNewMap(6, 5));
        TerrainPainter painter(*game);
        painter.SetTerrainType(2, 1, TERRAIN_TYPE_CITY);
        painter.SetOwner(2, 1, TEAM_AXIS);
        painter.SetTerrainType(3, 3, TERRAIN_TYPE_MOUNTAINS);
        return game;
    }

    const CopyCase COPY_CASES[] = {
        {"mission match in a turn", "data/missions/unused.map", MissionMatchInTurn},
        {"editor match", "data/missions/new.map", PaintedEditorMatch},
    };
}

TEST(MapFileFromCopyTest, WritesWhatSaveMapWritesAndLeavesTheMatchWhereItWas)
{
    for (const CopyCase& copyCase : COPY_CASES)
    {
        SCOPED_TRACE(copyCase.mName);
        ScratchWorkingFolder folder("files-map-from-copy");
        folder.MakeFolder("data/missions");

        std::unique_ptr<Game> reference = copyCase.mMakeMatch();
        ASSERT_TRUE(reference);
        ASSERT_TRUE(reference->SaveMap());
        const std::string expected = TestPaths::ReadWholeFile(copyCase.mMapFile);
        ASSERT_FALSE(expected.empty());
        std::remove(copyCase.mMapFile);

        std::unique_ptr<Game> game = copyCase.mMakeMatch();
        ASSERT_TRUE(game);
        DeliverEvents(*game);
        const int state = game->GetCurrentState();
        const int turn = game->GetCurrentTurnNumber();
        const Team team = game->GetCurrentTeam();
        ASSERT_TRUE(game->SaveMapFromCopy());
        EXPECT_EQ(expected, TestPaths::ReadWholeFile(copyCase.mMapFile));
        EXPECT_EQ(state, game->GetCurrentState());
        EXPECT_EQ(turn, game->GetCurrentTurnNumber());
        EXPECT_EQ(team, game->GetCurrentTeam());
        // No new turn is announced to the battle screen.
        EXPECT_TRUE(game->GetOutgoingEventQueue()->IsEmpty());
        // The units keep their turn.
        for (int index = 0; index < game->GetUnitCount(); ++index)
        {
            const Unit* unit = game->GetUnitByIndex(index);
            if (unit->GetUnitType() == UNIT_TYPE_TANK)
            {
                EXPECT_TRUE(unit->IsDoneTurn());
                EXPECT_EQ(2, unit->GetSuppression());
            }
        }
    }
}

TEST(MapFileFromCopyTest, AFolderThatIsNotThereIsReportedAndTheMatchKept)
{
    ScratchWorkingFolder folder("files-map-from-copy-nowhere");
    std::unique_ptr<Game> game = MissionMatchInTurn();
    ASSERT_TRUE(game);
    EXPECT_FALSE(game->SaveMapFromCopy());
    EXPECT_EQ(4, game->GetCurrentTurnNumber());
    EXPECT_EQ(folder.List(""), std::vector<std::string>());
}
