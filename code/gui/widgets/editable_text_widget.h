#pragma once

#include <string>

#include "gui/group_widget.h"
#include "rendering/colour.h"

class Font;
class ImageWidget;
class TextWidget;

// A one-line text field with a blinking caret, a selection by mouse or by
// shift and the arrow keys, and copy, cut and paste through the program's
// own clipboard. Its capacity is its width: a text is accepted only while it
// fits. Each field keeps its own focus: a left press inside takes it, one
// elsewhere drops it unless the field is told to keep it.
class EditableTextWidget : public GroupWidget
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void EditableTextWidget_EnterPressed(EditableTextWidget* field);
        virtual void EditableTextWidget_EscapePressed(EditableTextWidget* field);
    };

    // Made with focus, the field selects its whole text, so typing replaces it.
    EditableTextWidget(int x, int y, int width, const std::string& text, bool focus, const Font* font,
                       Colour colour);

    void Update(float dt) override;
    // A press inside gives the focus and still reaches the widgets beneath.
    bool OnMouseMove(int x, int y) override;
    bool OnMouseButtonDown(MouseButton button, int x, int y) override;
    bool OnMouseButtonUp(MouseButton button, int x, int y) override;
    bool OnMouseWheel(int x, int y, int delta) override;
    bool OnKeyDown(int key, char ascii) override;
    bool OnKeyUp(int key, char ascii) override;

    void SetListener(Listener* listener);
    // A text wider than the field is refused.
    void SetText(const std::string& text);
    const std::string& GetText() const;
    const Font* GetFont() const;
    // Gaining is refused while not editable, losing while keep-focus is set.
    void SetFocus(bool focus);
    bool IsFocused() const;
    void SetKeepFocus(bool keepFocus);
    void SetEditable(bool editable);
    bool IsEditable() const;
    void SelectAll();
    void SetCursorColor(float r, float g, float b);

    bool IsTextAllowed(const std::string& text) const;
    // select: with shift held the selection grows from its anchor, without
    // it the selection is dropped.
    void SetCursorPos(int pos, bool select);
    void SetCursorScreenPos(int pos);
    // The character index for a screen x: before the first character whose
    // middle lies at or right of it.
    int CalcCursorPos(int x) const;
    // Inserts at the caret, or replaces the selection.
    void TypeText(const std::string& text);
    void ReplaceSelection(const std::string& text);
    std::string GetSelectedText() const;
    void RefreshSelectionWidget();

    // Seconds between the caret's blinks.
    static const float blinkDelay;

private:
    bool HasSelection() const;
    // The selection's smaller and larger index.
    void GetSelection(int& low, int& high) const;
    int PrefixWidth(int length) const;

    Listener* mListener;
    TextWidget* mText;
    int mCursor;
    ImageWidget* mCursorImage;
    float mBlinkTime;
    int mSelectionStart;
    int mSelectionEnd;
    bool mDragging;
    ImageWidget* mSelectionImage;
    bool mFocused;
    bool mKeepFocus;
    bool mEditable;
};
