#pragma once

#include "event_system/event_listener.h"
#include "game/chat_events.h"
#include "game/game_control.h"
#include "gui/group_widget.h"
#include "gui/widgets/editable_text_widget.h"
#include "rendering/colour.h"

#include <deque>
#include <string>
#include <vector>

class FrameWidget;
class TextWidget;

// The chat of a network match, just above the side bar: the last five lines
// in the colour of the side that wrote them, each shown for 10 seconds and
// then faded out over 2. T opens the edit line; Enter sends what was typed
// through the match, which shows it here and at the other computer alike,
// since both windows receive every line from the match's chat queue. The
// window takes no clicks, which go on to the map beneath.
class ChatWindow : public EventListener<ChatWindow>, public GroupWidget, public EditableTextWidget::Listener
{
public:
    static const int LINE_COUNT = 5;
    static constexpr float SHOW_TIME = 10.0f;
    static constexpr float FADE_TIME = 2.0f;

    // One slot of the window.
    struct Line
    {
        Line(TextWidget* text, FrameWidget* frame);

        // Empty while the slot holds no line.
        TextWidget* text;
        // The half-transparent black backing of the text.
        FrameWidget* frame;
        bool fading;
        // Seconds since the line arrived, or since it began to fade.
        float age;
    };

    explicit ChatWindow(GameControl control);

    void Update(float dt) override;
    // While no line fades out; the edit line's cursor only blinks.
    bool IsOnlyAnimating() const override;
    bool OnMouseButtonDown(MouseButton button, int x, int y) override;
    // While the edit line is open every key stays here, so that typing
    // never ends the turn, toggles the grid or opens the menu.
    bool OnKeyDown(int key, char ascii) override;
    void EditableTextWidget_EnterPressed(EditableTextWidget* field) override;
    void EditableTextWidget_EscapePressed(EditableTextWidget* field) override;

    // Disabling also closes the edit line, dropping what was typed.
    void SetDisabled(bool disabled);

    // A line at the bottom; the oldest of five falls out. Lines wider than
    // the window are cut at its edge. A frame draws at most five lines, as
    // many as the window shows: the lines of a burst beyond that wait for
    // the next update, where only the last five of them are drawn.
    void AddMessage(const std::string& text, const Colour& colour);
    void ReceiveEvent(const ChatEvent::Say& say);

    // The side of the person at this computer.
    Team GetLocalTeam() const;

    // The slots holding a line, the newest ones.
    int GetVisibleLineCount() const { return mVisibleLineCount; }
    // Slot 0 is the oldest.
    const Line& GetLine(int slot) const { return mLines[slot]; }
    bool IsTyping() const { return mEditText->IsFocused(); }
    const EditableTextWidget* GetEditText() const { return mEditText; }
    const FrameWidget* GetEditFrame() const { return mEditFrame; }

private:
    struct WaitingLine
    {
        std::string text;
        Colour colour;
    };

    void CloseEditLine();
    std::string ClipToWidth(const std::string& text) const;
    void ShowLine(const std::string& text, const Colour& colour);

    GameControl mControl;
    std::vector<Line> mLines;
    EditableTextWidget* mEditText;
    FrameWidget* mEditFrame;
    int mVisibleLineCount;
    // Lines drawn since the last update, and the newest lines of a burst
    // that wait for the next.
    int mLinesShownThisFrame;
    std::deque<WaitingLine> mWaitingLines;
};
