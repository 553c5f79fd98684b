#include "frontend/splash_screen.h"

#include "frontend/main_menu_screen.h"
#include "gui/gui.h"

SplashScreen::SplashScreen()
    : GroupWidget(0, 0), mLeaving(false)
{
}

void SplashScreen::Update(float dt)
{
    GroupWidget::Update(dt);
    if (mLeaving)
        return;
    mLeaving = true;
    Gui* gui = Gui::GetSingleton();
    GroupWidget* screens = gui->GetTopLevelGroupWidget();
    screens->RemoveChild(this, true);
    screens->AddChild(new MainMenuScreen(), ADD_AT_END);
    gui->ShowMousePointer(true);
}
