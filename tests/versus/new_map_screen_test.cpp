// The new map screen: each size makes an empty map of its size on the
// battle screen, without the menu backdrop; Back returns to the main menu.
#include "menu_fixture.h"

#include "frontend/main_menu_screen.h"
#include "frontend/new_map_screen.h"
#include "game/game.h"
#include "game/map.h"
#include "game_view/game_view.h"
#include "gui/gui.h"

// Shows the new map screen over the frontend scene and activates each size in turn. The test then
// checks that a battle view holding an empty map of that size replaces both the screen and the
// menu scene. Afterwards, Back leads to the main menu, and the main menu's new map id reopens the
// screen.
class NewMapTest : public MenuTest
{
protected:
    NewMapScreen* Open()
    {
        Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND);
        NewMapScreen* screen = new NewMapScreen();
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(screen);
        RunFrames(2);
        return screen;
    }
};

TEST_F(NewMapTest, EachSizeOpensAnEmptyMapOfThatSize)
{
    struct Case
    {
        int id;
        int tileCountX;
        int tileCountY;
    };
    // Small is 14 by 12 tiles; each larger size adds 7 columns and 6 rows (21 by 18, then 28 by
    // 24).
    const Case cases[] = {
        {NewMapScreen::SMALL_ID, 14, 12},
        {NewMapScreen::MEDIUM_ID, 21, 18},
        {NewMapScreen::LARGE_ID, 28, 24},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.id);
        NewMapScreen* screen = Open();
        // The size menu is shot once, on the medium pass, and the battle once, on the small pass.
        if (test.id == NewMapScreen::MEDIUM_ID)
            Screenshot("new-map");
        screen->TextMenuWidget_Activated(test.id);
        RunFrames(2);
        GameView* view = FindScreen<GameView>();
        ASSERT_NE(nullptr, view);
        EXPECT_EQ(nullptr, FindScreen<NewMapScreen>());
        EXPECT_EQ(nullptr, Gui::GetSingleton()->GetMenuScene());
        if (test.id == NewMapScreen::SMALL_ID)
            Screenshot("new-map-small");
        const Game& game = view->GetGame();
        EXPECT_EQ(test.tileCountX, game.GetMap()->GetTileCountX());
        EXPECT_EQ(test.tileCountY, game.GetMap()->GetTileCountY());
        EXPECT_EQ(0, game.GetUnitCount());
        EXPECT_EQ(nullptr, game.GetMissionInfo());
        // Removing every screen lets the next Open start with no GameView left behind for
        // FindScreen to find.
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveAllChildren();
        RunFrames(2);
    }

    NewMapScreen* screen = Open();
    screen->TextMenuWidget_Activated(NewMapScreen::BACK_ID);
    RunFrame();
    EXPECT_NE(nullptr, FindScreen<MainMenuScreen>());
    EXPECT_NE(nullptr, Gui::GetSingleton()->GetMenuScene());

    // The main menu answers the id it does not list.
    FindScreen<MainMenuScreen>()->TextMenuWidget_Activated(MainMenuScreen::NEW_MAP_ID);
    RunFrame();
    EXPECT_NE(nullptr, FindScreen<NewMapScreen>());
}
