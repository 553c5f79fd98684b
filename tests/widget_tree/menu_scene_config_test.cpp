/*
 * Checks MenuSceneConfig's default counts and its Load from a key=value text file. Keys found in
 * the file overwrite only their own fields, and an unrecognised key does not make Load fail. A
 * file that cannot be opened makes Load return false and leaves every field as it was.
 */
#include "menu_scene/menu_scene_config.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

TEST(MenuSceneConfigTest, DefaultsAreTheBackdropsUsualNumbers)
{
    const MenuSceneConfig config;
    EXPECT_EQ(config.numAlliedPlanes, 2);
    EXPECT_EQ(config.numCentralPlanes, 2);
    EXPECT_EQ(config.numAlliedZeppelins, 3);
    EXPECT_EQ(config.numCentralZeppelins, 3);
    EXPECT_EQ(config.numFlagPointsX, 33);
    EXPECT_EQ(config.numFlagPointsY, 33);
}

TEST(MenuSceneConfigTest, KeysInTheFileReplaceTheirFieldsAndMissingKeysKeepThem)
{
    const std::string path = TestPaths::MakeScratchFolder("menu_scene_config") + "/config.txt";
    TestPaths::WriteWholeFile(path, "numAlliedPlanes=5\nnumFlagPointsY=10\nsomethingElse=7\n");
    MenuSceneConfig config;
    // Set to a non-default value before loading, so the test can tell that a key absent from the
    // file leaves this field alone rather than resetting it to 2.
    config.numCentralPlanes = 9;
    EXPECT_TRUE(config.Load(path));
    EXPECT_EQ(config.numAlliedPlanes, 5);
    EXPECT_EQ(config.numFlagPointsY, 10);
    EXPECT_EQ(config.numCentralPlanes, 9);
    EXPECT_EQ(config.numFlagPointsX, 33);
}

TEST(MenuSceneConfigTest, AFileThatCannotBeOpenedChangesNothing)
{
    MenuSceneConfig config;
    config.numAlliedZeppelins = 11;
    // Nothing is written into this folder, so Load has no file to open.
    EXPECT_FALSE(config.Load(TestPaths::MakeScratchFolder("menu_scene_config_missing") + "/config.txt"));
    EXPECT_EQ(config.numAlliedZeppelins, 11);
    EXPECT_EQ(config.numAlliedPlanes, 2);
}
