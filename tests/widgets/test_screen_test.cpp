#include "widget_fixture.h"

#include "frontend/main_menu_screen.h"
#include "frontend/widget_test_screen.h"
#include "gui/gui.h"
#include "gui/widgets/editable_text_widget.h"
#include "gui/widgets/text_widget.h"

#include <SDL.h>

namespace
{
    class TestScreenTest : public WidgetTest
    {
    };
}

// The fixture folder has no "data/test.anim" and none of the screen's own
// pictures.
TEST_F(TestScreenTest, WithoutItsAnimationTheScreenShowsNoAnimatedPicture)
{
    TestScreen* screen = new TestScreen();
    GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
    screens->AddChild(screen);
    // Background, label, scroll bar, field, slider and popup.
    EXPECT_EQ(screen->GetChildCount(), 6u);
    EXPECT_EQ(screen->GetValueLabel()->GetText(), "");
    EXPECT_EQ(screen->GetTextField()->GetText(), "edit me");
    for (int frame = 0; frame < 3; ++frame)
        Gui::GetSingleton()->Update(0.1f);
    const Picture shot = DrawFrame("test-screen-without-animation", [] { Gui::GetSingleton()->Render(); });
    EXPECT_TRUE(RegionNear(shot, 0, 0, 45, 45, FixtureColour::BLACK, 4));

    // Escape leaves for the main menu, also with the field focused.
    ASSERT_TRUE(screen->GetTextField()->IsFocused());
    EXPECT_TRUE(screens->OnKeyDown(SDLK_ESCAPE, 27));
    EXPECT_FALSE(screens->HasChild(screen));
    ASSERT_EQ(screens->GetChildCount(), 1u);
    Gui::GetSingleton()->Update(0.016f);
    EXPECT_EQ(screens->GetChildCount(), 1u);
}
