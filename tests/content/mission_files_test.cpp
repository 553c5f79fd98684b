#include "mission_endings.h"
#include "mission_texts.h"
#include "rule_statements.h"
#include "rules_of_the_game.h"

#include "game/card.h"
#include "game/card_factory.h"
#include "event_system/event_queue.h"
#include "game/game.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "script/script.h"
#include "support/mission_file_lines.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

// What every tutorial and campaign mission must get right in its files. The
// game reads them leniently: an unknown key, a blank around '=' or a
// misspelt trigger name is ignored without a word, so the mission just
// quietly loses its value or its goal.
namespace
{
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

    // Every tutorial and campaign mission, read and loaded as a battle
    // starts it.
    class MissionFilesTest : public testing::Test
    {
    protected:
        struct Shipped
        {
            MissionFile mFile;
            std::string mKind;
            std::unique_ptr<MissionInfo> mMission;
            // Null when the match does not load.
            std::unique_ptr<Game> mGame;
            std::vector<ScriptLine> mScript;
            bool mScriptReads = false;
        };

        void SetUp() override
        {
            mFolder.reset(new ScopedWorkingFolder(TestPaths::Built("")));
            for (const char* kind : {"tutorial", "campaign"})
            {
                const std::vector<MissionFile> files = ReadMissionFiles(kind);
                ASSERT_FALSE(files.empty()) << kind;
                for (const MissionFile& file : files)
                {
                    std::unique_ptr<Shipped> shipped(new Shipped{file, kind, nullptr, nullptr, {}, false});
                    shipped->mMission.reset(MissionInfo::LoadFromMisFile(file.mPath));
                    ASSERT_TRUE(shipped->mMission) << file.mPath;
                    shipped->mGame = LoadBattle(*shipped->mMission);
                    shipped->mScript = ReadScriptLines(shipped->mMission->GetScriptFileName(), shipped->mScriptReads);
                    mShipped.push_back(std::move(shipped));
                }
            }
        }

        // What the player reads of the mission: its description, the lines
        // of its dialogs and the pages of its lessons.
        static std::vector<std::string> TextsOf(const Shipped& shipped)
        {
            std::vector<std::string> texts = {shipped.mMission->GetDescription()};
            for (const ScriptLine& line : shipped.mScript)
            {
                if (line.mCommand == "say")
                    texts.push_back(line.mArguments[1]);
            }
            if (!shipped.mMission->GetTutorialFileName().empty())
            {
                for (const std::string& section : ReadTutorialSections(shipped.mMission->GetTutorialFileName()))
                    texts.push_back(section);
            }
            return texts;
        }

        // What the player reads in the lessons, each text with its lesson's
        // file.
        std::vector<std::pair<std::string, std::string>> LessonTexts() const
        {
            std::vector<std::pair<std::string, std::string>> texts;
            for (const auto& shipped : mShipped)
            {
                if (shipped->mKind != "tutorial")
                    continue;
                for (const std::string& text : TextsOf(*shipped))
                    texts.emplace_back(shipped->mFile.mPath, text);
            }
            return texts;
        }

        std::unique_ptr<ScopedWorkingFolder> mFolder;
        std::vector<std::unique_ptr<Shipped>> mShipped;
    };
}

TEST_F(MissionFilesTest, EveryLineIsAKnownKeyGivenOnceWithoutBlanks)
{
    for (const auto& shipped : mShipped)
        ExpectOnlyKnownKeysWithValues(shipped->mFile.mPath);
}

TEST_F(MissionFilesTest, EachMissionNamesItsOwnFilesAndKind)
{
    std::set<std::string> names;
    for (const auto& shipped : mShipped)
    {
        const MissionFile& file = shipped->mFile;
        const MissionInfo& mission = *shipped->mMission;
        const std::string& kind = shipped->mKind;
        SCOPED_TRACE(file.mPath);
        EXPECT_EQ(kind == "tutorial" ? MISSION_TYPE_TUTORIAL : MISSION_TYPE_CAMPAIGN, mission.GetType());
        EXPECT_EQ(kind, file.Get("type"));
        EXPECT_TRUE(names.insert(mission.GetName()).second) << "name taken: " << mission.GetName();
        const std::string base = "data/missions/" + kind + "/" + file.mStem;
        EXPECT_EQ(base + ".map", mission.GetMapFileName());
        EXPECT_TRUE(std::filesystem::exists(TestPaths::Source("content/maps/" + kind + "/" + file.mStem + ".txt")));
        EXPECT_EQ(base + ".scr", mission.GetScriptFileName());
        EXPECT_EQ(kind == "tutorial" ? base + ".tut" : std::string(), mission.GetTutorialFileName());
        // Written out, not left to the readers' defaults.
        EXPECT_FALSE(file.Get("description").empty());
        EXPECT_FALSE(file.Get("music").empty());
        EXPECT_GT(mission.GetTurnsForMaxSpeedStars(), 0);
        EXPECT_GT(mission.GetRatioForMaxTechniqueStars(), 0);
        EXPECT_GE(mission.GetStartingMoney(TEAM_ALLIES), 0);
        EXPECT_GE(mission.GetStartingMoney(TEAM_AXIS), 0);
    }
}

TEST_F(MissionFilesTest, MapAndScriptLoadIntoAMatch)
{
    for (const auto& shipped : mShipped)
    {
        SCOPED_TRACE(shipped->mFile.mPath);
        std::unique_ptr<Script> script(Script::Load(shipped->mMission->GetScriptFileName(), nullptr));
        EXPECT_TRUE(script) << "the script does not load";
        EXPECT_TRUE(shipped->mScriptReads);
        EXPECT_FALSE(shipped->mScript.empty());
        EXPECT_TRUE(shipped->mGame) << "the match does not load";
    }
}

TEST_F(MissionFilesTest, EveryTriggerIsOneTheMatchFires)
{
    for (const auto& shipped : mShipped)
    {
        SCOPED_TRACE(shipped->mFile.mPath);
        ASSERT_TRUE(shipped->mGame);
        StartOfMatch start;
        start.mTurnLimit = shipped->mMission->GetTurnLimit();
        start.mCampaign = shipped->mMission->GetType() == MISSION_TYPE_CAMPAIGN;
        for (Team team : {TEAM_ALLIES, TEAM_AXIS, TEAM_NOBODY})
            start.mCities[team] = shipped->mGame->GetMap()->GetCityCount(team);
        std::set<std::string> triggers;
        for (const ScriptLine& line : shipped->mScript)
        {
            EXPECT_EQ("", WhyNeverFired(line.mTrigger, start)) << "trigger '" << line.mTrigger << "'";
            triggers.insert(line.mTrigger);
        }
        // The story starts with the battle, and the end is announced.
        EXPECT_EQ(1u, triggers.count("turn-1"));
        EXPECT_EQ(1u, triggers.count("user-wins"));
    }
}

// A turn limit only ends the mission through the script: without a
// "time-up" that declares a result, the match plays on past it.
TEST_F(MissionFilesTest, ATurnLimitEndsTheMission)
{
    for (const auto& shipped : mShipped)
    {
        SCOPED_TRACE(shipped->mFile.mPath);
        bool ends = false;
        for (const ScriptLine& line : shipped->mScript)
        {
            ends = ends || (line.mTrigger == "time-up" &&
                            (line.mCommand == "set-user-loses" || line.mCommand == "set-user-wins"));
            if (line.mCommand == "set-turn-limit")
            {
                EXPECT_GT(std::stoi(line.mArguments[0]), 0);
            }
        }
        EXPECT_EQ(shipped->mMission->GetTurnLimit() > 0, ends);
    }
}

TEST_F(MissionFilesTest, CardsTilesAndSpeakersNamedByScriptsExist)
{
    const std::set<std::string> tutorialSpeakers = {"sergeant"};
    const std::set<std::string> campaignSpeakers = {"general", "colonel", "air_marshal", "admiral", "enemy_general"};
    for (const auto& shipped : mShipped)
    {
        SCOPED_TRACE(shipped->mFile.mPath);
        ASSERT_TRUE(shipped->mGame);
        const std::set<std::string>& speakers = shipped->mKind == "tutorial" ? tutorialSpeakers : campaignSpeakers;
        for (const ScriptLine& line : shipped->mScript)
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
                EXPECT_FALSE(shipped->mGame->GetMap()->IsOffLimits(x, y)) << "scroll-to " << x << " " << y;
            }
            if (line.mCommand == "say")
            {
                const std::string& speaker = line.mArguments[0];
                EXPECT_EQ(1u, speakers.count(speaker)) << "speaker " << speaker;
                // The dialog shows "data/portraits/" + speaker + ".png"; a
                // missing picture leaves the speaker faceless.
                EXPECT_TRUE(std::filesystem::is_regular_file("data/portraits/" + speaker + ".png")) << speaker;
                EXPECT_FALSE(line.mArguments[1].empty());
            }
        }
    }
}

// The battle screen plays "data/music/" + the mission's music, and a
// missing piece is simply not heard.
TEST_F(MissionFilesTest, EveryMissionsMusicIsShipped)
{
    for (const auto& shipped : mShipped)
    {
        const std::string& music = shipped->mMission->GetMusicFilename();
        EXPECT_TRUE(std::filesystem::is_regular_file("data/music/" + music)) << shipped->mFile.mPath << ": " << music;
    }
}

TEST_F(MissionFilesTest, EveryTutorialTextGivesPages)
{
    for (const auto& shipped : mShipped)
    {
        if (shipped->mKind == "tutorial")
        {
            EXPECT_FALSE(ReadTutorialSections(shipped->mMission->GetTutorialFileName()).empty())
                << shipped->mFile.mPath;
        }
    }
}

namespace
{
    // Runs the match to the allies' first turn as the battle screen shows it
    // begun: the turn's income paid, its dialogs said.
    void RunToFirstTurn(Game& game)
    {
        for (int step = 0; step < 10000; ++step)
        {
            if (game.GetCurrentState() == Game::STATE_TURN_IN_PROGRESS && game.GetCurrentTeam() == TEAM_ALLIES &&
                game.GetOutgoingEventQueue()->IsEmpty())
                return;
            game.Update(true);
        }
        ADD_FAILURE() << "the allies' first turn never began";
    }

    // The amounts of money a text names, as the game writes them ("$1,000")
    // or with the commas alone ("1,000").
    std::vector<int> MoneyNamed(const std::string& text)
    {
        static const std::regex money("\\$[0-9]+(,[0-9]{3})*|[0-9]{1,3}(,[0-9]{3})+");
        std::vector<int> amounts;
        for (std::sregex_iterator it(text.begin(), text.end(), money), end; it != end; ++it)
        {
            std::string digits;
            for (char c : it->str())
                digits += (c >= '0' && c <= '9') ? std::string(1, c) : "";
            amounts.push_back(std::stoi(digits));
        }
        return amounts;
    }
}

// What the player reads must agree with what the screens show: an amount of
// money that a text names is the money the bar at the bottom of the screen
// shows when the allies' first turn begins (the starting money and that
// turn's income), or what one town pays a turn; a turn that a text names is
// the one the mission ends after, its turn limit or one its script sets.
TEST_F(MissionFilesTest, MoneyAndTurnsNamedByTheTextsAreTheMatchs)
{
    std::set<int> townIncomes;
    std::vector<int> firstTurnMoney;
    for (const auto& shipped : mShipped)
    {
        ASSERT_TRUE(shipped->mGame) << shipped->mFile.mPath;
        RunToFirstTurn(*shipped->mGame);
        const int money = shipped->mGame->GetTeamMoney(TEAM_ALLIES);
        firstTurnMoney.push_back(money);
        const int income = money - shipped->mMission->GetStartingMoney(TEAM_ALLIES);
        const int towns = shipped->mGame->GetMap()->GetCityCount(TEAM_ALLIES);
        if (towns > 0)
            townIncomes.insert(income / towns);
    }
    // Every mission whose allies hold towns pays them alike.
    ASSERT_EQ(1u, townIncomes.size());

    int moneyNamed = 0;
    int turnsNamed = 0;
    for (size_t index = 0; index < mShipped.size(); ++index)
    {
        const Shipped& shipped = *mShipped[index];
        SCOPED_TRACE(shipped.mFile.mPath);
        std::set<int> turnLimits = {shipped.mMission->GetTurnLimit()};
        for (const ScriptLine& line : shipped.mScript)
        {
            if (line.mCommand == "set-turn-limit")
                turnLimits.insert(std::stoi(line.mArguments[0]));
        }
        for (const std::string& text : TextsOf(shipped))
        {
            // A unit's price is the tables' (RulesThatTheTextsStateAreTheGames).
            std::set<int> prices;
            for (const RuleStatement& statement : ReadRuleStatements(text).mStatements)
            {
                if (statement.mKind == RuleStatement::PRICE)
                    prices.insert(statement.mNumbers.begin(), statement.mNumbers.end());
            }
            for (int amount : MoneyNamed(text))
            {
                if (prices.count(amount))
                    continue;
                ++moneyNamed;
                EXPECT_TRUE(amount == firstTurnMoney[index] || townIncomes.count(amount))
                    << "names " << amount << " while the bar shows " << firstTurnMoney[index] << " and a town pays "
                    << *townIncomes.begin() << ": " << text;
            }
            for (const TurnNamed& turn : ReadTurnsNamed(text))
            {
                ++turnsNamed;
                EXPECT_TRUE(turn.mTurn > 0 && turnLimits.count(turn.mTurn))
                    << "names turn " << turn.mTurn << " while the mission ends after turn "
                    << shipped.mMission->GetTurnLimit() << ": " << text;
            }
        }
    }
    // The texts do name both, so the reading of them is not silently broken.
    EXPECT_GT(moneyNamed, 0);
    EXPECT_GT(turnsNamed, 0);
}

// What a text says of the rules in numbers (how far a unit fires or sees,
// the points of a building, what a transport carries, the bombs of a
// bomber, a unit's price) is what the game holds; a range or points that
// the check cannot tie to a unit or building fails too, so that it is read
// rather than passed over.
TEST_F(MissionFilesTest, RulesThatTheTextsStateAreTheGames)
{
    const RulesOfTheGame rules;
    ASSERT_GT(rules.GetForestSight(), 0);
    int statements = 0;
    for (const auto& shipped : mShipped)
    {
        SCOPED_TRACE(shipped->mFile.mPath);
        for (const std::string& text : TextsOf(*shipped))
        {
            const RuleReading reading = ReadRuleStatements(text);
            for (const std::string& unread : reading.mUnread)
                ADD_FAILURE() << "a number the check cannot tie to a unit or building: " << unread;
            for (const RuleStatement& statement : reading.mStatements)
            {
                ++statements;
                EXPECT_EQ("", rules.WhyUntrue(statement)) << statement.mClause;
            }
        }
    }
    // The texts do state rules, so the reading of them is not silently broken.
    EXPECT_GT(statements, 0);
}

// An order names its target as the game names it, by which the player finds
// it: pointing at a unit shows its type and pointing at a tile its terrain,
// so a target called by a word of the text's own ("the enemy scout" for an
// infantry, "the towns" for cities) is nowhere to be read on the screen.
TEST_F(MissionFilesTest, OrdersNameTheirTargetsAsTheGameNamesThem)
{
    int toDestroy = 0;
    int toCapture = 0;
    for (const auto& shipped : mShipped)
    {
        SCOPED_TRACE(shipped->mFile.mPath);
        for (const std::string& text : TextsOf(*shipped))
        {
            for (const DestroyOrder& order : ReadDestroyOrders(text))
            {
                ++toDestroy;
                EXPECT_TRUE(order.mNamesUnits)
                    << (order.mUnits.empty() ? "names no unit type: "
                                             : "names a unit type by a word the game does not show: ")
                    << order.mClause;
            }
            for (const CaptureOrder& order : ReadCaptureOrders(text))
            {
                ++toCapture;
                for (const TerrainNamed& target : order.mTargets)
                {
                    EXPECT_TRUE(target.mGamesName)
                        << "\"" << target.mWord << "\" is no terrain's name: " << order.mClause;
                }
            }
        }
    }
    // The texts do give such orders, so the reading of them is not silently
    // broken.
    EXPECT_GT(toDestroy, 0);
    EXPECT_GT(toCapture, 0);
}

// The lessons teach the game: every tile they name, in an order or not, they
// name as the terrain panel, the Intel page and the unit sheet do.
TEST_F(MissionFilesTest, TheLessonsNameTilesAsTheGameDoes)
{
    int named = 0;
    for (const auto& [lesson, text] : LessonTexts())
    {
        for (const TerrainNamed& terrain : ReadTerrainNamed(text))
        {
            ++named;
            EXPECT_TRUE(terrain.mGamesName)
                << lesson << ": \"" << terrain.mWord << "\" is no terrain's name: " << terrain.mClause;
        }
    }
    EXPECT_GT(named, 0);
}

// And every unit type they name, by the name the player reads on the unit
// when pointing at it and in the buy window.
TEST_F(MissionFilesTest, TheLessonsNameUnitsAsTheGameDoes)
{
    int named = 0;
    for (const auto& [lesson, text] : LessonTexts())
    {
        for (const UnitNamed& unit : ReadUnitsNamed(text))
        {
            ++named;
            EXPECT_TRUE(unit.mGamesName) << lesson << ": \"" << unit.mWord << "\" is no unit's name: " << unit.mClause;
        }
    }
    EXPECT_GT(named, 0);
}

namespace
{
    // How the briefing's deck builder is told which cards go into the deck.
    const char* const DECK_CHOICES[] = {"tick",   "untick", "choose", "pick",    "select", "add",
                                        "take",   "bring",  "put",    "include", "remove", "build"};

    // The sentences of a text in lower-case words, a comma a word of its own.
    std::vector<std::vector<std::string>> Sentences(const std::string& text)
    {
        std::vector<std::vector<std::string>> sentences(1);
        std::string word;
        for (char c : text + ".")
        {
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '\'')
            {
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                continue;
            }
            if (!word.empty())
                sentences.back().push_back(word);
            word.clear();
            if (c == ',')
                sentences.back().push_back(",");
            else if ((c == '.' || c == '!' || c == '?' || c == ';' || c == ':') && !sentences.back().empty())
                sentences.emplace_back();
        }
        if (sentences.back().empty())
            sentences.pop_back();
        return sentences;
    }
}

// A mission's description is its objective both in the briefing, beside
// the deck builder, and in the battle's menu, where the deck can no longer
// be changed: it may tell the player to play a card, but speaks of no
// choice of the deck's cards, neither as an order nor as one still to come
// ("the deck you take into battle"), which reads as nonsense in the battle.
TEST_F(MissionFilesTest, AnObjectiveSpeaksOfNoDeckChoiceThatTheBattleCannotMake)
{
    int aboutTheDeck = 0;
    for (const auto& shipped : mShipped)
    {
        SCOPED_TRACE(shipped->mFile.mPath);
        for (const std::vector<std::string>& sentence : Sentences(shipped->mMission->GetDescription()))
        {
            if (std::none_of(sentence.begin(), sentence.end(), [](const std::string& word) {
                    return word == "deck" || word == "card" || word == "cards";
                }))
                continue;
            ++aboutTheDeck;
            for (const std::string& word : sentence)
            {
                const bool choice =
                    std::find(std::begin(DECK_CHOICES), std::end(DECK_CHOICES), word) != std::end(DECK_CHOICES);
                EXPECT_FALSE(choice) << "speaks of \"" << word << "\" of the deck: "
                                     << shipped->mMission->GetDescription();
            }
        }
    }
    // An objective does speak of the deck, so the reading is not silently
    // broken.
    EXPECT_GT(aboutTheDeck, 0);
}

// Whatever ends a mission, the lines said as it ends are true to it: one
// that tells of a place taken ("is ours", "has fallen") comes only at an
// end that a capture brought, never at one where every enemy unit was
// destroyed, a unit type was lost or the time ran out.
TEST_F(MissionFilesTest, AnEndingTellsOfACaptureOnlyWhenOneEndedIt)
{
    int endings = 0;
    for (const auto& shipped : mShipped)
    {
        SCOPED_TRACE(shipped->mFile.mPath);
        ASSERT_TRUE(shipped->mGame);
        const bool campaign = shipped->mMission->GetType() == MISSION_TYPE_CAMPAIGN;
        for (const MissionEnding& ending :
             MissionEndings(shipped->mScript, ReadSidesAtStart(*shipped->mGame), campaign))
        {
            ++endings;
            for (const std::string& line : ending.mLines)
            {
                EXPECT_FALSE(ClaimsCapture(line) && !ending.mByCapture)
                    << "\"" << line << "\" is said when " << ending.mHow << ", which takes no building";
            }
        }
    }
    EXPECT_GT(endings, 0);
}

namespace
{
    // What the player reads of a mission before it starts: the briefing's
    // objective, the lesson chooser's or the versus map chooser's text.
    struct Description
    {
        std::string mPath;
        std::string mText;
        int mTurnLimit = 0;
    };

    // Every mission's, lessons, campaign and versus maps; the working folder
    // must be the game's.
    std::vector<Description> EveryDescription()
    {
        std::vector<Description> descriptions;
        for (const char* kind : {"tutorial", "campaign", "versus"})
        {
            const std::vector<MissionFile> files = ReadMissionFiles(kind);
            EXPECT_FALSE(files.empty()) << kind;
            for (const MissionFile& file : files)
            {
                std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(file.mPath));
                EXPECT_TRUE(mission) << file.mPath;
                if (mission)
                    descriptions.push_back({file.mPath, mission->GetDescription(), mission->GetTurnLimit()});
            }
        }
        return descriptions;
    }

    // The unit type whose trigger word is the one given ("truck"), or
    // UNIT_TYPE_COUNT.
    UnitType UnitOfWord(const std::string& word)
    {
        for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
        {
            if (word == Unit::GetUnitFilePrefix(static_cast<UnitType>(type)))
                return static_cast<UnitType>(type);
        }
        return UNIT_TYPE_COUNT;
    }

    // Empty when the objective tells of the loss that the script's trigger
    // brings, else what it leaves untold.
    std::string WhyLossUntold(const std::string& trigger, const std::string& objective)
    {
        std::string rest;
        std::string number;
        if (StartsWith(trigger, "every-user-", rest) && EndsWith(rest, "-destroyed", rest))
        {
            // "Keep at least one truck: if you lose them all, you lose."
            const UnitType lost = UnitOfWord(rest);
            if (lost == UNIT_TYPE_COUNT)
                return "is lost by a unit type the check does not know";
            for (const UnitNamed& unit : ReadUnitsNamed(objective))
            {
                if (unit.mUnit == lost && unit.mGamesName)
                    return "";
            }
            return std::string("does not name the ") + Unit::GetUnitTypeText(lost) +
                   ", whose loss to the last one loses the mission";
        }
        if (StartsWith(trigger, "cpu-captured-", rest) && EndsWith(rest, "-cities", number) && IsNumber(number))
        {
            // "If the enemy holds six first, you lose."
            for (const std::vector<std::string>& sentence : Sentences(objective))
            {
                const bool ofTheEnemy = std::find(sentence.begin(), sentence.end(), "enemy") != sentence.end();
                const bool count = std::any_of(sentence.begin(), sentence.end(), [&number](const std::string& word) {
                    return ReadNumber(word) == std::stoi(number);
                });
                if (ofTheEnemy && count)
                    return "";
            }
            return "says nowhere that the enemy wins once it holds " + number + " cities";
        }
        return "is lost in a way that the check cannot read in an objective";
    }
}

// The objective is what the briefing and the battle's menu show of a
// mission: one with a turn limit names it there, as the last turn played,
// since the banner of the turns left and the opening dialog, which the
// player may skip, come only once the battle has begun. The other missions
// are held alike, should one of them be given a limit.
TEST_F(MissionFilesTest, AnObjectiveNamesItsTurnLimit)
{
    int limited = 0;
    for (const Description& description : EveryDescription())
    {
        limited += description.mTurnLimit > 0 ? 1 : 0;
        const std::string why = WhyObjectiveMissesTurnLimit(description.mText, description.mTurnLimit);
        EXPECT_TRUE(why.empty()) << description.mPath << ": \"" << description.mText << "\" " << why;
    }
    // Missions do have limits, so the reading is not silently broken.
    EXPECT_GT(limited, 0);
}

// Beside the time, a script may lose the mission by a trigger of its own:
// the enemy's count of cities reached, every unit of a type lost. Nothing
// on the screen tells of it before it happens, so the objective does.
TEST_F(MissionFilesTest, AnObjectiveTellsWhatLosesBesidesTheTime)
{
    int losses = 0;
    for (const auto& shipped : mShipped)
    {
        const std::string& objective = shipped->mMission->GetDescription();
        std::set<std::string> triggers;
        for (const ScriptLine& line : shipped->mScript)
        {
            if (line.mCommand == "set-user-loses" && line.mTrigger != "time-up")
                triggers.insert(line.mTrigger);
        }
        for (const std::string& trigger : triggers)
        {
            ++losses;
            const std::string why = WhyLossUntold(trigger, objective);
            EXPECT_TRUE(why.empty()) << shipped->mFile.mPath << ": \"" << objective << "\" " << why << " ("
                                     << trigger << ")";
        }
    }
    EXPECT_GT(losses, 0);
}

// The player finds the units that a description speaks of by pointing at
// them, so it names each type as the panel and the buy window do, as the
// lessons do.
TEST_F(MissionFilesTest, DescriptionsNameUnitsAsTheGameDoes)
{
    int named = 0;
    for (const Description& description : EveryDescription())
    {
        for (const UnitNamed& unit : ReadUnitsNamed(description.mText))
        {
            ++named;
            EXPECT_TRUE(unit.mGamesName) << description.mPath << ": \"" << unit.mWord
                                         << "\" is no unit's name: " << unit.mClause;
        }
    }
    EXPECT_GT(named, 0);
}
