/*
 * Builds a centred text menu in a metal frame, adding the campaign-only items only when the game
 * holds campaign progress. Each chosen item either moves the battle screen to another state or
 * puts up a popup. While a popup shows, this state is disabled and hidden. The popup's answer
 * removes it and then restores the menu, continues the match or quits. Entering stops the match's
 * updating and scrolling, and Continue turns updating back on.
 */
#include "game_view/states/pause_menu.h"

#include "frontend/main_menu_screen.h"
#include "game/campaign_progress.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/states/intel_screen.h"
#include "game_view/states/modify_game_settings.h"
#include "game_view/states/save_in_game.h"
#include "game_view/states/screen_hand_over.h"
#include "game_view/states/show_objective.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/view_deck.h"
#include "gui/gui.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"


namespace GameViewStates
{
    PauseMenu::PauseMenu(GameView* gameView, bool disconnected) : GameViewState(gameView), mMenu(nullptr)
    {
        const Game& game = mGameView->GetGame();
        // A match is a campaign exactly when the game holds campaign progress; without it, Deck
        // and Objective are never added.
        const bool campaign = game.GetCampaignProgress() != nullptr;
        const RenderSys* renderSys = RenderSys::GetSingleton();
        mMenu = new TextMenuWidget(0, 0, renderSys->GetFontManager()->GetFont("typewriter", 36));
        mMenu->SetListener(this);
        // Each item carries its ItemId, so GetItemWidget and TextMenuWidget_Activated find it by
        // id, whatever items were skipped before it.
        mMenu->AddItem("Continue", CONTINUE_ID);
        if (campaign)
            mMenu->AddItem("Deck", DECK_ID);
        mMenu->AddItem("Intel", INTEL_ID);
        if (campaign)
            mMenu->AddItem("Objective", OBJECTIVE_ID);
        mMenu->AddItem("Settings", SETTINGS_ID);
        mMenu->AddItem("Save", SAVE_ID);
        mMenu->AddItem("Quit", QUIT_ID);
        // Only the side whose turn it is may look at, and play, its cards.
        if (campaign && mGameView->GetViewTeam() != game.GetCurrentTeam())
            mMenu->GetItemWidget(DECK_ID)->SetDisabled(true);

        // Centring needs the menu's final size, so it comes after every item is added.
        mMenu->SetX((renderSys->GetScreenSizeX() - mMenu->GetSizeX()) / 2);
        mMenu->SetY((renderSys->GetScreenSizeY() - mMenu->GetSizeY()) / 2);
        // The frame extends 50 pixels beyond the menu on the left and right and 20 above and
        // below. For example, a 300x200 menu at (250,200) gets a 400x240 frame at (200,180).
        AddChild(FrameWidget::Create(mMenu->GetX() - 50, mMenu->GetY() - 20, mMenu->GetSizeX() + 100,
                                     mMenu->GetSizeY() + 40, "data/gui/frames/metal"),
                 ADD_AT_END);
        AddChild(mMenu, ADD_AT_END);

        // A game that is already disconnected cannot be continued, while every other item stays
        // usable.
        if (game.IsDisconnected())
            mMenu->GetItemWidget(CONTINUE_ID)->SetDisabled(true);
        if (disconnected)
            DisplayDisconnectedPopup();
    }

    void PauseMenu::OnEnter()
    {
        // The match stands still while the menu is up: no map scrolling and no game updates.
        mGameView->SetScrollingEnabled(false);
        mGameView->SetUpdateGame(false);
        // Checked here, not when built: a game event may have arrived since.
        if (!mGameView->GetGame().CanSave())
            mMenu->GetItemWidget(SAVE_ID)->SetDisabled(true);
    }

    void PauseMenu::OnExit()
    {
    }

    bool PauseMenu::OnKeyDown(int key, char)
    {
        // DisplayPopup disables this state, and that is what keeps Escape from continuing
        // underneath a popup.
        if (IsDisabled() || key != SDLK_ESCAPE)
            return false;
        Continue();
        return true;
    }

    void PauseMenu::TextMenuWidget_Activated(int id)
    {
        // Ids come from the items added in the constructor; an unknown id is ignored.
        switch (id)
        {
        case CONTINUE_ID: Continue(); break;
        case DECK_ID: Deck(); break;
        case INTEL_ID: Intel(); break;
        case OBJECTIVE_ID: Objective(); break;
        case SETTINGS_ID: Settings(); break;
        case SAVE_ID: Save(); break;
        case QUIT_ID: DisplayQuitPopup(); break;
        default: break;
        }
    }

    void PauseMenu::Continue()
    {
        // After a lost connection the turn state sees it at once and comes
        // back here with the notice: the match does not go on.
        mGameView->SetState(new TurnInProgress(mGameView));
        // This undoes the SetUpdateGame(false) of OnEnter.
        mGameView->SetUpdateGame(true);
    }

    void PauseMenu::Deck()
    {
        mGameView->SetState(new ViewDeck(mGameView));
    }

    void PauseMenu::Intel()
    {
        mGameView->SetState(new IntelScreen(mGameView));
    }

    void PauseMenu::Objective()
    {
        mGameView->SetState(new ShowObjective(mGameView));
    }

    void PauseMenu::Settings()
    {
        mGameView->SetState(new ModifyGameSettings(mGameView));
    }

    void PauseMenu::Save()
    {
        // A versus match opens the save table as a state of its own. A campaign writes at once,
        // with no table, and reports the outcome by popup.
        const Game& game = mGameView->GetGame();
        const CampaignProgress* progress = game.GetCampaignProgress();
        if (!progress)
        {
            mGameView->SetState(new SaveInGame(mGameView));
            return;
        }
        // A campaign keeps one save, named after its commander. The old one
        // is replaced only by a whole new file.
        if (game.OverwriteSaveGame(progress->GetFileName(), progress->GetPlayerName()))
            DisplaySaveOkPopup();
        else
            DisplaySaveFailedPopup();
    }

    void PauseMenu::Quit()
    {
        // The progress is read before the battle screen is queued for removal, and is then handed
        // to the campaign map. It goes with no mission name and no result, the same as for a lost
        // mission.
        GameControl control = mGameView->GetGameControl();
        CampaignProgress* progress = control.GetCampaignProgress();
        GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
        // The battle screen, its match and this state go at the group's
        // next update.
        screens->RemoveChild(mGameView, true);
        if (progress)
            ScreenHandOver::OpenCampaignMap(progress, std::string(), nullptr);
        else
            screens->AddChild(new MainMenuScreen(), ADD_AT_END);
    }

    void PauseMenu::DisplayQuitPopup()
    {
        DisplayPopup("Abandon mission?", {PopupWidget::Item("Yes", QUIT_YES, 0), PopupWidget::Item("No", QUIT_NO, 0)});
    }

    void PauseMenu::DisplayDisconnectedPopup()
    {
        DisplayPopup("The other player has disconnected.", {PopupWidget::Item("OK", DISCONNECTED_OK, 0)});
    }

    void PauseMenu::DisplaySaveOkPopup()
    {
        DisplayPopup("Save complete.", {PopupWidget::Item("Ok", SAVE_DONE_OK, 0)});
    }

    void PauseMenu::DisplaySaveFailedPopup()
    {
        DisplayPopup("Save failed.", {PopupWidget::Item("Ok", SAVE_FAILED_OK, 0)});
    }

    // The popup goes on the top-level group, not into this state, since this state is hidden
    // meanwhile. Its answer comes back through PopupWidget_ItemActivated with the item's PopupId.
    void PauseMenu::DisplayPopup(const std::string& text, const std::vector<PopupWidget::Item>& items)
    {
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(new PopupWidget(text, items, this), ADD_AT_END);
        SetDisabled(true);
        SetVisible(false);
    }

    void PauseMenu::PopupWidget_ItemActivated(PopupWidget* popup, int id)
    {
        // The popup is removed first for every id, so each case below starts with no popup
        // showing.
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(popup, true);
        switch (id)
        {
        case QUIT_YES:
            Quit();
            break;
        case QUIT_NO:
        // These answers bring the menu back as it was, with the match still stopped.
        case DISCONNECTED_OK:
        case SAVE_FAILED_OK:
            SetDisabled(false);
            SetVisible(true);
            break;
        // A successful save goes straight back to the match instead of the menu.
        case SAVE_DONE_OK:
            Continue();
            break;
        default:
            break;
        }
    }
}
