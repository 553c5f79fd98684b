/*
 * Draws the tile mini map: a black ground, then each tile's terrain, a team-tinted picture over
 * grass for tiles that can be owned, and a flashing marker for the first unit view on the tile,
 * with the camera frame last. The layout is fixed at construction by FitTiles from the map view's
 * tile counts and size. Pictures are looked up by name each time they are drawn, and a missing one
 * is reported and then skipped.
 */
#include "game_view/mini_map_view.h"

#include "game/game.h"
#include "game/map.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/mini_map_frame.h"
#include "game_view/missing_content_log.h"
#include "game_view/terrain_picture_names.h"
#include "game_view/unit_view.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

namespace
{
    const Image* GetPicture(const std::string& name)
    {
        const std::string path = "data/mini_map/" + name + ".png";
        const Image* image = RenderSys::GetSingleton()->GetImageManager()->GetImage(path);
        // The report is made on every failed lookup, so a missing picture is reported each time a
        // tile asks for it.
        if (!image)
            MissingContentLog::Report(path);
        return image;
    }

    void GetTeamColour(Team team, float& r, float& g, float& b)
    {
        // Axis gives red, allies blue and nobody white; any other team gives magenta (1, 0, 1).
        r = team == TEAM_AXIS ? 1.0f : team == TEAM_ALLIES ? 0.0f : 1.0f;
        g = team == TEAM_NOBODY ? 1.0f : 0.0f;
        b = team == TEAM_ALLIES ? 1.0f : team == TEAM_AXIS ? 0.0f : 1.0f;
    }

    void DrawSquare(const Image* image, int x, int y, int size, float r, float g, float b)
    {
        if (!image)
            return;
        image->Render(x, y, x + size, y, x + size, y + size, x, y + size, false, false, r, g, b, 1.0f, false, 0.0f,
                      0.0f, 1.0f, 1.0f);
    }
}

MiniMapView::MiniMapView(GameView* gameView, int sizeX, int sizeY)
    : MiniMapWidget(gameView, sizeX, sizeY,
                    MiniMapLayout::FitTiles(sizeX, sizeY, gameView->GetMapView()->GetTileCountX(),
                                            gameView->GetMapView()->GetTileCountY(),
                                            gameView->GetMapView()->GetSizeX(), gameView->GetMapView()->GetSizeY()))
{
}

void MiniMapView::Render() const
{
    // While hidden, not even the black ground is drawn.
    if (!mShown)
        return;
    MiniMapFrame::FillBlack(GetX(), GetY(), GetSizeX(), GetSizeY());
    const MapView* mapView = mGameView->GetMapView();
    for (int y = 0; y < mapView->GetTileCountY(); ++y)
        for (int x = 0; x < mapView->GetTileCountX(); ++x)
            RenderTile(x, y);
    RenderCameraFrame();
}

void MiniMapView::RenderTile(int tileX, int tileY) const
{
    const MapView* mapView = mGameView->GetMapView();
    const TerrainType terrain = mGameView->GetGame().GetMap()->GetTerrainType(tileX, tileY);
    const int size = mLayout.GetTileSize();
    // Odd rows shift right by half a tile, which uses the half tile FitTiles added to the inner
    // width.
    const int x = GetX() + mLayout.GetOffsetX() + size * tileX + (tileY % 2 != 0 ? size / 2 : 0);
    const int y = GetY() + mLayout.GetOffsetY() + size * tileY;
    // Tiles under fog of war are drawn at half brightness, and that shade also multiplies the team
    // tint.
    const float shade = mapView->GetFogOfWar(tileX, tileY) ? 0.5f : 1.0f;

    const Image* picture = GetPicture(TerrainPictureNames::GetTerrainFolderName(terrain));
    if (Map::CanBeOwned(terrain))
    {
        float r = 1.0f;
        float g = 1.0f;
        float b = 1.0f;
        GetTeamColour(mapView->GetOwner(tileX, tileY), r, g, b);
        // Grass goes down first, so the team-tinted ownable picture is drawn over it.
        DrawSquare(GetPicture(TerrainPictureNames::GetTerrainFolderName(TERRAIN_TYPE_GRASS)), x, y, size, shade,
                   shade, shade);
        DrawSquare(picture, x, y, size, r * shade, g * shade, b * shade);
    }
    else
    {
        DrawSquare(picture, x, y, size, shade, shade, shade);
    }

    const std::vector<UnitView*>& views = mGameView->GetUnitViews(tileX, tileY);
    // Only the first unit view decides whether a marker is drawn and in what colour.
    if (views.empty() || !views.front()->CanBeSeen())
        return;
    float r = 0.7f;
    float g = 0.7f;
    float b = 0.7f;
    // A unit of nobody keeps the grey marker.
    if (views.front()->GetTeam() != TEAM_NOBODY)
        GetTeamColour(views.front()->GetTeam(), r, g, b);
    // Markers drop to half brightness during the flash's dim phase.
    const float flash = mFlash.IsDim() ? 0.5f : 1.0f;
    DrawSquare(GetPicture("unit"), x, y, size, r * flash, g * flash, b * flash);
}
