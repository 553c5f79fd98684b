// The map editor on a new map: painted by clicks, mirrored by `m`, saved,
// saved again where nothing can be written, and left for play.
#include "scenario_steps.h"
#include "scenario_values.h"
#include "scripted_player.h"

#include "game/game.h"
#include "game/map.h"
#include "game/team.h"
#include "game/unit.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/editor.h"
#include "gui/gui.h"
#include "gui/widgets/image_button_widget.h"
#include "support/screen/widget_search.h"

#include <filesystem>
#include <system_error>

using GameViewStates::Editor;
using namespace ScenarioValues;

namespace
{
    namespace fs = std::filesystem;

    // Builds the editor scenario as a sequence of named steps on the scripted player: each Step
    // pairs an action with a condition read from the live game or view, while Shoot, WaitFor and
    // Do sit between them in the order written. Each paint chooses its terrain, then a side only
    // if it has an owner, then clicks its tile; later the `m` step checks every paint again
    // through Mirrored. The failed save is staged by moving the saved map aside and putting a
    // folder at its path, so the second save must bring up the error popup.
    const char* const MAP_FILE = "data/missions/new.map";

    Editor* EditorOf(const GameView* view)
    {
        return RestingIn<Editor>(view);
    }

    bool Painted(const Game* game, const Paint& paint)
    {
        // Both terrain and owner must match, so a paint with TEAM_NOBODY only passes on an unowned
        // tile.
        const Map* map = game->GetMap();
        return map->GetTerrainType(paint.tileX, paint.tileY) == paint.terrain &&
               map->GetOwner(paint.tileX, paint.tileY) == paint.team;
    }

    // The tile that `m` turns this one onto shows it, for the other side.
    bool Mirrored(const Game* game, const Paint& paint)
    {
        const Map* map = game->GetMap();
        // Coordinates are flipped from the far edge: with 10 tiles across, tile x 2 lands on 7,
        // and x 0 on 9.
        const int x = map->GetTileCountX() - 1 - paint.tileX;
        const int y = map->GetTileCountY() - 1 - paint.tileY;
        // Unowned tiles stay unowned when mirrored; owned ones belong to the opposite side.
        const Team other = paint.team == TEAM_NOBODY ? TEAM_NOBODY : GetOppositeTeam(paint.team);
        return map->GetTerrainType(x, y) == paint.terrain && map->GetOwner(x, y) == other;
    }
}

void AddEditorSteps(const ScenarioContext& context)
{
    ScriptedPlayer& player = *context.player;
    const GameView* view = context.view;
    const Game* game = context.game;
    // The first shot waits until the editor is up with the pointer shown and the side bar hidden.
    player.WaitFor("the editor", [view] {
        return EditorOf(view) && Gui::GetSingleton()->IsMousePointerVisible() &&
               !view->GetSideBarWidget()->IsVisible();
    });
    player.Shoot("editor");

    for (const Paint& paint : PAINTS)
    {
        const std::string name = "paint " + std::to_string(paint.tileX) + "," + std::to_string(paint.tileY);
        player.Step(name + ": terrain",
                    [&player, view, paint] { player.Click(EditorOf(view)->GetTerrainButton(paint.terrain), "a terrain"); },
                    [view, paint] {
                        return EditorOf(view)->GetPaletteMode() == Editor::PALETTE_TERRAIN &&
                               EditorOf(view)->GetTerrain() == paint.terrain;
                    });
        // Only owned paints click a side button; unowned ones go straight from terrain to tile.
        if (paint.team != TEAM_NOBODY)
        {
            player.Step(name + ": side",
                        [&player, view, paint] { player.Click(EditorOf(view)->GetTeamButton(paint.team), "a side"); },
                        [view, paint] { return EditorOf(view)->GetTeam() == paint.team; });
        }
        player.Step(name, [context, paint] { ClickTile(context, paint.tileX, paint.tileY); },
                    [game, paint] { return Painted(game, paint); });
    }
    // The unit palette replaces the terrain palette before the side and the tile are chosen, and
    // the check reads the unit back by its tile.
    player.Step("a tank", [&player, view] { player.Click(EditorOf(view)->GetUnitButton(UNIT_TYPE_TANK), "the tank"); },
                [view] { return EditorOf(view)->GetPaletteMode() == Editor::PALETTE_UNIT; });
    player.Step("the allies' tank", [&player, view] { player.Click(EditorOf(view)->GetTeamButton(TEAM_ALLIES), "the allies"); },
                [view] { return EditorOf(view)->GetTeam() == TEAM_ALLIES; });
    player.Step("place the tank", [context] { ClickTile(context, TANK_X, TANK_Y); },
                [game] {
                    const Unit* tank = game->GetUnit(TANK_X, TANK_Y);
                    return tank && tank->GetUnitType() == UNIT_TYPE_TANK && tank->GetTeam() == TEAM_ALLIES;
                });
    player.Shoot("editor-painted");

    // One key press must mirror all paints at once; the step passes only when no paint lacks its
    // mirrored tile.
    player.Step("m", [&player] { player.GetInput().Key("m"); },
                [game] {
                    for (const Paint& paint : PAINTS)
                        if (!Mirrored(game, paint))
                            return false;
                    return true;
                });
    player.Shoot("editor-mirrored");

    player.Step("save", [&player, view] { player.Click(EditorOf(view)->GetToolButton(Editor::TOOL_SAVE), "save"); },
                [view] {
                    std::error_code error;
                    // is_regular_file is tested first, and the error_code overload keeps file_size
                    // from throwing.
                    return EditorOf(view) && fs::is_regular_file(MAP_FILE) && fs::file_size(MAP_FILE, error) > 0 &&
                           !FindPopup();
                });
    // The saved map is kept for the test; a folder in its place can't be
    // written over, not even by root.
    player.Do("keep the map", [context] {
        std::error_code error;
        fs::rename(MAP_FILE, ScenarioValues::KEPT_MAP_FILE, error);
        // If the rename or the folder fails, the scenario stops here, since a writable path would
        // let the next save succeed.
        if (error || !fs::create_directory(MAP_FILE, error))
            context.player->Fail("the map file could not be moved aside");
    });
    player.Step("save where nothing can be written",
                [&player, view] { player.Click(EditorOf(view)->GetToolButton(Editor::TOOL_SAVE), "save"); },
                [] { return PopupText() == "The map could not be saved."; });
    player.Shoot("editor-not-saved");
    player.Step("Ok",
                [context] { Answer(context, "Ok"); },
                [view] { return EditorOf(view) && !EditorOf(view)->IsDisabled() && !FindPopup(); });

    // Leaving the editor ends the scenario in the player's own turn.
    player.Step("exit", [&player, view] { player.Click(EditorOf(view)->GetToolButton(Editor::TOOL_EXIT), "exit"); },
                [context] { return InOwnTurn(context); });
    player.Shoot("editor-left");
}
