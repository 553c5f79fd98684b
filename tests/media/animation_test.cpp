/*
 * Tests reading .anim text files and playing them back. A file is a run of tokens separated by
 * white space: an image name followed by a whole-number duration in sixtieths of a second, or
 * probability: followed by a number, where the last probability wins. A missing or non-integer
 * number fails the load. AnimationManager caches by path string, failures included.
 * AnimationPlayer advances through frames by elapsed seconds, wrapping in a loop or completing on
 * the last frame of a single play, and it must stop on zero, negative, huge or NaN steps.
 */
#include "rendering/animation.h"
#include "rendering/animation_manager.h"
#include "rendering/animation_player.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
    // One frame as loaded: its image name and its length in seconds.
    struct ExpectedFrame
    {
        const char* name;
        float duration;
    };

    // loads says whether Load must give an animation; probability and frames are checked only when
    // it does.
    struct ParseCase
    {
        const char* label;
        const char* text;
        bool loads;
        int probability;
        std::vector<ExpectedFrame> frames;
    };

    // Writes the text to folder/name and returns that path for Animation::Load.
    std::string WriteAnimation(const std::string& folder, const std::string& name, const std::string& text)
    {
        const std::string path = folder + "/" + name;
        TestPaths::WriteWholeFile(path, text);
        return path;
    }

    class AnimationParseTest : public ::testing::TestWithParam<ParseCase>
    {
    };
}

TEST_P(AnimationParseTest, ReadsFramesAndProbability)
{
    const ParseCase& c = GetParam();
    const std::string folder = TestPaths::MakeScratchFolder(std::string("anim-") + c.label);
    std::unique_ptr<Animation> animation(Animation::Load(WriteAnimation(folder, "a.anim", c.text)));
    ASSERT_EQ(c.loads, animation != nullptr);
    if (!animation)
        return;
    EXPECT_EQ(c.probability, animation->GetProbability());
    // The frame count must match exactly. Each duration is the file's number divided by 60, so 6
    // gives 0.1 s and 12 gives 0.2 s.
    ASSERT_EQ(c.frames.size(), animation->GetFrameCount());
    for (size_t i = 0; i < c.frames.size(); ++i)
    {
        EXPECT_EQ(c.frames[i].name, animation->GetFrame(i)->imageName) << i;
        EXPECT_FLOAT_EQ(c.frames[i].duration, animation->GetFrame(i)->duration) << i;
    }
    // An index one past the last frame gives null, not a frame.
    EXPECT_EQ(nullptr, animation->GetFrame(animation->GetFrameCount()));
}

// probability: may come before, between or after frames, and 5 then 30 keeps 30. Any word where a
// number belongs fails, as does a number beyond int. An empty file loads with no frames, a
// negative number is kept as a negative duration, and tabs, carriage returns and blank lines
// separate tokens just as spaces do.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimationParseTest,
    ::testing::Values(
        ParseCase{"two_frames", "a.png 6 b.png 12\n", true, 0, {{"a.png", 0.1f}, {"b.png", 0.2f}}},
        ParseCase{"probability_first", "probability: 30\na.png 6\nb.png 12\n", true, 30,
                  {{"a.png", 0.1f}, {"b.png", 0.2f}}},
        ParseCase{"probability_between", "a.png 6 probability: 30 b.png 12\n", true, 30,
                  {{"a.png", 0.1f}, {"b.png", 0.2f}}},
        ParseCase{"last_probability_counts", "probability: 5 a.png 6 probability: 30\n", true, 30, {{"a.png", 0.1f}}},
        ParseCase{"word_for_a_number", "a.png x\n", false, 0, {}},
        ParseCase{"word_after_frames", "a.png 6 b.png twelve\n", false, 0, {}},
        // A name or "probability:" that the file ends before its number is
        // cut off, whether a line break follows it or not.
        ParseCase{"name_then_line_break", "a.png\n", false, 0, {}},
        ParseCase{"name_at_the_very_end", "a.png", false, 0, {}},
        ParseCase{"last_name_then_line_break", "a.png 6\nb.png\n", false, 0, {}},
        ParseCase{"last_name_at_the_very_end", "a.png 6 b.png", false, 0, {}},
        ParseCase{"probability_without_its_number", "a.png 6\nprobability:\n", false, 0, {}},
        ParseCase{"probability_at_the_very_end", "a.png 6\nprobability:", false, 0, {}},
        ParseCase{"last_number_at_the_very_end", "probability: 30 a.png 6", true, 30, {{"a.png", 0.1f}}},
        ParseCase{"empty", "", true, 0, {}},
        ParseCase{"negative_duration", "a.png -6\n", true, 0, {{"a.png", -0.1f}}},
        ParseCase{"number_beyond_int", "a.png 99999999999\n", false, 0, {}},
        ParseCase{"any_white_space", "\ta.png\t\t6\r\n  b.png   12  \n\n", true, 0,
                  {{"a.png", 0.1f}, {"b.png", 0.2f}}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.label); });

TEST(AnimationFileTest, KnowsItsFolderAndFile)
{
    const std::string folder = TestPaths::MakeScratchFolder("anim-folder");
    const std::string path = WriteAnimation(folder, "walk.anim", "a.png 6\n");
    std::unique_ptr<Animation> animation(Animation::Load(path));
    ASSERT_TRUE(animation);
    // The folder name is the path without its last slash and file name.
    EXPECT_EQ(path, animation->GetFileName());
    EXPECT_EQ(folder, animation->GetFolderName());
    // A file that does not exist gives null.
    EXPECT_EQ(nullptr, Animation::Load(folder + "/missing.anim"));
}

TEST(AnimationFileTest, TheCacheTriesEachPathOnce)
{
    const std::string folder = TestPaths::MakeScratchFolder("anim-cache");
    AnimationManager animations;
    const std::string late = folder + "/late.anim";
    // The first miss is remembered: writing the file afterwards still gives null for that path.
    EXPECT_EQ(nullptr, animations.GetAnimation(late));
    WriteAnimation(folder, "late.anim", "a.png 6\n");
    EXPECT_EQ(nullptr, animations.GetAnimation(late));

    const std::string path = WriteAnimation(folder, "walk.anim", "a.png 6\n");
    Animation* walk = animations.GetAnimation(path);
    ASSERT_TRUE(walk);
    // The same path returns the same object. The path spelled with a double slash is a different
    // key, so a second object is loaded for the same file.
    EXPECT_EQ(walk, animations.GetAnimation(path));
    EXPECT_NE(walk, animations.GetAnimation(folder + "//walk.anim"));
}

namespace
{
    // a.png 0.1 s, b.png 0.2 s.
    std::unique_ptr<Animation> TwoFrames(const std::string& text = "a.png 6 b.png 12\n")
    {
        // Loads the text from a file written into a scratch folder; the caller owns the result.
        const std::string folder = TestPaths::MakeScratchFolder("anim-play");
        return std::unique_ptr<Animation>(Animation::Load(WriteAnimation(folder, "a.anim", text)));
    }

    // updates are elapsed seconds passed to Update in order; image and complete are checked after
    // the last of them.
    struct PlayCase
    {
        const char* label;
        const char* text;
        bool loop;
        std::vector<float> updates;
        const char* image;
        bool complete;
    };

    class AnimationPlayTest : public ::testing::TestWithParam<PlayCase>
    {
    };
}

TEST_P(AnimationPlayTest, AdvancesByTheElapsedTime)
{
    const PlayCase& c = GetParam();
    std::unique_ptr<Animation> animation = TwoFrames(c.text);
    ASSERT_TRUE(animation);
    AnimationPlayer player;
    player.Play(animation.get(), c.loop);
    for (float dt : c.updates)
        player.Update(dt);
    EXPECT_EQ(c.image, player.GetImageName());
    EXPECT_EQ(c.complete, player.IsComplete());
}

// The loop cases work out as follows: 0.35 - 0.3 = 0.05 s into a.png; adding 0.049 gives 0.099 <
// 0.1 and stays there; adding 0.002 more gives 0.101 and passes into b.png. A single play of 0.1 +
// 0.2 = 0.3 completes exactly on b.png. In the a -6 b 6 loop, a.png counts as no time, so 0.05 s
// lands in b.png. After a NaN step, 0.05 s still shows a.png.
INSTANTIATE_TEST_SUITE_P(
    Playback, AnimationPlayTest,
    ::testing::Values(
        PlayCase{"starts_on_the_first_frame", "a.png 6 b.png 12\n", false, {}, "a.png", false},
        PlayCase{"stays_within_a_frame", "a.png 6 b.png 12\n", false, {0.05f, 0.04f}, "a.png", false},
        PlayCase{"moves_on_when_the_frame_is_used", "a.png 6 b.png 12\n", false, {0.05f, 0.06f}, "b.png", false},
        // 0.35 s of a 0.3 s loop: wrapped once, 0.05 s into frame 0; 0.049 s
        // more stay there, and 0.002 s more reach frame 1.
        PlayCase{"loop_wraps", "a.png 6 b.png 12\n", true, {0.35f}, "a.png", false},
        PlayCase{"loop_keeps_the_rest", "a.png 6 b.png 12\n", true, {0.35f, 0.049f}, "a.png", false},
        PlayCase{"loop_rest_runs_out", "a.png 6 b.png 12\n", true, {0.35f, 0.049f, 0.002f}, "b.png", false},
        PlayCase{"once_ends_complete_on_the_last_frame", "a.png 6 b.png 12\n", false, {1.0f}, "b.png", true},
        PlayCase{"once_completes_at_the_exact_end", "a.png 6 b.png 12\n", false, {0.1f, 0.2f}, "b.png", true},
        // A frame of no time in the middle is passed in the same update.
        PlayCase{"zero_frame_is_passed", "a.png 6 z.png 0 c.png 6\n", false, {0.1f}, "c.png", false},
        // A last frame of no time completes the single play there.
        PlayCase{"zero_last_frame_completes", "a.png 6 z.png 0\n", false, {0.1f}, "z.png", true},
        // A loop whose frames all take no time holds its frame.
        PlayCase{"all_zero_loop_holds", "a.png 0 b.png 0\n", true, {1.0f, 1.0f}, "a.png", false},
        PlayCase{"all_zero_single_play", "a.png 0 b.png 0\n", false, {0.016f}, "b.png", true},
        PlayCase{"negative_frames_take_no_time", "a.png -6 b.png 6\n", true, {0.05f}, "b.png", false},
        PlayCase{"no_frames", "", true, {1.0f}, "", false},
        // Updates no frame could take from (or not a number) must end.
        PlayCase{"huge_step_in_a_loop", "a.png 1 b.png 1\n", true, {1e30f}, "a.png", false},
        PlayCase{"huge_step_once", "a.png 1 b.png 1\n", false, {1e30f}, "b.png", true},
        PlayCase{"not_a_number", "a.png 6 b.png 12\n", true, {std::numeric_limits<float>::quiet_NaN(), 0.05f}, "a.png",
                 false}),
    [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.label); });

TEST(AnimationPlayerTest, PlayRestartsOnlyForAnotherAnimation)
{
    std::unique_ptr<Animation> first = TwoFrames();
    std::unique_ptr<Animation> second = TwoFrames("c.png 6 d.png 6\n");
    ASSERT_TRUE(first && second);
    AnimationPlayer player;
    EXPECT_EQ(nullptr, player.GetAnimation());
    EXPECT_EQ("", player.GetImageName());
    // Update with no animation does nothing, and the image stays empty.
    player.Update(0.5f);
    EXPECT_EQ("", player.GetImageName());

    player.Play(first.get(), true);
    // 0.15 s is 0.05 s into b.png.
    player.Update(0.15f);
    EXPECT_EQ("b.png", player.GetImageName());
    // The same animation goes on where it stands.
    player.Play(first.get(), true);
    EXPECT_EQ("b.png", player.GetImageName());
    EXPECT_EQ(first.get(), player.GetAnimation());
    // Another one starts at its first frame.
    player.Play(second.get(), true);
    EXPECT_EQ("c.png", player.GetImageName());
    // Null stops playing.
    player.Play(nullptr, false);
    EXPECT_EQ(nullptr, player.GetAnimation());
    EXPECT_EQ("", player.GetImageName());
}

TEST(AnimationPlayerTest, LoopingClearsCompleteAndPlayingOnceKeepsIt)
{
    std::unique_ptr<Animation> animation = TwoFrames();
    ASSERT_TRUE(animation);
    AnimationPlayer player;
    player.Play(animation.get(), false);
    // 1.0 s is past the 0.3 s of a single play, so it completes on b.png.
    player.Update(1.0f);
    ASSERT_TRUE(player.IsComplete());
    // Playing the same animation once more keeps it complete rather than restarting it.
    player.Play(animation.get(), false);
    EXPECT_TRUE(player.IsComplete());
    EXPECT_EQ("b.png", player.GetImageName());
    player.Play(animation.get(), true);
    EXPECT_FALSE(player.IsComplete());
    // It loops on from where it stood (0.1 s into b.png's 0.2 s).
    player.Update(0.15f);
    // 0.1 + 0.15 = 0.25 s passes b.png's 0.2 s by 0.05 s, which lands inside a.png's 0.1 s.
    EXPECT_EQ("a.png", player.GetImageName());
}
