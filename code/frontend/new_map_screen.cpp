#include "frontend/new_map_screen.h"

#include "frontend/main_menu_screen.h"
#include "frontend/screen_destination.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "gui/gui.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"

namespace
{
    struct MapSize
    {
        const char* text;
        int id;
        int tileCountX;
        int tileCountY;
    };

    const MapSize SIZES[] = {
        {"Small", NewMapScreen::SMALL_ID, 14, 12},
        {"Medium", NewMapScreen::MEDIUM_ID, 21, 18},
        {"Large", NewMapScreen::LARGE_ID, 28, 24},
    };
}

NewMapScreen::NewMapScreen()
    : GroupWidget(0, 0)
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    TextMenuWidget* menu = new TextMenuWidget(0, 0, renderSys->GetFontManager()->GetFont("typewriter", 36));
    menu->SetListener(this);
    for (const MapSize& size : SIZES)
        menu->AddItem(size.text, size.id);
    menu->AddItem("Back", BACK_ID);
    menu->SetX((renderSys->GetScreenSizeX() - menu->GetSizeX()) / 2);
    menu->SetY((renderSys->GetScreenSizeY() - menu->GetSizeY()) / 2);
    FrameWidget* frame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
    frame->Frame(menu, 30, 20);
    AddChild(frame, ADD_AT_END);
    AddChild(menu, ADD_AT_END);
}

void NewMapScreen::TextMenuWidget_Activated(int id)
{
    if (id == BACK_ID)
    {
        ReplaceScreen(this, new MainMenuScreen());
        return;
    }
    for (const MapSize& size : SIZES)
    {
        if (size.id != id)
            continue;
        Game* game = Game::CreateNewMap(size.tileCountX, size.tileCountY);
        Gui* gui = Gui::GetSingleton();
        gui->GetTopLevelGroupWidget()->RemoveChild(this);
        gui->HideMenuScene();
        new GameView(game, true);
        return;
    }
}
