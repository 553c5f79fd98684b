#pragma once

#include "game/game_types.h"
#include "game_view/bounds_map_canvas.h"
#include "game_view/screen_picture_cache.h"
#include "rendering/drawn_areas.h"

#include <array>
#include <string>
#include <vector>

class AnimationPlayer;
class GameView;
class Image;
class Map;
class MapCanvas;
class ScreenMapCanvas;
class TerrainPictureSet;
class TextWidget;

// The battle screen's view of the hex map: its pixel geometry, the tile under
// a screen point, the marks the battle states put on tiles (action
// indicators, the hover highlight and pointer, movement costs, the grid), and
// the drawing of terrain, building flags, units and fog in ten passes. The
// same drawing serves the mini map, from a picture set drawn small.
class MapView
{
public:
    // The per-tile markers through which the battle states mark tiles and
    // read clicks.
    enum ActionIndicator
    {
        ACTION_INDICATOR_NONE = 0,
        ACTION_INDICATOR_SELECT,
        ACTION_INDICATOR_MOVE,
        ACTION_INDICATOR_SELECTED,
        ACTION_INDICATOR_RESERVED,
        ACTION_INDICATOR_ATTACK_RANGE_ORIGIN,
        ACTION_INDICATOR_ATTACK_RANGE,
        ACTION_INDICATOR_ATTACK,
        ACTION_INDICATOR_BATTLE,
        ACTION_INDICATOR_SURROUND,
        ACTION_INDICATOR_WAIT,
        ACTION_INDICATOR_MERGE,
        ACTION_INDICATOR_LOAD,
        ACTION_INDICATOR_UNLOAD,
        ACTION_INDICATOR_BUY,
        ACTION_INDICATOR_BUY_SELECTED,
        ACTION_INDICATOR_COUNT
    };

    static const int RENDER_PASS_COUNT = 10;

    MapView(const GameView* gameView, const Map* map);
    ~MapView();

    // --- Geometry and picking --------------------------------------------

    int GetTileSizeX() const { return mTileSizeX; }
    int GetTileSizeY() const { return mTileSizeY; }
    int GetTileCountX() const { return mTileCountX; }
    int GetTileCountY() const { return mTileCountY; }
    // The map in world pixels.
    int GetSizeX() const;
    int GetSizeY() const;
    void GetTileCenter(int tileX, int tileY, int& x, int& y) const;
    void GetTileCenterScreenCoords(int tileX, int tileY, int& x, int& y) const;
    // The tile under a screen point; true when it is on the map. The tile is
    // written either way.
    bool Pick(int screenX, int screenY, int& tileX, int& tileY) const;
    // The tile that a pointer at the screen point points at: one on the map
    // that nothing drawn over the map hides there, while the pointer shows.
    // False for none, the tile then left as it was. The hover and the
    // attack ranges of Ctrl both ask here, so that they agree on the tile.
    bool PickPointed(int screenX, int screenY, int& tileX, int& tileY) const;

    // --- Tile marks ------------------------------------------------------

    void SetActionIndicator(int tileX, int tileY, ActionIndicator indicator);
    // None for a tile off the map.
    ActionIndicator GetActionIndicator(int tileX, int tileY) const;
    void ClearActionIndicator(int tileX, int tileY);
    void ClearAllActionIndicators();
    // The cost shows as a number on the tile when above 0.
    void SetMovementCost(int tileX, int tileY, int cost);
    void ClearMovementCost(int tileX, int tileY);
    void ClearAllMovementCosts();
    void SetShowGridLines(bool show) { mShowGridLines = show; }
    bool GetShowGridLines() const { return mShowGridLines; }
    // The file of the animation looping on a tile's indicator now (the hover
    // animation while the pointer rests there); empty for none.
    std::string GetIndicatorAnimationFile(int tileX, int tileY) const;
    // The hovered tile; false when the pointer is over no tile.
    bool GetHoverTile(int& tileX, int& tileY) const;

    // Animations, cost labels and the hover mark; once a frame.
    void Update(float dt);

    // --- Terrain pictures --------------------------------------------------

    int GetNumVariations(TerrainType terrain, Team team) const;
    // -1 when the terrain has no variation.
    int GetVariation(int tileX, int tileY, TerrainType terrain, Team team) const;
    const Image* GetTerrainImage(int tileX, int tileY, TerrainType terrain, Team team) const;
    void UpdateTerrainImages(float dt);
    const char* GetTerrainFolder() const;
    std::string GetSuffix(int tileX, int tileY, TerrainType a, TerrainType b) const;
    std::string GetRoadSuffix(int tileX, int tileY) const;
    std::string GetRiverSuffix(int tileX, int tileY) const;
    std::string GetBridgeSuffix(int tileX, int tileY) const;
    const Image* GetRoadTileImage(int tileX, int tileY) const;

    // --- Drawing -----------------------------------------------------------

    // The ten passes: the full battle view, or the whole map from the mini
    // picture set with unit markers (dimmed when `dim`). What stands still
    // in the battle view is drawn again from a copy while the view stays
    // put; only around units and indicators is it drawn afresh.
    void Render(bool mini, bool dim) const;
    void Render(bool mini, bool dim, MapCanvas& canvas) const;
    // The health rows of the units, over the whole map, each clear of the
    // flag of the building its unit stands on.
    void RenderAboveUnits() const;
    // Everything the whole map drawn from the mini picture set depends on
    // (terrain, owners, capture marks, fog, the pictures' frames, the units'
    // places and markers): equal keys, equal pictures.
    std::vector<long> GetMiniPictureKey(bool dim) const;

    // --- Owners and capture ------------------------------------------------

    void UpdateOwners();
    void SetOriginalOwners();
    // Only terrain that can be owned takes an owner.
    void SetOwner(int tileX, int tileY, Team team, bool alsoOriginal);
    Team GetOwner(int tileX, int tileY) const;
    Team GetOriginalOwner(int tileX, int tileY) const;
    // TEAM_NOBODY when nobody is capturing.
    void SetCapturing(int tileX, int tileY, Team team);
    Team GetCapturing(int tileX, int tileY) const;

    // --- Fog of war --------------------------------------------------------

    // Every tile's fog as the view team sees it now; every tile fogged
    // while a hotseat match is handed over.
    void UpdateFogOfWar();
    bool GetFogOfWar(int tileX, int tileY) const;
    void ShowFogOfWar() { mShowFogOfWar = true; }
    void HideFogOfWar() { mShowFogOfWar = false; }
    bool GetShowFogOfWar() const { return mShowFogOfWar; }

private:
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    struct TileInfo
    {
        ActionIndicator mActionIndicator;
        bool mFog;
        Team mCapturingTeam;
        Team mOwner;
        Team mOriginalOwner;
        TextWidget* mMovementCostText;
        // Picks the tile's terrain variation; from the decorations'
        // generator, never the match's.
        int mRandomValue;
    };

    // The pictures every tile of one drawing may need, looked up once per
    // drawing instead of once per tile.
    struct CommonPictures
    {
        const Image* mFog;
        const Image* mGrid;
        const Image* mMarkers[TEAM_COUNT];
        const Image* mFlags[TEAM_COUNT + 1][2]; // owner, capturing
    };

    int GetIndex(int tileX, int tileY) const { return tileY * mTileCountX + tileX; }
    bool IsOnMap(int tileX, int tileY) const;
    void AssertOnMap(int tileX, int tileY) const;
    const TerrainPictureSet& GetCurrentSet() const;
    void LoadTerrainAnimations(TerrainType terrain, Team team, const std::string& folder);
    void UpdateHover();
    void RestoreHoveredIndicator();
    void PlayIndicatorAnimation(int tileX, int tileY, const char* name);

    // The picture of a name, or null (logged once) when it is missing; join
    // pictures whose suffix has no picture by design are not logged.
    const Image* FindImage(const std::string& path, bool log) const;
    const Image* FindJoinImage(const std::string& path, const std::string& suffix) const;
    // A block of tiles, both corners included.
    struct TileRange
    {
        int firstX;
        int firstY;
        int lastX;
        int lastY;
    };

    TileRange GetTileRange(bool mini) const;
    CommonPictures FindCommonPictures() const;
    // The passes in order over the tiles of the range; without `moving`,
    // units and tile indicators are left out.
    void RenderPasses(int firstPass, int lastPass, const TileRange& range, bool mini, bool dim,
                      const CommonPictures& pictures, bool moving, MapCanvas& canvas) const;
    // The battle view with all that stands still (terrain, flags, fog, the
    // grid) drawn from a copy when one holds this view at this moment, else
    // drawn and copied once the view has stayed put for a frame; then drawn
    // afresh where units and indicators are.
    void RenderWithStillCopy(const TileRange& range, bool dim, const CommonPictures& pictures,
                             ScreenMapCanvas& canvas) const;
    // What places the still pictures in the range: the view's place and
    // clip, the grid, every tile's terrain.
    std::vector<long> GetStillPlaceKey(const TileRange& range) const;
    // Adds what the still pictures show: the frames of every terrain now,
    // and every tile's owners, capture mark and fog.
    void AddStillLooksKey(const TileRange& range, std::vector<long>& key) const;
    // Every pass up to the fog drawn again, in full, in the screen areas
    // that units and indicators cover.
    void RenderMovingAreas(const TileRange& range, bool dim, const CommonPictures& pictures,
                           ScreenMapCanvas& canvas) const;
    // The screen areas the units and indicators of the range cover, those
    // that overlap joined into one.
    std::vector<BoundsMapCanvas::Area> FindMovingAreas(const TileRange& range, bool dim,
                                                       const CommonPictures& pictures) const;
    // The tiles of the range whose pictures can reach into the area.
    TileRange GetTilesReaching(const BoundsMapCanvas::Area& area, const TileRange& range) const;
    void RenderTile(int pass, int tileX, int tileY, bool mini, bool dim, const CommonPictures& pictures,
                    bool moving, MapCanvas& canvas) const;
    void RenderTerrainImage(int tileX, int tileY, MapCanvas& canvas) const;
    void RenderTerrainImage(const Image* image, int tileX, int tileY, bool flipX, bool flipY,
                            MapCanvas& canvas) const;
    void RenderRoadTile(int tileX, int tileY, MapCanvas& canvas) const;
    void RenderRiverTile(int tileX, int tileY, MapCanvas& canvas) const;
    void RenderBridgeTile(int tileX, int tileY, MapCanvas& canvas) const;
    void RenderLakeTile(int tileX, int tileY, MapCanvas& canvas) const;
    void RenderRiverToLakeTransition(int tileX, int tileY, MapCanvas& canvas) const;
    void RenderBuildingFlag(int tileX, int tileY, const CommonPictures& pictures, MapCanvas& canvas) const;
    // The screen box of what the tile's flag draws; false for a tile
    // without a flag or a flag without a picture.
    bool FindFlagBox(int tileX, int tileY, const CommonPictures& pictures, DrawnAreas::Area& box) const;
    void RenderUnits(int tileX, int tileY, bool mini, bool dim, const CommonPictures& pictures,
                     MapCanvas& canvas) const;
    void RenderIndicator(int tileX, int tileY, MapCanvas& canvas) const;

    const GameView* mGameView;
    const Map* mMap;
    int mTileSizeX;
    int mTileSizeY;
    int mSide;
    int mCorner;
    int mHalfWidth;
    int mTileCountX;
    int mTileCountY;
    TerrainPictureSet* mTerrain;
    TerrainPictureSet* mTerrainMini;
    AnimationPlayer* mLakeTransitionPlayer;
    AnimationPlayer* mRiverToLakePlayer;
    std::vector<AnimationPlayer*> mIndicatorPlayers;
    bool mHovering;
    int mHoverTileX;
    int mHoverTileY;
    std::vector<TileInfo> mTileInfos;
    bool mShowFogOfWar;
    bool mShowGridLines;
    // Set while Render draws the mini map: the mini picture set serves then.
    mutable bool mRenderingMini;
    // The still pictures of the battle view at the last moments of its
    // flowing water (a lake's and a river's frames take turns in a cycle
    // of sixteen), filled in turn, and the place of the last frame's view.
    static const int STILL_COPY_COUNT = 20;
    mutable std::array<ScreenPictureCache, STILL_COPY_COUNT> mStillCopies;
    mutable int mNextStillCopy;
    mutable std::vector<long> mLastStillPlace;
};
