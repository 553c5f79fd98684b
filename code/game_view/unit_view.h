#pragma once

#include "game/game_types.h"
#include "game_view/unit_fade.h"
#include "game_view/unit_walk.h"
#include "rendering/drawn_areas.h"

#include <string>

class AnimationPlayer;
class GameView;
class MapCanvas;
class Path;
class Unit;
class UnitHpWidget;
class Vector3;

// The picture of one unit on the battle map: its animated sprite, where it
// stands or walks, whether it is greyed out for the turn, its death fade and
// the health row above it. It shows the values the battle states give it at
// the right moment of an animation, not the moment the match changed them.
class UnitView
{
public:
    enum Action
    {
        ACTION_IDLE_RANDOM_PHASE = 0, // looped, started at a random point
        ACTION_IDLE = 1,              // looped, from the first frame
        ACTION_ATTACK = 2,            // once, then idle
        ACTION_DIE = 3                // the death fade
    };

    UnitView(const GameView* gameView, const Unit* unit);
    virtual ~UnitView();

    UnitId GetUnitId() const { return mUnitId; }
    Team GetTeam() const { return mTeam; }
    UnitType GetUnitType() const { return mUnitType; }
    void GetTile(int& tileX, int& tileY) const;
    const Vector3& GetWorldPos() const;
    void GetScreenPos(int& x, int& y) const;

    // Takes up the model unit's state: greyed when done, health, suppression
    // and experience.
    void Refresh();

    void FollowPath(const Path& path);
    bool IsFollowingPath() const;
    void TeleportToTile(int tileX, int tileY);
    void MoveToTile(int tileX, int tileY);

    void SetDisabled(bool disabled) { mDisabled = disabled; }
    bool IsDisabled() const { return mDisabled; }
    int GetDisplayHealth() const { return mDisplayHealth; }
    void SetDisplayHealth(int health) { mDisplayHealth = health; }
    void SetDisplaySuppression(int suppression) { mDisplaySuppression = suppression; }
    void SetDisplayExperience(int experience) { mDisplayExperience = experience; }

    void DoAction(Action action);
    // A single play (the attack) has reached its end.
    bool IsActionComplete() const;
    // The file of the animation playing; empty for none.
    std::string GetAnimationFile() const;

    bool CanBeSeen() const;
    bool IsDead() const { return mFade.IsDead(); }
    bool IsDying() const { return mFade.IsDying(); }
    bool IsFacingLeft() const { return mFacingLeft; }
    float GetBrightness() const { return mFade.GetBrightness(); }
    float GetAlpha() const { return mFade.GetAlpha(); }
    // The health row where it was last drawn.
    const UnitHpWidget* GetHpWidget() const { return mHpWidget; }

    void Update(float dt);
    // The unit's picture, through the canvas of the map's unit pass.
    void Render(MapCanvas& canvas) const;
    // The health row; drawn after the whole map, over every tile. Given the
    // screen box of the flag of the building the unit stands on, a row that
    // would cover the flag stands right of it instead.
    void RenderAboveMap(const DrawnAreas::Area* flag) const;

private:
    UnitView(const UnitView&) = delete;
    UnitView& operator=(const UnitView&) = delete;

    const Unit* GetUnit() const;
    // The animation of an action, or null (logged once) when it is missing.
    const class Animation* FindAnimation(const char* actionName) const;

    UnitId mUnitId;
    const GameView* mGameView;
    UnitType mUnitType;
    Team mTeam;
    UnitWalk mWalk;
    bool mDisabled;
    int mDisplayHealth;
    int mDisplaySuppression;
    int mDisplayExperience;
    UnitHpWidget* mHpWidget;
    AnimationPlayer* mAnimationPlayer;
    bool mFacingLeft;
    UnitFade mFade;
};
