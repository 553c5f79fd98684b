// Every number of a saved match and of a network start is outside input:
// a damaged or hostile file may hold any int in any field. Each field is set
// to the ends of int and to a few values around 0, and every match that is
// accepted is played on for a whole round through the model and the
// battle screen's turn flow (its turn banner, its income and money), as a
// player who loaded it would. An accepted match holds its money, turn and
// statistics within their bounds before and after the round; the sanitizer
// build also stops at the first signed overflow on the way.
#include "files/laid_out.h"

#include "data_stream/memory_data_stream.h"
#include "game/campaign_progress.h"
#include "game/game.h"
#include "game/game_stats.h"
#include "game/match_bounds.h"
#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/turn_info_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/render_sys.h"
#include "support/screen/game_folder.h"
#include "support/screen/screen_services.h"
#include "support/screen/screen_test.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace
{
    ::testing::Environment* const gDisplay = ::testing::AddGlobalTestEnvironment(new InProcessDisplay());

    const int EXTREMES[] = {INT_MIN, -1, 0, 2147483000, INT_MAX};

    // A round: the axis, whose turn the match stands in, ends it and the
    // turn count grows; the allies' turn brings their city's income and the
    // banner counts down; they end it, and the axis's turn starts again.
    const int TURNS_PLAYED = 2;
    // A turn of this match takes a few dozen frames to show; far more means
    // the flow is stuck.
    const int MOST_FRAMES = 2000;
    // The program's longest frame: the banners pass in few frames.
    const float FRAME_SECONDS = 0.066f;

    // A network match as the host sends it, with the host's person (team 0)
    // owning a city, so that the turns bring income, and a turn limit, so
    // that the screen shows the turns left.
    LaidMatch BaseMatch()
    {
        return FixtureVersusMatch(0, 1);
    }

    struct Field
    {
        const char* mName;
        std::function<void(LaidMatch&, int)> mSet;
    };

    void PrintTo(const Field& field, std::ostream* stream)
    {
        *stream << field.mName;
    }

    // A unit of the fixture, by its id, when the field is one of a unit.
    std::function<void(LaidMatch&, int)> OfUnit(int unitId, int LaidUnit::*member)
    {
        return [unitId, member](LaidMatch& match, int value) { match.Unit(unitId).*member = value; };
    }

    std::function<void(LaidMatch&, int)> OfPlayer(int team, int LaidPlayer::*member)
    {
        return [team, member](LaidMatch& match, int value) { match.mPlayers[team].*member = value; };
    }

    std::function<void(LaidMatch&, int)> OfMission(int LaidMission::*member)
    {
        return [member](LaidMatch& match, int value) { match.mMission.*member = value; };
    }

    std::function<void(LaidMatch&, int)> OfTile(int tileX, int tileY, int LaidTile::*member)
    {
        return [tileX, tileY, member](LaidMatch& match, int value) { match.Tile(tileX, tileY).*member = value; };
    }

    std::function<void(LaidMatch&, int)> OfStats(int index)
    {
        return [index](LaidMatch& match, int value) { match.mStats[index] = value; };
    }

    std::function<void(LaidMatch&, int)> OfMatch(int LaidMatch::*member)
    {
        return [member](LaidMatch& match, int value) { match.*member = value; };
    }

    const Field FIELDS[] = {
        {"MissionType", OfMission(&LaidMission::mType)},
        {"MissionNumber", OfMission(&LaidMission::mNumber)},
        {"TurnLimit", OfMission(&LaidMission::mTurnLimit)},
        {"MissionFog", OfMission(&LaidMission::mFogOfWar)},
        {"StartingMoneyAllies", [](LaidMatch& m, int v) { m.mMission.mStartingMoney[0] = v; }},
        {"StartingMoneyAxis", [](LaidMatch& m, int v) { m.mMission.mStartingMoney[1] = v; }},
        {"TurnsForMaxSpeedStars", OfMission(&LaidMission::mTurnsForMaxSpeedStars)},
        {"RatioForMaxTechniqueStars", OfMission(&LaidMission::mRatioForMaxTechniqueStars)},
        {"StartsUnlocked", OfMission(&LaidMission::mStartsUnlocked)},
        {"FlagX", OfMission(&LaidMission::mFlagX)},
        {"FlagY", OfMission(&LaidMission::mFlagY)},
        {"AlliesTeam", OfPlayer(0, &LaidPlayer::mTeam)},
        {"AlliesType", OfPlayer(0, &LaidPlayer::mType)},
        {"AlliesMoney", OfPlayer(0, &LaidPlayer::mMoney)},
        {"AxisTeam", OfPlayer(1, &LaidPlayer::mTeam)},
        {"AxisType", OfPlayer(1, &LaidPlayer::mType)},
        {"AxisMoney", OfPlayer(1, &LaidPlayer::mMoney)},
        {"AxisCardState", [](LaidMatch& m, int v) { m.mPlayers[1].mDeck[0].second = v; }},
        {"ElapsedTurns", OfStats(0)},
        {"DamageDoneByAllies", OfStats(1)},
        {"KillsDoneByAllies", OfStats(2)},
        {"DamageDoneByAxis", OfStats(3)},
        {"KillsDoneByAxis", OfStats(4)},
        {"TileCountX", OfMatch(&LaidMatch::mTileCountX)},
        {"TileCountY", OfMatch(&LaidMatch::mTileCountY)},
        {"TileTerrain", OfTile(3, 2, &LaidTile::mTerrain)},
        {"TileUnitId", OfTile(4, 3, &LaidTile::mUnitId)},
        {"TileOwner", OfTile(3, 2, &LaidTile::mOwner)},
        {"TileHealth", OfTile(3, 2, &LaidTile::mHealth)},
        {"UnitCount", OfMatch(&LaidMatch::mUnitCountWord)},
        {"UnitId", OfUnit(FIXTURE_TANK, &LaidUnit::mId)},
        {"UnitType", OfUnit(FIXTURE_TANK, &LaidUnit::mType)},
        {"UnitTeam", OfUnit(FIXTURE_TANK, &LaidUnit::mTeam)},
        {"UnitTileX", OfUnit(FIXTURE_TANK, &LaidUnit::mTileX)},
        {"UnitTileY", OfUnit(FIXTURE_TANK, &LaidUnit::mTileY)},
        {"UnitFacing", OfUnit(FIXTURE_TANK, &LaidUnit::mFaceDir)},
        {"UnitHealth", OfUnit(FIXTURE_TANK, &LaidUnit::mHealth)},
        {"UnitSuppression", OfUnit(FIXTURE_TANK, &LaidUnit::mSuppression)},
        {"UnitExperience", OfUnit(FIXTURE_TANK, &LaidUnit::mExperience)},
        {"UnitAmmunition", OfUnit(FIXTURE_TANK, &LaidUnit::mAmmo)},
        {"UnitMovementOverride", OfUnit(FIXTURE_SHIP, &LaidUnit::mMovementRangeOverride)},
        {"UnitDamageMultiplier", OfUnit(FIXTURE_TANK, &LaidUnit::mDamageMultiplier)},
        {"CargoId", [](LaidMatch& m, int v) { m.Unit(FIXTURE_SHIP).mCargo[0] = v; }},
        {"NextUnitId", OfMatch(&LaidMatch::mNextUnitId)},
        {"State", OfMatch(&LaidMatch::mState)},
        {"TurnNumber", OfMatch(&LaidMatch::mTurnNumber)},
        {"CurrentTeam", OfMatch(&LaidMatch::mCurrentTeam)},
    };

    // The match as the load screen reads the file.
    std::unique_ptr<Game> LoadedFromASave(const std::string& bytes)
    {
        TestPaths::WriteWholeFile("extremes.sav", bytes);
        CampaignProgress* campaign = nullptr;
        std::unique_ptr<Game> game(Game::LoadGame("extremes.sav", &campaign));
        // The fixture is a versus match: no campaign comes with it.
        EXPECT_EQ(campaign, nullptr);
        delete campaign;
        return game;
    }

    // The match as the joining computer reads the host's start.
    std::unique_ptr<Game> ReceivedAsANetworkStart(const std::string& bytes)
    {
        MemoryDataStream stream(bytes);
        int seed = 0;
        return std::unique_ptr<Game>(Game::ReadNetworkStart(stream, seed));
    }

    // The battle screen's services once for the whole program, over the
    // shipped fonts, tables and cards, in a folder of the program's own. The
    // screen's pictures are left out: a missing picture is skipped, and the
    // numbers are the same without them.
    class BattleServices : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            const std::string folder = TestPaths::MakeScratchFolder("match-extremes");
            LinkDataFiles(folder, {"fonts", "tables.txt", "cards.txt"});
            std::filesystem::current_path(folder);
            msUp = ScreenServices::StartAll(ScreenServices::WITH_CARDS);
        }

        void TearDown() override { ScreenServices::StopAll(); }

        static bool msUp;
    };

    bool BattleServices::msUp = false;

    // After the display's, which the services draw on.
    ::testing::Environment* const gServices = ::testing::AddGlobalTestEnvironment(new BattleServices());

    // What the match counts, as the stars, the turn banner and the next
    // save read it.
    struct Figures
    {
        Team mTeam;
        int mTurn;
        int mMoney[TEAM_COUNT];
        int mElapsedTurns;
        int mDamageDone[TEAM_COUNT];
        int mKillsDone[TEAM_COUNT];
    };

    Figures FiguresOf(const Game& game)
    {
        const GameStats& stats = game.GetGameStats();
        Figures figures{game.GetCurrentTeam(), game.GetCurrentTurnNumber(), {}, stats.GetElapsedTurns(), {}, {}};
        for (Team team : {TEAM_ALLIES, TEAM_AXIS})
        {
            figures.mMoney[team] = game.GetTeamMoney(team);
            figures.mDamageDone[team] = stats.GetDamageDoneBy(team);
            figures.mKillsDone[team] = stats.GetKillsDoneBy(team);
        }
        return figures;
    }

    // A match that is taken in holds only what a real match can reach.
    void ExpectWithinBounds(const Figures& figures)
    {
        using MatchBounds::IsWithin;
        EXPECT_TRUE(IsWithin(figures.mTurn, 1, MatchBounds::MAX_TURN)) << "turn " << figures.mTurn;
        EXPECT_TRUE(IsWithin(figures.mElapsedTurns, 0, MatchBounds::MAX_TURN))
            << "elapsed turns " << figures.mElapsedTurns;
        for (Team team : {TEAM_ALLIES, TEAM_AXIS})
        {
            EXPECT_TRUE(IsWithin(figures.mMoney[team], 0, MatchBounds::MAX_MONEY))
                << "team " << team << " money " << figures.mMoney[team];
            EXPECT_TRUE(IsWithin(figures.mDamageDone[team], 0, MatchBounds::MAX_DAMAGE_DONE))
                << "team " << team << " damage done " << figures.mDamageDone[team];
            EXPECT_TRUE(IsWithin(figures.mKillsDone[team], 0, MatchBounds::MAX_KILLS))
                << "team " << team << " kills " << figures.mKillsDone[team];
        }
    }

    class BattleFlow
    {
    protected:
        // Runs the battle screen until `turns` turns have ended, each side
        // ending its turn as soon as the screen lets it act, and the next
        // turn has started (its banner shown, its income and repairs in);
        // false when the mission ended on the way.
        static bool EndTurns(GameView& view, Game& game, int turns)
        {
            int turnsEnded = 0;
            int endedTurn = 0;
            Team endedTeam = TEAM_NOBODY;
            bool nextTurnStarted = false;
            for (int frame = 0; frame < MOST_FRAMES && !nextTurnStarted; ++frame)
            {
                view.Update(FRAME_SECONDS);
                if (game.GetCurrentState() == Game::STATE_MISSION_OVER)
                    return false;
                const bool newTurn = game.GetCurrentTurnNumber() != endedTurn || game.GetCurrentTeam() != endedTeam;
                if (game.GetCurrentState() != Game::STATE_TURN_IN_PROGRESS || !newTurn ||
                    !game.GetOutgoingEventQueue()->IsEmpty())
                    continue;
                nextTurnStarted = turnsEnded == turns;
                if (nextTurnStarted)
                    break;
                endedTurn = game.GetCurrentTurnNumber();
                endedTeam = game.GetCurrentTeam();
                game.AddCommand(GameCommand::EndTurn());
                ++turnsEnded;
            }
            EXPECT_EQ(turnsEnded, turns);
            EXPECT_TRUE(nextTurnStarted);
            for (int frame = 0; frame < 10; ++frame)
                view.Update(FRAME_SECONDS);
            return game.GetCurrentState() != Game::STATE_MISSION_OVER;
        }

        // Plays the loaded match on through the battle screen.
        static void PlayTurns(std::unique_ptr<Game> loaded)
        {
            Game& game = *loaded;
            const Figures before = FiguresOf(game);
            ExpectWithinBounds(before);
            GameView view(loaded.release(), false);
            if (!EndTurns(view, game, TURNS_PLAYED))
                return;
            // A whole round: the same side's turn again, one turn on, and
            // no battle fought.
            const Figures after = FiguresOf(game);
            ExpectWithinBounds(after);
            EXPECT_EQ(after.mTeam, before.mTeam);
            EXPECT_EQ(after.mTurn, std::min(before.mTurn + 1, MatchBounds::MAX_TURN));
            EXPECT_EQ(after.mElapsedTurns, std::min(before.mElapsedTurns + 1, MatchBounds::MAX_TURN));
            for (Team team : {TEAM_ALLIES, TEAM_AXIS})
            {
                EXPECT_EQ(after.mDamageDone[team], before.mDamageDone[team]) << "team " << team;
                EXPECT_EQ(after.mKillsDone[team], before.mKillsDone[team]) << "team " << team;
            }
            // The screen counts the money along with the events it shows, and
            // must end where the match stands; the other computer's side
            // keeps its money hidden.
            const TurnInfoWidget* turnInfo = view.GetSideBarWidget()->GetTurnInfoWidget();
            if (view.GetViewTeam() == game.GetCurrentTeam())
                EXPECT_EQ(turnInfo->GetMoney(), game.GetTeamMoney(game.GetCurrentTeam()));
            else
                EXPECT_EQ(turnInfo->GetMoneyText()->GetText(), "$?");
        }

    };

    class MatchExtremesTest : public ::testing::TestWithParam<Field>, protected BattleFlow
    {
    protected:
        void SetUp() override { ASSERT_TRUE(BattleServices::msUp); }
    };

    class MatchAtTheBoundsTest : public ::testing::Test, protected BattleFlow
    {
    protected:
        void SetUp() override { ASSERT_TRUE(BattleServices::msUp); }
    };
}

TEST_P(MatchExtremesTest, EveryValueIsRefusedOrPlaysOn)
{
    for (int value : EXTREMES)
    {
        SCOPED_TRACE(std::string(GetParam().mName) + " = " + std::to_string(value));
        LaidMatch match = BaseMatch();
        GetParam().mSet(match, value);
        {
            SCOPED_TRACE("saved game");
            std::unique_ptr<Game> game = LoadedFromASave(SaveBytes(match, "Extremes", "vs netgame"));
            if (game)
                PlayTurns(std::move(game));
        }
        {
            SCOPED_TRACE("network start");
            std::unique_ptr<Game> game = ReceivedAsANetworkStart(NetworkStartBytes(match, value));
            if (game)
                PlayTurns(std::move(game));
        }
    }
}

// A long match at the ends of what it counts: the allies' turn starts with
// the money at its bound (the city's income stops there), the turn past the
// largest turn limit and the elapsed turns at their bound, and the screen
// says so.
TEST_F(MatchAtTheBoundsTest, TheScreenShowsTheMoneyAndTheLastTurn)
{
    LaidMatch match = BaseMatch();
    match.mPlayers[0].mMoney = MatchBounds::MAX_MONEY;
    match.mTurnNumber = MatchBounds::MAX_TURN;
    match.mMission.mTurnLimit = MatchBounds::MAX_TURN_LIMIT;
    match.mStats[0] = MatchBounds::MAX_TURN;
    std::unique_ptr<Game> loaded = LoadedFromASave(SaveBytes(match, "Extremes", "vs netgame"));
    ASSERT_TRUE(loaded);
    Game& game = *loaded;
    GameView view(loaded.release(), false);
    // The axis ends its turn; the allies' turn counts no further.
    ASSERT_TRUE(EndTurns(view, game, 1));
    ASSERT_EQ(game.GetCurrentTeam(), TEAM_ALLIES);
    // The match's own counts stop at their bounds; the screen's money,
    // which stops there by itself, could not tell.
    EXPECT_EQ(game.GetCurrentTurnNumber(), MatchBounds::MAX_TURN);
    EXPECT_EQ(game.GetTeamMoney(TEAM_ALLIES), MatchBounds::MAX_MONEY);
    EXPECT_EQ(game.GetGameStats().GetElapsedTurns(), MatchBounds::MAX_TURN);
    const TurnInfoWidget* turnInfo = view.GetSideBarWidget()->GetTurnInfoWidget();
    EXPECT_EQ(turnInfo->GetMoney(), game.GetTeamMoney(TEAM_ALLIES));
    EXPECT_EQ(turnInfo->GetMoneyText()->GetText(), "$1,000,000,000");
    EXPECT_EQ(turnInfo->GetTurnsLeftText()->GetText(), "0 turns remaining");

    RenderSys* render = RenderSys::GetSingleton();
    render->Clear(0.0f, 0.0f, 0.0f);
    view.Render();
    render->Flip();
    CaptureShownFrame().SavePng(ScreenshotPath("extremes-at-the-bounds"));
}

INSTANTIATE_TEST_SUITE_P(Fields, MatchExtremesTest, ::testing::ValuesIn(FIELDS),
                         [](const ::testing::TestParamInfo<Field>& info) { return info.param.mName; });
