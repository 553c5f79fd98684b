#pragma once

#include "game/game_types.h"
#include "game_view/game_view_state.h"
#include "gui/widgets/button_widget_listener.h"
#include "gui/widgets/popup_widget_listener.h"

#include <vector>

class ImageButtonWidget;

namespace GameViewStates
{
    // The battle screen as a map editor: the side bar and the fog go, a tool
    // bar (paint, erase, eyedropper, save, exit) sits at the top left and a
    // palette of terrains, units and sides at the top right. Terrain and
    // building owners are painted straight into the map, the one change of
    // a match made outside its commands (never in a network match); units
    // are placed and removed by commands. A right click picks up what lies
    // under the pointer; `m` copies the left half onto the right, turned
    // and with the sides swapped; Escape hides the tools. Saving writes the
    // map file and keeps editing; exit plays the match from where it is.
    class Editor : public GameViewState, public ButtonWidgetListener, public PopupWidgetListener
    {
    public:
        enum Tool
        {
            TOOL_PAINT = 0,
            TOOL_ERASE = 1,
            TOOL_EYEDROPPER = 2,
            // Actions, never the tool.
            TOOL_SAVE = 3,
            TOOL_EXIT = 4,
            TOOL_COUNT = 5
        };

        enum PaletteMode
        {
            PALETTE_TERRAIN = 0,
            PALETTE_UNIT = 1
        };

        explicit Editor(GameView* gameView);

        // The tools and the map change only with input.
        bool IsOnlyAnimating() const override { return true; }
        bool OnMouseMove(int x, int y) override;
        bool OnMouseButtonDown(MouseButton button, int x, int y) override;
        bool OnMouseButtonUp(MouseButton button, int x, int y) override;
        bool OnKeyDown(int key, char ascii) override;
        void OnEnter() override;
        void OnExit() override;
        void ButtonWidget_Activated(ButtonWidget* button) override;
        void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;

        // The left half of the map onto the right half, turned by 180
        // degrees, each building's side swapped; units stay.
        void MirrorLeftOnRight();
        // The right half of the top onto the left half of the bottom, the
        // same way; bound to no key.
        void MirrorTopRightOnBottomLeft();

        Tool GetTool() const { return mTool; }
        PaletteMode GetPaletteMode() const { return mPaletteMode; }
        TerrainType GetTerrain() const { return mTerrain; }
        UnitType GetUnitType() const { return mUnitType; }
        Team GetTeam() const { return mTeam; }
        const GroupWidget* GetToolBar() const { return mToolBar; }
        const GroupWidget* GetPalette() const { return mPalette; }
        const ImageButtonWidget* GetToolButton(Tool tool) const { return mToolButtons[tool]; }
        const ImageButtonWidget* GetTerrainButton(TerrainType terrain) const { return mTerrainButtons[terrain]; }
        const ImageButtonWidget* GetUnitButton(UnitType unitType) const { return mUnitButtons[unitType]; }
        const ImageButtonWidget* GetTeamButton(Team team) const { return mTeamButtons[team]; }

    private:
        void BuildToolBar();
        void BuildPalette();
        ImageButtonWidget* MakeButton(const char* image);
        bool IsToolButton(const ButtonWidget* button, Tool& tool) const;
        bool IsTerrainButton(const ButtonWidget* button, TerrainType& terrain) const;
        bool IsUnitButton(const ButtonWidget* button, UnitType& unitType) const;
        bool IsTeamButton(const ButtonWidget* button, Team& team) const;
        void RefreshToolbar();
        void RefreshPalette();
        // A left press on the map with the current tool.
        void UseTool(int tileX, int tileY);
        // Terrain and owner straight into the map, and the view shows the
        // tile's side as its first owner too.
        void PaintTile(int tileX, int tileY, TerrainType terrain, Team team);
        void PickUp(int tileX, int tileY);
        void SaveMap();
        // Both mirrorings: `to` takes the terrain of `from` and its
        // opposite side.
        void CopyTurned(int fromX, int fromY, int toX, int toY);

        Tool mTool;
        PaletteMode mPaletteMode;
        TerrainType mTerrain;
        UnitType mUnitType;
        Team mTeam;
        GroupWidget* mToolBar;
        std::vector<ImageButtonWidget*> mToolButtons;
        GroupWidget* mPalette;
        std::vector<ImageButtonWidget*> mTerrainButtons;
        std::vector<ImageButtonWidget*> mUnitButtons;
        std::vector<ImageButtonWidget*> mTeamButtons;
        bool mPainting;
    };
}
