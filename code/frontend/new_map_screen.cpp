/*
 * Offers three map sizes and Back, and opens the editor on a new map of the chosen size. The table
 * maps each menu id to its tile counts, e.g. Medium to 21 by 18. Back replaces the screen with a
 * new main menu. A size removes this screen and the menu backdrop, then creates the battle view
 * and switches it to the editor.
 */
#include "frontend/new_map_screen.h"

#include "frontend/framed_menu.h"
#include "frontend/main_menu_screen.h"
#include "frontend/screen_destination.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "gui/gui.h"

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
    : GroupWidget(0, 0), mMenu(nullptr)
{
    std::vector<std::pair<const char*, int>> lines;
    for (const MapSize& size : SIZES)
        lines.emplace_back(size.text, size.id);
    lines.emplace_back("Back", BACK_ID);
    mMenu = AddFramedMenu(this, this, 36, lines);
    // Straight after the splash screen (started for the map editor) the
    // backdrop is not up yet; from the menus it already is.
    Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND);
}

void NewMapScreen::TextMenuWidget_Activated(int id)
{
    if (id == BACK_ID)
    {
        ReplaceScreen(this, new MainMenuScreen());
        return;
    }
    // An id not in the table falls through, and nothing happens.
    for (const MapSize& size : SIZES)
    {
        if (size.id != id)
            continue;
        Game* game = Game::CreateNewMap(size.tileCountX, size.tileCountY);
        Gui* gui = Gui::GetSingleton();
        gui->GetTopLevelGroupWidget()->RemoveChild(this);
        gui->HideMenuScene();
        GameView* view = new GameView(game, true);
        view->StartInEditor();
        return;
    }
}
