/*
 * Holds the behaviour that all backdrop objects share. Each update advances the animation player
 * and looks the picture up again only when the frame name changes. Rendering draws that picture
 * around the position, rotated, optionally mirrored, and pushed by the shake offset. Derived
 * objects call Update first and then adjust position, angle, tint and scale, using PlayAnimation,
 * EnterFromOwnSide and TurnTowards to choose frames and steer.
 */
#include "menu_scene/menu_scene_object.h"

#include "menu_scene/menu_scene.h"
#include "rendering/animation.h"
#include "rendering/image.h"
#include "utils/assert.h"
#include "utils/decoration_random.h"
#include "utils/math.h"

MenuSceneObject::MenuSceneObject(MenuScene* scene, const std::string& folderName, Team team)
    : mScene(scene),
      mFolderName(folderName),
      mTeam(team),
      mImage(nullptr),
      mImageFrame(nullptr),
      mX(0.0f),
      mY(0.0f),
      mShakeOffset(0.0f),
      mAngle(0.0f),
      mFlip(false),
      mDead(false),
      mDestroyed(false),
      mRed(1.0f),
      mGreen(1.0f),
      mBlue(1.0f),
      mAlpha(1.0f),
      mScale(1.0f)
{
}

MenuSceneObject::~MenuSceneObject()
{
}

void MenuSceneObject::Update(float dt)
{
    mAnimationPlayer.Update(dt);
    // Frame names live in the animation cache for the whole run, so the
    // same name is the same string: the picture is looked up only when the
    // frame changes.
    const std::string& frame = mAnimationPlayer.GetImageName();
    // This compares addresses, not contents, which is enough because each frame name is one
    // lasting string.
    if (&frame == mImageFrame)
        return;
    mImageFrame = &frame;
    const Animation* animation = mAnimationPlayer.GetAnimation();
    // A frame whose picture is missing is skipped, never fatal.
    mImage = animation && !frame.empty() ? mScene->FindImage(animation->GetFolderName() + "/" + frame) : nullptr;
}

void MenuSceneObject::Render() const
{
    if (!mImage)
        return;
    // A left-facing picture is drawn mirrored, so its heading turns by half
    // a circle.
    const float angle = mFlip ? UnwindAngle(mAngle - PI) : mAngle;
    // The shake moves the picture by Sin on x and Cos on y. For example, with an offset of 3 and
    // an angle of 0, x is unchanged and y grows by 3. The casts then truncate towards zero.
    const int x = static_cast<int>(mX + mShakeOffset * Sin(angle));
    const int y = static_cast<int>(mY + mShakeOffset * Cos(angle));
    mImage->RenderRotated(x, y, mFlip, false, mRed, mGreen, mBlue, mAlpha, false, angle, mScale);
}

void MenuSceneObject::Damage()
{
}

void MenuSceneObject::PlayAnimation(const std::string& name, bool loop)
{
    static const char* const TEAM_FOLDERS[] = {"allies/", "axis/", "neutral/"};
    // The team indexes the three folders, so only values 0 to 2 are valid here.
    ASSERT(mTeam >= 0 && mTeam <= 2);
    mAnimationPlayer.Play(mScene->FindAnimation(mFolderName + TEAM_FOLDERS[mTeam] + name), loop);
}

bool MenuSceneObject::IsAnimationOver() const
{
    const Animation* animation = mAnimationPlayer.GetAnimation();
    return !animation || animation->GetFrameCount() == 0 || mAnimationPlayer.IsComplete();
}

void MenuSceneObject::EnterFromOwnSide(int farthestAxisX)
{
    const int sizeX = mScene->GetScreenSizeX();
    const bool allies = mTeam == TEAM_ALLIES;
    // For example, on an 800-pixel-wide screen the allies start between x -800 and -100. The axis
    // start between 800 and farthestAxisX.
    const int x = allies ? DecorationRandomBetween(-sizeX, -100) : DecorationRandomBetween(sizeX, farthestAxisX);
    mX = static_cast<float>(x);
    mY = static_cast<float>(DecorationRandomBetween(0, mScene->GetScreenSizeY()));
    mAngle = allies ? 0.0f : PI;
    mFlip = !allies;
}

void MenuSceneObject::TurnTowards(float heading, float maxTurn)
{
    // AngleDist gives the signed short-way difference. For example, with maxTurn 0.1, a turn of
    // 0.05 lands exactly on the heading, while a turn of -0.5 moves the angle by only -0.1.
    const float turn = AngleDist(mAngle, heading);
    if (turn >= -maxTurn && turn <= maxTurn)
        mAngle = heading;
    else
        mAngle += turn < 0.0f ? -maxTurn : maxTurn;
}

float MenuSceneObject::GetSizeX() const
{
    return mImage ? static_cast<float>(mImage->GetSizeX()) : 0.0f;
}

float MenuSceneObject::GetSizeY() const
{
    return mImage ? static_cast<float>(mImage->GetSizeY()) : 0.0f;
}
