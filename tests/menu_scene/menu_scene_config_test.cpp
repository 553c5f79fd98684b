/*
 * Tests MenuSceneConfig's key=value text file. Load sets each of the six int fields whose key
 * appears and leaves the others, and Save writes all six. ValuesOf packs the fields in a fixed
 * order so one EXPECT_EQ compares them all, and DEFAULTS are a fresh config's values in that
 * order.
 */
#include "menu_scene/menu_scene_config.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
    typedef std::array<int, 6> Values;

    Values ValuesOf(const MenuSceneConfig& config)
    {
        return {config.numAlliedPlanes,    config.numCentralPlanes, config.numAlliedZeppelins,
                config.numCentralZeppelins, config.numFlagPointsX,   config.numFlagPointsY};
    }

    const Values DEFAULTS = {2, 2, 3, 3, 33, 33};
}

TEST(MenuSceneConfigTest, LoadReadsEachKeyAsWrittenAndKeepsTheRest)
{
    struct Case
    {
        const char* content;
        Values expected;
    };
    // Further rules shown here. A blank after '=' is skipped. A trailing \r does not spoil the
    // number. For a repeated key the last value wins. Comment lines and lines with no '=' are
    // passed over. A last line with no newline is still read.
    const Case cases[] = {
        {"", DEFAULTS},
        {"numAlliedPlanes=5\nnumCentralPlanes=6\nnumAlliedZeppelins=7\nnumCentralZeppelins=8\n"
         "numFlagPointsX=9\nnumFlagPointsY=10\n",
         {5, 6, 7, 8, 9, 10}},
        // The key is taken exactly as written: a blank before it or another
        // case is another key, which is ignored.
        {" numAlliedPlanes=9\n", DEFAULTS},
        {"numalliedplanes=9\nNUMFLAGPOINTSX=9\n", DEFAULTS},
        {"numAlliedPlanes =9\n", DEFAULTS},
        // The value reads as a decimal integer up to the first other
        // character; no digits read as 0.
        {"numAlliedPlanes=7 planes\n", {7, 2, 3, 3, 33, 33}},
        {"numCentralPlanes=many\n", {2, 0, 3, 3, 33, 33}},
        {"numAlliedZeppelins=-4\n", {2, 2, -4, 3, 33, 33}},
        {"numCentralZeppelins= 12\n", {2, 2, 3, 12, 33, 33}},
        {"numFlagPointsY=\n", {2, 2, 3, 3, 33, 0}},
        // Values are kept even where the scene cannot use them.
        {"numFlagPointsX=1\nnumFlagPointsY=100000\n", {2, 2, 3, 3, 1, 100000}},
        {"numAlliedPlanes=4\r\nnumFlagPointsX=17\r\n", {4, 2, 3, 3, 17, 33}},
        {"numAlliedPlanes=4\nnumAlliedPlanes=1\n", {1, 2, 3, 3, 33, 33}},
        {"# a comment\nnumAlliedPlanes\nnumAlliedPlanes=3", {3, 2, 3, 3, 33, 33}},
    };
    // One file is rewritten for each case, and each case loads into a fresh config.
    const std::string path = TestPaths::MakeScratchFolder("menu-scene-config-load") + "/config.txt";
    for (const Case& c : cases)
    {
        TestPaths::WriteWholeFile(path, c.content);
        MenuSceneConfig config;
        // Load returns true whenever the file can be read, even if no line in it sets anything.
        EXPECT_TRUE(config.Load(path)) << c.content;
        EXPECT_EQ(ValuesOf(config), c.expected) << c.content;
    }
}

TEST(MenuSceneConfigTest, MissingFileChangesNothing)
{
    MenuSceneConfig config;
    EXPECT_EQ(ValuesOf(config), DEFAULTS);
    config.numCentralZeppelins = 11;
    // A failed load also leaves a field changed since construction (11), rather than resetting it
    // to the default.
    EXPECT_FALSE(config.Load(TestPaths::MakeScratchFolder("menu-scene-config-missing") + "/config.txt"));
    EXPECT_EQ(ValuesOf(config), (Values{2, 2, 3, 11, 33, 33}));
}

TEST(MenuSceneConfigTest, SaveWritesTheSixLinesInOrder)
{
    const std::string folder = TestPaths::MakeScratchFolder("menu-scene-config-save");
    const std::string path = folder + "/config.txt";
    // The old, longer content checks that Save replaces the whole file rather than writing over
    // its start.
    TestPaths::WriteWholeFile(path, "a much longer file that the save must replace entirely\n\n\n\n\n\n\n");
    MenuSceneConfig config;
    config.numAlliedPlanes = 0;
    config.numCentralPlanes = -3;
    config.numFlagPointsY = 129;
    ASSERT_TRUE(config.Save(path));
    EXPECT_EQ(TestPaths::ReadWholeFile(path), "numAlliedPlanes=0\nnumCentralPlanes=-3\nnumAlliedZeppelins=3\n"
                                              "numCentralZeppelins=3\nnumFlagPointsX=33\nnumFlagPointsY=129\n");

    MenuSceneConfig reloaded;
    // The file's 33 must overwrite this 5, since Save wrote every key.
    reloaded.numFlagPointsX = 5;
    ASSERT_TRUE(reloaded.Load(path));
    EXPECT_EQ(ValuesOf(reloaded), ValuesOf(config));

    // Save does not create a missing folder; it returns false.
    EXPECT_FALSE(config.Save(folder + "/no such folder/config.txt"));
}
