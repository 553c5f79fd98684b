#include "scene_content.h"
#include "staged_objects.h"

#include "audio/audio_sys.h"

#include <SDL_mixer.h>

namespace
{
    const char* const WHISTLE = "data/menu_scene/sounds/fireworks_rocket.wav";
    const char* const BANG = "data/menu_scene/sounds/fireworks_explode.wav";
    const char* const OTHER = "data/other.wav";

    // The channels on which the mixer plays this file now.
    std::vector<int> ChannelsPlaying(const std::string& file)
    {
        std::vector<int> channels;
        for (int channel = 0; channel < AudioSys::CHANNEL_COUNT; ++channel)
            if (AudioSys::GetSingleton()->IsPlayingSound(channel, file))
                channels.push_back(channel);
        return channels;
    }

    // Long enough that no stall of the machine lets a sound end while a
    // case looks at it: the mixer plays in real time.
    const int SOUND_MS = 60000;

    // Ends the sound on the channel as one that has played out ends: the
    // mixer stops it and frees the channel, behind the game's back.
    void EndTheSound(int channel)
    {
        Mix_HaltChannel(channel);
    }
}

// The rockets' whistle and bang, on the real mixer (the dummy audio driver
// mixes in real time without a sound card).
class FireworksSoundTest : public SceneContentTest
{
protected:
    FireworksSoundTest() : SceneContentTest("menu-scene-fireworks-sound")
    {
        WriteSound(WHISTLE, SOUND_MS);
        WriteSound(BANG, SOUND_MS);
        WriteSound(OTHER, SOUND_MS);
    }

    void SetUp() override { ASSERT_TRUE(AudioSys::Initialize()); }
    void TearDown() override { AudioSys::ShutDown(); }
};

TEST_F(FireworksSoundTest, WhistleAndBangReallyPlayAndTheBurstStopsOnlyItsWhistle)
{
    auto scene = MakeEmptyScene();
    StagedRocket* rocket = new StagedRocket(scene.get(), 500.0f, 300.0f);
    Stage(*scene, {rocket});
    const int whistle = rocket->mWhistleChannel;
    ASSERT_GE(whistle, 0);
    EXPECT_TRUE(Mix_Playing(whistle));
    EXPECT_EQ(ChannelsPlaying(WHISTLE), std::vector<int>{whistle});
    const int other = AudioSys::GetSingleton()->PlaySound(OTHER, true);
    ASSERT_GE(other, 0);

    int updates = 0;
    while (scene->GetNumMenuSceneObjects() == 1)
    {
        ASSERT_LT(++updates, 200) << "the rocket has not burst in 10 s";
        scene->Update(0.05f);
    }
    EXPECT_TRUE(ChannelsPlaying(WHISTLE).empty());
    EXPECT_EQ(ChannelsPlaying(BANG).size(), 1u);
    EXPECT_TRUE(AudioSys::GetSingleton()->IsPlayingSound(other, OTHER));
    // The bang plays on after its rocket has gone.
    scene.reset();
    EXPECT_EQ(ChannelsPlaying(BANG).size(), 1u);
}

TEST_F(FireworksSoundTest, HidingTheSceneStopsTheWhistlesAndNothingElse)
{
    auto scene = MakeEmptyScene();
    const int other = AudioSys::GetSingleton()->PlaySound(OTHER, true);
    Stage(*scene, {new StagedRocket(scene.get(), 100.0f, 100.0f), new StagedRocket(scene.get(), 200.0f, 50.0f),
                   new StagedRocket(scene.get(), 300.0f, 0.0f)});
    scene->Update(0.02f);
    EXPECT_EQ(ChannelsPlaying(WHISTLE).size(), 3u);
    scene.reset();
    EXPECT_TRUE(ChannelsPlaying(WHISTLE).empty());
    EXPECT_TRUE(AudioSys::GetSingleton()->IsPlayingSound(other, OTHER));
}

TEST_F(FireworksSoundTest, RocketWithoutItsWhistleHoldsNoChannelAndStopsNothing)
{
    WriteFile(WHISTLE, "not a sound");
    auto scene = MakeEmptyScene();
    const int other = AudioSys::GetSingleton()->PlaySound(OTHER, true);
    StagedRocket* rocket = new StagedRocket(scene.get(), 500.0f, 0.0f);
    Stage(*scene, {rocket});
    EXPECT_EQ(rocket->mWhistleChannel, -1);
    scene.reset();
    EXPECT_TRUE(AudioSys::GetSingleton()->IsPlayingSound(other, OTHER));
}

TEST_F(FireworksSoundTest, EndedWhistleLeavesItsChannelToWhoeverTakesItNext)
{
    auto scene = MakeEmptyScene();
    StagedRocket* first = new StagedRocket(scene.get(), 100.0f, 0.0f);
    const int channel = first->mWhistleChannel;
    ASSERT_GE(channel, 0);
    EndTheSound(channel);
    // The mixer hands out the first free channel: the next whistle lands on
    // the same one.
    StagedRocket* second = new StagedRocket(scene.get(), 200.0f, 0.0f);
    ASSERT_EQ(second->mWhistleChannel, channel);
    Stage(*scene, {first, second});
    first->Explode();
    EXPECT_TRUE(AudioSys::GetSingleton()->IsPlayingSound(channel, WHISTLE));

    // Another sound on the channel is left alone too.
    EndTheSound(channel);
    const int other = AudioSys::GetSingleton()->PlaySound(OTHER, true);
    ASSERT_EQ(other, channel);
    scene.reset();
    EXPECT_TRUE(AudioSys::GetSingleton()->IsPlayingSound(other, OTHER));
}
