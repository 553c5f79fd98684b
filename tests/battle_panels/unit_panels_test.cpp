/*
 * Tests of the side bar's unit panel and the cargo panel inside it, on battles built with
 * MatchBuilder. Show loads the match, puts up the battle screen and waits until it is in turn. It
 * then keeps pointers to the side bar, its unit info widget and that widget's cargo group, and
 * gives the bar a PanelRecordingOpener, so a press on a cargo slot is recorded instead of opening
 * the unload state. Tooltip reads the cargo group's tooltip at a point inside a slot button. The
 * tests cover the texts for each type, when the cargo and the battle odds take each other's place,
 * and who may use the slots. They also check how buttons map to transport slots when the list
 * holds a unit the match lacks.
 */
#include "panel_fixture.h"

#include "game/game.h"
#include "game/unit.h"
#include "game_view/expected_battle_result_widget.h"
#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/unit_cargo_widget.h"
#include "game_view/unit_info_widget.h"
#include "game_view/unit_view.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "support/match_builder.h"

#include <string>
#include <vector>

// The unit panel and its cargo panel on the side bar.
namespace
{
    // Records each unload request; entry i of mTransports and entry i of mSlots come from the same
    // call. The two menu hooks do nothing.
    class PanelRecordingOpener : public SideBarWidget::StateOpener
    {
    public:
        void OpenPauseMenu() override {}
        void OpenDeck() override {}
        void OpenUnloadUnit(UnitView* transport, int cargoSlot) override
        {
            mTransports.push_back(transport);
            mSlots.push_back(cargoSlot);
        }
        std::vector<UnitView*> mTransports;
        std::vector<int> mSlots;
    };

    class UnitPanelTest : public PanelTest
    {
    protected:
        void Show(MatchBuilder& match)
        {
            mGame = LoadMatch(match);
            ASSERT_TRUE(mGame);
            mView = ShowBattle(mGame);
            ASSERT_TRUE(SettleInTurn(mView));
            mBar = mView->GetSideBarWidget();
            mPanel = mBar->GetUnitInfoWidget();
            mCargo = mPanel->GetCargoGroup();
            // The bar is given the address of the fixture's own opener, which therefore must
            // outlive the battle screen's use of it.
            mBar->SetStateOpener(&mOpener);
        }

        const Image* PictureOf(const std::string& path) const
        {
            return RenderSys::GetSingleton()->GetImageManager()->GetImage(path);
        }

        std::string Tooltip(int slot)
        {
            const ImageButtonWidget* button = mCargo->GetSlotButton(slot);
            TooltipSpot spot;
            // Asks at a point 5 pixels inside the button's corner; the returned text is empty when
            // the slot offers no tooltip.
            mCargo->OnTooltip(button->GetX() + 5, button->GetY() + 5, spot);
            return spot.text;
        }

        Game* mGame = nullptr;
        GameView* mView = nullptr;
        SideBarWidget* mBar = nullptr;
        UnitInfoWidget* mPanel = nullptr;
        UnitCargoWidget* mCargo = nullptr;
        PanelRecordingOpener mOpener;
    };
}

TEST_F(UnitPanelTest, RangesAmmunitionAndMovementOfTheType)
{
    MatchBuilder match(12, 8);
    const UnitId artillery = match.AddUnit(UNIT_TYPE_ARTILLERY, TEAM_ALLIES, 1, 1);
    const UnitId tank = match.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 3, 1);
    const UnitId flamethrower = match.AddUnit(UNIT_TYPE_FLAMETHROWER, TEAM_AXIS, 5, 1);
    // Set before Show so that the panel reads 2 rounds for the flamethrower, while the others show
    // "--".
    match.GetUnit(flamethrower).SetAmmoGun1(2);
    Show(match);

    const struct
    {
        UnitId unit;
        const char* title;
        const char* attack;
        const char* ammo;
    } CASES[] = {{artillery, "Artillery", "2-3", "--"}, {tank, "Tank", "1", "--"}, {flamethrower, "Flamethrower", "1", "2"}};
    for (const auto& testCase : CASES)
    {
        const Unit* unit = mGame->GetUnit(testCase.unit);
        mBar->ShowUnitInfo(unit);
        EXPECT_TRUE(mPanel->IsVisible());
        EXPECT_EQ(unit, mPanel->GetUnit());
        EXPECT_EQ(testCase.title, mPanel->GetTitleText()->GetText());
        EXPECT_EQ(testCase.attack, mPanel->GetAttackRangeText()->GetText()) << testCase.title;
        EXPECT_EQ(testCase.ammo, mPanel->GetAmmoText()->GetText()) << testCase.title;
        // The movement text comes from the unit's type through Unit::GetMovementRange, not from
        // the unit itself.
        EXPECT_EQ(std::to_string(Unit::GetMovementRange(unit->GetUnitType())),
                  mPanel->GetMovementRangeText()->GetText());
        EXPECT_EQ(std::to_string(unit->GetVisionRange()), mPanel->GetVisionRangeText()->GetText());
        // None of them carries anything.
        EXPECT_FALSE(mCargo->IsVisible());
    }

    // A card that speeds the unit up this turn does not change the panel:
    // it tells the type's range.
    mGame->GetUnit(tank)->SetMovementRangeOverride(1);
    mBar->ShowUnitInfo(mGame->GetUnit(tank));
    EXPECT_EQ(std::to_string(Unit::GetMovementRange(UNIT_TYPE_TANK)), mPanel->GetMovementRangeText()->GetText());

    // Hiding also clears the unit the panel points at.
    mBar->HideUnitInfo();
    EXPECT_FALSE(mPanel->IsVisible());
    EXPECT_EQ(nullptr, mPanel->GetUnit());
    Shoot("unit-panel-hidden");
}

TEST_F(UnitPanelTest, ATruckShowsItsCargoToThePlayerOnTurnOnly)
{
    MatchBuilder match(12, 8);
    const UnitId truck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 2, 2);
    const UnitId infantry = match.AddCargo(UNIT_TYPE_INFANTRY, truck);
    // These two values give the tooltip "HP:7 XP:2" checked below.
    match.GetUnit(infantry).SetHealth(7);
    match.GetUnit(infantry).SetExperience(2);
    const UnitId enemyTruck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_AXIS, 6, 2);
    match.AddCargo(UNIT_TYPE_SNIPER, enemyTruck);
    const UnitId tank = match.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 8, 2);
    const UnitId enemyTank = match.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 9, 2);
    Show(match);

    mBar->ShowUnitInfo(mGame->GetUnit(truck));
    ASSERT_TRUE(mCargo->IsVisible());
    EXPECT_EQ(PictureOf(Unit::GetHalfSizeUnitIconFilename(UNIT_TYPE_INFANTRY, TEAM_ALLIES)),
              mCargo->GetSlotButton(0)->GetImage());
    EXPECT_FALSE(mCargo->GetSlotButton(0)->IsDisabled());
    EXPECT_EQ("HP:7 XP:2", Tooltip(0));
    // An empty slot shows the empty icon, is disabled and has no tooltip.
    EXPECT_EQ(PictureOf("data/gui/halfsize_unit_icons/empty.png"), mCargo->GetSlotButton(1)->GetImage());
    EXPECT_TRUE(mCargo->GetSlotButton(1)->IsDisabled());
    EXPECT_EQ("", Tooltip(1));
    // Beside the unit texts, and where the odds go.
    EXPECT_GT(mCargo->GetX(), mPanel->GetAmmoText()->GetX());
    // The cargo group sits exactly where the expected battle result widget does, so the two must
    // not be visible together.
    EXPECT_EQ(mCargo->GetX(), mBar->GetExpectedBattleResultWidget()->GetX());
    EXPECT_EQ(mCargo->GetY(), mBar->GetExpectedBattleResultWidget()->GetY());
    Shoot("cargo-panel");

    // A press on the slot opens the unloading of that slot.
    const ImageButtonWidget* slot = mCargo->GetSlotButton(0);
    // The press goes through the GUI; the opener gets slot 0 and the truck's unit view.
    ClickAt(slot->GetX() + 10, slot->GetY() + 10);
    ASSERT_EQ(1u, mOpener.mSlots.size());
    EXPECT_EQ(0, mOpener.mSlots[0]);
    EXPECT_EQ(mView->GetUnitView(truck), mOpener.mTransports[0]);
    // StickCargoButton takes a transport slot index; here slot 0 and button 0 are the same.
    mBar->StickCargoButton(0);
    EXPECT_TRUE(mCargo->GetSlotButton(0)->IsStuckDown());
    mBar->UnstickCargoButtons();
    EXPECT_FALSE(mCargo->GetSlotButton(0)->IsStuckDown());

    // An enemy transport tells nothing and unloads nothing.
    mBar->ShowUnitInfo(mGame->GetUnit(enemyTruck));
    EXPECT_TRUE(mCargo->IsVisible());
    EXPECT_TRUE(mCargo->GetSlotButton(0)->IsDisabled());
    EXPECT_EQ("", Tooltip(0));

    // Odds shown hide the cargo, hidden bring it back.
    mBar->ShowUnitInfo(mGame->GetUnit(truck));
    // The odds are between the tank and the enemy tank; the truck stays the unit shown.
    mBar->ShowExpectedBattleResult(mGame->GetUnit(tank), mGame->GetUnit(enemyTank));
    EXPECT_FALSE(mCargo->IsVisible());
    EXPECT_TRUE(mBar->GetExpectedBattleResultWidget()->IsVisible());
    mBar->HideExpectedBattleResult();
    EXPECT_TRUE(mCargo->IsVisible());
    EXPECT_FALSE(mBar->GetExpectedBattleResultWidget()->IsVisible());

    // A tank after the truck hides the cargo.
    mBar->ShowUnitInfo(mGame->GetUnit(tank));
    EXPECT_FALSE(mCargo->IsVisible());
    // And the odds hidden with no transport shown bring nothing back.
    mBar->HideExpectedBattleResult();
    EXPECT_FALSE(mCargo->IsVisible());
}

TEST_F(UnitPanelTest, OutOfTheLocalTurnTheCargoStaysShut)
{
    MatchBuilder match(12, 8);
    const UnitId truck = match.AddUnit(UNIT_TYPE_TRUCK, TEAM_AXIS, 2, 2);
    match.AddCargo(UNIT_TYPE_INFANTRY, truck);
    match.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 6, 2);
    // The axis is played by the computer and has the turn, so the truck belongs to the side on
    // turn, yet no local player is on turn.
    match.SetPlayerType(TEAM_AXIS, Player::TYPE_CPU);
    match.SetCurrentTeam(TEAM_AXIS);
    Show(match);
    // The axis's own transport, in the computer's turn.
    mBar->ShowUnitInfo(mGame->GetUnit(truck));
    EXPECT_TRUE(mCargo->IsVisible());
    EXPECT_TRUE(mCargo->GetSlotButton(0)->IsDisabled());
    EXPECT_EQ("", Tooltip(0));
}

TEST_F(UnitPanelTest, CargoOfALoadedMatchShowsTheFirstUnitsThatExist)
{
    MatchBuilder match(12, 8);
    const UnitId ship = match.AddUnit(UNIT_TYPE_TRANSPORT_SHIP, TEAM_ALLIES, 2, 2);
    match.AddCargo(UNIT_TYPE_TANK, ship);
    const UnitId sniper = match.AddCargo(UNIT_TYPE_SNIPER, ship);
    Show(match);

    // A third id, of a unit that is gone, between the two: the ship's list
    // as a damaged match could hold it.
    Unit* shipUnit = mGame->GetUnit(ship);
    // Takes the sniper out of slot 1, then loads the ghost and the sniper again, giving the order
    // tank, ghost, sniper. The ghost is a local object with id 99 that the match never added.
    shipUnit->UnloadUnitFromTransport(1);
    Unit ghost(mGame, 99, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
    shipUnit->LoadUnitForTransport(&ghost);
    shipUnit->LoadUnitForTransport(mGame->GetUnit(sniper));
    ASSERT_EQ(3, shipUnit->GetTransportUnitsCount());

    mBar->ShowUnitInfo(shipUnit);
    ASSERT_TRUE(mCargo->IsVisible());
    // The buttons skip the ghost: button 0 shows the tank and button 1 the sniper.
    EXPECT_EQ(PictureOf(Unit::GetHalfSizeUnitIconFilename(UNIT_TYPE_TANK, TEAM_ALLIES)),
              mCargo->GetSlotButton(0)->GetImage());
    EXPECT_EQ(PictureOf(Unit::GetHalfSizeUnitIconFilename(UNIT_TYPE_SNIPER, TEAM_ALLIES)),
              mCargo->GetSlotButton(1)->GetImage());
    // The tooltip has no XP part for this sniper.
    EXPECT_EQ("HP:10", Tooltip(1));

    // The sniper's button unloads the ship's third slot, where it is.
    const ImageButtonWidget* slot = mCargo->GetSlotButton(1);
    ClickAt(slot->GetX() + 10, slot->GetY() + 10);
    ASSERT_EQ(1u, mOpener.mSlots.size());
    // Button 1 reports slot 2, the sniper's place in the ship's list, not the button's index.
    EXPECT_EQ(2, mOpener.mSlots[0]);
    // Sticking transport slot 2 presses button 1, by the same mapping.
    mBar->StickCargoButton(2);
    EXPECT_FALSE(mCargo->GetSlotButton(0)->IsStuckDown());
    EXPECT_TRUE(mCargo->GetSlotButton(1)->IsStuckDown());

    // A unit without a view (one carried) gives the cargo panel nothing to
    // show.
    mCargo->Show(nullptr);
    EXPECT_FALSE(mCargo->IsVisible());
    // The sniper is carried, so showing it gives no cargo panel.
    mBar->ShowUnitInfo(mGame->GetUnit(sniper));
    EXPECT_FALSE(mCargo->IsVisible());
}
