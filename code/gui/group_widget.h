#pragma once

#include <vector>

#include "gui/widget.h"

// A widget that owns an ordered list of children. Index 0 is drawn first;
// the last child is drawn on top and offered input first. Removed children
// stay alive until the end of the group's next Update, so a handler may
// remove the widget that is running it and return safely. Destructors of
// widgets never add to or remove from a group: deleting a group deletes its
// whole subtree, and a widget that shows something elsewhere (a screen's
// popup on the GUI's top-level group) takes it away when it leaves, not when
// it dies.
class GroupWidget : public Widget
{
public:
    enum AddChildWhere
    {
        ADD_AT_END = 0,   // on top of the others, offered input first
        ADD_AT_FRONT = 1  // below all others, offered input last
    };

    GroupWidget(int x, int y);
    ~GroupWidget() override;

    void Update(float dt) override;
    void Render() const override;

    // Move the group and every child by the same amount.
    void SetX(int x) override;
    void SetY(int y) override;

    bool OnMouseMove(int x, int y) override;
    bool OnMouseButtonDown(MouseButton button, int x, int y) override;
    bool OnMouseButtonUp(MouseButton button, int x, int y) override;
    bool OnMouseWheel(int x, int y, int delta) override;
    bool OnKeyDown(int key, char ascii) override;
    bool OnKeyUp(int key, char ascii) override;
    bool OnTooltip(int x, int y, TooltipSpot& spot) override;

    // The group takes ownership. A widget that is already a child stays
    // where it is; one waiting in this group's deletion queue is taken back.
    void AddChild(Widget* widget, AddChildWhere where = ADD_AT_END);
    // Takes a child out at once and deletes it at the end of the next
    // Update; a widget that is not a child is left alone. The flag is kept
    // for the callers' sake and has no effect.
    void RemoveChild(Widget* widget, bool deleteLater = true);
    void RemoveAllChildren();
    void MoveChildToTop(Widget* widget);
    unsigned GetChildCount() const;
    // The child at that place in the drawing order; the index is asserted.
    Widget* GetChild(unsigned index) const;
    bool HasChild(const Widget* widget) const;

    // The group's rectangle becomes the bounding box of the children that
    // have a width and a height; the children do not move.
    void SnapToChildren();

    // An invisible group is not drawn and takes no input, but updates.
    void SetVisible(bool visible);
    bool IsVisible() const;
    // A disabled group does not update its children and takes no input,
    // but is drawn.
    void SetDisabled(bool disabled);
    bool IsDisabled() const;
    // A group that covers what lies under it (a window, a message box)
    // takes every press, release, move and wheel turn over any of its
    // children, also where none of them answers, and shows there no
    // tooltip of what lies under it: its blank parts are its own. The
    // pointer there points at nothing under it either (CoversPoint).
    void SetCoversWhatLiesUnder(bool covers);

    // Over the boxes of its children when it covers what lies under it,
    // and wherever a child covers the point; only while it is shown, but
    // also while disabled, since it is drawn then.
    bool CoversPoint(int x, int y) const override;
    // Whether the pointer at the point is kept from what the group draws
    // beneath its children (the battle screen's map): one of its children
    // covers the point, or a widget drawn over the group does, in the
    // group that holds it or in any group above that.
    bool IsOwnDrawingCoveredAt(int x, int y) const;

private:
    bool TakesInput() const;
    // The group covers what lies under it, takes input and a child's box
    // holds the point: the input there is the group's.
    bool TakesBlankPartAt(int x, int y) const;
    bool HasChildBoxAt(int x, int y) const;
    // Offers an event to the children from the top down until one takes it.
    // The walk goes over a copy of the list, so handlers may add or remove
    // children; a child removed meanwhile is not asked.
    template <typename Ask>
    bool OfferToChildren(Ask ask);

    std::vector<Widget*> mChildren;
    std::vector<Widget*> mDeletionQueue;
    bool mVisible;
    bool mDisabled;
    bool mCoversWhatLiesUnder;
    // Set while the destructor deletes the children: adding or removing
    // then is a broken rule.
    bool mBeingDestroyed;
};
