#include "support/game_event_log.h"
#include "support/match_builder.h"
#include "support/scoped_tables.h"

#include "game/game.h"
#include "game/map.h"
#include "game/match_bounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Fixture tables (tests/fixtures/battle/tables.txt): infantry costs 1000, a
// tank 7000 with 4 rounds for gun 1; a truck repairs an adjacent tank by 2
// and an adjacent infantry by 1. A city and every other building have full
// health 10, a capital 20.

namespace
{
    typedef std::vector<std::string> Names;

    const int ROW = 3;

    class CaptureTest : public ::testing::Test
    {
    protected:
        CaptureTest() : mTables("tables.txt") { NewMatch(); }

        void NewMatch()
        {
            mLog.reset();
            mGame.reset();
            mBuilder.reset(new MatchBuilder(10, 8));
            // People on both sides, so that nobody ends a turn unasked.
            mBuilder->SetPlayerType(TEAM_AXIS, Player::TYPE_LOCAL_USER);
            mBuilder->SetState(Game::STATE_START_TURN);
        }

        void Building(int tileX, int tileY, TerrainType terrain, Team owner)
        {
            mBuilder->GetMap().SetTerrainType(tileX, tileY, terrain);
            mBuilder->GetMap().SetOwner(tileX, tileY, owner);
        }

        // Reads the match and lets it run its turn start.
        void LoadAndStartTurn()
        {
            mGame = mBuilder->Load("battle/versus.mis");
            ASSERT_TRUE(mGame);
            mLog.reset(new GameEventLog(*mGame));
            RunUpdates(*mGame);
        }

        void EndTurn()
        {
            mLog->Clear();
            mGame->AddCommand(GameCommand::EndTurn());
            RunUpdates(*mGame);
        }

        ScopedFixtureTables mTables;
        std::unique_ptr<MatchBuilder> mBuilder;
        std::unique_ptr<Game> mGame;
        std::unique_ptr<GameEventLog> mLog;
    };
}

TEST_F(CaptureTest, OnlyInfantryOnABuildingOfAnotherOwnerAnnouncesACapture)
{
    struct AnnounceCase
    {
        const char* mName;
        UnitType mUnitType;
        TerrainType mTerrain;
        Team mOwner;
        bool mAnnounced;
    };
    const AnnounceCase cases[] = {
        {"infantry on an enemy city", UNIT_TYPE_INFANTRY, TERRAIN_TYPE_CITY, TEAM_AXIS, true},
        {"infantry on a neutral factory", UNIT_TYPE_INFANTRY, TERRAIN_TYPE_FACTORY, TEAM_NOBODY, true},
        {"infantry on its own city", UNIT_TYPE_INFANTRY, TERRAIN_TYPE_CITY, TEAM_ALLIES, false},
        {"infantry on grass", UNIT_TYPE_INFANTRY, TERRAIN_TYPE_GRASS, TEAM_NOBODY, false},
        {"a tank on an enemy city", UNIT_TYPE_TANK, TERRAIN_TYPE_CITY, TEAM_AXIS, false},
        {"a sniper on an enemy city", UNIT_TYPE_SNIPER, TERRAIN_TYPE_CITY, TEAM_AXIS, false},
    };
    for (const AnnounceCase& announce : cases)
    {
        SCOPED_TRACE(announce.mName);
        NewMatch();
        // A turn in progress: the announcement comes from reading the match,
        // with no capture step after it.
        mBuilder->SetState(Game::STATE_TURN_IN_PROGRESS);
        Building(4, ROW, announce.mTerrain, announce.mOwner);
        mBuilder->AddUnit(announce.mUnitType, TEAM_ALLIES, 4, ROW);
        LoadAndStartTurn();

        ASSERT_EQ(mLog->Records<GameEvent::BuildingCaptureStart>().size(), announce.mAnnounced ? 1u : 0u);
        if (announce.mAnnounced)
        {
            EXPECT_EQ(mLog->Records<GameEvent::BuildingCaptureStart>()[0].GetTileX(), 4);
            EXPECT_EQ(mLog->Records<GameEvent::BuildingCaptureStart>()[0].GetTileY(), ROW);
            EXPECT_EQ(mLog->Records<GameEvent::BuildingCaptureStart>()[0].GetCapturingTeam(), TEAM_ALLIES);
        }
        EXPECT_TRUE(mLog->Records<GameEvent::BuildingCaptured>().empty());
    }
}

// An infantry unit of health 6 on an enemy city: 10 → 4 at its first turn
// start, 4 → 0 and a new owner at its second, which then pays the city's
// income and repairs the captor on its new city.
TEST_F(CaptureTest, InfantryWearsACityDownOverTwoTurnsAndTakesIt)
{
    Building(4, ROW, TERRAIN_TYPE_CITY, TEAM_AXIS);
    Unit& captor = mBuilder->GetUnit(mBuilder->AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, ROW));
    captor.SetHealth(6);
    mBuilder->AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 8, 5);
    LoadAndStartTurn();

    ASSERT_EQ(mLog->Records<GameEvent::BuildingCaptured>().size(), 1u);
    EXPECT_EQ(mLog->Records<GameEvent::BuildingCaptured>()[0].GetNewHealth(), 4);
    EXPECT_EQ(mLog->Records<GameEvent::BuildingCaptured>()[0].GetMaxHealth(), 10);
    EXPECT_EQ(mLog->Records<GameEvent::BuildingCaptured>()[0].GetCapturer(), TEAM_ALLIES);
    EXPECT_EQ(mGame->GetMap()->GetHealth(4, ROW), 4);
    EXPECT_EQ(mGame->GetMap()->GetOwner(4, ROW), TEAM_AXIS);
    // Not yet the allies' city: no income, no repair.
    EXPECT_TRUE(mLog->Records<GameEvent::GotMoneyFromCities>().empty());
    EXPECT_TRUE(mLog->Records<GameEvent::UnitRepaired>().empty());

    // The axis still owns the city in its turn, and the capture holds.
    EndTurn();
    EXPECT_EQ(mGame->GetCurrentTeam(), TEAM_AXIS);
    EXPECT_EQ(mGame->GetMap()->GetHealth(4, ROW), 4);
    EXPECT_EQ(mGame->GetTeamMoney(TEAM_AXIS), 1000);
    EXPECT_TRUE(mLog->Records<GameEvent::BuildingCaptureEnd>().empty());

    EndTurn();
    EXPECT_EQ(mLog->Names(), Names({"TurnReady", "BuildingCaptureStart", "BuildingCaptured", "BuildingCaptureEnd",
                                   "GotMoneyFromCities", "UnitRepaired", "TurnStarted"}));
    ASSERT_EQ(mLog->Records<GameEvent::BuildingCaptured>().size(), 1u);
    EXPECT_EQ(mLog->Records<GameEvent::BuildingCaptured>()[0].GetNewHealth(), 0);
    EXPECT_EQ(mGame->GetMap()->GetOwner(4, ROW), TEAM_ALLIES);
    // The captor keeps the building at 0 while it stands on it.
    EXPECT_EQ(mGame->GetMap()->GetHealth(4, ROW), 0);
    // Income 1 × 1000, then the repair of 2 points costs 2 × 1000 / 10.
    ASSERT_EQ(mLog->Records<GameEvent::GotMoneyFromCities>().size(), 1u);
    EXPECT_EQ(mLog->Records<GameEvent::GotMoneyFromCities>()[0].GetTotalMoney(), 1000);
    ASSERT_EQ(mLog->Records<GameEvent::UnitRepaired>().size(), 1u);
    EXPECT_EQ(mLog->Records<GameEvent::UnitRepaired>()[0].GetHealthGained(), 2);
    EXPECT_EQ(mLog->Records<GameEvent::UnitRepaired>()[0].GetMoneyCost(), 200);
    EXPECT_EQ(mGame->GetUnit(0)->GetHealth(), 8);
    EXPECT_EQ(mGame->GetTeamMoney(TEAM_ALLIES), 800);
}

// A capture that leaves the building at exactly 1 health does not take it;
// one that reaches 0 does, in the same turn start.
TEST_F(CaptureTest, ABuildingLeftAtOneHealthIsNotYetTaken)
{
    const struct
    {
        int captorHealth;
        int newHealth;
        Team owner;
    } cases[] = {{9, 1, TEAM_AXIS}, {10, 0, TEAM_ALLIES}};
    for (const auto& capture : cases)
    {
        SCOPED_TRACE("captor health " + std::to_string(capture.captorHealth));
        NewMatch();
        Building(4, ROW, TERRAIN_TYPE_CITY, TEAM_AXIS);
        mBuilder->GetUnit(mBuilder->AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, ROW)).SetHealth(capture.captorHealth);
        mBuilder->AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 8, 5);
        LoadAndStartTurn();

        const std::vector<GameEvent::BuildingCaptured>& captured = mLog->Records<GameEvent::BuildingCaptured>();
        ASSERT_EQ(captured.size(), 1u);
        EXPECT_EQ(captured[0].GetNewHealth(), capture.newHealth);
        EXPECT_EQ(mGame->GetMap()->GetOwner(4, ROW), capture.owner);
        EXPECT_EQ(mLog->Records<GameEvent::BuildingCaptureEnd>().size(), capture.owner == TEAM_ALLIES ? 1u : 0u);
    }
}

// Taking the enemy capital ends the mission at once: the turn in which it
// falls does not count, and nothing else of the turn start follows.
TEST_F(CaptureTest, TakingTheCapitalEndsTheMissionBeforeIncomeAndRepair)
{
    Building(4, ROW, TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS);
    mBuilder->GetMap().SetHealth(4, ROW, 10);
    mBuilder->AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, ROW);
    Building(2, ROW, TERRAIN_TYPE_CITY, TEAM_ALLIES);
    mBuilder->GetUnit(mBuilder->AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, ROW)).SetHealth(5);
    mBuilder->AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 8, 5);
    TestStatsValues stats;
    stats.mElapsedTurns = 3;
    mBuilder->SetStats(stats);
    LoadAndStartTurn();

    // The capture is announced when the match is read, before its turn.
    EXPECT_EQ(mLog->Names(), Names({"BuildingCaptureStart", "TurnReady", "BuildingCaptured", "BuildingCaptureEnd",
                                   "MissionOver"}));
    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_MISSION_OVER);
    ASSERT_EQ(mLog->Records<GameEvent::MissionOver>().size(), 1u);
    EXPECT_EQ(mLog->Records<GameEvent::MissionOver>()[0].GetWinner(), TEAM_ALLIES);
    EXPECT_EQ(mGame->GetGameStats().GetElapsedTurns(), 2);
    EXPECT_EQ(mGame->GetMap()->GetOwner(4, ROW), TEAM_ALLIES);
    EXPECT_EQ(mGame->GetTeamMoney(TEAM_ALLIES), 0);
    EXPECT_EQ(mGame->GetUnit(1)->GetHealth(), 5);
}

// A building that nobody is capturing any more heals fully at the next turn
// start of either team; one under capture does not.
TEST_F(CaptureTest, BuildingsNobodyCapturesHealFully)
{
    mBuilder->SetCurrentTeam(TEAM_AXIS);
    // Abandoned: the captor moved away.
    Building(4, ROW, TERRAIN_TYPE_CITY, TEAM_AXIS);
    mBuilder->GetMap().SetHealth(4, ROW, 4);
    // A tank cannot capture, so it does not keep the factory worn down.
    Building(6, ROW, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
    mBuilder->GetMap().SetHealth(6, ROW, 7);
    mBuilder->AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 6, ROW);
    // Still under capture by the other team's infantry.
    Building(2, 5, TERRAIN_TYPE_CITY, TEAM_AXIS);
    mBuilder->GetMap().SetHealth(2, 5, 5);
    mBuilder->AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 5);
    // Untouched.
    Building(8, 5, TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS);
    LoadAndStartTurn();

    ASSERT_EQ(mLog->Records<GameEvent::BuildingCaptureEnd>().size(), 2u);
    EXPECT_EQ(mLog->Records<GameEvent::BuildingCaptureEnd>()[0].GetTileX(), 4);
    EXPECT_EQ(mLog->Records<GameEvent::BuildingCaptureEnd>()[1].GetTileX(), 6);
    EXPECT_EQ(mGame->GetMap()->GetHealth(4, ROW), 10);
    EXPECT_EQ(mGame->GetMap()->GetHealth(6, ROW), 10);
    EXPECT_EQ(mGame->GetMap()->GetHealth(2, 5), 5);
    EXPECT_EQ(mGame->GetMap()->GetHealth(8, 5), 20);
}

TEST_F(CaptureTest, IncomeIsAThousandPerOwnCityAndNothingElse)
{
    struct IncomeCase
    {
        const char* mName;
        int mOwnCities;
        int mStartMoney;
        int mEndMoney;
    };
    const IncomeCase cases[] = {
        {"no city", 0, 500, 500},
        {"three cities", 3, 500, 3500},
        // A save may hold a team's money close to the match's bound, where
        // it stops.
        {"money at the top", 1, MatchBounds::MAX_MONEY - 500, MatchBounds::MAX_MONEY},
    };
    for (const IncomeCase& income : cases)
    {
        SCOPED_TRACE(income.mName);
        NewMatch();
        for (int city = 0; city < income.mOwnCities; ++city)
            Building(1 + city, 2, TERRAIN_TYPE_CITY, TEAM_ALLIES);
        // Neither the capital nor a factory nor the enemy's city pays.
        Building(1, 4, TERRAIN_TYPE_CAPITAL_CITY, TEAM_ALLIES);
        Building(2, 4, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
        Building(3, 4, TERRAIN_TYPE_CITY, TEAM_AXIS);
        mBuilder->SetMoney(TEAM_ALLIES, income.mStartMoney);
        LoadAndStartTurn();

        EXPECT_EQ(mGame->GetTeamMoney(TEAM_ALLIES), income.mEndMoney);
        EXPECT_EQ(mGame->GetTeamMoney(TEAM_AXIS), 0);
        ASSERT_EQ(mLog->Records<GameEvent::GotMoneyFromCities>().size(), income.mOwnCities > 0 ? 1u : 0u);
        if (income.mOwnCities > 0)
        {
            EXPECT_EQ(mLog->Records<GameEvent::GotMoneyFromCities>()[0].GetTotalMoney(), income.mOwnCities * 1000);
        }
    }
}

namespace
{
    enum RepairSetting
    {
        TANK_BESIDE_TWO_TRUCKS,
        INFANTRY_ON_OWN_CAPITAL,
        INFANTRY_ON_ENEMY_CAPITAL,
        TANK_ON_OWN_CAPITAL,
        TANK_ON_OWN_FACTORY,
        INFANTRY_BESIDE_ENEMY_TRUCK,
        INFANTRY_BESIDE_TRUCK_ON_OWN_CAPITAL,
        INFANTRY_CARRIED_ON_OWN_CAPITAL
    };

    struct RepairCase
    {
        const char* mName;
        RepairSetting mSetting;
        int mHealth;
        int mAmmo;
        int mStartMoney;
        bool mRepaired;
        int mHealthGained;
        int mMoneyPaid;
        int mEndAmmo;
    };

    // The unit under test is always unit 0, of team 0, at (4, 3).
    const RepairCase REPAIR_CASES[] = {
        // Two trucks give 2 each; capped at 10 − 9 = 1 point; 1 × 7000 / 10.
        {"tank beside two trucks", TANK_BESIDE_TWO_TRUCKS, 9, 4, 1000, true, 1, 700, 4},
        // Repaired all the same, paying what the team has, never more.
        {"... with only 300", TANK_BESIDE_TWO_TRUCKS, 9, 4, 300, true, 1, 300, 4},
        {"... with no money", TANK_BESIDE_TWO_TRUCKS, 9, 4, 0, true, 1, 0, 4},
        // Foot soldiers mend in their own cities and capitals: 2 × 1000 / 10.
        {"infantry on its own capital", INFANTRY_ON_OWN_CAPITAL, 5, 0, 1000, true, 2, 200, 0},
        {"infantry on the enemy capital", INFANTRY_ON_ENEMY_CAPITAL, 5, 0, 1000, false, 0, 0, 0},
        {"tank on its own capital", TANK_ON_OWN_CAPITAL, 5, 1, 1000, false, 0, 0, 1},
        // Where a tank is bought it is mended and rearmed: 2 × 7000 / 10.
        {"tank on its own factory", TANK_ON_OWN_FACTORY, 5, 1, 2000, true, 2, 1400, 4},
        // Full health: only the ammunition, reported as 0 and 0.
        {"whole tank on its own factory", TANK_ON_OWN_FACTORY, 10, 1, 2000, true, 0, 0, 4},
        {"whole, armed tank on its own factory", TANK_ON_OWN_FACTORY, 10, 4, 2000, false, 0, 0, 4},
        {"infantry beside an enemy truck", INFANTRY_BESIDE_ENEMY_TRUCK, 5, 0, 1000, false, 0, 0, 0},
        // 1 from the truck and 2 from the capital, capped at 10 − 9 = 1.
        {"infantry beside a truck on its own capital", INFANTRY_BESIDE_TRUCK_ON_OWN_CAPITAL, 9, 0, 1000, true, 1, 100,
         0},
        {"infantry carried over its own capital", INFANTRY_CARRIED_ON_OWN_CAPITAL, 5, 0, 1000, false, 0, 0, 0},
    };
}

TEST_F(CaptureTest, RepairFollowsNeighboursBuildingsAndTypesAndNeverOverdrawsTheMoney)
{
    for (const RepairCase& repair : REPAIR_CASES)
    {
        SCOPED_TRACE(repair.mName);
        NewMatch();
        mBuilder->SetMoney(TEAM_ALLIES, repair.mStartMoney);
        const bool tank = repair.mSetting == TANK_BESIDE_TWO_TRUCKS || repair.mSetting == TANK_ON_OWN_CAPITAL ||
                          repair.mSetting == TANK_ON_OWN_FACTORY;
        Unit* unit = nullptr;
        if (repair.mSetting == INFANTRY_CARRIED_ON_OWN_CAPITAL)
        {
            Unit& carrier = mBuilder->GetUnit(mBuilder->AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 4, ROW));
            unit = &mBuilder->GetUnit(mBuilder->AddCargo(UNIT_TYPE_INFANTRY, carrier.GetUnitId()));
        }
        else
        {
            const UnitType unitType = tank ? UNIT_TYPE_TANK : UNIT_TYPE_INFANTRY;
            unit = &mBuilder->GetUnit(mBuilder->AddUnit(unitType, TEAM_ALLIES, 4, ROW));
        }
        unit->SetHealth(repair.mHealth);
        unit->SetAmmoGun1(repair.mAmmo);

        switch (repair.mSetting)
        {
        case TANK_BESIDE_TWO_TRUCKS:
            mBuilder->AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 3, ROW);
            mBuilder->AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 5, ROW);
            break;
        case INFANTRY_ON_OWN_CAPITAL:
        case TANK_ON_OWN_CAPITAL:
        case INFANTRY_CARRIED_ON_OWN_CAPITAL: Building(4, ROW, TERRAIN_TYPE_CAPITAL_CITY, TEAM_ALLIES); break;
        case INFANTRY_ON_ENEMY_CAPITAL: Building(4, ROW, TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS); break;
        case TANK_ON_OWN_FACTORY: Building(4, ROW, TERRAIN_TYPE_FACTORY, TEAM_ALLIES); break;
        case INFANTRY_BESIDE_ENEMY_TRUCK: mBuilder->AddUnit(UNIT_TYPE_TRUCK, TEAM_AXIS, 5, ROW); break;
        case INFANTRY_BESIDE_TRUCK_ON_OWN_CAPITAL:
            Building(4, ROW, TERRAIN_TYPE_CAPITAL_CITY, TEAM_ALLIES);
            mBuilder->AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 5, ROW);
            break;
        }
        LoadAndStartTurn();

        const Unit* after = mGame->GetUnit(unit->GetUnitId());
        ASSERT_TRUE(after);
        std::vector<GameEvent::UnitRepaired> repairs;
        for (const GameEvent::UnitRepaired& event : mLog->Records<GameEvent::UnitRepaired>())
        {
            if (event.GetUnitId() == unit->GetUnitId())
                repairs.push_back(event);
        }
        ASSERT_EQ(repairs.size(), repair.mRepaired ? 1u : 0u);
        if (repair.mRepaired)
        {
            EXPECT_EQ(repairs[0].GetHealthGained(), repair.mHealthGained);
            EXPECT_EQ(repairs[0].GetMoneyCost(), repair.mMoneyPaid);
        }
        EXPECT_EQ(after->GetHealth(), repair.mHealth + repair.mHealthGained);
        EXPECT_EQ(after->GetAmmoGun1(), repair.mEndAmmo);
        EXPECT_EQ(mGame->GetTeamMoney(TEAM_ALLIES), repair.mStartMoney - repair.mMoneyPaid);
    }
}
