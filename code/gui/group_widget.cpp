#include "gui/group_widget.h"

#include <algorithm>
#include <utility>

#include "utils/assert.h"

GroupWidget::GroupWidget(int x, int y)
    : Widget(x, y, 0, 0), mVisible(true), mDisabled(false), mCoversWhatLiesUnder(false), mBeingDestroyed(false)
{
}

GroupWidget::~GroupWidget()
{
    // A widget's destructor must leave the groups above it alone: they may
    // be part way through deleting their own children, as the whole tree is
    // at shutdown. The lists are taken out first, so a destructor that
    // breaks the rule stops at the assertion instead of walking freed
    // memory.
    mBeingDestroyed = true;
    const std::vector<Widget*> children = std::move(mChildren);
    const std::vector<Widget*> queued = std::move(mDeletionQueue);
    mChildren.clear();
    mDeletionQueue.clear();
    for (Widget* child : children)
        delete child;
    for (Widget* widget : queued)
        delete widget;
}

void GroupWidget::Update(float dt)
{
    if (!mDisabled)
    {
        // By index with the count read at every step: a child appended
        // during the pass is updated in it, and when a child removes itself
        // the one that moves into its slot is not skipped.
        size_t i = 0;
        while (i < mChildren.size())
        {
            Widget* child = mChildren[i];
            child->Update(dt);
            if (i < mChildren.size() && mChildren[i] == child)
                ++i;
        }
    }
    Widget::Update(dt);

    while (!mDeletionQueue.empty())
    {
        Widget* queued = mDeletionQueue.front();
        mDeletionQueue.erase(mDeletionQueue.begin());
        delete queued;
    }
}

void GroupWidget::Render() const
{
    if (!mVisible)
        return;
    for (const Widget* child : mChildren)
        child->Render();
}

void GroupWidget::SetX(int x)
{
    const int delta = x - GetX();
    Widget::SetX(x);
    for (Widget* child : mChildren)
        child->SetX(child->GetX() + delta);
}

void GroupWidget::SetY(int y)
{
    const int delta = y - GetY();
    Widget::SetY(y);
    for (Widget* child : mChildren)
        child->SetY(child->GetY() + delta);
}

bool GroupWidget::TakesInput() const
{
    return mVisible && !mDisabled;
}

bool GroupWidget::HasChildBoxAt(int x, int y) const
{
    // The children's boxes, not the group's own: a window's group need not
    // measure itself.
    for (const Widget* child : mChildren)
    {
        if (child->IsPointInside(x, y))
            return true;
    }
    return false;
}

bool GroupWidget::TakesBlankPartAt(int x, int y) const
{
    return mCoversWhatLiesUnder && TakesInput() && HasChildBoxAt(x, y);
}

bool GroupWidget::CoversPoint(int x, int y) const
{
    if (!mVisible)
        return false;
    if (mCoversWhatLiesUnder && HasChildBoxAt(x, y))
        return true;
    for (const Widget* child : mChildren)
    {
        if (child->CoversPoint(x, y))
            return true;
    }
    return false;
}

bool GroupWidget::IsOwnDrawingCoveredAt(int x, int y) const
{
    for (const Widget* child : mChildren)
    {
        if (child->CoversPoint(x, y))
            return true;
    }
    // Drawn over the group: the children after it in its group, and after
    // that group in the one above, up to the top.
    for (const Widget* below = this; below->mOwner != nullptr; below = below->mOwner)
    {
        // A widget taken out is no longer drawn: nothing stands over it.
        if (below->mWaitingForDeletion)
            return false;
        const std::vector<Widget*>& siblings = below->mOwner->mChildren;
        const auto above = std::find(siblings.begin(), siblings.end(), below) + 1;
        for (auto it = above; it != siblings.end(); ++it)
        {
            if ((*it)->CoversPoint(x, y))
                return true;
        }
    }
    return false;
}

template <typename Ask>
bool GroupWidget::OfferToChildren(Ask ask)
{
    if (!TakesInput())
        return false;
    // Removed children wait in the deletion queue until the next Update, so
    // every pointer of the copy stays valid for the whole walk.
    const std::vector<Widget*> children = mChildren;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        Widget* child = *it;
        // A handler may hide or disable the group, or remove later children.
        if (!TakesInput())
            return false;
        if (!HasChild(child))
            continue;
        if (ask(child))
            return true;
    }
    return false;
}

bool GroupWidget::OnMouseMove(int x, int y)
{
    if (OfferToChildren([&](Widget* w) { return w->OnMouseMove(x, y); }))
        return true;
    return TakesInput() && (Widget::OnMouseMove(x, y) || TakesBlankPartAt(x, y));
}

bool GroupWidget::OnMouseButtonDown(MouseButton button, int x, int y)
{
    if (OfferToChildren([&](Widget* w) { return w->OnMouseButtonDown(button, x, y); }))
        return true;
    return TakesInput() && (Widget::OnMouseButtonDown(button, x, y) || TakesBlankPartAt(x, y));
}

bool GroupWidget::OnMouseButtonUp(MouseButton button, int x, int y)
{
    if (OfferToChildren([&](Widget* w) { return w->OnMouseButtonUp(button, x, y); }))
        return true;
    return TakesInput() && (Widget::OnMouseButtonUp(button, x, y) || TakesBlankPartAt(x, y));
}

bool GroupWidget::OnMouseWheel(int x, int y, int delta)
{
    if (OfferToChildren([&](Widget* w) { return w->OnMouseWheel(x, y, delta); }))
        return true;
    return TakesInput() && (Widget::OnMouseWheel(x, y, delta) || TakesBlankPartAt(x, y));
}

bool GroupWidget::OnKeyDown(int key, char ascii)
{
    if (OfferToChildren([&](Widget* w) { return w->OnKeyDown(key, ascii); }))
        return true;
    return TakesInput() && Widget::OnKeyDown(key, ascii);
}

bool GroupWidget::OnKeyUp(int key, char ascii)
{
    if (OfferToChildren([&](Widget* w) { return w->OnKeyUp(key, ascii); }))
        return true;
    return TakesInput() && Widget::OnKeyUp(key, ascii);
}

bool GroupWidget::OnTooltip(int x, int y, TooltipSpot& spot)
{
    if (OfferToChildren([&](Widget* w) { return w->OnTooltip(x, y, spot); }))
        return true;
    // A group's own tooltip shows even while the group is hidden or disabled.
    if (Widget::OnTooltip(x, y, spot))
        return true;
    if (!TakesBlankPartAt(x, y))
        return false;
    spot = TooltipSpot();
    return true;
}

void GroupWidget::AddChild(Widget* widget, AddChildWhere where)
{
    ASSERT(widget != nullptr);
    ASSERT(widget != this);
    ASSERT(!mBeingDestroyed);
    if (widget->mOwner == this && !widget->mWaitingForDeletion)
        return;
    if (widget->mOwner == this)
    {
        // Taken back before its deletion: otherwise it would be deleted at
        // the next Update while still in the list.
        mDeletionQueue.erase(std::find(mDeletionQueue.begin(), mDeletionQueue.end(), widget));
        widget->mWaitingForDeletion = false;
    }
    else
    {
        // Owned by another group, as a child or waiting for deletion there:
        // two owners would delete it twice.
        ASSERT(widget->mOwner == nullptr);
        widget->mOwner = this;
    }
    if (where == ADD_AT_FRONT)
        mChildren.insert(mChildren.begin(), widget);
    else
        mChildren.push_back(widget);
}

void GroupWidget::RemoveChild(Widget* widget, bool)
{
    ASSERT(!mBeingDestroyed);
    auto it = std::find(mChildren.begin(), mChildren.end(), widget);
    if (it == mChildren.end())
        return;
    mChildren.erase(it);
    widget->mWaitingForDeletion = true;
    mDeletionQueue.push_back(widget);
}

void GroupWidget::RemoveAllChildren()
{
    while (!mChildren.empty())
        RemoveChild(mChildren.front(), true);
}

void GroupWidget::MoveChildToTop(Widget* widget)
{
    auto it = std::find(mChildren.begin(), mChildren.end(), widget);
    if (it == mChildren.end())
        return;
    mChildren.erase(it);
    mChildren.push_back(widget);
}

unsigned GroupWidget::GetChildCount() const
{
    return static_cast<unsigned>(mChildren.size());
}

Widget* GroupWidget::GetChild(unsigned index) const
{
    ASSERT(index < mChildren.size());
    return mChildren[index];
}

bool GroupWidget::HasChild(const Widget* widget) const
{
    return widget->mOwner == this && !widget->mWaitingForDeletion;
}

void GroupWidget::SnapToChildren()
{
    if (mChildren.empty())
        return;
    bool found = false;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Widget* child : mChildren)
    {
        if (child->GetSizeX() <= 0 || child->GetSizeY() <= 0)
            continue;
        const int left = child->GetX();
        const int top = child->GetY();
        const int right = left + child->GetSizeX();
        const int bottom = top + child->GetSizeY();
        if (!found)
        {
            minX = left;
            minY = top;
            maxX = right;
            maxY = bottom;
            found = true;
            continue;
        }
        minX = std::min(minX, left);
        minY = std::min(minY, top);
        maxX = std::max(maxX, right);
        maxY = std::max(maxY, bottom);
    }
    if (!found)
    {
        SetSizeX(0);
        SetSizeY(0);
        return;
    }
    // The fields directly: SetX and SetY would carry the children along.
    Widget::SetX(minX);
    Widget::SetY(minY);
    SetSizeX(maxX - minX);
    SetSizeY(maxY - minY);
}

void GroupWidget::SetVisible(bool visible)
{
    mVisible = visible;
}

bool GroupWidget::IsVisible() const
{
    return mVisible;
}

void GroupWidget::SetCoversWhatLiesUnder(bool covers)
{
    mCoversWhatLiesUnder = covers;
}

void GroupWidget::SetDisabled(bool disabled)
{
    mDisabled = disabled;
}

bool GroupWidget::IsDisabled() const
{
    return mDisabled;
}
