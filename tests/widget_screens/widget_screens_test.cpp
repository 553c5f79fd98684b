#include "support/screen/fixture_pictures.h"
#include "support/screen/game_folder.h"
#include "support/screen/screen_test.h"
#include "support/test_paths.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace
{
    namespace fs = std::filesystem;
    using namespace FixturePictures;

    const int DEADLINE_MS = 60000;

    const Rgb BACKGROUND = {60, 50, 40};
    const Rgb FRAME_CORNER = {200, 0, 0};
    const Rgb TOOLTIP_CORNER = {0, 200, 200};
    const Rgb SLIDER_HANDLE = {255, 128, 0};
    const Rgb SCROLL_HANDLE = {255, 160, 0};
    const Rgb UP_ARROW = {255, 0, 0};
    const Rgb FIRST_FRAME = {220, 30, 30};
    const Rgb SECOND_FRAME = {30, 30, 220};
    const Rgb COVER = {0, 230, 0};

    // A folder laid out as an installed game: a link to the program beside
    // a data/ with the shipped tables, card texts and face, and pictures of
    // the test's own in plain colours, so that probes tell them apart.
    std::string MakeWidgetsGameFolder(const std::string& name, const std::string& program)
    {
        const std::string folder = TestPaths::MakeScratchFolder(name);
        fs::create_directories(folder + "/data/savegames");
        LinkProgram(folder, program);
        LinkDataFiles(folder, {"tables.txt", "cards.txt", "fonts/typewriter.ttf"});
        Save(folder, "gui/mouse_pointers/default.png", Filled(6, 6, {255, 255, 255}));
        Save(folder, "gui/backgrounds/officer.png", Filled(1024, 768, BACKGROUND));
        SaveFrameStyle(folder, "metal", {FRAME_CORNER, {0, 150, 0}, {0, 0, 150}, {90, 90, 90}});
        SaveFrameStyle(folder, "tooltip", {TOOLTIP_CORNER, {0, 150, 0}, {0, 0, 150}, {20, 20, 20}});
        Save(folder, "gui/editable_text_selection.png", Filled(8, 8, {0, 0, 255}));
        Save(folder, "gui/editable_text_cursor.png", Filled(2, 16, {255, 0, 255}));
        Save(folder, "gui/sliders/default/bar.png", Filled(16, 8, {120, 120, 120}));
        Save(folder, "gui/sliders/default/handle.png", Filled(10, 20, SLIDER_HANDLE));
        Save(folder, "gui/scrollbars/test/up_arrow.png", Filled(16, 16, UP_ARROW));
        Save(folder, "gui/scrollbars/test/down_arrow.png", Filled(16, 16, {0, 255, 0}));
        Save(folder, "gui/scrollbars/test/bar.png", Filled(8, 16, {120, 120, 120}));
        Save(folder, "gui/scrollbars/test/handle.png", Filled(12, 20, SCROLL_HANDLE));
        Save(folder, "gui/checked.png", Filled(16, 16, {255, 255, 255}));
        Save(folder, "gui/unchecked.png", Filled(16, 16, {128, 128, 128}));
        Save(folder, "second_screen/button.png", Filled(64, 32, {255, 255, 255}));
        Save(folder, "transitions/wipe.png", Filled(64, 64, COVER));
        Save(folder, "transitions/circle.png", Circle(64));
        // Frames named relative to the unit pictures, as the test screen
        // looks for them.
        Save(folder, "unit_images/test/first.png", Filled(40, 40, FIRST_FRAME));
        Save(folder, "unit_images/test/second.png", Filled(40, 40, SECOND_FRAME));
        TestPaths::WriteWholeFile(folder + "/data/test.anim", "test/first.png 12\ntest/second.png 12\n");
        return folder;
    }

    // Sizes of texts in the shipped face, for placing clicks on laid-out
    // widgets.
    class TextMetrics
    {
    public:
        TextMetrics() { TTF_Init(); }
        ~TextMetrics()
        {
            for (auto& font : mFonts)
                TTF_CloseFont(font.second);
            TTF_Quit();
        }

        int Width(int size, const std::string& text)
        {
            int w = 0, h = 0;
            TTF_SizeText(Font(size), text.c_str(), &w, &h);
            return w;
        }
        int Height(int size) { return TTF_FontHeight(Font(size)); }

    private:
        TTF_Font* Font(int size)
        {
            TTF_Font*& font = mFonts[size];
            if (font == nullptr)
                font = TTF_OpenFont(TestPaths::Source("data/fonts/typewriter.ttf").c_str(), size);
            EXPECT_NE(font, nullptr);
            return font;
        }

        std::map<int, TTF_Font*> mFonts;
    };

    class WidgetScreenTest : public ::testing::Test
    {
    protected:
        void Start(const std::string& name, const std::string& program, const std::vector<std::string>& arguments)
        {
            mFolder = MakeWidgetsGameFolder(name, program);
            mProgram.reset(new ScreenProgram({mFolder + "/corvellan", arguments, {}, ""}));
            ASSERT_TRUE(mProgram->IsStarted());
            ASSERT_TRUE(mProgram->WaitForWindow("Corvellan")) << mProgram->GetWindowTree();
        }

        bool HasLine(const std::string& line) const
        {
            const std::string output = "\n" + mProgram->GetOutput();
            return output.find("\n" + line + "\n") != std::string::npos;
        }

        int CountLines(const std::string& line) const
        {
            const std::string output = "\n" + mProgram->GetOutput();
            int count = 0;
            for (size_t at = output.find("\n" + line + "\n"); at != std::string::npos;
                 at = output.find("\n" + line + "\n", at + 1))
                ++count;
            return count;
        }

        // Whether a "probe <name> <red> <green> <blue>" line of the driver
        // reports a colour near the given one.
        ::testing::AssertionResult AnyProbeNear(const std::string& name, const Rgb& colour, int tolerance) const
        {
            std::istringstream output(mProgram->GetOutput());
            std::string line;
            std::string seen;
            while (std::getline(output, line))
            {
                std::istringstream words(line);
                std::string probe, transition;
                Rgb probed = {};
                if (!(words >> probe >> transition >> probed.r >> probed.g >> probed.b) || probe != "probe" ||
                    transition != name)
                    continue;
                if (std::abs(probed.r - colour.r) <= tolerance && std::abs(probed.g - colour.g) <= tolerance &&
                    std::abs(probed.b - colour.b) <= tolerance)
                    return ::testing::AssertionSuccess();
                seen += " (" + std::to_string(probed.r) + ", " + std::to_string(probed.g) + ", " +
                        std::to_string(probed.b) + ")";
            }
            return ::testing::AssertionFailure() << name << " never showed " << colour << "; it showed" << seen;
        }

        // The key with Shift held, as a person presses it: Shift down
        // until a frame of the program has it (widgets read it from the
        // frame before), the key, then Shift up until a frame has seen it
        // go.
        ::testing::AssertionResult PressWithShift(const std::string& key) const
        {
            const int held = CountLines("shift: held");
            const int up = CountLines("shift: up");
            XInput& input = mProgram->GetInput();
            if (!input.KeyDown("shift") || !WaitUntil([&] { return CountLines("shift: held") > held; }, DEADLINE_MS))
                return ::testing::AssertionFailure() << "Shift never came down";
            if (!input.Key(key) || !input.KeyUp("shift") ||
                !WaitUntil([&] { return CountLines("shift: up") > up; }, DEADLINE_MS))
                return ::testing::AssertionFailure() << "shift+" << key << " never went through";
            return ::testing::AssertionSuccess();
        }

        ::testing::AssertionResult WaitForLine(const std::string& line) const
        {
            if (WaitUntil([&] { return HasLine(line); }, DEADLINE_MS))
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "no line \"" << line << "\" in:\n" << mProgram->GetOutput()
                                                 << mProgram->GetErrorOutput();
        }

        // Waits until the screen shows the colour at the point, and keeps
        // the screenshot to look at.
        ::testing::AssertionResult WaitForPixel(const std::string& name, int x, int y, const Rgb& colour) const
        {
            Picture shot;
            const bool seen = WaitUntil(
                [&] {
                    shot = mProgram->TakeScreenshot();
                    return shot.IsNear(x, y, colour, 24);
                },
                DEADLINE_MS);
            shot.SavePng(ScreenshotPath("widget-screens-" + name));
            if (seen)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "(" << x << ", " << y << ") shows " << shot.GetRgb(x, y)
                                                 << ", not " << colour;
        }

        Picture Screenshot(const std::string& name) const
        {
            const Picture shot = mProgram->TakeScreenshot();
            shot.SavePng(ScreenshotPath("widget-screens-" + name));
            return shot;
        }

        void ExpectExitStatus0()
        {
            ASSERT_TRUE(mProgram->WaitForExit());
            EXPECT_EQ(mProgram->GetExitStatus(), 0) << mProgram->GetErrorOutput();
        }

        std::string mFolder;
        std::unique_ptr<ScreenProgram> mProgram;
        TextMetrics mText;
    };
}

TEST_F(WidgetScreenTest, TheWidgetTestScreenDrivenByRealInput)
{
    Start("widget-test-screen", DRIVER_PROGRAM, {"test"});
    XInput& input = mProgram->GetInput();
    ASSERT_TRUE(WaitForLine("ready"));
    EXPECT_TRUE(HasLine("label: "));
    EXPECT_TRUE(HasLine("field: edit me"));

    // The popup, laid out by the face's sizes: its frame is centred.
    const int contentWidth = std::max(mText.Width(30, "Are you sure? "), mText.Width(24, "Yes"));
    const int popupWidth = contentWidth + 2 * (8 + 30);
    const int popupHeight = mText.Height(30) + 15 + 2 * mText.Height(24) + 2 * (6 + 20);
    const int popupX = (1024 - popupWidth) / 2;
    const int popupY = (768 - popupHeight) / 2;
    ASSERT_TRUE(WaitForPixel("test-screen-start", popupX, popupY, FRAME_CORNER));

    // The field starts focused with "edit me" selected: typing replaces it.
    ASSERT_TRUE(input.Type("hi there"));
    ASSERT_TRUE(WaitForLine("field: hi there"));
    ASSERT_TRUE(PressWithShift("Left"));
    ASSERT_TRUE(PressWithShift("Left"));
    Screenshot("test-screen-selection");
    ASSERT_TRUE(input.Key("BackSpace"));
    ASSERT_TRUE(WaitForLine("field: hi the"));

    // The slider's handle runs from 100 to 290 for the values 0 to 10.
    ASSERT_TRUE(input.MouseMove(105, 100));
    ASSERT_TRUE(input.MouseDown(1));
    ASSERT_TRUE(input.MouseMove(170, 100));
    ASSERT_TRUE(input.MouseMove(240, 100));
    ASSERT_TRUE(WaitForLine("label: Slider Value: 7"));
    // The value's tooltip is centred over the handle, 8 pixels above it.
    const int tipWidth = mText.Width(16, "7") + 2 * 8 + 8;
    const int tipHeight = mText.Height(16) + 2 * 6 + 2;
    EXPECT_TRUE(WaitForPixel("slider-at-7", 240 - tipWidth / 2, 92 - tipHeight, TOOLTIP_CORNER));
    EXPECT_TRUE(Screenshot("slider-at-7-handle").IsNear(236, 106, SLIDER_HANDLE, 24));
    ASSERT_TRUE(input.MouseUp(1));

    // The scroll bar: its down arrow three times, then its handle to the end.
    for (int value = 1; value <= 3; ++value)
    {
        ASSERT_TRUE(input.ClickAt(58, 542));
        ASSERT_TRUE(WaitForLine("label: Scrollbar Value: " + std::to_string(value)));
    }
    ASSERT_TRUE(input.MouseMove(58, 146));
    ASSERT_TRUE(input.MouseDown(1));
    ASSERT_TRUE(input.MouseMove(58, 400));
    ASSERT_TRUE(input.MouseMove(58, 700));
    ASSERT_TRUE(WaitForLine("label: Scrollbar Value: 19"));
    ASSERT_TRUE(input.MouseUp(1));
    EXPECT_TRUE(WaitForPixel("scroll-bar-at-19", 58, 520, SCROLL_HANDLE));

    // "No" takes the popup away and nothing else.
    const int answersX = popupX + 8 + 30 + (contentWidth - mText.Width(24, "Yes")) / 2;
    const int noY = popupY + 6 + 20 + mText.Height(30) + 15 + mText.Height(24) + mText.Height(24) / 2;
    ASSERT_TRUE(input.ClickAt(answersX + 5, noY));
    ASSERT_TRUE(WaitForPixel("popup-gone", popupX, popupY, BACKGROUND));
    const Picture afterPopup = Screenshot("popup-gone-rest");
    EXPECT_TRUE(afterPopup.IsNear(58, 58, UP_ARROW, 24));
    EXPECT_TRUE(afterPopup.IsNear(290 + 5, 100, {120, 120, 120}, 24));
    EXPECT_FALSE(HasLine("field: "));

    // The animated picture in the top-left corner goes through its frames.
    EXPECT_TRUE(WaitForPixel("animation-first", 20, 20, FIRST_FRAME));
    EXPECT_TRUE(WaitForPixel("animation-second", 20, 20, SECOND_FRAME));
    EXPECT_TRUE(WaitForPixel("animation-first-again", 20, 20, FIRST_FRAME));

    // Escape leaves for the main menu even while the field has the focus.
    ASSERT_TRUE(input.ClickAt(260, 505));
    ASSERT_TRUE(input.Key("Escape"));
    ASSERT_TRUE(WaitForLine("final label: Scrollbar Value: 19"));
    EXPECT_TRUE(HasLine("final field: hi the"));
    ASSERT_TRUE(WaitForLine("main menu"));
    ASSERT_TRUE(WaitUntil([&] { return !Screenshot("main-menu").IsNear(popupX, popupY, FRAME_CORNER, 24); },
                          DEADLINE_MS));
    mProgram->Terminate();
    ExpectExitStatus0();
}

TEST_F(WidgetScreenTest, TheWidgetsTheTestScreenLacksDrivenByRealInput)
{
    Start("widget-second-screen", DRIVER_PROGRAM, {"second"});
    XInput& input = mProgram->GetInput();
    ASSERT_TRUE(WaitForLine("ready"));
    ASSERT_TRUE(WaitForPixel("second-screen-start", 101, 101, {178, 178, 178}));

    // The image button: a click, its shortcut shift+B, and a plain B that
    // is no shortcut (the check box's click after it shows it was heard).
    ASSERT_TRUE(input.ClickAt(110, 110));
    ASSERT_TRUE(WaitUntil([&] { return CountLines("image button") == 1; }, DEADLINE_MS));
    ASSERT_TRUE(PressWithShift("b"));
    ASSERT_TRUE(WaitUntil([&] { return CountLines("image button") == 2; }, DEADLINE_MS));
    ASSERT_TRUE(input.Key("b"));
    ASSERT_TRUE(input.ClickAt(105, 205));
    ASSERT_TRUE(WaitForLine("check box checked"));
    // Lit under the pointer again after the button's release.
    ASSERT_TRUE(WaitForPixel("check-box-checked", 112, 212, {255, 255, 255}));
    EXPECT_EQ(CountLines("image button"), 2);
    ASSERT_TRUE(input.ClickAt(105, 205));
    ASSERT_TRUE(WaitForLine("check box unchecked"));

    // The radio group: "Hard" is stuck down in yellow.
    ASSERT_TRUE(input.ClickAt(305, 100 + 80 + mText.Height(24) / 2));
    ASSERT_TRUE(WaitForLine("group 2"));
    // The line is told before the frame that shows it is drawn.
    Picture shot;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = mProgram->TakeScreenshot();
            return shot.ShareNear(300, 180, mText.Width(24, "Hard"), mText.Height(24), {255, 229, 0}, 30) > 0.05;
        },
        DEADLINE_MS));
    shot.SavePng(ScreenshotPath("widget-screens-group-hard"));

    // The wrapped text: two lines of words, then the one after the line feed.
    shot = Screenshot("wrapped-text");
    const int line = mText.Height(16);
    for (int row = 0; row < 4; ++row)
        EXPECT_GT(shot.ShareNear(100, 400 + row * line, 300, line, {255, 255, 255}, 60), 0.02) << row;

    // The menu's lines start the three transitions. The driver reports the
    // colour at (900, 600) of every frame a transition draws: the fade
    // starts black, the wipe's cover passes, the circle opens from black;
    // afterwards the screen shows again.
    const int item = mText.Height(24);
    const struct
    {
        const char* name;
        Rgb seenOnTheWay;
    } transitions[] = {{"fade", {0, 0, 0}}, {"wipe", COVER}, {"circle", {0, 0, 0}}};
    for (int i = 0; i < 3; ++i)
    {
        const std::string name = transitions[i].name;
        ASSERT_TRUE(input.ClickAt(605, 100 + i * item + item / 2));
        ASSERT_TRUE(WaitForLine("menu " + std::to_string(i + 1)));
        Screenshot(name + "-on-the-way");
        ASSERT_TRUE(WaitForLine(name + " done"));
        EXPECT_TRUE(AnyProbeNear(name, transitions[i].seenOnTheWay, 8));
        EXPECT_TRUE(WaitForPixel(name + "-done", 900, 600, BACKGROUND));
    }

    mProgram->Terminate();
    ExpectExitStatus0();
}
