/*
 * Builds the shared load panel and shows its failure message. The constructor stacks the title
 * above the save table, sizes the group to them, then frames and centres the whole. A failed load
 * disables the screen under a popup on the top-level group until Ok enables it again. StartBattle
 * takes the screen off the top-level group before the battle view is made.
 */
#include "frontend/load_screen.h"

#include "frontend/save_load_widget.h"
#include "game_view/game_view.h"
#include "gui/gui.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"

LoadScreen::LoadScreen(const std::string& folder, const std::string& title)
    : GroupWidget(0, 0), mSaveLoadWidget(nullptr), mPopup(nullptr)
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    mSaveLoadWidget = new SaveLoadWidget(SaveLoadWidget::LOAD, folder, nullptr);
    mSaveLoadWidget->SetListener(this);
    AddChild(mSaveLoadWidget, ADD_AT_END);

    TextWidget* titleText = new TextWidget(0, 0, title, renderSys->GetFontManager()->GetFont("typewriter", 48));
    titleText->SetX((renderSys->GetScreenSizeX() - titleText->GetSizeX()) / 2);
    titleText->SetY(mSaveLoadWidget->GetY() - titleText->GetSizeY());
    AddChild(titleText, ADD_AT_END);
    // The group must take its children's size before the frame can be fitted around it.
    SnapToChildren();

    FrameWidget* frame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/canvas");
    frame->Frame(this, 10, 10);
    AddChild(frame, ADD_AT_FRONT);
    // Snapped again so that the size includes the frame, which the centring below uses.
    SnapToChildren();
    SetX((renderSys->GetScreenSizeX() - GetSizeX()) / 2);
    SetY((renderSys->GetScreenSizeY() - GetSizeY()) / 2);
}

void LoadScreen::SaveLoadWidget_Back()
{
    Back();
}

void LoadScreen::DisplayLoadFailure()
{
    mPopupText = "The saved game could not be loaded.";
    mPopup = new PopupWidget(mPopupText, {PopupWidget::Item("Ok", 0, 0)}, this);
    Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(mPopup, ADD_AT_END);
    SetDisabled(true);
}

// The popup has a single answer, so the id is not examined.
void LoadScreen::PopupWidget_ItemActivated(PopupWidget* popup, int)
{
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(popup);
    mPopup = nullptr;
    mPopupText.clear();
    SetDisabled(false);
}

void LoadScreen::StartBattle(Game* game)
{
    Gui* gui = Gui::GetSingleton();
    gui->GetTopLevelGroupWidget()->RemoveChild(this);
    gui->HideMenuScene();
    new GameView(game, true);
}
