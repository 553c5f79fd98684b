/*
 * Test doubles that record what they receive as text lines in a public mLog vector, so a test can
 * compare the log with the sequence it expects. RecordingWidget logs mouse and key input and
 * returns false from every handler. RecordingListener implements seven listener interfaces and
 * logs each notice, with its value where the notice carries one. Entries are appended in call
 * order and nothing here removes them.
 */
#pragma once

#include "gui/widget.h"
#include "gui/widgets/button_group_widget_listener.h"
#include "gui/widgets/button_widget_listener.h"
#include "gui/widgets/editable_text_widget.h"
#include "gui/widgets/horizontal_slider_widget_listener.h"
#include "gui/widgets/popup_widget_listener.h"
#include "gui/widgets/text_menu_widget_listener.h"
#include "gui/widgets/vertical_scroll_bar_widget.h"

#include <string>
#include <vector>

// A widget that writes every input it is offered into a log and takes none.
class RecordingWidget : public Widget
{
public:
    RecordingWidget(int x, int y, int sizeX, int sizeY) : Widget(x, y, sizeX, sizeY) {}

    bool OnMouseMove(int x, int y) override { return Note("move", x, y); }
    bool OnMouseButtonDown(MouseButton button, int x, int y) override
    {
        // The button is converted to a number and joined with no space, so a button whose value is
        // 1 pressed at (3, 4) logs "down1 3,4".
        return Note("down" + std::to_string(button), x, y);
    }
    bool OnMouseButtonUp(MouseButton button, int x, int y) override { return Note("up" + std::to_string(button), x, y); }
    // The wheel amount is dropped, so a wheel entry shows only the position.
    bool OnMouseWheel(int x, int y, int) override { return Note("wheel", x, y); }
    bool OnKeyDown(int key, char ascii) override
    {
        // The character is logged as its integer code, so a control character such as 27 appears
        // as "27" rather than as a raw byte.
        mLog.push_back("keydown " + std::to_string(key) + " " + std::to_string(static_cast<int>(ascii)));
        return false;
    }
    bool OnKeyUp(int key, char ascii) override
    {
        mLog.push_back("keyup " + std::to_string(key) + " " + std::to_string(static_cast<int>(ascii)));
        return false;
    }

    // Public so tests read it directly; it holds one entry per handled call, oldest first.
    std::vector<std::string> mLog;

private:
    // Formats "<what> x,y" and returns false, so each mouse handler can log and answer in a single
    // expression.
    bool Note(const std::string& what, int x, int y)
    {
        mLog.push_back(what + " " + std::to_string(x) + "," + std::to_string(y));
        return false;
    }
};

// One listener for every kind of widget notice, each written into a log as
// "<notice> <value>".
class RecordingListener : public ButtonWidgetListener,
                          public ButtonGroupWidgetListener,
                          public EditableTextWidget::Listener,
                          public PopupWidgetListener,
                          public TextMenuWidgetListener,
                          public HorizontalSliderWidgetListener,
                          public VerticalScrollBarWidget::Listener
{
public:
    void ButtonWidget_Activated(ButtonWidget*) override { mLog.push_back("activated"); }
    void ButtonWidget_MouseEnter(ButtonWidget*, int, int) override { mLog.push_back("enter"); }
    void ButtonWidget_MouseExit(ButtonWidget*, int, int) override { mLog.push_back("exit"); }
    void ButtonGroupWidget_ValueChanged(ButtonGroupWidget*, int value) override { Note("group", value); }
    void EditableTextWidget_EnterPressed(EditableTextWidget*) override { mLog.push_back("enter pressed"); }
    void EditableTextWidget_EscapePressed(EditableTextWidget*) override { mLog.push_back("escape pressed"); }
    void PopupWidget_ItemActivated(PopupWidget*, int id) override { Note("popup", id); }
    // This notice carries no widget pointer, only the item id.
    void TextMenuWidget_Activated(int id) override { Note("menu", id); }
    void HorizontalSliderWidget_ValueChanged(HorizontalSliderWidget*, int value) override { Note("slider", value); }
    void HorizontalSliderWidget_DoneDragValueChanged(HorizontalSliderWidget*, int value) override
    {
        Note("slider done", value);
    }
    void VerticalScrollBarWidget_ValueChanged(VerticalScrollBarWidget*, int value) override { Note("scroll", value); }

    std::vector<std::string> mLog;

private:
    // Formats "<what> <value>", for example Note("slider done", 7) gives "slider done 7".
    void Note(const std::string& what, int value) { mLog.push_back(what + " " + std::to_string(value)); }
};
