#include "crossing_board.h"
#include "random_player.h"

#include "game/deck.h"
#include "game/mission_info.h"
#include "support/game_event_log.h"
#include "support/scoped_working_folder.h"
#include "support/shipped_content.h"
#include "support/test_paths.h"
#include "support/two_computers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <random>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Two computers play a network match against each other, each side's
// person standing in for by a random player of its own, through every kind
// of command and many turns. However the commands fall, both computers must
// end with the same match, having shown the same events on the way.
//
// A short run is part of every build. For a longer hunt set
//   CORVELLAN_LOCKSTEP_MATCHES  number of matches (different random players)
//   CORVELLAN_LOCKSTEP_TURNS    turns per match
//   CORVELLAN_LOCKSTEP_SEED     the first match's seed, to replay a failure

namespace
{
    ::testing::Environment* const shippedContent = ::testing::AddGlobalTestEnvironment(new ShippedContentEnvironment());

    int SettingOr(const char* name, int fallback)
    {
        const char* text = std::getenv(name);
        if (!text || !*text)
            return fallback;
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        return *end == '\0' && value > 0 && value < 1000000 ? static_cast<int>(value) : fallback;
    }

    // What one computer saw and did. The joining computer's record comes
    // back from its process as bytes.
    struct SideRecord
    {
        std::string mOutcome;
        std::vector<std::string> mEvents;
        // This side's own commands, each after the number of events shown
        // before it, so that a divergence can be traced to its command.
        std::vector<std::string> mCommands;
        // Every chat line shown here, sorted: the two computers show them in
        // different orders, their own at once and the other's on arrival.
        std::vector<std::string> mChat;
        std::vector<int> mKindCounts = std::vector<int>(RandomPlayer::KIND_COUNT, 0);
        std::string mFault;

        std::string Pack() const;
        bool Unpack(const std::string& bytes);
    };

    void PackPiece(std::string& bytes, const std::string& piece)
    {
        bytes += std::to_string(piece.size()) + ":" + piece;
    }

    bool UnpackPiece(const std::string& bytes, size_t& offset, std::string& piece)
    {
        const size_t colon = bytes.find(':', offset);
        if (colon == std::string::npos)
            return false;
        const size_t length = std::strtoul(bytes.substr(offset, colon - offset).c_str(), nullptr, 10);
        if (length > bytes.size() - colon - 1)
            return false;
        piece = bytes.substr(colon + 1, length);
        offset = colon + 1 + length;
        return true;
    }

    std::string SideRecord::Pack() const
    {
        std::string bytes;
        PackPiece(bytes, mOutcome);
        PackPiece(bytes, mFault);
        for (const std::vector<std::string>* lines : {&mEvents, &mCommands, &mChat})
        {
            PackPiece(bytes, std::to_string(lines->size()));
            for (const std::string& line : *lines)
                PackPiece(bytes, line);
        }
        for (int count : mKindCounts)
            PackPiece(bytes, std::to_string(count));
        return bytes;
    }

    bool SideRecord::Unpack(const std::string& bytes)
    {
        size_t offset = 0;
        if (!UnpackPiece(bytes, offset, mOutcome) || !UnpackPiece(bytes, offset, mFault))
            return false;
        for (std::vector<std::string>* lines : {&mEvents, &mCommands, &mChat})
        {
            std::string count;
            if (!UnpackPiece(bytes, offset, count))
                return false;
            lines->resize(std::strtoul(count.c_str(), nullptr, 10));
            for (std::string& line : *lines)
            {
                if (!UnpackPiece(bytes, offset, line))
                    return false;
            }
        }
        for (int& count : mKindCounts)
        {
            std::string text;
            if (!UnpackPiece(bytes, offset, text))
                return false;
            count = std::atoi(text.c_str());
        }
        return offset == bytes.size();
    }

    // Stands where the chat window stands.
    class ChatLog : public EventListener<ChatLog>
    {
    public:
        explicit ChatLog(Game& game) { ListenToEvent<ChatEvent::Say>(this, game.GetChatEventQueue()); }

        void ReceiveEvent(const ChatEvent::Say& line)
        {
            mLines.push_back(std::to_string(line.GetTeam()) + ": " + line.GetMsg());
        }

        std::vector<std::string> mLines;
    };

    // Plays the team's turns with a random player until the match has gone
    // through `lastTurn` or ended, checking after each own command that the
    // match applied it: the player offers only what the checks allow. The
    // person also talks, so that chat lines cross the connection between the
    // commands: in the own turn, and while waiting for the other side's
    // turn, except the last one, which the other side may finish before it
    // reads what came.
    bool PlaySide(Game& game, Team team, unsigned int seed, int lastTurn, SideRecord& record)
    {
        GameEventLog log(game);
        ChatLog chat(game);
        RandomPlayer player(team, seed);
        std::mt19937 talk(seed);
        int linesSaid = 0;
        auto say = [&]() {
            ++linesSaid;
            game.AddChatEvent(ChatEvent::Say("line " + std::to_string(linesSaid) + " of team " + std::to_string(team),
                                             team));
        };
        auto takeEvents = [&log, &record]() {
            for (std::string& line : log.Take())
                record.mEvents.push_back(std::move(line));
        };

        for (;;)
        {
            TwoComputers::ApplyNow(game);
            takeEvents();
            if (game.GetCurrentState() == Game::STATE_MISSION_OVER || game.GetCurrentTurnNumber() > lastTurn)
                break;
            if (game.GetCurrentTeam() != team)
            {
                if (game.GetCurrentTurnNumber() < lastTurn && talk() % 2 == 0)
                    say();
                const bool turnCame = TwoComputers::WaitForTurn(game, team);
                takeEvents();
                if (!turnCame && game.GetCurrentState() != Game::STATE_MISSION_OVER &&
                    game.GetCurrentTurnNumber() <= lastTurn)
                {
                    record.mFault = game.IsDisconnected() ? "the connection broke in the other side's turn"
                                                          : "the other side's turn never ended";
                    return false;
                }
                continue;
            }

            if (talk() % 10 == 0)
                say();
            const size_t shown = record.mEvents.size();
            const RandomPlayer::Kind kind = player.AddCommand(game);
            record.mCommands.push_back(std::to_string(shown) + ": " + player.GetLastCommandText());
            ++record.mKindCounts[kind];
            TwoComputers::ApplyNow(game);
            takeEvents();
            if (record.mEvents.size() == shown)
            {
                record.mFault = "the match ignored a command that its checks allowed: " + player.GetLastCommandText();
                return false;
            }
        }
        record.mOutcome = TwoComputers::Outcome(game);
        record.mChat = chat.mLines;
        std::sort(record.mChat.begin(), record.mChat.end());
        return true;
    }

    // Where the two event logs part, with the commands each side had given
    // by then, for the failure message.
    std::string DescribeDivergence(const SideRecord& host, const SideRecord& guest)
    {
        const size_t common = std::min(host.mEvents.size(), guest.mEvents.size());
        size_t first = 0;
        while (first < common && host.mEvents[first] == guest.mEvents[first])
            ++first;
        std::ostringstream text;
        text << "the event logs (" << host.mEvents.size() << " and " << guest.mEvents.size()
             << " events) part at event " << first << "\n";
        const size_t from = first >= 5 ? first - 5 : 0;
        for (const SideRecord* side : {&host, &guest})
        {
            text << (side == &host ? "host:" : "guest:") << "\n";
            for (size_t index = from; index < std::min(side->mEvents.size(), first + 5); ++index)
                text << (index == first ? " >" : "  ") << index << " " << side->mEvents[index] << "\n";
            text << "  its last commands before that:\n";
            std::vector<std::string> before;
            for (const std::string& command : side->mCommands)
            {
                if (std::strtoul(command.c_str(), nullptr, 10) <= first)
                    before.push_back(command);
            }
            for (size_t index = before.size() >= 3 ? before.size() - 3 : 0; index < before.size(); ++index)
                text << "    " << before[index] << "\n";
        }
        return text.str();
    }

    class RandomPlayTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            const std::string folder = TestPaths::MakeScratchFolder("lockstep-random-play");
            mkdir((folder + "/data").c_str(), 0755);
            mkdir((folder + "/data/missions").c_str(), 0755);
            mWorkingFolder.reset(new ScopedWorkingFolder(folder));
            ASSERT_TRUE(WriteCrossingMap("data/missions/crossing.map"));
            mMission.reset(MissionInfo::LoadFromMisFile(TestPaths::Fixture("lockstep/crossing.mis")));
            ASSERT_TRUE(mMission);
        }

        // The hosting computer's match: its person plays the allies, the
        // other computer's the axis.
        std::unique_ptr<Game> StartHost() const
        {
            Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER};
            Deck* decks[TEAM_COUNT] = {MakeCrossingDeck(TEAM_ALLIES), MakeCrossingDeck(TEAM_AXIS)};
            GameOptions options;
            options.SetFogOfWar(true);
            return std::unique_ptr<Game>(Game::LoadMap(mMission.get(), types, decks, options, nullptr));
        }

        std::unique_ptr<ScopedWorkingFolder> mWorkingFolder;
        std::unique_ptr<MissionInfo> mMission;
    };
}

TEST_F(RandomPlayTest, BothComputersEndEveryMatchAlike)
{
    const int matches = SettingOr("CORVELLAN_LOCKSTEP_MATCHES", 6);
    const int turns = SettingOr("CORVELLAN_LOCKSTEP_TURNS", 8);
    const unsigned int firstSeed = static_cast<unsigned int>(SettingOr("CORVELLAN_LOCKSTEP_SEED", 1));
    std::vector<int> kindCounts(RandomPlayer::KIND_COUNT, 0);
    int missionsEnded = 0;
    int chatLines = 0;

    for (int match = 0; match < matches; ++match)
    {
        const unsigned int seed = firstSeed + static_cast<unsigned int>(match);
        SCOPED_TRACE("CORVELLAN_LOCKSTEP_SEED=" + std::to_string(seed));
        std::unique_ptr<Game> host = StartHost();
        ASSERT_TRUE(host);

        // The two random players draw different commands from different
        // seeds; only the match's own generator is shared.
        SideRecord hostRecord;
        const TwoComputers::Side hostSide = [&](Game& game, std::string&) {
            return PlaySide(game, TEAM_ALLIES, seed * 2, turns, hostRecord);
        };
        const TwoComputers::Side guestSide = [&](Game& game, std::string& bytes) {
            SideRecord record;
            const bool played = PlaySide(game, TEAM_AXIS, seed * 2 + 1, turns, record);
            bytes = record.Pack();
            return played;
        };
        const TwoComputers::Result result = TwoComputers::Play(*host, hostSide, guestSide);

        SideRecord guestRecord;
        ASSERT_TRUE(result.mStarted);
        EXPECT_TRUE(guestRecord.Unpack(result.mGuestRecord)) << "guest exit " << result.mGuestExit;
        EXPECT_TRUE(result.mHostPlayed) << hostRecord.mFault;
        EXPECT_EQ(result.mGuestExit, TwoComputers::GUEST_PLAYED) << guestRecord.mFault;
        EXPECT_TRUE(host->GetCurrentTurnNumber() > turns || host->GetCurrentState() == Game::STATE_MISSION_OVER);
        const bool sameEvents = hostRecord.mEvents == guestRecord.mEvents;
        EXPECT_TRUE(sameEvents) << DescribeDivergence(hostRecord, guestRecord);
        EXPECT_TRUE(hostRecord.mOutcome == guestRecord.mOutcome)
            << "the match blocks differ" << (sameEvents ? " after the same events" : "");
        for (int kind = 0; kind < RandomPlayer::KIND_COUNT; ++kind)
            kindCounts[kind] += hostRecord.mKindCounts[kind] + guestRecord.mKindCounts[kind];
        // A mission that ends in one side's turn may leave the other side's
        // last words unread.
        if (host->GetCurrentState() == Game::STATE_MISSION_OVER)
            ++missionsEnded;
        else
            EXPECT_EQ(hostRecord.mChat, guestRecord.mChat);
        chatLines += static_cast<int>(hostRecord.mChat.size());
        if (HasFailure())
            return;
    }

    // The board and the players must reach every kind of command, or the
    // run proves less than it claims.
    std::ostringstream played;
    for (int kind = 0; kind < RandomPlayer::KIND_COUNT; ++kind)
        played << (kind ? ", " : "") << RandomPlayer::GetKindName(static_cast<RandomPlayer::Kind>(kind)) << " "
               << kindCounts[kind];
    RecordProperty("played", played.str());
    std::cout << "commands played: " << played.str() << "; " << missionsEnded << " of " << matches
              << " missions ended early; " << chatLines << " chat lines\n";
    for (int kind = 0; kind < RandomPlayer::KIND_COUNT; ++kind)
        EXPECT_GT(kindCounts[kind], 0) << "no " << RandomPlayer::GetKindName(static_cast<RandomPlayer::Kind>(kind))
                                       << " was played";
}
