/*
 * Builds a screen of widgets over a background, registers itself as the listener of each, and
 * turns every callback into one line sent through the report function given at construction.
 * Choosing a line of the text menu makes the screen own a transition: Update advances it after the
 * children and, once it is complete, reports "<name> done" and drops it, while Render draws it
 * over the children. The transition's name is set and cleared together with the transition, so the
 * driver can poll it every frame to decide whether to report a probe.
 */
#include "second_test_screen.h"

#include "gui/transitions/circle_wipe.h"
#include "gui/transitions/fade.h"
#include "gui/transitions/wipe.h"
#include "gui/widgets/button_group_widget.h"
#include "gui/widgets/check_box_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

#include <SDL.h>

// The report is taken by reference but stored in mReport as its own std::function, so the caller's
// object need not outlive the screen.
SecondTestScreen::SecondTestScreen(const Report& report)
    : GroupWidget(0, 0), mReport(report)
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    ImageManager* images = renderSys->GetImageManager();
    FontManager* fonts = renderSys->GetFontManager();
    const Font* font = fonts->GetFont("typewriter", 24);

    // Added first, so it is drawn beneath every later child.
    AddChild(new ImageWidget(0, 0, images->GetImage("data/gui/backgrounds/officer.png"), 1, 1, 1, 1));

    mImageButton = new ImageButtonWidget(100, 100, images->GetImage("data/second_screen/button.png"));
    // The test checks that Shift+B activates the button and that a plain B does not.
    mImageButton->SetKeyboardShortcut(SDLK_b, true, false, false);
    mImageButton->SetListener(this);
    mImageButton->SetTooltip("Shift+B");
    AddChild(mImageButton);

    mCheckBox = new CheckBoxWidget(100, 200);
    mCheckBox->SetListener(this);
    AddChild(mCheckBox);

    // The buttons carry screen coordinates themselves, and the index each is added with is the
    // value reported, so "Hard" at y 180 gives "group 2".
    ButtonGroupWidget* group = new ButtonGroupWidget(0, 0);
    const char* const levels[] = {"Easy", "Normal", "Hard"};
    for (int i = 0; i < 3; ++i)
        group->AddButton(new ClickableTextWidget(300, 100 + 40 * i, levels[i], font), i);
    group->SetListener(this);
    AddChild(group);

    TextMenuWidget* menu = new TextMenuWidget(600, 100, font);
    menu->AddItem("Fade", FADE);
    menu->AddItem("Wipe", WIPE);
    menu->AddItem("Circle", CIRCLE);
    menu->SetListener(this);
    AddChild(menu);

    AddChild(new WrappedTextWidget(100, 400, 300,
                                   "A wrapped text breaks its words into lines that fit its width, "
                                   "and starts a new line at every line feed.\nLike this one.",
                                   fonts->GetFont("typewriter", 16), Colour(1, 1, 1, 1)));
}

SecondTestScreen::~SecondTestScreen() = default;

void SecondTestScreen::Update(float dt)
{
    GroupWidget::Update(dt);
    // With no transition, only the children are updated.
    if (!mTransition)
        return;
    mTransition->Update(dt);
    // The report reads mTransitionName, so it must come before the name is cleared; clearing the
    // name stops the driver's probes from the next frame on.
    if (mTransition->IsComplete())
    {
        mReport(mTransitionName + " done");
        mTransition.reset();
        mTransitionName.clear();
    }
}

void SecondTestScreen::Render() const
{
    GroupWidget::Render();
    // Drawn after the children, so the transition covers the whole screen, which is what the
    // driver's probe at (900, 600) reads.
    if (mTransition)
        mTransition->Render();
}

void SecondTestScreen::ButtonWidget_Activated(ButtonWidget* button)
{
    // The image button and the check box share this listener and are told apart by pointer. The
    // box's state is read after its activation, so the first click reports "checked".
    if (button == mImageButton)
        mReport("image button");
    else if (button == mCheckBox)
        mReport(std::string("check box ") + (mCheckBox->IsChecked() ? "checked" : "unchecked"));
}

void SecondTestScreen::ButtonGroupWidget_ValueChanged(ButtonGroupWidget*, int value)
{
    mReport("group " + std::to_string(value));
}

void SecondTestScreen::TextMenuWidget_Activated(int id)
{
    // Reported before the transition starts, so this line comes before any of its probe lines. A
    // new choice while one runs replaces it, deleting the old one without a "done" line. An
    // unknown id starts nothing.
    mReport("menu " + std::to_string(id));
    // Long enough to be seen on the way.
    if (id == FADE)
    {
        mTransition.reset(new Fade(2.0f, 0, 0, 0, 1, 0, 0, 0, 0));
        mTransitionName = "fade";
    }
    else if (id == WIPE)
    {
        mTransition.reset(new Wipe(true));
        mTransitionName = "wipe";
    }
    else if (id == CIRCLE)
    {
        // Centred on a 1024×768 screen.
        CircleWipe* circle = new CircleWipe(512, 384, 0.0f, 640.0f);
        circle->SetSpeed(300.0f);
        mTransition.reset(circle);
        mTransitionName = "circle";
    }
}

// The reference points into the screen and is valid only while the screen lives.
const std::string& SecondTestScreen::GetTransitionName() const
{
    return mTransitionName;
}
