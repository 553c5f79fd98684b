#include "data_stream/memory_data_stream.h"
#include "data_stream/socket_data_stream.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "support/match_builder.h"
#include "support/loopback.h"
#include "support/raw_peer.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

// The joining computer reads the whole match from the host before anything
// else. A hostile host may name files anywhere, announce a board or a unit
// list of any size, or stop half-way: the join fails (null, the socket
// still the caller's), without opening a file outside the content folder,
// allocating what was announced or waiting for ever.

namespace
{
    const int TIME_OUT_MS = 300;

    // A mission script that loads, kept both inside and outside the
    // content folder: only the name decides whether it is read.
    const char* const SCRIPT = "trigger turn-1\nscroll-to 3 3\n";

    // What the host sends, before it is framed into the start.
    struct StartParts
    {
        std::string mMap = "data/missions/joined.map";
        std::string mScript;
        std::string mTutorial;
        std::string mMusic = "british.mp3";
        Player::Type mHostSide = Player::TYPE_LOCAL_USER;
        Player::Type mJoiningSide = Player::TYPE_REMOTE_USER;
        // Replaces the match block when set.
        std::string (*mMatchBlock)(const std::string& good) = nullptr;
        // Sends only this many bytes of the start (all when 0).
        size_t mCutAt = 0;
        // After the bytes the host holds the line open instead of closing it.
        bool mHoldOpen = false;
    };

    enum StartOutcome
    {
        JOINS,
        REFUSED
    };

    struct StartCase
    {
        const char* mName;
        void (*mChange)(StartParts& parts, const std::string& folder);
        StartOutcome mOutcome;
    };

    void PrintTo(const StartCase& start, std::ostream* out)
    {
        *out << start.mName;
    }

    std::string Word(unsigned int value)
    {
        return RawPeer::Word(value);
    }

    // A match block whose board announces the given sides and stops.
    std::string BoardOfSize(unsigned int width, unsigned int height)
    {
        return Word(width) + Word(height);
    }

    // The good match block with its unit count replaced: the count follows
    // the map block, whose size the board gives.
    std::string WithUnitCount(const std::string& good, unsigned int count)
    {
        MemoryDataStream stream(good);
        std::unique_ptr<Map> map(Map::Load(stream));
        EXPECT_TRUE(map);
        MemoryDataStream mapOnly;
        map->Save(mapOnly);
        const size_t offset = mapOnly.GetBytes().size();
        return good.substr(0, offset) + Word(count) + good.substr(offset + 4);
    }

    const StartCase START_CASES[] = {
        {"GoodStart", [](StartParts&, const std::string&) {}, JOINS},
        {"ScriptInsideTheContentFolder", [](StartParts& p, const std::string&) { p.mScript = "data/scripts/inside.txt"; },
         JOINS},

        // File names that lead out of the content folder, to files that exist.
        {"ScriptBesideTheContentFolder", [](StartParts& p, const std::string&) { p.mScript = "outside.txt"; },
         REFUSED},
        {"ScriptClimbingOut", [](StartParts& p, const std::string&) { p.mScript = "data/../outside.txt"; }, REFUSED},
        {"ScriptClimbingOutFromBelow",
         [](StartParts& p, const std::string&) { p.mScript = "data/scripts/../../outside.txt"; }, REFUSED},
        {"ScriptByAbsolutePath",
         [](StartParts& p, const std::string& folder) { p.mScript = folder + "/data/scripts/inside.txt"; }, REFUSED},
        {"ScriptCutByAZeroByte",
         [](StartParts& p, const std::string&) { p.mScript = std::string("outside.txt\0data/x", 18); }, REFUSED},
        {"MapClimbingOut", [](StartParts& p, const std::string&) { p.mMap = "data/../../joined.map"; }, REFUSED},
        {"MapByAbsolutePath", [](StartParts& p, const std::string&) { p.mMap = "/tmp/joined.map"; }, REFUSED},
        {"MapWithBackslashes", [](StartParts& p, const std::string&) { p.mMap = "data\\..\\..\\joined.map"; },
         REFUSED},
        {"TutorialOfTheSystem", [](StartParts& p, const std::string&) { p.mTutorial = "/etc/passwd"; }, REFUSED},
        {"TutorialClimbingOut", [](StartParts& p, const std::string&) { p.mTutorial = "data/../outside.txt"; },
         REFUSED},
        // The battle screen plays "data/music/" + the name.
        {"MusicClimbingOut", [](StartParts& p, const std::string&) { p.mMusic = "../../outside.txt"; }, REFUSED},
        {"MusicInAnotherFolder", [](StartParts& p, const std::string&) { p.mMusic = "/etc/passwd"; }, REFUSED},

        // Boards beyond the size bound, announced and never sent.
        {"BoardTooWide", [](StartParts& p, const std::string&) { p.mMatchBlock = [](const std::string&) {
             return BoardOfSize(Map::MAX_TILE_COUNT_PER_SIDE + 1, 8); }; }, REFUSED},
        {"BoardTooHigh", [](StartParts& p, const std::string&) { p.mMatchBlock = [](const std::string&) {
             return BoardOfSize(8, Map::MAX_TILE_COUNT_PER_SIDE + 1); }; }, REFUSED},
        {"BoardOfTheLargestInt", [](StartParts& p, const std::string&) { p.mMatchBlock = [](const std::string&) {
             return BoardOfSize(0x7FFFFFFF, 0x7FFFFFFF); }; }, REFUSED},
        {"BoardOfNegativeSize", [](StartParts& p, const std::string&) { p.mMatchBlock = [](const std::string&) {
             return BoardOfSize(0xFFFFFFFF, 0x80000000); }; }, REFUSED},
        {"BoardWithoutTiles", [](StartParts& p, const std::string&) { p.mMatchBlock = [](const std::string&) {
             return BoardOfSize(0, 0); }; }, REFUSED},
        // Unit lists beyond what the board can hold.
        {"UnitCountOfTheLargestInt", [](StartParts& p, const std::string&) { p.mMatchBlock = [](const std::string& good) {
             return WithUnitCount(good, 0x7FFFFFFF); }; }, REFUSED},
        {"NegativeUnitCount", [](StartParts& p, const std::string&) { p.mMatchBlock = [](const std::string& good) {
             return WithUnitCount(good, 0xFFFFFFFF); }; }, REFUSED},

        // Players that are not one person on each computer.
        {"ComputerOnTheJoiningSide",
         [](StartParts& p, const std::string&) { p.mJoiningSide = Player::TYPE_CPU; }, REFUSED},
        {"TwoPeopleAtTheHost",
         [](StartParts& p, const std::string&) { p.mJoiningSide = Player::TYPE_LOCAL_USER; }, REFUSED},

        // Starts that end early or stall.
        {"NothingButTheSeed", [](StartParts& p, const std::string&) { p.mCutAt = 4; }, REFUSED},
        {"HalfAWord", [](StartParts& p, const std::string&) { p.mCutAt = 2; }, REFUSED},
        {"CutInTheMatchBlock", [](StartParts& p, const std::string&) { p.mCutAt = 600; }, REFUSED},
        {"StallsAfterTheSeed", [](StartParts& p, const std::string&) { p.mCutAt = 4; p.mHoldOpen = true; }, REFUSED},
        {"StallsInTheMatchBlock", [](StartParts& p, const std::string&) { p.mCutAt = 600; p.mHoldOpen = true; },
         REFUSED},
    };

    class HostileStartTest : public ::testing::TestWithParam<StartCase>
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(mNet.IsUp());
            mFolder = TestPaths::MakeScratchFolder("hostile-start");
            std::filesystem::create_directories(mFolder + "/data/scripts");
            TestPaths::WriteWholeFile(mFolder + "/data/scripts/inside.txt", SCRIPT);
            TestPaths::WriteWholeFile(mFolder + "/outside.txt", SCRIPT);
            mWorkingFolder.reset(new ScopedWorkingFolder(mFolder));
        }

        void TearDown() override { mWorkingFolder.reset(); }

        // The seed, mission record, players block, options record and match
        // block, as the host would write them for the parts.
        static std::string Start(const StartParts& parts)
        {
            MatchBuilder board(8, 6);
            board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
            board.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 5, 3);
            std::unique_ptr<Game> host = board.LoadTestMission(parts.mHostSide, parts.mJoiningSide);
            if (!host)
                return std::string();

            std::string mis = "type=versus\nname=Joined\nmap=" + parts.mMap + "\nmusic=" + parts.mMusic + "\n";
            if (!parts.mScript.empty())
                mis += "script=" + parts.mScript + "\n";
            if (!parts.mTutorial.empty())
                mis += "tutorial=" + parts.mTutorial + "\n";
            TestPaths::WriteWholeFile("start.mis", mis);
            std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile("start.mis"));
            EXPECT_TRUE(mission);
            if (!mission)
                return std::string();

            MemoryDataStream stream;
            int seed = 77;
            stream.Write(&seed);
            mission->Save(stream);
            host->SavePlayers(stream);
            GameOptions().Save(stream);
            MemoryDataStream block;
            host->SaveMapUnitAndGamestate(block);
            const std::string matchBlock = parts.mMatchBlock ? parts.mMatchBlock(block.GetBytes()) : block.GetBytes();
            std::string bytes = stream.GetBytes() + matchBlock;
            if (parts.mCutAt > 0 && parts.mCutAt < bytes.size())
                bytes.resize(parts.mCutAt);
            return bytes;
        }

        Loopback::NetSession mNet;
        std::string mFolder;
        std::unique_ptr<ScopedWorkingFolder> mWorkingFolder;
    };
}

TEST_P(HostileStartTest, JoinsOnlyASoundStart)
{
    StartParts parts;
    GetParam().mChange(parts, mFolder);
    const std::string bytes = Start(parts);
    ASSERT_FALSE(bytes.empty());

    Loopback::SocketPair sockets;
    ASSERT_TRUE(sockets.IsConnected());
    ASSERT_TRUE(Loopback::SendAll(sockets.Host(), bytes.data(), static_cast<int>(bytes.size())));
    if (!parts.mHoldOpen)
        sockets.CloseHost();

    SocketDataStream* stream = new SocketDataStream(sockets.TakeGuest());
    stream->SetTimeOut(TIME_OUT_MS);
    std::unique_ptr<Game> joined(Game::ReceiveOverNetwork(stream));
    if (GetParam().mOutcome == JOINS)
    {
        ASSERT_TRUE(joined);
        EXPECT_TRUE(joined->IsNetworkGame());
        EXPECT_EQ(joined->GetPlayer(TEAM_AXIS)->GetType(), Player::TYPE_LOCAL_USER);
        EXPECT_EQ(joined->GetUnitCount(), 2);
        return;
    }
    ASSERT_FALSE(joined);
    // The socket is still the caller's to close.
    delete stream;
    // Nothing was written where the names pointed.
    EXPECT_FALSE(std::filesystem::exists(mFolder + "/joined.map"));
}

INSTANTIATE_TEST_SUITE_P(Starts, HostileStartTest, ::testing::ValuesIn(START_CASES),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.mName; });
