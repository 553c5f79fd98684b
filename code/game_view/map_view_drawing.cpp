// The drawing half of MapView: terrain pictures and their joins, building
// flags, the ten render passes, owners, capture marks and fog of war.
#include "game_view/map_view.h"

#include "game/game.h"
#include "game/map.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/hex_layout.h"
#include "game_view/map_canvas.h"
#include "game_view/missing_content_log.h"
#include "game_view/screen_map_canvas.h"
#include "game_view/terrain_joins.h"
#include "game_view/terrain_picture_names.h"
#include "game_view/terrain_picture_set.h"
#include "game_view/terrain_variations.h"
#include "game_view/unit_view.h"
#include "gui/widgets/text_widget.h"
#include "rendering/animation.h"
#include "rendering/animation_player.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "rendering/screen_clip.h"
#include "utils/assert.h"
#include "utils/math.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace
{
    // These paths are fixed, unlike the fog and flag pictures, whose paths follow the current
    // terrain folder.
    const char* const GRID_OUTLINE = "data/gui/hex_outline.png";
    const char* const ALLIED_MARKER = "data/mini_map2/allied_unit.png";
    const char* const CENTRAL_MARKER = "data/mini_map2/central_unit.png";
    // A join that no picture covers; its tile shows the plain variation.
    const char* const NO_JOIN = "xxx";

    // The pass in which each terrain is drawn: water and roads first,
    // bridges over them, trees, mountains and buildings with the units.
    int GetLayer(TerrainType terrain)
    {
        // Indexed by TerrainType, so the table's length must match TERRAIN_TYPE_COUNT; terrain
        // given layer 0 is drawn only by the base branch of pass 0.
        static const int layers[TERRAIN_TYPE_COUNT] = {0, 4, 4, 1, 1, 1, 4, 4, 4, 4, 4, 3};
        return layers[terrain];
    }

    // Pass numbers shared by RenderTile and the still-copy code: the still copy covers passes 0 to
    // FOG_PASS, and COST_PASS, the last pass, is drawn on top afterwards.
    const int UNIT_PASS = 4;
    const int GRID_PASS = 2;
    const int INDICATOR_PASS = 3;
    const int FOG_PASS = 8;
    const int COST_PASS = 9;
}

// --- Terrain pictures ----------------------------------------------------------

const TerrainPictureSet& MapView::GetCurrentSet() const
{
    // Decided by mRenderingMini, which Render sets only while a mini drawing runs; every terrain
    // lookup below goes through here.
    return mRenderingMini ? *mTerrainMini : *mTerrain;
}

const char* MapView::GetTerrainFolder() const
{
    // Must name the same root as the set chosen by GetCurrentSet, since the join, shore, mouth,
    // fog and flag paths are all built from it.
    return mRenderingMini ? "data/terrain_mini/" : "data/terrain/";
}

int MapView::GetNumVariations(TerrainType terrain, Team team) const
{
    return GetCurrentSet().GetNumVariations(terrain, team);
}

int MapView::GetVariation(int tileX, int tileY, TerrainType terrain, Team team) const
{
    // The tile's fixed random value and the set's probabilities for this terrain and team go to
    // TerrainVariations::Choose.
    return TerrainVariations::Choose(GetCurrentSet().GetProbabilities(terrain, team),
                                     mTileInfos[GetIndex(tileX, tileY)].mRandomValue);
}

const Image* MapView::GetTerrainImage(int tileX, int tileY, TerrainType terrain, Team team) const
{
    return GetCurrentSet().GetImage(terrain, team, GetVariation(tileX, tileY, terrain, team));
}

void MapView::UpdateTerrainImages(float dt)
{
    // The flag is saved and put back around the updates, so whichever set is in force before the
    // call is still in force after it.
    const bool mini = mRenderingMini;
    mTerrain->Update(dt);
    mTerrainMini->Update(dt);
    mLakeTransitionPlayer->Update(dt);
    mRiverToLakePlayer->Update(dt);
    mRenderingMini = mini;
}

std::string MapView::GetSuffix(int tileX, int tileY, TerrainType a, TerrainType b) const
{
    // The two types are given in pairs, so a road joins toward a bridge as well as toward a road,
    // a river toward a bridge, and a bridge toward a road.
    return TerrainJoins::GetSuffix(TerrainJoins::GetNeighbourMask(*mMap, tileX, tileY, a, b));
}

std::string MapView::GetRoadSuffix(int tileX, int tileY) const
{
    return GetSuffix(tileX, tileY, TERRAIN_TYPE_ROAD, TERRAIN_TYPE_BRIDGE);
}

std::string MapView::GetRiverSuffix(int tileX, int tileY) const
{
    return GetSuffix(tileX, tileY, TERRAIN_TYPE_RIVER, TERRAIN_TYPE_BRIDGE);
}

std::string MapView::GetBridgeSuffix(int tileX, int tileY) const
{
    return GetSuffix(tileX, tileY, TERRAIN_TYPE_BRIDGE, TERRAIN_TYPE_ROAD);
}

const Image* MapView::FindImage(const std::string& path, bool log) const
{
    const Image* image = RenderSys::GetSingleton()->GetImageManager()->GetImage(path);
    if (!image && log)
        MissingContentLog::Report(path);
    return image;
}

const Image* MapView::FindJoinImage(const std::string& path, const std::string& suffix) const
{
    // A NO_JOIN suffix has no picture by design, so a miss on it is not logged.
    return FindImage(path, suffix != NO_JOIN);
}

const Image* MapView::GetRoadTileImage(int tileX, int tileY) const
{
    const std::string suffix = GetRoadSuffix(tileX, tileY);
    // The joined road picture is used first; when none exists, the tile falls back to its plain
    // road variation for the map's owner.
    if (const Image* image = FindJoinImage(TerrainPictureNames::GetRoad(GetTerrainFolder(), suffix), suffix))
        return image;
    return GetTerrainImage(tileX, tileY, TERRAIN_TYPE_ROAD, mMap->GetOwner(tileX, tileY));
}

void MapView::RenderTerrainImage(const Image* image, int tileX, int tileY, bool flipX, bool flipY,
                                 MapCanvas& canvas) const
{
    if (!image)
        return;
    int x = 0;
    int y = 0;
    GetTileCenterScreenCoords(tileX, tileY, x, y);
    // Centres the picture on the tile, rounding half an odd size up: an 85 px tall picture starts
    // 43 px above the centre, and a 78 px wide one starts 39 px left of it.
    canvas.DrawImage(*image, x - (image->GetSizeX() + 1) / 2, y - (image->GetSizeY() + 1) / 2, flipX, flipY, 1.0f,
                      1.0f, 1.0f, 1.0f);
}

void MapView::RenderRoadTile(int tileX, int tileY, MapCanvas& canvas) const
{
    RenderTerrainImage(GetRoadTileImage(tileX, tileY), tileX, tileY, false, false, canvas);
}

void MapView::RenderRiverTile(int tileX, int tileY, MapCanvas& canvas) const
{
    const TerrainPictureSet& set = GetCurrentSet();
    const int variation = GetVariation(tileX, tileY, TERRAIN_TYPE_RIVER, TEAM_NOBODY);
    const std::string suffix = GetRiverSuffix(tileX, tileY);
    const std::string& frame = set.GetFrameName(TERRAIN_TYPE_RIVER, TEAM_NOBODY, variation);
    // The river variation's current frame name goes into the joined picture's path; when there is
    // no joined picture, the plain variation is drawn instead.
    const Image* image = FindJoinImage(TerrainPictureNames::GetRiver(GetTerrainFolder(), suffix, frame), suffix);
    if (!image)
        image = set.GetImage(TERRAIN_TYPE_RIVER, TEAM_NOBODY, variation);
    RenderTerrainImage(image, tileX, tileY, false, false, canvas);
}

void MapView::RenderBridgeTile(int tileX, int tileY, MapCanvas& canvas) const
{
    // The river is drawn first, so the bridge picture lies over it.
    RenderRiverTile(tileX, tileY, canvas);
    const std::string suffix = GetBridgeSuffix(tileX, tileY);
    const Image* image = FindJoinImage(TerrainPictureNames::GetBridge(GetTerrainFolder(), suffix), suffix);
    if (!image)
        image = GetTerrainImage(tileX, tileY, TERRAIN_TYPE_BRIDGE, TEAM_NOBODY);
    RenderTerrainImage(image, tileX, tileY, false, false, canvas);
}

void MapView::RenderLakeTile(int tileX, int tileY, MapCanvas& canvas) const
{
    TerrainJoins::ShorePiece pieces[TerrainJoins::MAX_SHORE_PIECES];
    // The shore mask yields up to MAX_SHORE_PIECES pieces, each drawn with its own flips and with
    // the lake transition's current frame.
    const int count = TerrainJoins::GetShorePieces(TerrainJoins::GetShoreMask(*mMap, tileX, tileY), pieces);
    const std::string& frame = mLakeTransitionPlayer->GetImageName();
    for (int i = 0; i < count; ++i)
    {
        const Image* image = FindImage(TerrainPictureNames::GetLakeShore(GetTerrainFolder(), pieces[i].mName, frame),
                                       true);
        RenderTerrainImage(image, tileX, tileY, pieces[i].mFlipX, pieces[i].mFlipY, canvas);
    }
    // River mouths come after the shore pieces, so they lie on top of them.
    RenderRiverToLakeTransition(tileX, tileY, canvas);
}

void MapView::RenderRiverToLakeTransition(int tileX, int tileY, MapCanvas& canvas) const
{
    const std::string& frame = mRiverToLakePlayer->GetImageName();
    for (int d = 0; d < DIRECTION_COUNT; ++d)
    {
        const Direction direction = static_cast<Direction>(d);
        // One mouth picture is drawn for each direction in which a river mouth is found, and none
        // when there is no mouth.
        if (!TerrainJoins::HasRiverMouth(*mMap, tileX, tileY, direction))
            continue;
        const std::string path = TerrainPictureNames::GetRiverMouth(
            GetTerrainFolder(), TerrainJoins::GetRiverMouthSuffix(direction), frame);
        RenderTerrainImage(FindImage(path, true), tileX, tileY, false, false, canvas);
    }
}

void MapView::RenderBuildingFlag(int tileX, int tileY, const CommonPictures& pictures, MapCanvas& canvas) const
{
    const TileInfo& info = mTileInfos[GetIndex(tileX, tileY)];
    // The owner picks the flag's row; the second index is 1 while any team is capturing, and 0
    // otherwise.
    RenderTerrainImage(pictures.mFlags[info.mOwner][info.mCapturingTeam != TEAM_NOBODY ? 1 : 0], tileX, tileY, false,
                       false, canvas);
}

void MapView::RenderTerrainImage(int tileX, int tileY, MapCanvas& canvas) const
{
    const TerrainType terrain = mMap->GetTerrainType(tileX, tileY);
    // Roads, rivers, bridges and lakes need their neighbours to choose a picture; all other
    // terrain draws one variation.
    switch (terrain)
    {
    case TERRAIN_TYPE_ROAD:
        RenderRoadTile(tileX, tileY, canvas);
        break;
    case TERRAIN_TYPE_RIVER:
        RenderRiverTile(tileX, tileY, canvas);
        break;
    case TERRAIN_TYPE_BRIDGE:
        RenderBridgeTile(tileX, tileY, canvas);
        break;
    case TERRAIN_TYPE_LAKE:
        RenderLakeTile(tileX, tileY, canvas);
        break;
    case TERRAIN_TYPE_CAPITAL_CITY:
        // A captured capital keeps the look of its first owner; only its
        // flag tells who holds it now.
        RenderTerrainImage(GetTerrainImage(tileX, tileY, terrain, mTileInfos[GetIndex(tileX, tileY)].mOriginalOwner),
                           tileX, tileY, false, false, canvas);
        break;
    default:
        RenderTerrainImage(GetTerrainImage(tileX, tileY, terrain, TEAM_NOBODY), tileX, tileY, false, false, canvas);
        break;
    }
}

// --- The render passes -----------------------------------------------------------

namespace
{
    // A copy of the screen is drawn back pixel for pixel only while the
    // window shows the logical screen unscaled.
    bool CanCopyStill()
    {
        const RenderSys* renderSys = RenderSys::GetSingleton();
        return renderSys->GetActualScreenSizeX() == renderSys->GetScreenSizeX() &&
               renderSys->GetActualScreenSizeY() == renderSys->GetScreenSizeY();
    }

    // How far beyond its tile's centre a picture drawn for the tile can
    // reach: half a unit's sprite (96 px square). Terrain, flags, fog and
    // indicators (78 x 85) stay within it.
    const int PICTURE_REACH = 48;
}

void MapView::Render(bool mini, bool dim) const
{
    ScreenMapCanvas canvas;
    // The mini map and a scaled window always get all ten passes directly; every other case goes
    // through the still copy with full-size pictures.
    if (mini || !CanCopyStill())
    {
        Render(mini, dim, canvas);
        return;
    }
    // Cleared so that FindCommonPictures and the still-copy path look up full-size pictures.
    mRenderingMini = false;
    RenderWithStillCopy(GetTileRange(false), dim, FindCommonPictures(), canvas);
}

MapView::TileRange MapView::GetTileRange(bool mini) const
{
    // The whole map by default; the mini map keeps it, and so does a view whose top-left corner is
    // off the map.
    TileRange range = {0, 0, mTileCountX - 1, mTileCountY - 1};
    int tileX = 0;
    int tileY = 0;
    if (mini || !Pick(0, 0, tileX, tileY))
        return range;
    // Only the tiles that can touch the screen. A picture reaches at most
    // half a sprite beyond its tile's centre, so one tile more on every
    // side covers all that shows.
    const RenderSys* renderSys = RenderSys::GetSingleton();
    const int startX = tileX - 1;
    const int startY = tileY - 1;
    // On a 1024 x 768 screen, for example, with ROW_PITCH = 64: endX = startX + 1023 / 78 + 2 =
    // startX + 15, and endY = startY + 767 / 64 + 3 = startY + 14.
    const int endX = startX + (renderSys->GetScreenSizeX() - 1) / mTileSizeX + 2;
    const int endY = startY + (renderSys->GetScreenSizeY() - 1) / HexLayout::ROW_PITCH + 3;
    // Clamped to the map, so every index stays within the per-tile vectors.
    range.firstX = Clamped(0, startX, mTileCountX - 1);
    range.firstY = Clamped(0, startY, mTileCountY - 1);
    range.lastX = Clamped(0, endX, mTileCountX - 1);
    range.lastY = Clamped(0, endY, mTileCountY - 1);
    return range;
}

MapView::CommonPictures MapView::FindCommonPictures() const
{
    CommonPictures pictures;
    // Looked up once per drawing under the current folder, which is why the callers set
    // mRenderingMini first; missing pictures stay null and are logged.
    pictures.mFog = FindImage(TerrainPictureNames::GetFog(GetTerrainFolder()), true);
    pictures.mGrid = FindImage(GRID_OUTLINE, true);
    pictures.mMarkers[TEAM_ALLIES] = FindImage(ALLIED_MARKER, true);
    pictures.mMarkers[TEAM_AXIS] = FindImage(CENTRAL_MARKER, true);
    // A flag for every owner, TEAM_NOBODY included, which is why there are TEAM_COUNT + 1 rows,
    // and one for each capture state.
    for (int owner = TEAM_ALLIES; owner <= TEAM_NOBODY; ++owner)
        for (int capturing = 0; capturing < 2; ++capturing)
            pictures.mFlags[owner][capturing] = FindImage(
                TerrainPictureNames::GetFlag(GetTerrainFolder(), static_cast<Team>(owner), capturing != 0), true);
    return pictures;
}

void MapView::Render(bool mini, bool dim, MapCanvas& canvas) const
{
    // The flag holds only for this drawing and is reset to full size afterwards.
    mRenderingMini = mini;
    RenderPasses(0, RENDER_PASS_COUNT - 1, GetTileRange(mini), mini, dim, FindCommonPictures(), true, canvas);
    mRenderingMini = false;
}

// Every tile finishes one pass before any tile starts the next, so a later pass covers the earlier
// passes of all neighbours.
void MapView::RenderPasses(int firstPass, int lastPass, const TileRange& range, bool mini, bool dim,
                           const CommonPictures& pictures, bool moving, MapCanvas& canvas) const
{
    // Rows top-down and each row right to left: a lower row covers the one
    // above, a left neighbour its right one.
    for (int pass = firstPass; pass <= lastPass; ++pass)
        for (int y = range.firstY; y <= range.lastY; ++y)
            for (int x = range.lastX; x >= range.firstX; --x)
                RenderTile(pass, x, y, mini, dim, pictures, moving, canvas);
}

void MapView::RenderWithStillCopy(const TileRange& range, bool dim, const CommonPictures& pictures,
                                  ScreenMapCanvas& canvas) const
{
    const RenderSys* renderSys = RenderSys::GetSingleton();
    const int sizeX = renderSys->GetScreenSizeX();
    const int sizeY = renderSys->GetScreenSizeY();
    // The place decides where the still pictures land, and the key adds what they look like; a
    // held copy must match the whole key, while staying put compares only the place.
    std::vector<long> place = GetStillPlaceKey(range);
    std::vector<long> key = place;
    AddStillLooksKey(range, key);
    const auto held = std::find_if(mStillCopies.begin(), mStillCopies.end(),
                                   [&](const ScreenPictureCache& copy) { return copy.Holds(key, sizeX, sizeY); });
    // The place is compared with last frame's and then replaced, on every call, including calls
    // that end up drawing in full.
    const bool stayedPut = place == mLastStillPlace;
    mLastStillPlace = std::move(place);
    // A driver that refused one copy of the screen would refuse the next.
    const bool refused = std::any_of(mStillCopies.begin(), mStillCopies.end(),
                                     [](const ScreenPictureCache& copy) { return copy.IsRefused(); });
    if (held != mStillCopies.end())
    {
        // The held copy stands in for passes 0 to FOG_PASS over the whole screen.
        held->Draw(0, 0);
    }
    else if (stayedPut && !refused)
    {
        // Drawn with moving false, so the copy holds only what stands still; it is then stored in
        // the next slot.
        RenderPasses(0, FOG_PASS, range, false, dim, pictures, false, canvas);
        mStillCopies[mNextStillCopy].Store(key, 0, 0, sizeX, sizeY);
        // Slots are reused in turn: slot 19 is followed by slot 0, which overwrites the oldest of
        // the twenty copies.
        mNextStillCopy = (mNextStillCopy + 1) % STILL_COPY_COUNT;
    }
    else
    {
        // A view that moves every frame (the camera gliding) is drawn in
        // one go, not copied at each step; so is every view once a copy
        // was refused.
        RenderPasses(0, RENDER_PASS_COUNT - 1, range, false, dim, pictures, true, canvas);
        return;
    }
    // In both copy cases, units and indicators are drawn afresh over the still picture, and the
    // cost labels are drawn last.
    RenderMovingAreas(range, dim, pictures, canvas);
    RenderPasses(COST_PASS, COST_PASS, range, false, dim, pictures, true, canvas);
}

std::vector<long> MapView::GetStillPlaceKey(const TileRange& range) const
{
    int clip[4] = {0, 0, 0, 0};
    ScreenClip::GetArea(clip);
    // The copy holds the ground the frame was cleared to where no tile is.
    const Colour& clearColour = RenderSys::GetSingleton()->GetClearColour();
    const float ground[4] = {clearColour.r, clearColour.g, clearColour.b, clearColour.a};
    const Camera* camera = mGameView->GetCamera();
    std::vector<long> key = {camera->GetScrollOffsetX(), camera->GetScrollOffsetY(), clip[0], clip[1], clip[2],
                             clip[3], mShowGridLines ? 1 : 0, range.firstX, range.firstY, range.lastX, range.lastY};
    for (float channel : ground)
        key.push_back(static_cast<long>(channel * 255.0f + 0.5f));
    // The terrain of every tile in the range, so any change of terrain or of the range gives a new
    // place.
    for (int y = range.firstY; y <= range.lastY; ++y)
        for (int x = range.firstX; x <= range.lastX; ++x)
            key.push_back(mMap->GetTerrainType(x, y));
    return key;
}

void MapView::AddStillLooksKey(const TileRange& range, std::vector<long>& key) const
{
    // Each frame of an animation has a name of its own.
    for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
    {
        for (int team = TEAM_ALLIES; team <= TEAM_NOBODY; ++team)
        {
            const TerrainType type = static_cast<TerrainType>(terrain);
            const Team owner = static_cast<Team>(team);
            // Only the full-size set's frames are added, since this path is entered only with
            // mRenderingMini cleared.
            for (int variation = 0; variation < mTerrain->GetNumVariations(type, owner); ++variation)
                key.push_back(reinterpret_cast<long>(&mTerrain->GetFrameName(type, owner, variation)));
        }
    }
    key.push_back(reinterpret_cast<long>(&mLakeTransitionPlayer->GetImageName()));
    key.push_back(reinterpret_cast<long>(&mRiverToLakePlayer->GetImageName()));
    key.push_back(mShowFogOfWar ? 1 : 0);
    for (int y = range.firstY; y <= range.lastY; ++y)
    {
        for (int x = range.firstX; x <= range.lastX; ++x)
        {
            const TileInfo& info = mTileInfos[GetIndex(x, y)];
            // Each field gets four bits from bit 0 upward, with the map's owner from bit 16; owner
            // 1, original owner 0, capturing 2 and fog, for example, pack to 1 + 512 + 4096 =
            // 4609, plus the map owner shifted left by 16.
            key.push_back(info.mOwner | info.mOriginalOwner << 4 | info.mCapturingTeam << 8 | (info.mFog ? 1 : 0) << 12 |
                          mMap->GetOwner(x, y) << 16);
        }
    }
}

void MapView::RenderMovingAreas(const TileRange& range, bool dim, const CommonPictures& pictures,
                                ScreenMapCanvas& canvas) const
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    for (const BoundsMapCanvas::Area& area : FindMovingAreas(range, dim, pictures))
    {
        // Only what the clip in force lets through.
        const ScreenClip clip(area.left, area.top, area.right, area.bottom);
        // An area that the clip leaves empty draws nothing and is skipped.
        if (clip.IsEmpty())
            continue;
        // From the ground up, as the whole frame is drawn.
        renderSys->ClearAgain();
        // Only the tiles whose pictures can reach the area are drawn, up to the fog pass, with
        // moving true so units and indicators are included.
        RenderPasses(0, FOG_PASS, GetTilesReaching(area, range), false, dim, pictures, true, canvas);
    }
}

std::vector<BoundsMapCanvas::Area> MapView::FindMovingAreas(const TileRange& range, bool dim,
                                                            const CommonPictures& pictures) const
{
    std::vector<BoundsMapCanvas::Area> areas;
    BoundsMapCanvas bounds;
    for (int y = range.firstY; y <= range.lastY; ++y)
    {
        for (int x = range.lastX; x >= range.firstX; --x)
        {
            // Each tile's indicator and units are measured alone, so each tile that draws any of
            // them adds one area.
            bounds.Reset();
            RenderIndicator(x, y, bounds);
            RenderUnits(x, y, false, dim, pictures, bounds);
            if (!bounds.IsEmpty())
                areas.push_back(bounds.GetArea());
        }
    }
    // Overlapping areas become one, so that no pixel is drawn twice; a
    // joined area may overlap others in turn.
    bool joined = true;
    // After each join the scan starts over, because the erase shifts the indices and the grown
    // area may now overlap one it has already passed; if A overlaps only C after absorbing B, for
    // example, the next round joins them.
    while (joined)
    {
        joined = false;
        for (size_t i = 0; i < areas.size() && !joined; ++i)
        {
            for (size_t j = i + 1; j < areas.size() && !joined; ++j)
            {
                if (!BoundsMapCanvas::Overlap(areas[i], areas[j]))
                    continue;
                areas[i] = BoundsMapCanvas::Join(areas[i], areas[j]);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
        }
    }
    return areas;
}

MapView::TileRange MapView::GetTilesReaching(const BoundsMapCanvas::Area& area, const TileRange& range) const
{
    // A unit passing between tiles stands off its tile's centre, but its
    // own area then holds that centre: the tile is found all the same.
    TileRange reaching = {range.lastX + 1, range.lastY + 1, range.firstX - 1, range.firstY - 1};
    for (int y = range.firstY; y <= range.lastY; ++y)
    {
        for (int x = range.firstX; x <= range.lastX; ++x)
        {
            int centreX = 0;
            int centreY = 0;
            GetTileCenterScreenCoords(x, y, centreX, centreY);
            // A centre counts when it lies within PICTURE_REACH of the area: area.left - 48 ≤ x <
            // area.right + 48, and likewise for y.
            if (centreX < area.left - PICTURE_REACH || centreX >= area.right + PICTURE_REACH ||
                centreY < area.top - PICTURE_REACH || centreY >= area.bottom + PICTURE_REACH)
                continue;
            reaching.firstX = Min(reaching.firstX, x);
            reaching.firstY = Min(reaching.firstY, y);
            reaching.lastX = Max(reaching.lastX, x);
            reaching.lastY = Max(reaching.lastY, y);
        }
    }
    return reaching;
}

void MapView::RenderTile(int pass, int tileX, int tileY, bool mini, bool dim, const CommonPictures& pictures,
                         bool moving, MapCanvas& canvas) const
{
    const TerrainType terrain = mMap->GetTerrainType(tileX, tileY);
    const TileInfo& info = mTileInfos[GetIndex(tileX, tileY)];
    // Announced for every pass, even one that draws nothing on the tile, so a recording canvas
    // sees every tile of every pass.
    canvas.BeginTile(pass, tileX, tileY);
    if (pass == 0)
    {
        // Everything stands on grass, except lakes.
        const Image* base = nullptr;
        // Lake and grass use the tile's own variation; every other terrain stands on grass
        // variation 0.
        if (terrain == TERRAIN_TYPE_LAKE || terrain == TERRAIN_TYPE_GRASS)
            base = GetTerrainImage(tileX, tileY, terrain, TEAM_NOBODY);
        else
            base = GetCurrentSet().GetImage(TERRAIN_TYPE_GRASS, TEAM_NOBODY, 0);
        RenderTerrainImage(base, tileX, tileY, false, false, canvas);
    }
    else if (GetLayer(terrain) == pass)
    {
        // Terrain on layer 0 never reaches here, because pass 0 takes the branch above.
        RenderTerrainImage(tileX, tileY, canvas);
    }

    // Fog needs both the view's fog toggle and the tile's own fog.
    if (pass == FOG_PASS && mShowFogOfWar && info.mFog)
        RenderTerrainImage(pictures.mFog, tileX, tileY, false, false, canvas);
    if (pass == GRID_PASS && !mini && mShowGridLines)
        RenderTerrainImage(pictures.mGrid, tileX, tileY, false, false, canvas);
    // Indicators and units are drawn only when moving is true, which the still copy turns off.
    if (pass == INDICATOR_PASS && !mini && moving)
        RenderIndicator(tileX, tileY, canvas);
    if (pass == UNIT_PASS)
    {
        if (moving)
            RenderUnits(tileX, tileY, mini, dim, pictures, canvas);
        // The flag follows the tile's units in the same pass and is drawn whether or not moving is
        // set, so the still copy holds it.
        if (Map::CanBeOwned(terrain))
            RenderBuildingFlag(tileX, tileY, pictures, canvas);
    }
    if (pass == COST_PASS && !mini && !info.mMovementCostText->GetText().empty())
        canvas.DrawWidget(*info.mMovementCostText);
}

void MapView::RenderIndicator(int tileX, int tileY, MapCanvas& canvas) const
{
    const AnimationPlayer* player = mIndicatorPlayers[GetIndex(tileX, tileY)];
    const Animation* animation = player->GetAnimation();
    // With no animation, or a frame without an image name, nothing is drawn, and such a tile adds
    // no area in FindMovingAreas.
    if (!animation || player->GetImageName().empty())
        return;
    // The picture path is the animation's folder followed by the current frame's name.
    RenderTerrainImage(FindImage(animation->GetFolderName() + "/" + player->GetImageName(), true), tileX, tileY,
                       false, false, canvas);
}

void MapView::RenderUnits(int tileX, int tileY, bool mini, bool dim, const CommonPictures& pictures,
                          MapCanvas& canvas) const
{
    // The full view hands each unit to the canvas; the mini map draws one team marker for each
    // unit that can be seen.
    for (const UnitView* view : mGameView->GetUnitViews(tileX, tileY))
    {
        if (!mini)
        {
            canvas.DrawUnit(*view);
            continue;
        }
        if (!view->CanBeSeen())
            continue;
        // Every team other than the allies uses the axis marker.
        const Image* marker = pictures.mMarkers[view->GetTeam() == TEAM_ALLIES ? TEAM_ALLIES : TEAM_AXIS];
        if (!marker)
            continue;
        int x = 0;
        int y = 0;
        view->GetScreenPos(x, y);
        // Dimming halves the red, green and blue and leaves alpha at full.
        const float shade = dim ? 0.5f : 1.0f;
        canvas.DrawImage(*marker, x - marker->GetSizeX() / 2, y - marker->GetSizeY() / 2, false, false, shade, shade,
                          shade, 1.0f);
    }
}

void MapView::RenderAboveUnits() const
{
    const CommonPictures pictures = FindCommonPictures();
    // Same tile order as the passes; each unit is given its tile's flag box, or null when the tile
    // shows no flag.
    for (int y = 0; y < mTileCountY; ++y)
        for (int x = mTileCountX - 1; x >= 0; --x)
        {
            DrawnAreas::Area flag = {0, 0, 0, 0};
            const bool flagged = FindFlagBox(x, y, pictures, flag);
            for (const UnitView* view : mGameView->GetUnitViews(x, y))
                view->RenderAboveMap(flagged ? &flag : nullptr);
        }
}

bool MapView::FindFlagBox(int tileX, int tileY, const CommonPictures& pictures, DrawnAreas::Area& box) const
{
    if (!Map::CanBeOwned(mMap->GetTerrainType(tileX, tileY)))
        return false;
    const TileInfo& info = mTileInfos[GetIndex(tileX, tileY)];
    const Image* flag = pictures.mFlags[info.mOwner][info.mCapturingTeam != TEAM_NOBODY ? 1 : 0];
    if (!flag || flag->GetDrawnAreas().empty())
        return false;
    // The box starts inverted and grows to cover every drawn area; for a 40 x 60 flag with areas
    // (5, 2, 10, 20) and (12, 30, 20, 10), for example, it comes to left 5, top 2, right 32 and
    // bottom 40, so 27 x 38.
    int left = flag->GetSizeX();
    int top = flag->GetSizeY();
    int right = 0;
    int bottom = 0;
    for (const DrawnAreas::Area& area : flag->GetDrawnAreas())
    {
        left = Min(left, area.x);
        top = Min(top, area.y);
        right = Max(right, area.x + area.w);
        bottom = Max(bottom, area.y + area.h);
    }
    // Placed as RenderBuildingFlag draws it.
    int x = 0;
    int y = 0;
    GetTileCenterScreenCoords(tileX, tileY, x, y);
    // Placed with the same rounding as RenderTerrainImage, so the box lies over the pixels the
    // flag actually drew.
    box.x = x - (flag->GetSizeX() + 1) / 2 + left;
    box.y = y - (flag->GetSizeY() + 1) / 2 + top;
    box.w = right - left;
    box.h = bottom - top;
    return true;
}

std::vector<long> MapView::GetMiniPictureKey(bool dim) const
{
    std::vector<long> key;
    key.reserve(mTileInfos.size() + 8);
    key.push_back(dim ? 1 : 0);
    key.push_back(mShowFogOfWar ? 1 : 0);
    // The mini set's count of picture changes covers the frames of its terrain.
    key.push_back(static_cast<long>(mTerrainMini->GetPictureChanges()));
    // Their frame names are spliced into the shore and river-mouth pictures.
    key.push_back(reinterpret_cast<long>(&mLakeTransitionPlayer->GetImageName()));
    key.push_back(reinterpret_cast<long>(&mRiverToLakePlayer->GetImageName()));
    const Camera* camera = mGameView->GetCamera();
    for (int y = 0; y < mTileCountY; ++y)
    {
        for (int x = 0; x < mTileCountX; ++x)
        {
            const TileInfo& info = mTileInfos[GetIndex(x, y)];
            // The terrain takes the low bits, and the owner, original owner, capture team and fog
            // each take a field four bits wide from bit 8 upward.
            key.push_back(mMap->GetTerrainType(x, y) | info.mOwner << 8 | info.mOriginalOwner << 12 |
                          info.mCapturingTeam << 16 | (info.mFog ? 1 : 0) << 20);
            for (const UnitView* view : mGameView->GetUnitViews(x, y))
            {
                if (!view->CanBeSeen())
                    continue;
                int screenX = 0;
                int screenY = 0;
                view->GetScreenPos(screenX, screenY);
                // A negative team marker, followed by the unit's position in world pixels.
                key.push_back(-1 - view->GetTeam());
                // The scroll offsets are added back, so scrolling the camera alone leaves the key
                // unchanged.
                key.push_back(screenX + camera->GetScrollOffsetX());
                key.push_back(screenY + camera->GetScrollOffsetY());
            }
        }
    }
    return key;
}

// --- Owners and capture -------------------------------------------------------------

void MapView::UpdateOwners()
{
    for (int y = 0; y < mTileCountY; ++y)
        for (int x = 0; x < mTileCountX; ++x)
            mTileInfos[GetIndex(x, y)].mOwner = mMap->GetOwner(x, y);
}

void MapView::SetOriginalOwners()
{
    for (int y = 0; y < mTileCountY; ++y)
        for (int x = 0; x < mTileCountX; ++x)
            mTileInfos[GetIndex(x, y)].mOriginalOwner = mMap->GetOwner(x, y);
}

void MapView::SetOwner(int tileX, int tileY, Team team, bool alsoOriginal)
{
    // A tile whose terrain cannot be owned is left as it is, without any assertion.
    if (!Map::CanBeOwned(mMap->GetTerrainType(tileX, tileY)))
        return;
    AssertOnMap(tileX, tileY);
    TileInfo& info = mTileInfos[GetIndex(tileX, tileY)];
    info.mOwner = team;
    if (alsoOriginal)
        info.mOriginalOwner = team;
}

Team MapView::GetOwner(int tileX, int tileY) const
{
    AssertOnMap(tileX, tileY);
    return mTileInfos[GetIndex(tileX, tileY)].mOwner;
}

Team MapView::GetOriginalOwner(int tileX, int tileY) const
{
    AssertOnMap(tileX, tileY);
    return mTileInfos[GetIndex(tileX, tileY)].mOriginalOwner;
}

void MapView::SetCapturing(int tileX, int tileY, Team team)
{
    AssertOnMap(tileX, tileY);
    mTileInfos[GetIndex(tileX, tileY)].mCapturingTeam = team;
}

Team MapView::GetCapturing(int tileX, int tileY) const
{
    AssertOnMap(tileX, tileY);
    return mTileInfos[GetIndex(tileX, tileY)].mCapturingTeam;
}

// --- Fog of war ------------------------------------------------------------------------

void MapView::UpdateFogOfWar()
{
    const Game& game = mGameView->GetGame();
    const Team viewTeam = mGameView->GetViewTeam();
    // During a hotseat handover every tile is fogged, whatever the view team can see.
    const bool handingOver = mGameView->IsHandingOver();
    for (int y = 0; y < mTileCountY; ++y)
        for (int x = 0; x < mTileCountX; ++x)
            mTileInfos[GetIndex(x, y)].mFog = handingOver || game.IsInFogOfWar(x, y, viewTeam);
}

bool MapView::GetFogOfWar(int tileX, int tileY) const
{
    AssertOnMap(tileX, tileY);
    return mTileInfos[GetIndex(tileX, tileY)].mFog;
}
