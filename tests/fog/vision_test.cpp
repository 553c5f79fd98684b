/*
 * Checks the allies' fog of war on 9 x 9 boards. Each parameterized case builds a board from text
 * rows with MatchBuilder, places units, starts a versus match with fog, and compares IsInFogOfWar
 * either at every tile against the distance from (4, 4) or at listed probes; a drawing of '#'
 * (fogged) and '.' is added to each failure. The remaining tests cover a match without fog, owned
 * buildings, carried units, UnitLiftsFogOfWar per team, tiles off the board, and the player flag
 * that lifts the fog.
 */
#include "game/game.h"
#include "game/map.h"
#include "support/match_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
    struct SeeingUnit
    {
        UnitType mType;
        Team mTeam;
        int mX;
        int mY;
    };

    struct Probe
    {
        int mX;
        int mY;
        bool mFogged;
    };

    // What team 0 sees of a 9 x 9 board.
    struct VisionCase
    {
        const char* mName;
        // One string per row; odd rows begin with a single space, as in GRASS.
        std::vector<std::string> mRows;
        std::vector<SeeingUnit> mUnits;
        // When set, every tile of the board is checked: fogged exactly when
        // farther than this from (4, 4).
        int mSightFromCentre;
        std::vector<Probe> mProbes;
    };

    // Nine rows of nine '.' characters, with one leading space on each odd row.
    const std::vector<std::string> GRASS = {
        ".........", " .........", ".........", " .........", ".........",
        " .........", ".........", " .........", ".........",
    };

    // Replaces single tiles, given as ((x, y), letter); on odd rows the index is shifted by one to
    // skip the leading space, so ((7, 7), 'c') writes index 8 of row 7, while ((5, 4), 'f') writes
    // index 5 of row 4.
    std::vector<std::string> GrassWith(std::vector<std::pair<std::pair<int, int>, char>> tiles)
    {
        std::vector<std::string> rows = GRASS;
        for (const auto& tile : tiles)
        {
            std::string& row = rows[tile.first.second];
            const size_t offset = tile.first.second % 2 ? 1 : 0;
            row[offset + tile.first.first] = tile.second;
        }
        return rows;
    }

    // Sweep example: infantry on grass has sight 2, so (6, 4), two tiles from the centre, is clear
    // and (7, 4) is fogged.
    const VisionCase VISION_CASES[] = {
        {"InfantryOnGrassSeesTwoTiles", GRASS, {{UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 4}}, 2, {}},
        {"InfantryOnAMountainSeesFourTiles", GrassWith({{{4, 4}, 'm'}}), {{UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 4}}, 4, {}},
        {"InfantryInAForestSeesOneTile", GrassWith({{{4, 4}, 'f'}}), {{UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 4}}, 1, {}},
        {"SniperSeesThreeTiles", GRASS, {{UNIT_TYPE_SNIPER, TEAM_ALLIES, 4, 4}}, 3, {}},
        {"TankOnAMountainGainsNothing", GrassWith({{{4, 4}, 'm'}}), {{UNIT_TYPE_TANK, TEAM_ALLIES, 4, 4}}, 2, {}},
        {"ForestIsSeenOnlyFromNextToIt",
         GrassWith({{{5, 4}, 'f'}, {{6, 4}, 'f'}, {{4, 2}, 'f'}}),
         {{UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 4}},
         -1,
         {{5, 4, false}, {6, 4, true}, {4, 2, true}, {3, 4, false}, {2, 4, false}}},
        {"ForestIsSeenFromAMountain",
         GrassWith({{{4, 4}, 'm'}, {{7, 4}, 'f'}, {{8, 4}, 'f'}}),
         {{UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 4}},
         -1,
         {{7, 4, false}, {8, 4, false}}},
        {"ForestIsSeenFromTheAir",
         GrassWith({{{7, 4}, 'f'}, {{1, 6}, 'f'}}),
         {{UNIT_TYPE_FIGHTER, TEAM_ALLIES, 4, 4}},
         -1,
         {{7, 4, false}, {1, 6, false}}},
        // A gun that sees r + 1 tiles in the row r below it, from an even
        // row: (3..4, 5) and (3..5, 6).
        {"MachineGunOnAnEvenRowSeesOnlyItsCone",
         GRASS,
         {{UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, 4, 4}},
         -1,
         {{4, 4, true}, {3, 4, true}, {5, 4, true}, {4, 3, true}, {3, 5, false}, {4, 5, false}, {2, 5, true},
          {5, 5, true}, {2, 6, true}, {3, 6, false}, {4, 6, false}, {5, 6, false}, {6, 6, true}, {4, 7, true}}},
        // From an odd row the cone is (4..5, 4) and (3..5, 5).
        {"MachineGunOnAnOddRowSeesOnlyItsCone",
         GRASS,
         {{UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, 4, 3}},
         -1,
         {{4, 3, true}, {3, 4, true}, {4, 4, false}, {5, 4, false}, {6, 4, true}, {2, 5, true}, {3, 5, false},
          {5, 5, false}, {6, 5, true}}},
        {"EnemiesDoNotLightTheTeamsTiles", GRASS, {{UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 4}}, -1,
         {{4, 4, true}, {4, 3, true}, {1, 1, true}}},
        {"VisionOfSeveralUnitsAddsUp",
         GRASS,
         {{UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2}, {UNIT_TYPE_INFANTRY, TEAM_ALLIES, 6, 6}},
         -1,
         {{2, 2, false}, {4, 2, false}, {5, 2, true}, {6, 6, false}, {6, 4, false}, {5, 5, false}, {6, 3, true},
          {4, 4, true}, {7, 2, true}}},
    };

    void PrintTo(const VisionCase& testCase, std::ostream* out)
    {
        *out << testCase.mName;
    }

    class Vision : public ::testing::TestWithParam<VisionCase>
    {
    };

    TEST_P(Vision, FogOfTeamZero)
    {
        const VisionCase& visionCase = GetParam();
        MatchBuilder board(visionCase.mRows);
        for (const SeeingUnit& unit : visionCase.mUnits)
            board.AddUnit(unit.mType, unit.mTeam, unit.mX, unit.mY);
        std::unique_ptr<Game> game = board.StartVersus(true);
        ASSERT_TRUE(game);
        const Map& map = *game->GetMap();
        // The drawing is built once per case and attached to every failure message below.
        const std::string seen = DrawBoard(9, 9, [&](int x, int y) {
            return game->IsInFogOfWar(x, y, TEAM_ALLIES) ? '#' : '.';
        });

        if (visionCase.mSightFromCentre >= 0)
        {
            for (int y = 0; y < 9; ++y)
            {
                for (int x = 0; x < 9; ++x)
                {
                    // A tile is expected to be fogged exactly when it is farther from (4, 4) than
                    // the sight value; a distance equal to the sight is still seen.
                    const bool expected = map.GetDistance(4, 4, x, y) > visionCase.mSightFromCentre;
                    EXPECT_EQ(game->IsInFogOfWar(x, y, TEAM_ALLIES), expected) << "(" << x << ", " << y << ")" << seen;
                }
            }
        }
        for (const Probe& probe : visionCase.mProbes)
        {
            EXPECT_EQ(game->IsInFogOfWar(probe.mX, probe.mY, TEAM_ALLIES), probe.mFogged)
                << "(" << probe.mX << ", " << probe.mY << ")" << seen;
        }
    }

    INSTANTIATE_TEST_SUITE_P(Cases, Vision, ::testing::ValuesIn(VISION_CASES),
                             [](const ::testing::TestParamInfo<VisionCase>& info) { return info.param.mName; });

    // When the match is started without fog, no tile on the board is fogged for either team.
    TEST(FogOfWar, IsOffForBothTeamsWhenTheMatchHasNone)
    {
        MatchBuilder board(9, 9);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
        std::unique_ptr<Game> game = board.StartVersus(false);
        ASSERT_TRUE(game);
        for (int y = 0; y < 9; ++y)
        {
            for (int x = 0; x < 9; ++x)
            {
                EXPECT_FALSE(game->IsInFogOfWar(x, y, TEAM_ALLIES));
                EXPECT_FALSE(game->IsInFogOfWar(x, y, TEAM_AXIS));
            }
        }
    }

    TEST(FogOfWar, OwnBuildingsAreNeverFogged)
    {
        MatchBuilder board(GrassWith({{{7, 7}, 'c'}, {{1, 1}, 'F'}, {{7, 1}, 'c'}}));
        // Owners are set on the map before the match starts; the tile at (7, 1) is given no owner.
        board.GetMap().SetOwner(7, 7, TEAM_ALLIES);
        board.GetMap().SetOwner(1, 1, TEAM_AXIS);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 4);
        std::unique_ptr<Game> game = board.StartVersus(true);
        ASSERT_TRUE(game);

        EXPECT_FALSE(game->IsInFogOfWar(7, 7, TEAM_ALLIES));
        EXPECT_TRUE(game->IsInFogOfWar(7, 7, TEAM_AXIS));
        EXPECT_FALSE(game->IsInFogOfWar(1, 1, TEAM_AXIS));
        EXPECT_TRUE(game->IsInFogOfWar(1, 1, TEAM_ALLIES));
        // A neutral city is nobody's.
        EXPECT_TRUE(game->IsInFogOfWar(7, 1, TEAM_ALLIES));
        EXPECT_TRUE(game->IsInFogOfWar(7, 1, TEAM_AXIS));
    }

    TEST(FogOfWar, CarriedUnitsSeeNothing)
    {
        // On a mountain the infantry would see four tiles; the truck that
        // carries it sees two.
        MatchBuilder board(GrassWith({{{4, 4}, 'm'}}));
        const UnitId truck = board.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 4, 4);
        board.AddCargo(UNIT_TYPE_INFANTRY, truck);
        std::unique_ptr<Game> game = board.StartVersus(true);
        ASSERT_TRUE(game);

        // (6, 4) is two tiles from the truck and clear, while (7, 4) is three away and fogged, so
        // only the truck's sight counts.
        EXPECT_FALSE(game->IsInFogOfWar(6, 4, TEAM_ALLIES));
        EXPECT_TRUE(game->IsInFogOfWar(7, 4, TEAM_ALLIES));
        // The test takes the id right after the truck as its cargo and asserts that it exists.
        const Unit* cargo = game->GetUnit(truck + 1);
        ASSERT_TRUE(cargo);
        // The carried unit lifts no fog even on the tile where it is carried.
        EXPECT_FALSE(game->UnitLiftsFogOfWar(cargo, 4, 4, TEAM_ALLIES));
    }

    TEST(FogOfWar, TheRuleAnswersEachTeamForItself)
    {
        MatchBuilder board(9, 9);
        const UnitId allied = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 6, 6);
        std::unique_ptr<Game> game = board.StartVersus(true);
        ASSERT_TRUE(game);
        const Unit* unit = game->GetUnit(allied);

        // The answer depends on the team asked about: the allied unit lifts fog for its own team
        // only, and (6, 2), four tiles along the row from (2, 2), is out of its reach.
        EXPECT_TRUE(game->UnitLiftsFogOfWar(unit, 3, 3, TEAM_ALLIES));
        EXPECT_FALSE(game->UnitLiftsFogOfWar(unit, 3, 3, TEAM_AXIS));
        EXPECT_FALSE(game->UnitLiftsFogOfWar(unit, 6, 2, TEAM_ALLIES));
        EXPECT_TRUE(game->IsInFogOfWar(6, 6, TEAM_ALLIES));
        EXPECT_FALSE(game->IsInFogOfWar(6, 6, TEAM_AXIS));
        EXPECT_TRUE(game->IsInFogOfWar(2, 2, TEAM_AXIS));
        // Tiles off the board are never fogged.
        EXPECT_FALSE(game->IsInFogOfWarInternal(-1, 4, TEAM_ALLIES));
        EXPECT_FALSE(game->IsInFogOfWarInternal(4, 9, TEAM_ALLIES));
    }

    TEST(FogOfWar, LiftedForATeamWhosePlayerHasTheFlag)
    {
        MatchBuilder board(9, 9);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
        std::unique_ptr<Game> game = board.StartVersus(true);
        ASSERT_TRUE(game);
        // Precondition: (7, 7) is fogged for the allies before the flag is set.
        ASSERT_TRUE(game->IsInFogOfWarInternal(7, 7, TEAM_ALLIES));

        game->GetPlayer(TEAM_ALLIES)->SetDisableFogOfWar(true);
        EXPECT_FALSE(game->IsInFogOfWarInternal(7, 7, TEAM_ALLIES));
        // The flag applies only to the team whose player has it; the axis still sees fog at (7,
        // 7).
        EXPECT_TRUE(game->IsInFogOfWarInternal(7, 7, TEAM_AXIS));
    }
}
