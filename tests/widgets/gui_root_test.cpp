/*
 * Feeds hand-built SDL 1.2 events to the Gui singleton's ProcessSDLEvent. A RecordingWidget added
 * to the top-level group logs what reaches it. Each test setup places that widget at (200, 300),
 * 100 by 20, with the tooltip "tip". The tests cover the F1 input-grab toggle, conversion of key
 * characters to ASCII, button mapping and the wheel, a hidden pointer, and the tooltip's showing
 * and placement on screen. They also check that a second menu-scene request keeps the first
 * backdrop. Whether the tooltip shows is judged by its corner colour at the expected place in a
 * rendered frame.
 */
#include "widget_fixture.h"
#include "recording_widget.h"

#include "gui/group_widget.h"
#include "gui/gui.h"
#include "gui/widgets/tooltip_widget.h"
#include "menu_scene/menu_scene.h"
#include "rendering/font.h"

#include <SDL.h>

namespace
{
    using Log = std::vector<std::string>;

    class GuiRootTest : public WidgetTest
    {
    protected:
        void SetUp() override
        {
            // The base setup runs first, before the Gui singleton is fetched and the widget is
            // added to its top-level group.
            WidgetTest::SetUp();
            mGui = Gui::GetSingleton();
            mWidget = new RecordingWidget(200, 300, 100, 20);
            mWidget->SetTooltip("tip");
            mGui->GetTopLevelGroupWidget()->AddChild(mWidget);
        }

        static SDL_Event Key(Uint8 type, SDLKey key, Uint16 unicode)
        {
            // Zero-initialising the event leaves every field the helper does not set at 0, such as
            // the modifiers.
            SDL_Event event = {};
            event.type = type;
            event.key.keysym.sym = key;
            event.key.keysym.unicode = unicode;
            return event;
        }

        static SDL_Event Motion(int x, int y)
        {
            SDL_Event event = {};
            event.type = SDL_MOUSEMOTION;
            // SDL 1.2 motion and button coordinates are Uint16, hence the casts.
            event.motion.x = static_cast<Uint16>(x);
            event.motion.y = static_cast<Uint16>(y);
            return event;
        }

        static SDL_Event Button(Uint8 type, Uint8 button, int x, int y)
        {
            SDL_Event event = {};
            event.type = type;
            event.button.button = button;
            event.button.x = static_cast<Uint16>(x);
            event.button.y = static_cast<Uint16>(y);
            return event;
        }

        // The tooltip box of "tip" as the fixture's tooltip frame draws it.
        static int BoxWidth() { return Typewriter(16)->GetTextWidth("tip") + 2 * FixtureSize::EDGE_WIDTH + 8; }
        static int BoxHeight() { return Typewriter(16)->GetHeight() + 2 * FixtureSize::EDGE_HEIGHT + 2; }

        // Whether the tooltip box over the widget shows in the next frame.
        bool TooltipShows(const std::string& name)
        {
            const Picture frame = DrawFrame(name, [this] { mGui->Render(); });
            // The widget's middle is 200 + 50 = 250. Its top is at 300, and the box bottom is 8
            // pixels higher, at 292.
            return frame.IsNear(250 - BoxWidth() / 2, 292 - BoxHeight(), FixtureColour::CORNER, 8);
        }

        // The box's corners drawn at its edges and nothing just outside them.
        static void ExpectBoxAt(const Picture& frame, int left, int top)
        {
            const int right = left + BoxWidth() - 1;
            const int bottom = top + BoxHeight() - 1;
            for (const auto& corner : {std::make_pair(left, top), std::make_pair(right, top),
                                       std::make_pair(left, bottom), std::make_pair(right, bottom)})
                EXPECT_TRUE(PixelNear(frame, corner.first, corner.second, FixtureColour::CORNER, 8));
            for (const auto& outside : {std::make_pair(left - 1, bottom), std::make_pair(right + 1, bottom),
                                        std::make_pair(left, bottom + 1), std::make_pair(left, top - 1)})
            {
                // Outside pixels that fall off the picture are skipped, as happens when the box
                // touches the screen edge.
                if (frame.Contains(outside.first, outside.second))
                {
                    EXPECT_TRUE(PixelNear(frame, outside.first, outside.second, FixtureColour::BLACK, 8));
                }
            }
        }

        Gui* mGui = nullptr;
        RecordingWidget* mWidget = nullptr;
    };
}

TEST_F(GuiRootTest, F1TogglesTheGrabAndStillReachesTheWidgets)
{
    // Input starts grabbed. Each F1 key-down toggles the grab, a key-up does not, and all three
    // events still reach the widget. 282 is SDL 1.2's SDLK_F1.
    ASSERT_EQ(SDL_GRAB_ON, SDL_WM_GrabInput(SDL_GRAB_QUERY));
    mGui->ProcessSDLEvent(Key(SDL_KEYDOWN, SDLK_F1, 0));
    EXPECT_EQ(SDL_GRAB_OFF, SDL_WM_GrabInput(SDL_GRAB_QUERY));
    mGui->ProcessSDLEvent(Key(SDL_KEYUP, SDLK_F1, 0));
    mGui->ProcessSDLEvent(Key(SDL_KEYDOWN, SDLK_F1, 0));
    EXPECT_EQ(SDL_GRAB_ON, SDL_WM_GrabInput(SDL_GRAB_QUERY));
    EXPECT_EQ(mWidget->mLog, (Log{"keydown 282 0", "keyup 282 0", "keydown 282 0"}));
}

TEST_F(GuiRootTest, KeysReachTheWidgetsWithTheirCharacterBelow128Only)
{
    const struct
    {
        Uint16 unicode;
        int ascii;
    } cases[] = {{'a', 'a'}, {' ', ' '}, {13, 13}, {127, 127}, {128, 0}, {0xE9, 0}, {0x263A, 0}, {0xFF7F, 0}};
    for (const auto& c : cases)
    {
        mWidget->mLog.clear();
        mGui->ProcessSDLEvent(Key(SDL_KEYDOWN, SDLK_a, c.unicode));
        mGui->ProcessSDLEvent(Key(SDL_KEYUP, SDLK_a, c.unicode));
        const std::string ascii = std::to_string(c.ascii);
        // Key code 97 is SDLK_a. Every character of 128 or above, including 0xE9 and 0x263A,
        // arrives as 0.
        EXPECT_EQ(mWidget->mLog, (Log{"keydown 97 " + ascii, "keyup 97 " + ascii})) << c.unicode;
    }
}

TEST_F(GuiRootTest, MouseButtonsArriveAsLeftMiddleAndRightAndTheWheelReachesNothing)
{
    mGui->ProcessSDLEvent(Motion(250, 310));
    ASSERT_TRUE(TooltipShows("tooltip-before-wheel"));
    for (Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT, SDL_BUTTON_WHEELUP, SDL_BUTTON_WHEELDOWN})
    {
        mGui->ProcessSDLEvent(Button(SDL_MOUSEBUTTONDOWN, button, 10, 20));
        mGui->ProcessSDLEvent(Button(SDL_MOUSEBUTTONUP, button, 10, 20));
    }
    // Left, middle and right arrive as buttons 0, 1 and 2. Neither wheel direction reaches the
    // widget.
    EXPECT_EQ(mWidget->mLog, (Log{"move 250,310", "down0 10,20", "up0 10,20", "down1 10,20", "up1 10,20",
                                  "down2 10,20", "up2 10,20"}));
    // The presses away from the widget hid the tooltip; a wheel turn back
    // over it leaves it hidden, and one while it shows leaves it shown.
    EXPECT_FALSE(TooltipShows("tooltip-after-clicks-away"));
    // A wheel turn over the widget is not a movement, so it does not bring the hidden tooltip
    // back.
    mGui->ProcessSDLEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 250, 310));
    EXPECT_FALSE(TooltipShows("tooltip-after-wheel-over-widget"));
    mGui->ProcessSDLEvent(Motion(250, 310));
    mGui->ProcessSDLEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELDOWN, 10, 20));
    EXPECT_TRUE(TooltipShows("tooltip-after-wheel-away"));
}

TEST_F(GuiRootTest, AHiddenPointerPassesNoMouseInputAndHidesTheTooltipUntilTheNextMovement)
{
    mGui->ProcessSDLEvent(Motion(250, 310));
    ASSERT_TRUE(TooltipShows("tooltip-shown"));
    // Hiding the pointer hides the tooltip at once. Motion and button events are no longer passed
    // to the widget, but keys still are.
    mGui->ShowMousePointer(false);
    EXPECT_FALSE(mGui->IsMousePointerVisible());
    EXPECT_FALSE(TooltipShows("tooltip-pointer-hidden"));
    mWidget->mLog.clear();
    mGui->ProcessSDLEvent(Motion(251, 311));
    mGui->ProcessSDLEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 251, 311));
    mGui->ProcessSDLEvent(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 251, 311));
    mGui->ProcessSDLEvent(Key(SDL_KEYDOWN, SDLK_b, 'b'));
    EXPECT_EQ(mWidget->mLog, Log{"keydown 98 98"});
    EXPECT_FALSE(TooltipShows("tooltip-pointer-hidden-after-moves"));
    mGui->ShowMousePointer(true);
    // Showing the pointer again does not bring the tooltip back; only the next movement does.
    EXPECT_FALSE(TooltipShows("tooltip-pointer-shown-again"));
    mGui->ProcessSDLEvent(Motion(252, 312));
    EXPECT_TRUE(TooltipShows("tooltip-after-next-movement"));
}

TEST_F(GuiRootTest, TheTooltipIsCentredOverTheWidgetWithItsBottomEdge8PixelsAboveIt)
{
    // The pointer sits at x = 210, yet the box centres on the widget's middle at 250.
    mGui->ProcessSDLEvent(Motion(210, 315));
    const Picture frame = DrawFrame("tooltip-placement", [this] { mGui->Render(); });
    ExpectBoxAt(frame, 250 - BoxWidth() / 2, 292 - BoxHeight());
    // The text sits 4 pixels inside the border, in white.
    EXPECT_EQ(BrightestIn(frame, 250 - BoxWidth() / 2 + FixtureSize::EDGE_WIDTH + 4,
                          292 - BoxHeight() + FixtureSize::EDGE_HEIGHT + 1, Typewriter(16)->GetTextWidth("tip"),
                          Typewriter(16)->GetHeight())
                  .b,
              255);
}

// Where there is no room above, the box stands below the widget, and it
// is moved along the widget's edge to stay whole on the screen.
TEST_F(GuiRootTest, TheTooltipStaysWholeOnTheScreen)
{
    const struct
    {
        const char* name;
        int x;
        int y;
        int left;
        int top;
    } cases[] = {
        {"tooltip-at-the-top", 200, 0, 250 - BoxWidth() / 2, 28},
        // The widget runs past the edge, its middle off the screen.
        {"tooltip-at-the-right-edge", 1004, 300, 1024 - BoxWidth(), 292 - BoxHeight()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        mWidget->SetX(c.x);
        mWidget->SetY(c.y);
        mGui->ProcessSDLEvent(Motion(c.x + 10, c.y + 10));
        ExpectBoxAt(DrawFrame(c.name, [this] { mGui->Render(); }), c.left, c.top);
        const TooltipWidget* tooltip = mGui->GetTooltipWidget();
        EXPECT_EQ(c.left, tooltip->GetX());
        EXPECT_EQ(c.top, tooltip->GetY());
    }
}

TEST_F(GuiRootTest, MovingOffTheWidgetHidesTheTooltip)
{
    mGui->ProcessSDLEvent(Motion(250, 310));
    ASSERT_TRUE(TooltipShows("tooltip-on-widget"));
    // The widget covers rows 300 to 319, so y = 320 is just off it.
    mGui->ProcessSDLEvent(Motion(250, 320));
    EXPECT_FALSE(TooltipShows("tooltip-off-widget"));
}

TEST_F(GuiRootTest, ASecondBackdropRequestKeepsTheFirstBackdrop)
{
    EXPECT_EQ(mGui->GetMenuScene(), nullptr);
    // Hiding when no scene exists leaves none. A show request while a scene exists keeps the first
    // scene and its type.
    mGui->HideMenuScene();
    mGui->ShowMenuScene(MenuScene::SCENE_FRONTEND);
    const MenuScene* first = mGui->GetMenuScene();
    ASSERT_NE(first, nullptr);
    mGui->ShowMenuScene(MenuScene::SCENE_VICTORY);
    EXPECT_EQ(mGui->GetMenuScene(), first);
    EXPECT_EQ(mGui->GetMenuScene()->GetSceneType(), MenuScene::SCENE_FRONTEND);
    mGui->HideMenuScene();
    EXPECT_EQ(mGui->GetMenuScene(), nullptr);
    mGui->ShowMenuScene(MenuScene::SCENE_VICTORY);
    ASSERT_NE(mGui->GetMenuScene(), nullptr);
    EXPECT_EQ(mGui->GetMenuScene()->GetSceneType(), MenuScene::SCENE_VICTORY);
}

TEST(UnicodeToAsciiTest, CharactersBelow128StayAndAllOthersBecomeZero)
{
    const struct
    {
        int unicode;
        char ascii;
    } cases[] = {{0, 0}, {'A', 'A'}, {127, 127}, {128, 0}, {255, 0}, {0x100, 0}, {0x17F, 0}, {0xFFFF, 0}};
    // Values below 128 pass through unchanged, and everything from 128 up, through 0xFFFF, becomes
    // 0.
    for (const auto& c : cases)
        EXPECT_EQ(UnicodeToAscii(c.unicode), c.ascii) << c.unicode;
}
