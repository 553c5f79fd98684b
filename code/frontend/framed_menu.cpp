/*
 * Builds a centred, framed text menu on a screen. The menu is filled from the lines and then
 * centred by its resulting size. It is wrapped in a metal frame with margins of 30 and 20, and
 * both are added to the screen, frame first.
 */
#include "frontend/framed_menu.h"

#include "gui/group_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"

TextMenuWidget* AddFramedMenu(GroupWidget* screen, TextMenuWidgetListener* listener, int pointSize,
                              const std::vector<std::pair<const char*, int>>& lines)
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    TextMenuWidget* menu = new TextMenuWidget(0, 0, renderSys->GetFontManager()->GetFont("typewriter", pointSize));
    menu->SetListener(listener);
    for (const auto& line : lines)
        menu->AddItem(line.first, line.second);
    // Centring needs the menu's final size, so it comes after every item is added.
    menu->SetX((renderSys->GetScreenSizeX() - menu->GetSizeX()) / 2);
    menu->SetY((renderSys->GetScreenSizeY() - menu->GetSizeY()) / 2);
    FrameWidget* frame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
    frame->Frame(menu, 30, 20);
    screen->AddChild(frame, GroupWidget::ADD_AT_END);
    screen->AddChild(menu, GroupWidget::ADD_AT_END);
    return menu;
}
