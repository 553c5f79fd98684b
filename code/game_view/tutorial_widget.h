#pragma once

#include "gui/group_widget.h"
#include "gui/widgets/button_widget_listener.h"

#include <string>
#include <vector>

class FrameWidget;
class ImageButtonWidget;
class WrappedTextWidget;

// The framed text panel that walks the player through a tutorial mission:
// one page of the mission's tutorial text at a time, with buttons to turn
// the pages and to fold the panel into a small tab. The player drags it
// anywhere on the screen by any part that is not a button. It covers what
// lies under it: there the pointer shows no tooltip and points at no tile.
class TutorialWidget : public GroupWidget, public ButtonWidgetListener
{
public:
    // Width of the page text, in pixels.
    static const int PAGE_WIDTH = 500;

    // A panel showing the first page of the file; null when the file gives
    // no page (missing, empty, too large), since an empty panel would only
    // hide the map.
    static TutorialWidget* Create(const std::string& fileName);

    bool OnMouseButtonDown(MouseButton button, int x, int y) override;
    void Update(float dt) override;
    bool OnMouseButtonUp(MouseButton button, int x, int y) override;
    bool OnMouseMove(int x, int y) override;
    bool OnTooltip(int x, int y, TooltipSpot& spot) override;
    // The panel's whole box, open or folded, while it is shown.
    bool CoversPoint(int x, int y) const override;
    void ButtonWidget_Activated(ButtonWidget* button) override;
    // A drag ends here, whatever the button does.
    void CancelDragging() { mDragging = false; }

    // 0 <= index < GetPageCount().
    void ShowPage(int index);
    int GetCurrentPage() const { return mCurrentPage; }
    int GetPageCount() const { return static_cast<int>(mPages.size()); }
    const std::string& GetPage(int index) const;

    void Minimize();
    // The open panel lies wholly on the screen, however near an edge the
    // tab was dragged.
    void Unminimize();
    bool IsMinimized() const;

    ImageButtonWidget* GetPrevPageButton() const { return mPrevPageButton; }
    ImageButtonWidget* GetNextPageButton() const { return mNextPageButton; }
    ImageButtonWidget* GetMinimizeButton() const { return mMinimizeButton; }
    ImageButtonWidget* GetRestoreButton() const { return mRestoreButton; }
    const WrappedTextWidget* GetPageText() const { return mPageText; }

private:
    TutorialWidget();
    TutorialWidget(const TutorialWidget&) = delete;
    TutorialWidget& operator=(const TutorialWidget&) = delete;

    ImageButtonWidget* MakeButton(GroupWidget* group, int x, int y, const char* image, const char* tooltip);
    // Where the panel's top left corner goes, as near that as keeps it
    // wholly on the screen.
    void MoveOnScreen(int x, int y);
    // The panel follows the dragging pointer, now at (x, y).
    void DragTo(int x, int y);

    GroupWidget* mOpenGroup;
    GroupWidget* mMinimizedGroup;
    WrappedTextWidget* mPageText;
    ImageButtonWidget* mPrevPageButton;
    ImageButtonWidget* mNextPageButton;
    ImageButtonWidget* mMinimizeButton;
    FrameWidget* mOpenFrame;
    ImageButtonWidget* mRestoreButton;
    std::vector<std::string> mPages;
    int mCurrentPage;
    bool mDragging;
    int mDragOffsetX;
    int mDragOffsetY;
};
