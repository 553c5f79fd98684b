/*
 * Tests the intel table: what each side's column shows under fog and for each viewing team, how
 * the rows scroll, how Escape is handled, and whether the window fits above the side bar. Every
 * test opens the screen through OpenIntel, which builds a stopped GameView over the loaded game
 * and waits until the IntelScreen state is active. Cells are then read back a whole column at a
 * time through Column and compared with expected strings.
 */
#include "battle_menus_fixture.h"

#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/intel_screen.h"
#include "game_view/states/pause_menu.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "support/match_builder.h"
#include "support/screen/widget_box.h"

using GameViewStates::IntelScreen;

namespace
{
    // Row titles in the order column 0 must show them, one for each of the ROW_COUNT rows.
    const char* const LABELS[IntelScreen::ROW_COUNT] = {
        "Cities",      "Income",   "Funds",         "Factories",       "Airports", "Seaports",      "Total Units",
        "Infantry",    "Tanks",    "Artillery",     "Snipers",         "Trucks",   "Flamethrowers", "Anti-air",
        "Transport Ships", "Cruisers", "Torpedo Boats", "Battleships", "Fighters", "Bombers",       "Zeppelins"};

    // Reads every row through GetCell, including rows scrolled out of view, so a comparison covers
    // all ROW_COUNT rows whatever the scroll position.
    std::vector<std::string> Column(const IntelScreen* intel, int column)
    {
        std::vector<std::string> cells;
        for (int row = 0; row < IntelScreen::ROW_COUNT; ++row)
            cells.push_back(intel->GetCell(row, column));
        return cells;
    }
}

class IntelScreenTest : public BattleMenusTest
{
protected:
    // Queued outgoing events are dispatched before the view is built, so the view starts from a
    // settled game; callers assert the returned state is not null.
    IntelScreen* OpenIntel(Game* game)
    {
        game->GetOutgoingEventQueue()->DispatchEvents(0);
        mView = new GameView(game, true);
        // Stopped, as under the pause menu that opens the table.
        mView->SetUpdateGame(false);
        mView->SetState(new IntelScreen(mView));
        return RunUntilState<IntelScreen>(mView);
    }

    // The view of the latest OpenIntel call, which the tests query for the view team, the side bar
    // and the current state.
    GameView* mView = nullptr;
};

struct IntelCase
{
    const char* name;
    bool fog;
    Team viewTeam;
    std::vector<std::string> allies;
    std::vector<std::string> axis;
};

TEST_F(IntelScreenTest, TheTableHidesWhatTheViewingSideCannotKnow)
{
    // The board's allies: 12 cities (the capital is no city), a factory, an
    // airport;
    // an infantry, a tank and a truck carrying an infantry, which counts
    // nowhere. The axis: a city, a factory, a seaport; an
    // infantry, a tank and an artillery. Money from the mission.
    const std::vector<std::string> alliesShown = {
        "12", "$12,000", "$2,500", "1", "1", "0", "3", "1", "1", "0", "0", "1", "0", "0", "0", "0", "0", "0", "0",
        "0",  "0"};
    const std::vector<std::string> axisShown = {
        "1", "$1,000", "$700", "1", "0", "1", "3", "1", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0",
        "0", "0"};
    // Masks a column as the other side sees it: funds (row 2) always become "$?", and under fog
    // every unit-kind row from Infantry (row 7) onward becomes "?". Cities, income, buildings and
    // Total Units (row 6) stay readable, so the fogged axis column still shows "1", "$1,000" and
    // "3".
    auto hidden = [](std::vector<std::string> cells, bool fog) {
        cells[2] = "$?";
        for (int row = 7; fog && row < IntelScreen::ROW_COUNT; ++row)
            cells[row] = "?";
        return cells;
    };
    const IntelCase cases[] = {
        {"allies here, no fog", false, TEAM_ALLIES, alliesShown, hidden(axisShown, false)},
        {"allies here, fog", true, TEAM_ALLIES, alliesShown, hidden(axisShown, true)},
        // The other person's turn of a network match: the view stays with
        // the allies.
        {"allies here in the other's turn, fog", true, TEAM_ALLIES, alliesShown, hidden(axisShown, true)},
        {"axis here, fog", true, TEAM_AXIS, hidden(alliesShown, true), axisShown},
    };
    for (const IntelCase& intelCase : cases)
    {
        SCOPED_TRACE(intelCase.name);
        // Resetting the fixture gives each case a fresh game and view, so state left by the
        // previous case cannot leak in.
        TearDown();
        SetUp();
        MatchBuilder board = BoardMatch();
        board.SetMoney(TEAM_ALLIES, 2500);
        board.SetMoney(TEAM_AXIS, 700);
        board.SetFogOfWar(intelCase.fog);
        board.SetState(Game::STATE_TURN_IN_PROGRESS);
        const bool othersTurn = std::string(intelCase.name).find("other's turn") != std::string::npos;
        board.SetPlayerType(TEAM_ALLIES, intelCase.viewTeam == TEAM_ALLIES ? Player::TYPE_LOCAL_USER
                                                                            : Player::TYPE_REMOTE_USER);
        board.SetPlayerType(TEAM_AXIS, intelCase.viewTeam == TEAM_AXIS ? Player::TYPE_LOCAL_USER
                                                                        : Player::TYPE_REMOTE_USER);
        board.SetCurrentTeam(othersTurn ? TEAM_AXIS : intelCase.viewTeam);
        Game* game = LoadMatch(board, {"type=versus\nname=Test Versus", ""});
        ASSERT_TRUE(game);
        IntelScreen* intel = OpenIntel(game);
        ASSERT_TRUE(intel);
        EXPECT_EQ(intelCase.viewTeam, mView->GetViewTeam());
        EXPECT_EQ(std::vector<std::string>(LABELS, LABELS + IntelScreen::ROW_COUNT), Column(intel, 0));
        EXPECT_EQ(intelCase.allies, Column(intel, 1));
        EXPECT_EQ(intelCase.axis, Column(intel, 2));
        // Only the fogged allies case on its own turn is captured as a screenshot.
        if (intelCase.fog && intelCase.viewTeam == TEAM_ALLIES && !othersTurn)
            Shoot("battle-intel");
    }
}

// With 21 rows and 15 visible, the scroll range tops out at 21 - 15 = 6. The eight clicks near the
// bottom of the bar go past that and stop at 6, leaving "Total Units" (row 6) on top and
// "Zeppelins" (row 20) at the bottom.
TEST_F(IntelScreenTest, FifteenRowsScrollToTheZeppelinsAndEscapeWithAModifierStays)
{
    Game* game = StartMatch({"type=versus\nname=Test Versus", ""}, Player::TYPE_LOCAL_USER, Player::TYPE_CPU);
    ASSERT_TRUE(game);
    IntelScreen* intel = OpenIntel(game);
    ASSERT_TRUE(intel);
    EXPECT_EQ(6, intel->GetScrollBar()->GetMaxValue());
    EXPECT_EQ("Cities", intel->GetCellWidget(0, 0)->GetText());
    EXPECT_EQ("Seaports", intel->GetCellWidget(5, 0)->GetText());
    EXPECT_EQ("Transport Ships", intel->GetCellWidget(14, 0)->GetText());
    // Centred over the screen above the side bar.
    const int above = 768 - mView->GetSideBarWidget()->GetSizeY();
    const int top = intel->GetCellWidget(0, 0)->GetY();
    const int bottom = intel->GetCellWidget(14, 0)->GetY() + intel->GetCellWidget(14, 0)->GetSizeY();
    // The gap above the first row may exceed the gap below the last row by less than 60 pixels, a
    // loose check that the table is centred.
    EXPECT_LT(top, above - bottom + 60);
    EXPECT_GT(top, 0);

    const VerticalScrollBarWidget* bar = intel->GetScrollBar();
    for (int press = 0; press < 8; ++press)
        mDriver.ClickAt(bar->GetX() + bar->GetSizeX() / 2, bar->GetY() + bar->GetSizeY() - 4);
    EXPECT_EQ(6, bar->GetValue());
    EXPECT_EQ("Total Units", intel->GetCellWidget(0, 0)->GetText());
    EXPECT_EQ("Zeppelins", intel->GetCellWidget(14, 0)->GetText());
    Shoot("battle-intel-scrolled");

    // Escape held with a modifier must leave the intel screen active after two frames; only plain
    // Escape moves on to the pause menu.
    for (const char* modifier : {"shift", "ctrl", "alt"})
    {
        mDriver.PressKeyWith(modifier, "Escape");
        mDriver.RunFrames(2);
        EXPECT_EQ(intel, mView->GetState()) << modifier;
    }
    mDriver.PressKey("Escape");
    EXPECT_TRUE(RunUntilState<GameViewStates::PauseMenu>(mView));
}

// The window stands whole in the screen above the side bar, frame and all,
// with everything it holds inside the frame's edges, and no label runs
// into the column of values beside it.
TEST_F(IntelScreenTest, TheWholeWindowStandsAboveTheSideBar)
{
    Game* game = StartMatch({"type=versus\nname=Test Versus", ""}, Player::TYPE_LOCAL_USER, Player::TYPE_CPU);
    ASSERT_TRUE(game);
    IntelScreen* intel = OpenIntel(game);
    ASSERT_TRUE(intel);
    const std::vector<const FrameWidget*> frames = CollectWidgets<FrameWidget>(intel);
    // The window is expected to have exactly one frame, and the bounds below are measured against
    // it.
    ASSERT_EQ(1u, frames.size());
    const Box frame = BoxOf(frames.front());
    const int above = 768 - mView->GetSideBarWidget()->GetSizeY();
    EXPECT_GE(frame.y, 0);
    EXPECT_LE(frame.y + frame.h, above);
    EXPECT_GE(frame.x, 0);
    EXPECT_LE(frame.x + frame.w, 1024);

    // The frame's edges are 8 pixels thick.
    const int edge = 8;
    // True when the widget's box lies within the frame less its 8-pixel edge on every side.
    auto inside = [&](const Widget* widget) {
        const Box box = BoxOf(widget);
        return box.x >= frame.x + edge && box.y >= frame.y + edge && box.x + box.w <= frame.x + frame.w - edge &&
               box.y + box.h <= frame.y + frame.h - edge;
    };
    std::vector<const Widget*> contents = {intel->GetScrollBar(), intel->GetCloseButton()};
    for (const ImageWidget* flag : CollectWidgets<ImageWidget>(intel))
        contents.push_back(flag);
    // The longest labels ("Flamethrowers", "Transport Ships") show before
    // the table scrolls.
    for (int row = 0; row < IntelScreen::VISIBLE_ROW_COUNT; ++row)
    {
        for (int column = 0; column < IntelScreen::COLUMN_COUNT; ++column)
            EXPECT_TRUE(inside(intel->GetCellWidget(row, column))) << row << "," << column;
        const Box label = BoxOf(intel->GetCellWidget(row, 0));
        // The label's right edge must lie strictly left of where the value column starts on the
        // same row.
        EXPECT_LT(label.x + label.w, intel->GetCellWidget(row, 1)->GetX()) << intel->GetCellWidget(row, 0)->GetText();
    }
    for (const Widget* widget : contents)
        EXPECT_TRUE(inside(widget)) << BoxOf(widget).x << "," << BoxOf(widget).y;
    Shoot("battle-intel-whole");
}
