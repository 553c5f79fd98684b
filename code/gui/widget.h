#pragma once

#include <string>

class GroupWidget;

// What the GUI needs to show the tooltip of the widget under the pointer:
// the text, the rectangle the box stands beside (the widget's, or the part
// of it the tooltip tells about) and a rectangle the box must leave
// uncovered, the text the widget belongs to (none while its width is 0).
struct TooltipSpot
{
    std::string text;
    int x = 0;
    int y = 0;
    int sizeX = 0;
    int sizeY = 0;
    int clearX = 0;
    int clearY = 0;
    int clearSizeX = 0;
    int clearSizeY = 0;
};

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
    // Whether the widget, as drawn now, hides the point from the pointer
    // for what lies under it (a window's blank parts, a panel over the
    // map): a map under it marks no tile there and shows no pointer of its
    // own. False for a plain widget, which lets the pointer through.
    virtual bool CoversPoint(int x, int y) const;

    virtual bool OnMouseMove(int x, int y);
    virtual bool OnMouseButtonDown(MouseButton button, int x, int y);
    virtual bool OnMouseButtonUp(MouseButton button, int x, int y);
    virtual bool OnMouseWheel(int x, int y, int delta);
    // key is an SDL key code, ascii the character it typed or 0.
    virtual bool OnKeyDown(int key, char ascii);
    virtual bool OnKeyUp(int key, char ascii);

    // When the point lies on the widget and it has a tooltip: the spot is
    // filled in from the widget and true returned; otherwise it is left
    // alone. A widget that covers the point without a tooltip of its own
    // returns true with an empty text: nothing under it shows one there.
    virtual bool OnTooltip(int x, int y, TooltipSpot& spot);

    void SetTooltip(const std::string& text);
    void ClearTooltip();
    const std::string& GetTooltip() const;
    // The tooltip leaves that widget's rectangle uncovered, wherever it is
    // then; null for none. The widget must outlive this one's tooltip.
    void SetTooltipKeepClear(const Widget* widget);

private:
    friend class GroupWidget;

    int mX;
    int mY;
    int mSizeX;
    int mSizeY;
    std::string mTooltip;
    const Widget* mTooltipKeepClear;

    // Bookkeeping of the group that owns this widget, whether as a child or
    // waiting in its deletion queue. Only GroupWidget touches it: it lets a
    // group refuse to adopt a widget another group owns, and lets input walks
    // skip children that a handler removed.
    GroupWidget* mOwner;
    bool mWaitingForDeletion;
};
