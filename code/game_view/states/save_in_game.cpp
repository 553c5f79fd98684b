/*
 * Builds a save table for the folder that fits the match, puts a title above it and a frame around
 * both, and centres the whole group above the side bar. The table does the saving itself. The chat
 * window, if there is one, and the side bar are disabled on entry and re-enabled on exit. Both of
 * the table's callbacks return to a new pause menu.
 */
#include "game_view/states/save_in_game.h"

#include "frontend/save_load_widget.h"
#include "game/game.h"
#include "game_view/chat_window.h"
#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/pause_menu.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"

namespace GameViewStates
{
    SaveInGame::SaveInGame(GameView* gameView) : GameViewState(gameView)
    {
        const Game& game = mGameView->GetGame();
        // Campaign matches save under the campaign folder, and every other match under the versus
        // folder.
        const char* folder = game.GetCampaignProgress() ? "data/savegames/campaign/" : "data/savegames/versus/";
        SaveLoadWidget* table = new SaveLoadWidget(SaveLoadWidget::SAVE, folder, &game);
        table->SetListener(this);
        AddChild(table, ADD_AT_END);

        const RenderSys* renderSys = RenderSys::GetSingleton();
        TextWidget* title = new TextWidget(0, 0, "Save Game", renderSys->GetFontManager()->GetFont("typewriter", 48));
        title->SetX((renderSys->GetScreenSizeX() - title->GetSizeX()) / 2);
        // The title's bottom edge rests on the table's top edge.
        title->SetY(table->GetY() - title->GetSizeY());
        AddChild(title, ADD_AT_END);
        // Sizes this group to the table and title, so the frame below can wrap them.
        SnapToChildren();

        FrameWidget* frame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/canvas");
        // The frame takes the group's bounds plus a 10-pixel margin, and the group is snapped
        // again to take the frame in.
        frame->Frame(this, 10, 10);
        AddChild(frame, ADD_AT_FRONT);
        SnapToChildren();

        // Centred over the part of the screen that the side bar leaves.
        const int sideBarHeight = mGameView->GetSideBarWidget()->GetSizeY();
        SetX((renderSys->GetScreenSizeX() - GetSizeX()) / 2);
        // For example, a 768-high screen, a 128-high side bar and a 400-high group give y = (768 -
        // 128 - 400) / 2 = 120.
        SetY((renderSys->GetScreenSizeY() - sideBarHeight - GetSizeY()) / 2);
    }

    void SaveInGame::OnEnter()
    {
        if (ChatWindow* chat = mGameView->GetChatWindow())
            chat->SetDisabled(true);
        mGameView->GetSideBarWidget()->SetDisabled(true);
    }

    void SaveInGame::OnExit()
    {
        if (ChatWindow* chat = mGameView->GetChatWindow())
            chat->SetDisabled(false);
        mGameView->GetSideBarWidget()->SetDisabled(false);
    }

    void SaveInGame::SaveLoadWidget_AfterSave()
    {
        Back();
    }

    void SaveInGame::SaveLoadWidget_Back()
    {
        Back();
    }

    void SaveInGame::Back()
    {
        mGameView->SetState(new PauseMenu(mGameView, false));
    }
}
