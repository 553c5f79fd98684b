/*
 * Builds a field from three children (a selection highlight, the text and a caret image) and
 * tracks a caret index, a selection given as an anchor and an end index, and a focus flag. Mouse
 * presses place the caret and start a drag that moves the selection's end. Key presses edit
 * through TypeText and ReplaceSelection, which test the new text against the width before SetText
 * stores it. SetText clears the selection, so callers set the caret afterwards. Update blinks the
 * caret and rebuilds the highlight on every frame.
 */
#include "gui/widgets/editable_text_widget.h"

#include <SDL.h>

#include "gui/widgets/image_widget.h"
#include "gui/widgets/input_state.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/text_width.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"
#include "utils/clipboard.h"
#include "utils/math.h"

const float EditableTextWidget::blinkDelay = 0.5f;

void EditableTextWidget::Listener::EditableTextWidget_EnterPressed(EditableTextWidget*)
{
}

void EditableTextWidget::Listener::EditableTextWidget_EscapePressed(EditableTextWidget*)
{
}

EditableTextWidget::EditableTextWidget(int x, int y, int width, const std::string& text, bool focus,
                                       const Font* font, Colour colour)
    : GroupWidget(x, y), mListener(nullptr), mText(nullptr), mCursor(0), mCursorImage(nullptr), mBlinkTime(0.0f),
      mSelectionStart(0), mSelectionEnd(0), mDragging(false), mSelectionImage(nullptr), mFocused(false),
      mKeepFocus(false), mEditable(true)
{
    // The height is one line of the font, and the fixed width limits which texts are allowed.
    SetSizeX(width);
    SetSizeY(TextHeight(font));
    ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
    mSelectionImage =
        new ImageWidget(x, y, images->GetImage("data/gui/editable_text_selection.png"), 1.0f, 1.0f, 1.0f, 1.0f);
    AddChild(mSelectionImage, ADD_AT_END);
    mText = new TextWidget(x, y, text, font, colour);
    AddChild(mText, ADD_AT_END);
    mCursorImage =
        new ImageWidget(x, y, images->GetImage("data/gui/editable_text_cursor.png"), 1.0f, 1.0f, 1.0f, 1.0f);
    // The caret keeps the line height, and only its x changes later.
    mCursorImage->SetSizeY(TextHeight(font));
    AddChild(mCursorImage, ADD_AT_END);
    // The caret starts after the last character. SetFocus must come after the children are made,
    // because it shows or hides the caret image.
    SetCursorPos(static_cast<int>(text.size()), false);
    SetFocus(focus);
    if (focus)
        SelectAll();
}

void EditableTextWidget::Update(float dt)
{
    GroupWidget::Update(dt);
    // The highlight is rebuilt every frame because a drag moves the selection's end without
    // refreshing it. This runs before the focus check, so an unfocused field's cleared selection
    // is hidden too.
    RefreshSelectionWidget();
    if (!mFocused)
        return;
    mBlinkTime += dt;
    // A loop rather than a single check, so a long frame toggles once per elapsed delay. For
    // example, dt 1.2 from 0 toggles twice and leaves 0.2.
    while (mBlinkTime >= blinkDelay)
    {
        mBlinkTime -= blinkDelay;
        mCursorImage->SetVisible(!mCursorImage->IsVisible());
    }
}

bool EditableTextWidget::OnMouseMove(int x, int)
{
    if (mDragging)
    {
        // A drag moves only the end, and the anchor set by the press stays. select is false so the
        // anchor is not reset, and a drag to the left gives a backward selection that GetSelection
        // puts in order.
        mSelectionEnd = CalcCursorPos(x);
        SetCursorPos(mSelectionEnd, false);
    }
    // Moves are never consumed.
    return false;
}

bool EditableTextWidget::OnMouseButtonDown(MouseButton button, int x, int y)
{
    if (button != MOUSE_BUTTON_LEFT)
        return false;
    const bool inside = IsPointInside(x, y);
    // Any left press the field receives sets its focus by whether the press hit the field.
    SetFocus(inside);
    // With keep-focus set, a press outside leaves the selection and any drag as they were.
    if (!inside && !mKeepFocus)
    {
        mDragging = false;
        mSelectionStart = mSelectionEnd = 0;
    }
    // A non-editable field was refused focus above and starts no drag. An editable one puts the
    // caret at the press and anchors a new selection there.
    if (inside && mEditable)
    {
        SetCursorPos(CalcCursorPos(x), false);
        mDragging = true;
        mSelectionStart = mSelectionEnd = mCursor;
    }
    return false;
}

bool EditableTextWidget::OnMouseButtonUp(MouseButton button, int, int)
{
    if (button == MOUSE_BUTTON_LEFT)
        mDragging = false;
    return false;
}

bool EditableTextWidget::OnMouseWheel(int, int, int)
{
    return false;
}

bool EditableTextWidget::OnKeyDown(int key, char ascii)
{
    // An unfocused, read-only or disabled field lets the key pass to other widgets.
    if (!mFocused || !mEditable || IsDisabled())
        return false;
    const bool ctrl = IsCtrlDown();
    // The length is read before any edit. Only branches that compare against the text as it was
    // before the key use it.
    const int length = static_cast<int>(GetText().size());
    if (key == SDLK_BACKSPACE)
    {
        // With a selection, both Backspace and Delete remove it through TypeText, which replaces
        // it with nothing.
        if (HasSelection())
        {
            TypeText("");
        }
        else if (mCursor > 0)
        {
            // The caret moves back before SetText, which keeps the caret and clamps it to the new
            // length. For example, "abc" with the caret at 2 becomes "ac" with the caret at 1.
            std::string shorter = GetText();
            shorter.erase(mCursor - 1, 1);
            SetCursorPos(mCursor - 1, false);
            SetText(shorter);
        }
    }
    else if (key == SDLK_DELETE)
    {
        if (HasSelection())
        {
            TypeText("");
        }
        else if (mCursor < length)
        {
            // Delete keeps the caret where it is, and the next character moves into that place.
            std::string shorter = GetText();
            shorter.erase(mCursor, 1);
            SetText(shorter);
        }
    }
    else if (key == SDLK_LEFT)
        SetCursorPos(Max(mCursor - 1, 0), true);
    else if (key == SDLK_RIGHT)
        SetCursorPos(Min(mCursor + 1, length), true);
    else if (key == SDLK_HOME)
        SetCursorPos(0, true);
    else if (key == SDLK_END)
        SetCursorPos(length, true);
    else if (key == SDLK_c && ctrl)
    {
        // Copying needs a selection; without one the clipboard is left as it was.
        if (HasSelection())
            Clipboard::Write(GetSelectedText());
    }
    else if (key == SDLK_x && ctrl)
    {
        if (HasSelection())
        {
            // The selection is copied before it is removed, and a cut with no selection does
            // nothing.
            Clipboard::Write(GetSelectedText());
            TypeText("");
        }
    }
    else if (key == SDLK_v && ctrl)
        TypeText(Clipboard::Read());
    else if (key == SDLK_RETURN || ascii == '\n')
    {
        // Enter and Escape tell the listener first and then drop focus, which keep-focus can
        // refuse. The listener therefore still sees the field focused.
        if (mListener != nullptr)
            mListener->EditableTextWidget_EnterPressed(this);
        SetFocus(false);
    }
    else if (key == SDLK_ESCAPE)
    {
        if (mListener != nullptr)
            mListener->EditableTextWidget_EscapePressed(this);
        SetFocus(false);
    }
    else if (ascii >= 32 && ascii <= 126)
        TypeText(std::string(1, ascii));
    else
        return false;
    // Every branch that is reached consumes the key, even one that changed nothing, such as
    // Backspace at index 0. Only keys with no branch and no printable character pass on.
    return true;
}

bool EditableTextWidget::OnKeyUp(int, char)
{
    return false;
}

void EditableTextWidget::SetListener(Listener* listener)
{
    mListener = listener;
}

void EditableTextWidget::SetText(const std::string& text)
{
    // A refused text changes nothing, including the caret and the selection.
    if (!IsTextAllowed(text))
        return;
    mText->SetText(text);
    // Clamps the caret to the new length and moves its image. For example, a caret at 5 on a
    // 3-character text moves to 3.
    SetCursorPos(mCursor, false);
    mBlinkTime = 0.0f;
    mDragging = false;
    mSelectionStart = mSelectionEnd = 0;
}

const std::string& EditableTextWidget::GetText() const
{
    return mText->GetText();
}

const Font* EditableTextWidget::GetFont() const
{
    return mText->GetFont();
}

void EditableTextWidget::SetFocus(bool focus)
{
    // Keep-focus blocks only losing focus, and not being editable blocks only gaining it, so a
    // read-only field can still lose focus.
    if (mKeepFocus && !focus)
        return;
    if (!mEditable && focus)
        return;
    mFocused = focus;
    mCursorImage->SetVisible(focus);
    // The blink restarts, so a newly focused caret stays visible for a full delay before it first
    // hides.
    mBlinkTime = 0.0f;
    if (!focus)
    {
        mDragging = false;
        mSelectionStart = mSelectionEnd = 0;
        RefreshSelectionWidget();
    }
}

bool EditableTextWidget::IsFocused() const
{
    return mFocused;
}

void EditableTextWidget::SetKeepFocus(bool keepFocus)
{
    mKeepFocus = keepFocus;
}

void EditableTextWidget::SetEditable(bool editable)
{
    mEditable = editable;
}

bool EditableTextWidget::IsEditable() const
{
    return mEditable;
}

void EditableTextWidget::SelectAll()
{
    // The anchor is 0 and the end is the length, and the caret goes to the end. A shift-arrow
    // afterwards grows the selection from index 0.
    mSelectionStart = 0;
    mSelectionEnd = static_cast<int>(GetText().size());
    RefreshSelectionWidget();
    SetCursorPos(mSelectionEnd, false);
}

void EditableTextWidget::SetCursorColor(float r, float g, float b)
{
    mCursorImage->SetColour(r, g, b);
}

bool EditableTextWidget::IsTextAllowed(const std::string& text) const
{
    // The capacity is in pixels, not characters, and a text exactly as wide as the field is still
    // allowed.
    return TextWidth(GetFont(), text) <= GetSizeX();
}

void EditableTextWidget::SetCursorPos(int pos, bool select)
{
    // Without shift, the anchor also moves to pos, so start equals end and nothing is selected.
    // With shift, the old caret becomes the anchor only when no selection exists; otherwise the
    // existing anchor is kept.
    if (select)
    {
        if (!IsShiftDown())
            mSelectionStart = pos;
        else if (!HasSelection())
            mSelectionStart = mCursor;
        mSelectionEnd = pos;
    }
    // The index is clamped, so callers may pass values beyond either end.
    mCursor = Clamped(0, pos, static_cast<int>(GetText().size()));
    SetCursorScreenPos(mCursor);
    if (mFocused)
        mCursorImage->SetVisible(true);
    mBlinkTime = 0.0f;
}

void EditableTextWidget::SetCursorScreenPos(int pos)
{
    // The caret sits at the pixel width of the text before it, measured from the field's left
    // edge.
    mCursorImage->SetX(GetX() + PrefixWidth(pos));
}

int EditableTextWidget::CalcCursorPos(int x) const
{
    const std::string& text = GetText();
    const int length = static_cast<int>(text.size());
    // Walks the characters from left to right and returns the index of the first one whose
    // midpoint is at or right of x. For example, with 10-pixel characters and the field at x 100,
    // a press at 104 gives 0 and a press at 106 gives 1.
    for (int i = 0; i < length; ++i)
    {
        const int before = PrefixWidth(i);
        const int character = TextWidth(GetFont(), text.substr(i, 1));
        if (GetX() + before + character / 2 >= x)
            return i;
    }
    return x >= GetX() ? length : 0;
}

void EditableTextWidget::TypeText(const std::string& text)
{
    if (HasSelection())
    {
        ReplaceSelection(text);
        return;
    }
    // The insertion is tried on a copy, so a text that would be too wide leaves the field, the
    // caret and the selection unchanged.
    std::string candidate = GetText();
    candidate.insert(mCursor, text);
    if (!IsTextAllowed(candidate))
        return;
    // After SetText the caret moves past the inserted text. For example, "ac" with the caret at 1,
    // typing "b", gives "abc" with the caret at 2.
    const int cursor = mCursor;
    SetText(candidate);
    SetCursorPos(cursor + static_cast<int>(text.size()), false);
}

void EditableTextWidget::ReplaceSelection(const std::string& text)
{
    int low, high;
    GetSelection(low, high);
    std::string candidate = GetText();
    // low and high come in order, so a backward selection is replaced the same way. For example,
    // "hello" selected from 4 back to 1 and replaced with "a" gives "hao" with the caret at 2.
    candidate.replace(low, high - low, text);
    if (!IsTextAllowed(candidate))
        return;
    mSelectionStart = mSelectionEnd = 0;
    SetText(candidate);
    SetCursorPos(low + static_cast<int>(text.size()), false);
}

std::string EditableTextWidget::GetSelectedText() const
{
    int low, high;
    GetSelection(low, high);
    return GetText().substr(low, high - low);
}

void EditableTextWidget::RefreshSelectionWidget()
{
    int low, high;
    GetSelection(low, high);
    // An empty selection hides the highlight. Otherwise the highlight starts at the width of the
    // text before low, is as wide as the selected characters, and is one line high.
    if (low == high)
    {
        mSelectionImage->SetVisible(false);
        return;
    }
    mSelectionImage->SetVisible(true);
    mSelectionImage->SetX(GetX() + PrefixWidth(low));
    mSelectionImage->SetY(GetY());
    mSelectionImage->SetSizeX(TextWidth(GetFont(), GetText().substr(low, high - low)));
    mSelectionImage->SetSizeY(GetSizeY());
}

bool EditableTextWidget::HasSelection() const
{
    return mSelectionStart != mSelectionEnd;
}

void EditableTextWidget::GetSelection(int& low, int& high) const
{
    low = Min(mSelectionStart, mSelectionEnd);
    high = Max(mSelectionStart, mSelectionEnd);
    const int length = static_cast<int>(GetText().size());
    // Both ends must lie within the text. SetText resets them to 0, so a shorter text cannot leave
    // them past its end.
    ASSERT(low >= 0 && low <= length);
    ASSERT(high >= 0 && high <= length);
}

int EditableTextWidget::PrefixWidth(int length) const
{
    // The width of the text's first length characters. substr stops at the end of the text when
    // length goes past it.
    return TextWidth(GetFont(), GetText().substr(0, length));
}
