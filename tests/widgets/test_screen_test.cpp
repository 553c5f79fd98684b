#include "widget_fixture.h"

#include "audio/audio_sys.h"
#include "frontend/widget_test_screen.h"
#include "gui/gui.h"
#include "gui/widgets/editable_text_widget.h"
#include "gui/widgets/text_widget.h"

#include <SDL.h>

namespace
{
    // The main menu that Escape opens plays its music.
    class TestScreenTest : public WidgetTest
    {
    protected:
        void SetUp() override
        {
            WidgetTest::SetUp();
            ASSERT_TRUE(AudioSys::Initialize());
        }

        void TearDown() override
        {
            WidgetTest::TearDown();
            AudioSys::ShutDown();
        }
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
