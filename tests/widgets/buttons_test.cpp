/*
 * Tests the clickable widgets: image and text buttons, a button group, a check box, a text menu
 * and a popup. The ButtonsTest fixture draws a widget into a frame with DrawFrame and samples the
 * resulting picture to read the colour of each state. RecordingListener logs each notification as
 * a string, so every test ends by comparing that log with the events it expects. Input is fed
 * directly through OnMouseButtonDown, OnMouseMove and OnKeyDown. Held mouse buttons and modifier
 * keys come from the fixture's Hold and Release helpers.
 */
#include "widget_fixture.h"
#include "recording_widget.h"

#include "gui/group_widget.h"
#include "gui/widgets/button_group_widget.h"
#include "gui/widgets/check_box_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "rendering/font.h"
#include "rendering/render_sys.h"

#include <SDL.h>

namespace
{
    using namespace FixtureColour;
    using Log = std::vector<std::string>;

    // gtest builds a new fixture for each test, so mListener starts empty every time. Tests that
    // loop over cases clear its log between them.
    class ButtonsTest : public WidgetTest
    {
    protected:
        // The grey an image button draws its white picture with.
        int ImageButtonGrey(const std::string& name, const ImageButtonWidget& button)
        {
            const Picture shot = DrawFrame(name, [&] { button.Render(); });
            // Reads a pixel two in from the button's top-left corner. Only red is returned, since
            // a grey has equal channels.
            return shot.GetRgb(button.GetX() + 2, button.GetY() + 2).r;
        }

        // The brightest colour of a text button's line.
        Rgb TextButtonColour(const std::string& name, const ClickableTextWidget& button)
        {
            const Picture shot = DrawFrame(name, [&] { button.Render(); });
            // Takes the brightest pixel in the button's whole box, so the result does not depend
            // on where the glyph strokes fall.
            return BrightestIn(shot, button.GetX(), button.GetY(), button.GetSizeX(), button.GetSizeY());
        }

        // Logs strings such as "activated", "enter", "group 7" or "menu 17".
        RecordingListener mListener;
    };
}

TEST_F(ButtonsTest, ButtonsActOnTheLeftPressInsideOnly)
{
    ImageButtonWidget image(100, 100, GetImage("data/gui/checked.png"));
    ClickableTextWidget text(100, 200, "Press", Typewriter(24));
    ButtonWidget* buttons[] = {&image, &text};
    for (ButtonWidget* button : buttons)
    {
        button->SetListener(&mListener);
        // Two pixels inside the top-left corner, so x - 10 lies outside the button to its left.
        const int x = button->GetX() + 2;
        const int y = button->GetY() + 2;
        const struct
        {
            MouseButton mouseButton;
            int x, y;
            bool taken;
        } presses[] = {{MOUSE_BUTTON_RIGHT, x, y, false}, {MOUSE_BUTTON_MIDDLE, x, y, false},
                       {MOUSE_BUTTON_LEFT, x - 10, y, false}, {MOUSE_BUTTON_LEFT, x, y, true}};
        for (const auto& press : presses)
            EXPECT_EQ(button->OnMouseButtonDown(press.mouseButton, press.x, press.y), press.taken);
        // The release is not taken, and the log holds exactly one "activated", so activation came
        // from the press.
        EXPECT_FALSE(button->OnMouseButtonUp(MOUSE_BUTTON_LEFT, x, y));
        EXPECT_EQ(mListener.mLog, Log{"activated"});
        mListener.mLog.clear();
    }
}

TEST_F(ButtonsTest, ADisabledImageButtonLetsThePressThroughAndADisabledTextButtonSwallowsIt)
{
    const struct
    {
        const char* name;
        ButtonWidget* button;
        Log below;
    } cases[] = {
        {"image", new ImageButtonWidget(100, 100, GetImage("data/gui/checked.png")), {"down0 102,102"}},
        {"text", new ClickableTextWidget(100, 100, "Press", Typewriter(24)), {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GroupWidget group(0, 0);
        // Covers the whole screen and is added before the button. It logs only a press that the
        // button lets through.
        RecordingWidget* below = new RecordingWidget(0, 0, 1024, 768);
        group.AddChild(below);
        group.AddChild(c.button);
        c.button->SetListener(&mListener);
        c.button->SetDisabled(true);
        group.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 102, 102);
        // In the image case the recorder sees the press; in the text case it sees nothing. Neither
        // case notifies the listener.
        EXPECT_EQ(below->mLog, c.below);
        EXPECT_EQ(mListener.mLog, Log{});
        c.button->SetTooltip("tip");
        TooltipSpot spot;
        // A disabled button reports no tooltip even though one is set. Re-enabling it brings the
        // tooltip back.
        EXPECT_FALSE(c.button->OnTooltip(102, 102, spot));
        c.button->SetDisabled(false);
        EXPECT_TRUE(c.button->OnTooltip(102, 102, spot));
    }
}

TEST_F(ButtonsTest, AnImageButtonIsGreyedByItsState)
{
    ImageButtonWidget button(100, 100, GetImage("data/gui/checked.png"));
    button.SetListener(&mListener);
    // The expected greys are near 178 for normal, 255 for pointer-over or stuck, and 128 for
    // disabled.
    EXPECT_NEAR(ImageButtonGrey("image-button-normal", button), 178, 3);
    button.OnMouseMove(105, 105);
    EXPECT_NEAR(ImageButtonGrey("image-button-over", button), 255, 3);
    // Activation clears the pointer-over look until the pointer moves.
    button.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 105, 105);
    EXPECT_NEAR(ImageButtonGrey("image-button-after-press", button), 178, 3);
    button.SetStuckDown(true);
    EXPECT_NEAR(ImageButtonGrey("image-button-stuck", button), 255, 3);
    button.SetDisabled(true);
    EXPECT_NEAR(ImageButtonGrey("image-button-disabled", button), 128, 3);
    // The move logs "enter" and the press logs "activated". Setting stuck and disabled adds
    // nothing to the log.
    EXPECT_EQ(mListener.mLog, (Log{"enter", "activated"}));
}

TEST_F(ButtonsTest, TheImageButtonIgnoresThePointerWhileTheLeftButtonIsHeld)
{
    ImageButtonWidget button(100, 100, GetImage("data/gui/checked.png"));
    button.SetListener(&mListener);
    // While the left button is held, a move onto the button is not taken, does not light it and
    // does not log "enter".
    HoldLeftButton();
    EXPECT_FALSE(button.OnMouseMove(105, 105));
    EXPECT_NEAR(ImageButtonGrey("image-button-dragged-over", button), 178, 3);
    ReleaseLeftButton();
    EXPECT_EQ(mListener.mLog, Log{});
    // After the release, a move inside logs "enter", and the move away to 300,300 logs "exit".
    button.OnMouseMove(106, 106);
    button.OnMouseMove(300, 300);
    EXPECT_EQ(mListener.mLog, (Log{"enter", "exit"}));
}

TEST_F(ButtonsTest, ShortcutsNeedExactlyTheirModifiers)
{
    struct Case
    {
        bool shift, ctrl, alt;  // the shortcut's
        std::vector<std::string> held;
        bool fires;
    };
    // A shortcut fires only when the held modifiers equal its own. Extra modifiers block it, such
    // as shift held for a plain shortcut or ctrl added to shift, and so do missing ones.
    const Case cases[] = {
        {false, false, false, {}, true},
        {false, false, false, {"shift"}, false},
        {false, false, false, {"ctrl"}, false},
        {false, false, false, {"alt"}, false},
        {true, false, false, {"shift"}, true},
        {true, false, false, {}, false},
        {true, false, false, {"shift", "ctrl"}, false},
        {false, true, true, {"ctrl", "alt"}, true},
        {false, true, true, {"ctrl"}, false},
    };
    for (const Case& c : cases)
    {
        // A new button for each case, so the disabled state set below does not carry over into the
        // next case.
        ImageButtonWidget button(100, 100, GetImage("data/gui/checked.png"));
        button.SetListener(&mListener);
        button.SetKeyboardShortcut(SDLK_g, c.shift, c.ctrl, c.alt);
        HoldKeys(c.held);
        // Cleared after the keys are held, so only the key presses below are judged.
        mListener.mLog.clear();
        // A key other than the shortcut's is not taken.
        EXPECT_FALSE(button.OnKeyDown(SDLK_h, 'h'));
        EXPECT_EQ(button.OnKeyDown(SDLK_g, 'g'), c.fires);
        EXPECT_EQ(mListener.mLog, c.fires ? Log{"activated"} : Log{});
        button.SetDisabled(true);
        // Once disabled, the same key with the same modifiers no longer fires.
        EXPECT_FALSE(button.OnKeyDown(SDLK_g, 'g'));
        ReleaseKeys(c.held);
    }
    ImageButtonWidget noShortcut(100, 100, nullptr);
    // A button with no picture and no shortcut set does not take a key press.
    EXPECT_FALSE(noShortcut.OnKeyDown(-1, 0));
}

TEST_F(ButtonsTest, AnImageButtonWithoutAPictureKeepsItsSizeAndDrawsNothing)
{
    ImageButtonWidget button(100, 100, GetImage("data/gui/unchecked.png"));
    button.SetImage(nullptr);
    // Clearing the picture keeps the width the unchecked picture gave it.
    EXPECT_EQ(button.GetSizeX(), FixtureSize::UNCHECKED);
    EXPECT_EQ(button.GetImage(), nullptr);
    const Picture shot = DrawFrame("image-button-no-picture", [&] { button.Render(); });
    // Nothing is drawn, so the area stays black within 4.
    EXPECT_TRUE(RegionNear(shot, 100, 100, 20, 20, BLACK, 4));
    button.SetListener(&mListener);
    // The button is still pressable inside the size it kept.
    EXPECT_TRUE(button.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 110, 110));
    button.SetImage(GetImage("data/gui/checked.png"));
    // Setting a new picture resizes the button to that picture.
    EXPECT_EQ(button.GetSizeX(), FixtureSize::CHECKED);
}

TEST_F(ButtonsTest, ATextButtonShowsTheColourOfItsState)
{
    ClickableTextWidget button(100, 100, "State", Typewriter(24));
    // The cases run on one button in order, each building on the last. Stuck with pointer-over
    // gives yellow rather than white, and disabled wins over both to give dark grey.
    const struct
    {
        const char* name;
        bool over, stuck, disabled;
        Rgb colour;
    } cases[] = {
        {"normal", false, false, false, {178, 178, 178}},
        {"over", true, false, false, {255, 255, 255}},
        {"stuck-over", true, true, false, {255, 229, 0}},
        {"disabled-stuck", true, true, true, {102, 102, 102}},
    };
    for (const auto& c : cases)
    {
        // A pointer at x = 500 is off the button, so a case with over false clears the
        // pointer-over look.
        button.OnMouseMove(c.over ? 105 : 500, 105);
        button.SetStuckDown(c.stuck);
        button.SetDisabled(c.disabled);
        const Rgb colour = TextButtonColour(std::string("text-button-") + c.name, button);
        EXPECT_NEAR(colour.r, c.colour.r, 4) << c.name;
        EXPECT_NEAR(colour.g, c.colour.g, 4) << c.name;
        EXPECT_NEAR(colour.b, c.colour.b, 4) << c.name;
    }
    button.SetDisabled(false);
    button.SetStuckDown(false);
    // The colour is given as floats from 0 to 1. A green of 1.0 should read back as about 255,
    // with red exactly 0.
    button.SetNormalColour(0.0f, 1.0f, 0.0f);
    button.OnMouseMove(500, 500);
    const Rgb green = TextButtonColour("text-button-recoloured", button);
    EXPECT_EQ(green.r, 0);
    EXPECT_NEAR(green.g, 255, 4);
}

TEST_F(ButtonsTest, ATextButtonTakesTheSizeOfItsText)
{
    ClickableTextWidget button(100, 100, "abc", Typewriter(16));
    // Here Typewriter(16) gives 10 pixels per character: 3 characters make 30, and 6 make 60.
    EXPECT_EQ(button.GetSizeX(), 30);
    EXPECT_EQ(button.GetSizeY(), Typewriter(16)->GetHeight());
    button.SetText("abcdef");
    EXPECT_EQ(button.GetSizeX(), 60);
    button.SetX(300);
    // After the move to x 300, column 300 counts as inside and 299 does not, so the left edge is
    // inclusive.
    EXPECT_TRUE(button.IsPointInside(300, 101));
    EXPECT_FALSE(button.IsPointInside(299, 101));
}

TEST_F(ButtonsTest, AButtonGroupKeepsOneValueAndTellsOnlyClicks)
{
    ButtonGroupWidget group(500, 500);
    group.SetListener(&mListener);
    EXPECT_EQ(group.GetValue(), 0);
    ClickableTextWidget* five = new ClickableTextWidget(10, 10, "five", Typewriter(16));
    ClickableTextWidget* seven = new ClickableTextWidget(10, 40, "seven", Typewriter(16));
    ClickableTextWidget* alsoSeven = new ClickableTextWidget(10, 70, "seven too", Typewriter(16));
    group.AddButton(five, 5);
    // The first button added sets the value and is stuck down. Buttons added later leave the value
    // unchanged.
    EXPECT_EQ(group.GetValue(), 5);
    EXPECT_TRUE(five->IsStuckDown());
    group.AddButton(seven, 7);
    // Two buttons share the value 7.
    group.AddButton(alsoSeven, 7);
    EXPECT_EQ(group.GetValue(), 5);
    EXPECT_FALSE(seven->IsStuckDown());
    // The group takes the bounding box of its buttons.
    EXPECT_EQ(group.GetX(), 10);
    EXPECT_EQ(group.GetY(), 10);

    // 12,42 falls inside seven, placed at 10,40. Choosing it sticks down both buttons that have
    // value 7 and unsticks five.
    group.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 12, 42);
    EXPECT_EQ(group.GetValue(), 7);
    EXPECT_FALSE(five->IsStuckDown());
    EXPECT_TRUE(seven->IsStuckDown());
    EXPECT_TRUE(alsoSeven->IsStuckDown());
    // Clicking the other 7 button notifies again, even though the value stays 7.
    group.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 12, 72);
    // SetValue with a value no button has unsticks them all. Unlike clicks, SetValue does not
    // notify, so the log holds only the two clicks.
    group.SetValue(3);
    EXPECT_FALSE(five->IsStuckDown() || seven->IsStuckDown() || alsoSeven->IsStuckDown());
    group.SetValue(5);
    EXPECT_EQ(mListener.mLog, (Log{"group 7", "group 7"}));
}

TEST_F(ButtonsTest, ACheckBoxTogglesOnClicksAndShortcutsAndThenTellsItsListener)
{
    CheckBoxWidget box(100, 100);
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(box.GetSizeX(), FixtureSize::UNCHECKED);
    // Pixel 101,101 of the unchecked picture reads as grey 89.
    EXPECT_TRUE(PixelNear(DrawFrame("check-box-unchecked", [&] { box.Render(); }), 101, 101, {89, 89, 89}, 3));
    box.SetListener(&mListener);
    box.SetKeyboardShortcut(SDLK_t, false, false, false);
    // Checking swaps to the checked picture, which changes the box's width.
    EXPECT_TRUE(box.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 105, 105));
    EXPECT_TRUE(box.IsChecked());
    EXPECT_EQ(box.GetSizeX(), FixtureSize::CHECKED);
    EXPECT_TRUE(box.OnKeyDown(SDLK_t, 't'));
    EXPECT_FALSE(box.IsChecked());
    // SetChecked does not notify; only the click and the shortcut are logged.
    box.SetChecked(true);
    EXPECT_EQ(mListener.mLog, (Log{"activated", "activated"}));
    box.SetDisabled(true);
    // Once disabled, a click is refused and the box stays checked.
    EXPECT_FALSE(box.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 105, 105));
    EXPECT_TRUE(box.IsChecked());
}

TEST_F(ButtonsTest, ATextMenuStacksItsLinesAndTellsTheClickedId)
{
    const Font* font = Typewriter(24);
    TextMenuWidget menu(200, 100, font);
    menu.AddItem("One", 1);
    EXPECT_EQ(menu.GetSizeY(), font->GetHeight());
    menu.AddItem("Seventeen", 17);
    menu.AddItem("Again one", 1);
    // Each item adds one font height to the menu. Its width is that of the widest text.
    EXPECT_EQ(menu.GetSizeY(), 3 * font->GetHeight());
    EXPECT_EQ(menu.GetSizeX(), font->GetTextWidth("Seventeen"));
    // An unknown id gives null. For the duplicated id 1, the first item added is returned.
    EXPECT_EQ(menu.GetItemWidget(99), nullptr);
    ASSERT_NE(menu.GetItemWidget(1), nullptr);
    EXPECT_EQ(menu.GetItemWidget(1)->GetText(), "One");

    // Without a listener the lines light up but a click does nothing.
    menu.OnMouseMove(202, 102);
    // This press lands on the second line, "Seventeen", but with no listener set nothing is
    // logged.
    menu.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 202, 102 + font->GetHeight());
    // The first line, under the pointer since the move, draws at full brightness.
    EXPECT_NEAR(BrightestIn(DrawFrame("text-menu", [&] { menu.Render(); }), 200, 100, 40, font->GetHeight()).r, 255, 3);
    menu.SetListener(&mListener);
    menu.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 202, 102 + font->GetHeight());
    // The third line's duplicate id 1 is reported just like the first line's id would be.
    menu.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 202, 102 + 2 * font->GetHeight());
    EXPECT_EQ(mListener.mLog, (Log{"menu 17", "menu 1"}));

    menu.CenterAlignItems();
    const ClickableTextWidget* one = menu.GetItemWidget(1);
    // Centring offsets each line by half the spare width, rounded down by integer division.
    EXPECT_EQ(one->GetX(), 200 + (menu.GetSizeX() - one->GetSizeX()) / 2);
}

TEST_F(ButtonsTest, APopupIsCentredWithItsAnswersUnderTheMessage)
{
    const Font* message = Typewriter(30);
    const Font* answer = Typewriter(24);
    using Item = PopupWidget::Item;
    // contentWidth is the wider of the message and the answers. A single-line message's width
    // includes a trailing space, and the wrapped message's widest line is its first word plus that
    // space.
    const struct
    {
        const char* name;
        std::string text;
        std::vector<Item> items;
        int messageLines;
        int contentWidth;
        int answersWidth;
    } cases[] = {
        {"short-message-long-answer", "Sure?", {Item("Yes", 1, 13), Item("No, not at all", 2, 27)}, 1,
         answer->GetTextWidth("No, not at all"), answer->GetTextWidth("No, not at all")},
        {"wrapped-message", std::string(30, 'w') + " " + std::string(30, 'x'), {Item("Yes", 1, 0)}, 2,
         message->GetTextWidth(std::string(30, 'w') + " "), answer->GetTextWidth("Yes")},
        {"no-answers", "Notice", {}, 1, message->GetTextWidth("Notice "), 0},
        {"same-ids", "Which?", {Item("This", 4, 0), Item("That", 4, 0)}, 1, message->GetTextWidth("Which? "),
         answer->GetTextWidth("This")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The layout worked out below assumes content no wider than 682 pixels.
        ASSERT_LE(c.contentWidth, 682);
        PopupWidget popup(c.text, c.items, &mListener);
        const int messageHeight = c.messageLines * message->GetHeight();
        const int answersHeight = static_cast<int>(c.items.size()) * answer->GetHeight();
        // The 15-pixel gap appears only when there are answers. Each answer adds one line of the
        // answer font.
        const int contentHeight = messageHeight + (c.items.empty() ? 0 : 15 + answersHeight);
        // Each side adds 30 pixels of horizontal padding plus the frame edge; vertically the
        // padding is 20.
        const int width = c.contentWidth + 2 * (30 + FixtureSize::EDGE_WIDTH);
        const int height = contentHeight + 2 * (20 + FixtureSize::EDGE_HEIGHT);
        EXPECT_EQ(popup.GetSizeX(), width);
        EXPECT_EQ(popup.GetSizeY(), height);
        // Centred on the 1024 x 768 screen, with integer division truncating any odd pixel.
        EXPECT_EQ(popup.GetX(), (1024 - width) / 2);
        EXPECT_EQ(popup.GetY(), (768 - height) / 2);
        const Picture shot = DrawFrame("popup-" + std::string(c.name), [&] { popup.Render(); });
        // The top-left pixel shows the frame's corner colour.
        EXPECT_TRUE(PixelNear(shot, popup.GetX(), popup.GetY(), CORNER, 4));

        // Each answer line is one answer line lower, centred under the
        // message; a click on its middle chooses it. The box takes a press
        // anywhere on it, so that nothing it hides hears one, but beside
        // an answer the press chooses nothing; outside it, it takes none.
        mListener.mLog.clear();
        Log expected;
        // Below the top edge come 20 pixels of padding, the message lines and the 15-pixel gap.
        const int answersTop = popup.GetY() + FixtureSize::EDGE_HEIGHT + 20 + messageHeight + 15;
        // The answer block is centred in the content width, so its left edge moves in by half the
        // difference.
        const int answersLeft =
            popup.GetX() + FixtureSize::EDGE_WIDTH + 30 + (c.contentWidth - c.answersWidth) / 2;
        for (size_t i = 0; i < c.items.size(); ++i)
        {
            const int y = answersTop + static_cast<int>(i) * answer->GetHeight() + answer->GetHeight() / 2;
            // One pixel left of the answer block is inside the box, so the press is taken but
            // chooses nothing.
            EXPECT_TRUE(popup.OnMouseButtonDown(MOUSE_BUTTON_LEFT, answersLeft - 1, y)) << i;
            EXPECT_EQ(mListener.mLog, expected) << i;
            EXPECT_TRUE(popup.OnMouseButtonDown(MOUSE_BUTTON_LEFT, answersLeft + 1, y)) << i;
            // The item's id is what gets logged, so the two answers that share id 4 each log
            // "popup 4".
            expected.push_back("popup " + std::to_string(c.items[i].GetId()));
        }
        // 512 is mid-screen and sits inside the box, in the gap above the answers.
        EXPECT_TRUE(popup.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 512, answersTop - 8));
        // One pixel left of the box is outside it, so the press is not taken.
        EXPECT_FALSE(popup.OnMouseButtonDown(MOUSE_BUTTON_LEFT, popup.GetX() - 1, answersTop - 8));
        // Return is not taken by the popup and chooses no answer.
        EXPECT_FALSE(popup.OnKeyDown(SDLK_RETURN, 13));
        EXPECT_EQ(mListener.mLog, expected);
    }
}
