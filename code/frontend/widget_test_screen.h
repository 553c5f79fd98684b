#pragma once

#include "gui/group_widget.h"
#include "gui/widgets/horizontal_slider_widget_listener.h"
#include "gui/widgets/popup_widget_listener.h"
#include "gui/widgets/vertical_scroll_bar_widget.h"

class AnimationPlayer;
class EditableTextWidget;
class ImageWidget;
class TextWidget;

// A page for trying out the widget toolkit: a background picture, a scroll
// bar, a slider, a text field, a question popup and an animated picture,
// with a line that reports the scroll bar's and the slider's values. No
// menu of the game lists it. Escape returns to the main menu.
class TestScreen : public GroupWidget,
                   public VerticalScrollBarWidget::Listener,
                   public PopupWidgetListener,
                   public HorizontalSliderWidgetListener
{
public:
    TestScreen();
    ~TestScreen() override;

    void Update(float dt) override;
    // Escape is taken before the children see it, so it leaves even while
    // the text field has the focus.
    bool OnKeyDown(int key, char ascii) override;

    void VerticalScrollBarWidget_ValueChanged(VerticalScrollBarWidget* bar, int value) override;
    void HorizontalSliderWidget_ValueChanged(HorizontalSliderWidget* slider, int value) override;
    void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;

    const TextWidget* GetValueLabel() const;
    const EditableTextWidget* GetTextField() const;

private:
    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;

    TextWidget* mValueLabel;
    EditableTextWidget* mTextField;
    AnimationPlayer* mAnimationPlayer;
    // Null when "data/test.anim" is missing: then no animated picture shows.
    ImageWidget* mAnimatedImage;
};
