// What start-up does to the save folders before the game reads or writes
// them: a missing folder is made again, and what saves cut off by the end
// of their program left is removed, by its exact name only.
#include "file_helpers.h"

#include "data_stream/file_data_stream.h"
#include "game/save_folders.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace
{
    namespace fs = std::filesystem;

    // Above any process id the system hands out.
    const std::string ENDED = "99999999";
}

// Only the versus folder exists beforehand, holding a save, so campaign is the folder MakeMissing
// has to create, while versus and its file must come through unchanged.
TEST(SaveFoldersTest, MissingFoldersAreMadeAndPresentOnesKept)
{
    ScratchWorkingFolder folder("files-save-folders");
    folder.MakeFolder("data/savegames/versus");
    TestPaths::WriteWholeFile("data/savegames/versus/game-0.sav", "a save");
    EXPECT_TRUE(SaveFolders::MakeMissing());
    // Every path GetAll returns is checked, so the test follows the folder list without naming it.
    for (const std::string& path : SaveFolders::GetAll())
        EXPECT_TRUE(fs::is_directory(path)) << path;
    // Exactly these two entries are expected, so MakeMissing adds nothing under data/savegames
    // beyond the missing folder.
    EXPECT_EQ((std::vector<std::string>{"campaign", "versus"}), folder.List("data/savegames"));
    EXPECT_EQ("a save", TestPaths::ReadWholeFile("data/savegames/versus/game-0.sav"));
    // Asked again, nothing changes.
    EXPECT_TRUE(SaveFolders::MakeMissing());
}

// A plain file stands where campaign should be; MakeMissing returns false, yet versus is still
// made and the file is left untouched, so one failure does not stop the other folders or replace
// what is in the way.
TEST(SaveFoldersTest, AFolderThatCannotBeMadeIsReported)
{
    ScratchWorkingFolder folder("files-save-folders-blocked");
    folder.MakeFolder("data/savegames");
    TestPaths::WriteWholeFile("data/savegames/campaign", "a file in the folder's place");
    EXPECT_FALSE(SaveFolders::MakeMissing());
    EXPECT_TRUE(fs::is_directory("data/savegames/versus"));
    EXPECT_EQ("a file in the folder's place", TestPaths::ReadWholeFile("data/savegames/campaign"));
}

// The name a write stream gives its temporary file is the one that the
// clearing looks for, with the writing process's id in it.
TEST(SaveFoldersTest, AWriteStreamsTemporaryFileIsKnownByItsName)
{
    ScratchWorkingFolder folder("files-temporary-name");
    {
        // The target name is relative, so the stream writes into the scratch folder that the
        // listing of "." then reads.
        FileDataStream stream(DataStream::WRITE, "game-0.sav");
        int value = 7;
        stream.Write(&value);
        const std::vector<std::string> names = folder.List(".");
        // While the stream is open, the only file on disk is its temporary, not game-0.sav.
        ASSERT_EQ(1u, names.size());
        long processId = 0;
        EXPECT_TRUE(FileDataStream::IsTemporaryName(names[0], processId)) << names[0];
        EXPECT_EQ(static_cast<long>(getpid()), processId);
        // The temporary's name is the target name followed directly by ".tmp-".
        EXPECT_EQ(0u, names[0].find("game-0.sav.tmp-"));
    }
    // Leaving the scope destroys the stream, and afterwards the folder is expected to hold no file
    // at all, neither the temporary nor game-0.sav.
    EXPECT_TRUE(folder.List(".").empty());
}

TEST(SaveFoldersTest, TemporaryNamesAreKnownExactly)
{
    struct Case
    {
        const char* name;
        bool temporary;
        long processId;
    };
    // The accepted form is name.tmp-<digits>-<digits>, with a non-empty name before it and nothing
    // after it; no sign is allowed, and when ".tmp-" appears twice the last one is read, so
    // "a.tmp-1-2.tmp-3-4" yields 3.
    const Case cases[] = {
        {"game-0.sav.tmp-4242-0", true, 4242},
        {"game_settings.dat.tmp-17-123", true, 17},
        {"a.tmp-1-2.tmp-3-4", true, 3},
        {"game-0.sav", false, 0},
        {"game-0.sav.tmp", false, 0},
        {"game-0.sav.tmp-", false, 0},
        {"game-0.sav.tmp-12", false, 0},
        {"game-0.sav.tmp-12-", false, 0},
        {"game-0.sav.tmp--3", false, 0},
        {"game-0.sav.tmp-12-3x", false, 0},
        {"game-0.sav.tmp-x2-3", false, 0},
        {"game-0.sav.tmp-+1-3", false, 0},
        {".tmp-12-3", false, 0},
        {"notes.tmp-1-2 copy", false, 0},
    };
    for (const Case& c : cases)
    {
        long processId = 0;
        EXPECT_EQ(c.temporary, FileDataStream::IsTemporaryName(c.name, processId)) << c.name;
        // The id is compared only for names that are accepted; for rejected names its value is not
        // checked.
        if (c.temporary)
        {
            EXPECT_EQ(c.processId, processId) << c.name;
        }
    }
}

TEST(SaveFoldersTest, LeftoverTemporariesAreRemovedAndNothingElse)
{
    ScratchWorkingFolder folder("files-leftover-temporaries");
    // The save folders are made first so that the files below land in folders that already exist.
    for (const std::string& path : SaveFolders::GetAll())
        folder.MakeFolder(path);
    // A temporary carrying this process's id belongs to a save that is still being written, so it
    // must stay.
    const std::string own = std::to_string(getpid());
    const std::vector<std::string> leftovers = {
        "data/savegames/game_settings.dat.tmp-" + ENDED + "-0",
        "data/savegames/versus/game-0.sav.tmp-" + ENDED + "-0",
        "data/savegames/versus/game-0.sav.tmp-" + ENDED + "-1",
        "data/savegames/campaign/game-3.sav.tmp-" + ENDED + "-12",
    };
    const std::vector<std::string> kept = {
        "data/savegames/game_settings.dat",
        "data/savegames/versus/game-0.sav",
        "data/savegames/versus/notes.tmp-12",
        "data/savegames/versus/game-1.sav.tmp-" + ENDED + "-0.bak",
        // A save under way in a program that still runs.
        "data/savegames/campaign/game-0.sav.tmp-" + own + "-0",
        // Beside the save folders, not in them.
        "data/game-0.sav.tmp-" + ENDED + "-0",
    };
    for (const std::string& path : leftovers)
        TestPaths::WriteWholeFile(path, "cut off");
    for (const std::string& path : kept)
        TestPaths::WriteWholeFile(path, "kept");
    // A folder whose name fits the temporary pattern must survive, so only files are removed.
    folder.MakeFolder("data/savegames/versus/game-2.sav.tmp-" + ENDED + "-0");

    // The return value counts the removed files: the four leftovers.
    EXPECT_EQ(static_cast<int>(leftovers.size()), SaveFolders::RemoveLeftoverTemporaries());
    for (const std::string& path : leftovers)
        EXPECT_FALSE(fs::exists(path)) << path;
    for (const std::string& path : kept)
        EXPECT_EQ("kept", TestPaths::ReadWholeFile(path)) << path;
    EXPECT_TRUE(fs::is_directory("data/savegames/versus/game-2.sav.tmp-" + ENDED + "-0"));
    // A second pass finds nothing left and returns 0.
    EXPECT_EQ(0, SaveFolders::RemoveLeftoverTemporaries());
}

TEST(SaveFoldersTest, MissingFoldersHoldNothingToRemove)
{
    ScratchWorkingFolder folder("files-no-save-folders");
    // Without any save folder, nothing is removed and the count is 0.
    EXPECT_EQ(0, SaveFolders::RemoveLeftoverTemporaries());
}
