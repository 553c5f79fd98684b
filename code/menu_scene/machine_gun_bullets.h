#pragma once

#include "menu_scene/menu_scene_object.h"

// A biplane's burst: a tracer that flies at 5000 pixels per second to the
// point it was aimed at, stops there and explodes in the following update.
// It carries the shooter's team, so enemy planes may shoot at it in flight.
class MachineGunBullets : public MenuSceneObject
{
public:
    MachineGunBullets(MenuScene* scene, Team team, float fromX, float fromY, float toX, float toY);

    void Update(float dt) override;
    // A line from where the burst was at the start of the update, fading
    // out towards it, to where it is.
    void Render() const override;

protected:
    float mTargetX;
    float mTargetY;
    float mPreviousX;
    float mPreviousY;
};
