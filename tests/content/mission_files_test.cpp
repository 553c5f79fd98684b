#include "mission_texts.h"

#include "game/card.h"
#include "game/card_factory.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "script/script.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

// What every tutorial and campaign mission must get right in its files. The
// game reads them leniently: an unknown key, a blank around '=' or a
// misspelt trigger name is ignored without a word, so the mission just
// quietly loses its value or its goal.
namespace
{
    const char* const MISSION_KEYS[] = {
        "type", "mission_number", "name", "description", "map", "script", "tutorial",
        "turn_limit", "fog_of_war", "starting_money_allies", "starting_money_axis",
        "turns_for_max_speed_stars", "ratio_for_max_technique_stars", "starts_unlocked",
        "flag_x", "flag_y", "story", "music", "unlocks"};

    const char* const KINDS[] = {"tutorial", "campaign"};

    bool IsNumber(const std::string& text)
    {
        return !text.empty() && text.size() < 6 && text[0] != '0' &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    bool StartsWith(const std::string& text, const std::string& start, std::string& rest)
    {
        if (text.compare(0, start.size(), start) != 0)
            return false;
        rest = text.substr(start.size());
        return true;
    }

    bool EndsWith(const std::string& text, const std::string& end, std::string& rest)
    {
        if (text.size() < end.size() || text.compare(text.size() - end.size(), end.size(), end) != 0)
            return false;
        rest = text.substr(0, text.size() - end.size());
        return true;
    }

    bool IsUnitWord(const std::string& word)
    {
        for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
        {
            if (word == Unit::GetUnitFilePrefix(static_cast<UnitType>(type)))
                return true;
        }
        return false;
    }

    // What the match is like at its start, for the trigger names that
    // depend on it.
    struct StartOfMatch
    {
        int mTurnLimit = 0;
        bool mCampaign = false;
        int mCities[TEAM_COUNT + 1] = {0, 0, 0};
    };

    // Empty when the match fires the trigger at some point, else why not.
    std::string WhyNeverFired(const std::string& trigger, const StartOfMatch& start)
    {
        std::string rest;
        std::string number;
        if (StartsWith(trigger, "turn-", number))
        {
            if (!IsNumber(number))
                return "not a turn number";
            if (start.mTurnLimit > 0 && std::stoi(number) > start.mTurnLimit)
                return "after the turn limit";
            return "";
        }
        if (trigger == "time-up")
            return start.mTurnLimit > 0 ? "" : "no turn limit";
        if (trigger == "user-wins" || trigger == "user-loses")
            return "";
        if (trigger == "user-wins-first-time" || trigger == "user-wins-not-first-time")
            return start.mCampaign ? "" : "only fired in a campaign";
        for (const char* side : {"user", "cpu"})
        {
            const Team team = std::string(side) == "user" ? TEAM_ALLIES : TEAM_AXIS;
            if (StartsWith(trigger, std::string("every-") + side + "-", rest) && EndsWith(rest, "-destroyed", rest))
                return IsUnitWord(rest) ? "" : "no unit type '" + rest + "'";
            if (StartsWith(trigger, std::string(side) + "-captured-", rest) && EndsWith(rest, "-cities", number))
            {
                if (!IsNumber(number))
                    return "not a number of cities";
                // Fired when a capture brings the count to the number, so it
                // must lie above the side's count at the start and within
                // the cities of the map.
                const int cities = std::stoi(number);
                const int all = start.mCities[TEAM_ALLIES] + start.mCities[TEAM_AXIS] + start.mCities[TEAM_NOBODY];
                if (cities <= start.mCities[team] || cities > all)
                    return "the count can never become " + number;
                return "";
            }
            if (StartsWith(trigger, std::string(side) + "-", rest) && EndsWith(rest, "-on-own-capital", rest))
                return IsUnitWord(rest) ? "" : "no unit type '" + rest + "'";
        }
        return "not a trigger the match fires";
    }

    class MissionFilesTest : public testing::Test
    {
    protected:
        void SetUp() override { mFolder.reset(new ScopedWorkingFolder(TestPaths::Built(""))); }

        // The mission's match as a battle starts it, or null.
        static std::unique_ptr<Game> LoadMatch(const MissionInfo& mission)
        {
            Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
            Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
            return std::unique_ptr<Game>(Game::LoadMap(&mission, types, decks, GameOptions(), nullptr));
        }

        std::unique_ptr<ScopedWorkingFolder> mFolder;
    };
}

TEST_F(MissionFilesTest, EveryLineIsAKnownKeyGivenOnceWithoutBlanks)
{
    for (const char* kind : KINDS)
    {
        const std::vector<MissionFile> missions = ReadMissionFiles(kind);
        ASSERT_FALSE(missions.empty()) << kind;
        for (const MissionFile& mission : missions)
        {
            SCOPED_TRACE(mission.mPath);
            EXPECT_TRUE(mission.mStrayLines.empty()) << mission.mStrayLines.front();
            std::set<std::string> seen;
            for (const auto& line : mission.mLines)
            {
                const std::string& key = line.first;
                const std::string& value = line.second;
                EXPECT_TRUE(std::find(std::begin(MISSION_KEYS), std::end(MISSION_KEYS), key) !=
                            std::end(MISSION_KEYS))
                    << "unknown key '" << key << "'";
                EXPECT_TRUE(seen.insert(key).second) << "key given twice: " << key;
                EXPECT_FALSE(value.empty()) << key;
                EXPECT_EQ(std::string::npos, (key + value).find_first_of("\r\t")) << key;
                EXPECT_TRUE(value.empty() || (value.front() != ' ' && value.back() != ' ')) << key;
                EXPECT_TRUE(key.empty() || key.back() != ' ') << key;
            }
        }
    }
}

TEST_F(MissionFilesTest, EachMissionNamesItsOwnFilesAndKind)
{
    const MissionType types[] = {MISSION_TYPE_TUTORIAL, MISSION_TYPE_CAMPAIGN};
    for (int k = 0; k < 2; ++k)
    {
        const std::string kind = KINDS[k];
        std::set<std::string> names;
        for (const MissionFile& file : ReadMissionFiles(kind))
        {
            SCOPED_TRACE(file.mPath);
            std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(file.mPath));
            ASSERT_TRUE(mission);
            EXPECT_EQ(types[k], mission->GetType());
            EXPECT_EQ(kind, file.Get("type"));
            EXPECT_TRUE(names.insert(mission->GetName()).second) << "name taken: " << mission->GetName();
            const std::string base = "data/missions/" + kind + "/" + file.mStem;
            EXPECT_EQ(base + ".map", mission->GetMapFileName());
            EXPECT_TRUE(std::filesystem::exists(TestPaths::Source("content/maps/" + kind + "/" + file.mStem + ".txt")));
            EXPECT_EQ(base + ".scr", mission->GetScriptFileName());
            EXPECT_EQ(kind == "tutorial" ? base + ".tut" : std::string(), mission->GetTutorialFileName());
            EXPECT_FALSE(file.Get("description").empty());
            EXPECT_FALSE(file.Get("music").empty());
            EXPECT_GT(mission->GetTurnsForMaxSpeedStars(), 0);
            EXPECT_GT(mission->GetRatioForMaxTechniqueStars(), 0);
            EXPECT_GE(mission->GetStartingMoney(TEAM_ALLIES), 0);
            EXPECT_GE(mission->GetStartingMoney(TEAM_AXIS), 0);
        }
    }
}

TEST_F(MissionFilesTest, MapAndScriptLoadIntoAMatch)
{
    for (const char* kind : KINDS)
    {
        for (const MissionFile& file : ReadMissionFiles(kind))
        {
            SCOPED_TRACE(file.mPath);
            std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(file.mPath));
            ASSERT_TRUE(mission);
            std::unique_ptr<Script> script(Script::Load(mission->GetScriptFileName(), nullptr));
            EXPECT_TRUE(script) << "the script does not load";
            EXPECT_TRUE(LoadMatch(*mission)) << "the match does not load";
        }
    }
}

TEST_F(MissionFilesTest, EveryTriggerIsOneTheMatchFires)
{
    for (const char* kind : KINDS)
    {
        for (const MissionFile& file : ReadMissionFiles(kind))
        {
            SCOPED_TRACE(file.mPath);
            std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(file.mPath));
            ASSERT_TRUE(mission);
            std::unique_ptr<Game> game = LoadMatch(*mission);
            ASSERT_TRUE(game);
            StartOfMatch start;
            start.mTurnLimit = mission->GetTurnLimit();
            start.mCampaign = mission->GetType() == MISSION_TYPE_CAMPAIGN;
            for (Team team : {TEAM_ALLIES, TEAM_AXIS, TEAM_NOBODY})
                start.mCities[team] = game->GetMap()->GetCityCount(team);

            bool ok = false;
            const std::vector<ScriptLine> lines = ReadScriptLines(mission->GetScriptFileName(), ok);
            ASSERT_TRUE(ok);
            ASSERT_FALSE(lines.empty());
            std::set<std::string> triggers;
            for (const ScriptLine& line : lines)
            {
                EXPECT_EQ("", WhyNeverFired(line.mTrigger, start)) << "trigger '" << line.mTrigger << "'";
                triggers.insert(line.mTrigger);
            }
            // The story starts with the battle, and the end is announced.
            EXPECT_EQ(1u, triggers.count("turn-1"));
            EXPECT_EQ(1u, triggers.count("user-wins"));
        }
    }
}

// A turn limit only ends the mission through the script: without a
// "time-up" that declares a result, the match plays on past it.
TEST_F(MissionFilesTest, ATurnLimitEndsTheMission)
{
    for (const char* kind : KINDS)
    {
        for (const MissionFile& file : ReadMissionFiles(kind))
        {
            SCOPED_TRACE(file.mPath);
            std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(file.mPath));
            ASSERT_TRUE(mission);
            bool ok = false;
            bool ends = false;
            for (const ScriptLine& line : ReadScriptLines(mission->GetScriptFileName(), ok))
            {
                ends = ends || (line.mTrigger == "time-up" &&
                                (line.mCommand == "set-user-loses" || line.mCommand == "set-user-wins"));
                if (line.mCommand == "set-turn-limit")
                {
                    EXPECT_GT(std::stoi(line.mArguments[0]), 0);
                }
            }
            EXPECT_EQ(mission->GetTurnLimit() > 0, ends);
        }
    }
}

TEST_F(MissionFilesTest, CardsAndTilesNamedByScriptsExist)
{
    for (const char* kind : KINDS)
    {
        for (const MissionFile& file : ReadMissionFiles(kind))
        {
            SCOPED_TRACE(file.mPath);
            std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(file.mPath));
            ASSERT_TRUE(mission);
            std::unique_ptr<Game> game = LoadMatch(*mission);
            ASSERT_TRUE(game);
            bool ok = false;
            for (const ScriptLine& line : ReadScriptLines(mission->GetScriptFileName(), ok))
            {
                if (line.mCommand == "give-card")
                {
                    std::unique_ptr<Card> card(CardFactory::GetSingleton()->CreateCard(line.mArguments[0]));
                    EXPECT_TRUE(card) << "no card '" << line.mArguments[0] << "'";
                }
                if (line.mCommand == "scroll-to")
                {
                    const int x = std::stoi(line.mArguments[0]);
                    const int y = std::stoi(line.mArguments[1]);
                    EXPECT_FALSE(game->GetMap()->IsOffLimits(x, y)) << "scroll-to " << x << " " << y;
                }
                if (line.mCommand == "say")
                {
                    EXPECT_FALSE(line.mArguments[1].empty());
                }
            }
        }
    }
}

TEST_F(MissionFilesTest, SpeakersAreTheMissionKindsPortraits)
{
    const std::set<std::string> tutorialSpeakers = {"sergeant"};
    const std::set<std::string> campaignSpeakers = {"general", "colonel", "air_marshal", "admiral", "enemy_general"};
    for (const char* kind : KINDS)
    {
        const std::set<std::string>& speakers = std::string(kind) == "tutorial" ? tutorialSpeakers : campaignSpeakers;
        for (const MissionFile& file : ReadMissionFiles(kind))
        {
            SCOPED_TRACE(file.mPath);
            bool ok = false;
            for (const ScriptLine& line : ReadScriptLines("data/missions/" + std::string(kind) + "/" + file.mStem + ".scr", ok))
            {
                if (line.mCommand == "say")
                {
                    EXPECT_EQ(1u, speakers.count(line.mArguments[0])) << "speaker " << line.mArguments[0];
                }
            }
        }
    }
}

// The battle screen plays "data/music/" + the mission's music, and a
// missing piece is simply not heard.
TEST_F(MissionFilesTest, EveryMissionsMusicIsShipped)
{
    for (const char* kind : KINDS)
    {
        for (const MissionFile& file : ReadMissionFiles(kind))
        {
            SCOPED_TRACE(file.mPath);
            std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(file.mPath));
            ASSERT_TRUE(mission);
            EXPECT_TRUE(std::filesystem::is_regular_file("data/music/" + mission->GetMusicFilename()))
                << mission->GetMusicFilename();
        }
    }
}

TEST_F(MissionFilesTest, EveryTutorialTextGivesPages)
{
    for (const MissionFile& file : ReadMissionFiles("tutorial"))
    {
        SCOPED_TRACE(file.mPath);
        EXPECT_FALSE(ReadTutorialSections(file.Get("tutorial")).empty());
    }
}
