#include "menu_scene/fireworks_rocket.h"

#include "audio/audio_sys.h"
#include "menu_scene/fireworks_particle.h"
#include "menu_scene/menu_scene.h"
#include "utils/decoration_random.h"
#include "utils/math.h"

namespace
{
    const float START_BELOW = 100.0f;    // pixels below the screen's bottom
    // It reaches its burst height still rising at this speed.
    const float SPARE_SPEED = 20.0f;
    const int NUM_SPARKS = 16;
    const char* const WHISTLE = "data/menu_scene/sounds/fireworks_rocket.wav";
    const char* const BANG = "data/menu_scene/sounds/fireworks_explode.wav";
}

FireworksRocket::FireworksRocket(MenuScene* scene, float x, float burstY)
    : MenuSceneObject(scene, "data/menu_scene/fireworks_rocket/", TEAM_NOBODY),
      mBurstY(burstY),
      mVelocityX(0.0f),
      mVelocityY(0.0f),
      mWhistleChannel(-1)
{
    const float startY = scene->GetScreenSizeY() + START_BELOW;
    mX = x;
    mY = startY;
    PlayAnimation("rocket.anim", true);
    // The speed that gravity would bring to rest exactly at the burst
    // height, and a little more (a burst asked for below the start comes at
    // once).
    mVelocityY = -SPARE_SPEED - Sqrt(Max(0.0f, 2.0f * GRAVITY * (startY - burstY)));
    mVelocityX = static_cast<float>(DecorationRandomBetween(-50, 50));
    AudioSys* audio = AudioSys::GetSingleton();
    if (!audio)
        return;
    // The player gives a channel even for a sound it could not load; only a
    // channel that really plays the whistle is the rocket's.
    const int channel = audio->PlaySound(WHISTLE, false);
    if (audio->IsPlayingSound(channel, WHISTLE))
    {
        mWhistleChannel = channel;
        scene->ClaimSoundChannel(channel, this);
    }
}

FireworksRocket::~FireworksRocket()
{
    StopWhistle();
}

void FireworksRocket::Update(float dt)
{
    MenuSceneObject::Update(dt);
    mAngle = Atan2(mVelocityY, mVelocityX);
    mX += mVelocityX * dt;
    mY += mVelocityY * dt;
    mVelocityY += GRAVITY * dt;
    if (mY <= mBurstY || mVelocityY >= 0.0f)
    {
        Explode();
        mDead = true;
    }
}

void FireworksRocket::Explode()
{
    const float speed = static_cast<float>(DecorationRandomBetween(50, 150));
    const char* folder =
        DecorationRandomBetween(0, 1) == 0 ? "data/menu_scene/fireworks1/" : "data/menu_scene/fireworks2/";
    for (int i = 0; i < NUM_SPARKS; ++i)
    {
        const float angle = 2.0f * i * PI / NUM_SPARKS;
        mScene->AddMenuSceneObject(new FireworksParticle(mScene, mX, mY, Cos(angle) * speed + mVelocityX,
                                                         Sin(angle) * speed, folder,
                                                         i % 2 == 0 ? "fw-b.anim" : "fw-a.anim"),
                                   false);
    }
    StopWhistle();
    // The bang plays to its end; nothing keeps its channel.
    if (AudioSys* audio = AudioSys::GetSingleton())
        audio->PlaySound(BANG, false);
}

void FireworksRocket::StopWhistle()
{
    if (mWhistleChannel < 0)
        return;
    AudioSys* audio = AudioSys::GetSingleton();
    // Once the whistle has ended, its channel may carry another sound, even
    // another rocket's whistle: that one is not ours to stop.
    if (audio && mScene->OwnsSoundChannel(mWhistleChannel, this) && audio->IsPlayingSound(mWhistleChannel, WHISTLE))
        audio->StopChannel(mWhistleChannel);
    mScene->ReleaseSoundChannel(mWhistleChannel, this);
    mWhistleChannel = -1;
}
