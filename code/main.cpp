#include "application/application.h"
#include "frontend/splash_screen.h"
#include "gui/gui.h"

int main(int argc, char** argv)
{
    // The splash screen is the first screen; it leads on to the main menu.
    return Application::Run(argc, argv, [] {
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(new SplashScreen(), GroupWidget::ADD_AT_END);
    });
}
