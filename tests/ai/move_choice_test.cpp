/*
 * Tests how the opponent lists, scores and ranks one unit's moves: the chooser's comparisons, its
 * danger map and the move generator, each on a small board built with AiBoard. Fixture tests first
 * place units and terrain on mBoard, then call Load, which turns the board into a game, allocates
 * a danger map for it and binds a chooser to both, so nothing added after Load reaches the game.
 * Tests that need a board per case or of another size build their own game, danger map and chooser
 * the same way. Rankings are checked in both orders of a pair, so a result cannot come from the
 * order the moves are listed in.
 */
#include "ai_board.h"

#include "ai/danger_map.h"
#include "ai/move_chooser.h"
#include "ai/move_generator.h"
#include "game/map.h"
#include "game/path.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// How the opponent ranks the moves of one unit. Battle outcomes come from
// the match's own prediction; each case checks that the ranking follows
// them the way the criteria say, in whichever order the moves are listed.

namespace
{
    class MoveChoiceTest : public ::testing::Test
    {
    protected:
        // Must come after every mBoard.Add and SetTerrain of the test. The danger map is allocated
        // before the chooser is made, because the chooser is given it.
        void Load()
        {
            mGame = mBoard.Load();
            ASSERT_TRUE(mGame);
            mDangerMap.reset(new DangerMap(mGame.get()));
            mDangerMap->Allocate();
            mChooser.reset(new MoveChooser(mGame.get(), mDangerMap.get()));
        }

        const Unit* Get(UnitId unitId) const { return mGame->GetUnit(unitId); }

        // Wraps a single attack command as a move to rank; MoveTo below does the same with a move
        // command.
        static AiMove Attack(UnitId attacker, UnitId defender)
        {
            return AiMove(GameCommand::Attack(attacker, defender));
        }

        static AiMove MoveTo(UnitId unitId, int tileX, int tileY)
        {
            return AiMove(GameCommand::MoveUnit(unitId, tileX, tileY));
        }

        // The best of the moves, listed in the given order and reversed;
        // both must agree where the best is not a tie.
        void ExpectBestEitherWay(UnitId unitId, const AiMove& best, const AiMove& other)
        {
            const Unit* unit = Get(unitId);
            // The empty move, a stay, takes slot 0 of both lists, so the best must also beat doing
            // nothing; the expected index then follows it from slot 1 to slot 2 when the order is
            // reversed.
            EXPECT_EQ(mChooser->ChooseBestMove(unit, {AiMove(), best, other}, nullptr), 1);
            EXPECT_EQ(mChooser->ChooseBestMove(unit, {AiMove(), other, best}, nullptr), 2);
        }

        // Twelve tiles wide and eight high, so every coordinate in the fixture tests stays within
        // 0 to 11 across and 0 to 7 down.
        AiBoard mBoard{12, 8};
        // Members are destroyed in reverse order, so the chooser goes before the danger map and
        // game it was built on.
        std::unique_ptr<Game> mGame;
        std::unique_ptr<DangerMap> mDangerMap;
        std::unique_ptr<MoveChooser> mChooser;
    };

    TEST_F(MoveChoiceTest, TheAttackThatWinsMoreMoneyWins)
    {
        // The tank stands between the two enemies, each one tile off, so both attacks are possible
        // without moving.
        const UnitId tank = mBoard.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 5, 3);
        const UnitId infantry = mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_AXIS, 6, 3);
        const UnitId artillery = mBoard.Add(UNIT_TYPE_ARTILLERY, TEAM_AXIS, 4, 3);
        Load();
        const int onInfantry = mChooser->GetBattleResultAnalysis(Get(tank), Attack(tank, infantry)).GetMoneyDamageDiff();
        const int onArtillery =
            mChooser->GetBattleResultAnalysis(Get(tank), Attack(tank, artillery)).GetMoneyDamageDiff();
        // These guard the setup: if unit values change so the artillery is no longer worth more,
        // the test stops here instead of blaming the ranking.
        ASSERT_GT(onInfantry, 0);
        ASSERT_GT(onArtillery, onInfantry) << "the case needs the artillery to be the richer prey";
        ExpectBestEitherWay(tank, Attack(tank, artillery), Attack(tank, infantry));
    }

    TEST_F(MoveChoiceTest, ALosingAttackIsWorseThanNoneUnlessItStopsACapture)
    {
        // The last argument is the unit's health, 3, so this infantry loses money attacking a
        // whole one.
        const UnitId weak = mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 3, 3);
        const UnitId onGrass = mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 3);
        const UnitId weakToo = mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 8, 3, 3);
        mBoard.SetTerrain(9, 3, TERRAIN_TYPE_CITY);
        // The same losing attack, but the enemy stands on a neutral city, which the test name
        // counts as a capture to stop.
        const UnitId onCity = mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_AXIS, 9, 3);
        Load();
        ASSERT_LT(mChooser->GetBattleResultAnalysis(Get(weak), Attack(weak, onGrass)).GetMoneyDamageDiff(), 0);
        ASSERT_LT(mChooser->GetBattleResultAnalysis(Get(weakToo), Attack(weakToo, onCity)).GetMoneyDamageDiff(), 0);

        EXPECT_FALSE(mChooser->IsBattleResultBetter(Get(weak), Attack(weak, onGrass), AiMove()));
        EXPECT_TRUE(mChooser->IsBattleResultBetter(Get(weak), AiMove(), Attack(weak, onGrass)));
        EXPECT_TRUE(mChooser->IsBattleResultBetter(Get(weakToo), Attack(weakToo, onCity), AiMove()));
        EXPECT_FALSE(mChooser->IsBattleResultBetter(Get(weakToo), AiMove(), Attack(weakToo, onCity)));
        // Two stays compare as not better either way; equal results never count as better.
        EXPECT_FALSE(mChooser->IsBattleResultBetter(Get(weak), AiMove(), AiMove()));
    }

    TEST_F(MoveChoiceTest, StoppingACaptureOfTheOwnCapitalBeatsStoppingOneOfANeutralCity)
    {
        const UnitId tank = mBoard.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 5, 3);
        // An enemy on the own capital at (6, 3) and one on a neutral city at (4, 3), both beside
        // the tank.
        mBoard.SetTerrain(6, 3, TERRAIN_TYPE_CAPITAL_CITY, TEAM_ALLIES);
        const UnitId onCapital = mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_AXIS, 6, 3);
        mBoard.SetTerrain(4, 3, TERRAIN_TYPE_CITY);
        const UnitId onCity = mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 3);
        Load();
        ExpectBestEitherWay(tank, Attack(tank, onCapital), Attack(tank, onCity));
    }

    TEST_F(MoveChoiceTest, DangerCountsUnlessIgnored)
    {
        const UnitId tank = mBoard.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 5, 4);
        mBoard.Add(UNIT_TYPE_ARTILLERY, TEAM_AXIS, 10, 4);
        Load();
        // Danger is marked for a given unit, so the map must be marked again before it is read for
        // another one.
        mDangerMap->MarkDangerousTiles(Get(tank));
        // The artillery at (10, 4) reaches (7, 4), three tiles off; (3, 4) is seven tiles off.
        ASSERT_EQ(mDangerMap->GetDanger(7, 4), DangerMap::DANGER_ENEMY_IN_RANGE);
        ASSERT_EQ(mDangerMap->GetDanger(3, 4), DangerMap::DANGER_NONE);
        const AiMove towards = MoveTo(tank, 7, 4);
        const AiMove away = MoveTo(tank, 3, 4);

        EXPECT_TRUE(mChooser->IsMoveBetter(Get(tank), away, towards, nullptr));
        EXPECT_FALSE(mChooser->IsMoveBetter(Get(tank), towards, away, nullptr));
        // Ignoring danger, nearer the enemy is better.
        mChooser->SetIgnoreDanger(true);
        EXPECT_TRUE(mChooser->IsMoveBetter(Get(tank), towards, away, nullptr));
        EXPECT_FALSE(mChooser->IsMoveBetter(Get(tank), away, towards, nullptr));
    }

    TEST_F(MoveChoiceTest, DangerComesOnlyFromEnemiesThatCanHurtTheUnit)
    {
        // Neither tanks nor artillery can hurt a fighter.
        const UnitId fighter = mBoard.Add(UNIT_TYPE_FIGHTER, TEAM_ALLIES, 2, 2);
        mBoard.Add(UNIT_TYPE_TANK, TEAM_AXIS, 8, 2);
        mBoard.Add(UNIT_TYPE_ARTILLERY, TEAM_AXIS, 8, 5);
        Load();
        mDangerMap->MarkDangerousTiles(Get(fighter));
        // Every tile of the board is checked, so no tile may be marked by either enemy.
        for (int y = 0; y < 8; ++y)
        {
            for (int x = 0; x < 12; ++x)
                EXPECT_EQ(mDangerMap->GetDanger(x, y), DangerMap::DANGER_NONE) << x << "," << y;
        }
    }

    TEST_F(MoveChoiceTest, ARangedEnemyEndangersTheTilesWithinItsRangeFromWhereItStands)
    {
        const UnitId tank = mBoard.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 5);
        mBoard.Add(UNIT_TYPE_ARTILLERY, TEAM_AXIS, 8, 5);
        Load();
        mDangerMap->MarkDangerousTiles(Get(tank));
        // Artillery fires 2 to 3 tiles.
        const int expected[] = {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1};
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(mDangerMap->GetDanger(x, 5), expected[x]) << x << ",5";
        // Tiles off the board read as no danger rather than failing.
        EXPECT_EQ(mDangerMap->GetDanger(-1, 5), DangerMap::DANGER_NONE);
        EXPECT_EQ(mDangerMap->GetDanger(12, 5), DangerMap::DANGER_NONE);
        EXPECT_EQ(mDangerMap->GetDanger(8, -1), DangerMap::DANGER_NONE);
    }

    TEST_F(MoveChoiceTest, AnEnemyHiddenByTheFogIsNoDanger)
    {
        const UnitId tank = mBoard.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 5);
        mBoard.Add(UNIT_TYPE_ARTILLERY, TEAM_AXIS, 9, 5);
        mBoard.SetFogOfWar(true);
        Load();
        // Proves the enemy is hidden, so the empty row below comes from the fog and not from the
        // enemy being out of reach.
        ASSERT_TRUE(mGame->IsInFogOfWar(9, 5, TEAM_ALLIES));
        mDangerMap->MarkDangerousTiles(Get(tank));
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(mDangerMap->GetDanger(x, 5), DangerMap::DANGER_NONE) << x << ",5";
    }

    struct FactoryCase
    {
        const char* what;
        UnitType type;
        int health;
        int ammo; // -1: as built
        TerrainType terrain;
        Team owner;
        // The expected result of IsCloggingOwnFactory for the unit and the tile at (6, 3).
        bool clogs;
    };

    TEST_F(MoveChoiceTest, ClogsOwnProductionUnlessItNeedsTheRepairThereOrIsOutOfAmmunition)
    {
        // Clogging needs a whole or otherwise unrepaired unit on an own production building:
        // damage lets a tank stay on the own factory but not on the own airport, and an empty
        // bomber may stay on the own seaport.
        const FactoryCase cases[] = {
            {"a whole tank on the own factory", UNIT_TYPE_TANK, 10, -1, TERRAIN_TYPE_FACTORY, TEAM_ALLIES, true},
            {"a tank at 9 of 10 on the own factory", UNIT_TYPE_TANK, 9, -1, TERRAIN_TYPE_FACTORY, TEAM_ALLIES, false},
            {"a tank at 9 of 10 on the own airport, where tanks are not repaired", UNIT_TYPE_TANK, 9, -1,
             TERRAIN_TYPE_AIRPORT, TEAM_ALLIES, true},
            {"a whole tank on the enemy's factory", UNIT_TYPE_TANK, 10, -1, TERRAIN_TYPE_FACTORY, TEAM_AXIS, false},
            {"a whole tank on an own city", UNIT_TYPE_TANK, 10, -1, TERRAIN_TYPE_CITY, TEAM_ALLIES, false},
            {"a whole bomber on the own seaport", UNIT_TYPE_BOMBER, 10, -1, TERRAIN_TYPE_SEAPORT, TEAM_ALLIES, true},
            {"a whole bomber out of bombs on the own seaport", UNIT_TYPE_BOMBER, 10, 0, TERRAIN_TYPE_SEAPORT,
             TEAM_ALLIES, false},
        };
        for (const FactoryCase& factory : cases)
        {
            // Each case gets a fresh board, as the terrain and its owner differ from case to case;
            // the unit starts at (3, 3), three tiles from the tile checked.
            AiBoard board;
            board.SetTerrain(6, 3, factory.terrain, factory.owner);
            const UnitId unitId = board.Add(factory.type, TEAM_ALLIES, 3, 3, factory.health);
            if (factory.ammo >= 0)
                board.GetUnit(unitId).SetAmmoGun1(factory.ammo);
            std::unique_ptr<Game> game = board.Load();
            ASSERT_TRUE(game);
            DangerMap dangerMap(game.get());
            dangerMap.Allocate();
            MoveChooser chooser(game.get(), &dangerMap);
            const Unit* unit = game->GetUnit(unitId);
            EXPECT_EQ(chooser.IsCloggingOwnFactory(unit, 6, 3), factory.clogs) << factory.what;
            // A clogging destination loses to any other, whatever follows.
            const AiMove onIt(GameCommand::MoveUnit(unitId, 6, 3));
            const AiMove beside(GameCommand::MoveUnit(unitId, 5, 3));
            // Only clogging cases make a claim about the ranking; otherwise either of the two
            // tiles may win.
            if (factory.clogs)
            {
                EXPECT_TRUE(chooser.IsMoveBetter(unit, beside, onIt, nullptr)) << factory.what;
                EXPECT_FALSE(chooser.IsMoveBetter(unit, onIt, beside, nullptr)) << factory.what;
            }
        }
    }

    TEST_F(MoveChoiceTest, ANonCapturerClogsABuildingThatAnOwnCapturerCouldReachThisTurn)
    {
        mBoard.SetTerrain(6, 3, TERRAIN_TYPE_CITY);
        mBoard.SetTerrain(6, 5, TERRAIN_TYPE_CITY, TEAM_ALLIES);
        const UnitId tank = mBoard.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 4);
        // Infantry moves 3: (3, 3) reaches the city at (6, 3), 3 tiles off.
        const UnitId infantry = mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 3);
        Load();
        EXPECT_TRUE(mChooser->IsCloggingBuildingThatCanBeCaptured(Get(tank), 6, 3));
        // A city already owned by the team has nothing left to capture.
        EXPECT_FALSE(mChooser->IsCloggingBuildingThatCanBeCaptured(Get(tank), 6, 5)) << "own city";
        EXPECT_FALSE(mChooser->IsCloggingBuildingThatCanBeCaptured(Get(infantry), 6, 3)) << "it captures itself";
        EXPECT_FALSE(mChooser->IsCloggingBuildingThatCanBeCaptured(Get(tank), 5, 3)) << "grass";
        // Stopping beside the capturable city beats standing on it with a unit that cannot
        // capture.
        EXPECT_TRUE(mChooser->IsMoveBetter(Get(tank), MoveTo(tank, 5, 3), MoveTo(tank, 6, 3), nullptr));
    }

    TEST_F(MoveChoiceTest, ACapturerOutOfReachLeavesTheBuildingFree)
    {
        mBoard.SetTerrain(8, 3, TERRAIN_TYPE_CITY);
        const UnitId tank = mBoard.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 6, 4);
        // The infantry is six tiles from the city along row 3, twice its move of 3.
        mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 3);
        Load();
        EXPECT_FALSE(mChooser->IsCloggingBuildingThatCanBeCaptured(Get(tank), 8, 3));
    }

    // An enemy on a building at (6, 4), a unit beside it at (5, 4); whether
    // the unit crowds it, by who the two are, what the enemy holds and who of
    // the unit's team could come to hit it.
    struct CrowdingCase
    {
        const char* what;
        UnitType unitType;
        UnitType enemyType;
        TerrainType terrain;
        Team owner;
        // An own unit of this type two tiles off the enemy; a tank for none
        // that could hit a bomber.
        UnitType helperType;
        bool crowding;
    };

    // Only names the parameter type for the cases below.
    class CrowdingTest : public ::testing::TestWithParam<CrowdingCase>
    {
    };

    TEST_P(CrowdingTest, AUnitThatCannotHitAnEnemyHoldingABuildingLeavesItsSideToThoseWhoCan)
    {
        const CrowdingCase& crowding = GetParam();
        AiBoard board(12, 8);
        board.SetTerrain(6, 4, crowding.terrain, crowding.owner);
        board.Add(crowding.enemyType, TEAM_AXIS, 6, 4);
        const UnitId handled = board.Add(crowding.unitType, TEAM_ALLIES, 5, 4);
        // The helper stands at (8, 4), two tiles from the enemy at (6, 4), on the side away from
        // the unit.
        board.Add(crowding.helperType, TEAM_ALLIES, 8, 4);
        std::unique_ptr<Game> game = board.Load();
        ASSERT_TRUE(game);
        DangerMap dangerMap(game.get());
        dangerMap.Allocate();
        const MoveChooser chooser(game.get(), &dangerMap);
        const Unit* unit = game->GetUnit(handled);

        EXPECT_EQ(chooser.IsCrowdingBuildingHolder(unit, 5, 4), crowding.crowding) << crowding.what;
        EXPECT_FALSE(chooser.IsCrowdingBuildingHolder(unit, 3, 4)) << crowding.what << ": two tiles off";
        const AiMove stay;
        const AiMove away(GameCommand::MoveUnit(handled, 3, 4));
        // Moving off beats staying beside the enemy exactly when the unit crowds it; otherwise
        // leaving is not better.
        EXPECT_EQ(chooser.IsMoveBetter(unit, away, stay, nullptr), crowding.crowding) << crowding.what;
    }

    // Crowding needs all three: an enemy on a building not of the unit's team, a unit unable to
    // hit it, and a teammate near that can.
    INSTANTIATE_TEST_SUITE_P(
        MoveChoice, CrowdingTest,
        ::testing::Values(
            CrowdingCase{"a bomber on its capital, anti-air near", UNIT_TYPE_TANK, UNIT_TYPE_BOMBER,
                         TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS, UNIT_TYPE_ANTI_AIR, true},
            CrowdingCase{"a bomber on a neutral city, a fighter near", UNIT_TYPE_TANK, UNIT_TYPE_BOMBER,
                         TERRAIN_TYPE_CITY, TEAM_NOBODY, UNIT_TYPE_FIGHTER, true},
            CrowdingCase{"nobody near could hit the bomber", UNIT_TYPE_TANK, UNIT_TYPE_BOMBER,
                         TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS, UNIT_TYPE_TANK, false},
            CrowdingCase{"a building of its own team is no goal", UNIT_TYPE_TANK, UNIT_TYPE_BOMBER, TERRAIN_TYPE_CITY,
                         TEAM_ALLIES, UNIT_TYPE_ANTI_AIR, false},
            CrowdingCase{"a bomber on open ground holds nothing", UNIT_TYPE_TANK, UNIT_TYPE_BOMBER, TERRAIN_TYPE_GRASS,
                         TEAM_NOBODY, UNIT_TYPE_ANTI_AIR, false},
            CrowdingCase{"the tank can hit an infantry", UNIT_TYPE_TANK, UNIT_TYPE_INFANTRY, TERRAIN_TYPE_CAPITAL_CITY,
                         TEAM_AXIS, UNIT_TYPE_ANTI_AIR, false},
            CrowdingCase{"artillery hits an infantry from two tiles off", UNIT_TYPE_ARTILLERY, UNIT_TYPE_INFANTRY,
                         TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS, UNIT_TYPE_TANK, false},
            CrowdingCase{"artillery cannot hit a bomber at all", UNIT_TYPE_ARTILLERY, UNIT_TYPE_BOMBER,
                         TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS, UNIT_TYPE_ANTI_AIR, true}));

    TEST_F(MoveChoiceTest, InfantryPrefersTheEndOfItsRallyPathAndOthersTheFarthestStepAlongIt)
    {
        const UnitId infantry = mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 3);
        const UnitId tank = mBoard.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 5);
        mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_AXIS, 10, 3);
        Load();
        // A path right along row 3 for the infantry, row 5 for the tank.
        Path infantryPath(2, 3);
        Path tankPath(2, 5);
        // Four steps right give paths ending at (6, 3) and (6, 5); the start has index 0, so (4,
        // 3) is index 2 and a tile off the path is -1.
        for (int step = 0; step < 4; ++step)
        {
            infantryPath.Extend(DIRECTION_RIGHT);
            tankPath.Extend(DIRECTION_RIGHT);
        }
        ASSERT_EQ(infantryPath.GetEndX(), 6);
        EXPECT_EQ(MoveChooser::GetIndexOnPath(infantryPath, 4, 3), 2);
        EXPECT_EQ(MoveChooser::GetIndexOnPath(infantryPath, 4, 4), -1);

        // The end tile beats a tile nearer the enemy for infantry.
        EXPECT_TRUE(mChooser->IsMoveBetter(Get(infantry), MoveTo(infantry, 6, 3), MoveTo(infantry, 7, 3),
                                           &infantryPath));
        EXPECT_FALSE(mChooser->IsMoveBetter(Get(infantry), MoveTo(infantry, 7, 3), MoveTo(infantry, 6, 3),
                                            &infantryPath));
        // Further along the path is better; off the path, nearer its end.
        EXPECT_TRUE(mChooser->IsMoveBetter(Get(tank), MoveTo(tank, 5, 5), MoveTo(tank, 4, 5), &tankPath));
        EXPECT_FALSE(mChooser->IsMoveBetter(Get(tank), MoveTo(tank, 4, 5), MoveTo(tank, 5, 5), &tankPath));
        EXPECT_TRUE(mChooser->IsMoveBetter(Get(tank), MoveTo(tank, 6, 4), MoveTo(tank, 3, 4), &tankPath));
    }

    TEST_F(MoveChoiceTest, AmongEqualMovesTheFirstListedIsKept)
    {
        const UnitId tank = mBoard.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 5, 3);
        Load();
        // Alone on grass: every move ties but the stay, which travels least.
        EXPECT_EQ(mChooser->ChooseBestMove(Get(tank), {MoveTo(tank, 6, 3), MoveTo(tank, 4, 3)}, nullptr), 0);
        EXPECT_EQ(mChooser->ChooseBestMove(Get(tank), {MoveTo(tank, 6, 3), AiMove(), MoveTo(tank, 4, 3)}, nullptr), 1);
    }

    TEST_F(MoveChoiceTest, TerrainDefenceThenTravelDecideTheRest)
    {
        mBoard.SetTerrain(7, 3, TERRAIN_TYPE_FOREST);
        const UnitId infantry = mBoard.Add(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 3);
        Load();
        // Forest at (7, 3) gives more defence than the grass of the stay.
        EXPECT_TRUE(mChooser->IsMoveBetter(Get(infantry), MoveTo(infantry, 7, 3), AiMove(), nullptr));
        // On equal grass, (6, 3) is one tile from (5, 3) and (3, 3) two, so the shorter trip wins.
        EXPECT_TRUE(mChooser->IsMoveBetter(Get(infantry), MoveTo(infantry, 6, 3), MoveTo(infantry, 3, 3), nullptr));
    }

    TEST(MoveGeneratorTest, ListsStayThenStandingAttacksThenEachTileWithItsAttacks)
    {
        AiBoard board(12, 8);
        // Mountains leave the tank (6, 3) and (7, 3); the infantry stands
        // next to (7, 3) only.
        for (int y = 0; y < 8; ++y)
        {
            for (int x = 0; x < 12; ++x)
                board.SetTerrain(x, y, TERRAIN_TYPE_MOUNTAINS);
        }
        // Grass only at x 4 to 6 of row 3; the enemy on (4, 3) blocks that tile, so the tank can
        // only stay at (5, 3) or go to (6, 3), from where it can hit the infantry on the mountain
        // at (7, 3).
        board.SetTerrain(5, 3, TERRAIN_TYPE_GRASS);
        board.SetTerrain(6, 3, TERRAIN_TYPE_GRASS);
        board.SetTerrain(4, 3, TERRAIN_TYPE_GRASS);
        const UnitId tank = board.Add(UNIT_TYPE_TANK, TEAM_ALLIES, 5, 3);
        const UnitId beside = board.Add(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 3);
        const UnitId further = board.Add(UNIT_TYPE_INFANTRY, TEAM_AXIS, 7, 3);
        std::unique_ptr<Game> game = board.Load();
        ASSERT_TRUE(game);
        MoveGenerator generator(game.get());
        std::vector<AiMove> moves;
        generator.DetermineAllPossibleMoves(game->GetUnit(tank), moves);

        std::vector<std::string> listed;
        for (const AiMove& move : moves)
        {
            std::string line;
            if (move.hasMove)
                line += "move " + std::to_string(move.move.GetDestTileX()) + "," +
                        std::to_string(move.move.GetDestTileY());
            if (move.hasAttack)
                line += (line.empty() ? "" : " ") + std::string("attack ") +
                        std::to_string(move.attack.GetDefenderUnitId());
            listed.push_back(line.empty() ? "stay" : line);
        }
        // The order is the stay, attacks from where the tank stands, then for each reachable tile,
        // its own included, the plain move followed by the attacks from it.
        EXPECT_EQ(listed, (std::vector<std::string>{"stay", "attack " + std::to_string(beside), "move 5,3",
                                                    "move 5,3 attack " + std::to_string(beside), "move 6,3",
                                                    "move 6,3 attack " + std::to_string(further)}));

        // The list is refilled by this call, so the earlier moves do not survive it.
        generator.DetermineAllPossibleStayPutAndRangedAttackMoves(game->GetUnit(tank), moves);
        EXPECT_TRUE(moves.empty()) << "a tank is no ranged unit";
    }
}
