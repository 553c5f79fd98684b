/*
 * The check box listens to itself: a click flips the state and swaps the picture, then passes the
 * activation on to the outer listener that SetListener stores.
 */
#include "gui/widgets/check_box_widget.h"

#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

CheckBoxWidget::CheckBoxWidget(int x, int y)
    : ImageButtonWidget(x, y, nullptr), mOuterListener(nullptr), mChecked(false)
{
    // The base class's setter is named explicitly so the base button reports to this object, while
    // the override keeps the outer listener.
    ImageButtonWidget::SetListener(this);
    // The base was built without an image; this gives it the unchecked picture.
    SetChecked(false);
}

void CheckBoxWidget::SetListener(ButtonWidgetListener* listener)
{
    mOuterListener = listener;
}

void CheckBoxWidget::ButtonWidget_Activated(ButtonWidget* button)
{
    SetChecked(!IsChecked());
    if (mOuterListener != nullptr)
        mOuterListener->ButtonWidget_Activated(button);
}

bool CheckBoxWidget::IsChecked() const
{
    return mChecked;
}

void CheckBoxWidget::SetChecked(bool checked)
{
    mChecked = checked;
    ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
    SetImage(images->GetImage(checked ? "data/gui/checked.png" : "data/gui/unchecked.png"));
}
