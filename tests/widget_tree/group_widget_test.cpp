/*
 * Tests GroupWidget and Widget through a fake leaf that logs every call into a shared vector,
 * returns a chosen answer to input, and can run a one-shot action from any logged handler or from
 * its destructor. The tests cover the order children are drawn and asked in, the deferral of
 * deleting removed children to the next Update, walks that stay sound while handlers change the
 * list, the rules for hidden and disabled groups, assertions on adoption and on destructors that
 * change their group, bounding boxes, hit tests, tooltips, moving nested groups, and covering
 * groups. Most tests compare the log with an exact sequence, so one extra or missing call fails
 * them.
 */
#include "gui/group_widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
    // A leaf that writes what happens to it into a shared log, answers input
    // as told and can run a piece of code from any handler.
    class FakeWidget : public Widget
    {
    public:
        // Position and size default to zero. Tests that need hit testing or tooltips pass a
        // rectangle.
        FakeWidget(const std::string& name, std::vector<std::string>& log, int x = 0, int y = 0,
                   int sizeX = 0, int sizeY = 0)
            : Widget(x, y, sizeX, sizeY), mName(name), mLog(log)
        {
        }
        ~FakeWidget() override
        {
            // Logged before mOnDelete runs, so the log shows deletions in the order the group
            // performs them.
            mLog.push_back("delete " + mName);
            if (mOnDelete)
                mOnDelete();
        }

        void Update(float) override { Note("update"); }
        void Render() const override { mLog.push_back("render " + mName); }
        bool OnMouseMove(int, int) override { return Note("move"); }
        bool OnMouseButtonDown(MouseButton, int, int) override { return Note("down"); }
        bool OnMouseButtonUp(MouseButton, int, int) override { return Note("up"); }
        bool OnMouseWheel(int, int, int) override { return Note("wheel"); }
        bool OnKeyDown(int, char) override { return Note("keydown"); }
        bool OnKeyUp(int, char) override { return Note("keyup"); }

        // Every input handler returns this. True makes the group stop passing the event down.
        bool mConsumes = false;
        // Runs at this widget's next logged handler call. Render logs directly rather than through
        // Note, so drawing never fires it.
        std::function<void()> mOnAnything;
        std::function<void()> mOnDelete;

    private:
        // Logs "<what> <name>", runs any pending action once, and returns mConsumes.
        bool Note(const std::string& what)
        {
            mLog.push_back(what + " " + mName);
            if (mOnAnything)
            {
                // Run once: the code usually removes or adds widgets.
                std::function<void()> action = mOnAnything;
                // Copied and cleared before the call, so the action fires only once even if it
                // makes the group ask this widget again, and it stays intact if it resets
                // mOnAnything.
                mOnAnything = nullptr;
                action();
            }
            return mConsumes;
        }

        std::string mName;
        std::vector<std::string>& mLog;
    };

    using Log = std::vector<std::string>;

    Log Only(const Log& log, const std::string& prefix)
    {
        // For example, the prefix "update" keeps "update 1" and drops "delete 1"; an entry shorter
        // than the prefix never matches.
        Log kept;
        for (const std::string& entry : log)
            if (entry.compare(0, prefix.size(), prefix) == 0)
                kept.push_back(entry);
        return kept;
    }
}

TEST(GroupWidgetTest, AddChildTwiceKeepsOneEntryAndItsPlace)
{
    Log log;
    GroupWidget group(0, 0);
    FakeWidget* a = new FakeWidget("a", log);
    FakeWidget* b = new FakeWidget("b", log);
    group.AddChild(a);
    group.AddChild(b);
    // Re-adding a child, at the back or at the front, changes neither the count nor its place: the
    // render order stays a, b.
    group.AddChild(a);
    group.AddChild(a, GroupWidget::ADD_AT_FRONT);
    EXPECT_EQ(group.GetChildCount(), 2u);
    group.Render();
    EXPECT_EQ(log, (Log{"render a", "render b"}));
}

TEST(GroupWidgetTest, AddChildAtFrontIsDrawnFirstAndAskedLast)
{
    Log log;
    GroupWidget group(0, 0);
    group.AddChild(new FakeWidget("a", log));
    // ADD_AT_FRONT puts b first in the list. It is therefore drawn first, beneath a, and since
    // input goes to the top-most child first, it is asked last.
    group.AddChild(new FakeWidget("b", log), GroupWidget::ADD_AT_FRONT);
    group.Render();
    group.OnKeyDown(32, ' ');
    EXPECT_EQ(log, (Log{"render b", "render a", "keydown a", "keydown b"}));
}

TEST(GroupWidgetTest, RemovingAStrangerNeitherQueuesNorDeletesIt)
{
    Log log;
    GroupWidget group(0, 0);
    group.AddChild(new FakeWidget("child", log));
    FakeWidget stranger("stranger", log);
    // A widget that is not a child is ignored: nothing is queued, the next Update deletes nothing,
    // and the real child stays.
    group.RemoveChild(&stranger, true);
    group.Update(0.016f);
    EXPECT_EQ(group.GetChildCount(), 1u);
    EXPECT_EQ(Only(log, "delete"), Log{});
}

TEST(GroupWidgetTest, RemovedChildLeavesAtOnceAndIsDeletedAtTheNextUpdate)
{
    Log log;
    GroupWidget group(0, 0);
    FakeWidget* a = new FakeWidget("a", log);
    group.AddChild(a);
    // Removal takes the child out of the list at once, so it is neither drawn nor asked, but
    // deletion waits for Update. The second call must not queue it twice, since the log holds
    // exactly one "delete a" and no "update a".
    group.RemoveChild(a, true);
    group.RemoveChild(a, true);
    EXPECT_EQ(group.GetChildCount(), 0u);
    group.Render();
    group.OnKeyDown(13, 13);
    EXPECT_EQ(log, Log{});
    group.Update(0.016f);
    EXPECT_EQ(log, Log{"delete a"});
}

TEST(GroupWidgetTest, RemovalDuringUpdateDeletesAtItsEndAndUpdatesEverySuccessorOnce)
{
    struct Case
    {
        const char* name;
        int remover;  // index of the child whose update removes
        int removed;  // index of the child it removes
        Log updates;
    };
    // Trace for "a successor": child 1's update removes child 2, so the walk goes 0, 1, 3.
    // Removing itself or a predecessor neither skips the next child nor repeats one. In every case
    // the removed child is deleted once, at the end, leaving three.
    const std::vector<Case> cases = {
        {"itself", 1, 1, {"update 0", "update 1", "update 2", "update 3"}},
        {"a successor", 1, 2, {"update 0", "update 1", "update 3"}},
        {"a predecessor", 2, 0, {"update 0", "update 1", "update 2", "update 3"}},
        {"the last one, itself", 3, 3, {"update 0", "update 1", "update 2", "update 3"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log log;
        GroupWidget group(0, 0);
        std::vector<FakeWidget*> children;
        for (int i = 0; i < 4; ++i)
        {
            children.push_back(new FakeWidget(std::to_string(i), log));
            group.AddChild(children.back());
        }
        FakeWidget* removed = children[c.removed];
        // The lambda takes the group by reference and the pointer by value; it runs inside
        // group.Update.
        children[c.remover]->mOnAnything = [&group, removed] { group.RemoveChild(removed, true); };
        group.Update(0.016f);
        EXPECT_EQ(Only(log, "update"), c.updates);
        EXPECT_EQ(Only(log, "delete"), Log{"delete " + std::to_string(c.removed)});
        EXPECT_EQ(group.GetChildCount(), 3u);
    }
}

TEST(GroupWidgetTest, ChildAppendedDuringUpdateIsUpdatedInTheSamePass)
{
    Log log;
    GroupWidget group(0, 0);
    FakeWidget* a = new FakeWidget("a", log);
    group.AddChild(a);
    // A child appended during the walk is reached in the same pass, right after a.
    a->mOnAnything = [&] { group.AddChild(new FakeWidget("late", log)); };
    group.Update(0.016f);
    EXPECT_EQ(log, (Log{"update a", "update late"}));
}

TEST(GroupWidgetTest, DisabledGroupIsDrawnAndStillDeletesButNeitherUpdatesNorPassesInput)
{
    Log log;
    GroupWidget group(0, 0);
    FakeWidget* a = new FakeWidget("a", log);
    FakeWidget* b = new FakeWidget("b", log);
    group.AddChild(a);
    group.AddChild(b);
    // b is queued for deletion before the group is disabled, to show that a disabled group's
    // Update still deletes it while updating no child.
    group.RemoveChild(b, true);
    group.SetDisabled(true);
    group.Update(0.016f);
    group.Render();
    // Input returns false without reaching a, yet a is still drawn.
    EXPECT_FALSE(group.OnMouseButtonDown(MOUSE_BUTTON_LEFT, 0, 0));
    EXPECT_FALSE(group.OnMouseMove(0, 0));
    EXPECT_FALSE(group.OnKeyDown(32, ' '));
    EXPECT_EQ(log, (Log{"delete b", "render a"}));
}

TEST(GroupWidgetTest, InvisibleGroupUpdatesButIsNeitherDrawnNorOfferedInput)
{
    Log log;
    GroupWidget group(0, 0);
    FakeWidget* a = new FakeWidget("a", log);
    a->mConsumes = true;
    group.AddChild(a);
    // a would consume every event, so the false results show the hidden group offers it nothing.
    // Only its update is logged.
    group.SetVisible(false);
    group.Render();
    EXPECT_FALSE(group.OnMouseButtonUp(MOUSE_BUTTON_LEFT, 0, 0));
    EXPECT_FALSE(group.OnKeyUp(32, ' '));
    EXPECT_FALSE(group.OnMouseWheel(0, 0, 1));
    group.Update(0.016f);
    EXPECT_EQ(log, Log{"update a"});
}

TEST(GroupWidgetTest, KeysGoTopMostFirstUntilOneTakesThem)
{
    Log log;
    GroupWidget group(0, 0);
    FakeWidget* bottom = new FakeWidget("bottom", log);
    FakeWidget* middle = new FakeWidget("middle", log);
    FakeWidget* top = new FakeWidget("top", log);
    group.AddChild(bottom);
    group.AddChild(middle);
    group.AddChild(top);
    // The top-most child is the last one added. The walk stops at the first child that returns
    // true, and the group then returns true; if none takes the key, all three are asked and the
    // result is false.
    middle->mConsumes = true;
    EXPECT_TRUE(group.OnKeyDown(97, 'a'));
    EXPECT_EQ(log, (Log{"keydown top", "keydown middle"}));
    log.clear();
    middle->mConsumes = false;
    EXPECT_FALSE(group.OnKeyDown(97, 'a'));
    EXPECT_EQ(log, (Log{"keydown top", "keydown middle", "keydown bottom"}));
}

TEST(GroupWidgetTest, InputWalkStaysSoundWhenHandlersChangeTheList)
{
    struct Case
    {
        const char* name;
        std::function<void(GroupWidget&, std::vector<FakeWidget*>&, Log&)> action;
        Log asked;
    };
    // Children 0..3; child 3 (the top) runs the action on the key press.
    const std::vector<Case> cases = {
        {"removes the child below it", [](GroupWidget& g, std::vector<FakeWidget*>& c, Log&) { g.RemoveChild(c[2], true); },
         {"keydown 3", "keydown 1", "keydown 0"}},
        {"removes itself and all others", [](GroupWidget& g, std::vector<FakeWidget*>&, Log&) { g.RemoveAllChildren(); },
         {"keydown 3"}},
        {"adds a child", [](GroupWidget& g, std::vector<FakeWidget*>&, Log& log) { g.AddChild(new FakeWidget("new", log)); },
         {"keydown 3", "keydown 2", "keydown 1", "keydown 0"}},
        {"hides the group", [](GroupWidget& g, std::vector<FakeWidget*>&, Log&) { g.SetVisible(false); },
         {"keydown 3"}},
        {"disables the group", [](GroupWidget& g, std::vector<FakeWidget*>&, Log&) { g.SetDisabled(true); },
         {"keydown 3"}},
        {"moves the bottom child to the top", [](GroupWidget& g, std::vector<FakeWidget*>& c, Log&) { g.MoveChildToTop(c[0]); },
         {"keydown 3", "keydown 2", "keydown 1", "keydown 0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log log;
        GroupWidget group(0, 0);
        std::vector<FakeWidget*> children;
        for (int i = 0; i < 4; ++i)
        {
            children.push_back(new FakeWidget(std::to_string(i), log));
            group.AddChild(children.back());
        }
        // Takes the case, group, children and log by reference; all of them live for the rest of
        // this loop body.
        children[3]->mOnAnything = [&] { c.action(group, children, log); };
        EXPECT_FALSE(group.OnKeyDown(32, ' '));
        EXPECT_EQ(Only(log, "keydown"), c.asked);
        // Deletes the children queued by the action while the log they write into still exists.
        group.Update(0.016f);
    }
}

TEST(GroupWidgetTest, ReAddingAWidgetWaitingForDeletionTakesItOutOfTheQueue)
{
    Log log;
    GroupWidget group(0, 0);
    FakeWidget* a = new FakeWidget("a", log);
    group.AddChild(a);
    group.RemoveChild(a, true);
    // Re-adding a child waiting for deletion cancels it: the Update that follows updates a instead
    // of deleting it.
    group.AddChild(a);
    group.Update(0.016f);
    EXPECT_EQ(log, Log{"update a"});
    EXPECT_EQ(group.GetChildCount(), 1u);
    EXPECT_TRUE(group.HasChild(a));
}

TEST(GroupWidgetDeathTest, AdoptingAWidgetOfAnotherGroupIsAnInternalError)
{
    Log log;
    GroupWidget first(0, 0);
    GroupWidget second(0, 0);
    FakeWidget* a = new FakeWidget("a", log);
    first.AddChild(a);
    // The death runs in a separate process, so first still owns a afterwards. The second death
    // shows that a widget waiting in first's deletion queue still counts as first's.
    EXPECT_DEATH(second.AddChild(a), "failed assertion");
    first.RemoveChild(a, true);
    EXPECT_DEATH(second.AddChild(a), "failed assertion");
}

// A screen that took its popup off the top-level group from its destructor
// did so while that group was deleting its children, which crashed the
// program when the player quit with the popup open. The rule is now kept
// by the group: no widget's destructor may change it.
TEST(GroupWidgetDeathTest, ADestructorThatChangesTheGroupDeletingItIsAnInternalError)
{
    struct Case
    {
        const char* name;
        std::function<void(GroupWidget&, Widget*)> change;
    };
    // Both the removal of the sibling and the addition of a new group from the screen's destructor
    // must stop on the assertion on mBeingDestroyed, raised while delete group runs.
    const Case cases[] = {
        {"remove", [](GroupWidget& group, Widget* sibling) { group.RemoveChild(sibling, true); }},
        {"add", [](GroupWidget& group, Widget*) { group.AddChild(new GroupWidget(0, 0)); }},
    };
    for (const Case& c : cases)
    {
        EXPECT_DEATH(
            {
                Log log;
                GroupWidget* group = new GroupWidget(0, 0);
                FakeWidget* screen = new FakeWidget("screen", log);
                FakeWidget* popup = new FakeWidget("popup", log);
                group->AddChild(screen);
                group->AddChild(popup);
                screen->mOnDelete = [&] { c.change(*group, popup); };
                delete group;
            },
            "failed assertion `!mBeingDestroyed'")
            << c.name;
    }
}

TEST(GroupWidgetTest, SnapToChildrenTakesTheBoundingBoxOfChildrenWithArea)
{
    Log log;
    GroupWidget group(100, 100);
    group.AddChild(new FakeWidget("wide", log, 10, 20, 30, 40));
    group.AddChild(new FakeWidget("flat", log, 0, 0, 500, 0));
    group.AddChild(new FakeWidget("small", log, 5, 50, 10, 10));
    // Only children with both a width and a height count, so "flat" (500×0) is ignored. Trace:
    // "wide" spans x 10..40 and y 20..60, "small" spans x 5..15 and y 50..60, giving (5, 20) with
    // a size of 35×40.
    group.SnapToChildren();
    EXPECT_EQ(group.GetX(), 5);
    EXPECT_EQ(group.GetY(), 20);
    EXPECT_EQ(group.GetSizeX(), 35);
    EXPECT_EQ(group.GetSizeY(), 40);
}

TEST(GroupWidgetTest, SnapToChildrenWithoutAreaGivesZeroSizeAndKeepsThePosition)
{
    Log log;
    GroupWidget group(7, 9);
    group.SetSizeX(50);
    group.SetSizeY(50);
    group.AddChild(new FakeWidget("flat", log, 0, 0, 30, 0));
    group.AddChild(new FakeWidget("thin", log, 1, 1, 0, 30));
    // No child has an area, so the size becomes 0×0 but the position stays. With no children at
    // all, as the empty group below shows, the size is left untouched.
    group.SnapToChildren();
    EXPECT_EQ(group.GetX(), 7);
    EXPECT_EQ(group.GetY(), 9);
    EXPECT_EQ(group.GetSizeX(), 0);
    EXPECT_EQ(group.GetSizeY(), 0);

    GroupWidget empty(3, 4);
    empty.SetSizeX(10);
    empty.SnapToChildren();
    EXPECT_EQ(empty.GetSizeX(), 10);
}

TEST(WidgetTest, IsPointInsideExcludesTheRightAndBottomEdges)
{
    const Widget widget(10, 10, 20, 20);
    const struct
    {
        int x, y;
        bool inside;
    } cases[] = {{10, 10, true}, {29, 29, true}, {30, 10, false}, {10, 30, false}, {9, 15, false}, {15, 9, false}};
    for (const auto& c : cases)
        EXPECT_EQ(widget.IsPointInside(c.x, c.y), c.inside) << c.x << ", " << c.y;
    EXPECT_FALSE(Widget(0, 0, 0, 10).IsPointInside(0, 0));
}

TEST(WidgetTest, TooltipSpotIsTheWidgetsRectangleAndWhereItsKeepClearWidgetIsThen)
{
    Widget widget(10, 40, 5, 6);
    TooltipSpot spot;
    spot.text = "old";
    spot.x = -1;
    // With no tooltip set, OnTooltip returns false and leaves the spot untouched. At x 15 (10 + 5)
    // the point lies on the excluded right edge, so it is also false and unchanged.
    EXPECT_FALSE(widget.OnTooltip(11, 41, spot));
    EXPECT_EQ(spot.text, "old");
    widget.SetTooltip("tip");
    EXPECT_FALSE(widget.OnTooltip(15, 41, spot));
    EXPECT_EQ(spot.x, -1);
    EXPECT_TRUE(widget.OnTooltip(11, 41, spot));
    EXPECT_EQ(spot.text, "tip");
    EXPECT_EQ(spot.x, 10);
    EXPECT_EQ(spot.y, 40);
    EXPECT_EQ(spot.sizeX, 5);
    EXPECT_EQ(spot.sizeY, 6);
    EXPECT_EQ(spot.clearSizeX, 0);

    // The text kept clear is read where it stands at the query.
    Widget text(0, 0, 100, 30);
    // Only the pointer is kept, and the widget's rectangle is read at each query, so moving it
    // after this call shows in the spot.
    widget.SetTooltipKeepClear(&text);
    text.SetX(7);
    text.SetY(8);
    ASSERT_TRUE(widget.OnTooltip(11, 41, spot));
    EXPECT_EQ(spot.clearX, 7);
    EXPECT_EQ(spot.clearY, 8);
    EXPECT_EQ(spot.clearSizeX, 100);
    EXPECT_EQ(spot.clearSizeY, 30);
    widget.SetTooltipKeepClear(nullptr);
    ASSERT_TRUE(widget.OnTooltip(11, 41, spot));
    EXPECT_EQ(spot.clearSizeX, 0);

    widget.ClearTooltip();
    EXPECT_FALSE(widget.OnTooltip(11, 41, spot));
}

TEST(GroupWidgetTest, HiddenOrDisabledGroupStillReportsItsOwnTooltip)
{
    Log log;
    GroupWidget group(0, 0);
    group.SetSizeX(100);
    group.SetSizeY(100);
    group.SetTooltip("group");
    FakeWidget* child = new FakeWidget("child", log, 0, 0, 50, 50);
    child->SetTooltip("child");
    group.AddChild(child);
    TooltipSpot spot;
    // The visible, enabled child's tooltip wins. A hidden or disabled group skips its children but
    // still reports its own tooltip.
    EXPECT_TRUE(group.OnTooltip(10, 10, spot));
    EXPECT_EQ(spot.text, "child");
    group.SetVisible(false);
    EXPECT_TRUE(group.OnTooltip(10, 10, spot));
    EXPECT_EQ(spot.text, "group");
    group.SetVisible(true);
    group.SetDisabled(true);
    spot.text.clear();
    EXPECT_TRUE(group.OnTooltip(10, 10, spot));
    EXPECT_EQ(spot.text, "group");
}

TEST(GroupWidgetTest, TooltipShowsThroughAWidgetWithoutOne)
{
    Log log;
    GroupWidget group(0, 0);
    FakeWidget* below = new FakeWidget("below", log, 0, 0, 100, 100);
    below->SetTooltip("below");
    group.AddChild(below);
    // The panel lies on top with no tooltip and does not block the one below. The spot describes
    // the rectangle of "below", not the panel's.
    group.AddChild(new FakeWidget("panel", log, 0, 0, 200, 200));
    TooltipSpot spot;
    EXPECT_TRUE(group.OnTooltip(50, 50, spot));
    EXPECT_EQ(spot.text, "below");
    EXPECT_EQ(spot.x, 0);
    EXPECT_EQ(spot.sizeX, 100);
}

TEST(GroupWidgetTest, MovingAGroupMovesNestedChildrenButNoSizes)
{
    Log log;
    GroupWidget* outer = new GroupWidget(10, 10);
    GroupWidget* inner = new GroupWidget(20, 30);
    FakeWidget* leaf = new FakeWidget("leaf", log, 25, 35, 4, 6);
    inner->AddChild(leaf);
    outer->AddChild(inner);
    GroupWidget root(0, 0);
    root.AddChild(outer);
    // Moving a group shifts its descendants by the same amount: +100 in x and −5 in y take inner
    // to (120, 25) and leaf to (125, 30). A size set on a group is not passed to its children.
    outer->SetX(110);
    outer->SetY(5);
    EXPECT_EQ(inner->GetX(), 120);
    EXPECT_EQ(inner->GetY(), 25);
    EXPECT_EQ(leaf->GetX(), 125);
    EXPECT_EQ(leaf->GetY(), 30);
    EXPECT_EQ(leaf->GetSizeX(), 4);
    EXPECT_EQ(leaf->GetSizeY(), 6);
    outer->SetSizeX(300);
    EXPECT_EQ(inner->GetSizeX(), 0);
}

TEST(GroupWidgetTest, DeletingAGroupDeletesChildrenThenTheQueue)
{
    Log log;
    GroupWidget* group = new GroupWidget(0, 0);
    FakeWidget* a = new FakeWidget("a", log);
    group->AddChild(a);
    group->AddChild(new FakeWidget("b", log));
    group->AddChild(new FakeWidget("c", log));
    group->RemoveChild(a, true);
    // The destructor deletes the current children in list order, then the deletion queue: b, c,
    // then a.
    delete group;
    EXPECT_EQ(log, (Log{"delete b", "delete c", "delete a"}));
}

// A window's blank parts are its own: a move, a press, a release or a wheel
// turn there stops at it, though no child of it answers, and reaches
// nothing that lies under it; beside the window, and while it is hidden,
// what lies under it hears them.
TEST(GroupWidgetTest, ACoveringGroupKeepsTheMouseOnItsBlankPartsFromWhatLiesUnderIt)
{
    struct Case
    {
        const char* name;
        std::function<bool(Widget&, int, int)> send;
        std::string heard;
    };
    const std::vector<Case> cases = {
        {"a move", [](Widget& w, int x, int y) { return w.OnMouseMove(x, y); }, "move"},
        {"a press", [](Widget& w, int x, int y) { return w.OnMouseButtonDown(MOUSE_BUTTON_LEFT, x, y); }, "down"},
        {"a release", [](Widget& w, int x, int y) { return w.OnMouseButtonUp(MOUSE_BUTTON_LEFT, x, y); }, "up"},
        {"a wheel turn", [](Widget& w, int x, int y) { return w.OnMouseWheel(x, y, 1); }, "wheel"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log log;
        GroupWidget screens(0, 0);
        screens.AddChild(new FakeWidget("map", log, 0, 0, 300, 300));
        GroupWidget* window = new GroupWidget(0, 0);
        window->AddChild(new FakeWidget("frame", log, 50, 50, 100, 100));
        window->SetCoversWhatLiesUnder(true);
        screens.AddChild(window);

        // The window group itself has no size, so what it covers comes from its children: the
        // frame at 50..150 is asked, returns false, yet the window stops the event and the map
        // never hears it.
        EXPECT_TRUE(c.send(screens, 60, 60));
        EXPECT_EQ(log, Log{c.heard + " frame"});
        log.clear();
        // Outside the frame, the window lets the event through to the map, which does not consume
        // it, so the result is false.
        EXPECT_FALSE(c.send(screens, 200, 200));
        EXPECT_EQ(log, (Log{c.heard + " frame", c.heard + " map"}));
        log.clear();
        window->SetVisible(false);
        EXPECT_FALSE(c.send(screens, 60, 60));
        EXPECT_EQ(log, Log{c.heard + " map"});
        log.clear();
    }
}

// What a group draws beneath its children (the battle screen's map) is
// kept from the pointer where a covering widget is drawn over it: one of
// its own children, also deep in a plain group, or one drawn after the
// group on any group above it. A screen under it hides nothing of it, nor
// does a hidden window; a disabled one still does, since it is drawn.
TEST(GroupWidgetTest, ItsOwnDrawingIsCoveredWhereACoveringWidgetIsDrawnOverIt)
{
    Log log;
    auto window = [&log](int x, int y) {
        GroupWidget* group = new GroupWidget(0, 0);
        group->AddChild(new FakeWidget("frame", log, x, y, 20, 20));
        group->SetCoversWhatLiesUnder(true);
        return group;
    };
    // The screens hold, from the bottom up: a window at (0, 0), the battle group, and the question
    // window at (200, 200).
    GroupWidget screens(0, 0);
    screens.AddChild(window(0, 0));
    GroupWidget* battle = new GroupWidget(0, 0);
    screens.AddChild(battle);
    GroupWidget* question = window(200, 200);
    screens.AddChild(question);
    battle->AddChild(window(100, 100));
    GroupWidget* plain = new GroupWidget(0, 0);
    plain->AddChild(new FakeWidget("label", log, 130, 130, 20, 20));
    plain->AddChild(window(160, 160));
    battle->AddChild(plain);

    const struct
    {
        int x, y;
        bool covered;
    } cases[] = {{5, 5, false},   {105, 105, true}, {135, 135, false},
                 {165, 165, true}, {205, 205, true}, {250, 250, false}};
    // Traces: (5, 5) lies under a window drawn beneath the battle group; (135, 135) is a label
    // that does not cover; (165, 165) is a covering window nested in the plain group; (205, 205)
    // is the question, drawn after the battle group; (250, 250) lies beyond every 20×20 frame.
    for (const auto& c : cases)
        EXPECT_EQ(battle->IsOwnDrawingCoveredAt(c.x, c.y), c.covered) << c.x << ", " << c.y;
    // CoversPoint counts only covering descendants, so the plain group's label does not count.
    EXPECT_TRUE(plain->CoversPoint(165, 165));
    EXPECT_FALSE(plain->CoversPoint(135, 135));

    // A disabled window still covers what lies under it; only hiding it uncovers the battle
    // group's drawing.
    question->SetDisabled(true);
    EXPECT_TRUE(battle->IsOwnDrawingCoveredAt(205, 205));
    question->SetVisible(false);
    EXPECT_FALSE(battle->IsOwnDrawingCoveredAt(205, 205));
}
