#include "application/application.h"
#include "frontend/new_map_screen.h"
#include "frontend/splash_screen.h"
#include "gui/gui.h"

#include <cstring>

int main(int argc, char** argv)
{
    // The splash screen is the first screen; it leads on to the main menu,
    // or with "--map-editor" to the choice of a new map's size, the only way
    // into the map editor.
    SplashScreen::NextScreenMaker nextScreen = nullptr;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--map-editor") == 0)
            nextScreen = [] { return static_cast<GroupWidget*>(new NewMapScreen()); };
    }
    return Application::Run(argc, argv, [nextScreen] {
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(new SplashScreen(nextScreen), GroupWidget::ADD_AT_END);
    });
}
