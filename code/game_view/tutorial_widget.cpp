#include "game_view/tutorial_widget.h"

#include "game_view/tutorial_pages.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "input/mouse.h"
#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"
#include "utils/math.h"

namespace
{
    const char* const FRAME_FOLDER = "data/gui/frames/metal";
    const int FRAME_MARGIN = 10;
    const int TAB_HEIGHT = 50;

    // Between the fold button and the page under it.
    const int PAGE_GAP = 2;

    int ImageWidth(const Image* image)
    {
        return image ? image->GetSizeX() : 0;
    }

    int ImageHeight(const Image* image)
    {
        return image ? image->GetSizeY() : 0;
    }
}

TutorialWidget* TutorialWidget::Create(const std::string& fileName)
{
    TutorialWidget* widget = new TutorialWidget();
    TutorialPages::Read(fileName, PAGE_WIDTH, widget->mPageText->GetFont(), widget->mPages);
    if (widget->mPages.empty())
    {
        delete widget;
        return nullptr;
    }
    widget->ShowPage(0);
    return widget;
}

TutorialWidget::TutorialWidget()
    : GroupWidget(0, 0), mOpenGroup(nullptr), mMinimizedGroup(nullptr), mPageText(nullptr),
      mPrevPageButton(nullptr), mNextPageButton(nullptr), mMinimizeButton(nullptr), mOpenFrame(nullptr),
      mRestoreButton(nullptr), mCurrentPage(0), mDragging(false), mDragOffsetX(0), mDragOffsetY(0)
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    const Font* font = renderSys->GetFontManager()->GetFont("typewriter", 20);
    ImageManager* images = renderSys->GetImageManager();

    mOpenGroup = new GroupWidget(0, 0);
    mMinimizedGroup = new GroupWidget(0, 0);
    AddChild(mOpenGroup);
    AddChild(mMinimizedGroup);

    // The page starts under the fold button in the top-left corner, which
    // leaves room beside the button for its tooltip above the text.
    const int pageTop = ImageHeight(images->GetImage("data/gui/tut_minimize.png")) + PAGE_GAP;
    mPageText = new WrappedTextWidget(0, pageTop, PAGE_WIDTH, "", font, Colour(0.7f, 0.7f, 0.7f, 1.0f));
    mOpenGroup->AddChild(mPageText);

    // The page buttons sit just below a full page, at its right end.
    const int buttonY = mPageText->GetY() + TutorialPages::LINES_PER_PAGE * (font ? font->GetHeight() : 0);
    const int nextX =
        mPageText->GetX() + mPageText->GetSizeX() - ImageWidth(images->GetImage("data/gui/tut_next_page.png"));
    mNextPageButton = MakeButton(mOpenGroup, nextX, buttonY, "data/gui/tut_next_page.png", "Next Page");
    const int prevX = nextX - ImageWidth(images->GetImage("data/gui/tut_prev_page.png")) - 2;
    mPrevPageButton = MakeButton(mOpenGroup, prevX, buttonY, "data/gui/tut_prev_page.png", "Prev Page");
    mMinimizeButton = MakeButton(mOpenGroup, 0, 0, "data/gui/tut_minimize.png", "Minimize");
    // The panel's tooltips never hide the lesson they stand beside.
    for (ImageButtonWidget* button : {mNextPageButton, mPrevPageButton, mMinimizeButton})
        button->SetTooltipKeepClear(mPageText);
    mOpenGroup->SnapToChildren();

    mRestoreButton = MakeButton(mMinimizedGroup, 0, 0, "data/gui/tut_unminimize.png", "Restore");
    mMinimizedGroup->SnapToChildren();

    // The tab: the open panel's frame cut down to a quarter of its width,
    // sharing its top-left corner.
    FrameWidget* tabFrame = FrameWidget::Create(0, 0, 0, 0, FRAME_FOLDER);
    tabFrame->Frame(mOpenGroup, FRAME_MARGIN, FRAME_MARGIN);
    tabFrame->SetSizeX(tabFrame->GetSizeX() / 4);
    tabFrame->SetSizeY(TAB_HEIGHT);
    mMinimizedGroup->AddChild(tabFrame, ADD_AT_FRONT);
    mMinimizedGroup->SnapToChildren();

    mOpenFrame = FrameWidget::Create(0, 0, 0, 0, FRAME_FOLDER);
    mOpenFrame->Frame(mOpenGroup, FRAME_MARGIN, FRAME_MARGIN);
    mOpenGroup->AddChild(mOpenFrame, ADD_AT_FRONT);
    mOpenGroup->SnapToChildren();

    Unminimize();
}

ImageButtonWidget* TutorialWidget::MakeButton(GroupWidget* group, int x, int y, const char* image,
                                              const char* tooltip)
{
    ImageButtonWidget* button =
        new ImageButtonWidget(x, y, RenderSys::GetSingleton()->GetImageManager()->GetImage(image));
    button->SetListener(this);
    button->SetTooltip(tooltip);
    group->AddChild(button);
    return button;
}

const std::string& TutorialWidget::GetPage(int index) const
{
    ASSERT(index >= 0 && index < (int)mPages.size());
    return mPages[index];
}

void TutorialWidget::ShowPage(int index)
{
    ASSERT(index >= 0 && index < (int)mPages.size());
    mPageText->SetText(mPages[index]);
    mCurrentPage = index;

    // The frame follows the page's length; the old frame must not count
    // when the group measures itself.
    mOpenFrame->SetSizeX(0);
    mOpenFrame->SetSizeY(0);
    mOpenGroup->SnapToChildren();
    mOpenFrame->Frame(mOpenGroup, FRAME_MARGIN, FRAME_MARGIN);
    mOpenGroup->SnapToChildren();
    SnapToChildren();
    // While minimised only the tab takes clicks, whatever the page.
    if (IsMinimized())
        Minimize();

    mPrevPageButton->SetDisabled(index == 0);
    mNextPageButton->SetDisabled(index == (int)mPages.size() - 1);
}

void TutorialWidget::Minimize()
{
    mOpenGroup->SetVisible(false);
    mMinimizedGroup->SetVisible(true);
    SetSizeX(mMinimizedGroup->GetSizeX());
    SetSizeY(mMinimizedGroup->GetSizeY());
}

void TutorialWidget::Unminimize()
{
    mOpenGroup->SetVisible(true);
    mMinimizedGroup->SetVisible(false);
    SetSizeX(mOpenGroup->GetSizeX());
    SetSizeY(mOpenGroup->GetSizeY());
    MoveOnScreen(GetX(), GetY());
}

void TutorialWidget::MoveOnScreen(int x, int y)
{
    const RenderSys* renderSys = RenderSys::GetSingleton();
    SetX(Min(renderSys->GetScreenSizeX() - GetSizeX(), Max(0, x)));
    SetY(Min(renderSys->GetScreenSizeY() - GetSizeY(), Max(0, y)));
}

bool TutorialWidget::CoversPoint(int x, int y) const
{
    return IsVisible() && IsPointInside(x, y);
}

bool TutorialWidget::IsMinimized() const
{
    return mMinimizedGroup->IsVisible();
}

void TutorialWidget::ButtonWidget_Activated(ButtonWidget* button)
{
    if (button == mPrevPageButton)
        ShowPage(mCurrentPage - 1);
    else if (button == mNextPageButton)
        ShowPage(mCurrentPage + 1);
    else if (button == mMinimizeButton)
        Minimize();
    else if (button == mRestoreButton)
        Unminimize();
}

bool TutorialWidget::OnMouseButtonDown(MouseButton button, int x, int y)
{
    if (GroupWidget::OnMouseButtonDown(button, x, y))
        return true;
    if (button != MOUSE_BUTTON_LEFT || !IsVisible() || !IsPointInside(x, y))
        return false;
    mDragging = true;
    mDragOffsetX = x - GetX();
    mDragOffsetY = y - GetY();
    return true;
}

void TutorialWidget::Update(float dt)
{
    // A window over the panel keeps the moves and the release that fall on
    // it from the panel: the drag follows the frame's snapshot, taken after
    // its events, while the button is held, and ends once it is seen up,
    // wherever it was let go.
    const Mouse* mouse = Mouse::GetSingleton();
    if (mDragging && mouse)
    {
        if (mouse->IsButtonDown(Mouse::LEFT))
            DragTo(mouse->GetX(), mouse->GetY());
        else
            mDragging = false;
    }
    GroupWidget::Update(dt);
}

bool TutorialWidget::OnMouseButtonUp(MouseButton button, int x, int y)
{
    if (button == MOUSE_BUTTON_LEFT)
        mDragging = false;
    return GroupWidget::OnMouseButtonUp(button, x, y);
}

void TutorialWidget::DragTo(int x, int y)
{
    MoveOnScreen(x - mDragOffsetX, y - mDragOffsetY);
    // Against an edge the grab point slides, so that the panel follows the
    // pointer at once when it turns back.
    mDragOffsetX = x - GetX();
    mDragOffsetY = y - GetY();
}

bool TutorialWidget::OnMouseMove(int x, int y)
{
    // Each move that reaches the panel moves it: a release on the panel in
    // the same frame ends the drag before the update follows the pointer.
    if (mDragging)
        DragTo(x, y);
    // What the panel covers is not pointed at, as under the side bar.
    return GroupWidget::OnMouseMove(x, y) || CoversPoint(x, y);
}

bool TutorialWidget::OnTooltip(int x, int y, TooltipSpot& spot)
{
    if (GroupWidget::OnTooltip(x, y, spot))
        return true;
    if (!CoversPoint(x, y))
        return false;
    // No tooltip of a button the panel hides.
    spot = TooltipSpot();
    return true;
}
