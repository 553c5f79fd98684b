/*
 * Animates and draws one unit's picture on the battle map. It keeps the unit by id, so the picture
 * can go on fading after the model unit is gone. The picture's position comes from a UnitWalk and
 * its sprite from an AnimationPlayer, whose files are found by unit type and team. It also owns a
 * UnitFade and a UnitHpWidget. Update advances the health row, animation, walk and fade once per
 * frame. Render draws the sprite through the map canvas, and RenderAboveMap later draws the health
 * row over every tile. The shown health, suppression and experience change only through Refresh or
 * the setters.
 */
#include "game_view/unit_view.h"

#include "game/game.h"
#include "game/game_settings.h"
#include "game/game_tables.h"
#include "game/unit.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/map_canvas.h"
#include "game_view/map_view.h"
#include "game_view/missing_content_log.h"
#include "game_view/terrain_picture_names.h"
#include "game_view/unit_hp_widget.h"
#include "rendering/animation.h"
#include "rendering/animation_manager.h"
#include "rendering/animation_player.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"
#include "utils/decoration_random.h"

namespace
{
    // Between a flag and the health row moved beside it.
    const int FLAG_GAP = 2;

    const MapView& GetMapView(const GameView* gameView)
    {
        return *gameView->GetMapView();
    }
}

// Type, team, facing, done state and shown values are copied from the unit once here. The walk is
// bounded by the map's tile counts.
UnitView::UnitView(const GameView* gameView, const Unit* unit)
    : mUnitId(unit->GetUnitId()), mGameView(gameView), mUnitType(unit->GetUnitType()), mTeam(unit->GetTeam()),
      mWalk(unit->GetTileX(), unit->GetTileY(), GetMapView(gameView).GetTileCountX(),
            GetMapView(gameView).GetTileCountY()),
      mDisabled(unit->IsDoneTurn()), mDisplayHealth(unit->GetHealth()), mDisplaySuppression(unit->GetSuppression()),
      mDisplayExperience(unit->GetExperience()), mHpWidget(new UnitHpWidget()),
      mAnimationPlayer(new AnimationPlayer()), mFacingLeft(unit->GetFaceDir() == Unit::FACE_DIR_LEFT)
{
    // A random starting phase keeps units created together from animating in step.
    DoAction(ACTION_IDLE_RANDOM_PHASE);
}

// Both are owned by this view alone; copying is deleted, so each is freed exactly once.
UnitView::~UnitView()
{
    delete mHpWidget;
    delete mAnimationPlayer;
}

void UnitView::GetTile(int& tileX, int& tileY) const
{
    mWalk.GetTile(tileX, tileY);
}

const Vector3& UnitView::GetWorldPos() const
{
    return mWalk.GetWorldPos();
}

void UnitView::GetScreenPos(int& x, int& y) const
{
    const Camera* camera = mGameView->GetCamera();
    // World position minus the camera scroll, truncated to whole pixels: world x 300.7 with scroll
    // 100 gives screen x 200.
    x = static_cast<int>(GetWorldPos().GetX()) - camera->GetScrollOffsetX();
    y = static_cast<int>(GetWorldPos().GetY()) - camera->GetScrollOffsetY();
}

const Unit* UnitView::GetUnit() const
{
    // The unit is looked up by id on every call, so this yields null once the match no longer has
    // it.
    return mGameView->GetGame().GetUnit(mUnitId);
}

void UnitView::Refresh()
{
    const Unit* unit = GetUnit();
    // A unit that is gone keeps its last shown values while its picture fades.
    if (!unit)
        return;
    mDisabled = unit->IsDoneTurn();
    mDisplayHealth = unit->GetHealth();
    mDisplaySuppression = unit->GetSuppression();
    mDisplayExperience = unit->GetExperience();
}

void UnitView::FollowPath(const Path& path)
{
    mWalk.FollowPath(path);
}

bool UnitView::IsFollowingPath() const
{
    return mWalk.IsFollowingPath();
}

void UnitView::TeleportToTile(int tileX, int tileY)
{
    mWalk.TeleportToTile(tileX, tileY);
}

void UnitView::MoveToTile(int tileX, int tileY)
{
    mWalk.MoveToTile(tileX, tileY);
}

const Animation* UnitView::FindAnimation(const char* actionName) const
{
    // For an idle action this builds data/unit_images/, the type's prefix, the team folder, then
    // idle.anim. Each miss is passed to the missing content log and null is returned.
    const std::string path = std::string("data/unit_images/") + Unit::GetUnitFilePrefix(mUnitType) + "/" +
                             TerrainPictureNames::GetTeamFolderName(mTeam) + "/" + actionName + ".anim";
    const Animation* animation = RenderSys::GetSingleton()->GetAnimationManager()->GetAnimation(path);
    if (!animation)
        MissingContentLog::Report(path);
    return animation;
}

void UnitView::DoAction(Action action)
{
    switch (action)
    {
    case ACTION_IDLE_RANDOM_PHASE:
    case ACTION_IDLE:
        // The idle loop is played with looping on. For a random phase it is then advanced by a
        // value from 0 to 1000 divided by 1000: 437 starts it 0.437 into the loop.
        mAnimationPlayer->Play(FindAnimation("idle"), true);
        // Idle units do not move in step; the phase is a look only, so it
        // comes from the decorations' generator, never the match's.
        if (action == ACTION_IDLE_RANDOM_PHASE)
            mAnimationPlayer->Update(DecorationRandomBetween(0, 1000) / 1000.0f);
        break;
    case ACTION_ATTACK:
    {
        const Animation* attack = FindAnimation("attack");
        // Without frames to show, the attack is over at once, so no battle
        // waits for it.
        if (!attack || attack->GetFrameCount() == 0)
        {
            // Falls back to the looped idle animation in place of the attack.
            DoAction(ACTION_IDLE_RANDOM_PHASE);
            break;
        }
        mAnimationPlayer->Play(attack, false);
        break;
    }
    case ACTION_DIE:
        // Dying leaves the current animation playing; only the fade starts.
        mFade.StartDying();
        break;
    default:
        // Any value outside the four actions asserts.
        ASSERT(false);
    }
}

bool UnitView::IsActionComplete() const
{
    return mAnimationPlayer->IsComplete();
}

std::string UnitView::GetAnimationFile() const
{
    const Animation* animation = mAnimationPlayer->GetAnimation();
    // An empty string when the player holds no animation.
    return animation ? animation->GetFileName() : std::string();
}

bool UnitView::CanBeSeen() const
{
    // Between the turns of a hotseat match neither side is shown.
    if (mGameView->IsHandingOver())
        return false;
    const Unit* unit = GetUnit();
    if (!unit)
        return true; // a dying unit finishes its fade in view
    // With fog of war not shown, every living unit is visible.
    const MapView& mapView = GetMapView(mGameView);
    if (!mapView.GetShowFogOfWar())
        return true;
    int tileX = 0;
    int tileY = 0;
    GetTile(tileX, tileY);
    // The tile is the walk's current one, so a walking unit counts as visible or not by the tile
    // it is passing over.
    if (!mapView.GetFogOfWar(tileX, tileY))
        return true;
    // The viewer's own units are always in sight, also on tiles their own
    // vision leaves out (a machine gun's) and in the opponent's turn.
    return mTeam == mGameView->GetViewTeam();
}

void UnitView::Update(float dt)
{
    mHpWidget->Update(dt);
    // A finished single play is replaced by idle in the same frame, so the next Render already
    // shows idle.
    mAnimationPlayer->Update(dt);
    if (mAnimationPlayer->IsComplete())
        DoAction(ACTION_IDLE_RANDOM_PHASE);

    // The speed is read from the settings every frame, so changing the game speed takes effect
    // during a walk.
    mWalk.Update(dt, UnitWalk::GetSpeed(GameSettings::GetSingleton()->GetGameSpeed()));

    // Facing follows the model while it exists; once it is gone, the last facing stays.
    if (const Unit* unit = GetUnit())
        mFacingLeft = unit->GetFaceDir() == Unit::FACE_DIR_LEFT;
    // The fade is given the greyed-out state every frame.
    mFade.Update(dt, mDisabled);
}

void UnitView::Render(MapCanvas& canvas) const
{
    if (!CanBeSeen())
        return;
    const Animation* animation = mAnimationPlayer->GetAnimation();
    const std::string& frame = mAnimationPlayer->GetImageName();
    if (!animation || frame.empty())
        return;
    // The frame's image is looked up under the animation's folder.
    const std::string path = animation->GetFolderName() + "/" + frame;
    const Image* image = RenderSys::GetSingleton()->GetImageManager()->GetImage(path);
    if (!image)
    {
        MissingContentLog::Report(path);
        return;
    }
    int x = 0;
    int y = 0;
    GetScreenPos(x, y);
    const float brightness = mFade.GetBrightness();
    // Centred on the position, rounding half sizes up: a 33 px wide image starts 17 px left of x.
    // Mirrored when facing left, and tinted by the fade.
    canvas.DrawImage(*image, x - (image->GetSizeX() + 1) / 2, y - (image->GetSizeY() + 1) / 2, mFacingLeft, false,
                     brightness, brightness, brightness, mFade.GetAlpha());
}

void UnitView::RenderAboveMap(const DrawnAreas::Area* flag) const
{
    // No health row while dying.
    if (!CanBeSeen() || mFade.IsDying())
        return;
    const Unit* unit = GetUnit();
    const GameTables* tables = GameTables::GetSingleton();
    // Marker offsets come from the type's table row and are mirrored with the sprite: an x offset
    // of 10 becomes -10 when facing left.
    int offsetX = tables->GetStat(GameTables::STAT1_HEALTH_MARKER_X, mUnitType);
    const int offsetY = tables->GetStat(GameTables::STAT1_HEALTH_MARKER_Y, mUnitType);
    if (mFacingLeft)
        offsetX = -offsetX;
    // Without a model unit, the row shows no cargo and no empty-ammo state.
    mHpWidget->Show(mDisplayHealth, mDisplaySuppression, mDisplayExperience,
                    unit ? unit->GetTransportUnitsCount() : 0, unit ? unit->IsOutOfAmmo() : false);
    int x = 0;
    int y = 0;
    GetScreenPos(x, y);
    // Centres the row on the marker point: x 200, offset 10 and a width of 30 put it at 195.
    mHpWidget->SetX(x + offsetX - mHpWidget->GetSizeX() / 2);
    mHpWidget->SetY(y + offsetY - mHpWidget->GetSizeY() / 2);
    // The flag tells whose the building is: the numbers never hide it.
    if (flag && mHpWidget->GetX() < flag->x + flag->w && flag->x < mHpWidget->GetX() + mHpWidget->GetSizeX() &&
        mHpWidget->GetY() < flag->y + flag->h && flag->y < mHpWidget->GetY() + mHpWidget->GetSizeY())
        mHpWidget->SetX(flag->x + flag->w + FLAG_GAP);
    // If the row overlapped the flag box, it now starts right of the flag: a flag at x 100 that is
    // 20 wide puts the row at x 122, with its y unchanged.
    mHpWidget->Render();
}
