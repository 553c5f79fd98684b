#pragma once

#include "menu_scene/menu_scene_object.h"

// A rocket of the victory scene: it rises whistling from below the screen
// and bursts at its height into sixteen sparks with a bang.
class FireworksRocket : public MenuSceneObject
{
public:
    FireworksRocket(MenuScene* scene, float x, float burstY);
    // A rocket that goes before its burst (the scene is hidden) silences its
    // whistle.
    ~FireworksRocket() override;

    void Update(float dt) override;
    void Explode();

protected:
    float mBurstY;
    float mVelocityX;
    float mVelocityY;
    // -1 unless the whistle really started.
    int mWhistleChannel;

private:
    void StopWhistle();
};
