/*
 * Builds the message box in its constructor. The message text and a column of clickable answer
 * lines are laid out inside one group and framed, then the whole popup is centred on the screen.
 * Each answer line reports to the popup as its button listener. The popup maps the line to its
 * item and passes the item's id to its own listener.
 */
#include "gui/widgets/popup_widget.h"

#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/popup_widget_listener.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"

PopupWidget::Item::Item(const std::string& text, int id, int key)
    : mText(text), mId(id), mKey(key)
{
}

const std::string& PopupWidget::Item::GetText() const
{
    return mText;
}

int PopupWidget::Item::GetId() const
{
    return mId;
}

int PopupWidget::Item::GetKey() const
{
    return mKey;
}

PopupWidget::PopupWidget(const std::string& text, const std::vector<Item>& items, PopupWidgetListener* listener)
    : GroupWidget(0, 0), mItems(items), mListener(listener)
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    FontManager* fonts = renderSys->GetFontManager();
    const int screenX = renderSys->GetScreenSizeX();
    const int screenY = renderSys->GetScreenSizeY();

    GroupWidget* content = new GroupWidget(0, 0);
    // Lines wrap at two thirds of the screen width, which is 682 pixels on a screen 1024 wide.
    WrappedTextWidget* message = new WrappedTextWidget(0, 0, (2 * screenX) / 3, text,
                                                       fonts->GetFont("typewriter", 30),
                                                       Colour(0.7f, 0.7f, 0.7f, 1.0f));
    message->SnapToChildren();
    content->AddChild(message, ADD_AT_END);

    GroupWidget* answers = new GroupWidget(0, 0);
    const Font* answerFont = fonts->GetFont("typewriter", 24);
    for (const Item& item : mItems)
    {
        // Each answer goes at the column's current height, which then grows by the answer's own
        // height, so answers stack without gaps. mButtons stays in the same order as mItems.
        ClickableTextWidget* button = new ClickableTextWidget(0, answers->GetSizeY(), item.GetText(), answerFont);
        mButtons.push_back(button);
        button->SetListener(this);
        answers->AddChild(button, ADD_AT_END);
        answers->SetSizeY(answers->GetSizeY() + button->GetSizeY());
    }
    answers->SnapToChildren();
    answers->SetY(message->GetSizeY() + 15);
    content->AddChild(answers, ADD_AT_END);
    content->SnapToChildren();

    // Both columns are centred in the content's width; a message 300 wide in content 500 wide sits
    // 100 in.
    message->SetX(content->GetX() + (content->GetSizeX() - message->GetSizeX()) / 2);
    answers->SetX(content->GetX() + (content->GetSizeX() - answers->GetSizeX()) / 2);

    FrameWidget* frame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
    // The frame is sized around the finished content, so it has to come after the layout above.
    frame->Frame(content, 30, 20);
    AddChild(frame, ADD_AT_END);
    AddChild(content, ADD_AT_END);
    SnapToChildren();
    // A question stands over the screen that asks it: a press beside its
    // answers must not reach what the box hides.
    SetCoversWhatLiesUnder(true);

    // Example: a popup 400 wide on a screen 1024 wide goes to x 312.
    SetX((screenX - GetSizeX()) / 2);
    SetY((screenY - GetSizeY()) / 2);
}

void PopupWidget::ButtonWidget_Activated(ButtonWidget* button)
{
    for (size_t i = 0; i < mButtons.size(); ++i)
    {
        // Presses from buttons this popup did not make fall through the loop and are ignored.
        if (mButtons[i] == button)
        {
            ActivateItem(static_cast<int>(i));
            return;
        }
    }
}

void PopupWidget::ActivateItem(int index)
{
    ASSERT(index >= 0 && index < (int)mItems.size());
    // The listener gets the item's id, not its index.
    if (mListener != nullptr)
        mListener->PopupWidget_ItemActivated(this, mItems[index].GetId());
}
