/*
 * Lays out toolkit widgets at fixed positions, with this screen listening to the scroll bar, the
 * slider and the popup. Both value callbacks write the one label, so it shows whichever control
 * moved last. Update advances a looping animation player and loads its current frame into a
 * picture. Escape swaps this screen for the main menu.
 */
#include "frontend/widget_test_screen.h"

#include <SDL.h>
#include <string>
#include <vector>

#include "frontend/main_menu_screen.h"
#include "gui/gui.h"
#include "gui/widgets/editable_text_widget.h"
#include "gui/widgets/horizontal_slider_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/animation_manager.h"
#include "rendering/animation_player.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

// The animation player is owned here rather than being a child widget, so the destructor deletes
// it.
TestScreen::TestScreen()
    : GroupWidget(0, 0), mValueLabel(nullptr), mTextField(nullptr),
      mAnimationPlayer(new AnimationPlayer()), mAnimatedImage(nullptr)
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    ImageManager* images = renderSys->GetImageManager();
    FontManager* fonts = renderSys->GetFontManager();

    AddChild(new ImageWidget(0, 0, images->GetImage("data/gui/backgrounds/officer.png"), 1.0f, 1.0f, 1.0f, 1.0f),
             ADD_AT_END);

    mValueLabel = new TextWidget(0, 0, "", fonts->GetFont("typewriter", 24));
    AddChild(mValueLabel, ADD_AT_END);

    VerticalScrollBarWidget* scrollBar = VerticalScrollBarWidget::Create(50, 50, 500, 19, "data/gui/scrollbars/test");
    scrollBar->SetListener(this);
    AddChild(scrollBar, ADD_AT_END);

    mTextField = new EditableTextWidget(250, 500, 300, "edit me", true, fonts->GetFont("typewriter", 16),
                                        Colour(0.9f, 0.9f, 0.9f, 1.0f));
    AddChild(mTextField, ADD_AT_END);

    HorizontalSliderWidget* slider = HorizontalSliderWidget::Create(100, 100, 200, 10, "data/gui/sliders/default");
    slider->SetListener(this);
    AddChild(slider, ADD_AT_END);

    const std::vector<PopupWidget::Item> answers = {PopupWidget::Item("Yes", 0, 0), PopupWidget::Item("No", 0, 0)};
    // The popup is a child of this screen, so its callback removes it from this group, not from
    // the top-level one.
    AddChild(new PopupWidget("Are you sure?", answers, this), ADD_AT_END);

    const Animation* animation = renderSys->GetAnimationManager()->GetAnimation("data/test.anim");
    // Play is called even when the animation is missing; only the picture depends on the animation
    // being found.
    mAnimationPlayer->Play(animation, true);
    if (animation != nullptr)
    {
        mAnimatedImage = new ImageWidget(0, 0, nullptr, 1.0f, 1.0f, 1.0f, 1.0f);
        AddChild(mAnimatedImage, ADD_AT_END);
    }
}

TestScreen::~TestScreen()
{
    delete mAnimationPlayer;
}

void TestScreen::Update(float dt)
{
    GroupWidget::Update(dt);
    // The player is advanced before its frame is read, so the picture matches this frame's time.
    mAnimationPlayer->Update(dt);
    if (mAnimatedImage == nullptr)
        return;
    // The frames of the test animation are named relative to the unit
    // pictures, not to the animation's own folder.
    const std::string& frame = mAnimationPlayer->GetImageName();
    // An empty frame name clears the picture instead of asking for the bare folder path.
    mAnimatedImage->SetImage(
        frame.empty() ? nullptr : RenderSys::GetSingleton()->GetImageManager()->GetImage("data/unit_images/" + frame));
}

bool TestScreen::OnKeyDown(int key, char ascii)
{
    if (key == SDLK_ESCAPE)
    {
        GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
        // Returns true so the key goes no further; the main menu is added after this screen has
        // been removed.
        screens->RemoveChild(this, true);
        screens->AddChild(new MainMenuScreen(), ADD_AT_END);
        return true;
    }
    return GroupWidget::OnKeyDown(key, ascii);
}

void TestScreen::VerticalScrollBarWidget_ValueChanged(VerticalScrollBarWidget*, int value)
{
    // A value of 42 shows "Scrollbar Value: 42".
    mValueLabel->SetText("Scrollbar Value: " + std::to_string(value));
}

void TestScreen::HorizontalSliderWidget_ValueChanged(HorizontalSliderWidget*, int value)
{
    mValueLabel->SetText("Slider Value: " + std::to_string(value));
}

void TestScreen::PopupWidget_ItemActivated(PopupWidget* popup, int)
{
    // Both answers share id 0, so either one just closes the popup.
    RemoveChild(popup, true);
}

const TextWidget* TestScreen::GetValueLabel() const
{
    return mValueLabel;
}

const EditableTextWidget* TestScreen::GetTextField() const
{
    return mTextField;
}
