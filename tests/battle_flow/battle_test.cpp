#include "flow_fixture.h"

#include "audio/audio_sys.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/states/do_battle.h"
#include "game_view/states/prepare_for_battle.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/unit_selected.h"
#include "game_view/unit_view.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font.h"

using namespace GameViewStates;

namespace
{
    class BattleTest : public BattleFlowTest
    {
    };
}

TEST_F(BattleTest, AttackSoundsFollowTheGun)
{
    const char* const rifle = "data/sounds/attack/rifle.wav";
    const char* const shell = "data/sounds/attack/shell.wav";
    const char* const machineGun = "data/sounds/attack/machine_gun.wav";
    const char* const bomb = "data/sounds/attack/bomb.wav";
    const char* const flame = "data/sounds/attack/flamethrower.wav";
    const char* const torpedo = "data/sounds/attack/torpedo.wav";
    struct Case
    {
        UnitType type;
        Unit::Gun gun;
        const char* sound;
    };
    const Case cases[] = {
        {UNIT_TYPE_INFANTRY, Unit::GUN_2, rifle},         {UNIT_TYPE_SNIPER, Unit::GUN_2, rifle},
        {UNIT_TYPE_ARTILLERY, Unit::GUN_2, shell},        {UNIT_TYPE_TANK, Unit::GUN_1, shell},
        {UNIT_TYPE_TANK, Unit::GUN_2, shell},             {UNIT_TYPE_BATTLESHIP, Unit::GUN_1, shell},
        {UNIT_TYPE_BATTLESHIP, Unit::GUN_2, machineGun},  {UNIT_TYPE_BATTLESHIP, Unit::GUN_NONE, ""},
        {UNIT_TYPE_ANTI_AIR, Unit::GUN_2, machineGun},    {UNIT_TYPE_FIGHTER, Unit::GUN_2, machineGun},
        {UNIT_TYPE_CRUISER, Unit::GUN_2, shell},          {UNIT_TYPE_ZEPPELIN, Unit::GUN_1, bomb},
        {UNIT_TYPE_BOMBER, Unit::GUN_1, bomb},            {UNIT_TYPE_FLAMETHROWER, Unit::GUN_1, flame},
        {UNIT_TYPE_TORPEDO_BOAT, Unit::GUN_1, torpedo},   {UNIT_TYPE_TORPEDO_BOAT, Unit::GUN_2, torpedo},
        {UNIT_TYPE_TRUCK, Unit::GUN_NONE, ""},            {UNIT_TYPE_TRANSPORT_SHIP, Unit::GUN_NONE, ""},
        {UNIT_TYPE_MACHINE_GUN, Unit::GUN_2, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(DoBattle::DetermineAttackSound(c.type, c.gun), c.sound) << c.type << " gun " << c.gun;
}

TEST_F(BattleTest, FlashThenStrokeAndCounterStrokeWithRisingDamage)
{
    // The allied tank attacks the axis infantry next to it, which fires
    // back. Speed 100: flashing 0.5 s, each stroke 0.5 s.
    MatchBuilder board = GrassBoard();
    const UnitId tank = board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 3, 2);
    const UnitId infantry = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 2);
    board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 3);
    StartInTurn(LoadInTurn(board));
    ClickTile(3, 2);
    ASSERT_TRUE(RunUntilState<UnitSelected>(10));
    ClickTile(4, 2);
    PrepareForBattle* prepare = RunUntilState<PrepareForBattle>(10);
    ASSERT_TRUE(prepare);
    const GameEvent::BattleResult result = mLog->Records<GameEvent::BattleResult>().back();
    ASSERT_TRUE(result.WasCounterattack());
    UnitView* tankView = mView->GetUnitView(tank);
    UnitView* infantryView = mView->GetUnitView(infantry);
    EXPECT_FALSE(mView->GetUpdateGame());

    const std::string attackSound = DoBattle::DetermineAttackSound(UNIT_TYPE_TANK, result.GetAttackerGun());
    const std::string counterSound = "data/sounds/attack/rifle.wav";
    const int attacksBefore = TimesStarted(attackSound);
    const int countersBefore = TimesStarted(counterSound);

    // Two flashes of both tiles.
    std::string flashes;
    const int prepareStart = mFrameCount;
    while (CurrentState<PrepareForBattle>() && mFrameCount - prepareStart < 120)
    {
        flashes += Mark(4, 2) == MapView::ACTION_INDICATOR_BATTLE ? '8' : '.';
        EXPECT_EQ(Mark(3, 2), Mark(4, 2));
        Frame();
    }
    EXPECT_NEAR((mFrameCount - prepareStart) * FRAME, 0.5f, 3 * FRAME);
    EXPECT_NE(flashes.find("8.", 2), std::string::npos) << flashes;
    EXPECT_EQ(flashes.find("8.8.8"), std::string::npos) << flashes;
    DoBattle* battle = CurrentState<DoBattle>();
    ASSERT_TRUE(battle);

    // The attack: the damage shows over the defender at once, with its
    // health; the attacker's stays until the counter-attack a stroke later.
    const int battleStart = mFrameCount;
    Frame();
    std::vector<const TextWidget*> texts = battle->GetDamageTexts();
    ASSERT_EQ(texts.size(), 2u);
    const TextWidget* damage = texts[0];
    const TextWidget* counter = texts[1];
    const int damagePoints = result.GetDefenderDamageReceived();
    EXPECT_EQ(damage->GetText(), damagePoints < 1 ? "Miss" : std::to_string(damagePoints));
    EXPECT_EQ(damage->GetFont()->GetPointSize(), 30);
    EXPECT_EQ(damage->GetColour().r, 1.0f);
    EXPECT_EQ(damage->GetColour().g, 1.0f);
    EXPECT_EQ(damage->GetColour().b, 0.0f);
    EXPECT_EQ(damage->GetColour().a, 1.0f);
    EXPECT_EQ(infantryView->GetDisplayHealth(), result.GetDefenderEndHealth());
    EXPECT_EQ(tankView->GetDisplayHealth(), 10);
    EXPECT_EQ(counter->GetColour().a, 0.0f);
    EXPECT_EQ(TimesStarted(attackSound), attacksBefore + 1);
    EXPECT_EQ(TimesStarted(counterSound), countersBefore);
    int screenX = 0;
    int screenY = 0;
    infantryView->GetScreenPos(screenX, screenY);
    const int startY = damage->GetY();
    EXPECT_EQ(damage->GetX(), screenX - damage->GetSizeX() / 2);
    EXPECT_EQ(startY, screenY - damage->GetSizeY() / 2);
    Shot("battle-stroke");
    // Rising 25 px over the stroke of 0.5 s; fading in its second half.
    Frames(7);
    EXPECT_EQ(damage->GetColour().a, 1.0f);
    EXPECT_NEAR(startY - damage->GetY(), 25.0f * (7 * FRAME) / 0.5f, 1.0f);
    Frames(15);
    EXPECT_NEAR(damage->GetColour().a, 2.0f * (1.0f - 22 * FRAME / 0.5f), 2 * 2.0f * FRAME / 0.5f);
    EXPECT_NEAR(startY - damage->GetY(), 25.0f * (22 * FRAME) / 0.5f, 1.0f);
    EXPECT_EQ(tankView->GetDisplayHealth(), 10);
    // The counter-attack, a stroke after the attack.
    ASSERT_TRUE(RunUntil([&] { return counter->GetColour().a > 0.0f; }, 20));
    EXPECT_NEAR((mFrameCount - battleStart) * FRAME, 0.5f, 2 * FRAME);
    EXPECT_EQ(tankView->GetDisplayHealth(), result.GetAttackerEndHealth());
    EXPECT_EQ(TimesStarted(counterSound), countersBefore + 1);
    Shot("battle-counter-stroke");

    // Clicks do nothing meanwhile.
    ClickTile(1, 3);
    EXPECT_EQ(CurrentState<DoBattle>(), battle);

    // After the second stroke the turn goes on with the match running.
    ASSERT_TRUE(RunUntilState<TurnInProgress>(60));
    EXPECT_NEAR((mFrameCount - battleStart) * FRAME, 1.0f, 3 * FRAME);
    EXPECT_TRUE(mView->GetUpdateGame());
    EXPECT_EQ(Marks().find('8'), std::string::npos);
}

TEST_F(BattleTest, AnAttackerInFogIsNeitherMarkedNorToldByItsDamage)
{
    // The other computer's artillery in a forest two tiles from the allied
    // sniper, which cannot see into the forest. The match lets only
    // neighbours fire back, and a neighbour always sees its attacker; the
    // screen is given a battle in which the hidden artillery is hit back
    // all the same, and must not give it away.
    MatchBuilder board({
        "..........",
        " ..........",
        "...f......",
        " ..........",
        "..........",
    });
    const UnitId artillery = board.AddUnit(UNIT_TYPE_ARTILLERY, TEAM_AXIS, 3, 2);
    board.GetUnit(artillery).SetHealth(5);
    const UnitId sniper = board.AddUnit(UNIT_TYPE_SNIPER, TEAM_ALLIES, 5, 2);
    board.SetFogOfWar(true);
    StartInTurn(LoadInTurn(board, Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER, TEAM_AXIS));
    ASSERT_EQ(mView->GetViewTeam(), TEAM_ALLIES);
    ASSERT_TRUE(mGame->IsInFogOfWar(3, 2, TEAM_ALLIES));
    const GameEvent::BattleResult result(artillery, sniper, 5, 10, 3, 6, 0, 0, 0, 20, 40, 2, 4, true, false, 0, 0,
                                         0, 0, Unit::GUN_2, Unit::GUN_2);
    mView->SetUpdateGame(false);
    mView->SetState(new PrepareForBattle(mView, result));
    ASSERT_TRUE(RunUntil([&] { return Mark(5, 2) == MapView::ACTION_INDICATOR_BATTLE; }, 120));
    EXPECT_EQ(Mark(3, 2), MapView::ACTION_INDICATOR_NONE);
    DoBattle* battle = RunUntilState<DoBattle>(120);
    ASSERT_TRUE(battle);
    EXPECT_EQ(Mark(3, 2), MapView::ACTION_INDICATOR_NONE);
    Frame();
    const std::vector<const TextWidget*> texts = battle->GetDamageTexts();
    ASSERT_EQ(texts.size(), 2u);
    UnitView* artilleryView = mView->GetUnitView(artillery);
    ASSERT_FALSE(artilleryView->CanBeSeen());
    ASSERT_TRUE(RunUntil([&] { return artilleryView->GetDisplayHealth() != 5; }, 60));
    EXPECT_EQ(artilleryView->GetDisplayHealth(), 3);
    EXPECT_FALSE(texts[1]->IsVisible());
    EXPECT_TRUE(texts[0]->IsVisible());
    Shot("battle-hidden-attacker");
}

TEST_F(BattleTest, TheSurroundingUnitsTileFlashesWithTheBattle)
{
    MatchBuilder board = GrassBoard();
    const UnitId tank = board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 3, 2);
    const UnitId infantry = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 2);
    board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 5, 2);
    StartInTurn(LoadInTurn(board));
    // The match never reports a surrounded defender yet; the battle screen
    // is given one.
    const GameEvent::BattleResult surrounded(tank, infantry, 10, 10, 10, 6, 0, 0, 0, 0, 40, 0, 4, false, true, 5, 2,
                                             0, 0, Unit::GUN_1, Unit::GUN_NONE);
    mView->SetUpdateGame(false);
    mView->SetState(new PrepareForBattle(mView, surrounded));
    Frame();
    EXPECT_EQ(Mark(5, 2), MapView::ACTION_INDICATOR_SURROUND);
    ASSERT_TRUE(RunUntilState<DoBattle>(60));
    EXPECT_EQ(Mark(5, 2), MapView::ACTION_INDICATOR_NONE);
    EXPECT_EQ(Mark(4, 2), MapView::ACTION_INDICATOR_BATTLE);
}

TEST_F(BattleTest, TheAttackerIsNoLongerMarkedOnceTheResultIsApplied)
{
    // The turn state marks the map as the battle's screen gives way to it;
    // only then does the match apply the result, which ends the attacker's
    // turn or takes it off the board. Each way, its tile must not stay
    // marked, neither to be chosen nor, with Ctrl held, as a unit whose
    // range can be shown.
    struct Case
    {
        const char* name;
        bool falls;
        bool ctrl;
    };
    const Case cases[] = {
        {"the attacker stands", false, false},
        {"the attacker falls", true, false},
        {"the attacker falls with Ctrl held", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A whole tank against infantry, or a nearly beaten infantry against
        // a tank, whose answer ends it.
        MatchBuilder board = GrassBoard();
        const UnitId attacker = board.AddUnit(c.falls ? UNIT_TYPE_INFANTRY : UNIT_TYPE_TANK, TEAM_ALLIES, 3, 2);
        board.AddUnit(c.falls ? UNIT_TYPE_TANK : UNIT_TYPE_INFANTRY, TEAM_AXIS, 4, 2);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 3);
        if (c.falls)
            board.GetUnit(attacker).SetHealth(1);
        StartInTurn(LoadInTurn(board));
        ClickTile(3, 2);
        ASSERT_TRUE(RunUntilState<UnitSelected>(10));
        ClickTile(4, 2);
        ASSERT_TRUE(RunUntilState<PrepareForBattle>(10));
        if (c.ctrl)
        {
            PointAt(6, 4);
            HoldKey("ctrl");
        }
        ASSERT_TRUE(RunUntilState<TurnInProgress>(200));
        ASSERT_TRUE(RunUntil([&] {
            const Unit* unit = mGame->GetUnit(attacker);
            return c.falls ? unit == nullptr : unit && unit->IsDoneTurn();
        }, 60));
        Frames(2);
        Shot(std::string("battle-after-result-") + (c.falls ? "fallen" : "standing") + (c.ctrl ? "-ctrl" : ""));
        if (c.ctrl)
        {
            // Only the two units left, each on its own tile.
            EXPECT_EQ(Mark(3, 2), MapView::ACTION_INDICATOR_NONE);
            EXPECT_EQ(Mark(4, 2), MapView::ACTION_INDICATOR_ATTACK_RANGE_ORIGIN);
            EXPECT_EQ(Mark(1, 3), MapView::ACTION_INDICATOR_ATTACK_RANGE_ORIGIN);
            ReleaseKey("ctrl");
        }
        EXPECT_EQ(Mark(3, 2), MapView::ACTION_INDICATOR_NONE);
        // The other allied unit still has its turn.
        EXPECT_EQ(Mark(1, 3), MapView::ACTION_INDICATOR_SELECT);
        ClickTile(3, 2);
        Frames(5);
        EXPECT_FALSE(CurrentState<UnitSelected>());
        CloseView();
    }
}
