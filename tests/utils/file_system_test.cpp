/*
 * Checks the cross-platform file helpers against std::filesystem on scratch folders. It covers
 * folder names split from paths, file existence, deletion, changing the working folder, and the
 * current time, plus the clipboard's round trip of text.
 */
#include "cross_platform/file_system.h"
#include "utils/clipboard.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

TEST(GetFolderNameTest, Paths)
{
    // Either separator counts, and the last one wins. A path with no separator, or an empty path,
    // gives "."; a trailing separator is dropped first; and the root keeps its slash.
    const std::pair<const char*, const char*> cases[] = {
        {"data/anims/tank.anim", "data/anims"},
        {"tank.anim", "."},
        {"data\\tank.anim", "data"},
        {"data/anims/", "data/anims"},
        {"data\\anims/x.anim", "data\\anims"},
        {"/usr/games/corvellan", "/usr/games"},
        {"/corvellan", "/"},
        {"", "."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetFolderName(c.first), c.second) << c.first;
}

TEST(FileSystemTest, FileExists)
{
    const std::string root = TestPaths::MakeScratchFolder("file-exists");
    TestPaths::WriteWholeFile(root + "/game-0.sav", "x");
    EXPECT_TRUE(MyFileExists(root + "/game-0.sav"));
    EXPECT_FALSE(MyFileExists(root + "/game-1.sav"));
}

TEST(FileSystemTest, DeleteFile)
{
    const std::string root = TestPaths::MakeScratchFolder("file-delete");
    TestPaths::WriteWholeFile(root + "/game-0.sav", "x");
    // Returns true only when a file was removed. Deleting the same file again, or deleting a
    // folder, gives false.
    EXPECT_TRUE(MyDeleteFile(root + "/game-0.sav"));
    EXPECT_FALSE(fs::exists(root + "/game-0.sav"));
    EXPECT_FALSE(MyDeleteFile(root + "/game-0.sav"));
}

TEST(FileSystemTest, DeleteFileLeavesFolders)
{
    const std::string root = TestPaths::MakeScratchFolder("file-delete-folder");
    fs::create_directory(root + "/empty");
    EXPECT_FALSE(MyDeleteFile(root + "/empty"));
    EXPECT_TRUE(fs::is_directory(root + "/empty"));
}

TEST(FileSystemTest, ChangeWorkingFolder)
{
    const fs::path before = fs::current_path();
    const std::string root = TestPaths::MakeScratchFolder("chdir");
    fs::create_directory(root + "/program");

    MyChdir(root + "/program");
    EXPECT_EQ(fs::current_path(), fs::canonical(root + "/program"));

    // A folder that does not exist leaves the working folder where it was.
    MyChdir(root + "/no such folder");
    EXPECT_EQ(fs::current_path(), fs::canonical(root + "/program"));

    // Restores the starting folder so later tests with relative paths are unaffected. A failed
    // EXPECT above still reaches this line.
    fs::current_path(before);
}

TEST(FileSystemTest, CurrentTimeInSeconds)
{
    // Brackets the call between two std::time readings, so the result must fall between them in
    // whole seconds.
    const unsigned int before = static_cast<unsigned int>(std::time(nullptr));
    const unsigned int now = GetCurrentTimeInSeconds();
    const unsigned int after = static_cast<unsigned int>(std::time(nullptr));
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

TEST(ClipboardTest, HoldsTheLastText)
{
    // Expects an empty clipboard at first, so no earlier test in this process may leave text in
    // it. Writing an empty string clears it again.
    EXPECT_EQ(Clipboard::Read(), "");
    Clipboard::Write("copied text");
    EXPECT_EQ(Clipboard::Read(), "copied text");
    Clipboard::Write("");
    EXPECT_EQ(Clipboard::Read(), "");
}
