/*
 * Checks FileDataStream on real files in a per-test scratch folder: the exact bytes it writes, how
 * it reads short or damaged files, and how writing keeps away from the target until Commit. A
 * write stream opens on a path, takes values, and Commit then replaces the target. Dropping the
 * stream without Commit, a failed stream, or a failed replace leaves the old file and no extra
 * folder entry. Running out of data sets HadShortRead and keeps the stream good, while damaged
 * string lengths make it not good.
 */
#include "data_stream/file_data_stream.h"
#include "streams/hex_bytes.h"
#include "support/file_size_limit.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
    namespace fs = std::filesystem;

    class FileDataStreamTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
            mFolder = TestPaths::MakeScratchFolder(std::string("file_stream-") + info->name());
        }

        std::string PathOf(const std::string& name) const { return mFolder + "/" + name; }

        // Lists the names in the scratch folder so tests can prove that no temporary file outlives
        // a write.
        std::vector<std::string> FolderEntries() const
        {
            std::vector<std::string> names;
            for (const fs::directory_entry& entry : fs::directory_iterator(mFolder))
                names.push_back(entry.path().filename().string());
            return names;
        }

        std::string mFolder;
    };

    TEST_F(FileDataStreamTest, ReadingAMissingFileIsNotGood)
    {
        FileDataStream stream(DataStream::READ, PathOf("missing.dat"));
        EXPECT_FALSE(stream.IsGood());
        int number = 9;
        // Reading from a stream that failed to open leaves the int untouched and counts as a short
        // read.
        stream.Read(&number);
        EXPECT_EQ(number, 9);
        EXPECT_TRUE(stream.HadShortRead());
    }

    TEST_F(FileDataStreamTest, AnUnknownDirectionOpensNothing)
    {
        const std::string path = PathOf("untouched.dat");
        // 2 is neither READ nor WRITE, so the stream must report not good and create no file.
        FileDataStream stream(static_cast<DataStream::Op>(2), path);
        EXPECT_FALSE(stream.IsGood());
        EXPECT_FALSE(fs::exists(path));
    }

    TEST_F(FileDataStreamTest, CommittedValuesLandInTheFileAtExactBytesAndReadBack)
    {
        const std::string path = PathOf("values.dat");
        {
            // Scoping the writer ends its life before the file is read back.
            FileDataStream out(DataStream::WRITE, path);
            ASSERT_TRUE(out.IsGood());
            int number = -2;
            float real = 1.0f;
            bool flag = true;
            std::string text = "abc";
            std::string empty;
            out.Write(&number);
            out.ReadOrWrite(DataStream::WRITE, &real);
            out.Write(&flag);
            out.Write(&text);
            out.Write(&empty);
            EXPECT_TRUE(out.Commit());
        }
        // -2, 1.0f, true, "abc" and an empty string follow each other without padding; the empty
        // string is just its zero length.
        EXPECT_EQ(ToHex(TestPaths::ReadWholeFile(path)),
                  "FF FF FF FE 3F 80 00 00 00 00 00 01 00 00 00 03 61 62 63 00 00 00 00");

        FileDataStream in(DataStream::READ, path);
        ASSERT_TRUE(in.IsGood());
        int number = 0;
        float real = 0.0f;
        bool flag = false;
        std::string text;
        // A stale value shows that reading a zero length clears the string.
        std::string empty = "stale";
        in.Read(&number);
        in.ReadOrWrite(DataStream::READ, &real);
        in.Read(&flag);
        in.Read(&text);
        in.Read(&empty);
        EXPECT_EQ(number, -2);
        EXPECT_EQ(real, 1.0f);
        EXPECT_TRUE(flag);
        EXPECT_EQ(text, "abc");
        EXPECT_EQ(empty, "");
        EXPECT_TRUE(in.IsGood());
        EXPECT_FALSE(in.HadShortRead());
    }

    TEST_F(FileDataStreamTest, StringWithAZeroByteIsCutButFullyConsumed)
    {
        const std::string path = PathOf("zero.dat");
        // Length 3 covers "a", a zero and "b". The int 7 after them reads correctly only if all
        // three bytes were consumed.
        TestPaths::WriteWholeFile(path, HexBytes("00 00 00 03 61 00 62 00 00 00 07"));
        FileDataStream in(DataStream::READ, path);
        std::string text;
        int next = 0;
        in.Read(&text);
        in.Read(&next);
        EXPECT_EQ(text, "a");
        EXPECT_EQ(next, 7);
        EXPECT_FALSE(in.HadShortRead());
    }

    TEST_F(FileDataStreamTest, EndOfFileLeavesValuesAsTheyWereButStaysGood)
    {
        const std::string path = PathOf("short.dat");
        // One whole int, then two bytes of the next.
        TestPaths::WriteWholeFile(path, HexBytes("00 00 00 05 00 01"));
        FileDataStream in(DataStream::READ, path);
        int first = 0;
        in.Read(&first);
        EXPECT_EQ(first, 5);
        EXPECT_FALSE(in.HadShortRead());

        int second = 99;
        in.Read(&second);
        // Only two bytes remain, so the int keeps 99.
        EXPECT_EQ(second, 99);
        bool flag = true;
        in.Read(&flag);
        // Unlike the int, the bool comes back false and the string comes back empty at end of
        // file. The stream stays good, and only HadShortRead reports the shortage.
        EXPECT_FALSE(flag);
        std::string text = "stale";
        in.Read(&text);
        EXPECT_EQ(text, "");
        EXPECT_TRUE(in.IsGood());
        EXPECT_TRUE(in.HadShortRead());
    }

    struct DamagedLengthCase
    {
        const char* name;
        const char* bytes;
    };

    TEST_F(FileDataStreamTest, DamagedStringLengthsFailTheStream)
    {
        // Each length is impossible: negative, past DataStream::MAX_STRING_LENGTH, the largest
        // int, or longer than the three bytes that follow. Unlike a short int read, these make the
        // stream not good and leave the string empty.
        const DamagedLengthCase cases[] = {
            {"minus one", "FF FF FF FF 61 62 63"},
            {"bound plus one", "00 10 00 01 61 62 63"},
            {"largest int", "7F FF FF FF 61 62 63"},
            {"more than the file holds", "00 00 00 04 61 62 63"},
        };
        for (const DamagedLengthCase& c : cases)
        {
            SCOPED_TRACE(c.name);
            const std::string path = PathOf("damaged.dat");
            TestPaths::WriteWholeFile(path, HexBytes(c.bytes));
            FileDataStream in(DataStream::READ, path);
            std::string text = "stale";
            in.Read(&text);
            EXPECT_EQ(text, "");
            EXPECT_FALSE(in.IsGood());
        }
    }

    TEST_F(FileDataStreamTest, StringThatEndsExactlyAtTheEndOfTheFileIsAccepted)
    {
        const std::string path = PathOf("exact.dat");
        // Length 3 with exactly three bytes left is the boundary case that must still pass.
        TestPaths::WriteWholeFile(path, HexBytes("00 00 00 03 61 62 63"));
        FileDataStream in(DataStream::READ, path);
        std::string text;
        in.Read(&text);
        EXPECT_EQ(text, "abc");
        EXPECT_TRUE(in.IsGood());
    }

    TEST_F(FileDataStreamTest, NegativeRawLengthFailsEitherDirection)
    {
        const std::string path = PathOf("raw.dat");
        TestPaths::WriteWholeFile(path, "abcd");
        char data[4] = {'w', 'x', 'y', 'z'};
        FileDataStream in(DataStream::READ, path);
        // A negative raw length fails the stream without touching the buffer.
        in.Read(data, -1);
        EXPECT_FALSE(in.IsGood());
        EXPECT_EQ(std::string(data, 4), "wxyz");

        // The writer targets the same path. After its negative write, Commit fails and the
        // original four bytes stay.
        FileDataStream out(DataStream::WRITE, path);
        out.Write(data, -1);
        EXPECT_FALSE(out.IsGood());
        EXPECT_FALSE(out.Commit());
        EXPECT_EQ(TestPaths::ReadWholeFile(path), "abcd");
    }

    TEST_F(FileDataStreamTest, OldFileStaysIntactUntilCommitThenIsReplaced)
    {
        const std::string path = PathOf("save.dat");
        TestPaths::WriteWholeFile(path, "old contents");
        FileDataStream out(DataStream::WRITE, path);
        ASSERT_TRUE(out.IsGood());
        std::string text = "new";
        out.Write(&text);
        // Before Commit the target still holds its old bytes, so the new data sits elsewhere.
        // After Commit the folder holds only save.dat.
        EXPECT_EQ(TestPaths::ReadWholeFile(path), "old contents");
        EXPECT_TRUE(out.Commit());
        EXPECT_EQ(ToHex(TestPaths::ReadWholeFile(path)), "00 00 00 03 6E 65 77");
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
    }

    TEST_F(FileDataStreamTest, AbandonedWriteLeavesTheOldFileAndNoTemporary)
    {
        const std::string path = PathOf("save.dat");
        TestPaths::WriteWholeFile(path, "old contents");
        {
            FileDataStream out(DataStream::WRITE, path);
            int number = 1;
            out.Write(&number);
        }
        // Leaving the block without Commit discards the write.
        EXPECT_EQ(TestPaths::ReadWholeFile(path), "old contents");
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
    }

    TEST_F(FileDataStreamTest, AbandonedWriteOfANewFileCreatesNothing)
    {
        {
            FileDataStream out(DataStream::WRITE, PathOf("new.dat"));
            int number = 1;
            out.Write(&number);
        }
        // Without Commit, not even the new name appears in the folder.
        EXPECT_TRUE(FolderEntries().empty());
    }

    TEST_F(FileDataStreamTest, FailedStreamCommitsNothing)
    {
        const std::string path = PathOf("save.dat");
        TestPaths::WriteWholeFile(path, "old contents");
        FileDataStream out(DataStream::WRITE, path);
        int number = 1;
        out.Write(&number);
        // One byte over the bound makes the write itself fail the stream, so Commit refuses and
        // the old file survives.
        std::string tooLong(static_cast<size_t>(DataStream::MAX_STRING_LENGTH) + 1, 'x');
        out.Write(&tooLong);
        EXPECT_FALSE(out.IsGood());
        EXPECT_FALSE(out.Commit());
        EXPECT_EQ(TestPaths::ReadWholeFile(path), "old contents");
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
    }

    TEST_F(FileDataStreamTest, WritingIntoAMissingFolderIsNotGoodAndCommitFails)
    {
        FileDataStream out(DataStream::WRITE, PathOf("no_such_folder/save.dat"));
        // Opening fails for a missing folder; later writes and Commit fail without creating the
        // folder.
        EXPECT_FALSE(out.IsGood());
        int number = 1;
        out.Write(&number);
        EXPECT_FALSE(out.Commit());
        EXPECT_TRUE(FolderEntries().empty());
    }

    TEST_F(FileDataStreamTest, FailedRenameIsReportedAndLeavesNoTemporary)
    {
        // A folder with something in it cannot be replaced by a file.
        const std::string path = PathOf("occupied");
        // A non-empty folder at the target lets the stream open, but the final replace fails.
        // Commit must report that and leave nothing of its own behind.
        fs::create_directories(path + "/inside");
        FileDataStream out(DataStream::WRITE, path);
        ASSERT_TRUE(out.IsGood());
        int number = 1;
        out.Write(&number);
        EXPECT_FALSE(out.Commit());
        EXPECT_TRUE(fs::is_directory(path + "/inside"));
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"occupied"});
    }

    TEST_F(FileDataStreamTest, SecondCommitReportsFailureAndKeepsTheFirst)
    {
        const std::string path = PathOf("save.dat");
        FileDataStream out(DataStream::WRITE, path);
        int number = 3;
        out.Write(&number);
        EXPECT_TRUE(out.Commit());
        // A committed stream is no longer good, so a second Commit returns false and does not
        // disturb the first result.
        EXPECT_FALSE(out.IsGood());
        EXPECT_FALSE(out.Commit());
        EXPECT_EQ(ToHex(TestPaths::ReadWholeFile(path)), "00 00 00 03");
    }

    TEST_F(FileDataStreamTest, RefusedWriteIsReportedByCommitAndKeepsTheOldFile)
    {
        const std::string path = PathOf("save.dat");
        TestPaths::WriteWholeFile(path, "old contents");
        {
            // The limit lasts for this block. A 64 KiB string exceeds 1024 bytes, so the write is
            // refused and Commit must report it.
            FileSizeLimit limit(1024);
            ASSERT_TRUE(limit.IsApplied());
            FileDataStream out(DataStream::WRITE, path);
            ASSERT_TRUE(out.IsGood());
            std::string text(64 * 1024, 'x');
            out.Write(&text);
            EXPECT_FALSE(out.Commit());
        }
        EXPECT_EQ(TestPaths::ReadWholeFile(path), "old contents");
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"save.dat"});
    }

    TEST_F(FileDataStreamTest, ReadingFromAWriteStreamIsAProgrammingError)
    {
        const std::string path = PathOf("save.dat");
        // Reading from a write stream trips an assertion comparing the requested op with the
        // stream's own. The pattern matches the source file name and the asserted expression.
        EXPECT_DEATH(
            {
                FileDataStream out(DataStream::WRITE, path);
                int number = 0;
                out.Read(&number);
            },
            "file_data_stream\\.cpp:[0-9]+: failed assertion `op == mOp'");
    }
}
