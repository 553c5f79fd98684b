#pragma once

#include <string>

class GroupWidget;

// The button a widget's mouse handlers are given; the wheel is not one.
enum MouseButton
{
    MOUSE_BUTTON_LEFT = 0,
    MOUSE_BUTTON_MIDDLE = 1,
    MOUSE_BUTTON_RIGHT = 2
};

// A rectangle of the 1024 x 768 screen that is updated, drawn and offered
// input. Positions are absolute screen pixels, never relative to a group.
// The input handlers return true when they consumed the input, which stops
// its delivery to the widgets below.
class Widget
{
public:
    Widget(int x, int y, int sizeX, int sizeY);
    virtual ~Widget();

    virtual void Update(float dt);
    virtual void Render() const;
    // Whether, after this frame's update, what the widget shows changes no
    // faster than its frame animations (idle units, water, waving flags),
    // so that the frame loop may leave frames undrawn. False unless a widget
    // says so: one that forgets costs drawing time, never smoothness.
    virtual bool IsOnlyAnimating() const;

    virtual int GetX() const;
    virtual int GetY() const;
    virtual int GetSizeX() const;
    virtual int GetSizeY() const;
    virtual void SetX(int x);
    virtual void SetY(int y);
    virtual void SetSizeX(int sizeX);
    virtual void SetSizeY(int sizeY);

    // The right and bottom edges are outside; a widget without width or
    // height contains no point.
    virtual bool IsPointInside(int x, int y) const;

    virtual bool OnMouseMove(int x, int y);
    virtual bool OnMouseButtonDown(MouseButton button, int x, int y);
    virtual bool OnMouseButtonUp(MouseButton button, int x, int y);
    virtual bool OnMouseWheel(int x, int y, int delta);
    // key is an SDL key code, ascii the character it typed or 0.
    virtual bool OnKeyDown(int key, char ascii);
    virtual bool OnKeyUp(int key, char ascii);

    // When the point lies on the widget and it has a tooltip: the text and
    // the anchor (the middle of the top edge) are written and true returned;
    // otherwise the out-parameters are left alone.
    virtual bool OnTooltip(int x, int y, std::string& text, int& tipX, int& tipY);

    void SetTooltip(const std::string& text);
    void ClearTooltip();
    const std::string& GetTooltip() const;

private:
    friend class GroupWidget;

    int mX;
    int mY;
    int mSizeX;
    int mSizeY;
    std::string mTooltip;

    // Bookkeeping of the group that owns this widget, whether as a child or
    // waiting in its deletion queue. Only GroupWidget touches it: it lets a
    // group refuse to adopt a widget another group owns, and lets input walks
    // skip children that a handler removed.
    GroupWidget* mOwner;
    bool mWaitingForDeletion;
};
