#pragma once

#include "game/game_types.h"
#include "rendering/animation_player.h"

#include <string>

class Image;
class MenuScene;

// The base of every animated object in the menu scene: a position, a
// drawing angle and tint, and the frame animation it shows. Its animations
// are named folder + team folder ("allies/", "axis/" or "neutral/") + name.
class MenuSceneObject
{
public:
    MenuSceneObject(MenuScene* scene, const std::string& folderName, Team team);
    virtual ~MenuSceneObject();

    // Advances the animation and picks the current frame's picture. Every
    // kind of object calls this first from its own Update.
    virtual void Update(float dt);
    // The current frame, centred on the position, turned by the angle,
    // mirrored when facing left; nothing without a picture.
    virtual void Render() const;
    // One hit from a biplane's burst.
    virtual void Damage();

    // Starts the named animation of the object's folder and team (restarting
    // it only if another one plays). A missing animation plays nothing: the
    // object is not drawn, and if it plays once it ends at once.
    void PlayAnimation(const std::string& name, bool loop);
    void SetFolderName(const std::string& folderName) { mFolderName = folderName; }

    bool IsDead() const { return mDead; }
    bool IsDestroyed() const { return mDestroyed; }
    Team GetTeam() const { return mTeam; }
    float GetX() const { return mX; }
    float GetY() const { return mY; }
    // The current frame's size; 0 without a picture.
    float GetSizeX() const;
    float GetSizeY() const;
    // The animation playing now; null when none.
    const Animation* GetAnimation() const { return mAnimationPlayer.GetAnimation(); }

protected:
    // Pixels per second per second: everything that falls in the backdrop
    // falls alike.
    static constexpr float GRAVITY = 100.0f;

    // True when the animation played once has ended, or when there is no
    // frame to play at all (a missing or empty animation would never end).
    bool IsAnimationOver() const;
    // Places the object off the screen on its side's edge, at a random
    // height, heading across: allies from x -W to -100 heading right, axis
    // from x W to farthestAxisX heading left (facing left).
    void EnterFromOwnSide(int farthestAxisX);
    // Turns the angle by at most maxTurn the short way round, landing
    // exactly on the heading once it is within reach.
    void TurnTowards(float heading, float maxTurn);

    MenuScene* mScene;
    std::string mFolderName;
    Team mTeam;
    AnimationPlayer mAnimationPlayer;
    const Image* mImage;
    // The frame name that mImage shows.
    const std::string* mImageFrame;
    float mX;
    float mY;
    float mShakeOffset;
    float mAngle;
    bool mFlip;
    bool mDead;
    bool mDestroyed;
    float mRed;
    float mGreen;
    float mBlue;
    float mAlpha;
    float mScale;

private:
    MenuSceneObject(const MenuSceneObject&) = delete;
    MenuSceneObject& operator=(const MenuSceneObject&) = delete;
};
