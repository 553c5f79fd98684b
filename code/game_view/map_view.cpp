/*
 * Runs the per-tile state of the battle map view. The constructor loads both terrain picture sets
 * and starts the looping lake and river-mouth players. It also gives each tile an indicator player
 * and a TileInfo, both indexed row-major through GetIndex. Picking adds the camera's scroll
 * offsets to a screen point and asks HexLayout for the tile under it. Battle states set action
 * indicators and movement costs. Update, once a frame, advances the animations, re-centres the
 * cost labels and recomputes the hover, which swaps a tile's indicator animation for its hover
 * animation while the stored indicator stays as it was.
 */
#include "game_view/map_view.h"

#include "game/game.h"
#include "game/map.h"
#include "game_view/action_indicator_table.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/hex_layout.h"
#include "game_view/missing_content_log.h"
#include "game_view/terrain_picture_names.h"
#include "game_view/terrain_picture_set.h"
#include "gui/gui.h"
#include "gui/widgets/text_widget.h"
#include "input/mouse.h"
#include "rendering/animation.h"
#include "rendering/animation_manager.h"
#include "rendering/animation_player.h"
#include "rendering/colour.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"
#include "utils/decoration_random.h"

#include <string>

namespace
{
    const char* const INDICATOR_FOLDER = "data/map_indicators/";
    const char* const LAKE_TRANSITIONS = "data/terrain/lake/transitions/transitions.anim";
    const char* const RIVER_TO_LAKE = "data/terrain/river/river_to_lake/river_to_lake.anim";

    // Looks the path up in the animation manager and reports it to the missing-content log when it
    // is absent; the null result is still handed back to the caller as it is.
    const Animation* GetAnimationOrLog(const std::string& path)
    {
        const Animation* animation = RenderSys::GetSingleton()->GetAnimationManager()->GetAnimation(path);
        if (!animation)
            MissingContentLog::Report(path);
        return animation;
    }
}

// The tile sizes are copied from HexLayout, and the tile counts are read once from the map and
// fixed for the view's lifetime; every per-tile vector below is sized from them.
MapView::MapView(const GameView* gameView, const Map* map)
    : mGameView(gameView), mMap(map), mTileSizeX(HexLayout::TILE_SIZE_X), mTileSizeY(HexLayout::TILE_SIZE_Y),
      mSide(HexLayout::SIDE), mCorner(HexLayout::CORNER), mHalfWidth(HexLayout::HALF_WIDTH),
      mTileCountX(map->GetTileCountX()), mTileCountY(map->GetTileCountY()),
      mTerrain(new TerrainPictureSet("data/terrain/")), mTerrainMini(new TerrainPictureSet("data/terrain_mini/")),
      mLakeTransitionPlayer(new AnimationPlayer()), mRiverToLakePlayer(new AnimationPlayer()), mHovering(false),
      mHoverTileX(0), mHoverTileY(0), mShowFogOfWar(true), mShowGridLines(false), mRenderingMini(false),
      mNextStillCopy(0)
{
    // A capital city loads one picture set per team from TEAM_ALLIES to TEAM_NOBODY, because it is
    // drawn in its original owner's look; every other terrain loads only the TEAM_NOBODY set.
    for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
    {
        const TerrainType type = static_cast<TerrainType>(terrain);
        if (type == TERRAIN_TYPE_CAPITAL_CITY)
        {
            for (int team = TEAM_ALLIES; team <= TEAM_NOBODY; ++team)
                LoadTerrainAnimations(type, static_cast<Team>(team),
                                      TerrainPictureNames::GetVariationFolder(type, static_cast<Team>(team)));
        }
        else
        {
            LoadTerrainAnimations(type, TEAM_NOBODY, TerrainPictureNames::GetVariationFolder(type, TEAM_NOBODY));
        }
    }
    // Both players loop from the start; their current frame names are spliced into the lake shore
    // and river-mouth picture paths when those tiles are drawn.
    mLakeTransitionPlayer->Play(GetAnimationOrLog(LAKE_TRANSITIONS), true);
    mRiverToLakePlayer->Play(GetAnimationOrLog(RIVER_TO_LAKE), true);

    const Font* font = RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 20);
    // One indicator player and one TileInfo per tile, pushed in index order, so that GetIndex(x,
    // y) = y * countX + x addresses both; on a 20 x 15 map, for example, tile (3, 2) is entry 43.
    const int tileCount = mTileCountX * mTileCountY;
    mIndicatorPlayers.reserve(tileCount);
    mTileInfos.reserve(tileCount);
    for (int i = 0; i < tileCount; ++i)
    {
        mIndicatorPlayers.push_back(new AnimationPlayer());
        TileInfo info;
        info.mActionIndicator = ACTION_INDICATOR_NONE;
        info.mFog = false;
        info.mCapturingTeam = TEAM_NOBODY;
        info.mOwner = TEAM_NOBODY;
        info.mOriginalOwner = TEAM_NOBODY;
        // Each tile owns its cost label, which the destructor frees; it starts empty, and an empty
        // label is skipped by Update and by the cost pass.
        info.mMovementCostText = new TextWidget(0, 0, "", font, Colour(1.0f, 1.0f, 1.0f, 1.0f));
        // Drawn once per tile and kept, so the tile's terrain variation stays the same from frame
        // to frame.
        info.mRandomValue = DecorationRandom();
        mTileInfos.push_back(info);
    }

    // These calls index every tile, so they must come after both vectors are filled; the original
    // owners are taken from the map as it stands at construction.
    ClearAllActionIndicators();
    UpdateFogOfWar();
    UpdateOwners();
    SetOriginalOwners();
    // A zero step updates every terrain player once before the first frame, without advancing
    // time.
    UpdateTerrainImages(0.0f);
}

MapView::~MapView()
{
    // Frees everything the constructor allocated: the cost labels, both picture sets, the two
    // water players and every indicator player.
    for (TileInfo& info : mTileInfos)
        delete info.mMovementCostText;
    delete mTerrain;
    delete mTerrainMini;
    delete mLakeTransitionPlayer;
    delete mRiverToLakePlayer;
    for (AnimationPlayer* player : mIndicatorPlayers)
        delete player;
}

// The same relative folder goes to the full-size set and to the mini set; the two sets were
// constructed with different roots.
void MapView::LoadTerrainAnimations(TerrainType terrain, Team team, const std::string& folder)
{
    mTerrain->LoadVariations(terrain, team, folder);
    mTerrainMini->LoadVariations(terrain, team, folder);
}

// --- Geometry and picking ----------------------------------------------------

int MapView::GetSizeX() const
{
    return HexLayout::GetMapSizeX(mTileCountX);
}

int MapView::GetSizeY() const
{
    return HexLayout::GetMapSizeY(mTileCountY);
}

void MapView::GetTileCenter(int tileX, int tileY, int& x, int& y) const
{
    HexLayout::GetTileCenter(tileX, tileY, x, y);
}

// The world centre minus the camera's scroll offsets; a centre at (300, 200) with scroll (100,
// 50), for example, lands at screen (200, 150).
void MapView::GetTileCenterScreenCoords(int tileX, int tileY, int& x, int& y) const
{
    GetTileCenter(tileX, tileY, x, y);
    x -= mGameView->GetCamera()->GetScrollOffsetX();
    y -= mGameView->GetCamera()->GetScrollOffsetY();
}

bool MapView::Pick(int screenX, int screenY, int& tileX, int& tileY) const
{
    const Camera* camera = mGameView->GetCamera();
    // Adding the scroll offsets turns the screen point into a world point, which is the inverse of
    // GetTileCenterScreenCoords.
    HexLayout::PickWorld(screenX + camera->GetScrollOffsetX(), screenY + camera->GetScrollOffsetY(), tileX, tileY);
    return IsOnMap(tileX, tileY);
}

bool MapView::PickPointed(int screenX, int screenY, int& tileX, int& tileY) const
{
    // A tile is not pointed at through what covers the map there: the side
    // bar, the lesson panel, a window or a question above the battle.
    if (!Gui::GetSingleton()->IsMousePointerVisible() || mGameView->IsOwnDrawingCoveredAt(screenX, screenY))
        return false;
    int pickedX = 0;
    int pickedY = 0;
    // The tile is picked into locals, so the caller's tile stays untouched on every false return.
    if (!Pick(screenX, screenY, pickedX, pickedY))
        return false;
    tileX = pickedX;
    tileY = pickedY;
    return true;
}

bool MapView::IsOnMap(int tileX, int tileY) const
{
    return HexLayout::IsOnMap(tileX, tileY, mTileCountX, mTileCountY);
}

void MapView::AssertOnMap(int tileX, int tileY) const
{
    ASSERT(tileX >= 0 && tileX < GetTileCountX());
    ASSERT(tileY >= 0 && tileY < GetTileCountY());
}

// --- Tile marks ----------------------------------------------------------------

void MapView::PlayIndicatorAnimation(int tileX, int tileY, const char* name)
{
    // A null name passes a null animation and logs nothing; any other name is looked up under the
    // indicator folder and logged if it is missing.
    const Animation* animation = name ? GetAnimationOrLog(std::string(INDICATOR_FOLDER) + name) : nullptr;
    mIndicatorPlayers[GetIndex(tileX, tileY)]->Play(animation, true);
}

void MapView::SetActionIndicator(int tileX, int tileY, ActionIndicator indicator)
{
    if (!IsOnMap(tileX, tileY))
        ASSERT(false);
    ASSERT(indicator >= 0 && indicator < ACTION_INDICATOR_COUNT);
    // The stored indicator is what GetActionIndicator reports and what the hover restores; the
    // animation played is the indicator's normal one from ActionIndicatorTable.
    mTileInfos[GetIndex(tileX, tileY)].mActionIndicator = indicator;
    PlayIndicatorAnimation(tileX, tileY, ActionIndicatorTable::GetAnimation(indicator));
}

MapView::ActionIndicator MapView::GetActionIndicator(int tileX, int tileY) const
{
    if (!IsOnMap(tileX, tileY))
        return ACTION_INDICATOR_NONE;
    return mTileInfos[GetIndex(tileX, tileY)].mActionIndicator;
}

void MapView::ClearActionIndicator(int tileX, int tileY)
{
    SetActionIndicator(tileX, tileY, ACTION_INDICATOR_NONE);
}

void MapView::ClearAllActionIndicators()
{
    // Goes through every tile by way of SetActionIndicator, so every player is also given the NONE
    // indicator's animation.
    for (int y = 0; y < mTileCountY; ++y)
        for (int x = 0; x < mTileCountX; ++x)
            ClearActionIndicator(x, y);
}

void MapView::SetMovementCost(int tileX, int tileY, int cost)
{
    if (!IsOnMap(tileX, tileY))
        ASSERT(false);
    // A cost of 3 becomes the text "3"; a cost of 0 or any negative cost empties the label, which
    // hides it.
    mTileInfos[GetIndex(tileX, tileY)].mMovementCostText->SetText(cost > 0 ? std::to_string(cost) : std::string());
}

void MapView::ClearMovementCost(int tileX, int tileY)
{
    SetMovementCost(tileX, tileY, 0);
}

void MapView::ClearAllMovementCosts()
{
    for (int y = 0; y < mTileCountY; ++y)
        for (int x = 0; x < mTileCountX; ++x)
            ClearMovementCost(x, y);
}

std::string MapView::GetIndicatorAnimationFile(int tileX, int tileY) const
{
    if (!IsOnMap(tileX, tileY))
        return std::string();
    // Reads the player rather than the stored indicator, so while the pointer rests on the tile it
    // reports the hover animation.
    const Animation* animation = mIndicatorPlayers[GetIndex(tileX, tileY)]->GetAnimation();
    return animation ? animation->GetFileName() : std::string();
}

bool MapView::GetHoverTile(int& tileX, int& tileY) const
{
    // The last hovered tile is written even when the result is false, so callers must check the
    // result before using it.
    tileX = mHoverTileX;
    tileY = mHoverTileY;
    return mHovering;
}

void MapView::Update(float dt)
{
    UpdateTerrainImages(dt);
    // The labels sit at screen coordinates, so each one is re-centred every frame to follow the
    // camera; a 24 x 20 label on a centre at (200, 150), for example, goes to (188, 140).
    for (int y = 0; y < mTileCountY; ++y)
    {
        for (int x = 0; x < mTileCountX; ++x)
        {
            const int index = GetIndex(x, y);
            mIndicatorPlayers[index]->Update(dt);
            TextWidget* text = mTileInfos[index].mMovementCostText;
            if (text->GetText().empty())
                continue;
            int centreX = 0;
            int centreY = 0;
            GetTileCenterScreenCoords(x, y, centreX, centreY);
            text->SetX(centreX - text->GetSizeX() / 2);
            text->SetY(centreY - text->GetSizeY() / 2);
        }
    }
    // Runs after the players have advanced; a hover animation it starts advances from the next
    // Update on.
    UpdateHover();
}

void MapView::RestoreHoveredIndicator()
{
    // Plays the stored indicator's normal animation on the hovered tile again, which undoes the
    // hover animation; the value written back is the one already stored.
    if (mHovering)
        SetActionIndicator(mHoverTileX, mHoverTileY, GetActionIndicator(mHoverTileX, mHoverTileY));
}

void MapView::UpdateHover()
{
    Gui* gui = Gui::GetSingleton();
    // The pointer falls back to the default picture every frame; only a hovered indicator that has
    // a pointer image overrides it below.
    gui->SetMousePointerImage("default.png");
    int tileX = 0;
    int tileY = 0;
    const Mouse* mouse = Mouse::GetSingleton();
    // When no tile is pointed at, the old hover tile gets its normal animation back and the hover
    // ends.
    if (!PickPointed(mouse->GetX(), mouse->GetY(), tileX, tileY))
    {
        RestoreHoveredIndicator();
        mHovering = false;
        return;
    }
    // On moving to another tile, the old tile is restored before the new one takes the hover
    // animation.
    if (mHovering && (tileX != mHoverTileX || tileY != mHoverTileY))
        RestoreHoveredIndicator();
    mHovering = true;
    mHoverTileX = tileX;
    mHoverTileY = tileY;
    // The hover animation and the pointer both follow the tile's stored indicator, which the hover
    // never overwrites.
    const ActionIndicator indicator = GetActionIndicator(tileX, tileY);
    PlayIndicatorAnimation(tileX, tileY, ActionIndicatorTable::GetHoverAnimation(indicator));
    if (const char* pointer = ActionIndicatorTable::GetPointerImage(indicator))
        gui->SetMousePointerImage(pointer);
}
