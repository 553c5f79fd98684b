#pragma once

#include <string>

#include "gui/widgets/button_widget.h"
#include "rendering/colour.h"

class Font;
class TextWidget;

// A line of text that acts as a button. Its colour shows its state:
// disabled, else stuck down, else under the pointer, else normal; it can
// pulse. Its place and size are those of its text.
class ClickableTextWidget : public ButtonWidget
{
public:
    ClickableTextWidget(int x, int y, const std::string& text, const Font* font);
    ~ClickableTextWidget() override;

    void Update(float dt) override;
    void Render() const override;
    int GetX() const override;
    int GetY() const override;
    int GetSizeX() const override;
    int GetSizeY() const override;
    void SetX(int x) override;
    void SetY(int y) override;
    void SetSizeX(int sizeX) override;
    void SetSizeY(int sizeY) override;
    bool IsPointInside(int x, int y) const override;

    bool OnMouseMove(int x, int y) override;
    bool OnMouseButtonDown(MouseButton button, int x, int y) override;
    bool OnMouseButtonUp(MouseButton button, int x, int y) override;
    bool OnKeyDown(int key, char ascii) override;
    bool OnKeyUp(int key, char ascii) override;

    bool IsDisabled() const override;
    void SetDisabled(bool disabled) override;
    bool IsStuckDown() const override;
    void SetStuckDown(bool stuckDown) override;
    void SetListener(ButtonWidgetListener* listener) override;

    virtual void SetText(const std::string& text);
    const std::string& GetText() const;

    void SetNormalColour(float r, float g, float b);
    void SetMouseOverColour(float r, float g, float b);
    void SetStuckDownColour(float r, float g, float b);
    void SetDisabledColour(float r, float g, float b);
    void SetBlink(bool blink);
    // Gives the text the colour of the current state.
    void RefreshColour();

private:
    ClickableTextWidget(const ClickableTextWidget&) = delete;
    ClickableTextWidget& operator=(const ClickableTextWidget&) = delete;

    TextWidget* mText;
    bool mMouseOver;
    bool mStuckDown;
    bool mDisabled;
    Colour mNormalColour;
    Colour mMouseOverColour;
    Colour mStuckDownColour;
    Colour mDisabledColour;
    bool mBlink;
    ButtonWidgetListener* mListener;
};
