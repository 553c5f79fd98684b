/*
 * Drives an editable text field, a horizontal slider and a vertical scroll bar through their
 * public key, mouse, update and render calls. Each test checks the resulting text, selection,
 * focus, clipboard, value or drawn pixels. Both fixtures own a RecordingListener that the widgets
 * report to, and the tests compare its mLog entries in order. Modifier keys are set with HoldKeys
 * and ReleaseKeys before the key presses that depend on them, and cleared again afterwards. Caret
 * and selection positions are checked by drawing a frame and sampling pixels, at ten pixels per
 * character of the Typewriter face.
 */
#include "widget_fixture.h"
#include "recording_widget.h"

#include "gui/group_widget.h"
#include "gui/widgets/editable_text_widget.h"
#include "gui/widgets/horizontal_slider_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/vertical_scroll_bar_widget.h"
#include "rendering/font.h"
#include "utils/clipboard.h"

#include <SDL.h>

#include <memory>

namespace
{
    using namespace FixtureColour;
    using Log = std::vector<std::string>;

    // The field's top-left corner. MakeField, CaretShowsAt and the press test all place or sample
    // relative to it.
    const int FIELD_X = 100;
    const int FIELD_Y = 100;

    class FieldTest : public WidgetTest
    {
    protected:
        // A 300-pixel field at 16 points, where every character is 10
        // pixels wide.
        std::unique_ptr<EditableTextWidget> MakeField(const std::string& text, bool focus)
        {
            // Width 300 at ten pixels a character leaves room for exactly 30 characters, which is
            // the limit TheFieldTakesTextWhileItFitsItsWidth depends on.
            std::unique_ptr<EditableTextWidget> field(new EditableTextWidget(
                FIELD_X, FIELD_Y, 300, text, focus, Typewriter(16), Colour(0.9f, 0.9f, 0.9f, 1.0f)));
            // The listener is the fixture's member, so enter and escape reports from any field a
            // test makes land in the same mListener.mLog.
            field->SetListener(&mListener);
            return field;
        }

        // Each character is passed as both key code and ASCII value. This works for lowercase
        // letters because SDL 1.2 key codes for them equal their ASCII codes. Every key is
        // expected to be handled.
        static void Type(EditableTextWidget& field, const std::string& text)
        {
            for (char c : text)
                EXPECT_TRUE(field.OnKeyDown(c, c));
        }

        // Whether the caret shows before the character at index.
        static bool CaretShowsAt(const std::string& name, const EditableTextWidget& field, int index)
        {
            const Picture shot = DrawFrame(name, [&] { field.Render(); });
            // The caret is looked for two pixels below the field's top, at ten pixels per
            // character. For example, index 3 samples x = 130. The tolerance is 8 per channel.
            return shot.IsNear(FIELD_X + 10 * index, FIELD_Y + 2, CURSOR, 8);
        }

        RecordingListener mListener;
    };

    class ValueWidgetTest : public WidgetTest
    {
    protected:
        RecordingListener mListener;
    };
}

// "edit me" is 7 characters, so the selection spans 70 pixels. Past x = 171 the row must stay
// mostly black. The first typed key replaces the whole selection, and later keys append to it.
TEST_F(FieldTest, AFieldMadeWithFocusSelectsItsTextSoTypingReplacesIt)
{
    auto field = MakeField("edit me", true);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->GetSelectedText(), "edit me");
    field->Update(0.016f);
    const Picture shot = DrawFrame("field-all-selected", [&] { field->Render(); });
    EXPECT_TRUE(RegionNear(shot, FIELD_X, FIELD_Y, 70, 16, SELECTION, 8, 0.4));
    EXPECT_TRUE(RegionNear(shot, FIELD_X + 71, FIELD_Y, 100, 16, BLACK, 8, 0.9));
    Type(*field, "n");
    EXPECT_EQ(field->GetText(), "n");
    Type(*field, "ew");
    EXPECT_EQ(field->GetText(), "new");
}

// 30 'a' keys fill the 300 pixels. The 31st key is still reported as handled but changes nothing.
// SetText with 31 characters is refused and leaves the old text, while a shorter text is taken.
TEST_F(FieldTest, TheFieldTakesTextWhileItFitsItsWidth)
{
    auto field = MakeField("", true);
    Type(*field, std::string(30, 'a'));
    EXPECT_EQ(field->GetText(), std::string(30, 'a'));
    EXPECT_TRUE(field->OnKeyDown(SDLK_a, 'a'));
    EXPECT_EQ(field->GetText(), std::string(30, 'a'));
    field->SetText(std::string(31, 'b'));
    EXPECT_EQ(field->GetText(), std::string(30, 'a'));
    field->SetText("short");
    EXPECT_EQ(field->GetText(), "short");
}

TEST_F(FieldTest, EditingKeysAtTheEndsDoNothingButAreHandled)
{
    auto field = MakeField("abc", false);
    // Focusing a field that was made without focus puts the caret at the end and selects nothing.
    // That is why the first Delete below leaves "abc".
    field->SetFocus(true);
    const struct
    {
        int key;
        char ascii;
        const char* text;
        bool handled;
    } keys[] = {
        {SDLK_DELETE, 127, "abc", true}, {SDLK_BACKSPACE, 8, "ab", true}, {SDLK_HOME, 0, "ab", true},
        {SDLK_BACKSPACE, 8, "ab", true}, {SDLK_DELETE, 127, "b", true},   {SDLK_END, 0, "b", true},
        {SDLK_F5, 0, "b", false},        {SDLK_TAB, 9, "b", false},
    };
    // Traced through the table: Delete at the end does nothing. Backspace removes 'c'. Home goes
    // to index 0, where Backspace does nothing and Delete removes 'a'. F5 and Tab are not handled
    // and leave the text alone.
    for (const auto& k : keys)
    {
        EXPECT_EQ(field->OnKeyDown(k.key, k.ascii), k.handled) << k.key;
        EXPECT_EQ(field->GetText(), k.text) << k.key;
    }
}

TEST_F(FieldTest, ShiftWithTheArrowsSelectsAndAPlainArrowDropsTheSelection)
{
    auto field = MakeField("abcdef", false);
    field->SetFocus(true);
    HoldKeys({"shift"});
    field->OnKeyDown(SDLK_LEFT, 0);
    field->OnKeyDown(SDLK_LEFT, 0);
    // The caret starts at index 6. Two Shift+Left presses select indexes 4 and 5.
    EXPECT_EQ(field->GetSelectedText(), "ef");
    ReleaseKeys({"shift"});
    field->OnKeyDown(SDLK_LEFT, 0);
    EXPECT_EQ(field->GetSelectedText(), "");
    Type(*field, "X");
    // The plain Left dropped the selection and left the caret at index 3, so 'X' lands between
    // "abc" and "def".
    EXPECT_EQ(field->GetText(), "abcXdef");

    HoldKeys({"shift"});
    field->OnKeyDown(SDLK_HOME, 0);
    // After typing, the caret is at 4, so Shift+Home selects indexes 0 to 3.
    EXPECT_EQ(field->GetSelectedText(), "abcX");
    ReleaseKeys({"shift"});
    field->OnKeyDown(SDLK_BACKSPACE, 8);
    EXPECT_EQ(field->GetText(), "def");
}

TEST_F(FieldTest, CopyCutAndPasteGoThroughTheProgramsClipboard)
{
    auto field = MakeField("hello", false);
    field->SetFocus(true);
    Clipboard::Write("kept");
    HoldKeys({"ctrl"});
    // ASCII 3, 22 and 24 are the control codes for Ctrl+C, Ctrl+V and Ctrl+X. Copying with nothing
    // selected is handled but keeps the clipboard's "kept".
    EXPECT_TRUE(field->OnKeyDown(SDLK_c, 3));
    EXPECT_EQ(Clipboard::Read(), "kept");
    field->SelectAll();
    EXPECT_TRUE(field->OnKeyDown(SDLK_c, 3));
    EXPECT_EQ(Clipboard::Read(), "hello");
    EXPECT_TRUE(field->OnKeyDown(SDLK_v, 22));
    // The selection from SelectAll still covers "hello", so the first paste replaces it with the
    // same text. The second paste, with no selection left, appends.
    EXPECT_EQ(field->GetText(), "hello");
    EXPECT_TRUE(field->OnKeyDown(SDLK_v, 22));
    EXPECT_EQ(field->GetText(), "hellohello");
    field->SelectAll();
    EXPECT_TRUE(field->OnKeyDown(SDLK_x, 24));
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(Clipboard::Read(), "hellohello");
    Clipboard::Write("");
    field->SetText("gone");
    field->SelectAll();
    // An empty clipboard pasted over a selection still deletes the selected text.
    EXPECT_TRUE(field->OnKeyDown(SDLK_v, 22));
    EXPECT_EQ(field->GetText(), "");
    ReleaseKeys({"ctrl"});
}

TEST_F(FieldTest, EnterAndEscapeTellTheListenerAndDropTheFocusUnlessKept)
{
    auto field = MakeField("text", true);
    // Enter is handled and drops the focus. The next Enter goes to an unfocused field, is refused
    // and adds nothing to the log, which is why the log below holds only two enter entries.
    EXPECT_TRUE(field->OnKeyDown(SDLK_RETURN, 13));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(field->OnKeyDown(SDLK_RETURN, 13));
    field->SetFocus(true);
    field->SetKeepFocus(true);
    // With keep-focus set, both keypad Enter and Escape report to the listener but leave the field
    // focused.
    EXPECT_TRUE(field->OnKeyDown(SDLK_KP_ENTER, '\n'));
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(field->OnKeyDown(SDLK_ESCAPE, 27));
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(mListener.mLog, (Log{"enter pressed", "enter pressed", "escape pressed"}));
}

TEST_F(FieldTest, PressesGiveAndTakeTheFocusAndStillReachTheWidgetsBeneath)
{
    GroupWidget group(0, 0);
    ImageButtonWidget* button = new ImageButtonWidget(FIELD_X, FIELD_Y, GetImage("data/gui/unchecked.png"));
    button->SetListener(&mListener);
    group.AddChild(button);
    EditableTextWidget* field =
        new EditableTextWidget(FIELD_X, FIELD_Y, 300, "abcdef", false, Typewriter(16), Colour());
    group.AddChild(field);

    // The field is added after the button at the same origin, and one press both focuses the field
    // and activates the button. x + 12 rounds to the boundary before "b", index 1.
    EXPECT_TRUE(group.OnMouseButtonDown(MOUSE_BUTTON_LEFT, FIELD_X + 12, FIELD_Y + 5));
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(mListener.mLog, Log{"activated"});
    // A drag from before "b" to before "e" selects "bcd".
    group.OnMouseMove(FIELD_X + 38, FIELD_Y + 5);
    group.OnMouseButtonUp(MOUSE_BUTTON_LEFT, FIELD_X + 38, FIELD_Y + 5);
    group.OnMouseMove(FIELD_X + 60, FIELD_Y + 5);
    EXPECT_EQ(field->GetSelectedText(), "bcd");

    // A press far outside the field drops both the focus and the selection. With keep-focus set,
    // the same press changes neither.
    group.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 700, 700);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetSelectedText(), "");

    field->SetFocus(true);
    field->SelectAll();
    field->SetKeepFocus(true);
    group.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 700, 700);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->GetSelectedText(), "abcdef");
}

TEST_F(FieldTest, AFieldThatIsNotEditableTakesNoFocusAndNoKeys)
{
    auto field = MakeField("fixed", true);
    // Turning editing off keeps the current focus flag but refuses keys. Once the focus is
    // dropped, neither SetFocus(true) nor a press inside the field brings it back.
    field->SetEditable(false);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_FALSE(field->OnKeyDown(SDLK_a, 'a'));
    EXPECT_EQ(field->GetText(), "fixed");
    field->SetFocus(false);
    field->SetFocus(true);
    EXPECT_FALSE(field->IsFocused());
    field->OnMouseButtonDown(MOUSE_BUTTON_LEFT, FIELD_X + 5, FIELD_Y + 5);
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(FieldTest, TheCaretShowsAfterEveryMoveOrEditAndThenBlinksEveryHalfSecond)
{
    auto field = MakeField("abc", false);
    // An unfocused field draws no caret, even at the end of its text.
    EXPECT_FALSE(CaretShowsAt("caret-unfocused", *field, 3));
    field->SetFocus(true);
    EXPECT_TRUE(CaretShowsAt("caret-focused", *field, 3));
    // The caret is visible for the first half second after focusing: shown at 0.3 s, hidden at
    // 0.55 s.
    field->Update(0.3f);
    EXPECT_TRUE(CaretShowsAt("caret-after-0.3", *field, 3));
    field->Update(0.25f);
    EXPECT_FALSE(CaretShowsAt("caret-after-0.55", *field, 3));
    // A move restarts the blink timer, so the caret shows again at once and the next hide comes
    // 0.5 s after the move. It is shown at 0.45 s, hidden at 0.55 s and shown again at 1.05 s.
    field->OnKeyDown(SDLK_LEFT, 0);
    EXPECT_TRUE(CaretShowsAt("caret-moved", *field, 2));
    field->Update(0.45f);
    EXPECT_TRUE(CaretShowsAt("caret-moved-0.45", *field, 2));
    field->Update(0.1f);
    EXPECT_FALSE(CaretShowsAt("caret-moved-0.55", *field, 2));
    field->Update(0.5f);
    EXPECT_TRUE(CaretShowsAt("caret-moved-1.05", *field, 2));
    field->Update(0.5f);
    // At 1.55 s the caret is in a hidden phase, and typing brings it back at the new index, 3.
    Type(*field, "x");
    EXPECT_TRUE(CaretShowsAt("caret-after-typing", *field, 3));
}

// The slider is 200 wide with a maximum of 10. The handle's left edge moves over 190 pixels, 19
// per step. The tooltip shows the value centred over the handle: at value 0 the handle spans 100
// to 110, so its centre is 105.
TEST_F(ValueWidgetTest, TheSliderMapsItsHandleToValuesAndShowsTheValueOverIt)
{
    // 200 wide with a 10-pixel handle: the handle runs from 100 to 290.
    std::unique_ptr<HorizontalSliderWidget> slider(HorizontalSliderWidget::Create(100, 100, 200, 10,
                                                                                  "data/gui/sliders/test"));
    slider->SetListener(&mListener);
    TooltipSpot spot;
    ASSERT_TRUE(slider->OnTooltip(150, 102, spot));
    EXPECT_EQ(spot.text, "0");
    EXPECT_EQ(spot.x + spot.sizeX / 2, 105);
    EXPECT_EQ(spot.y, 100);
    // A pointer below the slider gets no tooltip.
    EXPECT_FALSE(slider->OnTooltip(150, 300, spot));

    // A press on the bar centres the handle under the pointer and drags.
    EXPECT_TRUE(slider->OnMouseButtonDown(MOUSE_BUTTON_LEFT, 200, 95));
    // Centring the handle on x = 200 puts its left edge at 195, and (195 − 100) / 19 = 5.
    EXPECT_EQ(slider->GetValue(), 5);
    // While dragging, the tooltip answers wherever the pointer is.
    ASSERT_TRUE(slider->OnTooltip(600, 600, spot));
    EXPECT_EQ(spot.text, "5");
    EXPECT_EQ(spot.x + spot.sizeX / 2, 200);
    slider->OnMouseMove(-50, 400);
    EXPECT_EQ(slider->GetValue(), 0);
    // Moving further left while already at 0 adds no log entry, so the log holds a single "slider
    // 0". Only changes are reported, and release adds a "done" entry.
    slider->OnMouseMove(-60, 400);
    slider->OnMouseMove(900, 400);
    EXPECT_EQ(slider->GetValue(), 10);
    slider->OnMouseButtonUp(MOUSE_BUTTON_LEFT, 900, 400);
    EXPECT_EQ(mListener.mLog, (Log{"slider 5", "slider 0", "slider 10", "slider done 10"}));
    const Picture shot = DrawFrame("slider-at-10", [&] { slider->Render(); });
    // At 10 the 10-by-20 handle sits at 290–300 and y 90–110. The bar is drawn in the 190 pixels
    // to its left.
    EXPECT_TRUE(RegionNear(shot, 290, 90, 10, 20, HANDLE, 8));
    EXPECT_TRUE(RegionNear(shot, 100, 96, 190, 8, BAR, 8));

    // Grabbing the handle and letting go without a move tells nothing.
    mListener.mLog.clear();
    // x = 292 lies on the handle at 290–300. A press there does not recentre, so nothing changes
    // and nothing is logged.
    EXPECT_TRUE(slider->OnMouseButtonDown(MOUSE_BUTTON_LEFT, 292, 108));
    slider->OnMouseButtonUp(MOUSE_BUTTON_LEFT, 292, 108);
    EXPECT_EQ(mListener.mLog, Log{});

    slider->SetValue(3);
    // Lowering the maximum below the value clamps the value and reports the change, like SetValue
    // does.
    slider->SetMaxValue(2);
    EXPECT_EQ(slider->GetValue(), 2);
    EXPECT_EQ(mListener.mLog, (Log{"slider 3", "slider 2"}));

    // The first pass tries a hidden but enabled slider, the second a visible but disabled one.
    // Neither takes a press or reports anything.
    for (bool hide : {true, false})
    {
        mListener.mLog.clear();
        slider->SetVisible(!hide);
        slider->SetDisabled(!hide);
        EXPECT_FALSE(slider->OnMouseButtonDown(MOUSE_BUTTON_LEFT, 150, 100));
        slider->OnMouseMove(100, 100);
        slider->OnMouseButtonUp(MOUSE_BUTTON_LEFT, 100, 100);
        EXPECT_EQ(mListener.mLog, Log{});
    }
}

TEST_F(ValueWidgetTest, ASliderWithMaximum0StaysAt0AtItsLeftEnd)
{
    std::unique_ptr<HorizontalSliderWidget> slider(HorizontalSliderWidget::Create(100, 100, 200, 0,
                                                                                  "data/gui/sliders/test"));
    slider->SetValue(5);
    // With a maximum of 0 the handle stays drawn at the left end, 100–110, even after SetValue(5),
    // and dragging keeps the value at 0.
    EXPECT_TRUE(RegionNear(DrawFrame("slider-max-0", [&] { slider->Render(); }), 100, 90, 10, 20, HANDLE, 8));
    slider->OnMouseButtonDown(MOUSE_BUTTON_LEFT, 105, 100);
    slider->OnMouseMove(250, 100);
    EXPECT_EQ(slider->GetValue(), 0);
}

// The arrows take 50–66 and 534–550, leaving a 468-pixel track. Its 448 pixels of handle travel
// are spread over 19 steps. At value 3 the handle top is 66 + 3 × 448 / 19 ≈ 136.
TEST_F(ValueWidgetTest, TheScrollBarStepsByItsArrowsAndFollowsItsHandle)
{
    // At (50, 50), 500 high, with 16-pixel arrows and a 20-pixel handle: the
    // handle runs from 66 to 514.
    std::unique_ptr<VerticalScrollBarWidget> bar(VerticalScrollBarWidget::Create(50, 50, 500, 19,
                                                                                 "data/gui/scrollbars/test"));
    bar->SetListener(&mListener);
    EXPECT_EQ(bar->GetSizeX(), FixtureSize::SCROLL_BAR_WIDTH);
    EXPECT_EQ(bar->GetSizeY(), 500);
    // A press on the up arrow at value 0 is handled but changes nothing and logs nothing.
    EXPECT_TRUE(bar->OnMouseButtonDown(MOUSE_BUTTON_LEFT, 55, 55));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(bar->OnMouseButtonDown(MOUSE_BUTTON_LEFT, 55, 540));
    EXPECT_EQ(bar->GetValue(), 3);
    EXPECT_EQ(mListener.mLog, (Log{"scroll 1", "scroll 2", "scroll 3"}));
    Picture shot = DrawFrame("scroll-bar-at-3", [&] { bar->Render(); });
    EXPECT_TRUE(RegionNear(shot, 50, 50, 16, 16, UP_ARROW, 8));
    EXPECT_TRUE(RegionNear(shot, 50, 534, 16, 16, DOWN_ARROW, 8));
    EXPECT_TRUE(RegionNear(shot, 52, 136, 12, 20, HANDLE, 8));
    // The bar image fills the track above the handle, from 66 to 136.
    EXPECT_TRUE(RegionNear(shot, 54, 66, 8, 70, BAR, 8));

    // A drag tells every movement, also one within a step.
    mListener.mLog.clear();
    // The press at y = 140 lands on the handle at 136–156. The one-pixel move stays within step 3
    // but is still reported, and the move to y = 900 clamps to 19. The move after release is not
    // reported.
    EXPECT_TRUE(bar->OnMouseButtonDown(MOUSE_BUTTON_LEFT, 58, 140));
    bar->OnMouseMove(58, 141);
    bar->OnMouseMove(200, 900);
    bar->OnMouseButtonUp(MOUSE_BUTTON_LEFT, 200, 900);
    bar->OnMouseMove(58, 300);
    EXPECT_EQ(mListener.mLog, (Log{"scroll 3", "scroll 19"}));
    EXPECT_TRUE(bar->OnMouseButtonDown(MOUSE_BUTTON_LEFT, 55, 540));
    EXPECT_EQ(bar->GetValue(), 19);

    // A press on the track jumps the handle's middle to the pointer.
    mListener.mLog.clear();
    // Centring the 20-pixel handle on y = 300 puts its top at 290, and (290 − 66) × 19 / 448 =
    // 9.5, which gives 9.
    EXPECT_TRUE(bar->OnMouseButtonDown(MOUSE_BUTTON_LEFT, 53, 300));
    bar->OnMouseButtonUp(MOUSE_BUTTON_LEFT, 53, 300);
    EXPECT_EQ(bar->GetValue(), 9);
    bar->SetMaxValue(5);
    EXPECT_EQ(bar->GetValue(), 5);
    bar->SetValue(0);
    EXPECT_EQ(mListener.mLog, (Log{"scroll 9", "scroll 5", "scroll 0"}));

    // The first pass is hidden and enabled, the second visible and disabled. Neither takes a press
    // on the down arrow or logs anything.
    for (bool hide : {true, false})
    {
        mListener.mLog.clear();
        bar->SetVisible(!hide);
        bar->SetDisabled(!hide);
        EXPECT_FALSE(bar->OnMouseButtonDown(MOUSE_BUTTON_LEFT, 55, 540));
        EXPECT_EQ(mListener.mLog, Log{});
    }
}
