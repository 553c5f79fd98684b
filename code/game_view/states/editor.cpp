/*
 * Runs the map editor as a game view state. OnEnter hides the side bar and the fog of war and
 * builds two button groups: a tool bar at the top left, and a palette of terrain, unit and team
 * buttons at the top right, each reporting to this state. ButtonWidget_Activated maps a pressed
 * button back to a tool, terrain, unit type or team by its position in the matching vector.
 * RefreshToolbar and RefreshPalette then mark the current choices as stuck down. Map clicks apply
 * the current tool: terrain goes through the game view's terrain painter, and units are created or
 * destroyed through game commands.
 */
#include "game_view/states/editor.h"

#include "game/game.h"
#include "game/map.h"
#include "game/team.h"
#include "game/terrain_painter.h"
#include "game/unit.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/turn_in_progress.h"
#include "gui/gui.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/popup_widget.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"

#include <algorithm>

namespace
{
    // Pixel gaps. Tool icons are 8 apart and both groups sit 8 from the screen edges. Palette
    // buttons touch, three to a row, with 16 extra above the team buttons.
    const int toolIconSpacing = 8;
    const int columnCount = 3;
    const int spacingBeforeTeamButtons = 16;
    const int paletteIconSpacing = 0;
    // The palette is laid out for buttons of this width.
    const int paletteIconWidth = 64;


    // A button's position in mToolButtons is cast to Tool, so entry i is the icon of tool value i.
    const char* const TOOL_IMAGES[GameViewStates::Editor::TOOL_COUNT] = {
        "data/gui/editor/paint_icon.png", "data/gui/editor/erase_icon.png", "data/gui/editor/eyedropper_icon.png",
        "data/gui/editor/save_icon.png", "data/gui/editor/exit_icon.png"};
    // Entry i is the button for TerrainType value i, through the same position-to-enum cast.
    const char* const TERRAIN_IMAGES[TERRAIN_TYPE_COUNT] = {
        "data/gui/editor/grass.png",    "data/gui/editor/forest.png",       "data/gui/editor/mountains.png",
        "data/gui/editor/river.png",    "data/gui/editor/lake.png",         "data/gui/editor/road.png",
        "data/gui/editor/city.png",     "data/gui/editor/factory.png",      "data/gui/editor/capital_city.png",
        "data/gui/editor/airport.png",  "data/gui/editor/seaport.png",      "data/gui/editor/bridge.png"};
    // Entry i is the button for Team value i, the cast used by FindButton and RefreshPalette.
    const char* const TEAM_IMAGES[] = {"data/gui/editor/allies_icon.png", "data/gui/editor/axis_icon.png",
                                       "data/gui/editor/neutral_icon.png"};

    // Rows of three buttons from (0, 0) on, continuing at the point given.
    class PaletteLayout
    {
    public:
        // Places buttons left to right and wraps after columnCount of them. For example, with
        // 64-pixel square buttons, the fourth lands at (0, 64).
        void Place(ImageButtonWidget* button)
        {
            button->SetX(mX);
            button->SetY(mY);
            mX += button->GetSizeX() + paletteIconSpacing;
            if (++mInRow == columnCount)
                EndRow(button->GetSizeY());
        }
        // The row height comes from the last button placed.
        void EndRow(int height)
        {
            mX = 0;
            mY += height + paletteIconSpacing;
            mInRow = 0;
        }
        // Adds vertical space without touching the column or the count in the row.
        void Skip(int height) { mY += height; }

    private:
        int mX = 0;
        int mY = 0;
        int mInRow = 0;
    };

    // Writes the button's position in the vector, cast to T, and returns true. Returns false if
    // the button is not there. T is an enum whose values follow the vector's order.
    template <typename T>
    bool FindButton(const std::vector<ImageButtonWidget*>& buttons, const ButtonWidget* button, T& index)
    {
        auto found = std::find(buttons.begin(), buttons.end(), button);
        if (found == buttons.end())
            return false;
        index = static_cast<T>(found - buttons.begin());
        return true;
    }
}

namespace GameViewStates
{
    Editor::Editor(GameView* gameView)
        : GameViewState(gameView), mTool(TOOL_PAINT), mPaletteMode(PALETTE_TERRAIN), mTerrain(TERRAIN_TYPE_GRASS),
          mUnitType(UNIT_TYPE_INFANTRY), mTeam(TEAM_ALLIES), mToolBar(nullptr), mPalette(nullptr), mPainting(false)
    {
    }

    void Editor::OnEnter()
    {
        // OnExit makes the side bar visible again.
        mGameView->GetSideBarWidget()->SetVisible(false);
        BuildToolBar();
        BuildPalette();
        // Run after building, because both refreshes index the button vectors.
        RefreshToolbar();
        RefreshPalette();
        mGameView->GetMapView()->HideFogOfWar();
        // The turn banner before the editor hid the pointer and stopped the
        // scrolling; the user edits with both.
        Gui::GetSingleton()->ShowMousePointer(true);
        mGameView->SetScrollingEnabled(true);
    }

    void Editor::OnExit()
    {
        mGameView->GetSideBarWidget()->SetVisible(true);
        mGameView->GetMapView()->ClearAllActionIndicators();
        mGameView->GetMapView()->ShowFogOfWar();
    }

    ImageButtonWidget* Editor::MakeButton(const char* image)
    {
        ImageButtonWidget* button =
            new ImageButtonWidget(0, 0, RenderSys::GetSingleton()->GetImageManager()->GetImage(image));
        button->SetListener(this);
        return button;
    }

    void Editor::BuildToolBar()
    {
        mToolBar = new GroupWidget(0, 0);
        int x = 0;
        for (const char* image : TOOL_IMAGES)
        {
            ImageButtonWidget* button = MakeButton(image);
            button->SetX(x);
            x += button->GetSizeX() + toolIconSpacing;
            mToolBar->AddChild(button, ADD_AT_END);
            mToolButtons.push_back(button);
        }
        mToolBar->SnapToChildren();
        mToolBar->SetX(toolIconSpacing);
        mToolBar->SetY(toolIconSpacing);
        AddChild(mToolBar, ADD_AT_END);
    }

    void Editor::BuildPalette()
    {
        mPalette = new GroupWidget(0, 0);
        PaletteLayout layout;
        for (const char* image : TERRAIN_IMAGES)
        {
            ImageButtonWidget* button = MakeButton(image);
            layout.Place(button);
            mPalette->AddChild(button, ADD_AT_END);
            mTerrainButtons.push_back(button);
        }
        for (int unitType = 0; unitType < UNIT_TYPE_COUNT; ++unitType)
        {
            ImageButtonWidget* button = MakeButton(Unit::GetUnitIconFilename(static_cast<UnitType>(unitType)));
            layout.Place(button);
            mPalette->AddChild(button, ADD_AT_END);
            mUnitButtons.push_back(button);
        }
        layout.Skip(spacingBeforeTeamButtons);
        for (const char* image : TEAM_IMAGES)
        {
            ImageButtonWidget* button = MakeButton(image);
            layout.Place(button);
            mPalette->AddChild(button, ADD_AT_END);
            mTeamButtons.push_back(button);
        }
        mPalette->SnapToChildren();
        // Right-aligned by the laid-out width: three 64-pixel columns plus the 8-pixel margin. On
        // a 1024 screen, x = 1024 - 192 - 8 = 824.
        mPalette->SetX(RenderSys::GetSingleton()->GetScreenSizeX() - columnCount * paletteIconWidth -
                       toolIconSpacing);
        mPalette->SetY(toolIconSpacing);
        AddChild(mPalette, ADD_AT_END);
    }

    bool Editor::IsToolButton(const ButtonWidget* button, Tool& tool) const
    {
        return FindButton(mToolButtons, button, tool);
    }

    bool Editor::IsTerrainButton(const ButtonWidget* button, TerrainType& terrain) const
    {
        return FindButton(mTerrainButtons, button, terrain);
    }

    bool Editor::IsUnitButton(const ButtonWidget* button, UnitType& unitType) const
    {
        return FindButton(mUnitButtons, button, unitType);
    }

    bool Editor::IsTeamButton(const ButtonWidget* button, Team& team) const
    {
        return FindButton(mTeamButtons, button, team);
    }

    void Editor::RefreshToolbar()
    {
        for (ImageButtonWidget* button : mToolButtons)
            button->SetStuckDown(false);
        // mTool indexes the vector directly. Save and exit are never stored in mTool, so it always
        // names a tool that stays selected.
        mToolButtons[mTool]->SetStuckDown(true);
    }

    void Editor::RefreshPalette()
    {
        ASSERT(mPaletteMode == PALETTE_TERRAIN || mPaletteMode == PALETTE_UNIT);
        for (ImageButtonWidget* button : mTerrainButtons)
            button->SetStuckDown(false);
        for (ImageButtonWidget* button : mUnitButtons)
            button->SetStuckDown(false);
        // By palette mode, either the terrain or the unit choice is marked; each team button is
        // down exactly when its index, cast to Team, equals mTeam.
        if (mPaletteMode == PALETTE_TERRAIN)
            mTerrainButtons[mTerrain]->SetStuckDown(true);
        else
            mUnitButtons[mUnitType]->SetStuckDown(true);
        for (size_t team = 0; team < mTeamButtons.size(); ++team)
            mTeamButtons[team]->SetStuckDown(static_cast<Team>(team) == mTeam);
    }

    // The defaults only seed the out-parameters. The chain of tests decides which group the button
    // belongs to, and a button in none of them is ignored.
    void Editor::ButtonWidget_Activated(ButtonWidget* button)
    {
        Tool tool = TOOL_PAINT;
        TerrainType terrain = TERRAIN_TYPE_GRASS;
        UnitType unitType = UNIT_TYPE_INFANTRY;
        Team team = TEAM_NOBODY;
        if (IsToolButton(button, tool))
        {
            if (tool == TOOL_SAVE)
            {
                SaveMap();
            }
            else if (tool == TOOL_EXIT)
            {
                // OnExit then restores the side bar and the fog, and clears the indicators.
                mGameView->SetState(new TurnInProgress(mGameView));
            }
            else
            {
                mTool = tool;
                RefreshToolbar();
            }
        }
        else if (IsTerrainButton(button, terrain))
        {
            mPaletteMode = PALETTE_TERRAIN;
            mTerrain = terrain;
            RefreshPalette();
        }
        else if (IsUnitButton(button, unitType))
        {
            mPaletteMode = PALETTE_UNIT;
            mUnitType = unitType;
            // Every unit belongs to a side.
            if (mTeam == TEAM_NOBODY)
                mTeam = TEAM_ALLIES;
            RefreshPalette();
        }
        else if (IsTeamButton(button, team))
        {
            // Units cannot be placed for TEAM_NOBODY, so that team button does nothing in unit
            // mode.
            if (mPaletteMode == PALETTE_UNIT && team == TEAM_NOBODY)
                return;
            mTeam = team;
            RefreshPalette();
        }
    }

    bool Editor::OnMouseButtonDown(MouseButton button, int x, int y)
    {
        // While painting, a left press skips the widgets, so a drag keeps painting under the tool
        // bar and palette. Otherwise a widget that takes the press wins. Presses off the map do
        // nothing.
        if (!(button == MOUSE_BUTTON_LEFT && mPainting) && GameViewState::OnMouseButtonDown(button, x, y))
            return true;
        int tileX = 0;
        int tileY = 0;
        if (!mGameView->GetMapView()->Pick(x, y, tileX, tileY))
            return false;
        switch (button)
        {
        case MOUSE_BUTTON_LEFT:
            UseTool(tileX, tileY);
            return true;
        case MOUSE_BUTTON_RIGHT:
            // Picks up what is under the pointer; over a button that lies
            // over the map, the press reaches the button instead.
            mTool = TOOL_EYEDROPPER;
            RefreshToolbar();
            // The left-button call runs PickUp through UseTool, which switches back to the paint
            // tool. A right click therefore leaves painting selected with the picked choice.
            return OnMouseButtonDown(MOUSE_BUTTON_LEFT, x, y);
        case MOUSE_BUTTON_MIDDLE:
            break;
        }
        return false;
    }

    void Editor::UseTool(int tileX, int tileY)
    {
        const Game& game = mGameView->GetGame();
        const Unit* unit = game.GetUnit(tileX, tileY);
        switch (mTool)
        {
        case TOOL_PAINT:
            ASSERT(mPaletteMode == PALETTE_TERRAIN || mPaletteMode == PALETTE_UNIT);
            if (mPaletteMode == PALETTE_TERRAIN)
            {
                // Only terrain starts a drag; units are placed one per click.
                mPainting = true;
                PaintTile(tileX, tileY, mTerrain, mTeam);
            }
            else
            {
                // The match first removes a unit standing there.
                mGameView->GetGameControl().AddCommand(GameCommand::CreateUnit(mUnitType, mTeam, tileX, tileY));
            }
            break;
        case TOOL_ERASE:
            // Not counted as a loss: a side left without units ends nothing.
            if (unit)
                mGameView->GetGameControl().AddCommand(GameCommand::DestroyUnit(unit->GetUnitId(), false));
            break;
        case TOOL_EYEDROPPER:
            PickUp(tileX, tileY);
            break;
        default:
            break;
        }
    }

    void Editor::PaintTile(int tileX, int tileY, TerrainType terrain, Team team)
    {
        TerrainPainter painter = mGameView->GetTerrainPainter();
        painter.SetTerrainType(tileX, tileY, terrain);
        painter.SetOwner(tileX, tileY, team);
        // The map view gets the owner the map now holds, read back after painting, not the
        // requested team.
        mGameView->GetMapView()->SetOwner(tileX, tileY, mGameView->GetGame().GetMap()->GetOwner(tileX, tileY), true);
    }

    // Takes a standing unit's type and team, or else the tile's terrain with no owner. Then it
    // selects painting with that choice.
    void Editor::PickUp(int tileX, int tileY)
    {
        const Game& game = mGameView->GetGame();
        if (const Unit* unit = game.GetUnit(tileX, tileY))
        {
            mPaletteMode = PALETTE_UNIT;
            mUnitType = unit->GetUnitType();
            mTeam = unit->GetTeam();
        }
        else
        {
            mPaletteMode = PALETTE_TERRAIN;
            mTerrain = game.GetMap()->GetTerrainType(tileX, tileY);
            mTeam = TEAM_NOBODY;
        }
        RefreshPalette();
        mTool = TOOL_PAINT;
        RefreshToolbar();
    }

    bool Editor::OnMouseMove(int x, int y)
    {
        // Terrain is painted tile by tile along a drag, under the tools too.
        if (mPainting)
            OnMouseButtonDown(MOUSE_BUTTON_LEFT, x, y);
        return GameViewState::OnMouseMove(x, y);
    }

    bool Editor::OnMouseButtonUp(MouseButton button, int x, int y)
    {
        const bool handled = GameViewState::OnMouseButtonUp(button, x, y);
        // Painting stops on any left release, also one that a widget handled.
        if (button == MOUSE_BUTTON_LEFT)
            mPainting = false;
        return handled;
    }

    bool Editor::OnKeyDown(int key, char ascii)
    {
        if (key == SDLK_ESCAPE)
        {
            // Toggles both groups, disabling them while hidden so hidden buttons take no presses.
            for (GroupWidget* group : {mToolBar, mPalette})
            {
                const bool show = !group->IsVisible();
                group->SetVisible(show);
                group->SetDisabled(!show);
            }
            return true;
        }
        if (key == SDLK_m)
            MirrorLeftOnRight();
        return GameViewState::OnKeyDown(key, ascii);
    }

    void Editor::CopyTurned(int fromX, int fromY, int toX, int toY)
    {
        const Map* map = mGameView->GetGame().GetMap();
        // Copies the terrain and gives the tile to the side opposite its source tile's owner.
        PaintTile(toX, toY, map->GetTerrainType(fromX, fromY), GetOppositeTeam(map->GetOwner(fromX, fromY)));
    }

    void Editor::MirrorLeftOnRight()
    {
        // Writes each left-half tile to its twin turned by 180 degrees. On a 10 by 8 map, (2, 1)
        // goes to (7, 6). With an odd width the middle column stays as it is.
        const Map* map = mGameView->GetGame().GetMap();
        const int width = map->GetTileCountX();
        const int height = map->GetTileCountY();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width / 2; ++x)
                CopyTurned(x, y, width - 1 - x, height - 1 - y);
    }

    void Editor::MirrorTopRightOnBottomLeft()
    {
        // Reads the right half and writes the left, turned by 180 degrees. On a 10 by 8 map, (7,
        // 1) goes to (2, 6).
        const Map* map = mGameView->GetGame().GetMap();
        const int width = map->GetTileCountX();
        const int height = map->GetTileCountY();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width / 2; ++x)
                CopyTurned(width - 1 - x, y, x, height - 1 - y);
    }

    void Editor::SaveMap()
    {
        // Returns at once if saving succeeds; otherwise it shows a popup with one "Ok" item.
        if (mGameView->GetTerrainPainter().SaveMap())
            return;
        const std::vector<PopupWidget::Item> items = {PopupWidget::Item("Ok", 0, 0)};
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(
            new PopupWidget("The map could not be saved.", items, this), ADD_AT_END);
        // The editor stays disabled until PopupWidget_ItemActivated removes the popup.
        SetDisabled(true);
    }

    void Editor::PopupWidget_ItemActivated(PopupWidget* popup, int)
    {
        // Any item closes the popup and enables the editor again.
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(popup, true);
        SetDisabled(false);
    }
}
