#include "campaign_map_fixture.h"

#include "campaign_view/campaign_view.h"
#include "campaign_view/mission_flag.h"
#include "campaign_view/states/award_rank.h"
#include "campaign_view/states/choose_mission.h"
#include "campaign_view/states/letter.h"
#include "campaign_view/states/save_campaign_progress.h"
#include "files/laid_out.h"
#include "frontend/campaign_menu_screen.h"
#include "frontend/deck_builder_screen.h"
#include "frontend/load_campaign_screen.h"
#include "frontend/main_menu_screen.h"
#include "frontend/save_load_widget.h"
#include "frontend/start_new_campaign_screen.h"
#include "game/campaign_progress.h"
#include "game/card.h"
#include "game/card_factory.h"
#include "game/game.h"
#include "game/game_settings.h"
#include "game/mission_info.h"
#include "game/tile_list.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/mission_score.h"
#include "game_view/states/turn_in_progress.h"
#include "gui/gui.h"
#include "gui/widgets/check_box_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "gui/widgets/text_widget.h"
#include "support/screen/game_folder.h"
#include "support/test_paths.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace
{
    namespace fs = std::filesystem;

    // The cloth of the Central Army's flag and of the allies', and a lit star
    // in its two looks.
    const Rgb AXIS_RED{170, 60, 50};
    const Rgb ALLIED_BLUE{61, 111, 176};
    const Rgb STAR_GOLD{201, 162, 74};
    const Rgb STAR_GLINT{241, 216, 138};

    // The unit the run moves, where it goes, and the stars the win earns:
    // the move and the computer's turn take the two turns the fixture
    // mission gives for full speed, and nothing of the allies is hit.
    const int UNIT_X = 4;
    const int UNIT_Y = 8;
    const int DESTINATION_X = 2;
    const int DESTINATION_Y = 8;
    // A tile on its way, marked while the unit is chosen.
    const int PASSED_X = 3;
    const int PASSED_Y = 8;
    // Where the pointer rests during the battle: on the side bar between its
    // texts and buttons, away from the edges that scroll the board.
    const Spot REST{600, 710};
    // The board, above the side bar.
    const Box BOARD{0, 0, 1024, 640};
    const GameEvent::MissionOver WIN(TEAM_ALLIES, 3, 2, 5, 2, 0, 0);
    const char* const PROMOTION = "For achieving 5 stars, you have been promoted to: Rank 2!\n\nReceived card: Medic!";
    const char* const SAVED_TEXT = "Your campaign progress has been saved.";

    Box Around(const Spot& spot, int half)
    {
        return Box{spot.x - half, spot.y - half, 2 * half, 2 * half};
    }

    double ShareAlike(const Picture& a, const Picture& b, const Box& box)
    {
        return ::ShareAlike(a, b, box.x, box.y, box.w, box.h, 24);
    }

    // Every star place of the flag lit: the middle of each star gold, or
    // its brighter glint.
    bool StarsLit(const Picture& shot, const Box& flag, const std::vector<Spot>& stars)
    {
        for (const Spot& star : stars)
        {
            const int x = flag.x + star.x - 3;
            const int y = flag.y + star.y - 3;
            if (shot.ShareNear(x, y, 6, 6, STAR_GOLD, 24) + shot.ShareNear(x, y, 6, 6, STAR_GLINT, 24) < 0.5)
                return false;
        }
        return true;
    }

    class CampaignProgramTest : public CampaignMapTest
    {
    protected:
        // The program beside the built content, with this fixture's campaign
        // (the first mission with a script that declares the allies' win
        // when their second turn starts), the fastest game speed in its
        // settings and an otherwise empty save folder.
        std::string MakeCampaignGameFolder()
        {
            const std::string folder = MakeGameFolder("campaign-map-run", GAME_PROGRAM);
            fs::remove(folder + "/data/missions");
            fs::create_directories(folder + "/data/missions/campaign");
            LinkBuiltEntries(TestPaths::Built("data/missions"), folder + "/data/missions", {"campaign"});
            for (const char* name : {"a.mis", "b.mis", "c.mis"})
                fs::copy_file(PathOf(std::string("data/missions/campaign/") + name),
                              folder + "/data/missions/campaign/" + name);
            TestPaths::WriteWholeFile(folder + "/data/missions/campaign/a.mis",
                                      TestPaths::ReadWholeFile(folder + "/data/missions/campaign/a.mis") +
                                          "script=data/missions/campaign/a.scr\nturns_for_max_speed_stars=2\n");
            TestPaths::WriteWholeFile(folder + "/data/missions/campaign/a.scr", "trigger turn-2\nset-user-wins\n");
            GameSettings settings;
            settings.SetGameSpeed(GameSettings::MAX_GAME_SPEED);
            EXPECT_TRUE(settings.Save(folder + "/data/savegames/game_settings.dat"));
            return folder;
        }

        // Waits until the program's screen passes the check, and keeps that
        // screenshot as campaign-run-<name>.
        static ::testing::AssertionResult WaitForShot(ScreenProgram& program, const std::string& name,
                                                      const std::function<bool(const Picture&)>& check,
                                                      Picture* kept = nullptr)
        {
            Picture shot;
            const bool shown = WaitUntil(
                [&] {
                    shot = program.TakeScreenshot();
                    return check(shot);
                },
                WAIT_MS, 50);
            shot.SavePng(ScreenshotPath("campaign-run-" + name));
            if (kept)
                *kept = shot;
            if (shown)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << name << " not shown, see screenshots/campaign-run-" << name
                                                 << ".png";
        }

        template <typename T>
        T* StateAs() const
        {
            return View() ? dynamic_cast<T*>(View()->GetState()) : nullptr;
        }
    };
}

TEST_F(CampaignProgramTest, ANewCampaignIsWonByRealInputAndItsSavedProgressLoadsAgain)
{
    // What the program will show, drawn here first.
    MainMenuScreen* menu = new MainMenuScreen();
    const Picture menuReference = Reference(menu, "campaign-run-main-menu");
    const Box menuBox = BoxOf(menu->GetMenuGroup());
    const Spot campaignItem = CentreOf(menu->GetMenu()->GetItemWidget(MainMenuScreen::CAMPAIGN_ID));
    Clear();

    CampaignMenuScreen* campaignMenu = new CampaignMenuScreen();
    const Picture campaignMenuReference = Reference(campaignMenu, "campaign-run-campaign-menu");
    const Box campaignMenuBox = BoxOf(campaignMenu->GetMenu());
    const Spot newCampaignItem = CentreOf(campaignMenu->GetMenu()->GetItemWidget(CampaignMenuScreen::NEW_CAMPAIGN_ID));
    const Spot loadCampaignItem =
        CentreOf(campaignMenu->GetMenu()->GetItemWidget(CampaignMenuScreen::LOAD_CAMPAIGN_ID));
    Clear();

    StartNewCampaignScreen* letter = new StartNewCampaignScreen();
    const Picture letterReference = Reference(letter, "campaign-run-new-campaign");
    const Box letterBox{letter->GetX(), letter->GetY(), letter->GetSizeX(), letter->GetNameField()->GetY() - letter->GetY()};
    const Spot okButton = CentreOf(letter->GetOkButton());
    Clear();

    // The map of a new commander with the card a new campaign gives.
    CampaignProgress* progress = NewProgress("Ada");
    progress->AddCard(CardFactory::GetSingleton()->CreateCard("Poison Gas"));
    CampaignView* view = new CampaignView(progress);
    view->ChooseMission();
    const Picture mapReference = Reference(view, "campaign-run-map");
    const Box rankBox = BoxOf(view->GetRankFrame());
    ASSERT_EQ(1u, view->GetMissionFlags().size());
    const Box flagBox = BoxOf(view->GetMissionFlags()[0]);
    const Spot flag = CentreOf(view->GetMissionFlags()[0]);
    EXPECT_GT(mapReference.ShareNear(flagBox.x, flagBox.y, flagBox.w, flagBox.h, AXIS_RED, 40), 0.02);
    std::vector<Spot> starPlaces;
    for (int i = 0; i < MissionFlag::MAX_STARS; ++i)
        starPlaces.push_back(Spot{view->GetMissionFlags()[0]->GetStar(i).x, view->GetMissionFlags()[0]->GetStar(i).y});
    Click(flag.x, flag.y);
    Frame();
    CampaignViewStates::ChooseMission* choosing = Choosing();
    ASSERT_TRUE(choosing->IsBriefingShown());
    const Picture briefingReference = Show("reference-campaign-run-briefing");
    const Box titleBox = BoxOf(choosing->GetTitle());
    const Spot poisonGasBox = CentreOf(choosing->GetDeckBuilder()->GetVisibleRows()[0].GetCheckBox());
    const Spot startButton = CentreOf(choosing->GetStartButton());

    // The battle as it opens, once the allies' first turn is under way: the
    // unit to move and its way are this map's and this camera's.
    Click(poisonGasBox.x, poisonGasBox.y);
    Click(startButton.x, startButton.y);
    GameView* battle = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        battle = Find<GameView>();
        return battle && dynamic_cast<GameViewStates::TurnInProgress*>(battle->GetState());
    }));
    const Picture turnReference = Show("reference-campaign-run-turn");
    const Box endTurnBox = BoxOf(battle->GetSideBarWidget()->GetEndTurnButton());
    Spot unit;
    Spot destination;
    Spot passed;
    battle->GetMapView()->GetTileCenterScreenCoords(UNIT_X, UNIT_Y, unit.x, unit.y);
    battle->GetMapView()->GetTileCenterScreenCoords(DESTINATION_X, DESTINATION_Y, destination.x, destination.y);
    battle->GetMapView()->GetTileCenterScreenCoords(PASSED_X, PASSED_Y, passed.x, passed.y);
    const Box unitBox = Around(unit, 20);
    const Box destinationBox = Around(destination, 20);
    const Box passedBox = Around(passed, 20);
    {
        const Game& game = battle->GetGame();
        const Unit* walker = game.GetUnit(UNIT_X, UNIT_Y);
        ASSERT_NE(nullptr, walker);
        ASSERT_EQ(TEAM_ALLIES, walker->GetTeam());
        TileList reachable;
        game.GetListOfTilesThatUnitCanMoveTo(walker, reachable, nullptr);
        ASSERT_TRUE(reachable.Contains(DESTINATION_X, DESTINATION_Y));
        ASSERT_TRUE(reachable.Contains(PASSED_X, PASSED_Y));
    }
    Clear();
    delete progress;

    // The end of the mission, and the score it earns.
    PopupWidget* over = new PopupWidget("Mission Complete!", {PopupWidget::Item("Ok", 0, 0)}, nullptr);
    const Picture overReference = Reference(over, "campaign-run-mission-complete");
    const Box overBox = BoxOf(over);
    Spot overOk;
    ASSERT_TRUE(FindPopupAnswer("Ok", overOk));
    Clear();

    progress = NewProgress("Ada");
    progress->AddCard(CardFactory::GetSingleton()->CreateCard("Poison Gas"));
    progress->SetCardInDeck(0, true);
    MissionScore* score = new MissionScore(progress, FIRST, WIN);
    const Picture scoreReference = Reference(score, "campaign-run-score");
    const Box scoreBox = BoxOf(score);
    const Spot scoreOk = CentreOf(score->GetOkButton());
    Clear();
    Gui::GetSingleton()->HideMenuScene();

    // The awards after the win, step by step, and the map they leave.
    OpenAfterWin(progress, FIRST, WIN.GetTotalStars());
    ASSERT_TRUE(FramesUntil([&] { return StateAs<CampaignViewStates::AwardRank>() && Find<PopupWidget>(); }, 2000));
    const Picture promotionReference = Show("reference-campaign-run-promotion");
    const Box promotionBox = BoxOf(Find<PopupWidget>());
    EXPECT_EQ(PopupLinesFor(PROMOTION), PopupLines());
    ASSERT_TRUE(AnswerPopup("Ok"));
    CampaignViewStates::Letter* story = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return (story = StateAs<CampaignViewStates::Letter>()) != nullptr; }));
    Frame();
    const Picture storyReference = Show("reference-campaign-run-letter");
    const Box storyBox = BoxOf(story);
    const Spot storyOk = CentreOf(story->GetOkButton());
    Click(storyOk.x, storyOk.y);
    ASSERT_TRUE(FramesUntil([&] {
        return StateAs<CampaignViewStates::SaveCampaignProgress>() && Find<PopupWidget>();
    }));
    Frame();
    const Picture savedReference = Show("reference-campaign-run-saved");
    const Box savedBox = BoxOf(Find<PopupWidget>());
    EXPECT_EQ(PopupLinesFor(SAVED_TEXT), PopupLines());
    Spot savedOk;
    ASSERT_TRUE(FindPopupAnswer("Ok", savedOk));
    Click(savedOk.x, savedOk.y);
    ASSERT_TRUE(FramesUntil([&] { return Choosing() != nullptr; }));
    Frame();
    const Picture wonMapReference = Show("reference-campaign-run-won-map");
    const Box wonRankBox = BoxOf(View()->GetRankFrame());
    ASSERT_EQ(2u, View()->GetMissionFlags().size());
    const Box secondFlagBox = BoxOf(View()->GetMissionFlags()[1]);
    Key(27);
    Frame();
    const Picture quitReference = Show("reference-campaign-run-quit");
    const Box quitBox = BoxOf(Find<PopupWidget>());
    Spot quitYes;
    ASSERT_TRUE(FindPopupAnswer("Yes", quitYes));
    EXPECT_EQ("Exit campaign?", PopupText());
    Clear();
    delete progress;

    // The program, from its main menu to the battle.
    const std::string folder = MakeCampaignGameFolder();
    const std::string saveFolder = folder + "/data/savegames/campaign";
    {
        ScreenProgram program({folder + "/corvellan", {}, {}, ""});
        ASSERT_TRUE(program.IsStarted());
        ASSERT_TRUE(program.WaitForWindow("Corvellan")) << program.GetWindowTree();
        XInput& input = program.GetInput();
        input.MouseMove(1020, 760);
        ASSERT_TRUE(WaitForScreen(program, menuReference, menuBox, "campaign-run-main-menu"));
        ASSERT_TRUE(ClickAt(program, campaignItem));
        ASSERT_TRUE(WaitForScreen(program, campaignMenuReference, campaignMenuBox, "campaign-run-campaign-menu"));
        ASSERT_TRUE(ClickAt(program, newCampaignItem));
        ASSERT_TRUE(WaitForScreen(program, letterReference, letterBox, "campaign-run-new-campaign"));
        ASSERT_TRUE(input.Type("Ada"));
        ASSERT_TRUE(ClickAt(program, okButton));

        // One flag, the Central Army's.
        ASSERT_TRUE(input.MouseMove(1020, 760));
        ASSERT_TRUE(WaitForScreen(program, mapReference, rankBox, "campaign-run-map"));
        const Picture map = program.TakeScreenshot();
        EXPECT_GT(map.ShareNear(flagBox.x, flagBox.y, flagBox.w, flagBox.h, AXIS_RED, 40), 0.02);

        ASSERT_TRUE(ClickAt(program, flag));
        ASSERT_TRUE(WaitForScreen(program, briefingReference, titleBox, "campaign-run-briefing"));
        ASSERT_TRUE(ClickAt(program, poisonGasBox));
        // The box ticks.
        const Box tick{poisonGasBox.x - 6, poisonGasBox.y - 6, 12, 12};
        ASSERT_TRUE(WaitForShot(program, "briefing-ticked",
                                [&](const Picture& shot) { return ShareAlike(shot, briefingReference, tick) < 0.8; }));
        ASSERT_TRUE(input.ClickAt(startButton.x, startButton.y));
        ASSERT_TRUE(input.MouseMove(REST.x, REST.y));
        // Starting a mission saves nothing.
        EXPECT_TRUE(fs::is_empty(saveFolder));

        // The allies' first turn: a unit walks, Enter ends the turn.
        // The turn is under way once the End Turn button is on and the
        // screen's opening panels have left the board (whose decorations
        // are drawn anew in each process, so only most of it is alike).
        Picture turn;
        ASSERT_TRUE(WaitForShot(
            program, "turn",
            [&](const Picture& shot) {
                return ShareAlike(shot, turnReference, endTurnBox) >= 0.97 &&
                       ShareAlike(shot, turnReference, BOARD) >= 0.8;
            },
            &turn));
        ASSERT_TRUE(input.ClickAt(unit.x, unit.y));
        ASSERT_TRUE(input.MouseMove(REST.x, REST.y));
        // Chosen, the unit marks the tiles it can reach; once it has
        // walked, the marks are gone, its tile is bare and the other taken.
        ASSERT_TRUE(WaitForShot(program, "unit-selected", [&](const Picture& shot) {
            return ShareAlike(shot, turn, passedBox) < 0.8;
        }));
        ASSERT_TRUE(input.ClickAt(destination.x, destination.y));
        ASSERT_TRUE(input.MouseMove(REST.x, REST.y));
        ASSERT_TRUE(WaitForShot(program, "unit-moved", [&](const Picture& shot) {
            return ShareAlike(shot, turn, passedBox) >= 0.95 && ShareAlike(shot, turn, unitBox) < 0.5 &&
                   ShareAlike(shot, turn, destinationBox) < 0.5;
        }));
        ASSERT_TRUE(input.Key("Return"));

        // After the computer's turn the script declares the win.
        ASSERT_TRUE(WaitForShot(
            program, "mission-complete",
            [&](const Picture& shot) { return ShareAlike(shot, overReference, overBox) >= 0.97; }));
        ASSERT_TRUE(ClickAt(program, overOk));
        ASSERT_TRUE(WaitForScreen(program, scoreReference, scoreBox, "campaign-run-score"));
        ASSERT_TRUE(ClickAt(program, scoreOk));

        // The flag is taken, its stars light (checked on the map once the
        // windows below have gone: the promotion comes up over the flag as
        // soon as the last star is lit, however slowly this test looks),
        // the promotion, the letter of the mission's story, the saved
        // progress.
        ASSERT_TRUE(WaitForShot(program, "capture", [&](const Picture& shot) {
            return shot.ShareNear(flagBox.x, flagBox.y, flagBox.w, flagBox.h, ALLIED_BLUE, 40) > 0.02 &&
                   shot.ShareNear(flagBox.x, flagBox.y, flagBox.w, flagBox.h, AXIS_RED, 40) < 0.005;
        }));
        ASSERT_TRUE(WaitForScreen(program, promotionReference, promotionBox, "campaign-run-promotion"));
        Spot promotionOk;
        Put(new PopupWidget(PROMOTION, {PopupWidget::Item("Ok", 0, 0)}, nullptr));
        ASSERT_TRUE(FindPopupAnswer("Ok", promotionOk));
        Clear();
        ASSERT_TRUE(ClickAt(program, promotionOk));
        ASSERT_TRUE(WaitForScreen(program, storyReference, storyBox, "campaign-run-letter"));
        ASSERT_TRUE(ClickAt(program, storyOk));
        ASSERT_TRUE(WaitForScreen(program, savedReference, savedBox, "campaign-run-saved"));
        ASSERT_TRUE(ClickAt(program, savedOk));

        // The mission choice: the won flag allied with five stars, the
        // second mission's flag the Central Army's.
        const auto showsWonMap = [&](const Picture& shot) {
            return ShareAlike(shot, wonMapReference, wonRankBox) >= 0.97 &&
                   shot.ShareNear(secondFlagBox.x, secondFlagBox.y, secondFlagBox.w, secondFlagBox.h, AXIS_RED, 40) >
                       0.02;
        };
        Picture wonMap;
        ASSERT_TRUE(WaitForShot(program, "won-map", showsWonMap, &wonMap));
        EXPECT_GT(wonMap.ShareNear(flagBox.x, flagBox.y, flagBox.w, flagBox.h, ALLIED_BLUE, 40), 0.02);
        EXPECT_TRUE(StarsLit(wonMap, flagBox, starPlaces));

        // The progress as saved: the stars, the rank with its card, the deck
        // and the missions open.
        std::vector<fs::path> saves;
        for (const fs::directory_entry& entry : fs::directory_iterator(saveFolder))
            saves.push_back(entry.path());
        ASSERT_EQ(1u, saves.size());
        const std::string saved = TestPaths::ReadWholeFile(saves[0].string());
        LaidCampaign laid;
        laid.mPlayerName = "Ada";
        laid.mMissions = {{FIRST, 5}, {SECOND, 0}, {THIRD, 0}};
        laid.mCards = {{"Poison Gas", true}, {"Medic", false}};
        laid.mRank = 1;
        laid.mDeckSlots = 1;
        EXPECT_EQ(LaidProgressFile(laid), saved);
        const std::string savePath = PathOf("data/savegames/campaign/" + saves[0].filename().string());
        TestPaths::WriteWholeFile(savePath, saved);
        {
            CampaignProgress* loaded = nullptr;
            EXPECT_EQ(nullptr, Game::LoadGame(savePath, &loaded));
            std::unique_ptr<CampaignProgress> read(loaded);
            ASSERT_NE(nullptr, read);
            EXPECT_EQ(5, read->GetMissionProgress(FIRST)->GetStars());
            EXPECT_EQ(1, read->GetCampaignRank());
            ASSERT_EQ(2, read->GetCardCount());
            EXPECT_EQ("Poison Gas", read->GetCard(0)->GetName());
            EXPECT_TRUE(read->IsCardInDeck(0));
            EXPECT_EQ("Medic", read->GetCard(1)->GetName());
            EXPECT_FALSE(read->IsCardInDeck(1));
            ASSERT_EQ(2, read->GetUnlockedMissionCount());
            EXPECT_EQ(FIRST, read->GetUnlockedMissionInfo(0)->GetName());
            EXPECT_EQ(SECOND, read->GetUnlockedMissionInfo(1)->GetName());
        }
        // The saved campaign in the load screen, as the program will list it.
        LoadCampaignScreen* load = new LoadCampaignScreen();
        const Picture loadReference = Reference(load, "campaign-run-load");
        ASSERT_EQ(1, load->GetSaveLoadWidget()->GetRowCount());
        const Box loadBox = BoxOf(load->GetSaveLoadWidget());
        const Spot savedRow = CentreOf(load->GetSaveLoadWidget()->GetVisibleRowWidgets(0).button);
        Clear();

        // Leaving the campaign writes nothing; loaded again, it shows the
        // same map, and leaving it again still writes nothing.
        const auto leave = [&](const std::string& name) {
            ASSERT_TRUE(input.Key("Escape"));
            ASSERT_TRUE(WaitForScreen(program, quitReference, quitBox, "campaign-run-quit-" + name));
            ASSERT_TRUE(ClickAt(program, quitYes));
            ASSERT_TRUE(WaitForScreen(program, menuReference, menuBox, "campaign-run-main-menu-" + name));
            EXPECT_EQ(saved, TestPaths::ReadWholeFile(saves[0].string()));
        };
        leave("after-win");
        ASSERT_TRUE(ClickAt(program, campaignItem));
        ASSERT_TRUE(WaitForScreen(program, campaignMenuReference, campaignMenuBox, "campaign-run-campaign-menu-again"));
        ASSERT_TRUE(ClickAt(program, loadCampaignItem));
        ASSERT_TRUE(WaitForScreen(program, loadReference, loadBox, "campaign-run-load"));
        ASSERT_TRUE(ClickAt(program, savedRow));
        Picture loadedMap;
        ASSERT_TRUE(WaitForShot(program, "loaded-map", showsWonMap, &loadedMap));
        EXPECT_GT(loadedMap.ShareNear(flagBox.x, flagBox.y, flagBox.w, flagBox.h, ALLIED_BLUE, 40), 0.02);
        EXPECT_TRUE(StarsLit(loadedMap, flagBox, starPlaces));
        leave("after-load");
        program.Terminate();
        EXPECT_TRUE(program.WaitForExit(WAIT_MS));
    }
}
