/*
 * Drives the battle screen's buy dialog with real clicks and key presses on a board with an allied
 * factory, airport and seaport. Each test opens the dialog by clicking a building tile marked for
 * buying, waits for the BuyUnit state, then checks its rows, layout, colours and buttons. It
 * leaves by Escape, Cancel or Buy, back into TurnInProgress. The event log and the allies' money
 * show whether anything was bought: Escape and Cancel leave both untouched, while Buy logs one
 * UnitCreated and takes the unit's cost.
 */
#include "flow_fixture.h"

#include "audio/audio_sys.h"
#include "game/game.h"
#include "game/unit.h"
#include "game_view/format_money_string.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/buy_unit.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/unit_info_sheet_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font.h"

using namespace GameViewStates;

namespace
{
    // An allied factory, airport and seaport; the allies have 6,000, less
    // than a tank costs.
    class BuyTest : public BattleFlowTest
    {
    protected:
        void SetUp() override
        {
            // The base SetUp must run first, since it makes the scratch folder and starts the
            // display, GUI and sound that loading the match and screen rely on.
            BattleFlowTest::SetUp();
            MatchBuilder board({
                "..........",
                " ..........",
                "..F..a..s.",
                " ..........",
                "..........",
            });
            // SetTerrain places each building and gives it to the allies; the letters in the rows
            // above are only a picture of where they go.
            board.SetTerrain(2, 2, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
            board.SetTerrain(5, 2, TERRAIN_TYPE_AIRPORT, TEAM_ALLIES);
            board.SetTerrain(8, 2, TERRAIN_TYPE_SEAPORT, TEAM_ALLIES);
            board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 4);
            // 6000 lies between the prices: the first test disables exactly the rows whose
            // Unit::GetCost is above it, rather than naming them.
            board.SetMoney(TEAM_ALLIES, 6000);
            // LoadInTurn defaults to two local players in the allies' turn, so the allied
            // buildings can be clicked at once.
            StartInTurn(LoadInTurn(board));
        }

        BuyUnit* Open(int tileX, int tileY)
        {
            // The mark is checked before the click, so a failure tells a missing buy mark apart
            // from a click that opened nothing.
            EXPECT_EQ(Mark(tileX, tileY), MapView::ACTION_INDICATOR_BUY);
            ClickTile(tileX, tileY);
            // Null if BuyUnit does not appear within 10 frames; every caller asserts on it.
            return RunUntilState<BuyUnit>(10);
        }

        void ClickWidget(const Widget* widget)
        {
            // Integer halves of the size, so the point falls inside any widget at least one pixel
            // wide and tall.
            ClickScreen(widget->GetX() + widget->GetSizeX() / 2, widget->GetY() + widget->GetSizeY() / 2);
        }

        static bool SameColour(const Colour& colour, float grey)
        {
            // Exact float comparison, with alpha required fully opaque.
            return colour.r == grey && colour.g == grey && colour.b == grey && colour.a == 1.0f;
        }

    };
}

TEST_F(BuyTest, EachBuildingListsItsTypesWithPricesLaidOutAboveTheSideBar)
{
    struct Case
    {
        int x;
        int y;
        std::vector<UnitType> types;
        const char* picture;
    };
    const Case cases[] = {
        {2, 2,
         {UNIT_TYPE_INFANTRY, UNIT_TYPE_SNIPER, UNIT_TYPE_FLAMETHROWER, UNIT_TYPE_TRUCK, UNIT_TYPE_TANK,
          UNIT_TYPE_ARTILLERY, UNIT_TYPE_ANTI_AIR},
         "factory"},
        {5, 2, {UNIT_TYPE_FIGHTER, UNIT_TYPE_BOMBER, UNIT_TYPE_ZEPPELIN}, "airport"},
        {8, 2, {UNIT_TYPE_TRANSPORT_SHIP, UNIT_TYPE_CRUISER, UNIT_TYPE_TORPEDO_BOAT, UNIT_TYPE_BATTLESHIP},
         "seaport"},
    };
    // Read once; the dialog must be centred on the 1024 by 768 screen above the side bar. For
    // example, a bar 168 tall and a dialog 400 tall give y = (768 - 168 - 400) / 2 = 100.
    const int sideBarHeight = mView->GetSideBarWidget()->GetSizeY();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.picture);
        BuyUnit* buy = Open(c.x, c.y);
        ASSERT_TRUE(buy);
        EXPECT_EQ(Mark(c.x, c.y), MapView::ACTION_INDICATOR_BUY_SELECTED);
        const std::vector<BuyUnit::RowWidgets>& rows = buy->GetRows();
        ASSERT_EQ(rows.size(), c.types.size());
        for (size_t i = 0; i < rows.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i].mType, c.types[i]);
            EXPECT_EQ(rows[i].mName->GetText(), Unit::GetUnitTypeText(c.types[i]));
            EXPECT_EQ(rows[i].mPrice->GetText(), FormatMoneyString(Unit::GetCost(c.types[i])));
            EXPECT_EQ(rows[i].mName->GetFont()->GetPointSize(), 28);
            EXPECT_EQ(rows[i].mPrice->GetFont()->GetPointSize(), 24);
            // Rows step 50 pixels from the first and are 50 tall, so they touch with no gap.
            EXPECT_EQ(rows[i].mRow->GetY() - rows[0].mRow->GetY(), 50 * static_cast<int>(i));
            EXPECT_EQ(rows[i].mRow->GetSizeY(), 50);
            EXPECT_EQ(rows[i].mName->GetX(), rows[i].mRow->GetX());
            EXPECT_EQ(rows[i].mPrice->GetX(), rows[i].mRow->GetX() + 220);
            // The name is centred in the row with integer division: a name 31 pixels tall lands
            // (50 - 31) / 2 = 9 pixels below the row's top.
            EXPECT_EQ(rows[i].mName->GetY(), rows[i].mRow->GetY() + (50 - rows[i].mName->GetSizeY()) / 2);
            // A cost equal to 6000 stays buyable; only strictly dearer types are disabled.
            EXPECT_EQ(rows[i].mDisabled, Unit::GetCost(c.types[i]) > 6000);
        }
        const GroupWidget* list = buy->GetList();
        const UnitInfoSheetWidget* sheet = buy->GetSheet();
        // The sheet sits 32 pixels right of the list, with their bottom edges level.
        EXPECT_EQ(sheet->GetX(), list->GetX() + list->GetSizeX() + 32);
        EXPECT_EQ(sheet->GetY() + sheet->GetSizeY(), list->GetY() + list->GetSizeY());
        EXPECT_EQ(buy->GetX(), (1024 - buy->GetSizeX()) / 2);
        EXPECT_EQ(buy->GetY(), (768 - sideBarHeight - buy->GetSizeY()) / 2);
        // Buy under the list's left edge, Cancel under the sheet's right.
        EXPECT_EQ(buy->GetBuyButton()->GetX(), list->GetX());
        EXPECT_EQ(buy->GetBuyButton()->GetY(), sheet->GetY() + sheet->GetSizeY() + 10);
        EXPECT_EQ(buy->GetCancelButton()->GetX() + buy->GetCancelButton()->GetSizeX(),
                  sheet->GetX() + sheet->GetSizeX());
        EXPECT_EQ(buy->GetCancelButton()->GetY(), buy->GetBuyButton()->GetY());
        Shot(std::string("buy-") + c.picture);
        // Escape must return to the turn state so the next case's building can be clicked.
        PressKey("Escape");
        ASSERT_TRUE(RunUntilState<TurnInProgress>(10));
    }
    // Checked once after all three openings: neither opening nor Escape may raise a game event.
    EXPECT_TRUE(mLog->TakeNames().empty());
}

TEST_F(BuyTest, ARefusedRowShowsItsSheetButCannotBeBought)
{
    BuyUnit* buy = Open(2, 2);
    ASSERT_TRUE(buy);
    const std::vector<BuyUnit::RowWidgets>& rows = buy->GetRows();
    // The first row is chosen: white; the others grey, the tank darker.
    EXPECT_EQ(buy->GetChosenRow(), 0u);
    EXPECT_TRUE(SameColour(rows[0].mName->GetColour(), 1.0f));
    EXPECT_TRUE(SameColour(rows[1].mPrice->GetColour(), 0.8f));
    EXPECT_TRUE(SameColour(rows[4].mName->GetColour(), 0.5f));
    EXPECT_FALSE(buy->GetBuyButton()->IsDisabled());

    // The tank, chosen by its price: its sheet, still dark, Buy disabled.
    ClickWidget(rows[4].mPrice);
    EXPECT_EQ(buy->GetChosenRow(), 4u);
    EXPECT_TRUE(SameColour(rows[4].mName->GetColour(), 0.5f));
    EXPECT_TRUE(SameColour(rows[0].mName->GetColour(), 0.8f));
    EXPECT_EQ(buy->GetSheet()->GetTitleText()->GetText(), "Tank");
    EXPECT_TRUE(buy->GetBuyButton()->IsDisabled());
    // The highlight is centred on the chosen row, overhanging by half its extra height above and
    // below.
    EXPECT_EQ(buy->GetHighlight()->GetY(), rows[4].mRow->GetY() - (buy->GetHighlight()->GetSizeY() -
                                                                     rows[4].mRow->GetSizeY()) / 2);
    Shot("buy-refused-row");
    ClickWidget(buy->GetBuyButton());
    // A click on the disabled Buy keeps the same state object, so nothing was bought.
    EXPECT_EQ(CurrentState<BuyUnit>(), buy);

    // Cancel buys nothing.
    ClickWidget(buy->GetCancelButton());
    ASSERT_TRUE(RunUntilState<TurnInProgress>(10));
    // Extra frames give a late event time to appear before the log and money are checked.
    Frames(5);
    EXPECT_TRUE(mLog->TakeNames().empty());
    EXPECT_EQ(mGame->GetTeamMoney(TEAM_ALLIES), 6000);
}

TEST_F(BuyTest, BuyPlaysItsSoundAndTheUnitStandsBeforeTheNextMarks)
{
    BuyUnit* buy = Open(2, 2);
    ASSERT_TRUE(buy);
    ClickWidget(buy->GetRows()[1].mName);
    // Row 1 follows the factory's order of types; the assertion guards the sound and money checks
    // below.
    ASSERT_EQ(buy->GetRows()[1].mType, UNIT_TYPE_SNIPER);
    const int soundsBefore = TimesStarted("data/sounds/buy.wav");
    ClickWidget(buy->GetBuyButton());
    // Counted right after the click's own input frames.
    EXPECT_EQ(TimesStarted("data/sounds/buy.wav"), soundsBefore + 1);
    // At once: the sniper stands there, so the tile is not offered again.
    ASSERT_TRUE(RunUntilState<TurnInProgress>(1));
    const Unit* sniper = mGame->GetUnit(2, 2);
    ASSERT_TRUE(sniper);
    EXPECT_EQ(sniper->GetUnitType(), UNIT_TYPE_SNIPER);
    EXPECT_NE(Mark(2, 2), MapView::ACTION_INDICATOR_BUY);
    EXPECT_TRUE(mView->GetUnitView(sniper->GetUnitId()));
    // Exactly one event: the purchase alone.
    EXPECT_EQ(mLog->TakeNames(), std::vector<std::string>{"UnitCreated"});
    EXPECT_EQ(mGame->GetTeamMoney(TEAM_ALLIES), 6000 - Unit::GetCost(UNIT_TYPE_SNIPER));
    Frames(5);
    EXPECT_TRUE(mLog->TakeNames().empty());
}
