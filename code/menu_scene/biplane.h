#pragma once

#include "menu_scene/menu_scene_object.h"

// A fighter of the frontend scene's dogfight. It patrols across the screen
// from its side's edge, turns towards an enemy in front of it, fires bursts
// and, after its twentieth hit, dives burning off the screen and comes back
// undamaged at its side's edge.
class Biplane : public MenuSceneObject
{
public:
    Biplane(MenuScene* scene, Team team);

    void Update(float dt) override;
    void Damage() override;

    void ChooseRandomSpawnAndTarget();
    void Patrol();
    // The first object in the scene's list that is an enemy, not destroyed,
    // at most 500 pixels away and at most 60 degrees off the heading; null
    // when none is.
    MenuSceneObject* FindEnemyTarget() const;

protected:
    float mTargetAngle;
    float mFireCooldown;
    int mHitCount;

private:
    void TrailSmoke();
    void Attack();
    void ReturnWhenGone();
};
