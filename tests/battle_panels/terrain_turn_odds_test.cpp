/*
 * Checks the side bar's terrain panel, its turn panel with the turns-remaining banner, and its
 * battle-odds panel on small battles. Each test describes a map with MatchBuilder and passes it to
 * Show, which loads and displays the match and caches the game, view and side bar. The test then
 * drives the bar or the game and compares the panels' texts, visibility and positions with values
 * worked out from the same match. The banner test builds one battle per case and removes each view
 * from the top-level group before loading the next.
 */
#include "panel_fixture.h"

#include "game/game.h"
#include "game/game_commands.h"
#include "game/map.h"
#include "game/unit.h"
#include "game_view/expected_battle_result_widget.h"
#include "game_view/format_money_string.h"
#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/terrain_info_widget.h"
#include "game_view/turn_info_widget.h"
#include "gui/gui.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "support/match_builder.h"
#include "utils/math.h"

#include <string>

// The terrain panel, the turn panel with its banner, and the battle odds.
namespace
{
    class SideBarPanelTest : public PanelTest
    {
    protected:
        // Each call replaces the cached game, view and bar; the mission lines go straight to
        // LoadMatch, for example "turn_limit=10\n" in the banner test.
        void Show(const MatchBuilder& match, const std::string& missionLines = "")
        {
            mGame = LoadMatch(match, missionLines);
            ASSERT_TRUE(mGame);
            mView = ShowBattle(mGame);
            mBar = mView->GetSideBarWidget();
        }

        Game* mGame = nullptr;
        GameView* mView = nullptr;
        SideBarWidget* mBar = nullptr;
    };
}

TEST_F(SideBarPanelTest, TerrainNamesDefenceAndCaptureAsTheViewTeamKnowsThem)
{
    // The allies stand at the left; the right half lies in their fog.
    MatchBuilder match({". f . C s . . . . . . . c c",
                        ". c . . . . . . . . . . . .",
                        ". . . . . . . . . . . . . ."});
    // With health set to 12 below, this capital is expected to read "8/20", that is 20 less the 12
    // left.
    match.SetTerrain(3, 0, TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS);
    match.SetTerrain(12, 0, TERRAIN_TYPE_CITY, TEAM_AXIS);
    match.SetTerrain(13, 0, TERRAIN_TYPE_CITY, TEAM_NOBODY);
    match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 1);
    match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 13, 2);
    match.SetFogOfWar(true);
    Show(match);
    mGame->GetMap()->SetHealth(3, 0, 12);
    // These asserts pin the fog premise: (12,0) is hidden from the allies, so its capture reads
    // "?/10", while (3,0) is seen and shows its real figure.
    ASSERT_TRUE(mGame->IsInFogOfWar(12, 0, TEAM_ALLIES));
    ASSERT_FALSE(mGame->IsInFogOfWar(3, 0, TEAM_ALLIES));

    TerrainInfoWidget* panel = mBar->GetTerrainInfoWidget();
    const struct
    {
        int x;
        int y;
        TerrainType terrain;
        const char* name;
        const char* capture; // null: no capture cell
    } CASES[] = {{0, 0, TERRAIN_TYPE_GRASS, "Grass", nullptr},
                 {1, 0, TERRAIN_TYPE_FOREST, "Forest", nullptr},
                 {3, 0, TERRAIN_TYPE_CAPITAL_CITY, "Capital", "8/20"},
                 {4, 0, TERRAIN_TYPE_SEAPORT, "Sea Port", "0/10"},
                 {1, 1, TERRAIN_TYPE_CITY, "City", "0/10"},
                 {12, 0, TERRAIN_TYPE_CITY, "City", "?/10"}};
    for (const auto& testCase : CASES)
    {
        SCOPED_TRACE(testCase.name);
        // The expected defence text comes from the infantry modifier for the same terrain, so the
        // cases follow the modifier table instead of fixed percentages.
        mBar->ShowTerrainInfo(testCase.x, testCase.y);
        EXPECT_TRUE(panel->IsVisible());
        EXPECT_EQ(testCase.name, panel->GetTitleText()->GetText());
        EXPECT_EQ(std::to_string(Unit::GetTerrainDefenseModifier(UNIT_TYPE_INFANTRY, testCase.terrain)) + "%",
                  panel->GetDefenseText()->GetText());
        // The capture text and its icon appear together, and only on the terrains that list a
        // capture figure.
        EXPECT_EQ(testCase.capture != nullptr, panel->GetCaptureText()->IsVisible());
        EXPECT_EQ(testCase.capture != nullptr, panel->GetCaptureIcon()->IsVisible());
        if (testCase.capture)
        {
            EXPECT_EQ(testCase.capture, panel->GetCaptureText()->GetText());
        }
    }
    Shoot("terrain-panel");
    mBar->HideTerrainInfo();
    EXPECT_FALSE(panel->IsVisible());
}

// Both sides' money is set, yet the panel must not print the figure of a side the local view
// cannot see.
TEST_F(SideBarPanelTest, TheTurnPanelHidesTheMoneyOfTheSideItCannotSee)
{
    MatchBuilder match(12, 8);
    match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
    match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 8, 1);
    match.SetMoney(TEAM_ALLIES, 12500);
    match.SetMoney(TEAM_AXIS, 4000);
    match.SetTurn(7);
    match.SetCurrentTeam(TEAM_AXIS);
    // A CPU axis on turn is the side whose money stays hidden.
    match.SetPlayerType(TEAM_AXIS, Player::TYPE_CPU);
    Show(match);

    TurnInfoWidget* panel = mBar->GetTurnInfoWidget();
    EXPECT_EQ("Central Army", panel->GetTeamText()->GetText());
    EXPECT_EQ("Turn 7", panel->GetTurnText()->GetText());
    EXPECT_EQ("$?", panel->GetMoneyText()->GetText());
    // Only the text is masked; the widget still holds the real amount.
    EXPECT_EQ(4000, panel->GetMoney());
    // The panel sits 16 px from the screen's left and 8 px below the bar's top.
    EXPECT_EQ(16, panel->GetX());
    EXPECT_EQ(mBar->GetY() + 8, panel->GetY());
}

TEST_F(SideBarPanelTest, AHotseatMatchShowsTheMoneyOfTheSideOnTurn)
{
    MatchBuilder match(12, 8);
    match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
    match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 8, 1);
    match.SetMoney(TEAM_ALLIES, 12500);
    match.SetMoney(TEAM_AXIS, 4000);
    match.SetCurrentTeam(TEAM_AXIS);
    Show(match);

    TurnInfoWidget* panel = mBar->GetTurnInfoWidget();
    EXPECT_EQ("Central Army", panel->GetTeamText()->GetText());
    EXPECT_EQ("Turn 1", panel->GetTurnText()->GetText());
    EXPECT_EQ("$4,000", panel->GetMoneyText()->GetText());

    // Banners move the money shown when they close, the match stays.
    panel->AdjustMoney(-200);
    EXPECT_EQ("$3,800", panel->GetMoneyText()->GetText());
    EXPECT_EQ(4000, mGame->GetTeamMoney(TEAM_AXIS));
    // RefreshMoney reads the game's figure again, undoing the -200 shown: $3,800 back to $4,000.
    panel->RefreshMoney();
    EXPECT_EQ("$4,000", panel->GetMoneyText()->GetText());

    // The end-of-turn command is queued only once the axis's turn is in progress.
    EXPECT_TRUE(RunFramesUntil([&] { return mGame->GetCurrentState() == Game::STATE_TURN_IN_PROGRESS; }));
    // The axis's end of turn: the allies' turn 2, their money shown.
    mView->GetGameControl().AddCommand(GameCommand::EndTurn());
    EXPECT_TRUE(RunFramesUntil([&] {
        return mGame->GetCurrentTeam() == TEAM_ALLIES && mGame->GetCurrentState() == Game::STATE_TURN_IN_PROGRESS;
    }));
    EXPECT_EQ("Allied Forces", panel->GetTeamText()->GetText());
    EXPECT_EQ("Turn 2", panel->GetTurnText()->GetText());
    // Compared with the allies' current money in the game, not with the 12500 set, so the check
    // holds whatever the new turn changed.
    EXPECT_EQ(FormatMoneyString(mGame->GetTeamMoney(TEAM_ALLIES)), panel->GetMoneyText()->GetText());
    Shoot("turn-panel");
}

// The cases fit limit - turn + 1 clamped at zero: 10 - 1 + 1 = 10, 10 - 10 + 1 = 1, and 10 - 12 +
// 1 = -1 shown as 0; a limit of 0 shows no banner.
TEST_F(SideBarPanelTest, TheBannerCountsTheTurnsLeftDownToNone)
{
    const struct
    {
        int limit;
        int turn;
        const char* banner; // null: no banner
    } CASES[] = {{10, 1, "10 turns remaining"}, {10, 10, "1 turns remaining"}, {10, 12, "0 turns remaining"},
                 {0, 1, nullptr}};
    for (const auto& testCase : CASES)
    {
        SCOPED_TRACE(std::to_string(testCase.limit) + " " + std::to_string(testCase.turn));
        MatchBuilder match(12, 8);
        match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
        match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 8, 1);
        match.SetTurn(testCase.turn);
        Show(match, "turn_limit=" + std::to_string(testCase.limit) + "\n");
        // One frame lets the new battle lay out its banner before it is checked.
        RunFrame();
        const TurnInfoWidget* panel = mBar->GetTurnInfoWidget();
        EXPECT_EQ(testCase.banner != nullptr, panel->GetTurnsLeftText()->IsVisible());
        EXPECT_EQ(testCase.banner != nullptr, panel->GetTurnsLeftFrame()->IsVisible());
        if (testCase.banner)
        {
            EXPECT_EQ(testCase.banner, panel->GetTurnsLeftText()->GetText());
            // Centred once, at the top; its frame reaches 16 px beyond it.
            EXPECT_EQ(0, panel->GetTurnsLeftText()->GetY());
            // The frame's left edge lies more than 16 px left of the text's.
            EXPECT_LT(panel->GetTurnsLeftFrame()->GetX(), panel->GetTurnsLeftText()->GetX() - 16);
            const Picture frame = Shoot("turns-remaining-" + std::to_string(testCase.turn));
            // Half-transparent black over the black ground, text in white.
            EXPECT_TRUE(RegionNear(frame, panel->GetTurnsLeftText()->GetX(), 0,
                                   panel->GetTurnsLeftText()->GetSizeX(), panel->GetTurnsLeftText()->GetSizeY(),
                                   {255, 255, 255}, 40, 0.05));
        }
        // The view is removed before the next case, so each case's battle is the only one on
        // screen.
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(mView);
        RunFrame();
    }
}

TEST_F(SideBarPanelTest, TheOddsPredictWithoutDrawingFromTheSharedGenerator)
{
    MatchBuilder match(12, 8);
    const UnitId tank = match.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 4, 3);
    const UnitId infantry = match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 3);
    const UnitId artillery = match.AddUnit(UNIT_TYPE_ARTILLERY, TEAM_AXIS, 3, 3);
    Show(match);
    const Unit* attacker = mGame->GetUnit(tank);
    ExpectedBattleResultWidget* odds = mBar->GetExpectedBattleResultWidget();

    // Seeding, drawing once and seeding again records the draw that comes next; after the odds are
    // shown the next draw must still be that value, so the prediction took nothing from the shared
    // generator.
    SeedRandom(4321);
    const int expectedDraw = Random();
    SeedRandom(4321);
    mBar->ShowExpectedBattleResult(attacker, mGame->GetUnit(infantry));
    EXPECT_EQ(expectedDraw, Random());

    // The expected percentages come from the game's own determination for the same pair, computed
    // after the generator check.
    const GameEvent::BattleResult first = mGame->DetermineBattleResult(attacker, mGame->GetUnit(infantry), true);
    EXPECT_TRUE(odds->IsVisible());
    EXPECT_EQ(std::to_string(first.GetApproxDefenderDamageReceivedPercent()) + "%",
              odds->GetDamageText()->GetText());
    EXPECT_EQ(std::to_string(first.GetApproxAttackerDamageReceivedPercent()) + "%",
              odds->GetCounterDamageText()->GetText());
    const int damageX = odds->GetDamageText()->GetX();
    const int counterX = odds->GetCounterDamageText()->GetX();
    Shoot("battle-odds");

    // A second battle replaces the numbers; nothing moves.
    const GameEvent::BattleResult second = mGame->DetermineBattleResult(attacker, mGame->GetUnit(artillery), true);
    // The two defenders must give different damage, or the replacement check below could pass
    // without the text changing.
    ASSERT_NE(first.GetApproxDefenderDamageReceivedPercent(), second.GetApproxDefenderDamageReceivedPercent());
    mBar->ShowExpectedBattleResult(attacker, mGame->GetUnit(artillery));
    EXPECT_EQ(std::to_string(second.GetApproxDefenderDamageReceivedPercent()) + "%",
              odds->GetDamageText()->GetText());
    EXPECT_EQ(std::to_string(second.GetApproxAttackerDamageReceivedPercent()) + "%",
              odds->GetCounterDamageText()->GetText());
    // The positions taken after the first battle must hold after the second.
    EXPECT_EQ(damageX, odds->GetDamageText()->GetX());
    EXPECT_EQ(counterX, odds->GetCounterDamageText()->GetX());
}
