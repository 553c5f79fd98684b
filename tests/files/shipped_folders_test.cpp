#include "cross_platform/find_files.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The program writes its save games into these folders; each comes with
// the game (start-up makes one that went missing), kept by a hidden file
// that no listing of the load screen can mistake for a save.
class ShippedSaveFolderTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ShippedSaveFolderTest, ExistsAndListsNoPlaceholder)
{
    const std::string folder = TestPaths::Source(GetParam());
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    bool hasPlaceholder = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        if (name[0] == '.')
            hasPlaceholder = true;
    }
    EXPECT_TRUE(hasPlaceholder);

    for (const char* pattern : {"*", "*.sav", "*.*"})
    {
        FindFiles::FileInfo fileInfo;
        for (bool found = FindFiles::MyFindFirstFile(folder, pattern, fileInfo); found;
             found = FindFiles::MyFindNextFile(fileInfo))
        {
            const std::string name = std::filesystem::path(fileInfo.GetName()).filename().string();
            EXPECT_NE(name[0], '.') << pattern << " lists " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, ShippedSaveFolderTest,
                         ::testing::Values("data/savegames/versus/", "data/savegames/campaign/"));
