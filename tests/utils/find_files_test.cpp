/*
 * Checks FindFiles against a scratch tree made with std::filesystem. MyFindFirstFile opens a
 * search of one folder with a wildcard pattern and fills a FileInfo, and MyFindNextFile moves that
 * same FileInfo on until it returns false. Names come back as the folder plus the entry name.
 * FindFilesRecursive walks a folder tree and appends full file paths to the caller's vector. The
 * tests cover sort order, wildcards, hidden entries, missing folders and symbolic-link cycles.
 */
#include "cross_platform/find_files.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
    // A content tree with files, a folder named like a file, a hidden file,
    // a folder whose name ends with '.' and a folder with bracket characters.
    std::string MakeContentTree(const std::string& name)
    {
        // data/folder.png is a folder that matches *.png, and data/skip. ends in a dot.
        // data/maps[1] has brackets that a pattern could mistake for a character class, and
        // data/maps1 is a file with no extension.
        const std::string root = TestPaths::MakeScratchFolder(name) + "/";
        for (const char* folder : {"data/gui/deep", "data/folder.png", "data/skip.", "data/maps[1]"})
            fs::create_directories(root + folder);
        for (const char* file : {"data/z.png", "data/a.png", "data/notes.txt", "data/.hidden.png",
                                 "data/gui/b.png", "data/gui/deep/c.png", "data/folder.png/x.png",
                                 "data/skip./d.png", "data/maps[1]/m.png", "data/maps1"})
            TestPaths::WriteWholeFile(root + file, "x");
        return root;
    }

    std::vector<std::string> ListAll(const std::string& folder, const std::string& pattern)
    {
        std::vector<std::string> names;
        FindFiles::FileInfo fileInfo;
        // Starts with MyFindFirstFile and stops at the first false from either call. Folders are
        // marked so a test can tell them from files of the same name.
        for (bool found = FindFiles::MyFindFirstFile(folder, pattern, fileInfo); found;
             found = FindFiles::MyFindNextFile(fileInfo))
            names.push_back(fileInfo.GetName() + (fileInfo.IsFolder() ? " (folder)" : ""));
        return names;
    }
}

TEST(FindFilesTest, MatchesInSortedOrderWithTheFolderInFront)
{
    const std::string root = MakeContentTree("find-sorted");
    const std::string data = root + "data/";
    // Results are sorted by name, and a matching folder is listed among the files. The hidden
    // .hidden.png is not matched by *.png.
    const std::vector<std::string> expected = {data + "a.png", data + "folder.png (folder)", data + "z.png"};
    EXPECT_EQ(ListAll(data, "*.png"), expected);
}

TEST(FindFilesTest, WildCards)
{
    const std::string root = MakeContentTree("find-wild");
    const std::string data = root + "data/";
    struct Case
    {
        const char* pattern;
        std::vector<std::string> expected;
    };
    // ? matches one character and [a-m] a character class. A hidden name is found when the pattern
    // spells it out, and a pattern with no match gives an empty list.
    const Case cases[] = {
        {"?.png", {data + "a.png", data + "z.png"}},
        {"[a-m].png", {data + "a.png"}},
        {"notes.txt", {data + "notes.txt"}},
        {".hidden.png", {data + ".hidden.png"}},
        {"*.mis", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListAll(data, c.pattern), c.expected) << c.pattern;
}

TEST(FindFilesTest, FolderIsTakenLiterally)
{
    const std::string root = MakeContentTree("find-literal");
    // The brackets in the folder's name are not read as a pattern, so the folder itself is opened.
    EXPECT_EQ(ListAll(root + "data/maps[1]/", "*.png"), std::vector<std::string>{root + "data/maps[1]/m.png"});
}

TEST(FindFilesTest, MissingFolderFindsNothing)
{
    const std::string root = TestPaths::MakeScratchFolder("find-missing");
    FindFiles::FileInfo fileInfo;
    // After a failed first call, the FileInfo still takes a next call, which returns false.
    EXPECT_FALSE(FindFiles::MyFindFirstFile(root + "/absent/", "*", fileInfo));
    EXPECT_FALSE(FindFiles::MyFindNextFile(fileInfo));
}

TEST(FindFilesTest, NextAfterTheLastMatchStaysFalse)
{
    const std::string root = MakeContentTree("find-end");
    FindFiles::FileInfo fileInfo;
    ASSERT_TRUE(FindFiles::MyFindFirstFile(root + "data/", "a.png", fileInfo));
    // Next calls past the end keep returning false and leave the last match in FileInfo.
    EXPECT_FALSE(FindFiles::MyFindNextFile(fileInfo));
    EXPECT_FALSE(FindFiles::MyFindNextFile(fileInfo));
    EXPECT_EQ(fileInfo.GetName(), root + "data/a.png");
    EXPECT_FALSE(fileInfo.IsFolder());
}

TEST(FindFilesDeathTest, NextWithoutFirstStops)
{
    // Calling next on a FileInfo never passed to MyFindFirstFile fails an assertion in
    // find_files.cpp. The message must name that file and condition.
    EXPECT_DEATH(
        {
            FindFiles::FileInfo fileInfo;
            FindFiles::MyFindNextFile(fileInfo);
        },
        "find_files\\.cpp:[0-9]+: failed assertion `fileInfo.mImpl'");
}

TEST(FindFilesRecursiveTest, FilesBeforeSubFoldersAndNeverAFolder)
{
    const std::string root = MakeContentTree("find-recursive");
    const std::string data = root + "data/";
    std::vector<std::string> found = {"kept"};
    FindFiles::FindFilesRecursive(data, "*.png", found);
    // Entries already in the vector stay ahead of new ones. In each folder, its own files come
    // first in name order, then each subfolder in name order. The folder.png folder is entered but
    // never listed, and data/skip. is not searched, so d.png is absent.
    const std::vector<std::string> expected = {
        "kept",
        data + "a.png",
        data + "z.png",
        data + "folder.png/x.png",
        data + "gui/b.png",
        data + "gui/deep/c.png",
        data + "maps[1]/m.png",
    };
    EXPECT_EQ(found, expected);
}

TEST(FindFilesRecursiveTest, MissingFolderAppendsNothing)
{
    std::vector<std::string> found;
    FindFiles::FindFilesRecursive(TestPaths::MakeScratchFolder("find-recursive-missing") + "/none/", "*", found);
    EXPECT_TRUE(found.empty());
}

TEST(FindFilesRecursiveTest, SymbolicLinkCycleEnds)
{
    const std::string root = TestPaths::MakeScratchFolder("find-cycle") + "/";
    fs::create_directories(root + "data/loop/inner");
    TestPaths::WriteWholeFile(root + "data/top.png", "x");
    TestPaths::WriteWholeFile(root + "data/loop/inner/deep.png", "x");
    // back leads to data, up to the scratch root above data, and self to data itself. The search
    // must still end, with each real file reported once.
    fs::create_directory_symlink("..", root + "data/loop/back");
    fs::create_directory_symlink("../../..", root + "data/loop/inner/up");
    fs::create_directory_symlink(".", root + "data/self");

    std::vector<std::string> found;
    FindFiles::FindFilesRecursive(root + "data/", "*.png", found);
    const std::vector<std::string> expected = {root + "data/top.png", root + "data/loop/inner/deep.png"};
    EXPECT_EQ(found, expected);
}

TEST(FindFilesRecursiveTest, LinkToAFolderOutsideTheCycleIsSearched)
{
    const std::string root = TestPaths::MakeScratchFolder("find-link") + "/";
    fs::create_directories(root + "shared");
    fs::create_directories(root + "data");
    TestPaths::WriteWholeFile(root + "shared/s.png", "x");
    // A link to a folder outside the searched tree is followed, and its files are reported under
    // the link's path.
    fs::create_directory_symlink("../shared", root + "data/linked");

    std::vector<std::string> found;
    FindFiles::FindFilesRecursive(root + "data/", "*.png", found);
    EXPECT_EQ(found, std::vector<std::string>{root + "data/linked/s.png"});
}
