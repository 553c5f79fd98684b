/*
 * Sets up the battle-menus tests. A global environment makes one scratch folder with the built
 * data linked in, makes it the working folder and starts media and tables once. Each test then
 * resets the save folders, the GUI and the hand-over watcher, and builds the shared board. It
 * writes a mission file beside the board and starts or loads a match from them. Helpers drive the
 * GUI through mDriver: showing the battle, shooting once wipes end and answering popups. Every
 * relative path resolves against the scratch folder.
 */
#include "battle_menus_fixture.h"

#include "audio/audio_sys.h"
#include "game/campaign_progress.h"
#include "game/card_factory.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/game_settings.h"
#include "game/mission_info.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"
#include "input/keyboard.h"
#include "support/match_builder.h"
#include "support/screen/game_folder.h"
#include "support/screen/screen_services.h"
#include "support/test_paths.h"
#include "utils/decoration_random.h"

#include <filesystem>

namespace
{
    namespace fs = std::filesystem;

    // Set once by the environment's SetUp and read by every test.
    std::string gFolder;

    // What start-up brings up before the first screen, once for the whole
    // program: opening the display takes a good part of a second.
    class BattleMenusServices : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            gFolder = TestPaths::MakeScratchFolder("battle-menus");
            // Links everything from the built data except savegames and missions, which are laid
            // out below as real folders: savegames are rebuilt per test, and missions hold links
            // inside a folder the editor can write to.
            LinkBuiltEntries(TestPaths::Built("data"), gFolder + "/data", {"savegames", "missions"});
            LinkBuiltEntries(TestPaths::Built("data/missions"), gFolder + "/data/missions");
            // Home of the fixture's map, mission and script files.
            fs::create_directories(gFolder + "/data/missions/tests");
            // The working folder from here on, so the fixture's relative paths land in the scratch
            // folder.
            fs::current_path(gFolder);

            ASSERT_TRUE(ScreenServices::StartMediaAndTables(ScreenServices::WITH_CARDS));
        }

        void TearDown() override { ScreenServices::StopMediaAndTables(); }
    };

    // Environments end in the reverse order: the services before the server.
    ::testing::Environment* const gServer = ::testing::AddGlobalTestEnvironment(new InProcessDisplay());
    ::testing::Environment* const gServices = ::testing::AddGlobalTestEnvironment(new BattleMenusServices());

    // Relative to the working folder and shared by every test: each mission written overwrites the
    // last one's files.
    const char* const MAP_FILE = "data/missions/tests/board.map";
    const char* const SCRIPT_FILE = "data/missions/tests/script.scr";
    const char* const MISSION_FILE = "data/missions/tests/test.mis";
}

void BattleMenusTest::SetUp()
{
    std::error_code ignored;
    // The error-code form, so a missing or unremovable folder doesn't throw.
    fs::remove_all(gFolder + "/data/savegames", ignored);
    fs::create_directories(gFolder + "/data/savegames/campaign");
    fs::create_directories(gFolder + "/data/savegames/versus");
    // The editor's saved map, which an earlier test may have left behind.
    fs::remove(gFolder + "/data/missions/new.map", ignored);

    mCampaign = nullptr;
    mHandOvers = HandOverLog();
    // The same seed for every test, so decorations drawn don't depend on which tests ran before.
    SeedDecorationRandom(1);
    Keyboard::DisableKeyRepeat();
    ScreenServices::StartGuiAndSettings();
    GameSettings::GetSingleton()->SetVolumeSink(AudioSys::GetSingleton());
    // Hand-overs are logged into mHandOvers, reset above, until TearDown clears the watcher.
    ScreenHandOver::SetWatcher(&mHandOvers);
    mDriver.Attach();
}

void BattleMenusTest::TearDown()
{
    // Cleared first, so nothing is logged into the fixture while the GUI is torn down.
    ScreenHandOver::SetWatcher(nullptr);
    // The battle screen and its match go with the GUI; the campaign is
    // neither the match's nor the campaign map's.
    ScreenServices::StopGuiAndSettings();
    AudioSys::GetSingleton()->StopMusic();
    for (int channel = 0; channel < AudioSys::CHANNEL_COUNT; ++channel)
        AudioSys::GetSingleton()->StopChannel(channel);
    // The campaign from MakeCampaign, if any; deleting null does nothing.
    delete mCampaign;
}

MatchBuilder BattleMenusTest::BoardMatch()
{
    MatchBuilder board({
        "c c c c c c . . . . . . . C",
        " c c c c c c . . . . . . . .",
        ". . . . . . . . . . . . . .",
        " . . . . . f f . . . . . . .",
        ". F . . . . . . . . . c . .",
        " . . . . . . . . . . . . . .",
        ". . . . . . m . . . . . . .",
        " . . . . . . . . . . . F . .",
        "a . . . . . . . . . . . ~ ~",
        " C . . . . . . . . . . . s ~",
    });
    // Tiles x 0 to 5 on rows 0 and 1 become allied cities, twelve in all.
    for (int tileY = 0; tileY < 2; ++tileY)
        for (int tileX = 0; tileX < 6; ++tileX)
            board.SetTerrain(tileX, tileY, TERRAIN_TYPE_CITY, TEAM_ALLIES);
    board.SetTerrain(1, 9, TERRAIN_TYPE_CAPITAL_CITY, TEAM_ALLIES);
    board.SetTerrain(1, 4, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
    board.SetTerrain(0, 8, TERRAIN_TYPE_AIRPORT, TEAM_ALLIES);
    board.SetTerrain(13, 0, TERRAIN_TYPE_CAPITAL_CITY, TEAM_AXIS);
    board.SetTerrain(11, 4, TERRAIN_TYPE_CITY, TEAM_AXIS);
    board.SetTerrain(11, 7, TERRAIN_TYPE_FACTORY, TEAM_AXIS);
    board.SetTerrain(12, 9, TERRAIN_TYPE_SEAPORT, TEAM_AXIS);

    board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 4);
    board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 3, 5);
    // The truck's id lets the next line load an infantry into it as cargo.
    const UnitId truck = board.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 2, 6);
    board.AddCargo(UNIT_TYPE_INFANTRY, truck);
    board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 11, 3);
    board.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 12, 5);
    board.AddUnit(UNIT_TYPE_ARTILLERY, TEAM_AXIS, 12, 2);
    return board;
}

Game* BattleMenusTest::StartMatch(const TestMission& mission, Player::Type alliesType, Player::Type axisType,
                                  bool fogOfWar, Deck* alliesDeck, CampaignProgress* campaign)
{
    return StartMatch(BoardMatch(), mission, alliesType, axisType, fogOfWar, alliesDeck, campaign);
}

std::unique_ptr<MissionInfo> BattleMenusTest::WriteMission(const TestMission& mission)
{
    // A map line pointing at the board's file is always added, and a script line follows only for
    // a non-empty script. For example, the lines "type=versus" with no script are written as
    // "type=versus\nmap=data/missions/tests/board.map\n".
    std::string lines = mission.lines + "\nmap=" + MAP_FILE + "\n";
    if (!mission.script.empty())
    {
        TestPaths::WriteWholeFile(SCRIPT_FILE, mission.script);
        lines += std::string("script=") + SCRIPT_FILE + "\n";
    }
    TestPaths::WriteWholeFile(MISSION_FILE, lines);
    std::unique_ptr<MissionInfo> info(MissionInfo::LoadFromMisFile(MISSION_FILE));
    // On failure the written lines are shown, and the caller gets null.
    EXPECT_TRUE(info) << lines;
    return info;
}

Game* BattleMenusTest::StartMatch(const MatchBuilder& board, const TestMission& mission, Player::Type alliesType,
                                  Player::Type axisType, bool fogOfWar, Deck* alliesDeck, CampaignProgress* campaign)
{
    EXPECT_TRUE(board.WriteMapFile(MAP_FILE));
    std::unique_ptr<MissionInfo> info = WriteMission(mission);
    if (!info)
        return nullptr;
    Player::Type types[TEAM_COUNT] = {alliesType, axisType};
    // Only the allies take a given deck; the axis always starts with an empty one.
    Deck* decks[TEAM_COUNT] = {alliesDeck ? alliesDeck : new Deck(), new Deck()};
    GameOptions options;
    options.SetFogOfWar(fogOfWar);
    Game* game = Game::LoadMap(info.get(), types, decks, options, campaign);
    EXPECT_TRUE(game) << "the match did not start";
    return game;
}

Game* BattleMenusTest::LoadMatch(const MatchBuilder& board, const TestMission& mission, CampaignProgress* campaign)
{
    std::unique_ptr<MissionInfo> info = WriteMission(mission);
    // Release hands the match to the caller; null when the mission did not load.
    return info ? board.Load(*info, campaign).release() : nullptr;
}

CampaignProgress* BattleMenusTest::MakeCampaign(const std::vector<std::string>& cards)
{
    // One campaign per test, since TearDown deletes only this one pointer.
    EXPECT_FALSE(mCampaign) << "one campaign a test";
    mCampaign = new CampaignProgress("Tester", "data/savegames/campaign/game-0.sav");
    for (const std::string& name : cards)
        mCampaign->AddCard(CardFactory::GetSingleton()->CreateCard(name));
    return mCampaign;
}

Deck* BattleMenusTest::MakeDeck(const std::vector<std::string>& cards)
{
    Deck* deck = new Deck();
    for (const std::string& name : cards)
        deck->AddCard(CardFactory::GetSingleton()->CreateCard(name));
    return deck;
}

GameView* BattleMenusTest::ShowBattle(Game* game)
{
    GameView* view = new GameView(game, true);
    mDriver.RunFrame();
    return view;
}

Picture BattleMenusTest::Shoot(const std::string& name)
{
    // True when no battle screen is on the GUI, or when every one has finished its wipe.
    auto wipesOver = [] {
        const GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
        for (unsigned i = 0; i < screens->GetChildCount(); ++i)
        {
            const GameView* view = dynamic_cast<const GameView*>(screens->GetChild(i));
            if (view && !view->IsWipeComplete())
                return false;
        }
        return true;
    };
    // A wait gone wrong is reported under the shot's name, and the shot is still taken.
    EXPECT_TRUE(mDriver.RunFramesUntil(wipesOver)) << name;
    return mDriver.Shoot(name);
}

std::string BattleMenusTest::PathOf(const std::string& relative) const
{
    return gFolder + "/" + relative;
}

void BattleMenusTest::AnswerPopup(const std::string& answer, const GroupWidget* inside)
{
    const PopupWidget* popup = FindPopup(inside);
    // A failed ASSERT leaves only this helper, so the calling test goes on after it.
    ASSERT_TRUE(popup) << "no popup to answer " << answer;
    const Widget* button = FindText(popup, answer);
    ASSERT_TRUE(button) << "no answer " << answer << " on " << PopupText(inside);
    int x = 0;
    int y = 0;
    // The click lands on the centre of the button found by its text.
    CentreOf(button, x, y);
    mDriver.ClickAt(x, y);
}
