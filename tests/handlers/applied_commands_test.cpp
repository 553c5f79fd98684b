/*
 * Tests how commands sent to a Game change its units, map, deck and state, and which event lines
 * they log. Each test applies a command through Apply with a GameEventLog and compares the
 * returned Lines with the events expected, in order, then checks the game directly.
 * CommandBoardTest starts every test from the same board, StartCommandBoard, whose units the tests
 * name A, TR, C, L, ZP, T3 and so on. The other tests build a small board with MatchBuilder, load
 * it for two local players and call Settle once before the first command. Merges and attack
 * facings are run from parameter tables, one row per case.
 */
#include "handlers/command_board.h"
#include "support/match_builder.h"
#include "support/game_event_log.h"
#include "support/match_builder.h"
#include "support/test_paths.h"

#include "game/card.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/map.h"
#include "game/match_bounds.h"
#include "game/unit.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace CommandBoard;

namespace
{
    // Lists the carrier's transported unit ids in slot order, slot 0 first, and gives an empty
    // vector for an empty carrier. The tests compare whole vectors, so both order and count are
    // checked.
    std::vector<UnitId> Cargo(const Unit& carrier)
    {
        std::vector<UnitId> ids;
        for (int slot = 0; slot < carrier.GetTransportUnitsCount(); ++slot)
            ids.push_back(carrier.GetTransportUnit(slot));
        return ids;
    }

    // Gives every test a fresh game, so no test depends on what another did to the board.
    class CommandBoardTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mGame = StartCommandBoard();
            // A fatal failure here stops SetUp, and gtest then skips the test body, so no test
            // runs without a game or a log.
            ASSERT_TRUE(mGame);
            // The log must be attached to the game before Settle runs, and Settle needs both the
            // game and the log.
            mLog.reset(new GameEventLog(*mGame));
            Settle(*mGame, *mLog);
        }

        template <typename C>
        Lines Do(const C& command)
        {
            // Accepts any command type and returns only the event lines that this command
            // produced.
            return Apply(*mGame, *mLog, command);
        }

        Unit& GetUnit(UnitId unitId)
        {
            // EXPECT rather than ASSERT, so that a missing unit is reported with its id in the
            // message.
            Unit* unit = mGame->GetUnit(unitId);
            EXPECT_NE(unit, nullptr) << "no unit " << unitId;
            return *unit;
        }

        // Reads the map's own record, which can differ from a unit's coordinates. For a tile
        // holding a carrier it gives the carrier, not its cargo, and it gives INVALID_UNIT_ID for
        // an empty tile.
        UnitId MapEntry(int tileX, int tileY) { return mGame->GetMap()->GetUnitId(tileX, tileY); }

        std::unique_ptr<Game> mGame;
        std::unique_ptr<GameEventLog> mLog;
    };
}

// A moved unit is marked as moved but not done, so its move can still be undone. Undoing restores
// its tile, the map entries and its moved flag, and a second move is then accepted. Facing follows
// the last step: (2,3) to (3,3) is a step to the right.
TEST_F(CommandBoardTest, MoveLeavesTheUnitUndoableAndUndoLetsItMoveAgain)
{
    EXPECT_EQ(Do(GameCommand::MoveUnit(A, 2, 2)), Lines({"UnitMoved 0 (2,3)(2,2) free"}));
    EXPECT_EQ(GetUnit(A).GetTileX(), 2);
    EXPECT_EQ(GetUnit(A).GetTileY(), 2);
    EXPECT_EQ(MapEntry(2, 3), INVALID_UNIT_ID);
    EXPECT_EQ(MapEntry(2, 2), A);
    EXPECT_TRUE(GetUnit(A).HasMovedThisTurn());
    EXPECT_FALSE(GetUnit(A).IsDoneTurn());
    EXPECT_EQ(GetUnit(A).GetFaceDir(), Unit::FACE_DIR_LEFT) << "the last step went up-left";
    EXPECT_TRUE(mGame->CanUndoMove(A));

    // Undo logs two events: the unit id with its original tile, then the unit marked active again.
    EXPECT_EQ(Do(GameCommand::UndoMove()), Lines({"MoveUndone 0 2 3", "UnitDoneTurn 0 active"}));
    EXPECT_EQ(GetUnit(A).GetTileX(), 2);
    EXPECT_EQ(GetUnit(A).GetTileY(), 3);
    EXPECT_EQ(MapEntry(2, 2), INVALID_UNIT_ID);
    EXPECT_EQ(MapEntry(2, 3), A);
    EXPECT_FALSE(GetUnit(A).HasMovedThisTurn());
    // Once the only move has been undone, no move is left to undo for any unit.
    EXPECT_FALSE(mGame->CanUndoMove());

    EXPECT_EQ(Do(GameCommand::MoveUnit(A, 3, 3)), Lines({"UnitMoved 0 (2,3)(3,3) free"}));
    EXPECT_EQ(GetUnit(A).GetFaceDir(), Unit::FACE_DIR_RIGHT);
}

// The cargo's coordinates follow its carrier from (1,4) to (0,3), while the map holds only the
// carrier. Undo puts the cargo back at (1,4), still aboard.
TEST_F(CommandBoardTest, CargoMovesWithItsCarrierAndBackOnUndo)
{
    EXPECT_EQ(Do(GameCommand::MoveUnit(TR, 0, 3)), Lines({"UnitMoved 3 (1,4)(0,3) free"}));
    EXPECT_EQ(GetUnit(C).GetTileX(), 0);
    EXPECT_EQ(GetUnit(C).GetTileY(), 3);
    EXPECT_EQ(MapEntry(0, 3), TR);

    EXPECT_EQ(Do(GameCommand::UndoMove()), Lines({"MoveUndone 3 1 4", "UnitDoneTurn 3 active"}));
    EXPECT_EQ(GetUnit(C).GetTileX(), 1);
    EXPECT_EQ(GetUnit(C).GetTileY(), 4);
    EXPECT_TRUE(GetUnit(C).IsInTransport());
}

// Standing on an enemy building is not yet a capture: the move may still be
// taken back. Committing it announces the capture.
TEST_F(CommandBoardTest, CaptureIsAnnouncedOnlyOnceTheMoveIsCommitted)
{
    EXPECT_EQ(Do(GameCommand::MoveUnit(L, 0, 3)), Lines({"UnitMoved 2 (1,3)(0,3) free"}));
    // Wait commits the move. The unit is marked done first, and the capture event follows.
    EXPECT_EQ(Do(GameCommand::Wait(L)), Lines({"UnitDoneTurn 2 done", "BuildingCaptureStart 0 3 0"}));
}

// Ending the turn while the move can still be undone also commits it, and the capture is the first
// event the turn end logs.
TEST_F(CommandBoardTest, CaptureIsAnnouncedWhenTheTurnEndsWithTheMoveUndoable)
{
    Do(GameCommand::MoveUnit(L, 0, 3));
    const Lines events = Do(GameCommand::EndTurn());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], "BuildingCaptureStart 0 3 0");
}

TEST_F(CommandBoardTest, BoughtUnitIsPaidForAndWaitsForTheNextTurn)
{
    const UnitId bought = 14;
    // The turn start has already paid for the truck's repair.
    const int moneyBefore = mGame->GetTeamMoney(TEAM_ALLIES);
    // The new unit takes id 14, as its UnitCreated event shows, and the price taken for a tank
    // here is 7000.
    EXPECT_EQ(Do(GameCommand::BuyUnit(7, 2, UNIT_TYPE_TANK)), Lines({"UnitCreated 14"}));
    EXPECT_EQ(mGame->GetTeamMoney(TEAM_ALLIES), moneyBefore - 7000);
    EXPECT_EQ(MapEntry(7, 2), bought);
    EXPECT_EQ(GetUnit(bought).GetTeam(), TEAM_ALLIES);
    EXPECT_EQ(GetUnit(bought).GetUnitType(), UNIT_TYPE_TANK);
    // A bought unit arrives both moved and done, so it can neither move nor attack on the turn it
    // was bought.
    EXPECT_TRUE(GetUnit(bought).HasMovedThisTurn());
    EXPECT_TRUE(GetUnit(bought).IsDoneTurn());

    // The axis infantry stands next to the factory.
    EXPECT_EQ(Do(GameCommand::MoveUnit(bought, 8, 2)), Lines());
    // A refused command logs nothing and leaves the unit where it stands.
    EXPECT_EQ(Do(GameCommand::Attack(bought, E)), Lines());
    EXPECT_EQ(MapEntry(7, 2), bought);

    // The first EndTurn passes play to the axis and the second returns it to the allies, whose new
    // turn frees the bought tank.
    Do(GameCommand::EndTurn());
    Do(GameCommand::EndTurn());
    EXPECT_EQ(Do(GameCommand::MoveUnit(bought, 8, 2)), Lines({"UnitMoved 14 (7,2)(8,2) free"}));
}

TEST_F(CommandBoardTest, BoardingTakesTheUnitOffTheMapWithItsFlagsUntouched)
{
    // L steps from (1,3) onto the carrier at (1,4). It takes the carrier's coordinates, (1,3) is
    // left empty, and the map still shows TR at (1,4). L joins the cargo after C, so it fills slot
    // 1.
    EXPECT_EQ(Do(GameCommand::LoadUnitForTransport(L, TR)), Lines({"UnitLoadedForTransport 2 3 (1,3)(1,4)"}));
    EXPECT_TRUE(GetUnit(L).IsInTransport());
    EXPECT_EQ(GetUnit(L).GetTileX(), 1);
    EXPECT_EQ(GetUnit(L).GetTileY(), 4);
    EXPECT_EQ(MapEntry(1, 3), INVALID_UNIT_ID);
    EXPECT_EQ(MapEntry(1, 4), TR);
    EXPECT_EQ(Cargo(GetUnit(TR)), std::vector<UnitId>({C, L}));
    // Boarding leaves the moved and done flags as they were, so the unit is still free to act.
    EXPECT_FALSE(GetUnit(L).HasMovedThisTurn());
    EXPECT_FALSE(GetUnit(L).IsDoneTurn());
    EXPECT_EQ(GetUnit(L).GetFaceDir(), Unit::FACE_DIR_LEFT) << "the step aboard went down-left";
}

TEST_F(CommandBoardTest, UnloadedUnitIsDoneAndStartsItsCaptureAfterTheUnload)
{
    // TR unloads slot 0, which holds C, one step up-left from (1,4) to (0,3). The capture event
    // follows the unload straight away, with no Wait needed.
    EXPECT_EQ(Do(GameCommand::UnloadUnitFromTransport(TR, 0, DIRECTION_UP_LEFT)),
              Lines({"UnitUnloadedFromTransport 4 3 (1,4)(0,3)", "BuildingCaptureStart 0 3 0"}));
    EXPECT_FALSE(GetUnit(C).IsInTransport());
    EXPECT_EQ(GetUnit(C).GetTileX(), 0);
    EXPECT_EQ(GetUnit(C).GetTileY(), 3);
    EXPECT_EQ(MapEntry(0, 3), C);
    EXPECT_EQ(MapEntry(1, 4), TR);
    // The unloaded unit is done, while the carrier's own flags stay clear.
    EXPECT_TRUE(GetUnit(C).HasMovedThisTurn());
    EXPECT_TRUE(GetUnit(C).IsDoneTurn());
    EXPECT_EQ(GetUnit(C).GetFaceDir(), Unit::FACE_DIR_LEFT);
    EXPECT_EQ(Cargo(GetUnit(TR)), std::vector<UnitId>());
    EXPECT_FALSE(GetUnit(TR).HasMovedThisTurn());
    EXPECT_FALSE(GetUnit(TR).IsDoneTurn());
}

// The zeppelin unloads the truck in its first slot, which takes its own
// cargo along; woken, the truck unloads that in turn.
TEST_F(CommandBoardTest, UnloadedCarrierKeepsItsCargoAndMayBeWokenToUnloadIt)
{
    // The zeppelin (id 10) unloads the truck (id 11) one step right, from (6,3) to (7,3). The
    // infantry still aboard the truck moves with it to (7,3), and ZI stays in the zeppelin.
    EXPECT_EQ(Do(GameCommand::UnloadUnitFromTransport(ZP, 0, DIRECTION_RIGHT)),
              Lines({"UnitUnloadedFromTransport 11 10 (6,3)(7,3)"}));
    EXPECT_EQ(Cargo(GetUnit(ZP)), std::vector<UnitId>({ZI}));
    EXPECT_EQ(Cargo(GetUnit(T3)), std::vector<UnitId>({I3}));
    EXPECT_EQ(GetUnit(I3).GetTileX(), 7);
    EXPECT_EQ(GetUnit(I3).GetTileY(), 3);
    EXPECT_TRUE(GetUnit(T3).IsDoneTurn());

    // UnfreezeUnit clears only the done flag and leaves the moved flag set. That is why the unload
    // below is accepted while the move at the end logs nothing.
    EXPECT_EQ(Do(GameCommand::UnfreezeUnit(T3)), Lines({"UnitDoneTurn 11 active"}));
    EXPECT_FALSE(GetUnit(T3).IsDoneTurn());
    EXPECT_TRUE(GetUnit(T3).HasMovedThisTurn()) << "woken only to unload";

    // The truck at (7,3) unloads its infantry (id 12) one step down-right, onto (8,4).
    EXPECT_EQ(Do(GameCommand::UnloadUnitFromTransport(T3, 0, DIRECTION_DOWN_RIGHT)),
              Lines({"UnitUnloadedFromTransport 12 11 (7,3)(8,4)"}));
    EXPECT_EQ(MapEntry(8, 4), I3);
    EXPECT_EQ(Cargo(GetUnit(T3)), std::vector<UnitId>());
    EXPECT_EQ(Do(GameCommand::MoveUnit(T3, 8, 3)), Lines());
}

namespace
{
    // A card whose effect makes a unit, as "Reinforcements" does, and that
    // counts how often it was applied and withdrawn.
    class CountingCard : public Card
    {
    public:
        // The counters are held by reference, so the ints passed in must outlive every call to
        // Execute.
        CountingCard(int tileX, int tileY, int& applied, int& withdrawn)
            : Card("Counting", "none", ""), mTileX(tileX), mTileY(tileY), mApplied(applied), mWithdrawn(withdrawn)
        {
        }

        // Withdrawing only counts. Applying counts and then sends a CreateUnit event for the
        // current team at the card's tile, which makes the game log a new unit.
        void Execute(Game& game, bool apply) override
        {
            if (!apply)
            {
                ++mWithdrawn;
                return;
            }
            ++mApplied;
            game.ReceiveEvent(GameCommand::CreateUnit(UNIT_TYPE_INFANTRY, game.GetCurrentTeam(), mTileX, mTileY));
        }

    private:
        int mTileX;
        int mTileY;
        int& mApplied;
        int& mWithdrawn;
    };
}

// The unit made by the card (id 14) is logged before CardPlayed. A second card is refused while
// the first is in play. The first card stays in play through the axis turn, and it is withdrawn
// once, becoming used, when the allies' next turn starts. The used card is then refused, and card
// 1 plays, making unit 15.
TEST_F(CommandBoardTest, PlayedCardActsBeforeItIsAnnouncedAndLastsUntilItsOwnersNextTurn)
{
    int applied[2] = {0, 0};
    int withdrawn[2] = {0, 0};
    Deck* deck = mGame->GetPlayer(TEAM_ALLIES)->GetDeck();
    deck->AddCard(new CountingCard(3, 5, applied[0], withdrawn[0]));
    deck->AddCard(new CountingCard(4, 5, applied[1], withdrawn[1]));

    EXPECT_EQ(Do(GameCommand::PlayCard(0)), Lines({"UnitCreated 14", "CardPlayed 0"}));
    EXPECT_EQ(applied[0], 1);
    EXPECT_EQ(deck->GetCardState(0), Deck::CARD_STATE_IN_PLAY);
    EXPECT_EQ(MapEntry(3, 5), 14);

    EXPECT_EQ(Do(GameCommand::PlayCard(1)), Lines()) << "one card at a time";
    EXPECT_EQ(applied[1], 0);

    Do(GameCommand::EndTurn());
    EXPECT_EQ(deck->GetCardState(0), Deck::CARD_STATE_IN_PLAY) << "in force through the other team's turn";
    Do(GameCommand::EndTurn());
    EXPECT_EQ(withdrawn[0], 1);
    EXPECT_EQ(deck->GetCardState(0), Deck::CARD_STATE_USED);

    EXPECT_EQ(Do(GameCommand::PlayCard(0)), Lines());
    EXPECT_EQ(applied[0], 1);
    EXPECT_EQ(Do(GameCommand::PlayCard(1)), Lines({"UnitCreated 15", "CardPlayed 1"}));
}

namespace
{
    // Health, experience and gun-1 ammunition of the mover and the target before the merge, with
    // the values the merged unit must show afterwards. mWhat names the row.
    struct MergeCase
    {
        const char* mWhat;
        int mMoverHealth;
        int mTargetHealth;
        int mMoverExperience;
        int mTargetExperience;
        int mMoverAmmo;
        int mTargetAmmo;
        int mHealthAfter;
        int mExperienceAfter;
        int mAmmoAfter;
    };

    // gtest prints a parameter with this function in failure messages and test names, so a failing
    // row shows its name instead of the struct's raw bytes.
    void PrintTo(const MergeCase& c, std::ostream* out)
    {
        *out << c.mWhat;
    }

    class MergeTest : public ::testing::TestWithParam<MergeCase>
    {
    };
}

// Two flamethrowers (gun-1 ammunition 3 when full) side by side; a third
// unit has just moved, so that a move is undoable when they merge.
TEST_P(MergeTest, TargetTakesWhatTheMoverBringsUpToItsLimits)
{
    const MergeCase& c = GetParam();
    MatchBuilder board(8, 8);
    const UnitId mover = board.AddUnit(UNIT_TYPE_FLAMETHROWER, TEAM_ALLIES, 2, 2);
    const UnitId target = board.AddUnit(UNIT_TYPE_FLAMETHROWER, TEAM_ALLIES, 3, 2);
    const UnitId bystander = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 5);
    board.GetUnit(mover).SetHealth(c.mMoverHealth);
    board.GetUnit(target).SetHealth(c.mTargetHealth);
    board.GetUnit(mover).SetExperience(c.mMoverExperience);
    board.GetUnit(target).SetExperience(c.mTargetExperience);
    board.GetUnit(mover).SetAmmoGun1(c.mMoverAmmo);
    board.GetUnit(target).SetAmmoGun1(c.mTargetAmmo);
    std::unique_ptr<Game> game = board.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER);
    ASSERT_TRUE(game);
    GameEventLog log(*game);
    Settle(*game, log);
    // The bystander's move is the undoable one. After the merge, CanUndoMove must be false, so a
    // merge ends that chance too.
    Apply(*game, log, GameCommand::MoveUnit(bystander, 4, 5));

    // Unit 0 merges into unit 1 and disappears. The event gives both ids, then the mover's tile
    // followed by the target's.
    EXPECT_EQ(Apply(*game, log, GameCommand::MergeUnits(mover, target)), Lines({"UnitsMerged 0 1 (2,2)(3,2)"}));

    EXPECT_EQ(game->GetUnit(mover), nullptr);
    EXPECT_EQ(game->GetMap()->GetUnitId(2, 2), INVALID_UNIT_ID);
    const Unit* merged = game->GetUnit(target);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetHealth(), c.mHealthAfter);
    EXPECT_EQ(merged->GetExperience(), c.mExperienceAfter);
    EXPECT_EQ(merged->GetAmmoGun1(), c.mAmmoAfter);
    // The merged unit is done but not moved, no kill is counted for the other team, and the turn
    // goes on.
    EXPECT_TRUE(merged->IsDoneTurn());
    EXPECT_FALSE(merged->HasMovedThisTurn());
    EXPECT_FALSE(game->CanUndoMove());
    // A merged unit is no loss.
    EXPECT_EQ(game->GetGameStats().GetKillsDoneBy(TEAM_AXIS), 0);
    EXPECT_EQ(game->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
}

// Health adds up to a cap of 10: 7 + 6 = 13 gives 10, and 3 + 4 gives 7. Experience comes out as
// the larger value, so 3 and 1 give 3, and 0 and 4 give 4. Ammunition adds up to the full 3: 1 + 1
// gives 2, 3 + 2 gives 3, and 0 + 0 stays 0.
INSTANTIATE_TEST_SUITE_P(Table, MergeTest,
                         ::testing::Values(MergeCase{"7 into 6 loses 3", 7, 6, 0, 0, 3, 3, 10, 0, 3},
                                           MergeCase{"3 into 4", 3, 4, 0, 0, 3, 3, 7, 0, 3},
                                           MergeCase{"full into 1", 10, 1, 0, 0, 3, 3, 10, 0, 3},
                                           MergeCase{"seasoned mover", 5, 5, 3, 1, 3, 3, 10, 3, 3},
                                           MergeCase{"seasoned target", 5, 5, 0, 4, 3, 3, 10, 4, 3},
                                           MergeCase{"ammunition adds up", 5, 5, 0, 0, 1, 1, 10, 0, 2},
                                           MergeCase{"ammunition up to full", 5, 5, 0, 0, 3, 2, 10, 0, 3},
                                           MergeCase{"no ammunition", 5, 5, 0, 0, 0, 0, 10, 0, 0}));

// Guns without an ammunition limit still count their shots down (a tank's
// gun 1); two such counts spent to the bottom of the count's range merge into
// a unit whose count stays there, so that the match saves and loads again.
TEST(MergeOfUnlimitedGunsTest, TheMergedCountStaysWhereASaveTakesIt)
{
    MatchBuilder board(8, 8);
    const UnitId mover = board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 2);
    const UnitId target = board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 3, 2);
    for (UnitId unitId : {mover, target})
    {
        board.GetUnit(unitId).SetHealth(5);
        // Both counts start at the bottom of their range, so simply adding them would go below it.
        board.GetUnit(unitId).SetAmmoGun1(MatchBounds::MIN_AMMO_COUNT);
    }
    std::unique_ptr<Game> game = board.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER);
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->GetUnit(target)->HasUnlimitedAmmoGun1());
    GameEventLog log(*game);
    Settle(*game, log);

    EXPECT_EQ(Apply(*game, log, GameCommand::MergeUnits(mover, target)), Lines({"UnitsMerged 0 1 (2,2)(3,2)"}));
    ASSERT_NE(game->GetUnit(target), nullptr);
    // The merged count stays at MIN_AMMO_COUNT instead of going lower.
    EXPECT_EQ(game->GetUnit(target)->GetAmmoGun1(), MatchBounds::MIN_AMMO_COUNT);

    const std::string path = TestPaths::MakeScratchFolder("merged-unlimited-guns") + "/merged.sav";
    // The match is saved and loaded again, so the count must also be within what the load accepts.
    // Unit ids are kept across the round trip.
    ASSERT_TRUE(game->CanSave());
    ASSERT_TRUE(game->OverwriteSaveGame(path, "Merged"));
    CampaignProgress* campaign = nullptr;
    std::unique_ptr<Game> loaded(Game::LoadGame(path, &campaign));
    ASSERT_NE(loaded, nullptr) << "the save of the merged match is refused";
    ASSERT_NE(loaded->GetUnit(target), nullptr);
    EXPECT_EQ(loaded->GetUnit(target)->GetAmmoGun1(), MatchBounds::MIN_AMMO_COUNT);
}

namespace
{
    struct FacingCase
    {
        const char* mWhat;
        UnitType mAttackerType;
        int mAttackerX;
        int mAttackerY;
        int mDefenderX;
        int mDefenderY;
        Unit::FaceDir mAttackerBefore;
        Unit::FaceDir mDefenderBefore;
        Unit::FaceDir mAttackerAfter;
        Unit::FaceDir mDefenderAfter;
    };

    void PrintTo(const FacingCase& c, std::ostream* out)
    {
        *out << c.mWhat;
    }

    class AttackFacingTest : public ::testing::TestWithParam<FacingCase>
    {
    };

    // Short names keep each row of the table below on one line.
    const Unit::FaceDir LEFT = Unit::FACE_DIR_LEFT;
    const Unit::FaceDir RIGHT = Unit::FACE_DIR_RIGHT;
}

TEST_P(AttackFacingTest, FightersTurnToFaceEachOther)
{
    const FacingCase& c = GetParam();
    MatchBuilder board(8, 8);
    const UnitId attacker = board.AddUnit(c.mAttackerType, TEAM_ALLIES, c.mAttackerX, c.mAttackerY);
    const UnitId defender = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, c.mDefenderX, c.mDefenderY);
    board.GetUnit(attacker).SetFaceDir(c.mAttackerBefore);
    board.GetUnit(defender).SetFaceDir(c.mDefenderBefore);
    std::unique_ptr<Game> game = board.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER);
    ASSERT_TRUE(game);
    GameEventLog log(*game);
    Settle(*game, log);

    const Lines events = Apply(*game, log, GameCommand::Attack(attacker, defender));

    ASSERT_FALSE(events.empty());
    // The first 17 characters cover the attacker's id 0 and the defender's id 1 with the space
    // after them. The battle's numbers, which may vary, are not compared.
    EXPECT_EQ(events[0].substr(0, 17), "BattleResult 0 1 ");
    EXPECT_EQ(game->GetUnit(attacker)->GetFaceDir(), c.mAttackerAfter);
    EXPECT_EQ(game->GetUnit(defender)->GetFaceDir(), c.mDefenderAfter);
}

// In each infantry row, both units turn to face each other, across the row or onto the next row.
// The two diagonal rows turn the same way as the row case with the same left and right positions.
// The artillery firing two rows straight down turns neither unit.
INSTANTIATE_TEST_SUITE_P(
    Table, AttackFacingTest,
    ::testing::Values(
        FacingCase{"defender to the right", UNIT_TYPE_INFANTRY, 3, 2, 4, 2, LEFT, RIGHT, RIGHT, LEFT},
        FacingCase{"defender to the left", UNIT_TYPE_INFANTRY, 4, 2, 3, 2, RIGHT, LEFT, LEFT, RIGHT},
        FacingCase{"defender on the odd row below", UNIT_TYPE_INFANTRY, 3, 2, 3, 3, LEFT, RIGHT, RIGHT, LEFT},
        FacingCase{"defender on the even row above", UNIT_TYPE_INFANTRY, 3, 3, 3, 2, RIGHT, LEFT, LEFT, RIGHT},
        FacingCase{"straight down two rows", UNIT_TYPE_ARTILLERY, 3, 2, 3, 4, LEFT, RIGHT, LEFT, RIGHT}));

TEST_F(CommandBoardTest, AttackEndsTheChanceToUndoTheMoveBeforeIt)
{
    // Next to the axis infantry before and after the step.
    Do(GameCommand::MoveUnit(TK, 5, 1));
    ASSERT_TRUE(mGame->CanUndoMove(TK));
    const Lines events = Do(GameCommand::Attack(TK, E));
    ASSERT_FALSE(events.empty());
    // The ids show the tank TK (6) attacking the axis infantry E (7).
    EXPECT_EQ(events[0].substr(0, 17), "BattleResult 6 7 ");
    // The attack ends the chance to undo the move it followed, so an undo afterwards logs nothing.
    EXPECT_FALSE(mGame->CanUndoMove());
    EXPECT_EQ(Do(GameCommand::UndoMove()), Lines());
}

// Battles with the shipped tables whose outcome no random draw changes.
namespace
{
    // The attacker is infantry with health 1 at (3,2), and the defender stands beside it at (4,2).
    // Because they are added in that order, they get ids 0 and 1, which the tests attack with.
    std::unique_ptr<Game> StartDuel(UnitType defenderType, int attackerMultiplier, int defenderHealth,
                                    int defenderMultiplier)
    {
        MatchBuilder board(8, 8);
        const UnitId attacker = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 2);
        const UnitId defender = board.AddUnit(defenderType, TEAM_AXIS, 4, 2);
        board.GetUnit(attacker).SetHealth(1);
        board.GetUnit(attacker).SetDamageMultiplier(attackerMultiplier);
        board.GetUnit(defender).SetHealth(defenderHealth);
        board.GetUnit(defender).SetDamageMultiplier(defenderMultiplier);
        return board.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER);
    }
}

// Infantry of health 1 against a tank: 5 × 10 / 100 rounds to 0 (a whole
// 0 never rounds up), while the tank's answer of 54 or more takes at least
// 5 points. The allies lose their last unit: the axis wins, rated as a
// person's win: turns 0 + 1 = 1 (speed 3 with 5 turns for full speed),
// kills 0 against 1 loss, ratio 0 below 200 / 2 (technique 0), total 3.
TEST(LastUnitTest, AttackerFallingToTheAnswerEndsTheMissionForTheDefender)
{
    std::unique_ptr<Game> game = StartDuel(UNIT_TYPE_TANK, 1, 10, 1);
    ASSERT_TRUE(game);
    GameEventLog log(*game);
    Settle(*game, log);

    // The defender's answer destroys the attacker. After its turn ends, MissionOver is logged
    // last.
    EXPECT_EQ(Apply(*game, log, GameCommand::Attack(0, 1)),
              Lines({"BattleResult 0 1 0 10", "UnitDoneTurn 0 done", "UnitDestroyed 0", "MissionOver 1 3 0 3 1 0 1"}));
    EXPECT_EQ(game->GetCurrentState(), Game::STATE_MISSION_OVER);

    // Nothing runs after the end.
    game->AddCommand(GameCommand::EndTurn());
    // With the mission over, a queued EndTurn and ten updates log nothing and leave the allies as
    // the current team.
    for (int frame = 0; frame < 10; ++frame)
        game->Update(true);
    EXPECT_EQ(log.Take(), Lines());
    EXPECT_EQ(game->GetCurrentState(), Game::STATE_MISSION_OVER);
    EXPECT_EQ(game->GetCurrentTeam(), TEAM_ALLIES);
}

// Both last units fall. Infantry of health 1 with damage multiplier 16
// (880) takes 88 × 90 / 100 = 79, 7 or 8 points, from a defender of health
// 7; initiative 50 lets it answer from 3 or 4 health, at least 20 percent
// once suppressed, with multiplier 4: 220 × 20 / 100 = 44, × 90 / 100 = 39,
// 3 points or more against health 1. The attacker falls first and its team
// loses; the defender's fall must not end the mission a second time.
TEST(LastUnitTest, WhenBothLastUnitsFallTheMissionEndsOnceForTheDefender)
{
    std::unique_ptr<Game> game = StartDuel(UNIT_TYPE_INFANTRY, 16, 7, 4);
    ASSERT_TRUE(game);
    GameEventLog log(*game);
    Settle(*game, log);

    // The defender's fall is logged after MissionOver, and MissionOver appears only once.
    EXPECT_EQ(Apply(*game, log, GameCommand::Attack(0, 1)),
              Lines({"BattleResult 0 1 0 0", "UnitDoneTurn 0 done", "UnitDestroyed 0", "MissionOver 1 3 0 3 1 0 1",
                     "UnitDestroyed 1"}));
    EXPECT_EQ(game->GetCurrentState(), Game::STATE_MISSION_OVER);
    // Both units are gone from the game.
    EXPECT_EQ(game->GetUnitCount(), 0);
    // The second fall still counts.
    EXPECT_EQ(game->GetGameStats().GetKillsDoneBy(TEAM_ALLIES), 1);
    EXPECT_EQ(game->GetGameStats().GetKillsDoneBy(TEAM_AXIS), 1);
}

// With fog of war: an infantry unit at (1,3) sees two tiles; an axis tank
// waits hidden at (4,3), three tiles along the row.
namespace
{
    class FogMoveTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            MatchBuilder board(10, 8);
            board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 3);
            board.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 4, 3);
            // The argument turns on the fog of war described above.
            mGame = board.StartVersus(true);
            ASSERT_TRUE(mGame);
            mLog.reset(new GameEventLog(*mGame));
            Settle(*mGame, *mLog);
            // The tank must start hidden, so the tests below can show when it is revealed.
            ASSERT_TRUE(mGame->IsInFogOfWar(4, 3, TEAM_ALLIES));
        }

        std::unique_ptr<Game> mGame;
        std::unique_ptr<GameEventLog> mLog;
    };
}

// The hidden tank's zone of control stops the walk next to it.
TEST_F(FogMoveTest, AmbushedMoveStopsEndsTheTurnAndRevealsTheEnemy)
{
    // The move asked for (4,3) stops at (3,3) and logs each tile walked. A move that ends this way
    // marks the unit done, allows no undo and lifts the fog at the tank's tile.
    EXPECT_EQ(Apply(*mGame, *mLog, GameCommand::MoveUnit(0, 4, 3)), Lines({"UnitMoved 0 (1,3)(2,3)(3,3) ambushed"}));
    const Unit* unit = mGame->GetUnit(0);
    EXPECT_EQ(unit->GetTileX(), 3);
    EXPECT_EQ(mGame->GetMap()->GetUnitId(3, 3), 0);
    EXPECT_EQ(mGame->GetMap()->GetUnitId(1, 3), INVALID_UNIT_ID);
    EXPECT_TRUE(unit->IsDoneTurn());
    EXPECT_FALSE(mGame->CanUndoMove());
    EXPECT_FALSE(mGame->IsInFogOfWar(4, 3, TEAM_ALLIES));
}

// A move that may still be undone shows nothing new; waiting commits it.
TEST_F(FogMoveTest, PlainMoveRevealsNothingUntilItIsCommitted)
{
    EXPECT_EQ(Apply(*mGame, *mLog, GameCommand::MoveUnit(0, 2, 3)), Lines({"UnitMoved 0 (1,3)(2,3) free"}));
    EXPECT_TRUE(mGame->IsInFogOfWar(4, 3, TEAM_ALLIES));
    EXPECT_EQ(Apply(*mGame, *mLog, GameCommand::Wait(0)), Lines({"UnitDoneTurn 0 done"}));
    // After Wait, the new position counts, and the tank two tiles away at (4,3) is seen.
    EXPECT_FALSE(mGame->IsInFogOfWar(4, 3, TEAM_ALLIES));
}
