/*
 * Builds the main menu and routes its choices. A table pairs each id with a function that makes
 * the next screen, and the constructor lists the entries with text plus Exit. An activated id is
 * either handed with this screen to OpenDestination or, for Exit, shows a Yes/No popup while the
 * menu is disabled and hidden. Yes removes the popup and the menu from the top-level group and
 * quits; No restores the menu.
 */
#include "frontend/main_menu_screen.h"

#include <vector>

#include "audio/audio_sys.h"
#include "frontend/campaign_menu_screen.h"
#include "frontend/choose_versus_map_screen.h"
#include "frontend/credits_screen.h"
#include "frontend/new_map_screen.h"
#include "frontend/screen_destination.h"
#include "frontend/settings_screen.h"
#include "frontend/versus_menu_screen.h"
#include "frontend/widget_test_screen.h"
#include "gui/gui.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "input/keyboard.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

namespace
{
    // Where each id leads. An entry with a text is a line of the menu, in
    // this order; one without is answered but not shown.
    const ScreenDestination DESTINATIONS[] = {
        {"Tutorial", MainMenuScreen::TUTORIAL_ID,
         [] { return static_cast<GroupWidget*>(new ChooseVersusMapScreen(true)); }},
        {"Campaign", MainMenuScreen::CAMPAIGN_ID, [] { return static_cast<GroupWidget*>(new CampaignMenuScreen()); }},
        {"Versus", MainMenuScreen::VERSUS_ID, [] { return static_cast<GroupWidget*>(new VersusMenuScreen()); }},
        {"Settings", MainMenuScreen::SETTINGS_ID, [] { return static_cast<GroupWidget*>(new SettingsScreen()); }},
        {"Credits", MainMenuScreen::CREDITS_ID, [] { return static_cast<GroupWidget*>(new CreditsScreen()); }},
        {nullptr, MainMenuScreen::WIDGET_TEST_ID, [] { return static_cast<GroupWidget*>(new TestScreen()); }},
        {nullptr, MainMenuScreen::NEW_MAP_ID, [] { return static_cast<GroupWidget*>(new NewMapScreen()); }},
    };
}

MainMenuScreen::MainMenuScreen()
    : GroupWidget(0, 0), mMenuGroup(nullptr), mMenu(nullptr)
{
    RenderSys* renderSys = RenderSys::GetSingleton();

    AddChild(new ImageWidget(0, 20, renderSys->GetImageManager()->GetImage("data/gui/corvellan.png"), 1.0f, 1.0f,
                             1.0f, 1.0f),
             ADD_AT_END);

    mMenu = new TextMenuWidget(0, 0, renderSys->GetFontManager()->GetFont("typewriter", MENU_POINT_SIZE));
    mMenu->SetListener(this);
    for (const ScreenDestination& destination : DESTINATIONS)
    {
        if (destination.text != nullptr)
            mMenu->AddItem(destination.text, destination.id);
    }
    // Exit is not in the table because it opens no screen; it is added last so it ends the list.
    mMenu->AddItem("Exit", EXIT_ID);

    FrameWidget* frame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
    frame->Frame(mMenu, 30, 20);

    // Frame and menu share a group so the exit question can hide both with one call, and so they
    // are centred as one block.
    mMenuGroup = new GroupWidget(0, 0);
    mMenuGroup->AddChild(frame, ADD_AT_END);
    mMenuGroup->AddChild(mMenu, ADD_AT_END);
    AddChild(mMenuGroup, ADD_AT_END);
    // The group's size comes from its children, and the centring below depends on it.
    mMenuGroup->SnapToChildren();
    mMenuGroup->SetX((renderSys->GetScreenSizeX() - mMenuGroup->GetSizeX()) / 2);
    mMenuGroup->SetY((renderSys->GetScreenSizeY() - mMenuGroup->GetSizeY()) / 2);

    // From the first main menu on, held keys repeat in every text field.
    Keyboard::EnableKeyRepeat();
    Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND);
    // Asked for again on every return to the menu: the music already playing
    // carries on without a restart.
    AudioSys::GetSingleton()->PlayMusic("data/music/british.mp3", true);
}

void MainMenuScreen::TextMenuWidget_Activated(int id)
{
    // Exit is answered here; every other id, including the widget test and new map ids that have
    // no visible item, is looked up in the table.
    if (id == EXIT_ID)
        DisplayExitPopup();
    else
        OpenDestination(this, DESTINATIONS, id);
}

void MainMenuScreen::DisplayExitPopup()
{
    const std::vector<PopupWidget::Item> answers = {PopupWidget::Item("Yes", EXIT_YES, 0),
                                                    PopupWidget::Item("No", EXIT_NO, 0)};
    Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(new PopupWidget("Exit game?", answers, this),
                                                            ADD_AT_END);
    // Disabled so that no menu click lands while the question is open.
    SetDisabled(true);
    mMenuGroup->SetVisible(false);
}

void MainMenuScreen::PopupWidget_ItemActivated(PopupWidget* popup, int id)
{
    GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
    // Yes takes both the popup and the menu off the top-level group before the GUI is told to
    // quit.
    if (id == EXIT_YES)
    {
        screens->RemoveChild(popup, true);
        screens->RemoveChild(this, true);
        Gui::GetSingleton()->SetQuit();
    }
    else if (id == EXIT_NO)
    {
        // No removes only the popup and brings the menu back as it was; any other id does nothing.
        screens->RemoveChild(popup, true);
        SetDisabled(false);
        mMenuGroup->SetVisible(true);
    }
}
