#pragma once

#include "menu_scene/menu_scene_object.h"

#include <string>

// One spark of a burst: it flies out, sags under gravity and goes when its
// animation ends.
class FireworksParticle : public MenuSceneObject
{
public:
    FireworksParticle(MenuScene* scene, float x, float y, float velocityX, float velocityY,
                      const std::string& folder, const std::string& animation);

    void Update(float dt) override;

protected:
    float mVelocityX;
    float mVelocityY;
};
