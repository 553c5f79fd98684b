// The program is quit on each screen and each popup that a player reaches
// in the whole-program runs, once per place, as a desktop quits it: by
// SIGTERM or by closing its window. Every place ends with status 0 and
// nothing on the error stream. Quitting with a popup open once crashed the
// program (status 139) while the GUI deleted its screens.
//
// The screens are drawn in this process first, over the same content, to
// know where their controls stand and to tell when the program shows them;
// then every place runs the program on an X server of its own, two at a
// time, each driven by real input along its way and quit at its end.
#include "window_close.h"

#include "campaign_view/campaign_view.h"
#include "campaign_view/mission_flag.h"
#include "campaign_view/states/choose_mission.h"
#include "frontend/campaign_menu_screen.h"
#include "frontend/choose_versus_map_screen.h"
#include "frontend/connect_screen2.h"
#include "frontend/load_campaign_screen.h"
#include "frontend/load_versus_screen.h"
#include "frontend/main_menu_screen.h"
#include "frontend/new_map_screen.h"
#include "frontend/save_load_widget.h"
#include "frontend/splash_screen.h"
#include "frontend/start_new_campaign_screen.h"
#include "frontend/versus_menu_screen.h"
#include "game/campaign_progress.h"
#include "game/card_factory.h"
#include "game/mission_info.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/editor.h"
#include "game_view/states/pause_menu.h"
#include "game_view/states/save_in_game.h"
#include "game_view/states/turn_in_progress.h"
#include "gui/gui.h"
#include "gui/widgets/button_group_widget.h"
#include "gui/widgets/check_box_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/editable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "gui/widgets/text_widget.h"
#include "support/screen/game_folder.h"
#include "support/screen/gui_driver.h"
#include "support/screen/screen_services.h"
#include "support/screen/screen_test.h"
#include "support/screen/widget_box.h"
#include "support/screen/widget_search.h"
#include "support/game_port_lock.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"
#include "support/versus_mission.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

namespace
{
    ::testing::Environment* const gDisplay = ::testing::AddGlobalTestEnvironment(new InProcessDisplay());

    // Only guards against a run gone wrong, far above what a step takes:
    // the places wait on what the program shows, never for a time.
    const int STEP_DEADLINE_MS = 120000;
    const int EXIT_DEADLINE_MS = 30000;
    // Programs run side by side, each on an X server of its own, while the
    // others wait for their screens. A program runs its frames back to back
    // even while it waits for its next click, so more than two would only
    // take the cores from each other: with four, the eight parts took 79 s
    // on two cores, with two 71-76 s, with one 69 s (each a little longer).
    const size_t PROGRAMS_AT_ONCE = 2;
    // How often each program's screen is looked at.
    const int LOOK_EVERY_MS = 50;
    // Where the pointer rests between clicks: over nothing that lights up.
    const int REST_X = 1020;
    const int REST_Y = 760;

    enum QuitBy
    {
        BY_SIGNAL,
        BY_CLOSING_THE_WINDOW
    };

    // What the player sees at one step of the way and does there.
    struct Step
    {
        std::string screen;
        // The part of the screen that tells it apart, and the test on it.
        Box part;
        std::function<bool(const Picture&)> shows;
        // Null at the place itself, where the program is quit.
        std::function<bool(ScreenProgram&)> act;
    };

    struct Place
    {
        std::string name;
        QuitBy quit;
        std::vector<std::string> arguments;
        // Lays out files in the game folder before the program starts.
        std::function<void(const std::string& folder)> prepare;
        std::vector<Step> steps;
        // It listens on the game's port, which only one program on the
        // machine can, or counts on nobody listening there: it runs only
        // while it holds the port's lock.
        bool usesPort = false;
        // Its place shows only for a while (the splash, which goes on to
        // the main menu by itself): it runs alone, watched at every look,
        // so that starting the others does not keep the test from seeing
        // it in time.
        bool fleeting = false;
    };

    // A screen as drawn here, and the part of it that tells it apart.
    struct Look
    {
        Picture picture;
        Box box;
    };

    bool Shows(const Picture& shot, const Look& look, double share = 0.97)
    {
        return ShareAlike(shot, look.picture, look.box.x, look.box.y, look.box.w, look.box.h, 24) >= share;
    }

    Box Middle(const Box& box)
    {
        return Box{box.x + box.w / 2, box.y + box.h / 2, 0, 0};
    }

    bool ClickAt(ScreenProgram& program, const Box& box)
    {
        const Box spot = Middle(box);
        return program.GetInput().ClickAt(spot.x, spot.y) && program.GetInput().MouseMove(REST_X, REST_Y);
    }

    // The other computer of a network match, as far as the host can tell:
    // it connects, takes nothing in and goes away.
    class Guest
    {
    public:
        ~Guest() { Leave(); }

        bool Connect()
        {
            mSocket = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address = {};
            address.sin_family = AF_INET;
            address.sin_port = htons(ConnectScreen2::PORT);
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            return mSocket >= 0 && connect(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        }

        void Leave()
        {
            if (mSocket >= 0)
                close(mSocket);
            mSocket = -1;
        }

    private:
        int mSocket = -1;
    };

    // Everything a place's way needs to know of the screens, drawn here.
    struct Screens
    {
        Look splash;
        Look mainMenu;
        Box versusItem;
        Box campaignItem;
        Box exitItem;
        Look exitPopup;
        Look versusMenu;
        Box newVersusItem;
        Box loadVersusItem;
        Box connectItem;
        Look chooser;
        Box skirmishItem;
        Box computerButton;
        Box remoteButton;
        Box startButton;
        Look loadVersus;
        Box firstVersusRow;
        Look refusedPopup;
        Look join;
        Box addressField;
        Look notConnectedPopup;
        Look campaignMenu;
        Box newCampaignItem;
        Box loadCampaignItem;
        Look loadCampaign;
        Box firstCampaignRow;
        Look newCampaign;
        Box newCampaignOk;
        Look campaignMap;
        Box firstFlag;
        Look briefing;
        Look exitCampaignPopup;
        Look battle;
        Look battleTurn;
        Look pauseMenu;
        Box saveItem;
        Box quitItem;
        Look saveTable;
        Box newSaveRow;
        Look saveCompletePopup;
        Look abandonPopup;
        Look waitingPopup;
        Look disconnectedPopup;
        Look sizeMenu;
        Box smallItem;
        Look editor;
    };
}

// The screens that a part's ways pass, drawn here before its places run
// (the main menu and the popups of the front always are).
enum Drawing
{
    DRAW_VERSUS = 1,
    DRAW_SPLASH_AND_EDITOR = 2,
    DRAW_CAMPAIGN_MENUS = 4,
    DRAW_CAMPAIGN_MAP = 8,
    DRAW_BATTLE = 16
};

// The places are run in parts, each of which a CTest entry of its own runs.
struct Part
{
    const char* name;
    std::vector<std::string> places;
    int drawings;
};

void PrintTo(const Part& part, std::ostream* out)
{
    *out << part.name;
}

class QuitPlacesTest : public ::testing::TestWithParam<Part>
{
public:
    // Every place, its way through the screens as drawn into s.
    static std::vector<Place> MakePlaces(const Screens& s);

protected:
    static void SetUpTestSuite()
    {
        msFolder = new std::string(MakeGameFolder("quit-places-here", GAME_PROGRAM));
        msWorkingFolder = new ScopedWorkingFolder(*msFolder);
        ASSERT_TRUE(ScreenServices::StartAll(ScreenServices::WITH_CARDS));
        ASSERT_TRUE(InProcessDisplay::GetInput().MouseMove(REST_X, REST_Y));
        msDriver = new GuiDriver();
        msDriver->Attach();
    }

    static void TearDownTestSuite()
    {
        delete msDriver;
        msDriver = nullptr;
        ScreenServices::StopAll();
        delete msWorkingFolder;
        msWorkingFolder = nullptr;
        delete msFolder;
        msFolder = nullptr;
    }

    static GroupWidget* TopLevel() { return Gui::GetSingleton()->GetTopLevelGroupWidget(); }

    static void Clear()
    {
        TopLevel()->RemoveAllChildren();
        msDriver->RunFrames(2);
    }

    // Shows the screen here until it has settled and keeps its picture; the
    // screen stays until Clear().
    static Picture Draw(Widget* screen, const std::string& name, int frames = 3)
    {
        if (screen)
            TopLevel()->AddChild(screen);
        msDriver->RunFrames(frames);
        return msDriver->Shoot("quit-places-reference-" + name);
    }

    static Look DrawPopup(const std::string& text, const std::vector<std::string>& answers, const std::string& name)
    {
        std::vector<PopupWidget::Item> items;
        for (const std::string& answer : answers)
            items.emplace_back(answer, static_cast<int>(items.size()), 0);
        PopupWidget* popup = new PopupWidget(text, items, nullptr);
        Look look{Picture(), BoxOf(popup)};
        look.picture = Draw(popup, name);
        Clear();
        return look;
    }

    // The main menu and the popups that every part meets.
    static void DrawFront(Screens& s)
    {
        Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND);
        MainMenuScreen* mainMenu = new MainMenuScreen();
        s.mainMenu.box = BoxOf(mainMenu->GetMenuGroup());
        s.versusItem = BoxOf(mainMenu->GetMenu()->GetItemWidget(MainMenuScreen::VERSUS_ID));
        s.campaignItem = BoxOf(mainMenu->GetMenu()->GetItemWidget(MainMenuScreen::CAMPAIGN_ID));
        s.exitItem = BoxOf(mainMenu->GetMenu()->GetItemWidget(MainMenuScreen::EXIT_ID));
        s.mainMenu.picture = Draw(mainMenu, "main-menu");
        Clear();
        s.exitPopup = DrawPopup("Exit game?", {"Yes", "No"}, "exit");
        s.refusedPopup = DrawPopup("The saved game could not be loaded.", {"Ok"}, "refused");
    }

    static void DrawVersus(Screens& s)
    {
        Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND);
        VersusMenuScreen* versusMenu = new VersusMenuScreen();
        s.versusMenu.box = BoxOf(versusMenu->GetMenu());
        s.newVersusItem = BoxOf(versusMenu->GetMenu()->GetItemWidget(VersusMenuScreen::NEW_VERSUS_ID));
        s.loadVersusItem = BoxOf(versusMenu->GetMenu()->GetItemWidget(VersusMenuScreen::LOAD_VERSUS_ID));
        s.connectItem = BoxOf(versusMenu->GetMenu()->GetItemWidget(VersusMenuScreen::CONNECT_ID));
        s.versusMenu.picture = Draw(versusMenu, "versus-menu");
        Clear();

        ChooseVersusMapScreen* chooser = new ChooseVersusMapScreen(false);
        int skirmish = 0;
        for (int row = 0; row < chooser->GetRowCount(); ++row)
        {
            if (chooser->GetMission(row)->GetName() == "Skirmish")
                skirmish = row;
        }
        s.chooser.box = BoxOf(chooser->GetMissionMenu());
        s.skirmishItem = BoxOf(chooser->GetMissionMenu()->GetItemWidget(skirmish));
        // The opponent's buttons in their order: computer, remote, hotseat.
        s.computerButton = BoxOf(chooser->GetOpponentGroup()->GetChild(0));
        s.remoteButton = BoxOf(chooser->GetOpponentGroup()->GetChild(1));
        s.startButton = BoxOf(chooser->GetStartButton());
        s.chooser.picture = Draw(chooser, "chooser");
        Clear();

        LoadVersusScreen* loadVersus = new LoadVersusScreen();
        s.loadVersus.box = BoxOf(loadVersus->GetSaveLoadWidget());
        s.firstVersusRow = BoxOf(loadVersus->GetSaveLoadWidget()->GetVisibleRowWidgets(0).button);
        s.loadVersus.picture = Draw(loadVersus, "load-versus");
        Clear();

        ConnectScreen2* join = new ConnectScreen2();
        s.join.box = BoxOf(join->GetConnectButton());
        s.addressField = BoxOf(join->GetAddressField());
        s.join.picture = Draw(join, "join");
        Clear();
        s.notConnectedPopup = DrawPopup("Could not connect to host.", {"Ok"}, "not-connected");
    }

    // The splash screen, and the way into the map editor that follows it
    // when the program is started for it.
    static void DrawSplashAndEditor(Screens& s)
    {
        // Once faded in, the upper hills, which no star crosses and which
        // stand apart from the black of a screen not yet drawn.
        Gui::GetSingleton()->HideMenuScene();
        s.splash = Look{Draw(new SplashScreen(nullptr), "splash", 60), Box{0, 530, 1024, 90}};
        Clear();
        Gui::GetSingleton()->ShowMousePointer(true);

        Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND);
        NewMapScreen* sizes = new NewMapScreen();
        s.sizeMenu.box = BoxOf(sizes->GetMenu());
        s.smallItem = BoxOf(sizes->GetMenu()->GetItemWidget(NewMapScreen::SMALL_ID));
        s.sizeMenu.picture = Draw(sizes, "size-menu");
        sizes->TextMenuWidget_Activated(NewMapScreen::SMALL_ID);
        GameViewStates::Editor* editor = nullptr;
        ASSERT_TRUE(msDriver->RunFramesUntil(
            [&] {
                GameView* view = FindScreen<GameView>();
                editor = view && view->IsWipeComplete() ? dynamic_cast<GameViewStates::Editor*>(view->GetState())
                                                        : nullptr;
                return editor != nullptr;
            },
            60000));
        s.editor.box = BoxOf(editor->GetToolBar());
        s.editor.picture = Draw(nullptr, "editor", 30);
        Clear();
    }

    static void DrawCampaignMenus(Screens& s)
    {
        Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND);
        CampaignMenuScreen* campaignMenu = new CampaignMenuScreen();
        s.campaignMenu.box = BoxOf(campaignMenu->GetMenu());
        s.newCampaignItem = BoxOf(campaignMenu->GetMenu()->GetItemWidget(CampaignMenuScreen::NEW_CAMPAIGN_ID));
        s.loadCampaignItem = BoxOf(campaignMenu->GetMenu()->GetItemWidget(CampaignMenuScreen::LOAD_CAMPAIGN_ID));
        s.campaignMenu.picture = Draw(campaignMenu, "campaign-menu");
        Clear();

        LoadCampaignScreen* loadCampaign = new LoadCampaignScreen();
        s.loadCampaign.box = BoxOf(loadCampaign->GetSaveLoadWidget());
        s.firstCampaignRow = BoxOf(loadCampaign->GetSaveLoadWidget()->GetVisibleRowWidgets(0).button);
        s.loadCampaign.picture = Draw(loadCampaign, "load-campaign");
        Clear();

        StartNewCampaignScreen* letter = new StartNewCampaignScreen();
        s.newCampaign.box =
            Box{letter->GetX(), letter->GetY(), letter->GetSizeX(), letter->GetNameField()->GetY() - letter->GetY()};
        s.newCampaignOk = BoxOf(letter->GetOkButton());
        s.newCampaign.picture = Draw(letter, "new-campaign");
        Clear();
    }

    // What a part's places need.
    static void DrawScreens(int drawings, Screens& s)
    {
        DrawFront(s);
        if (drawings & DRAW_VERSUS)
            DrawVersus(s);
        if (drawings & DRAW_SPLASH_AND_EDITOR)
            DrawSplashAndEditor(s);
        if (drawings & DRAW_CAMPAIGN_MENUS)
            DrawCampaignMenus(s);
        if (drawings & DRAW_CAMPAIGN_MAP)
            DrawCampaign(s);
        if (drawings & DRAW_BATTLE)
        {
            DrawBattle(s);
            s.saveCompletePopup = DrawPopup("Save complete.", {"Ok"}, "save-complete");
            s.abandonPopup = DrawPopup("Abandon mission?", {"Yes", "No"}, "abandon");
            s.waitingPopup = DrawPopup("Waiting for connection...", {"Cancel"}, "waiting");
            s.disconnectedPopup = DrawPopup("The other player has disconnected.", {"OK"}, "disconnected");
        }
    }

    // A new commander's map, as "Ok" on the letter opens it, and the first
    // mission's briefing.
    static void DrawCampaign(Screens& s)
    {
        Gui::GetSingleton()->HideMenuScene();
        std::unique_ptr<CampaignProgress> progress(CampaignProgress::StartNew("Ada"));
        progress->AddCard(CardFactory::GetSingleton()->CreateCard(StartNewCampaignScreen::STARTING_CARD));
        CampaignView* view = new CampaignView(progress.get());
        view->ChooseMission();
        s.campaignMap.box = BoxOf(view->GetRankFrame());
        s.campaignMap.picture = Draw(view, "campaign-map", 10);
        ASSERT_FALSE(view->GetMissionFlags().empty());
        s.firstFlag = BoxOf(view->GetMissionFlags()[0]);
        const Box flag = Middle(s.firstFlag);
        msDriver->ClickAt(flag.x, flag.y);
        msDriver->MovePointer(REST_X, REST_Y);
        auto* choosing = dynamic_cast<CampaignViewStates::ChooseMission*>(view->GetState());
        ASSERT_TRUE(choosing && choosing->IsBriefingShown());
        s.briefing.box = BoxOf(choosing->GetTitle());
        s.briefing.picture = Draw(nullptr, "briefing", 10);
        Clear();
        s.exitCampaignPopup = DrawPopup("Exit campaign?", {"Yes", "No"}, "exit-campaign");
    }

    // A match against the computer at rest in the allies' first turn, its
    // pause menu and its save table.
    static void DrawBattle(Screens& s)
    {
        Gui::GetSingleton()->HideMenuScene();
        GameView* view =
            new GameView(LoadShippedVersusMission("skirmish", Player::TYPE_LOCAL_USER, Player::TYPE_CPU), true);
        SideBarWidget* sideBar = view->GetSideBarWidget();
        ASSERT_TRUE(msDriver->RunFramesUntil(
            [&] {
                return view->IsWipeComplete() && view->GetCamera()->IsAtDest() &&
                       sideBar->GetSlideProgress() >= 1.0f &&
                       dynamic_cast<GameViewStates::TurnInProgress*>(view->GetState()) &&
                       !sideBar->GetEndTurnButton()->IsDisabled();
            },
            60000));
        const Picture battle = Draw(nullptr, "battle");
        // Lit only while the side played here may end its turn; the menu
        // button, whenever the match may be paused.
        s.battleTurn = Look{battle, BoxOf(sideBar->GetEndTurnButton())};
        s.battle = Look{battle, BoxOf(sideBar->GetMenuButton())};

        view->SetState(new GameViewStates::PauseMenu(view, false));
        GameViewStates::PauseMenu* pause = nullptr;
        ASSERT_TRUE(msDriver->RunFramesUntil(
            [&] { return (pause = dynamic_cast<GameViewStates::PauseMenu*>(view->GetState())) != nullptr; }));
        s.pauseMenu.box = BoxOf(pause->GetMenu());
        s.saveItem = BoxOf(pause->GetMenu()->GetItemWidget(GameViewStates::PauseMenu::SAVE_ID));
        s.quitItem = BoxOf(pause->GetMenu()->GetItemWidget(GameViewStates::PauseMenu::QUIT_ID));
        s.pauseMenu.picture = Draw(nullptr, "pause-menu");

        view->SetState(new GameViewStates::SaveInGame(view));
        const SaveLoadWidget* table = nullptr;
        ASSERT_TRUE(msDriver->RunFramesUntil([&] {
            if (auto* save = dynamic_cast<GameViewStates::SaveInGame*>(view->GetState()))
                table = CollectWidgets<SaveLoadWidget>(save).empty() ? nullptr
                                                                      : CollectWidgets<SaveLoadWidget>(save)[0];
            return table != nullptr;
        }));
        s.saveTable.box = BoxOf(table);
        s.newSaveRow = BoxOf(table->GetVisibleRowWidgets(0).button);
        s.saveTable.picture = Draw(nullptr, "save-table");
        Clear();
    }

    static std::string* msFolder;
    static ScopedWorkingFolder* msWorkingFolder;
    static GuiDriver* msDriver;
};

std::string* QuitPlacesTest::msFolder = nullptr;
ScopedWorkingFolder* QuitPlacesTest::msWorkingFolder = nullptr;
GuiDriver* QuitPlacesTest::msDriver = nullptr;

namespace
{
    using Act = std::function<bool(ScreenProgram&)>;

    // The screens live as long as the test, so a step keeps only their
    // address.
    Step See(const std::string& screen, const Look& look, Act act = nullptr, double share = 0.97)
    {
        const Look* seen = &look;
        return Step{screen, look.box, [seen, share](const Picture& shot) { return Shows(shot, *seen, share); }, act};
    }

    Act Click(const std::vector<Box>& boxes)
    {
        return [boxes](ScreenProgram& program) {
            for (const Box& box : boxes)
            {
                if (!ClickAt(program, box))
                    return false;
            }
            return true;
        };
    }

    Act Press(const std::string& key)
    {
        return [key](ScreenProgram& program) { return program.GetInput().Key(key); };
    }

    // Clicks the field, types, presses Enter.
    Act Enter(const Box& field, const std::string& text)
    {
        return [field, text](ScreenProgram& program) {
            return ClickAt(program, field) && program.GetInput().Type(text) && program.GetInput().Key("Return");
        };
    }

    // The way so far, what the player does at its last screen, and the
    // screens that follow.
    std::vector<Step> Then(std::vector<Step> way, const Act& act, const std::vector<Step>& more)
    {
        way.back().act = act;
        way.insert(way.end(), more.begin(), more.end());
        return way;
    }

    void WriteDamagedSave(const std::string& folder, const std::string& kind)
    {
        TestPaths::WriteWholeFile(folder + "/data/savegames/" + kind + "/game-0.sav", "not a save");
    }
}

std::vector<Place> QuitPlacesTest::MakePlaces(const Screens& s)
{
    const std::vector<Step> mainMenu = {See("main menu", s.mainMenu)};
    const std::vector<Step> versusMenu = Then(mainMenu, Click({s.versusItem}), {See("versus menu", s.versusMenu)});
    const std::vector<Step> chooser = Then(versusMenu, Click({s.newVersusItem}), {See("chooser", s.chooser)});
    const std::vector<Step> battle = Then(chooser, Click({s.skirmishItem, s.computerButton, s.startButton}),
                                          {See("battle", s.battleTurn)});
    const std::vector<Step> pauseMenu = Then(battle, Press("Escape"), {See("pause menu", s.pauseMenu)});
    const std::vector<Step> saveTable = Then(pauseMenu, Click({s.saveItem}), {See("save table", s.saveTable)});
    const std::vector<Step> hostWaiting = Then(chooser, Click({s.skirmishItem, s.remoteButton, s.startButton}),
                                               {See("Waiting for connection...", s.waitingPopup)});
    const std::vector<Step> loadVersus =
        Then(versusMenu, Click({s.loadVersusItem}), {See("load versus", s.loadVersus)});
    const std::vector<Step> join = Then(versusMenu, Click({s.connectItem}), {See("join", s.join)});
    const std::vector<Step> campaignMenu =
        Then(mainMenu, Click({s.campaignItem}), {See("campaign menu", s.campaignMenu)});
    const std::vector<Step> loadCampaign =
        Then(campaignMenu, Click({s.loadCampaignItem}), {See("load campaign", s.loadCampaign)});
    const std::vector<Step> newCampaign =
        Then(campaignMenu, Click({s.newCampaignItem}), {See("new campaign", s.newCampaign)});
    const Box okButton = s.newCampaignOk;
    const std::vector<Step> campaignMap = Then(
        newCampaign,
        [okButton](ScreenProgram& program) { return program.GetInput().Type("Ada") && ClickAt(program, okButton); },
        {See("campaign map", s.campaignMap)});
    const std::vector<Step> sizeMenu = {See("size menu", s.sizeMenu)};

    const auto damagedSave = [](const std::string& kind) {
        return [kind](const std::string& folder) { WriteDamagedSave(folder, kind); };
    };
    // The other computer of the host's match: it connects, and goes away
    // once the match has started.
    auto guest = std::make_shared<Guest>();
    const Act arrive = [guest](ScreenProgram&) { return guest->Connect(); };
    const Act leave = [guest](ScreenProgram&) {
        guest->Leave();
        return true;
    };

    return {
        {"splash", BY_SIGNAL, {}, nullptr, {See("splash", s.splash)}, false, true},
        {"main_menu", BY_CLOSING_THE_WINDOW, {}, nullptr, mainMenu},
        {"exit_popup", BY_SIGNAL, {}, nullptr, Then(mainMenu, Click({s.exitItem}), {See("Exit game?", s.exitPopup)})},
        {"versus_menu", BY_SIGNAL, {}, nullptr, versusMenu},
        {"chooser", BY_CLOSING_THE_WINDOW, {}, nullptr, chooser},
        {"load_versus", BY_SIGNAL, {}, nullptr, loadVersus},
        {"load_versus_refused", BY_CLOSING_THE_WINDOW, {}, damagedSave("versus"),
         Then(loadVersus, Click({s.firstVersusRow}), {See("refused", s.refusedPopup)})},
        {"join", BY_SIGNAL, {}, nullptr, join},
        // Nobody listens on the port here.
        {"join_not_connected", BY_SIGNAL, {}, nullptr,
         Then(join, Enter(s.addressField, "127.0.0.1"), {See("Could not connect to host.", s.notConnectedPopup)}),
         true},
        {"campaign_menu", BY_CLOSING_THE_WINDOW, {}, nullptr, campaignMenu},
        {"load_campaign", BY_SIGNAL, {}, nullptr, loadCampaign},
        {"load_campaign_refused", BY_SIGNAL, {}, damagedSave("campaign"),
         Then(loadCampaign, Click({s.firstCampaignRow}), {See("refused", s.refusedPopup)})},
        {"new_campaign", BY_SIGNAL, {}, nullptr, newCampaign},
        {"campaign_map", BY_CLOSING_THE_WINDOW, {}, nullptr, campaignMap},
        {"briefing", BY_SIGNAL, {}, nullptr, Then(campaignMap, Click({s.firstFlag}), {See("briefing", s.briefing)})},
        {"exit_campaign_popup", BY_CLOSING_THE_WINDOW, {}, nullptr,
         Then(campaignMap, Press("Escape"), {See("Exit campaign?", s.exitCampaignPopup)})},
        {"battle", BY_CLOSING_THE_WINDOW, {}, nullptr, battle},
        {"pause_menu", BY_SIGNAL, {}, nullptr, pauseMenu},
        {"save_table", BY_SIGNAL, {}, nullptr, saveTable},
        {"save_complete_popup", BY_CLOSING_THE_WINDOW, {}, nullptr,
         Then(saveTable, Enter(s.newSaveRow, "Kept"), {See("Save complete.", s.saveCompletePopup)})},
        {"abandon_popup", BY_SIGNAL, {}, nullptr,
         Then(pauseMenu, Click({s.quitItem}), {See("Abandon mission?", s.abandonPopup)})},
        {"host_waiting_popup", BY_CLOSING_THE_WINDOW, {}, nullptr, hostWaiting, true},
        {"host_disconnected_popup", BY_SIGNAL, {}, nullptr,
         Then(Then(hostWaiting, arrive, {See("battle", s.battle)}), leave,
              {See("The other player has disconnected.", s.disconnectedPopup)}),
         true},
        {"new_map_sizes", BY_SIGNAL, {"--map-editor"}, nullptr, sizeMenu},
        {"editor", BY_CLOSING_THE_WINDOW, {"--map-editor"}, nullptr,
         Then(sizeMenu, Click({s.smallItem}), {See("editor", s.editor)})},
    };
}

namespace
{
    using Clock = std::chrono::steady_clock;

    // One place's program and how far along its way it is.
    struct PlaceRun
    {
        const Place* place = nullptr;
        std::unique_ptr<GamePortLock> portLock;
        std::unique_ptr<ScreenProgram> program;
        size_t step = 0;
        bool quitting = false;
        bool done = false;
        std::string failure;
        Clock::time_point started;
        Clock::time_point deadline;
        Clock::time_point ended;
        Clock::time_point pointerRested;
        bool pointerNudged = false;
    };

    void Start(PlaceRun& run)
    {
        const Place& place = *run.place;
        const std::string folder = MakeGameFolder("quit-places-" + place.name, GAME_PROGRAM);
        if (place.prepare)
            place.prepare(folder);
        run.started = Clock::now();
        run.deadline = run.started + std::chrono::milliseconds(STEP_DEADLINE_MS);
        run.program.reset(new ScreenProgram({folder + "/corvellan", place.arguments, {}, ""}));
        if (!run.program->IsStarted())
            run.failure = "the program did not start";
    }

    bool HoldPortIfUsed(PlaceRun& run)
    {
        if (!run.place->usesPort)
            return true;
        if (!run.portLock)
            run.portLock.reset(new GamePortLock());
        return run.portLock->TryHold();
    }

    // The program takes the pointer to be in the middle of its window until
    // the pointer moves, and lights up what it rests on there: while a
    // screen is awaited, the pointer is moved in its corner now and then, a
    // pixel either way, so that the program sees it move.
    void RestPointer(PlaceRun& run)
    {
        const Clock::time_point now = Clock::now();
        if (now - run.pointerRested < std::chrono::seconds(1))
            return;
        run.pointerRested = now;
        run.pointerNudged = !run.pointerNudged;
        run.program->GetInput().MouseMove(REST_X - (run.pointerNudged ? 1 : 0), REST_Y);
    }

    void Quit(PlaceRun& run)
    {
        if (run.place->quit == BY_SIGNAL)
            run.program->Terminate();
        else if (!CloseWindow(run.program->GetServer().GetDisplay(), "Corvellan"))
            run.failure = "no window to close";
        run.quitting = true;
        run.deadline = Clock::now() + std::chrono::milliseconds(EXIT_DEADLINE_MS);
    }

    void End(PlaceRun& run)
    {
        run.done = true;
        run.ended = Clock::now();
        // A program that failed may still hold the port: it ends before the
        // next one may have it.
        if (run.portLock && run.program && run.program->IsRunning())
        {
            run.program->Kill();
            run.program->WaitForExit(EXIT_DEADLINE_MS);
        }
        run.portLock.reset();
    }

    // One look at the program: the next step when it shows what the way
    // expects, the quit at the place itself, the end once it has exited.
    void Advance(PlaceRun& run)
    {
        if (run.done)
            return;
        if (!run.failure.empty() || Clock::now() > run.deadline)
        {
            if (run.failure.empty())
            {
                run.failure = run.quitting ? "still runs after the quit"
                                           : "no " + run.place->steps[run.step].screen + " in time";
            }
            if (run.program)
                run.program->TakeScreenshot().SavePng(ScreenshotPath("quit-places-" + run.place->name + "-failed"));
            End(run);
            return;
        }
        if (run.quitting)
        {
            if (run.program->WaitForExit(0))
                End(run);
            return;
        }
        const Step& step = run.place->steps[run.step];
        if (!step.shows(run.program->TakeScreenshot(step.part.x, step.part.y, step.part.w, step.part.h)))
        {
            RestPointer(run);
            return;
        }
        if (!step.act)
        {
            run.program->TakeScreenshot().SavePng(ScreenshotPath("quit-places-" + run.place->name));
            Quit(run);
            return;
        }
        if (!step.act(*run.program))
            run.failure = "the input at " + step.screen + " failed";
        ++run.step;
        run.deadline = Clock::now() + std::chrono::milliseconds(STEP_DEADLINE_MS);
    }

    std::string Describe(const PlaceRun& run)
    {
        const long seconds =
            static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(run.ended - run.started).count());
        std::ostringstream line;
        line << run.place->name << ": " << (run.place->quit == BY_SIGNAL ? "SIGTERM" : "window closed") << ", ";
        if (run.failure.empty())
            line << "status " << run.program->GetExitStatus();
        else
            line << run.failure;
        line << " (" << seconds / 1000 << "." << seconds % 1000 / 100 << " s)";
        return line.str();
    }
}

TEST_P(QuitPlacesTest, EveryPlaceQuitsWithStatusZeroAndNoErrorOutput)
{
    ASSERT_NE(nullptr, msDriver);
    const Clock::time_point drawing = Clock::now();
    const std::unique_ptr<Screens> screens(new Screens());
    DrawScreens(GetParam().drawings, *screens);
    ASSERT_FALSE(HasFailure());
    std::printf("screens drawn in %.1f s\n",
                std::chrono::duration<double>(Clock::now() - drawing).count());
    const std::vector<Place> all = MakePlaces(*screens);
    std::vector<PlaceRun> runs;
    for (const std::string& name : GetParam().places)
    {
        PlaceRun run;
        for (const Place& place : all)
        {
            if (place.name == name)
                run.place = &place;
        }
        ASSERT_NE(nullptr, run.place) << name;
        runs.push_back(std::move(run));
    }

    // At most two programs at a time, one started at each look: a new one starts as
    // soon as one has ended, in their order, except that one that uses the
    // game's port waits for its lock (held by another place here, or by
    // another test on the machine) while the places after it go first, and
    // nothing starts beside a fleeting place.
    const bool finished = WaitUntil(
        [&] {
            size_t running = 0;
            bool watching = false;
            for (const PlaceRun& run : runs)
            {
                running += run.program && !run.done ? 1 : 0;
                watching = watching || (run.program && !run.done && run.place->fleeting);
            }
            bool started = false;
            bool allDone = true;
            for (PlaceRun& run : runs)
            {
                if (!run.program && !started && !watching && running < PROGRAMS_AT_ONCE &&
                    (!run.place->fleeting || running == 0) && HoldPortIfUsed(run))
                {
                    Start(run);
                    ++running;
                    started = true;
                    watching = run.place->fleeting;
                }
                if (run.program)
                    Advance(run);
                allDone = allDone && run.done;
            }
            return allDone;
        },
        static_cast<int>(runs.size()) * (STEP_DEADLINE_MS + EXIT_DEADLINE_MS), LOOK_EVERY_MS);
    ASSERT_TRUE(finished);

    std::string table;
    for (const PlaceRun& run : runs)
    {
        table += Describe(run) + "\n";
        EXPECT_EQ("", run.failure) << run.place->name;
        if (run.failure.empty())
        {
            EXPECT_EQ(0, run.program->GetExitStatus()) << run.place->name;
            EXPECT_EQ("", run.program->GetErrorOutput()) << run.place->name;
        }
    }
    std::printf("%s", table.c_str());
}

// Each part takes well under two minutes on a two-core machine beside
// another test: every place starts the program, and all but the map
// editor's go through its splash, so a part holds three or four places
// (five when two of them are the editor's, which start without it), and
// two or three of those that play a battle.
const std::vector<Part> PARTS = {
        Part{"menus", {"splash", "main_menu", "exit_popup", "new_map_sizes", "editor"}, DRAW_SPLASH_AND_EDITOR},
        Part{"versus", {"versus_menu", "chooser", "load_versus"}, DRAW_VERSUS},
        Part{"versus_join", {"load_versus_refused", "join", "join_not_connected"}, DRAW_VERSUS},
        Part{"campaign", {"campaign_menu", "load_campaign", "load_campaign_refused", "new_campaign"},
             DRAW_CAMPAIGN_MENUS},
        Part{"campaign_map", {"campaign_map", "briefing", "exit_campaign_popup"},
             DRAW_CAMPAIGN_MENUS | DRAW_CAMPAIGN_MAP},
        Part{"battle", {"battle", "pause_menu"}, DRAW_VERSUS | DRAW_BATTLE},
        Part{"battle_save", {"save_table", "save_complete_popup"}, DRAW_VERSUS | DRAW_BATTLE},
        Part{"battle_host", {"abandon_popup", "host_waiting_popup", "host_disconnected_popup"},
             DRAW_VERSUS | DRAW_BATTLE}};

INSTANTIATE_TEST_SUITE_P(Places, QuitPlacesTest, ::testing::ValuesIn(PARTS),
                         [](const ::testing::TestParamInfo<Part>& info) { return std::string(info.param.name); });

// A place left out of the parts would never be run.
TEST(QuitPlacesPartsTest, EveryPlaceIsInExactlyOnePart)
{
    std::multiset<std::string> inParts;
    for (const Part& part : PARTS)
        inParts.insert(part.places.begin(), part.places.end());
    const Screens screens{};
    std::multiset<std::string> places;
    for (const Place& place : QuitPlacesTest::MakePlaces(screens))
        places.insert(place.name);
    EXPECT_EQ(places, inParts);
}
