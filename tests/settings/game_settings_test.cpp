/*
 * Checks how GameSettings keeps four values (music volume, effect volume, game speed and
 * difficulty), saves them as a sixteen-byte record of four big-endian ints, and loads them back
 * from a path, a stream or the default file. Each fixture test gets its own scratch folder and has
 * a RecordingSink attached as the volume sink, so tests can compare the exact volume calls the
 * settings hand on. Partial records set only the whole values they hold, and a single out-of-range
 * value rejects the whole record. Setters given out-of-range values are expected to abort through
 * assertions.
 */
#include "data_stream/memory_data_stream.h"
#include "game/game_settings.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    namespace fs = std::filesystem;

    // Builds the four bytes of an int, most significant first, shifting an unsigned copy so
    // negative values shift predictably. Word(-1) gives four 0xFF bytes, and Word(100) gives three
    // zero bytes followed by 0x64.
    std::string Word(int value)
    {
        const unsigned int bits = static_cast<unsigned int>(value);
        return {static_cast<char>(bits >> 24), static_cast<char>(bits >> 16), static_cast<char>(bits >> 8),
                static_cast<char>(bits)};
    }

    // Record(25, 85, 50, 1) is the sixteen bytes a default GameSettings is expected to save, one
    // Word per value in music, sfx, speed, difficulty order.
    std::string Record(int music, int sfx, int speed, int difficulty)
    {
        return Word(music) + Word(sfx) + Word(speed) + Word(difficulty);
    }

    // Remembers every volume handed on, in order.
    class RecordingSink : public VolumeSink
    {
    public:
        void SetMusicVolume(int volume) override { mCalls.push_back("music " + std::to_string(volume)); }
        void SetSoundVolume(int volume) override { mCalls.push_back("sound " + std::to_string(volume)); }

        // Each entry is "music N" or "sound N", so one vector comparison checks both the order and
        // the values of the calls.
        std::vector<std::string> mCalls;
    };

    class GameSettingsTest : public ::testing::Test
    {
    protected:
        // The sink is attached before any test step, so every volume handed on during the test is
        // recorded. mSink is declared before mSettings, so it outlives the pointer that mSettings
        // holds.
        void SetUp() override
        {
            const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
            // Using the test name keeps each test's files apart from every other test's.
            mFolder = TestPaths::MakeScratchFolder(std::string("settings-") + info->name());
            mSettings.SetVolumeSink(&mSink);
        }

        std::string PathOf(const std::string& name) const { return mFolder + "/" + name; }

        void ExpectValues(int music, int sfx, int speed, GameSettings::Difficulty difficulty) const
        {
            EXPECT_EQ(mSettings.GetMusicVolume(), music);
            EXPECT_EQ(mSettings.GetSfxVolume(), sfx);
            EXPECT_EQ(mSettings.GetGameSpeed(), speed);
            EXPECT_EQ(mSettings.GetDifficulty(), difficulty);
        }

        // Values away from the defaults, to see what a load changes.
        void SetNonDefaults()
        {
            mSettings.SetMusicVolume(10);
            mSettings.SetSfxVolume(20);
            mSettings.SetGameSpeed(30);
            mSettings.SetDifficulty(GameSettings::DIFFICULTY_HARD);
            // Clearing drops the two calls the volume setters just made, so a test sees only what
            // the following load hands on.
            mSink.mCalls.clear();
        }

        std::string mFolder;
        RecordingSink mSink;
        GameSettings mSettings;
    };

    TEST_F(GameSettingsTest, WithoutAFileTheDefaultsHoldAndReachTheAudio)
    {
        ExpectValues(25, 85, 50, GameSettings::DIFFICULTY_NORMAL);
        mSettings.Load(PathOf("missing.dat"));
        ExpectValues(25, 85, 50, GameSettings::DIFFICULTY_NORMAL);
        // Exactly two entries means SetVolumeSink sent nothing. Load handed both volumes on even
        // though the file was missing.
        EXPECT_EQ(mSink.mCalls, (std::vector<std::string>{"music 25", "sound 85"}));
    }

    TEST_F(GameSettingsTest, SavedRecordIsSixteenBigEndianBytesAndLoadsBack)
    {
        mSettings.SetMusicVolume(128);
        mSettings.SetSfxVolume(0);
        mSettings.SetGameSpeed(100);
        mSettings.SetDifficulty(GameSettings::DIFFICULTY_INSANE);
        const std::string path = PathOf("game_settings.dat");
        EXPECT_TRUE(mSettings.Save(path));
        EXPECT_EQ(TestPaths::ReadWholeFile(path),
                  std::string("\x00\x00\x00\x80\x00\x00\x00\x00\x00\x00\x00\x64\x00\x00\x00\x03", 16));

        // A fresh object with its own sink loads the file, so nothing reaches it from mSettings
        // except through the file.
        RecordingSink sink;
        GameSettings loaded;
        loaded.SetVolumeSink(&sink);
        loaded.Load(path);
        EXPECT_EQ(loaded.GetMusicVolume(), 128);
        EXPECT_EQ(loaded.GetSfxVolume(), 0);
        EXPECT_EQ(loaded.GetGameSpeed(), 100);
        EXPECT_EQ(loaded.GetDifficulty(), GameSettings::DIFFICULTY_INSANE);
        EXPECT_EQ(sink.mCalls, (std::vector<std::string>{"music 128", "sound 0"}));
    }

    TEST_F(GameSettingsTest, RecordOnAStreamMatchesTheFile)
    {
        MemoryDataStream stream;
        EXPECT_TRUE(mSettings.Save(stream));
        // A default object writes the same record to a MemoryDataStream as it writes to a file, so
        // both Save overloads share one encoding.
        EXPECT_EQ(stream.GetBytes(), Record(25, 85, 50, 1));
    }

    TEST_F(GameSettingsTest, ShortFileSetsOnlyTheValuesItHolds)
    {
        SetNonDefaults();
        const std::string path = PathOf("short.dat");
        // Eight bytes hold only music and sfx, so speed 30 and HARD from SetNonDefaults must
        // survive the load.
        TestPaths::WriteWholeFile(path, Word(100) + Word(40));
        mSettings.Load(path);
        ExpectValues(100, 40, 30, GameSettings::DIFFICULTY_HARD);
        EXPECT_EQ(mSink.mCalls, (std::vector<std::string>{"music 100", "sound 40"}));
    }

    TEST_F(GameSettingsTest, FileCutInsideAValueKeepsThatValue)
    {
        SetNonDefaults();
        const std::string path = PathOf("cut.dat");
        // The two trailing bytes are not a whole int, so speed stays 30 rather than taking a
        // partial value.
        TestPaths::WriteWholeFile(path, Word(100) + Word(40) + std::string("\x00\x00", 2));
        mSettings.Load(path);
        ExpectValues(100, 40, 30, GameSettings::DIFFICULTY_HARD);
    }

    struct DamagedCase
    {
        const char* name;
        int music;
        int sfx;
        int speed;
        int difficulty;
    };

    // Each case pushes one value just outside what loading accepts while the other three stay
    // valid. Volumes -1 and 129 are rejected but 0 and 128 load, speed 101 is rejected but 100
    // loads, and difficulty -1 and 4 are rejected.
    const DamagedCase DAMAGED_CASES[] = {
        {"music 1000", 1000, 40, 60, 0}, {"music -1", -1, 40, 60, 0},  {"music 129", 129, 40, 60, 0},
        {"sfx -1", 100, -1, 60, 0},      {"sfx 129", 100, 129, 60, 0}, {"speed -1", 100, 40, -1, 0},
        {"speed 101", 100, 40, 101, 0},  {"difficulty -1", 100, 40, 60, -1},
        {"difficulty 4", 100, 40, 60, 4},
    };

    TEST_F(GameSettingsTest, AnyValueOutOfRangeLeavesAllFourAsTheyWere)
    {
        for (const DamagedCase& c : DAMAGED_CASES)
        {
            SCOPED_TRACE(c.name);
            // Resetting inside the loop makes every case start from the same values and an empty
            // call list.
            SetNonDefaults();
            const std::string path = PathOf("damaged.dat");
            TestPaths::WriteWholeFile(path, Record(c.music, c.sfx, c.speed, c.difficulty));
            mSettings.Load(path);
            ExpectValues(10, 20, 30, GameSettings::DIFFICULTY_HARD);
            // Even a rejected record makes Load hand the unchanged volumes on.
            EXPECT_EQ(mSink.mCalls, (std::vector<std::string>{"music 10", "sound 20"}));
        }
    }

    TEST_F(GameSettingsTest, LowestValuesOfEveryRangeAreAccepted)
    {
        SetNonDefaults();
        // Zero is the lowest accepted value for all four, and difficulty 0 reads back as
        // DIFFICULTY_EASY.
        MemoryDataStream stream(Record(0, 0, 0, 0));
        mSettings.Load(stream);
        ExpectValues(0, 0, 0, GameSettings::DIFFICULTY_EASY);
    }

    TEST_F(GameSettingsTest, VolumeSettersReachTheAudioAtOnceTheOthersDoNot)
    {
        mSettings.SetMusicVolume(64);
        mSettings.SetSfxVolume(7);
        mSettings.SetGameSpeed(99);
        mSettings.SetDifficulty(GameSettings::DIFFICULTY_EASY);
        // Only the two volume setters produced calls; speed and difficulty are stored without
        // reaching the sink.
        EXPECT_EQ(mSink.mCalls, (std::vector<std::string>{"music 64", "sound 7"}));
        ExpectValues(64, 7, 99, GameSettings::DIFFICULTY_EASY);
    }

    TEST_F(GameSettingsTest, SettingsWorkWithoutAnyAudio)
    {
        // No sink is attached, so Load of a missing file runs with nothing to hand the volumes to.
        GameSettings silent;
        silent.SetMusicVolume(3);
        silent.Load(PathOf("missing.dat"));
        EXPECT_EQ(silent.GetMusicVolume(), 3);
    }

    TEST_F(GameSettingsTest, SaveReplacesAnOlderFile)
    {
        const std::string path = PathOf("game_settings.dat");
        // The older file is longer than sixteen bytes, so an exact match shows Save replaces the
        // file rather than overwriting its start.
        TestPaths::WriteWholeFile(path, "an older, longer settings file");
        EXPECT_TRUE(mSettings.Save(path));
        EXPECT_EQ(TestPaths::ReadWholeFile(path), Record(25, 85, 50, 1));
    }

    TEST_F(GameSettingsTest, SaveReportsAFolderThatIsMissing)
    {
        EXPECT_FALSE(mSettings.Save(PathOf("no_savegames/game_settings.dat")));
        // Save reports failure and does not create the missing folder.
        EXPECT_FALSE(fs::exists(PathOf("no_savegames")));
    }

    TEST_F(GameSettingsTest, FailedSaveKeepsTheOldFile)
    {
        // A folder in the file's place cannot be replaced.
        const std::string path = PathOf("game_settings.dat");
        // A non-empty folder sits at the target path; Save must return false and leave that folder
        // in place.
        fs::create_directories(path + "/inside");
        EXPECT_FALSE(mSettings.Save(path));
        EXPECT_TRUE(fs::is_directory(path + "/inside"));
    }

    // Save() and Load() without a path use the program's own file below the
    // working folder; run them in a scratch folder.
    TEST_F(GameSettingsTest, DefaultFileIsTheSettingsFileBelowTheWorkingFolder)
    {
        // The working folder belongs to the whole process. data/savegames is made first because
        // Save does not create folders, and the old folder is restored before any check.
        EXPECT_STREQ(GLOBAL_SETTINGS_FILE, "data/savegames/game_settings.dat");
        fs::create_directories(PathOf("data/savegames"));
        const fs::path previous = fs::current_path();
        fs::current_path(mFolder);
        mSettings.SetGameSpeed(77);
        const bool saved = mSettings.Save();
        GameSettings loaded;
        loaded.Load();
        fs::current_path(previous);

        EXPECT_TRUE(saved);
        EXPECT_EQ(TestPaths::ReadWholeFile(PathOf("data/savegames/game_settings.dat")), Record(25, 85, 77, 1));
        EXPECT_EQ(loaded.GetGameSpeed(), 77);
    }

    TEST(GameSettingsSingletonTest, CreatingTwiceKeepsTheFirstSettings)
    {
        // Starting from null requires that no earlier test in the process left a singleton behind,
        // which is why this test destroys its own at the end.
        EXPECT_EQ(GameSettings::GetSingleton(), nullptr);
        GameSettings::CreateSingleton();
        GameSettings* first = GameSettings::GetSingleton();
        ASSERT_NE(first, nullptr);
        first->SetGameSpeed(12);
        // A second create keeps the first object, as its speed of 12 shows, rather than replacing
        // it.
        GameSettings::CreateSingleton();
        EXPECT_EQ(GameSettings::GetSingleton(), first);
        EXPECT_EQ(GameSettings::GetSingleton()->GetGameSpeed(), 12);
        GameSettings::DestroySingleton();
        EXPECT_EQ(GameSettings::GetSingleton(), nullptr);
    }

    TEST(GameSettingsDeathTest, OutOfRangeValuesFromTheProgramAreProgrammingErrors)
    {
        GameSettings settings;
        // Setters assert rather than clamp, so an out-of-range value from the program ends it; the
        // volume messages name IsValidVolume.
        EXPECT_DEATH(settings.SetMusicVolume(129), "failed assertion `IsValidVolume\\(volume\\)'");
        EXPECT_DEATH(settings.SetSfxVolume(-1), "failed assertion `IsValidVolume\\(volume\\)'");
        EXPECT_DEATH(settings.SetGameSpeed(101), "failed assertion");
        EXPECT_DEATH(settings.SetDifficulty(static_cast<GameSettings::Difficulty>(4)), "failed assertion");
    }
}
