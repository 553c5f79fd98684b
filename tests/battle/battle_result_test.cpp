#include "support/game_event_log.h"
#include "support/match_builder.h"
#include "support/scoped_tables.h"

#include "game/game.h"
#include "game/card_kinds.h"
#include "game/deck.h"
#include "game/game_settings.h"
#include "utils/math.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Every expected number below is worked out by hand from the battle rules
// and the fixture tables (tests/fixtures/battle/tables.txt). The fixture
// values used:
//   infantry gun 2 against infantry: damage 55, suppression 30, initiative 50
//   infantry gun 2 against tank 15 (initiative 0), against sniper 55
//   tank gun 1 (4 rounds) against infantry 70, suppression 20, initiative 40;
//     against tank 60, suppression 10, initiative 40; tank gun 2 against
//     tank 0, so a tank cannot answer a tank
//   artillery gun 2 (range 2..3) against infantry 70, suppression 45
//   sniper gun 2 against infantry 80, suppression 25, initiative 100
//   defence: infantry grass 10, forest 40; tank grass 0; sniper grass 20
// Divisions truncate; a strength p becomes p / 10 health points plus one
// when the remainder r = (p mod 10) × 10 is at least 50 (prediction), or
// when the draw is below r (a real battle).
//
// Real battles use seed 25, whose first four draws of RandomBetween(1, 100)
// are 95, 42, 1 and 94: the attack's draw (95) rounds up only a remainder of
// 100, the suppression's (42) only remainders of 50 and more, and the
// counterattack's (1) every remainder but 0, so a draw taken out of turn
// changes the outcome.

namespace
{
    const unsigned int SEED = 25;
    const int DRAWS[] = {95, 42, 1, 94};

    struct Outcome
    {
        int mAttackerEndHealth;
        int mDefenderEndHealth;
        int mRawAttack;
        int mAttackPoints;
        int mDefenderEndSuppression;
        bool mCounterattack;
        int mRawCounter;
        int mCounterPoints;
        int mAttackerEndExperience;
        int mDefenderEndExperience;
    };

    void ExpectOutcome(const GameEvent::BattleResult& result, const Outcome& expected, const std::string& what)
    {
        SCOPED_TRACE(what);
        EXPECT_EQ(result.GetAttackerEndHealth(), expected.mAttackerEndHealth);
        EXPECT_EQ(result.GetDefenderEndHealth(), expected.mDefenderEndHealth);
        EXPECT_EQ(result.GetApproxDefenderDamageReceivedPercent(), expected.mRawAttack);
        EXPECT_EQ(result.GetDefenderDamageReceived(), expected.mAttackPoints);
        EXPECT_EQ(result.GetDefenderEndSuppression(), expected.mDefenderEndSuppression);
        EXPECT_EQ(result.WasCounterattack(), expected.mCounterattack);
        EXPECT_EQ(result.GetApproxAttackerDamageReceivedPercent(), expected.mRawCounter);
        EXPECT_EQ(result.GetAttackerDamageReceived(), expected.mCounterPoints);
        EXPECT_EQ(result.GetAttackerEndExperience(), expected.mAttackerEndExperience);
        EXPECT_EQ(result.GetDefenderEndExperience(), expected.mDefenderEndExperience);
        EXPECT_FALSE(result.WasSurrounded());
    }

    struct Fighter
    {
        UnitType mType;
        int mHealth;
        int mExperience;
        int mSuppression;
        TerrainType mTerrain;
        int mTileX;
        int mDamageMultiplier;
    };

    struct BattleCase
    {
        const char* mName;
        Fighter mAttacker;
        Fighter mDefender;
        Unit::Gun mAttackerGun;
        Outcome mPredicted;
        Outcome mPlayed;
    };

    const int RESULT_ROW = 3;

    // Attacker of team 0 (a person), defender of team 1 (the computer), in
    // team 0's turn, at the normal difficulty.
    const BattleCase BATTLE_CASES[] = {
        // attack = 55 × 100 / 100 = 55; × (100 − 10) / 100 = 49.
        //   predicted 4 + (90 ≥ 50) = 5; played 4 + (95 < 90) = 4.
        // defender left when it answers: 10 − points × 50 / 100 = 10 − 2 = 8
        //   either way (5 × 50 / 100 and 4 × 50 / 100 are both 2).
        // suppression = 30 → 3 points (remainder 0; played 42 < 0 fails).
        // counter: 80 − (0 + 3) × 10 = 50 percent; 55 × 50 / 100 = 27;
        //   27 × 90 / 100 = 24; predicted 2 + (40 ≥ 50) = 2; played 2 + (1 < 40) = 3.
        {"both on grass",
         {UNIT_TYPE_INFANTRY, 10, 0, 0, TERRAIN_TYPE_GRASS, 3, 1},
         {UNIT_TYPE_INFANTRY, 10, 0, 0, TERRAIN_TYPE_GRASS, 4, 1},
         Unit::GUN_2,
         {8, 5, 49, 5, 3, true, 24, 2, 0, 0},
         {7, 6, 49, 4, 3, true, 24, 3, 0, 0}},

        // attack = 55; × (100 − 40) / 100 = 33; 3 points (remainder 30;
        //   played 95 < 30 fails). Left to answer: 10 − 3 × 50 / 100 = 9.
        // counter: 90 − 30 = 60 percent; 55 × 60 / 100 = 33;
        //   33 × 60 / 100 = 19; 1 + (90 ≥ 50) = 2, played 1 + (1 < 90) = 2.
        {"both on cover",
         {UNIT_TYPE_INFANTRY, 10, 0, 0, TERRAIN_TYPE_FOREST, 3, 1},
         {UNIT_TYPE_INFANTRY, 10, 0, 0, TERRAIN_TYPE_FOREST, 4, 1},
         Unit::GUN_2,
         {8, 7, 33, 3, 3, true, 19, 2, 0, 0},
         {8, 7, 33, 3, 3, true, 19, 2, 0, 0}},

        // Attacker experience 3 (+60 percent), defender 2 (−28 percent).
        // attack = 49 (as on grass); 49 × 160 / 100 = 78; 78 × 72 / 100 = 56.
        //   predicted 5 + (60 ≥ 50) = 6; played 5 + (95 < 60) = 5.
        // predicted: left 10 − 6 × 50 / 100 = 7; counter 70 − 30 = 40 percent;
        //   55 × 40 / 100 = 22; 22 × 90 / 100 = 19; 19 × 140 / 100 = 26;
        //   26 × 58 / 100 = 15; 1 + (50 ≥ 50) = 2.
        // played: left 10 − 5 × 50 / 100 = 8; 80 − 30 = 50 percent;
        //   55 × 50 / 100 = 27; 27 × 90 / 100 = 24; 24 × 140 / 100 = 33;
        //   33 × 58 / 100 = 19; 1 + (1 < 90) = 2.
        {"with experience",
         {UNIT_TYPE_INFANTRY, 10, 3, 0, TERRAIN_TYPE_GRASS, 3, 1},
         {UNIT_TYPE_INFANTRY, 10, 2, 0, TERRAIN_TYPE_GRASS, 4, 1},
         Unit::GUN_2,
         {8, 4, 56, 6, 3, true, 15, 2, 3, 2},
         {8, 5, 56, 5, 3, true, 19, 2, 3, 2}},

        // Attacker at health 7 (70 percent); the defender carries
        // suppression 4 from an earlier attack this turn.
        // attack = 55 × 70 / 100 = 38; 38 × 90 / 100 = 34; 3 points
        //   (remainder 40; played 95 < 40 fails). Left 10 − 3 × 50 / 100 = 9.
        // suppression = 30 × 70 / 100 = 21 → 2 (remainder 10; 42 < 10 fails);
        //   the defender then carries 4 + 2 = 6.
        // counter: 90 − 6 × 10 = 30 percent; 55 × 30 / 100 = 16;
        //   16 × 90 / 100 = 14; predicted 1 + (40 ≥ 50) = 1, played 1 + (1 < 40) = 2.
        // defender's suppression afterwards: min(7, 6) = 6.
        {"with suppression",
         {UNIT_TYPE_INFANTRY, 7, 0, 0, TERRAIN_TYPE_GRASS, 3, 1},
         {UNIT_TYPE_INFANTRY, 10, 0, 4, TERRAIN_TYPE_GRASS, 4, 1},
         Unit::GUN_2,
         {6, 7, 34, 3, 6, true, 14, 1, 0, 0},
         {5, 7, 34, 3, 6, true, 14, 2, 0, 0}},

        // Sniper, initiative 100: the defender answers with what the whole
        // attack left it. attack = 80 × 90 / 100 = 72, 7 points (remainder
        // 20; 95 < 20 fails), which destroys a defender of health 3 before it
        // can fire. suppression 25 → 2 + (50 ≥ 50) = 3, played 2 + (42 < 50) = 3.
        // The infantry could answer a sniper, so a counterattack is recorded,
        // but with max(0, 0 − 3 × 10) = 0 percent it does nothing.
        // suppression afterwards: min(0, 3) = 0; the sniper gains experience.
        {"a defender destroyed before it fires",
         {UNIT_TYPE_SNIPER, 10, 0, 0, TERRAIN_TYPE_GRASS, 3, 1},
         {UNIT_TYPE_INFANTRY, 3, 0, 0, TERRAIN_TYPE_GRASS, 4, 1},
         Unit::GUN_2,
         {10, 0, 72, 7, 0, true, 0, 0, 1, 0},
         {10, 0, 72, 7, 0, true, 0, 0, 1, 0}},

        // Damage multiplier 2 ("Double Damage"): damage 110.
        // attack = 110 × 90 / 100 = 99; predicted 9 + (90 ≥ 50) = 10, played
        //   9 + (95 < 90) = 9.
        // predicted: defender destroyed; left 10 − 10 × 50 / 100 = 5;
        //   50 − 30 = 20 percent; 55 × 20 / 100 = 11; 11 × 90 / 100 = 9;
        //   0 + (90 ≥ 50) = 1. The attacker gains experience.
        // played: defender at 1; left 10 − 9 × 50 / 100 = 6; 60 − 30 = 30
        //   percent; 55 × 30 / 100 = 16; 16 × 90 / 100 = 14; 1 + (1 < 40) = 2.
        //   suppression afterwards min(1, 3) = 1.
        {"double damage",
         {UNIT_TYPE_INFANTRY, 10, 0, 0, TERRAIN_TYPE_GRASS, 3, 2},
         {UNIT_TYPE_INFANTRY, 10, 0, 0, TERRAIN_TYPE_GRASS, 4, 1},
         Unit::GUN_2,
         {9, 0, 99, 10, 0, true, 9, 1, 1, 0},
         {8, 1, 99, 9, 1, true, 14, 2, 0, 0}},

        // Tank against infantry: gun 1 (70) beats gun 2 (65). attack =
        // 70 × 90 / 100 = 63, 6 points (remainder 30). Initiative 40: left
        // 10 − 6 × 40 / 100 = 8. suppression 20 → 2. The infantry answers
        // with gun 2 against the tank (15): 80 − 20 = 60 percent;
        // 15 × 60 / 100 = 9; × (100 − 0) / 100 = 9; 0 + (90 ≥ 50) = 1,
        // played 0 + (1 < 90) = 1.
        {"tank against infantry",
         {UNIT_TYPE_TANK, 10, 0, 0, TERRAIN_TYPE_GRASS, 3, 1},
         {UNIT_TYPE_INFANTRY, 10, 0, 0, TERRAIN_TYPE_GRASS, 4, 1},
         Unit::GUN_1,
         {9, 4, 63, 6, 2, true, 9, 1, 0, 0},
         {9, 4, 63, 6, 2, true, 9, 1, 0, 0}},

        // No counterattack: a tank can hit a tank only with gun 1, whose
        // ammunition is limited, and such a gun never fires back.
        // attack = 60 × 100 / 100 = 60, 6 points (remainder 0);
        // suppression 10 → 1; suppression afterwards min(4, 1) = 1.
        {"tank against tank",
         {UNIT_TYPE_TANK, 10, 0, 0, TERRAIN_TYPE_GRASS, 3, 1},
         {UNIT_TYPE_TANK, 10, 0, 0, TERRAIN_TYPE_GRASS, 4, 1},
         Unit::GUN_1,
         {10, 4, 60, 6, 1, false, 0, 0, 0, 0},
         {10, 4, 60, 6, 1, false, 0, 0, 0, 0}},

        // No counterattack: artillery fires from two tiles away. attack =
        // 70 × 90 / 100 = 63, 6 points. suppression 45: predicted
        // 4 + (50 ≥ 50) = 5, played 4 + (42 < 50) = 5; afterwards min(4, 5) = 4.
        {"artillery from afar",
         {UNIT_TYPE_ARTILLERY, 10, 0, 0, TERRAIN_TYPE_GRASS, 3, 1},
         {UNIT_TYPE_INFANTRY, 10, 0, 0, TERRAIN_TYPE_GRASS, 5, 1},
         Unit::GUN_2,
         {10, 4, 63, 6, 4, false, 0, 0, 0, 0},
         {10, 4, 63, 6, 4, false, 0, 0, 0, 0}},
    };

    class BattleTest : public ::testing::Test
    {
    protected:
        BattleTest() : mTables("tables.txt") { NewMatch(); }

        void NewMatch()
        {
            mGame.reset();
            mBuilder.reset(new MatchBuilder(10, 8));
            mBuilder->SetPlayerType(TEAM_AXIS, Player::TYPE_CPU);
            mBuilder->SetState(Game::STATE_TURN_IN_PROGRESS);
            mMission = "versus.mis";
        }

        Unit& Place(const Fighter& fighter, Team team)
        {
            mBuilder->GetMap().SetTerrainType(fighter.mTileX, RESULT_ROW, fighter.mTerrain);
            Unit& unit = mBuilder->GetUnit(mBuilder->AddUnit(fighter.mType, team, fighter.mTileX, RESULT_ROW));
            unit.SetHealth(fighter.mHealth);
            unit.SetExperience(fighter.mExperience);
            unit.SetSuppression(fighter.mSuppression);
            unit.SetDamageMultiplier(fighter.mDamageMultiplier);
            return unit;
        }

        void Load()
        {
            mGame = mBuilder->Load("battle/" + mMission);
            ASSERT_TRUE(mGame);
        }

        GameEvent::BattleResult Predict(UnitId attacker, UnitId defender)
        {
            return mGame->DetermineBattleResult(GameCommand::Attack(attacker, defender), true);
        }

        GameEvent::BattleResult Fight(UnitId attacker, UnitId defender)
        {
            SeedRandom(SEED);
            return mGame->DetermineBattleResult(GameCommand::Attack(attacker, defender), false);
        }

        ScopedFixtureTables mTables;
        std::unique_ptr<MatchBuilder> mBuilder;
        // Below tests/fixtures/battle.
        std::string mMission;
        std::unique_ptr<Game> mGame;
    };
}

TEST(BattleSeedTest, TheSeedOfTheTablesDrawsWhatTheHandComputationsAssume)
{
    SeedRandom(SEED);
    for (int draw : DRAWS)
        EXPECT_EQ(RandomBetween(1, 100), draw);
}

TEST_F(BattleTest, PredictedAndPlayedOutcomesMatchTheHandComputedTable)
{
    for (const BattleCase& battle : BATTLE_CASES)
    {
        SCOPED_TRACE(battle.mName);
        NewMatch();
        Place(battle.mAttacker, TEAM_ALLIES);
        Place(battle.mDefender, TEAM_AXIS);
        Load();

        // A prediction draws nothing: the next draw is still the seed's first.
        SeedRandom(SEED);
        const GameEvent::BattleResult predicted = Predict(0, 1);
        EXPECT_EQ(RandomBetween(1, 100), DRAWS[0]);
        ExpectOutcome(predicted, battle.mPredicted, "predicted");
        EXPECT_EQ(predicted.GetAttackerUnitId(), 0);
        EXPECT_EQ(predicted.GetDefenderUnitId(), 1);
        EXPECT_EQ(predicted.GetAttackerStartHealth(), battle.mAttacker.mHealth);
        EXPECT_EQ(predicted.GetDefenderStartHealth(), battle.mDefender.mHealth);
        EXPECT_EQ(predicted.GetAttackerGun(), battle.mAttackerGun);

        ExpectOutcome(Fight(0, 1), battle.mPlayed, "played");
        // Two draws without a counterattack, three with one.
        EXPECT_EQ(RandomBetween(1, 100), DRAWS[battle.mPlayed.mCounterattack ? 3 : 2]);
    }
}

TEST_F(BattleTest, TheDecisionChangesNothingInTheMatch)
{
    Unit& attacker = Place({UNIT_TYPE_TANK, 10, 0, 0, TERRAIN_TYPE_GRASS, 3, 1}, TEAM_ALLIES);
    attacker.SetAmmoGun1(2);
    Place({UNIT_TYPE_INFANTRY, 10, 0, 0, TERRAIN_TYPE_GRASS, 4, 1}, TEAM_AXIS);
    Load();
    GameEventLog log(*mGame);

    Fight(0, 1);
    Predict(0, 1);
    RunUpdates(*mGame, 3);

    EXPECT_EQ(mGame->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
    EXPECT_EQ(mGame->GetUnit(0)->GetHealth(), 10);
    EXPECT_EQ(mGame->GetUnit(0)->GetAmmoGun1(), 2);
    EXPECT_FALSE(mGame->GetUnit(0)->HasAttackedThisTurn());
    EXPECT_EQ(mGame->GetUnit(1)->GetHealth(), 10);
    EXPECT_EQ(mGame->GetUnit(1)->GetSuppression(), 0);
    // Only what the loaded turn announces; no battle, no unit done.
    EXPECT_EQ(log.Names(), std::vector<std::string>({"TurnReady", "TurnStarted"}));
}

// A copy of a unit moved to another tile, as the computer opponent makes to
// weigh a move, fights from that tile's terrain without being on the map.
TEST_F(BattleTest, APredictionForACopyUsesTheCopysTile)
{
    Place({UNIT_TYPE_INFANTRY, 10, 0, 0, TERRAIN_TYPE_GRASS, 2, 1}, TEAM_ALLIES);
    Place({UNIT_TYPE_INFANTRY, 10, 0, 0, TERRAIN_TYPE_GRASS, 4, 1}, TEAM_AXIS);
    mBuilder->GetMap().SetTerrainType(3, RESULT_ROW, TERRAIN_TYPE_FOREST);
    Load();

    Unit copy(*mGame->GetUnit(0));
    copy.SetTileX(3);
    const GameEvent::BattleResult result = mGame->DetermineBattleResult(&copy, mGame->GetUnit(1), true);

    // As on grass, but the answer meets the forest's 40 percent: 55 × 50 / 100
    // = 27; 27 × 60 / 100 = 16, 1 + (60 ≥ 50) = 2.
    EXPECT_EQ(result.GetDefenderEndHealth(), 5);
    EXPECT_TRUE(result.WasCounterattack());
    EXPECT_EQ(result.GetApproxAttackerDamageReceivedPercent(), 16);
    EXPECT_EQ(result.GetAttackerEndHealth(), 8);
    EXPECT_EQ(mGame->GetUnit(0)->GetTileX(), 2);
}

// The difficulty makes units fight as more experienced: the person's at
// "Easy", the computer's at "Hard" and "Insane". A network match and a
// tutorial always fight at "Normal".
TEST_F(BattleTest, ExperienceFollowsTheDifficultyForTheRightSide)
{
    struct DifficultyCase
    {
        const char* mMission;
        bool mSettingsExist;
        GameSettings::Difficulty mDifficulty;
        int mPersonExperience;
        int mComputerExperience;
    };
    const DifficultyCase cases[] = {
        {"versus.mis", true, GameSettings::DIFFICULTY_EASY, 3, 2},
        {"versus.mis", true, GameSettings::DIFFICULTY_NORMAL, 2, 2},
        {"versus.mis", true, GameSettings::DIFFICULTY_HARD, 2, 3},
        {"versus.mis", true, GameSettings::DIFFICULTY_INSANE, 2, 4},
        {"versus.mis", false, GameSettings::DIFFICULTY_INSANE, 2, 2},
        {"tutorial.mis", true, GameSettings::DIFFICULTY_EASY, 2, 2},
        {"tutorial.mis", true, GameSettings::DIFFICULTY_INSANE, 2, 2},
    };
    for (const DifficultyCase& difficultyCase : cases)
    {
        SCOPED_TRACE(std::string(difficultyCase.mMission) + " difficulty " +
                     std::to_string(difficultyCase.mDifficulty));
        NewMatch();
        mMission = difficultyCase.mMission;
        Place({UNIT_TYPE_INFANTRY, 10, 2, 0, TERRAIN_TYPE_GRASS, 3, 1}, TEAM_ALLIES);
        Place({UNIT_TYPE_INFANTRY, 10, 2, 0, TERRAIN_TYPE_GRASS, 4, 1}, TEAM_AXIS);
        Load();
        if (difficultyCase.mSettingsExist)
        {
            GameSettings::CreateSingleton();
            GameSettings::GetSingleton()->SetDifficulty(difficultyCase.mDifficulty);
        }
        EXPECT_EQ(mGame->GetExperienceDifficultyModified(mGame->GetUnit(0)), difficultyCase.mPersonExperience);
        EXPECT_EQ(mGame->GetExperienceDifficultyModified(mGame->GetUnit(1)), difficultyCase.mComputerExperience);
        GameSettings::DestroySingleton();
    }
}

// A computer unit of experience 5 at "Insane" fights as 7: +140 percent.
TEST_F(BattleTest, TheComputerAtInsaneFightsAsSevenButGainsOnlyUpToFive)
{
    mBuilder->SetCurrentTeam(TEAM_AXIS);
    Place({UNIT_TYPE_INFANTRY, 10, 0, 0, TERRAIN_TYPE_GRASS, 3, 1}, TEAM_ALLIES);
    Place({UNIT_TYPE_INFANTRY, 10, 5, 0, TERRAIN_TYPE_GRASS, 4, 1}, TEAM_AXIS);
    Load();
    GameSettings::CreateSingleton();
    GameSettings::GetSingleton()->SetDifficulty(GameSettings::DIFFICULTY_INSANE);

    // attack = 55 × 90 / 100 = 49; 49 × 240 / 100 = 117; × (100 − 0) / 100 =
    // 117. predicted 11 + (70 ≥ 50) = 12, played 11 + (95 < 70) = 11: the
    // defender is destroyed either way.
    // predicted answer: left 10 − 12 × 50 / 100 = 4; 40 − 30 = 10 percent;
    //   55 × 10 / 100 = 5; 5 × 90 / 100 = 4; the attacker's 7 takes 98 percent
    //   away: 4 × 2 / 100 = 0.
    // played answer: left 10 − 11 × 50 / 100 = 5; 50 − 30 = 20 percent;
    //   55 × 20 / 100 = 11; 11 × 90 / 100 = 9; 9 × 2 / 100 = 0.
    const Outcome predicted = {10, 0, 117, 12, 0, true, 0, 0, 5, 0};
    const Outcome played = {10, 0, 117, 11, 0, true, 0, 0, 5, 0};
    ExpectOutcome(Predict(1, 0), predicted, "predicted");
    ExpectOutcome(Fight(1, 0), played, "played");
    GameSettings::DestroySingleton();
}

TEST_F(BattleTest, ConvertDamageRoundsTenthsByPredictionOrByADrawBelowThem)
{
    mBuilder->AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, RESULT_ROW);
    Load();

    struct PredictionCase
    {
        int mPercent;
        int mPoints;
    };
    const PredictionCase predictions[] = {{0, 0}, {9, 1}, {40, 4}, {44, 4}, {45, 5}, {49, 5}, {100, 10}, {117, 12}};
    for (const PredictionCase& prediction : predictions)
        EXPECT_EQ(mGame->ConvertDamage(prediction.mPercent, true), prediction.mPoints) << prediction.mPercent;

    // Seed 24 draws 50 first, then 91. Rounding up needs a draw below the
    // tenths: 50 does not round up a remainder of 50, but one of 60.
    struct DrawCase
    {
        int mPercent;
        int mPoints;
    };
    const DrawCase draws[] = {{45, 4}, {46, 5}, {40, 4}, {100, 10}};
    for (const DrawCase& draw : draws)
    {
        SeedRandom(24);
        EXPECT_EQ(mGame->ConvertDamage(draw.mPercent, false), draw.mPoints) << draw.mPercent;
        // Exactly one draw, a whole number included.
        EXPECT_EQ(RandomBetween(1, 100), 91) << draw.mPercent;
    }
}

// "Fortify" shields its team from attacks in the other team's turn only.
TEST_F(BattleTest, FortifyTakesTheDamageButNotTheSuppression)
{
    Place({UNIT_TYPE_INFANTRY, 10, 0, 0, TERRAIN_TYPE_GRASS, 3, 1}, TEAM_ALLIES);
    Place({UNIT_TYPE_INFANTRY, 10, 0, 0, TERRAIN_TYPE_GRASS, 4, 1}, TEAM_AXIS);
    Load();
    const std::vector<Team> fortifiedTeams = {TEAM_AXIS, TEAM_ALLIES};
    for (Team team : fortifiedTeams)
    {
        Deck* deck = mGame->GetPlayer(team)->GetDeck();
        deck->AddCard(new FortifyCard("Fortify", "", ""));
        deck->SetCardState(deck->GetCardCount() - 1, Deck::CARD_STATE_IN_PLAY);
    }

    // The defender's team is fortified in the attacker's turn: attack 0. The
    // suppression stays 3, so the defender answers with 100 − 30 = 70
    // percent: 55 × 70 / 100 = 38; 38 × 90 / 100 = 34; 3 + (40 ≥ 50) = 3.
    // The attacker's own "Fortify" does not shield it in its own turn.
    const Outcome expected = {7, 10, 0, 0, 3, true, 34, 3, 0, 0};
    ExpectOutcome(Predict(0, 1), expected, "predicted");
}
