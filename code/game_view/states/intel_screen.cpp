/*
 * Builds and runs the intel table. The constructor lays out a fixed grid of text widgets for
 * fifteen rows, a scroll bar, the two sides' flags, a frame and a close button. FillCells then
 * computes the text of all 21 rows into mCells, once. Refresh copies the window of mCells that
 * starts at mScrollOffset into the widgets, so scrolling only moves the offset and recopies text.
 * The layout is fixed from placeholder text, so the real strings move nothing.
 */
#include "ai/unit_counter.h"
#include "game/game.h"
#include "game/map.h"
#include "game/player.h"
#include "game_view/format_money_string.h"
#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/intel_screen.h"
#include "game_view/states/pause_menu.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"

namespace
{
    // Left edge of each column inside the table: labels at 0, then the two sides' values; the
    // flags reuse the two value columns' edges.
    const int COLUMN_X[GameViewStates::IntelScreen::COLUMN_COUNT] = {0, 300, 500};
    const int SCROLL_BAR_X = 700;
    const int FIRST_UNIT_ROW = 7;
    // The income shown is cities times this, so 4 cities read as the money string of 4000; it
    // comes from the city count, not from the player.
    const int INCOME_PER_CITY = 1000;
    // Fifteen rows, the flags above them and the frame round them stand
    // whole above the side bar only in a face whose line is at most 37
    // pixels high; the typewriter face's line is 40 pixels at 30 points,
    // 35 at 26, which leaves the frame 21 pixels clear of the screen's top
    // and of the bar.
    const int ROW_POINT_SIZE = 26;

    // The unit rows, in table order; the machine gun has none.
    struct UnitRow
    {
        const char* label;
        UnitType type;
    };
    // Fourteen entries, which with the seven rows before FIRST_UNIT_ROW make ROW_COUNT's 21;
    // adding a row needs a larger ROW_COUNT, or SetCell's assertion fires.
    const UnitRow UNIT_ROWS[] = {
        {"Infantry", UNIT_TYPE_INFANTRY},
        {"Tanks", UNIT_TYPE_TANK},
        {"Artillery", UNIT_TYPE_ARTILLERY},
        {"Snipers", UNIT_TYPE_SNIPER},
        {"Trucks", UNIT_TYPE_TRUCK},
        {"Flamethrowers", UNIT_TYPE_FLAMETHROWER},
        {"Anti-air", UNIT_TYPE_ANTI_AIR},
        {"Transport Ships", UNIT_TYPE_TRANSPORT_SHIP},
        {"Cruisers", UNIT_TYPE_CRUISER},
        {"Torpedo Boats", UNIT_TYPE_TORPEDO_BOAT},
        {"Battleships", UNIT_TYPE_BATTLESHIP},
        {"Fighters", UNIT_TYPE_FIGHTER},
        {"Bombers", UNIT_TYPE_BOMBER},
        {"Zeppelins", UNIT_TYPE_ZEPPELIN},
    };
}

namespace GameViewStates
{
    IntelScreen::IntelScreen(GameView* gameView)
        : GameViewState(gameView), mCellWidgets(), mScrollOffset(0), mScrollBar(nullptr), mCloseButton(nullptr)
    {
        RenderSys* renderSys = RenderSys::GetSingleton();
        ImageManager* images = renderSys->GetImageManager();
        const Font* font = renderSys->GetFontManager()->GetFont("typewriter", ROW_POINT_SIZE);
        const int lineHeight = font->GetHeight();

        // The table starts at the origin and is moved only once all its children are in, since
        // SnapToChildren sizes it from them.
        GroupWidget* table = new GroupWidget(0, 0);
        AddChild(table, ADD_AT_END);
        for (int row = 0; row < VISIBLE_ROW_COUNT; ++row)
        {
            for (int column = 0; column < COLUMN_COUNT; ++column)
            {
                // The placeholder only gives the cell a size for the layout.
                mCellWidgets[row][column] = new TextWidget(COLUMN_X[column], lineHeight * row, "XXXXXXXX", font);
                table->AddChild(mCellWidgets[row][column], ADD_AT_END);
            }
        }
        // First snap: the table is now as high as the fifteen rows, and the scroll bar takes that
        // height as its length.
        table->SnapToChildren();

        // The bar's range is 0 to ROW_COUNT - VISIBLE_ROW_COUNT, that is 0 to 6, one step per row.
        mScrollBar = VerticalScrollBarWidget::Create(SCROLL_BAR_X, table->GetY(), table->GetSizeY(),
                                                     ROW_COUNT - VISIBLE_ROW_COUNT, "data/gui/scrollbars/test2");
        mScrollBar->SetListener(this);
        table->AddChild(mScrollBar, ADD_AT_END);

        // Each side's flag 5 pixels above its column.
        const char* flags[] = {"data/gui/allies.png", "data/gui/central.png"};
        for (int team = 0; team < TEAM_COUNT; ++team)
        {
            ImageWidget* flag = new ImageWidget(COLUMN_X[team + 1], 0, images->GetImage(flags[team]), 1.0f, 1.0f,
                                                1.0f, 1.0f);
            // The negative Y puts the flag above row 0, with its bottom 5 pixels over the first
            // line.
            flag->SetY(-5 - flag->GetSizeY());
            table->AddChild(flag, ADD_AT_END);
        }
        // The second snap takes in the flags above the rows, so the centring below uses the full
        // height.
        table->SnapToChildren();

        // Centred over the part of the screen that the side bar leaves.
        const int sideBarHeight = mGameView->GetSideBarWidget()->GetSizeY();
        table->SetX((renderSys->GetScreenSizeX() - table->GetSizeX()) / 2);
        // For example, a 768-pixel screen, a 120-pixel side bar and a 500-pixel table give a top
        // of (768 - 120 - 500) / 2 = 74.
        table->SetY((renderSys->GetScreenSizeY() - sideBarHeight - table->GetSizeY()) / 2);

        FrameWidget* frame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
        frame->Frame(table, 20, 10);
        AddChild(frame, ADD_AT_FRONT);

        mCloseButton = new ImageButtonWidget(0, 0, images->GetImage("data/gui/close.png"));
        mCloseButton->SetTooltip("Close");
        mCloseButton->SetListener(this);
        // 27 is the Escape key's code, so Escape closes the screen like a click.
        mCloseButton->SetKeyboardShortcut(27, false, false, false);
        // Placed from the frame rather than the table, so it has to come after Frame(): 16 pixels
        // in from the frame's top right corner.
        mCloseButton->SetX(frame->GetX() + frame->GetSizeX() - mCloseButton->GetSizeX() - 16);
        mCloseButton->SetY(frame->GetY() + 16);
        table->AddChild(mCloseButton, ADD_AT_END);

        // FillCells has to run before Refresh, which reads mCells.
        FillCells();
        Refresh();
    }

    void IntelScreen::FillCells()
    {
        const Game& game = mGameView->GetGame();
        const Map* map = game.GetMap();
        const Team viewTeam = mGameView->GetViewTeam();
        const bool fogOfWar = game.GetGameOptions().GetFogOfWar();
        const char* const labels[FIRST_UNIT_ROW] = {"Cities",   "Income",   "Funds",      "Factories",
                                                    "Airports", "Seaports", "Total Units"};
        for (int labelRow = 0; labelRow < FIRST_UNIT_ROW; ++labelRow)
            SetCell(labelRow, 0, labels[labelRow]);
        int row = FIRST_UNIT_ROW;
        for (const UnitRow& unitRow : UNIT_ROWS)
            SetCell(row++, 0, unitRow.label);

        for (int team = 0; team < TEAM_COUNT; ++team)
        {
            const Team side = static_cast<Team>(team);
            // Side 0 fills column 1 and side 1 column 2, matching the flags' order.
            const int column = team + 1;
            // Nobody learns the other side's funds; its army only when it
            // can be seen.
            const bool otherSide = side != viewTeam;
            const int cities = map->GetCityCount(side);
            SetCell(0, column, cities);
            SetCell(1, column, FormatMoneyString(cities * INCOME_PER_CITY));
            // Only the viewing side's own funds are shown; the other side's read "$?" with or
            // without fog.
            SetCell(2, column, otherSide ? "$?" : FormatMoneyString(game.GetPlayer(side)->GetMoney()));
            SetCell(3, column, map->GetBuildingCount(TERRAIN_TYPE_FACTORY, side));
            SetCell(4, column, map->GetBuildingCount(TERRAIN_TYPE_AIRPORT, side));
            SetCell(5, column, map->GetBuildingCount(TERRAIN_TYPE_SEAPORT, side));
            const UnitCounter counter(game, side);
            SetCell(6, column, counter.GetTotal());
            // The unit rows restart at FIRST_UNIT_ROW for each side, in UNIT_ROWS order, so each
            // count sits on its label's row.
            row = FIRST_UNIT_ROW;
            for (const UnitRow& unitRow : UNIT_ROWS)
            {
                // Counts are hidden only for the other side and only under fog.
                if (fogOfWar && otherSide)
                    SetCell(row++, column, "?");
                else
                    SetCell(row++, column, counter.GetCount(unitRow.type));
            }
        }
    }

    void IntelScreen::SetCell(int row, int column, const std::string& text)
    {
        ASSERT(row >= 0 && row < ROW_COUNT && column >= 0 && column < COLUMN_COUNT);
        mCells[row][column] = text;
    }

    void IntelScreen::SetCell(int row, int column, int value)
    {
        SetCell(row, column, std::to_string(value));
    }

    const std::string& IntelScreen::GetCell(int row, int column) const
    {
        ASSERT(row >= 0 && row < ROW_COUNT && column >= 0 && column < COLUMN_COUNT);
        return mCells[row][column];
    }

    void IntelScreen::Refresh()
    {
        // Visible row r shows stored row mScrollOffset + r; at the largest offset, 6, visible row
        // 14 shows row 20, the last unit row.
        for (int row = 0; row < VISIBLE_ROW_COUNT; ++row)
            for (int column = 0; column < COLUMN_COUNT; ++column)
                mCellWidgets[row][column]->SetText(mCells[mScrollOffset + row][column]);
    }

    void IntelScreen::OnEnter()
    {
    }

    void IntelScreen::OnExit()
    {
    }

    void IntelScreen::VerticalScrollBarWidget_ValueChanged(VerticalScrollBarWidget*, int value)
    {
        // Repeats and values outside 0 to 6 are dropped, so mScrollOffset + 14 never goes past the
        // last stored row.
        if (value == mScrollOffset || value < 0 || value > ROW_COUNT - VISIBLE_ROW_COUNT)
            return;
        mScrollOffset = value;
        Refresh();
    }

    void IntelScreen::ButtonWidget_Activated(ButtonWidget* button)
    {
        if (button == mCloseButton)
            Exit();
    }

    void IntelScreen::Exit()
    {
        // Leaving replaces this state with a fresh pause menu.
        mGameView->SetState(new PauseMenu(mGameView, false));
    }
}
