/*
 * Shows and clears the Ctrl-held attack-range marks on the map view, and tells the owning state
 * when they are gone. Update drives it once a frame. On the first frame with Ctrl, every mark is
 * cleared and the marks are drawn for the pointer. On later frames, Show redraws only when the
 * pointed unit changes. mShownUnitId holds the unit whose range is drawn, or INVALID_UNIT_ID while
 * the all-units view or nothing is drawn; it is what lets Show skip a redraw.
 */
#include "game_view/states/attack_range_display.h"

#include "game/game.h"
#include "game/map.h"
#include "game/tile_list.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "gui/widgets/input_state.h"
#include "input/mouse.h"

AttackRangeDisplay::AttackRangeDisplay(GameView* gameView)
    : mGameView(gameView), mShown(false), mShownUnitId(INVALID_UNIT_ID)
{
}

bool AttackRangeDisplay::Update()
{
    // Ctrl counts only on a local user's turn. On another team's turn, the display drops out as if
    // Ctrl were let go.
    if (IsCtrlDown() && mGameView->GetGame().IsCurrentTeamLocalUser())
    {
        // The mouse snapshot is taken after the frame's events: it holds
        // where the pointer is now, also when the side bar or the lesson
        // panel kept the moves from the state, and the ranges follow the
        // tile under it also while the camera scrolls.
        if (mShown)
        {
            const Mouse* mouse = Mouse::GetSingleton();
            Show(mouse->GetX(), mouse->GetY(), false);
        }
        else
        {
            mShown = true;
            ShowAnew();
        }
        return false;
    }
    // True only on the first frame without Ctrl after the ranges were shown; later frames find
    // mShown false and return false.
    if (!mShown)
        return false;
    mShown = false;
    mShownUnitId = INVALID_UNIT_ID;
    return true;
}

void AttackRangeDisplay::Refresh()
{
    if (mShown)
        ShowAnew();
}

void AttackRangeDisplay::ShowAnew()
{
    // Reset because the marks are cleared just below, so Show must draw again even when the
    // pointer is on the same unit.
    mShownUnitId = INVALID_UNIT_ID;
    mGameView->GetMapView()->ClearAllActionIndicators();
    const Mouse* mouse = Mouse::GetSingleton();
    Show(mouse->GetX(), mouse->GetY(), true);
}

void AttackRangeDisplay::Show(int x, int y, bool force)
{
    const Game& game = mGameView->GetGame();
    MapView* mapView = mGameView->GetMapView();
    const Team viewTeam = mGameView->GetViewTeam();
    int tileX = 0;
    int tileY = 0;
    if (mapView->PickPointed(x, y, tileX, tileY))
    {
        mGameView->GetSideBarWidget()->ShowTerrainInfo(tileX, tileY);
        const Unit* unit = game.GetUnit(tileX, tileY);
        // A unit under fog for the view team is treated like an empty tile, so its reach is not
        // shown.
        if (unit && !game.IsInFogOfWar(tileX, tileY, viewTeam))
        {
            // Pointer still on the same unit: the marks stay, and the tile list is not rebuilt
            // each frame.
            if (unit->GetUnitId() != mShownUnitId)
            {
                mShownUnitId = unit->GetUnitId();
                mapView->ClearAllActionIndicators();
                TileList tiles;
                game.GetListOfTilesThatUnitCanPotentiallyAttack(unit, tiles, false);
                for (const Tile& tile : tiles)
                    mapView->SetActionIndicator(tile.x, tile.y, MapView::ACTION_INDICATOR_ATTACK_RANGE);
                mapView->SetActionIndicator(tileX, tileY, MapView::ACTION_INDICATOR_ATTACK_RANGE_ORIGIN);
            }
            return;
        }
    }
    // The all-units view is already up (no unit id) and nothing forces a redraw. For example,
    // moving from unit A to an empty tile redraws once, because mShownUnitId holds A's id; the
    // next empty tile is skipped.
    if (mShownUnitId == INVALID_UNIT_ID && !force)
        return;
    mShownUnitId = INVALID_UNIT_ID;
    mapView->ClearAllActionIndicators();
    const Map* map = game.GetMap();
    // Every visible unit of any team gets the origin mark, whoever owns it.
    for (int y = 0; y < map->GetTileCountY(); ++y)
    {
        for (int x = 0; x < map->GetTileCountX(); ++x)
        {
            if (game.GetUnit(x, y) && !game.IsInFogOfWar(x, y, viewTeam))
                mapView->SetActionIndicator(x, y, MapView::ACTION_INDICATOR_ATTACK_RANGE_ORIGIN);
        }
    }
}
