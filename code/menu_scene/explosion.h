#pragma once

#include "menu_scene/menu_scene_object.h"

// A burst of fire that plays its animation once and goes.
class Explosion : public MenuSceneObject
{
public:
    Explosion(MenuScene* scene, float x, float y);

    void Update(float dt) override;
};
