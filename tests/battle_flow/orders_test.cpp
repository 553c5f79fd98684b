#include "flow_fixture.h"

#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/buy_unit.h"
#include "game_view/states/confirm_merge.h"
#include "game_view/states/prepare_for_battle.h"
#include "game_view/states/show_unit_info.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/unit_moving.h"
#include "game_view/states/unit_selected.h"
#include "game_view/states/unload_unit.h"
#include "game_view/unit_cargo_widget.h"
#include "game_view/unit_info_sheet_widget.h"
#include "game_view/unit_info_widget.h"
#include "game_view/unit_view.h"
#include "gui/gui.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/popup_widget.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

using namespace GameViewStates;

namespace
{
    // Allies: infantry A (4, 3) with a damaged infantry B beside it (3, 3),
    // a truck (4, 2) and a tank (7, 5); an allied factory at (2, 2); an
    // axis infantry (5, 3) next to A.
    class OrdersTest : public BattleFlowTest
    {
    protected:
        void SetUp() override
        {
            BattleFlowTest::SetUp();
            Start();
        }

        void Start()
        {
            MatchBuilder board({
                "..........",
                " ..........",
                "..F.......",
                " ..........",
                "..........",
                " ..........",
                "..........",
            });
            board.SetTerrain(2, 2, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
            mA = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 3);
            mB = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 3, 3);
            board.GetUnit(mB).SetHealth(6);
            mTruck = board.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 4, 2);
            mTank = board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 7, 5);
            mEnemy = board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 3);
            board.SetMoney(TEAM_ALLIES, 20000);
            StartInTurn(LoadInTurn(board));
        }

        void Select(int tileX, int tileY)
        {
            ClickTile(tileX, tileY);
            ASSERT_TRUE(RunUntil([&] {
                UnitSelected* selected = CurrentState<UnitSelected>();
                const Unit* unit = mGame->GetUnit(tileX, tileY);
                return selected && unit && selected->GetSelected()->GetUnitId() == unit->GetUnitId();
            }, 10));
        }

        // Selects A and moves it one tile down to (4, 4); it stays selected.
        void MoveA()
        {
            Select(4, 3);
            ClickTile(4, 4);
            ASSERT_TRUE(RunUntil([&] { return CurrentState<UnitSelected>() && mGame->GetUnit(4, 4); }, 300));
            mLog->Clear();
        }

        const Unit* A() const { return mGame->GetUnit(mA); }

        // Popups over the battle screen; a popup that left is deleted, so it
        // is counted among the living rather than looked up.
        static int CountPopups()
        {
            const GroupWidget* top = Gui::GetSingleton()->GetTopLevelGroupWidget();
            int count = 0;
            for (unsigned i = 0; i < top->GetChildCount(); ++i)
                if (dynamic_cast<const PopupWidget*>(top->GetChild(i)))
                    ++count;
            return count;
        }

        UnitId mA = 0;
        UnitId mB = 0;
        UnitId mTruck = 0;
        UnitId mTank = 0;
        UnitId mEnemy = 0;
    };
}

TEST_F(OrdersTest, EachMarkGivesItsCommand)
{
    // Move: the model answers, the unit walks and stays selected.
    Select(4, 3);
    ClickTile(4, 4);
    EXPECT_TRUE(RunUntilState<UnitMoving>(10));
    EXPECT_EQ(mLog->TakeNames(), std::vector<std::string>{"UnitMoved"});
    ASSERT_TRUE(RunUntilState<UnitSelected>(300));
    EXPECT_EQ(A()->GetTileY(), 4);
    Shot("orders-after-move");

    // Wait on its own tile: done before the turn state marks the map.
    ClickTile(4, 4);
    ASSERT_TRUE(RunUntilState<TurnInProgress>(5));
    EXPECT_TRUE(A()->IsDoneTurn());
    EXPECT_EQ(Mark(4, 4), MapView::ACTION_INDICATOR_NONE);
    EXPECT_EQ(mLog->TakeNames(), std::vector<std::string>{"UnitDoneTurn"});

    // Load: the truck takes B; one view stays, the truck's.
    Select(3, 3);
    ClickTile(4, 2);
    EXPECT_TRUE(RunUntilState<UnitMoving>(10));
    ASSERT_TRUE(RunUntilState<TurnInProgress>(300));
    EXPECT_EQ(mLog->TakeNames(), std::vector<std::string>{"UnitLoadedForTransport"});
    EXPECT_EQ(mView->GetUnitView(mB), nullptr);
    EXPECT_EQ(mGame->GetUnit(mTruck)->GetTransportUnitsCount(), 1);

    // Attack with the tank after driving next to the enemy.
    Select(7, 5);
    ClickTile(6, 4);
    ASSERT_TRUE(RunUntil([&] { return CurrentState<UnitSelected>() && mGame->GetUnit(6, 4); }, 300));
    ASSERT_EQ(Mark(5, 3), MapView::ACTION_INDICATOR_ATTACK);
    mLog->Clear();
    ClickTile(5, 3);
    EXPECT_TRUE(RunUntilState<PrepareForBattle>(10));
    EXPECT_EQ(mLog->TakeNames(), std::vector<std::string>{"BattleResult"});
}

TEST_F(OrdersTest, ClicksThatGiveNoOrderSendNothing)
{
    // The selected unit's own tile before a move, another unmarked tile,
    // the right button: nothing the model would refuse goes out.
    Select(4, 3);
    ClickTile(4, 3);
    EXPECT_TRUE(CurrentState<UnitSelected>());
    ClickTile(4, 3, 3);
    EXPECT_TRUE(CurrentState<UnitSelected>());
    ClickTile(9, 6);
    EXPECT_TRUE(RunUntilState<TurnInProgress>(5));
    Frames(5);
    EXPECT_TRUE(mLog->TakeNames().empty());
    EXPECT_FALSE(A()->HasMovedThisTurn());
}

TEST_F(OrdersTest, LeavingAMovedUnitMakesItWaitBeforeTheNextMarks)
{
    struct Case
    {
        const char* name;
        std::function<void()> leave;
    };
    // Each way of turning from the moved unit to something else.
    const Case cases[] = {
        {"another unit", [this] { ClickTile(7, 5); }},
        {"a building", [this] { ClickTile(2, 2); }},
        {"next unit", [this] {
             const ImageButtonWidget* next = mView->GetSideBarWidget()->GetNextUnitButton();
             ClickScreen(next->GetX() + next->GetSizeX() / 2, next->GetY() + next->GetSizeY() / 2);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MoveA();
        c.leave();
        // The first frame of the next state already sees A done: it is not
        // marked as one to select.
        ASSERT_TRUE(RunUntil([&] { return !CurrentState<UnitSelected>() ||
                                          CurrentState<UnitSelected>()->GetSelected()->GetUnitId() != mA; },
                             10));
        EXPECT_TRUE(A()->IsDoneTurn());
        EXPECT_NE(Mark(4, 4), MapView::ACTION_INDICATOR_SELECT);
        EXPECT_TRUE(mView->GetUnitView(mA)->IsDisabled());
        CloseView();
        Start();
    }
}

TEST_F(OrdersTest, UndoTakesTheMoveBackWhileTheMatchAllowsIt)
{
    // Escape, then a click on an unmarked tile.
    for (bool escape : {true, false})
    {
        SCOPED_TRACE(escape ? "Escape" : "click");
        MoveA();
        if (escape)
            PressKey("Escape");
        else
            ClickTile(9, 6);
        ASSERT_TRUE(RunUntilState<TurnInProgress>(10));
        EXPECT_EQ(mLog->TakeNames(), (std::vector<std::string>{"MoveUndone", "UnitDoneTurn"}));
        EXPECT_EQ(A()->GetTileX(), 4);
        EXPECT_EQ(A()->GetTileY(), 3);
        int x = 0;
        int y = 0;
        mView->GetUnitView(mA)->GetTile(x, y);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(4, 3));
    }

    // Once a purchase has made the move final, Escape keeps the unit
    // selected and sends nothing.
    MoveA();
    mGame->AddCommand(GameCommand::BuyUnit(2, 2, UNIT_TYPE_INFANTRY));
    ASSERT_TRUE(RunUntil([&] { return !mLog->Names().empty(); }, 10));
    ASSERT_FALSE(mGame->CanUndoMove());
    mLog->Clear();
    PressKey("Escape");
    Frames(5);
    EXPECT_TRUE(CurrentState<UnitSelected>());
    EXPECT_TRUE(mLog->TakeNames().empty());
}

// The marks are made when the unit is selected; the match may have changed
// since (here the unit was made to wait behind the screen's back). A move
// the match would refuse is not given: the marks are made anew, and the
// state still takes the player's next order.
TEST_F(OrdersTest, AMoveTheMatchWouldRefuseLeavesTheUnitsOrdersOpen)
{
    Select(4, 3);
    ASSERT_EQ(Mark(4, 4), MapView::ACTION_INDICATOR_MOVE);
    mGame->AddCommand(GameCommand::Wait(mA));
    ASSERT_TRUE(RunUntil([&] { return A()->IsDoneTurn(); }, 10));
    ASSERT_EQ(Mark(4, 4), MapView::ACTION_INDICATOR_MOVE);
    mLog->Clear();

    ClickTile(4, 4);
    Frames(5);
    EXPECT_TRUE(CurrentState<UnitSelected>());
    EXPECT_TRUE(mLog->TakeNames().empty());
    EXPECT_EQ(A()->GetTileY(), 3);
    // A done unit has nowhere to go.
    EXPECT_EQ(Mark(4, 4), MapView::ACTION_INDICATOR_NONE);

    // Escape still leaves the unit.
    PressKey("Escape");
    EXPECT_TRUE(RunUntilState<TurnInProgress>(10));
}

TEST_F(OrdersTest, MergeAsksFirstAndItsPopupGoesWithTheState)
{
    Select(4, 3);
    ASSERT_EQ(Mark(3, 3), MapView::ACTION_INDICATOR_MERGE);
    ClickTile(3, 3);
    ConfirmMerge* confirm = RunUntilState<ConfirmMerge>(10);
    ASSERT_TRUE(confirm);
    PopupWidget* popup = confirm->GetPopup();
    ASSERT_EQ(CountPopups(), 1);
    Shot("orders-merge-popup");
    // "No": back to A with its marks, nothing sent.
    popup->ActivateItem(1);
    ASSERT_TRUE(RunUntilState<UnitSelected>(10));
    EXPECT_EQ(CountPopups(), 0);
    EXPECT_EQ(Mark(3, 3), MapView::ACTION_INDICATOR_MERGE);
    EXPECT_TRUE(mLog->TakeNames().empty());

    // "Yes": the merge goes out, and its walk ends with one view showing
    // the merged health.
    ClickTile(3, 3);
    confirm = RunUntilState<ConfirmMerge>(10);
    ASSERT_TRUE(confirm);
    confirm->GetPopup()->ActivateItem(0);
    ASSERT_TRUE(RunUntilState<UnitMoving>(10));
    ASSERT_TRUE(RunUntilState<TurnInProgress>(300));
    EXPECT_EQ(mLog->TakeNames(), std::vector<std::string>{"UnitsMerged"});
    EXPECT_EQ(mView->GetUnitView(mA), nullptr);
    EXPECT_EQ(mView->GetUnitView(mB)->GetDisplayHealth(), mGame->GetUnit(mB)->GetHealth());
    EXPECT_EQ(mView->GetUnitView(mB)->IsDisabled(), mGame->GetUnit(mB)->IsDoneTurn());
    EXPECT_EQ(mGame->GetUnit(mB)->GetHealth(), 10);
}

TEST_F(OrdersTest, AMergePopupReplacedByAGameEventLeavesWithIt)
{
    // Another unit's move arrives while the question is open, as the
    // other computer's could: the popup must not outlive its state.
    Select(4, 3);
    ClickTile(3, 3);
    ConfirmMerge* confirm = RunUntilState<ConfirmMerge>(10);
    ASSERT_TRUE(confirm);
    ASSERT_EQ(CountPopups(), 1);
    mGame->AddCommand(GameCommand::MoveUnit(mTank, 7, 4));
    ASSERT_TRUE(RunUntilState<UnitMoving>(10));
    EXPECT_EQ(CountPopups(), 0);
    // The tank may still act, so it stays selected after its walk.
    ASSERT_TRUE(RunUntil([&] {
        const UnitSelected* selected = CurrentState<UnitSelected>();
        return selected && selected->GetSelected()->GetUnitId() == mTank;
    }, 300));
    EXPECT_EQ(mGame->GetUnit(mB)->GetHealth(), 6);
}

TEST_F(OrdersTest, ADoneTransportWithCargoIsWokenBeforeItIsSelected)
{
    // The truck picks up B, drives and is done; it may still unload.
    Select(3, 3);
    ClickTile(4, 2);
    ASSERT_TRUE(RunUntilState<TurnInProgress>(300));
    Select(4, 2);
    ClickTile(6, 1);
    ASSERT_TRUE(RunUntil([&] { return mGame->GetUnit(6, 1) != nullptr && CurrentState<UnitSelected>(); }, 300));
    ClickTile(6, 1);
    ASSERT_TRUE(RunUntilState<TurnInProgress>(10));
    ASSERT_TRUE(mGame->GetUnit(mTruck)->IsDoneTurn());
    EXPECT_EQ(Mark(6, 1), MapView::ACTION_INDICATOR_SELECT);
    mLog->Clear();

    ClickTile(6, 1);
    ASSERT_TRUE(RunUntilState<UnitSelected>(10));
    EXPECT_FALSE(mGame->GetUnit(mTruck)->IsDoneTurn());
    EXPECT_EQ(mLog->TakeNames(), std::vector<std::string>{"UnitDoneTurn"});

    // Unloading: a right click does not cancel it; Escape does; a click on
    // a marked tile unloads.
    const ImageButtonWidget* slot =
        mView->GetSideBarWidget()->GetUnitInfoWidget()->GetCargoGroup()->GetSlotButton(0);
    ClickScreen(slot->GetX() + slot->GetSizeX() / 2, slot->GetY() + slot->GetSizeY() / 2);
    ASSERT_TRUE(RunUntilState<UnloadUnit>(10));
    ClickTile(9, 6, 3);
    EXPECT_TRUE(CurrentState<UnloadUnit>());
    ClickTile(6, 2);
    ASSERT_TRUE(RunUntilState<UnitMoving>(10));
    EXPECT_EQ(mLog->TakeNames(), std::vector<std::string>{"UnitUnloadedFromTransport"});
    // The transport is selected again to unload the rest or drive on.
    UnitSelected* selected = RunUntilState<UnitSelected>(300);
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->GetSelected()->GetUnitId(), mTruck);
    EXPECT_TRUE(mGame->GetUnit(6, 2));
}

TEST_F(OrdersTest, TheUnitSheetOpensOnVisibleUnitsAndClosesOnEscapeAlone)
{
    struct Case
    {
        const char* name;
        int button;
        const char* modifier;
    };
    const Case cases[] = {{"middle", 2, ""}, {"shift and left", 1, "shift"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (*c.modifier)
            ClickTileWith(c.modifier, 5, 3);
        else
            ClickTile(5, 3, c.button);
        ShowUnitInfo* info = RunUntilState<ShowUnitInfo>(10);
        ASSERT_TRUE(info);
        // The enemy's own picture of the type.
        EXPECT_EQ(info->GetSheet()->GetPictureImage()->GetImage(),
                  RenderSys::GetSingleton()->GetImageManager()->GetImage(
                      UnitInfoSheetWidget::GetPicturePath(UNIT_TYPE_INFANTRY, TEAM_AXIS)));
        Shot(std::string("orders-sheet-") + c.modifier);
        // The map takes no clicks meanwhile.
        ClickTile(4, 3);
        EXPECT_EQ(CurrentState<ShowUnitInfo>(), info);
        HoldKey("shift");
        PressKey("Escape");
        ReleaseKey("shift");
        EXPECT_EQ(CurrentState<ShowUnitInfo>(), info);
        PressKey("Escape");
        EXPECT_TRUE(RunUntilState<TurnInProgress>(10));
    }
}
