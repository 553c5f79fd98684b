#pragma once

#include "menu_scene/menu_scene_object.h"

// An airship that drifts slowly across the frontend scene, bobbing, and
// after its twentieth hit sinks burning towards the bottom of the screen,
// then comes back at its side's edge.
class Zeppelin : public MenuSceneObject
{
public:
    Zeppelin(MenuScene* scene, Team team);

    void Update(float dt) override;
    void Damage() override;

    void ChooseRandomSpawn();

protected:
    float mPhase;
    int mHitCount;
    // Its own flag, not the base's: a falling zeppelin stays a target for
    // the biplanes (their hits on it change nothing).
    bool mZeppelinDestroyed;

private:
    void Burn();
    void Sink(float dt);
};
