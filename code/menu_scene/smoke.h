#pragma once

#include "menu_scene/menu_scene_object.h"

#include <string>

// A puff of a smoke trail: it grows from 0.2 to 1.5 times its size while it
// fades out over 1.1 seconds, turning slowly, and then goes.
class Smoke : public MenuSceneObject
{
public:
    Smoke(MenuScene* scene, float x, float y, const std::string& animation);

    void Update(float dt) override;

protected:
    float mAge;
    float mSpin;
};
