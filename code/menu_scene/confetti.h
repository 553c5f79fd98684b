#pragma once

#include "menu_scene/menu_scene_object.h"

// A piece of red, blue or white confetti of the victory scene. It flutters
// down for ever: below the screen it falls in again from above.
class Confetti : public MenuSceneObject
{
public:
    explicit Confetti(MenuScene* scene);

    void Update(float dt) override;

protected:
    float mVelocityX;
    float mVelocityY;
};
