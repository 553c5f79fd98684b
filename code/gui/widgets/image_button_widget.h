#pragma once

#include "gui/widgets/button_widget.h"

class Image;

// A button drawn as a picture: 0.7 grey, full brightness under the pointer
// or while stuck down, 0.5 grey while disabled. It can carry a keyboard
// shortcut that needs exactly the given modifiers. A hidden button is
// neither drawn nor takes the mouse, its shortcut or shows its tooltip, so a
// list can keep a button on a line that has nothing to show.
class ImageButtonWidget : public ButtonWidget
{
public:
    ImageButtonWidget(int x, int y, const Image* image);

    void Update(float dt) override;
    void Render() const override;
    bool OnMouseMove(int x, int y) override;
    bool OnMouseButtonDown(MouseButton button, int x, int y) override;
    bool OnMouseButtonUp(MouseButton button, int x, int y) override;
    bool OnKeyDown(int key, char ascii) override;
    bool OnKeyUp(int key, char ascii) override;
    bool OnTooltip(int x, int y, TooltipSpot& spot) override;

    bool IsDisabled() const override;
    void SetDisabled(bool disabled) override;
    bool IsStuckDown() const override;
    // Releasing also clears the pointer-over look.
    void SetStuckDown(bool stuckDown) override;
    void SetListener(ButtonWidgetListener* listener) override;

    const Image* GetImage() const;
    // The button takes the picture's size; null keeps the size and draws
    // nothing.
    void SetImage(const Image* image);
    // key -1: no shortcut.
    void SetKeyboardShortcut(int key, bool shift, bool ctrl, bool alt);
    void SetVisible(bool visible);
    bool IsVisible() const;

private:
    const Image* mImage;
    bool mMouseOver;
    bool mStuckDown;
    bool mDisabled;
    ButtonWidgetListener* mListener;
    int mShortcutKey;
    bool mShortcutShift;
    bool mShortcutCtrl;
    bool mShortcutAlt;
    bool mVisible;
};
