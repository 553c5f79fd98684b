#pragma once

#include "gui/group_widget.h"
#include "gui/widgets/button_group_widget_listener.h"
#include "gui/widgets/button_widget_listener.h"
#include "gui/widgets/text_menu_widget_listener.h"

#include <functional>
#include <memory>
#include <string>

class CheckBoxWidget;
class ImageButtonWidget;
class Transition;

// The widgets that the widget test screen lacks, on one screen: an image
// button with a shortcut (shift+B), a check box, a radio group, a text menu
// that starts the three transitions, and a wrapped text. Everything it hears
// goes to the report, one line each.
class SecondTestScreen : public GroupWidget,
                         public ButtonWidgetListener,
                         public ButtonGroupWidgetListener,
                         public TextMenuWidgetListener
{
public:
    typedef std::function<void(const std::string&)> Report;

    // Ids of the menu's lines.
    static const int FADE = 1;
    static const int WIPE = 2;
    static const int CIRCLE = 3;

    explicit SecondTestScreen(const Report& report);
    ~SecondTestScreen() override;

    void Update(float dt) override;
    void Render() const override;

    void ButtonWidget_Activated(ButtonWidget* button) override;
    void ButtonGroupWidget_ValueChanged(ButtonGroupWidget* group, int value) override;
    void TextMenuWidget_Activated(int id) override;

    // The running transition's name, empty while none runs.
    const std::string& GetTransitionName() const;

private:
    Report mReport;
    ImageButtonWidget* mImageButton;
    CheckBoxWidget* mCheckBox;
    std::unique_ptr<Transition> mTransition;
    // Empty while no transition runs.
    std::string mTransitionName;
};
