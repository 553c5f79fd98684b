/*
 * Walks the game's menus with real clicks and keys sent through PlayDriver, and after each step
 * waits a bounded number of frames for the screen it should reach. Each public walk is a chain of
 * small helpers. FromMainMenu gets to the main menu, through BackToMainMenu if need be, and clicks
 * an item. Opened waits for a screen type and lets it settle. ChooseMenuItem clicks a button by
 * its text. A helper that does not get there has most often logged the problem already, so the
 * walk only returns false. The static tests OnMainMenu, OnCampaignMap and InBattle read the widget
 * tree alone and serve as conditions for FramesUntil; BackToMainMenu alone sets mLostItsWay.
 */
#include "menu_walks.h"

#include "play_driver.h"

#include "campaign_view/campaign_view.h"
#include "campaign_view/mission_flag.h"
#include "campaign_view/states/choose_mission.h"
#include "frontend/campaign_menu_screen.h"
#include "frontend/choose_versus_map_screen.h"
#include "frontend/credits_screen.h"
#include "frontend/deck_builder_screen.h"
#include "frontend/load_screen.h"
#include "frontend/main_menu_screen.h"
#include "frontend/save_load_widget.h"
#include "frontend/settings_screen.h"
#include "frontend/start_new_campaign_screen.h"
#include "frontend/versus_menu_screen.h"
#include "game_view/game_view.h"
#include "game_view/states/mission_score.h"
#include "game_view/states/pause_menu.h"
#include "gui/gui.h"
#include "gui/widgets/button_group_widget.h"
#include "gui/widgets/check_box_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/horizontal_slider_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "support/screen/widget_search.h"

#include <algorithm>

namespace
{
    // Frames a screen takes to come up and settle (fades, wipes): a click
    // during a wipe may be passed over.
    const int SETTLE_FRAMES = 20;
    // The longest wait for a menu screen or state: 600 frames at PlayDriver's fixed step of 1/60 s
    // are ten seconds of game time.
    const int SCREEN_FRAMES = 600;
    // Loading or starting a battle builds the whole board first.
    const int BATTLE_FRAMES = 1200;
    // Rounds that BackToMainMenu makes before it gives up. Each round is one action and up to 40
    // frames of waiting; after the last round it puts up a new main menu.
    const int BACK_TRIES = 16;

    // Most new campaigns take the name that opens every mission, so that
    // the session reaches missions far into the campaign; the others start
    // at the first.
    const char* const UNLOCK_NAME = "Vastrim";
    // NewCampaign picks one of these three uniformly (Pick(3) draws 0 to 2) when the 80 in 100
    // draw for UNLOCK_NAME fails.
    const char* const OTHER_NAMES[] = {"Ada", "Brant", "Corin"};

    // True while a screen of type T is in the widget tree; it serves as a condition that
    // FramesUntil polls.
    template <typename T>
    bool Shown()
    {
        return FindScreen<T>() != nullptr;
    }

    // The campaign view's mission-choosing state. It is null when there is no campaign view, when
    // the view has a pending state, or when its current state is another one.
    CampaignViewStates::ChooseMission* Choosing()
    {
        CampaignView* view = FindScreen<CampaignView>();
        return view && !view->GetPendingState() ? dynamic_cast<CampaignViewStates::ChooseMission*>(view->GetState())
                                                : nullptr;
    }
}

// Polls Shown<T> once a frame for up to SCREEN_FRAMES, then runs SETTLE_FRAMES more so that the
// caller's next click does not fall in a fade. The caller's problem text names the step that
// failed.
template <typename T>
bool MenuWalks::Opened(const std::string& problem)
{
    if (!mDriver.FramesUntil(Shown<T>, SCREEN_FRAMES))
    {
        mDriver.Problem(problem);
        return false;
    }
    mDriver.Frames(SETTLE_FRAMES);
    return true;
}

// A main menu under a popup does not count, so BackToMainMenu goes on and answers the popup first.
bool MenuWalks::OnMainMenu()
{
    return Shown<MainMenuScreen>() && !FindPopup();
}

// As for the main menu: the mission-choosing state under a popup is not yet the map.
bool MenuWalks::OnCampaignMap()
{
    return Choosing() != nullptr && !FindPopup();
}

bool MenuWalks::InBattle()
{
    return Shown<GameView>();
}

// Up to 3000 frames, fifty seconds of game time, for the start-up splash to give way.
bool MenuWalks::WaitForMainMenu()
{
    if (!mDriver.FramesUntil(OnMainMenu, 3000))
    {
        mDriver.Problem("the splash screen did not give way to the main menu");
        return false;
    }
    mDriver.Frames(SETTLE_FRAMES);
    return true;
}

// Clicks the first visible, enabled button whose text (or tooltip, see ButtonText) equals item. It
// returns false when no such button shows or its click was not seen.
bool MenuWalks::ChooseMenuItem(const std::string& item)
{
    if (!mDriver.ClickButton(item))
    {
        mDriver.Problem("no \"" + item + "\" to click");
        return false;
    }
    return true;
}

// Settles before the click even when already on the main menu, since that menu may only just have
// appeared.
bool MenuWalks::FromMainMenu(const std::string& item)
{
    if (!OnMainMenu() && !BackToMainMenu())
        return false;
    mDriver.Frames(SETTLE_FRAMES);
    return ChooseMenuItem(item);
}

// One action a round, in this order: a popup first, since it stands over everything; then a
// battle, the mission score, the campaign view, and any other screen. Each round then waits up to
// 40 frames for the main menu, so the loop takes at most 16 such rounds.
bool MenuWalks::BackToMainMenu()
{
    // What each try does is not checked by itself: whatever stands in the
    // way is tried again, and a way back that never comes is the problem.
    for (int attempt = 0; attempt < BACK_TRIES; ++attempt)
    {
        if (OnMainMenu())
            return true;
        mDriver.Rest();
        // The text is read first; it decides which answer is given.
        const std::string popupText = mDriver.PopupText();
        if (mDriver.Popup())
        {
            // Never the question that ends the program.
            if (popupText == "Exit game?")
                mDriver.AnswerPopup("No");
            else if (!mDriver.AnswerPopup("Yes") && !mDriver.AnswerPopup("Ok"))
            {
                // A popup with neither Yes nor Ok gets its first visible button, whatever that
                // says, so that no popup stays up round after round.
                std::vector<const ButtonWidget*> answers = mDriver.VisibleButtons(mDriver.Popup());
                if (!answers.empty())
                    mDriver.ClickWidget(answers.front());
            }
        }
        else if (GameView* battle = FindScreen<GameView>())
        {
            // In the pause menu Quit leaves the battle. Otherwise the round clicks Close when a
            // button of that name shows, or else presses Escape, and the next round deals with
            // whatever these brought up.
            if (dynamic_cast<GameViewStates::PauseMenu*>(battle->GetState()))
                mDriver.ClickButton("Quit");
            else if (!mDriver.ClickButton("Close"))
                mDriver.Key("Escape");
            // The computer's turn may have to end before the menu opens.
            mDriver.FramesUntil([] { return FindPopup() || !Shown<GameView>(); }, 120);
        }
        else if (Shown<MissionScore>())
            mDriver.ClickButton("Ok");
        else if (Shown<CampaignView>())
        {
            // On the campaign view Ok, then Cancel, then Escape. A question that Escape raises
            // there is answered by the popup branch in the next round, as LeaveCampaign answers it
            // with Yes.
            if (!mDriver.ClickButton("Ok") && !mDriver.ClickButton("Cancel"))
                mDriver.Key("Escape");
        }
        else if (!mDriver.ClickButton("Back") && !mDriver.ClickButton("Cancel") && !mDriver.ClickButton("Close"))
            mDriver.Key("Escape");
        // The last round's wait may already have reached the menu, hence this check before the
        // last resort below.
        mDriver.FramesUntil(OnMainMenu, 40);
    }
    // The last round's wait may already have reached the menu, hence this check before the last
    // resort below.
    if (OnMainMenu())
        return true;
    // What no player can do: the session cannot find its way back, so it
    // starts over from a new main menu and says so.
    mDriver.Problem("could not find the way back to the main menu; putting up a new one");
    // Reported in the session's record, so a run that needed this is told apart from one that
    // reached everything by input.
    mLostItsWay = true;
    Gui* gui = Gui::GetSingleton();
    // Every screen is taken down and a fresh MainMenuScreen is added in the frontend scene,
    // whatever state the widgets were in.
    gui->GetTopLevelGroupWidget()->RemoveAllChildren();
    gui->ShowMenuScene(MenuScene::SCENE_FRONTEND);
    gui->GetTopLevelGroupWidget()->AddChild(new MainMenuScreen(), GroupWidget::ADD_AT_END);
    if (!mDriver.FramesUntil(OnMainMenu, SCREEN_FRAMES))
    {
        mDriver.Problem("the main menu put up by hand did not show");
        return false;
    }
    return true;
}

bool MenuWalks::StartLesson()
{
    if (!FromMainMenu("Tutorial"))
        return false;
    if (!Opened<ChooseVersusMapScreen>("Tutorial did not open the lessons"))
        return false;
    const ChooseVersusMapScreen* chooser = FindScreen<ChooseVersusMapScreen>();
    // Only rows with text are kept, because the lesson is clicked again by its text through
    // ChooseMenuItem. With five such rows, Pick(5) draws a row from 0 to 4.
    std::vector<const ButtonWidget*> rows;
    for (const ButtonWidget* row : mDriver.VisibleButtons(chooser->GetMissionMenu()))
        if (!PlayDriver::ButtonText(row).empty())
            rows.push_back(row);
    if (rows.empty())
    {
        mDriver.Problem("no lesson to choose");
        return false;
    }
    const std::string lesson = PlayDriver::ButtonText(rows[mDriver.Pick(static_cast<int>(rows.size()))]);
    if (!ChooseMenuItem(lesson) || !ChooseMenuItem("Start"))
        return false;
    // 1200 frames, twenty seconds of game time, because the board is built before the battle
    // screen shows.
    if (!mDriver.FramesUntil(InBattle, BATTLE_FRAMES))
    {
        mDriver.Problem("the lesson \"" + lesson + "\" did not start");
        return false;
    }
    mDriver.Log("lesson " + lesson);
    mDriver.Counts().Count("lessons started");
    // The prefix keeps a lesson apart, in the tally, from a versus map or mission of the same
    // name.
    mDriver.Counts().Mission("lesson " + lesson);
    return true;
}

bool MenuWalks::NewCampaign()
{
    if (!FromMainMenu("Campaign"))
        return false;
    if (!Opened<CampaignMenuScreen>("Campaign did not open the campaign menu"))
        return false;
    if (!ChooseMenuItem("New Campaign"))
        return false;
    if (!Opened<StartNewCampaignScreen>("New Campaign did not open the letter"))
        return false;
    // Chance(80) holds for 80 of the 100 values that Pick(100) can draw.
    const std::string name = mDriver.Chance(80) ? UNLOCK_NAME : OTHER_NAMES[mDriver.Pick(3)];
    mDriver.Type(name);
    // Return in the name field confirms nothing; only "Ok" does.
    if (mDriver.Chance(30))
        mDriver.Key("Return");
    if (!ChooseMenuItem("Ok"))
        return false;
    // Waits for the mission-choosing state, not just the campaign view: StartCampaignMission needs
    // that state.
    if (!mDriver.FramesUntil(OnCampaignMap, SCREEN_FRAMES))
    {
        mDriver.Problem("the new campaign of " + name + " did not open its map");
        return false;
    }
    mDriver.Log("new campaign of " + name);
    mDriver.Counts().Count("campaigns started");
    return true;
}

bool MenuWalks::LoadFromTable(const std::string& what, bool saved)
{
    if (!Opened<LoadScreen>(what + " did not open the load table"))
        return false;
    const SaveLoadWidget* table = FindScreen<LoadScreen>()->GetSaveLoadWidget();
    // Only rows on screen can be clicked. With 12 saves and 8 visible rows, Pick draws from 0 to
    // 7.
    const int rows = std::min(table->GetRowCount(), table->GetVisibleRowCount());
    if (rows == 0)
    {
        // The session's game folder starts with no saves, and it deletes
        // none: an empty table is right only before its first save.
        if (saved)
            mDriver.Problem(what + " showed an empty load table, though the session has saved before");
        else
            mDriver.Log(what + ": nothing saved yet");
        // Its result does not change the answer: Run's BackToMainMenu takes over from wherever
        // this leaves the session.
        ChooseMenuItem("Close");
        return false;
    }
    const int row = mDriver.Pick(rows);
    // The data row is offset by the first visible row, while the widget is indexed on screen. With
    // the first visible row 3 and row 1 drawn, the title comes from row 4 and the click goes to
    // widget 1.
    const std::string title = table->GetRow(table->GetFirstVisibleRow() + row).title;
    const std::string mission = table->GetRow(table->GetFirstVisibleRow() + row).mission;
    // The click on the row is the whole load. The wait below tells whether a battle or the
    // campaign map followed.
    if (!mDriver.ClickWidget(table->GetVisibleRowWidgets(row).button))
        return false;
    if (!WaitForBattleOrCampaign(what + " of \"" + title + "\""))
        return false;
    mDriver.Log(what + " of \"" + title + "\" (" + mission + ")");
    mDriver.Counts().Count("saves loaded");
    // A save may lead to the map or into a battle; only the latter counts as a battle loaded.
    if (InBattle())
        mDriver.Counts().Count("battles loaded");
    return true;
}

bool MenuWalks::WaitForBattleOrCampaign(const std::string& what)
{
    // The wait also ends on a popup, and a popup is a failure whose text goes into the problem.
    // Timing out leaves PopupText with no popup to read.
    if (!mDriver.FramesUntil([] { return InBattle() || OnCampaignMap() || FindPopup(); }, BATTLE_FRAMES) ||
        (!InBattle() && !OnCampaignMap()))
    {
        mDriver.Problem(what + " did not load: " + mDriver.PopupText());
        return false;
    }
    return true;
}

bool MenuWalks::LoadCampaign(bool saved)
{
    if (!FromMainMenu("Campaign"))
        return false;
    if (!Opened<CampaignMenuScreen>("Campaign did not open the campaign menu"))
        return false;
    return ChooseMenuItem("Load Campaign") && LoadFromTable("Load Campaign", saved);
}

bool MenuWalks::StartCampaignMission()
{
    // The map must be in its mission-choosing state, with no popup over it, before a flag is
    // clicked.
    if (!mDriver.FramesUntil(OnCampaignMap, SCREEN_FRAMES))
    {
        mDriver.Problem("the campaign map does not ask for a mission");
        return false;
    }
    mDriver.Frames(SETTLE_FRAMES);
    CampaignView* view = FindScreen<CampaignView>();
    const std::vector<MissionFlag*>& flags = view->GetMissionFlags();
    // The flags are drawn uniformly; an empty list leaves nothing to click.
    if (flags.empty())
    {
        mDriver.Problem("the campaign map has no flag");
        return false;
    }
    // Now and then a briefing is looked at and left first.
    const int looks = mDriver.Chance(20) ? 2 : 1;
    // With two looks, the first briefing is closed by Escape or Cancel, 50 in 100 each, and the
    // second is kept for Start Mission.
    for (int look = 0; look < looks; ++look)
    {
        const MissionFlag* flag = flags[mDriver.Pick(static_cast<int>(flags.size()))];
        // The flag's image is clicked when it has one, else the flag itself. The cast gives both
        // branches of ?: one type.
        mDriver.ClickWidget(flag->GetFlagImage() ? static_cast<const Widget*>(flag->GetFlagImage()) : flag);
        if (!mDriver.FramesUntil([] { return Choosing() && Choosing()->IsBriefingShown(); }, SCREEN_FRAMES))
        {
            mDriver.Problem("a click on a flag showed no briefing");
            return false;
        }
        mDriver.Frames(SETTLE_FRAMES);
        if (look + 1 < looks)
        {
            if (mDriver.Chance(50))
                mDriver.Key("Escape");
            else if (!ChooseMenuItem("Cancel"))
                return false;
            if (!mDriver.FramesUntil([] { return Choosing() && !Choosing()->IsBriefingShown(); }, SCREEN_FRAMES))
            {
                mDriver.Problem("the briefing did not close");
                return false;
            }
            mDriver.Frames(SETTLE_FRAMES);
        }
    }
    // Not null: the wait above has just seen this state with its briefing shown.
    CampaignViewStates::ChooseMission* choosing = Choosing();
    const std::string title = choosing->GetTitle() ? choosing->GetTitle()->GetText() : std::string("?");
    // The cards to take along: each box flipped now and then, Poison Gas
    // (the first card) taken most of the time.
    if (const DeckBuilderScreen* deck = choosing->GetDeckBuilder())
    {
        // The boxes are matched to rows by index, so row 0 is the first card.
        const std::vector<DeckBuilderScreen::VisibleRow>& rows = deck->GetVisibleRows();
        const std::vector<const ButtonWidget*> shown = mDriver.VisibleButtons(deck);
        for (size_t i = 0; i < rows.size(); ++i)
        {
            const CheckBoxWidget* box = rows[i].GetCheckBox();
            // A box not among the visible buttons, hidden or disabled, is left alone.
            if (!box || std::find(shown.begin(), shown.end(), box) == shown.end())
                continue;
            const bool wanted = i == 0 ? mDriver.Chance(85) : mDriver.Chance(40);
            // A click only when the wanted state differs from the box's, so each box ends as
            // drawn.
            if (wanted != box->IsChecked())
                mDriver.ClickWidget(box);
        }
    }
    if (!ChooseMenuItem("Start Mission"))
        return false;
    if (!mDriver.FramesUntil(InBattle, BATTLE_FRAMES))
    {
        // The popup's text, if any, tells why the mission did not start.
        mDriver.Problem("the mission \"" + title + "\" did not start: " + mDriver.PopupText());
        return false;
    }
    mDriver.Log("campaign mission " + title);
    mDriver.Counts().Count("campaign missions started");
    mDriver.Counts().Mission(title);
    return true;
}

// Of the three states of the session, only the map has this way back.
bool MenuWalks::LeaveCampaign()
{
    // Its callers stand on the map, which the battle before led to.
    if (!OnCampaignMap())
        return false;
    // When Chance(50) holds, Escape is pressed without a click. Otherwise the map's quit button is
    // clicked, and Escape follows only when that click was not seen.
    if (mDriver.Chance(50) || !mDriver.ClickWidget(Choosing()->GetQuitButton()))
        mDriver.Key("Escape");
    if (!mDriver.FramesUntil([] { return FindPopup() != nullptr; }, SCREEN_FRAMES))
    {
        mDriver.Problem("leaving the campaign map asked nothing");
        return false;
    }
    // The question must carry a Yes; any other answer leaves the session on the map.
    if (!mDriver.AnswerPopup("Yes"))
    {
        mDriver.Problem("leaving the campaign map asked \"" + mDriver.PopupText() + "\" with no Yes");
        return false;
    }
    if (!mDriver.FramesUntil(OnMainMenu, SCREEN_FRAMES))
    {
        mDriver.Problem("leaving the campaign did not go back to the main menu");
        return false;
    }
    mDriver.Counts().Count("campaign map left");
    return true;
}

bool MenuWalks::NewVersus()
{
    if (!FromMainMenu("Versus"))
        return false;
    if (!Opened<VersusMenuScreen>("Versus did not open the versus menu"))
        return false;
    if (!ChooseMenuItem("New Versus"))
        return false;
    if (!Opened<ChooseVersusMapScreen>("New Versus did not open the map chooser"))
        return false;
    const ChooseVersusMapScreen* chooser = FindScreen<ChooseVersusMapScreen>();
    std::vector<std::string> maps;
    // Only maps with text are kept, since ChooseMenuItem clicks by text.
    for (const ButtonWidget* row : mDriver.VisibleButtons(chooser->GetMissionMenu()))
        if (!PlayDriver::ButtonText(row).empty())
            maps.push_back(PlayDriver::ButtonText(row));
    if (maps.empty())
    {
        mDriver.Problem("no versus map to choose");
        return false;
    }
    const std::string map = maps[mDriver.Pick(static_cast<int>(maps.size()))];
    if (!ChooseMenuItem(map))
        return false;
    // After a map is chosen, the chooser is searched for again rather than trusting the old
    // pointer, and its absence is a problem.
    mDriver.Frames(5);
    chooser = FindScreen<ChooseVersusMapScreen>();
    if (!chooser)
    {
        mDriver.Problem("the map chooser went away when " + map + " was chosen");
        return false;
    }
    // Child 0 or 1 of the side group, drawn evenly.
    const Widget* side = chooser->GetSideGroup()->GetChild(mDriver.Pick(2));
    mDriver.ClickWidget(side);
    // The computer, or a second person at this computer; never the network,
    // which would wait for a guest.
    const bool hotseat = mDriver.Chance(35);
    // Only children 0 and 2 of the opponent group are ever clicked.
    mDriver.ClickWidget(chooser->GetOpponentGroup()->GetChild(hotseat ? 2 : 0));
    // The fog box is clicked in 40 of 100 draws, otherwise left as the screen shows it.
    if (mDriver.Chance(40))
        mDriver.ClickWidget(chooser->GetFogBox());
    if (!ChooseMenuItem("Start"))
        return false;
    if (!mDriver.FramesUntil(InBattle, BATTLE_FRAMES))
    {
        mDriver.Problem("the versus match on " + map + " did not start: " + mDriver.PopupText());
        return false;
    }
    mDriver.Log(std::string("versus match on ") + map + (hotseat ? " (hotseat)" : " (against the computer)"));
    mDriver.Counts().Count(hotseat ? "versus matches hotseat" : "versus matches against the computer");
    mDriver.Counts().Mission("versus " + map);
    return true;
}

bool MenuWalks::LoadVersus(bool saved)
{
    if (!FromMainMenu("Versus"))
        return false;
    if (!Opened<VersusMenuScreen>("Versus did not open the versus menu"))
        return false;
    return ChooseMenuItem("Load Versus") && LoadFromTable("Load Versus", saved);
}

bool MenuWalks::VisitSettingsOrCredits()
{
    // The credits in 30 of 100 draws, the settings in the other 70.
    if (mDriver.Chance(30))
    {
        if (!FromMainMenu("Credits") || !Opened<CreditsScreen>("Credits did not show the credits"))
            return false;
        // Stays on the credits for 60 to 299 frames, since Pick(240) draws 0 to 239.
        mDriver.Frames(60 + mDriver.Pick(240));
        mDriver.Key("Escape");
        mDriver.Counts().Count("credits shown");
        if (!mDriver.FramesUntil(OnMainMenu, SCREEN_FRAMES))
        {
            mDriver.Problem("Escape on the credits did not go back to the main menu");
            return false;
        }
        return true;
    }
    if (!FromMainMenu("Settings") || !Opened<SettingsScreen>("Settings did not show the settings"))
        return false;
    const SettingsScreen* settings = FindScreen<SettingsScreen>();
    // The music and sound sliders only: the game speed stays at its
    // fastest, which keeps the session's battles short.
    const HorizontalSliderWidget* slider = mDriver.Chance(50) ? settings->GetMusicSlider() : settings->GetSoundSlider();
    // The click lands inside the slider, 4 pixels in from each end, at half its height. A slider
    // 100 wide at x 50 takes clicks from x 54 to x 145. max keeps Pick's count positive for a
    // slider 8 wide or less.
    mDriver.Click(slider->GetX() + 4 + mDriver.Pick(std::max(1, slider->GetSizeX() - 8)),
                  slider->GetY() + slider->GetSizeY() / 2);
    const ButtonGroupWidget* difficulty = settings->GetDifficultyGroup();
    // One difficulty button drawn uniformly; with no buttons in the group, none is clicked.
    if (difficulty->GetChildCount() > 0)
        mDriver.ClickWidget(difficulty->GetChild(mDriver.Pick(static_cast<int>(difficulty->GetChildCount()))));
    mDriver.Counts().Count("settings changed in the main menu");
    if (!ChooseMenuItem("Close"))
        return false;
    // A settings file that could not be written is told by a popup: the
    // session's own game folder takes it, so the popup is a problem too.
    if (!mDriver.FramesUntil([] { return OnMainMenu() || FindPopup(); }, SCREEN_FRAMES))
    {
        mDriver.Problem("Close on the settings did not go back to the main menu");
        return false;
    }
    // Back on the main menu with no popup is success; a popup is a problem.
    if (FindPopup())
    {
        mDriver.Problem("closing the settings told \"" + mDriver.PopupText() + "\"");
        return false;
    }
    return true;
}
